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

// A case that ends with a mouse button down (the release never sent) must not hand that button to
// the next case: after the reset between cases a middle-button drag pans as it does on a fresh
// start, and a left click is a click.
TEST_F(RealInputTest, AButtonLeftDownByOneCaseIsUpForTheNext) {
  press(WIN_MAIN, in_cell(45, 47));
  press(WIN_MAIN, in_cell(45, 47), Qt::MiddleButton);
  TearDown();
  SetUp();
  const QPoint from(200, 200);
  run({press_at(from, Qt::MiddleButton), move_to(from + QPoint(40, 0)), move_to(from + QPoint(80, 40)),
       release_at(from + QPoint(80, 40), Qt::MiddleButton)});
  EXPECT_EQ(scroll_x, 1522 - 80);
  EXPECT_EQ(scroll_y, 1654 - 40);
  run({click_control(401), move_to(in_cell(45, 47)), click_at(in_cell(45, 47))});
  EXPECT_EQ(cells_with_code(401), 1);
}

}  // namespace
}  // namespace veskaro
