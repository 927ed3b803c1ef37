// Carrying and placing components through the scripted mouse, and removing them.
#include "editing_fixture.h"

namespace veskaro {
namespace {

using PlacingTest = EditingTest;

TEST_F(PlacingTest, VesselPlacedOverTwoPipesIsUndoneInOneStep) {
  put(41, 43, 501, {{FIELD_PIPE_LENGTH, "3"}});
  put(42, 45, 502, {{FIELD_PRESSURE, "200000"}});
  push_click(101, 40, 42);
  push_right_click();
  carry_from_palette(101);

  EXPECT_EQ(code_at(40, 42), 101);
  EXPECT_EQ(code_at(41, 43), 105);
  EXPECT_EQ(code_at(42, 45), 112);
  EXPECT_EQ(field(41, 43, FIELD_PIPE_LENGTH), "");
  EXPECT_EQ(recorded_kinds(), (std::vector<std::string>{"Bauteil geloescht", "Bauteil geloescht", "Bauteil eingebaut"}));
  EXPECT_EQ(history_old_code[0], 501);
  EXPECT_EQ(sheet_unsaved, KEY_SHEET_UNSAVED);
  EXPECT_EQ(event_code, EVENT_RIGHT_DOWN);
  EXPECT_EQ(statusbar_get_field_text(CARRY_STATUS_BAR, 0), "");

  undo_history_steps();
  EXPECT_EQ(history_step, 0);
  EXPECT_EQ(code_at(40, 42), 0);
  EXPECT_EQ(code_at(41, 43), 501);
  EXPECT_EQ(code_at(42, 45), 502);
  EXPECT_EQ(field(41, 43, FIELD_PIPE_LENGTH), "3");
  EXPECT_EQ(field(42, 45, FIELD_PRESSURE), "200000");
  EXPECT_EQ(occupied_cells(), 2);
  EXPECT_FALSE(undo_enabled());
  EXPECT_TRUE(redo_enabled());
}

TEST_F(PlacingTest, PipePlacedOnAVesselCellRemovesTheWholeVessel) {
  put(40, 30, 101, {{FIELD_ITEM_NUMBER, "B1"}});
  scroll_y = 1654 - 12 * 40;  // bring row 30 into view
  push_click(501, 41, 33);
  push_right_click();
  carry_from_palette(501);

  EXPECT_EQ(occupied_cells(), 1);
  EXPECT_EQ(code_at(41, 33), 501);
  EXPECT_EQ(history_kind[0], "Bauteil geloescht");
  EXPECT_EQ(history_old_code[0], 101);
  EXPECT_EQ(history_x[0], 40);
  EXPECT_EQ(history_y[0], 30);

  undo_history_steps();
  EXPECT_EQ(code_at(40, 30), 101);
  EXPECT_EQ(code_at(42, 34), 115);
  EXPECT_EQ(code_at(41, 33), 111);
  EXPECT_EQ(field(40, 30, FIELD_ITEM_NUMBER), "B1");
}

TEST_F(PlacingTest, PickedUpValveDroppedWithARightClickIsGoneAndComesBackAlone) {
  put(45, 45, 401, {{FIELD_KV, "12"}});
  push_right_click();
  pick_up_and_carry(45, 45);

  EXPECT_EQ(code_at(45, 45), 0);
  EXPECT_EQ(picked_from_sheet, "");
  EXPECT_EQ(history_step, 1);
  EXPECT_EQ(history_continuation[0], "");  // the removal is an action of its own

  // A pipe from the palette can then be placed several times.
  push_click(501, 40, 42);
  push_click(501, 42, 42);
  push_right_click();
  carry_from_palette(501);
  EXPECT_EQ(code_at(40, 42), 501);
  EXPECT_EQ(code_at(42, 42), 501);

  undo_history_steps();
  undo_history_steps();
  EXPECT_EQ(occupied_cells(), 0);
  undo_history_steps();
  EXPECT_EQ(code_at(45, 45), 401);
  EXPECT_EQ(field(45, 45, FIELD_KV), "12");
  EXPECT_EQ(occupied_cells(), 1);
}

TEST_F(PlacingTest, PipeDraggedAcrossFiveCellsPlacesFivePipesEachItsOwnAction) {
  const ScriptEntry first = carry_at(EVENT_LEFT_DOWN, 501, 40, 42);
  script_push(first);
  script_push(event_with(first, EVENT_MOUSE_MOVE));
  script_push(event_with(first, EVENT_MOUSE_MOVE));  // moving within the first cell
  for (int x = 41; x <= 44; ++x) script_push(carry_at(EVENT_MOUSE_MOVE, 501, x, 42));
  script_push(carry_at(EVENT_LEFT_UP, 501, 44, 42));
  script_push(carry_at(EVENT_MOUSE_MOVE, 501, 44, 42));
  push_right_click();
  carry_from_palette(501);

  for (int x = 40; x <= 44; ++x) EXPECT_EQ(code_at(x, 42), 501) << x;
  EXPECT_EQ(occupied_cells(), 5);
  EXPECT_EQ(history_step, 5);
  for (int s = 0; s < 5; ++s) EXPECT_EQ(history_continuation[s], "") << s;

  undo_history_steps();
  EXPECT_EQ(code_at(44, 42), 0);
  EXPECT_EQ(occupied_cells(), 4);
}

TEST_F(PlacingTest, ClickingTwiceOnTheSameCellPlacesAVesselOnce) {
  push_click(101, 40, 42);
  push_click(101, 40, 42);
  push_right_click();
  carry_from_palette(101);
  EXPECT_EQ(history_step, 1);
  EXPECT_EQ(occupied_cells(), 15);
}

TEST_F(PlacingTest, TargetOutsideTheSheetAreaEndsCarryingUnplaced) {
  scroll_x = 0;
  scroll_y = 0;
  // Target cell 1: nothing is placed and the loop ends without waiting for more.
  push_click(501, 1, 5);
  carry_from_palette(501);
  EXPECT_EQ(occupied_cells(), 0);
  EXPECT_EQ(history_step, 0);
  EXPECT_EQ(script_remaining(), 2);  // the release and the move after it were not taken
}

TEST_F(PlacingTest, MovingBackOverThePaletteGivesCarryingUp) {
  ScriptEntry over_sheet;
  over_sheet.code = EVENT_MOUSE_MOVE;
  over_sheet.mouse_x = 300;
  over_sheet.mouse_y = 300;
  ScriptEntry over_palette = over_sheet;
  over_palette.mouse_x = window_inner_width - PALETTE_MARGIN + 5;
  script_push(over_sheet);
  script_push(over_sheet);  // passed over
  script_push(over_palette);
  carry_from_palette(501);
  EXPECT_EQ(occupied_cells(), 0);
  EXPECT_EQ(script_remaining(), 0);
}

TEST_F(PlacingTest, PickUpAPumpAndPlaceItOverAPipe) {
  put(45, 45, 311, {{FIELD_ITEM_NUMBER, "P1"}, {FIELD_PRESSURE, "300000"}});
  put(40, 42, 501, {{FIELD_PIPE_LENGTH, "7"}});
  push_click(311, 40, 42);
  pick_up_and_carry(45, 45);

  EXPECT_EQ(code_at(45, 45), 0);
  EXPECT_EQ(code_at(40, 42), 311);
  EXPECT_EQ(field(40, 42, FIELD_ITEM_NUMBER), "P1");
  EXPECT_EQ(field(40, 42, FIELD_PRESSURE), "");  // "mit statischen Daten" leaves the pressure behind
  EXPECT_EQ(field(40, 42, FIELD_PIPE_LENGTH), "");
  EXPECT_EQ(recorded_kinds(),
            (std::vector<std::string>{"Bauteil gerade rausgerissen", "Bauteil geloescht", "Bauteil eingebaut"}));
  EXPECT_EQ(history_continuation[0], KEY_JUMP_TO_NEXT_STEP);
  EXPECT_EQ(history_continuation[1], KEY_JUMP_TO_NEXT_STEP);
  EXPECT_EQ(history_continuation[2], "");
  EXPECT_EQ(picked_from_sheet, "");
  EXPECT_EQ(transfer_store.get(1, 1, FIELD_ITEM_NUMBER), "");

  undo_history_steps();
  EXPECT_EQ(history_step, 0);
  EXPECT_EQ(code_at(45, 45), 311);
  EXPECT_EQ(code_at(40, 42), 501);
  EXPECT_EQ(field(45, 45, FIELD_ITEM_NUMBER), "P1");
  EXPECT_EQ(field(45, 45, FIELD_PRESSURE), "300000");
  EXPECT_EQ(field(40, 42, FIELD_PIPE_LENGTH), "7");
}

TEST_F(PlacingTest, DeleteComponentAtRemovesTheWholeFootprintFromAnyCell) {
  put(5, 7, 221, {{FIELD_HEAT_TRANSFER_AREA, "4"}});
  delete_component_at(6, 8);
  EXPECT_EQ(occupied_cells(), 0);
  EXPECT_EQ(field(5, 7, FIELD_HEAT_TRANSFER_AREA), "");
  EXPECT_EQ(history_kind[0], "Bauteil geloescht");
  EXPECT_EQ(history_old_code[0], 221);
  EXPECT_EQ(history_x[0], 5);
  EXPECT_EQ(history_y[0], 7);
  EXPECT_EQ(history_continuation[0], KEY_JUMP_TO_NEXT_STEP);
  EXPECT_EQ(footprint_width_px, cell_size_px);

  delete_component_at(20, 20);  // an empty cell: nothing journalled
  delete_component_at(-1, 300);  // off the grid: nothing at all
  EXPECT_EQ(history_step, 1);
}

TEST_F(PlacingTest, ClearComponentFootprintEmptiesOnlyTheGrid) {
  put(10, 10, 181, {{FIELD_ITEM_NUMBER, "H"}});
  clear_component_footprint(10, 10, 182);  // a code inside a footprint changes nothing
  EXPECT_EQ(occupied_cells(), 15);
  clear_component_footprint(10, 10, 181);
  EXPECT_EQ(occupied_cells(), 0);
  EXPECT_EQ(field(10, 10, FIELD_ITEM_NUMBER), "H");
  EXPECT_EQ(history_step, 0);
}

// Mended: a multi-cell component is placed only where its whole footprint lies on the grid.
// A vessel whose anchor row is 197 would reach rows 197..201.
TEST_F(PlacingTest, VesselWhoseFootprintWouldLeaveTheGridIsNotPlaced) {
  scroll_x = 197 * 40 - 400;
  scroll_y = 197 * 40 - 300;
  put(198, 199, 501);
  const CellGrid before = grid_copy();
  push_click(101, 197, 197);
  carry_from_palette(101);
  EXPECT_EQ(grid_copy(), before);
  EXPECT_EQ(history_step, 0);
  script_begin();  // forget the event the ended loop left unread

  // Where the footprint fits (rows 196..200) it is placed.
  push_click(101, 196, 196);
  push_right_click();
  carry_from_palette(101);
  EXPECT_EQ(code_at(196, 196), 101);
  EXPECT_EQ(code_at(198, 200), 115);
  EXPECT_EQ(code_at(198, 199), 112);  // the pipe under the footprint was removed, journalled
  EXPECT_EQ(history_kind[0], "Bauteil geloescht");
}

// The carried picture is drawn with its lower-right corner at the mouse x and 30 canvas pixels
// above the mouse y once the button is pressed; the component lands on the cells the picture
// covers there, to the nearest cell, at every zoom.
TEST_F(PlacingTest, AClickPlacesTheComponentWhereItsPictureIsShownAtEveryZoom) {
  struct Case {
    float cell;
    int code;
    int dx, dy;  // the picture's top-left corner, in pixels from the target cell's corner
  };
  const std::vector<Case> cases = {
      {10, 501, 0, 0},  {10, 501, 4, -4}, {10, 101, -5, 4},  {23, 311, 11, -11}, {40, 501, 0, 0},
      {40, 101, 19, 19}, {40, 221, -20, -20}, {46, 181, 22, -23}, {60, 501, 29, 29}, {60, 101, -30, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cell << " px, code " << c.code << ", " << c.dx << "," << c.dy);
    clear_grid_and_history();
    recreate_component_data();
    cell_size_px = c.cell;
    scroll_x = static_cast<std::int16_t>(40 * c.cell - 200);
    scroll_y = static_cast<std::int16_t>(40 * c.cell - 150);
    set_component_extent(c.code);
    const int corner_x = static_cast<int>(45 * c.cell) + c.dx;
    const int corner_y = static_cast<int>(44 * c.cell) + c.dy;
    ScriptEntry at;
    at.code = EVENT_LEFT_DOWN;
    at.mouse_x = corner_x + static_cast<int>(footprint_width_px) - scroll_x;
    at.mouse_y = corner_y + static_cast<int>(footprint_height_px) + 30 - scroll_y;
    script_push(at);
    script_push(event_with(at, EVENT_LEFT_UP));
    push_right_click();
    carry_from_palette(c.code);
    EXPECT_EQ(code_at(45, 44), c.code);
    EXPECT_EQ(history_step, 1);
  }
}

// Press and release arrive together (a tap, any quick click): the release is taken right after
// the press, and the click places exactly one component, not one in every cell the mouse goes on
// to cross. A second quick click is not lost either.
TEST_F(PlacingTest, AQuickClickPlacesExactlyOnePipe) {
  const ScriptEntry first = carry_at(EVENT_LEFT_DOWN, 501, 40, 42);
  script_push(first);
  script_push(event_with(first, EVENT_LEFT_UP));
  for (int x = 41; x <= 43; ++x) script_push(carry_at(EVENT_MOUSE_MOVE, 501, x, 42));
  const ScriptEntry second = carry_at(EVENT_LEFT_DOWN, 501, 44, 42);
  script_push(second);
  script_push(event_with(second, EVENT_LEFT_UP));
  script_push(carry_at(EVENT_MOUSE_MOVE, 501, 45, 42));
  push_right_click();
  carry_from_palette(501);

  EXPECT_EQ(code_at(40, 42), 501);
  EXPECT_EQ(code_at(44, 42), 501);
  EXPECT_EQ(occupied_cells(), 2);
  EXPECT_EQ(history_step, 2);
  EXPECT_EQ(event_code, EVENT_RIGHT_DOWN);
  EXPECT_EQ(script_remaining(), 0);
}

// The carried picture has a sprite number of its own: the palette's icon, an image numbered by
// the component code, keeps its picture while and after the component is carried.
TEST_F(PlacingTest, CarryingLeavesThePaletteIconOfTheComponentAlone) {
  ASSERT_TRUE(image_create(501, 25, 25));
  draw_begin(image_get_draw_target(501));
  draw_set_mode(DRAW_MODE_FILLED);
  draw_box_colour(0, 0, 25, 25, colour_compose(192, 192, 192));
  draw_end();

  push_click(501, 40, 42);
  push_right_click();
  carry_from_palette(501);
  ASSERT_EQ(code_at(40, 42), 501);
  EXPECT_EQ(image_get_width(501), 25);
  EXPECT_EQ(image_get_height(501), 25);
  EXPECT_EQ(image_get_pixel(501, 12, 12), colour_compose(192, 192, 192));
  EXPECT_EQ(sprite_get_width(carried_sprite(501)), 40);
  image_free(501);
}

}  // namespace
}  // namespace veskaro
