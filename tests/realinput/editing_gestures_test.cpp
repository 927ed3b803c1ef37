// Editing gestures made with real toolkit input: carrying from the palette and placing, quick
// clicks, leaving the sheet over the palette, copying and dropping a block, and the cell every
// click and mark addresses at several zooms.
#include <QAbstractButton>
#include <QPoint>
#include <QIcon>
#include <QImage>

#include <cstdint>
#include <string>
#include <vector>

#include "real_input_fixture.h"

namespace veskaro {
namespace {

class EditingGesturesTest : public RealInputTest {
 protected:
  // A view at `cell` pixels per cell with cell (40, 40) near the top-left of the canvas.
  static void zoom_to(float cell) {
    cell_size_px = cell;
    scroll_x = static_cast<std::int16_t>(40 * cell - 100);
    scroll_y = static_cast<std::int16_t>(40 * cell - 20);
    redraw_flowsheet();
  }
  // Where the mouse goes so that a carried picture of `code` (drawn from the press on with its
  // lower-right corner at the mouse x and 30 canvas pixels above the mouse y) covers the
  // footprint anchored at (x, y), 3 pixels right of and below the cells' corner.
  static QPoint placing_point(int code, int x, int y) {
    set_component_extent(code);
    const QPoint point(static_cast<int>(x * cell_size_px + footprint_width_px) + 3 - scroll_x,
                       static_cast<int>(y * cell_size_px + footprint_height_px) + 30 + 3 - scroll_y);
    set_component_extent(0);
    return point;
  }
  // Where the mouse goes so that a dragged w x h block (drawn with its lower-right corner at the
  // mouse x and 35 canvas pixels above the mouse y) lands with its top-left cell on (x, y).
  static QPoint drop_point(int x, int y, int w, int h) {
    return {static_cast<int>((x + w) * cell_size_px) + 3 - scroll_x,
            static_cast<int>((y + h) * cell_size_px) + 35 + 3 - scroll_y};
  }
  // The first and the last pixel row of cell (x, y) as the canvas shows it, in the middle across.
  static QPoint top_of_cell(int x, int y) {
    return {static_cast<int>(x * cell_size_px + cell_size_px / 2) - scroll_x,
            static_cast<int>(y * cell_size_px) + CANVAS_TOP - scroll_y};
  }
  static QPoint bottom_of_cell(int x, int y) { return top_of_cell(x, y + 1) - QPoint(0, 1); }

  static std::string carried_name() { return statusbar_get_field_text(MAIN_STATUS_BAR, 0); }
};

// ---------------------------------------------------------------------------------------------
// Carrying from the palette
// ---------------------------------------------------------------------------------------------

// A click places exactly one component whether press and release arrive together (a tap or any
// fast click) or one after the other; the mouse then crossing other cells places nothing more.
TEST_F(EditingGesturesTest, AClickWhileCarryingPlacesExactlyOneComponent) {
  const struct {
    const char* how;
    bool fast;
  } cases[] = {{"press and release together", true}, {"press, then release", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    clear_grid_and_history();
    const QPoint at = placing_point(501, 45, 47);
    std::vector<Burst> bursts = {click_control(501), move_to(at)};
    if (c.fast) {
      bursts.push_back(click_at(at));
    } else {
      bursts.push_back(press_at(at));
      bursts.push_back(release_at(at));
    }
    for (int x = 46; x <= 48; ++x) bursts.push_back(move_to(placing_point(501, x, 47)));
    bursts.push_back(click_at(placing_point(501, 50, 47), Qt::RightButton));
    run(bursts);
    EXPECT_EQ(code_at(45, 47), 501);
    EXPECT_EQ(occupied_cells(), 1);
    EXPECT_EQ(carried_name(), "") << "the right click ended carrying";
  }
}

// Moving a carried component back onto the palette ends carrying, even when the mouse jumps from
// the sheet onto a palette button without a move in the gap between them.
TEST_F(EditingGesturesTest, JumpingBackOntoThePaletteEndsCarrying) {
  const QPoint sheet = placing_point(501, 45, 47);
  // The first move onto the sheet takes the pipe into hand, the second one moves it there.
  run({click_control(501), move_to(sheet), move_to(sheet + QPoint(5, 0)), [] {
         QWidget* button = platform_testing::control_widget(401);
         QTest::mouseMove(handle(WIN_MAIN), centre_of(button));
       },
       move_to(sheet), click_at(sheet)});
  EXPECT_EQ(occupied_cells(), 0) << "the click on the sheet placed no pipe";
  EXPECT_EQ(carried_name(), "");
}

// The carried picture has a number of its own: the pipe's palette icon and its row in the palette
// selection dialog keep showing the icon after a pipe has been carried and placed.
TEST_F(EditingGesturesTest, ThePaletteIconOfACarriedComponentKeepsItsPicture) {
  const QPoint at = placing_point(501, 45, 47);
  const QPoint gap(window_inner_width - PALETTE_MARGIN + 1, 300);  // margin left of the buttons
  QImage dialog_icon;
  run({click_control(501), move_to(at), click_at(at), click_at(at, Qt::RightButton),
       click_at(gap, Qt::RightButton),
       [&dialog_icon] {
         auto* icon_button =
             qobject_cast<QAbstractButton*>(platform_testing::control_widget(GROUPS_ICON_BASE + 501));
         ASSERT_NE(icon_button, nullptr) << "the palette selection dialog is open";
         dialog_icon = icon_button->icon().pixmap(ICON_SIZE, ICON_SIZE).toImage();
         click_control(GROUPS_CANCEL)();
       }});
  ASSERT_EQ(code_at(45, 47), 501);
  EXPECT_FALSE(window_exists(WIN_PALETTE_GROUPS));
  ASSERT_EQ(image_get_width(501), ICON_SIZE);
  ASSERT_FALSE(dialog_icon.isNull());
  // Pipes are row 15, column 0 of the icon sheet.
  int differing = 0;
  int dialog_differing = 0;
  for (int y = 0; y < ICON_SIZE; ++y)
    for (int x = 0; x < ICON_SIZE; ++x) {
      const std::uint32_t sheet = image_get_pixel(IMAGE_ICON_SHEET, 1 + x, 1 + ICON_PITCH * 15 + y);
      differing += image_get_pixel(501, x, y) != sheet;
      dialog_differing += (dialog_icon.pixel(x, y) & 0xFFFFFFu) != sheet;
    }
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(dialog_differing, 0);
}

// ---------------------------------------------------------------------------------------------
// Copy and drop
// ---------------------------------------------------------------------------------------------

// Copy fills the clipboard and enables Paste at once; the click that drops the copy leaves it
// there (it does not pick it up again), at every zoom.
TEST_F(EditingGesturesTest, CopyEnablesPasteAndTheDroppingClickLeavesTheCopyThere) {
  for (const float cell : {10.0F, 40.0F, 60.0F}) {
    SCOPED_TRACE(testing::Message() << cell << " px");
    clear_grid_and_history();
    clipboard_clear();
    set_menu_state(MENU_STATE_MAIN_WINDOW_FOCUSED);
    zoom_to(cell);
    put(44, 46, 501);
    redraw_flowsheet();
    bool paste_enabled_while_dragging = false;
    const QPoint drop = drop_point(46, 47, 1, 1);
    run({press_at(top_of_cell(44, 46)), move_to(bottom_of_cell(44, 46)), release_at(bottom_of_cell(44, 46)),
         [] { choose_menu_item(MENU_COPY_BLUE); },
         [&paste_enabled_while_dragging, drop] {
           paste_enabled_while_dragging = !menu_is_item_disabled(MENU_PASTE) &&
                                          !toolbar_is_button_disabled(MAIN_TOOLBAR, MENU_TOOLBAR_PASTE);
           move(WIN_MAIN, drop);
         },
         click_at(drop), move_to(drop + QPoint(40, 40))});
    EXPECT_TRUE(paste_enabled_while_dragging);
    EXPECT_EQ(code_at(44, 46), 501);
    EXPECT_EQ(code_at(46, 47), 501);
    EXPECT_EQ(occupied_cells(), 2);
    EXPECT_EQ(carried_name(), "") << "nothing is in hand after the drop";
    EXPECT_FALSE(menu_is_item_disabled(MENU_PASTE));
  }
}

// ---------------------------------------------------------------------------------------------
// The cell under the mouse
// ---------------------------------------------------------------------------------------------

// At every zoom a click, a right click and a drag mark address the cell the canvas shows under
// the mouse, from its first pixel row to its last; a carried component lands where it is shown.
TEST_F(EditingGesturesTest, EveryGestureAddressesTheCellUnderTheMouseAtEveryZoom) {
  for (const float cell : {10.0F, 25.0F, 40.0F, 60.0F}) {
    SCOPED_TRACE(testing::Message() << cell << " px");
    zoom_to(cell);
    // Pipes in rows 43..45 of columns 44 and 45: a gesture one row off hits a neighbour.
    const auto fresh_sheet = [] {
      clear_grid_and_history();
      recreate_component_data();
      selection_exists.clear();
      for (int x = 44; x <= 45; ++x)
        for (int y = 43; y <= 45; ++y) put(x, y, x == 44 ? 501 : 502);
      redraw_flowsheet();
    };

    for (const QPoint at : {top_of_cell(44, 44), bottom_of_cell(44, 44)}) {
      // A click picks up the component in that cell; a right click drops it again.
      fresh_sheet();
      run({click_at(at), click_at(at, Qt::RightButton)});
      EXPECT_EQ(code_at(44, 44), 0) << at.y();
      EXPECT_EQ(occupied_cells(), 5) << at.y();

      // A right click opens the data window of that cell.
      fresh_sheet();
      int window_cell_y = -1;
      run({click_at(at, Qt::RightButton), [&window_cell_y] {
             if (window_exists(WIN_DATA)) window_cell_y = current_cell_y;
             top(WIN_DATA)->close();
           }});
      EXPECT_EQ(window_cell_y, 44) << at.y();
      EXPECT_FALSE(window_exists(WIN_DATA));
    }

    // A drag from the first pixel row of (44, 44) over its last to the first of (45, 44) and a
    // release on the last row of (45, 44) marks exactly those two.
    fresh_sheet();
    run({press_at(top_of_cell(44, 44)), move_to(bottom_of_cell(44, 44)), move_to(top_of_cell(45, 44)),
         release_at(bottom_of_cell(45, 44))});
    for (int x = 44; x <= 45; ++x)
      for (int y = 43; y <= 45; ++y) EXPECT_EQ(selected(x, y), y == 44) << x << "," << y;

    // A pipe carried from the palette lands where its picture is shown.
    clear_grid_and_history();
    const QPoint place = placing_point(501, 47, 46);
    run({click_control(501), move_to(place), click_at(place), click_at(place, Qt::RightButton)});
    EXPECT_EQ(code_at(47, 46), 501);
    EXPECT_EQ(occupied_cells(), 1);
  }
}

}  // namespace
}  // namespace veskaro
