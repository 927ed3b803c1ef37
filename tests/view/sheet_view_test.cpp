// The sheet picture and its canvas: full redraw, view reset, the export picture and repainting
// one component in a named colour.
#include <gtest/gtest.h>

#include <string>

#include "app/model/keys.h"
#include "app/model/model.h"
#include "app/settings.h"
#include "editing/component_colour.h"
#include "platform/platform.h"
#include "test_support.h"
#include "view/view.h"

namespace veskaro {
namespace {

const std::uint32_t BLACK = 0;
const std::uint32_t WHITE = 0xFFFFFF;

std::uint32_t sheet_pixel(int x, int y) { return image_get_pixel(SHEET_PICTURE, x, y); }
std::uint32_t export_pixel(int x, int y) { return image_get_pixel(EXPORT_PICTURE, x, y); }

std::uint32_t canvas_pixel(int x, int y) {
  draw_begin(screen_get_draw_target(VIEW_MAIN_WINDOW));
  const std::uint32_t c = draw_get_pixel(x, y);
  draw_end();
  return c;
}

// Writes a component's footprint codes with its anchor at (x, y).
void put(int x, int y, int code) {
  for (int dy = 0; dy < footprint_rows(code); ++dy)
    for (int dx = 0; dx < footprint_columns(code); ++dx)
      flow_sheet_grid[x + dx][y + dy] = static_cast<ComponentCode>(code + dy * footprint_columns(code) + dx);
}

class SheetView : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_program_state();
    redraw_pause_ms = 0;
    cell_size_px = 40;
    window_open(VIEW_MAIN_WINDOW, 0, 0, 800, 600, "sheet", WINDOW_CAPTION);
    window_inner_width = 800;
    window_inner_height = 600;
    resize_canvas();
    sprite_free(SHEET_PICTURE);
    redraw_flowsheet();  // the sheet picture exists from start-up on
  }
  void TearDown() override {
    redraw_pause_ms = REDRAW_PAUSE_MS;
    window_close(VIEW_MAIN_WINDOW);
  }
};

TEST_F(SheetView, EmptySheetClearsTheReusedPictureAndShowsBlack) {
  redraw_flowsheet();
  ASSERT_TRUE(sprite_exists(SHEET_PICTURE));
  // Paint something, then redraw the empty sheet: the picture is cleared, not left as it was.
  draw_begin(sprite_get_draw_target(SHEET_PICTURE));
  draw_set_colour(WHITE);
  draw_pixel(10, 10);
  draw_pixel(4095, 4095);
  draw_end();
  redraw_flowsheet();
  EXPECT_EQ(sprite_get_width(SHEET_PICTURE), 4096);
  EXPECT_EQ(sprite_get_height(SHEET_PICTURE), 4096);
  EXPECT_EQ(sheet_pixel(10, 10), BLACK);
  EXPECT_EQ(sheet_pixel(4095, 4095), BLACK);
  EXPECT_EQ(canvas_pixel(10, 10), BLACK);
}

TEST_F(SheetView, RedrawDrawsEachComponentAtItsCellInItsColourWithItsMarker) {
  put(3, 4, 501);  // plain pipe
  put(5, 4, 501);
  component_data.set(5, 4, FIELD_SELECTION_MARK, KEY_SELECTED);  // selected pipe
  put(7, 4, 501);
  component_data.set(7, 4, FIELD_PRESSURE, "100000");  // dynamic data only
  put(10, 10, 101);  // vessel: drawn once, at its anchor
  component_data.set(10, 10, FIELD_ITEM_NUMBER, "B1");
  redraw_flowsheet();

  EXPECT_EQ(sheet_pixel(120, 180), WHITE);
  EXPECT_EQ(sheet_pixel(159, 180), WHITE);
  EXPECT_EQ(sheet_pixel(120 + 25, 160 + 30), BLACK);  // no marker without data
  EXPECT_EQ(sheet_pixel(200, 180), colour_compose(100, 100, 255));
  EXPECT_EQ(sheet_pixel(280, 180), WHITE);
  EXPECT_EQ(sheet_pixel(280 + 25, 160 + 30), WHITE);  // marker for dynamic data on the sheet
  EXPECT_EQ(component_data.get(7, 4, FIELD_DATA_STATE), KEY_DYNAMIC_DATA);
  EXPECT_EQ(component_data.get(10, 10, FIELD_DATA_STATE), KEY_STATIC_DATA);
  EXPECT_EQ(sheet_pixel(400 + 101, 400 + 188), WHITE);  // the vessel's marker
  EXPECT_EQ(sheet_pixel(400 + 60, 400), WHITE);         // its top flange
  // The last occupied cell visited is the vessel's bottom-right cell.
  EXPECT_EQ(current_code, 115);
  EXPECT_EQ(footprint_width_px, 40.0f);
}

TEST_F(SheetView, CanvasShowsTheSheetShiftedByTheScrollOffsets) {
  put(3, 4, 501);
  scroll_x = 100;
  scroll_y = 50;
  redraw_flowsheet();
  EXPECT_EQ(canvas_pixel(120 - 100, 180 - 50), WHITE);
  EXPECT_EQ(canvas_pixel(119 - 100, 180 - 50), BLACK);
}

TEST_F(SheetView, CellsBeyondThePictureAreNotShown) {
  put(150, 150, 501);
  put(200, 200, 101 + 14);  // a stray inner code in the last cell
  redraw_flowsheet();
  EXPECT_EQ(component_data.get(150, 150, FIELD_DATA_STATE), "");
  cell_size_px = 60;
  redraw_flowsheet();
  SUCCEED();
}

TEST_F(SheetView, ResetViewClearsTheSelectionAndCentresTheStartZoom) {
  put(20, 20, 311);
  component_data.set(20, 20, FIELD_SELECTION_MARK, KEY_SELECTED);
  component_data.set(30, 30, FIELD_SELECTION_MARK, KEY_SELECTED);
  selection_exists = KEY_SELECTION_EXISTS;
  cell_size_px = 15;
  reset_view();
  EXPECT_EQ(component_data.get(20, 20, FIELD_SELECTION_MARK), "");
  EXPECT_EQ(component_data.get(30, 30, FIELD_SELECTION_MARK), "");
  EXPECT_EQ(selection_exists, "");
  EXPECT_EQ(cell_size_px, 40.0f);
  EXPECT_EQ(scroll_x, 1542);  // from 1542.5
  EXPECT_EQ(scroll_y, 1664);  // from 1664.5
  EXPECT_EQ(screen_get_width(VIEW_MAIN_WINDOW), 685);
  EXPECT_EQ(screen_get_height(VIEW_MAIN_WINDOW), 529);
  EXPECT_EQ(sheet_pixel(800, 820), WHITE);  // the pump's through-line, redrawn white
}

TEST_F(SheetView, ResizeCanvasFollowsTheInnerSize) {
  window_inner_width = 1000;
  window_inner_height = 700;
  resize_canvas();
  EXPECT_EQ(screen_get_width(VIEW_MAIN_WINDOW), 885);
  EXPECT_EQ(screen_get_height(VIEW_MAIN_WINDOW), 629);
}

TEST_F(SheetView, OccupiedAreaBoundsComeFromFourScans) {
  EXPECT_EQ(find_occupied_area().last_column, 0);
  put(7, 30, 501);
  put(40, 5, 501);
  const OccupiedArea a = find_occupied_area();
  EXPECT_EQ(a.first_column, 7);
  EXPECT_EQ(a.first_row, 5);
  EXPECT_EQ(a.last_column, 40);
  EXPECT_EQ(a.last_row, 30);
}

// ---------------------------------------------------------------------------------------------
// Export picture
// ---------------------------------------------------------------------------------------------

TEST_F(SheetView, ExportOfAnEmptySheetIsTwoByTwoBlackCells) {
  ASSERT_TRUE(draw_flowsheet_picture());
  EXPECT_EQ(image_get_width(EXPORT_PICTURE), 80);
  EXPECT_EQ(image_get_height(EXPORT_PICTURE), 80);
  for (int y = 0; y < 80; y += 7)
    for (int x = 0; x < 80; x += 7) EXPECT_EQ(export_pixel(x, y), BLACK);
}

TEST_F(SheetView, ExportHasAMarginOfOneCellWhereTheGridAllows) {
  struct Case {
    int x, y;
    float cell;
    int width, height;
    int pump_x, pump_y;
  };
  const Case cases[] = {
      {50, 60, 40, 120, 120, 40, 40},
      {50, 60, 10, 30, 30, 10, 10},
      {2, 60, 40, 80, 120, 0, 40},      // column 2: no margin on the left
      {199, 199, 40, 80, 80, 40, 40},   // last column and row 199: no margin after them
  };
  for (const Case& c : cases) {
    create_model();
    cell_size_px = c.cell;
    put(c.x, c.y, 311);
    ASSERT_TRUE(draw_flowsheet_picture());
    EXPECT_EQ(image_get_width(EXPORT_PICTURE), c.width) << c.x << "," << c.y;
    EXPECT_EQ(image_get_height(EXPORT_PICTURE), c.height) << c.x << "," << c.y;
    // The pump's through-line from its left edge, on its middle row.
    const int mid = round_half_even(c.cell / 2);
    EXPECT_EQ(export_pixel(c.pump_x, c.pump_y + mid), WHITE) << c.x << "," << c.y;
    EXPECT_EQ(current_code, flow_sheet_grid[c.x + (c.x < 199)][c.y + (c.y < 199)]);
  }
}

TEST_F(SheetView, ExportDrawsEverythingWhiteWithTheMarkersTheCarryModeMoves) {
  put(50, 60, 311);
  component_data.set(50, 60, FIELD_SELECTION_MARK, KEY_SELECTED);
  put(52, 60, 311);
  struct Case {
    std::string_view carry_mode;
    std::string_view data_state;
    bool marker;
  };
  const Case cases[] = {
      {KEY_WITHOUT_DATA, KEY_STATIC_AND_DYNAMIC_DATA, false},
      {KEY_STATIC_DATA, KEY_STATIC_DATA, true},
      {KEY_STATIC_DATA, KEY_DYNAMIC_DATA, false},
      {KEY_STATIC_DATA, KEY_STATIC_AND_DYNAMIC_DATA, true},
      {KEY_STATIC_AND_DYNAMIC_DATA, KEY_DYNAMIC_DATA, true},
      {KEY_STATIC_AND_DYNAMIC_DATA, "", false},
  };
  for (const Case& c : cases) {
    carry_mode = std::string(c.carry_mode);
    component_data.set(52, 60, FIELD_DATA_STATE, c.data_state);
    ASSERT_TRUE(draw_flowsheet_picture());
    EXPECT_EQ(export_pixel(40, 60), WHITE);  // the selected pump, white like all others
    EXPECT_EQ(export_pixel(120 + 29, 40 + 35), c.marker ? WHITE : BLACK) << c.carry_mode << " / " << c.data_state;
    // Field 60 is used as stored, not recomputed.
    EXPECT_EQ(component_data.get(52, 60, FIELD_DATA_STATE), c.data_state);
  }
}

TEST_F(SheetView, ExportThatCannotBeAllocatedLeavesNoPicture) {
  put(50, 60, 311);
  ASSERT_TRUE(draw_flowsheet_picture());
  // Corner to corner at a zoom far beyond any picture the platform can hold.
  put(0, 0, 501);
  put(200, 200, 501);
  cell_size_px = 200;
  EXPECT_FALSE(draw_flowsheet_picture());
  EXPECT_FALSE(image_exists(EXPORT_PICTURE));
}

// ---------------------------------------------------------------------------------------------
// Repainting one component in a named colour
// ---------------------------------------------------------------------------------------------

TEST_F(SheetView, NamedColourRepaintsTheWholeComponentAtItsAnchor) {
  put(5, 5, 101);
  component_data.set(5, 5, FIELD_NOMINAL_DIAMETER, "0.05");
  redraw_flowsheet();  // brings field 60 up to date
  // Something inside the footprint that is not part of the symbol disappears.
  draw_begin(sprite_get_draw_target(SHEET_PICTURE));
  draw_set_colour(WHITE);
  draw_pixel(260, 300);
  draw_end();
  draw_component_in_colour(6, 8, COLOUR_RED);
  EXPECT_EQ(current_code, 101);
  EXPECT_EQ(sheet_pixel(260, 200), colour_compose(255, 0, 0));        // top flange
  EXPECT_EQ(sheet_pixel(200 + 101, 200 + 188), colour_compose(255, 0, 0));  // marker
  EXPECT_EQ(sheet_pixel(260, 300), BLACK);
}

TEST_F(SheetView, ColourNamesAndTheirComponents) {
  put(5, 5, 501);
  const std::pair<std::string_view, std::uint32_t> cases[] = {
      {COLOUR_WHITE, colour_compose(255, 255, 255)}, {COLOUR_RED, colour_compose(255, 0, 0)},
      {COLOUR_GREEN, colour_compose(100, 255, 100)}, {COLOUR_BLUE, colour_compose(60, 80, 255)},
      {"violett", colour_compose(255, 255, 255)},
  };
  for (const auto& [name, colour] : cases) {
    draw_component_in_colour(5, 5, name);
    EXPECT_EQ(sheet_pixel(200, 220), colour) << name;
    EXPECT_EQ(canvas_pixel(200, 220), colour) << name;  // shown at once (scroll 0, 0)
  }
}

TEST_F(SheetView, NamedColourOnAnEmptyOrOffGridCellOnlyBlackensTheSquare) {
  draw_begin(sprite_get_draw_target(SHEET_PICTURE));
  draw_set_mode(DRAW_MODE_FILLED);
  draw_box_colour(0, 0, 400, 400, WHITE);
  draw_end();
  draw_component_in_colour(3, 3, COLOUR_RED);
  EXPECT_EQ(sheet_pixel(120, 120), BLACK);
  EXPECT_EQ(sheet_pixel(159, 159), BLACK);
  EXPECT_EQ(sheet_pixel(160, 160), WHITE);
  draw_component_in_colour(-1, 3, COLOUR_RED);
  draw_component_in_colour(201, 0, COLOUR_RED);
  EXPECT_EQ(current_code, 0);
}

}  // namespace
}  // namespace veskaro
