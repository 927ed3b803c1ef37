// The real-input fixture itself: bursts reach the program in order, a run stops where the program
// waits once the bursts are used up, and the program's windows are reachable by number.
#include "real_input_fixture.h"

namespace veskaro {
namespace {

TEST_F(RealInputTest, BurstsAreHandedOverOneWaitAtATime) {
  // A palette button, a move onto the sheet, then a click: the carrying loop takes them in turn
  // and places one valve; the run ends while the valve is still in hand.
  run({click_control(401), move_to(in_cell(45, 47)), click_at(in_cell(45, 47))});
  EXPECT_EQ(cells_with_code(401), 1);
  EXPECT_EQ(statusbar_get_field_text(MAIN_STATUS_BAR, 0), component_names[401]) << "still carrying";
  EXPECT_EQ(platform_testing::pending_events(), 0);
}

TEST_F(RealInputTest, WindowsControlsAndMenusAreReachableByNumber) {
  EXPECT_EQ(top(WIN_MAIN)->windowTitle().toStdString(), main_window_title);
  EXPECT_NE(handle(WIN_MAIN), nullptr);
  EXPECT_NE(platform_testing::canvas_widget(WIN_MAIN), nullptr);
  EXPECT_NE(platform_testing::menubar_widget(WIN_MAIN), nullptr);
  EXPECT_NE(platform_testing::toolbar_widget(WIN_MAIN), nullptr);
  EXPECT_NE(platform_testing::toolbar_button_action(MAIN_TOOLBAR, MENU_ITEM_LIST), nullptr);
  EXPECT_NE(platform_testing::menu_item_action(MENU_UNDO), nullptr);
  EXPECT_EQ(platform_testing::control_widget(99999), nullptr);
  EXPECT_EQ(top(WIN_DATA), nullptr);
  // A point of the inner area lies below the menu bar in the window-system window.
  EXPECT_EQ(in_window(WIN_MAIN, QPoint(0, 0)).y(), platform_testing::menubar_widget(WIN_MAIN)->height());
}

TEST_F(RealInputTest, MenuItemsAreChosenThroughTheirMenus) {
  run({[] { choose_menu_item(4102); }});
  EXPECT_EQ(unit_diameter, "in");
  EXPECT_TRUE(menu_is_item_checked(4102));
}

}  // namespace
}  // namespace veskaro
