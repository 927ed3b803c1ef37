// The blue selection and its block operations, with the drag loop driven by scripted input.
#include "editing_fixture.h"

namespace veskaro {
namespace {

class SelectionTest : public EditingTest {
 protected:
  // A pump with a tag and a pressure, and a pipe with a length and a medium, side by side.
  void put_pump_and_pipe() {
    put(44, 44, 311, {{FIELD_ITEM_NUMBER, "P1"}, {FIELD_PRESSURE, "300000"}});
    put(45, 44, 501, {{FIELD_PIPE_LENGTH, "7"}, {FIELD_MEDIUM, "1"}, {FIELD_STATE, "5"}});
    update_data_state(44, 44);
    update_data_state(45, 44);
  }
  static void select(int x, int y) {
    mark_component_selected(x, y);
    selection_exists = std::string(KEY_SELECTION_EXISTS);
  }
  // Runs a block command as the dispatcher does: the menu event is the loop's first event.
  static void run_command(int (*command)()) {
    event_code = EVENT_MENU;
    command();
  }
  static ScriptEntry escape_held() {
    ScriptEntry e;
    e.code = EVENT_MOUSE_MOVE;
    e.mouse_x = 300;
    e.mouse_y = 300;
    e.escape = true;
    return e;
  }
};

TEST_F(SelectionTest, MarkingAVesselMarksEveryCellOfItsFootprint) {
  put(40, 40, 101);
  find_component_anchor(42, 44);  // its lower-right cell, as a Shift click gives it
  select(found_x, found_y);
  int marked = 0;
  for (int x = 0; x < GRID_SIZE; ++x)
    for (int y = 0; y < GRID_SIZE; ++y) marked += field(x, y, FIELD_SELECTION_MARK) == KEY_SELECTED;
  EXPECT_EQ(marked, 15);

  // The block is exactly the vessel.
  script_push(escape_held());
  run_command(copy_selection);
  for (int i = 1; i <= 4; ++i)
    for (int j = 1; j <= 6; ++j) {
      const int expected = (i <= 3 && j <= 5) ? 101 + (j - 1) * 3 + (i - 1) : 0;
      EXPECT_EQ(block_code_grid[i][j], expected) << i << "," << j;
    }
}

TEST_F(SelectionTest, CutPumpAndPipeDroppedTwoCellsRightThenUndoAndRedo) {
  put_pump_and_pipe();
  select(44, 44);
  select(45, 44);
  script_push(drop_at(EVENT_LEFT_DOWN, 47, 44));
  run_command(move_selection);

  EXPECT_EQ(code_at(44, 44), 0);
  EXPECT_EQ(code_at(45, 44), 0);
  EXPECT_EQ(code_at(46, 44), 311);
  EXPECT_EQ(code_at(47, 44), 501);
  EXPECT_EQ(field(46, 44, FIELD_ITEM_NUMBER), "P1");
  EXPECT_EQ(field(46, 44, FIELD_PRESSURE), "");  // static data travel, dynamic stay behind
  EXPECT_EQ(field(47, 44, FIELD_PIPE_LENGTH), "7");
  EXPECT_EQ(field(47, 44, FIELD_MEDIUM), "");
  EXPECT_EQ(field(46, 44, FIELD_SELECTION_MARK), "");
  EXPECT_EQ(selection_exists, "");
  EXPECT_EQ(sheet_unsaved, KEY_SHEET_UNSAVED);
  EXPECT_EQ(history_continuation[history_step - 1], "");

  undo_history_steps();
  EXPECT_EQ(history_step, 0);
  EXPECT_EQ(code_at(44, 44), 311);
  EXPECT_EQ(code_at(45, 44), 501);
  EXPECT_EQ(code_at(46, 44), 0);
  EXPECT_EQ(code_at(47, 44), 0);
  EXPECT_EQ(field(44, 44, FIELD_PRESSURE), "300000");
  EXPECT_EQ(field(45, 44, FIELD_MEDIUM), "1");
  EXPECT_EQ(field(45, 44, FIELD_STATE), "5");
  EXPECT_EQ(field(44, 44, FIELD_SELECTION_MARK), "");

  redo_history_steps();
  EXPECT_EQ(code_at(44, 44), 0);
  EXPECT_EQ(code_at(46, 44), 311);
  EXPECT_EQ(code_at(47, 44), 501);
  EXPECT_EQ(field(46, 44, FIELD_ITEM_NUMBER), "P1");
  EXPECT_EQ(field(47, 44, FIELD_PIPE_LENGTH), "7");
  EXPECT_FALSE(redo_enabled());
}

// A cut cancelled in any of the three ways puts the block back whole, with every field it had
// (also those the carry mode does not move).
TEST_F(SelectionTest, CancelledCutPutsTheBlockBackUnchanged) {
  ScriptEntry right_click;
  right_click.code = EVENT_RIGHT_DOWN;
  right_click.mouse_x = 300;
  right_click.mouse_y = 300;
  ScriptEntry over_palette;
  over_palette.code = EVENT_MOUSE_MOVE;
  over_palette.mouse_x = 840 - PALETTE_MARGIN + 1;
  over_palette.mouse_y = 300;
  const struct {
    const char* how;
    ScriptEntry entry;
  } cases[] = {{"Escape", escape_held()}, {"right click", right_click}, {"palette margin", over_palette}};

  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    clear_grid_and_history();
    recreate_component_data();
    put_pump_and_pipe();
    const CellGrid before = grid_copy();
    select(44, 44);
    select(45, 44);
    script_push(c.entry);
    run_command(move_selection);

    EXPECT_EQ(grid_copy(), before);
    EXPECT_EQ(field(44, 44, FIELD_PRESSURE), "300000");
    EXPECT_EQ(field(45, 44, FIELD_PIPE_LENGTH), "7");
    EXPECT_EQ(field(45, 44, FIELD_MEDIUM), "1");
    EXPECT_EQ(field(45, 44, FIELD_SELECTION_MARK), "");
    EXPECT_EQ(selection_exists, "");

    // Undo of the whole action changes nothing visible.
    undo_history_steps();
    EXPECT_EQ(history_step, 0);
    EXPECT_EQ(grid_copy(), before);
    EXPECT_EQ(field(44, 44, FIELD_PRESSURE), "300000");
    EXPECT_EQ(field(45, 44, FIELD_MEDIUM), "1");
  }
}

TEST_F(SelectionTest, CancelledCopyLeavesTheSheetAndKeepsTheClipboard) {
  put_pump_and_pipe();
  select(44, 44);
  select(45, 44);
  const CellGrid before = grid_copy();
  script_push(escape_held());
  run_command(copy_selection);
  EXPECT_EQ(grid_copy(), before);
  EXPECT_EQ(history_step, 0);
  EXPECT_EQ(field(44, 44, FIELD_SELECTION_MARK), "");
  EXPECT_EQ(field(44, 44, FIELD_PRESSURE), "300000");
  const std::string clipboard = clipboard_get_text();
  EXPECT_NE(clipboard.find("Item 311"), std::string::npos);
  EXPECT_NE(clipboard.find("Item 501"), std::string::npos);
}

TEST_F(SelectionTest, CopyDroppedOverAValvePlacesADuplicateAsOneAction) {
  put_pump_and_pipe();
  put(47, 46, 401, {{FIELD_KV, "9"}});
  select(44, 44);
  select(45, 44);
  script_push(drop_at(EVENT_LEFT_DOWN, 47, 46));
  run_command(copy_selection);

  EXPECT_EQ(code_at(44, 44), 311);  // the originals stay
  EXPECT_EQ(field(44, 44, FIELD_PRESSURE), "300000");
  EXPECT_EQ(code_at(46, 46), 311);
  EXPECT_EQ(code_at(47, 46), 501);  // the valve was removed first, journalled
  EXPECT_EQ(field(47, 46, FIELD_KV), "");
  EXPECT_EQ(field(47, 46, FIELD_PIPE_LENGTH), "7");
  EXPECT_EQ(history_kind[0], "Bauteil geloescht");
  EXPECT_EQ(history_old_code[0], 401);

  undo_history_steps();
  EXPECT_EQ(history_step, 0);
  EXPECT_EQ(code_at(46, 46), 0);
  EXPECT_EQ(code_at(47, 46), 401);
  EXPECT_EQ(field(47, 46, FIELD_KV), "9");
}

// The block's picture is drawn with its lower-right corner at the mouse x and 35 canvas pixels
// above the mouse y; a drop sets the block on the cells the picture covers, to the nearest cell,
// at every zoom.
TEST_F(SelectionTest, ADroppedBlockLandsWhereItsPictureIsShownAtEveryZoom) {
  struct Case {
    float cell;
    int dx, dy;  // the picture's top-left corner, in pixels from cell (50, 46)'s corner
  };
  const std::vector<Case> cases = {{10, 0, 0}, {10, 4, -5}, {23, -11, 11}, {40, 19, -20}, {60, -30, 29}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cell << " px, " << c.dx << "," << c.dy);
    clear_grid_and_history();
    recreate_component_data();
    cell_size_px = c.cell;
    scroll_x = static_cast<std::int16_t>(48 * c.cell - 200);
    scroll_y = static_cast<std::int16_t>(42 * c.cell - 150);
    put_pump_and_pipe();  // a block of 2 x 1 cells
    select(44, 44);
    select(45, 44);
    ScriptEntry drop;
    drop.code = EVENT_LEFT_DOWN;
    drop.mouse_x = static_cast<int>(52 * c.cell) + c.dx - scroll_x;
    drop.mouse_y = static_cast<int>(47 * c.cell) + c.dy + 35 - scroll_y;
    script_push(drop);
    run_command(copy_selection);
    EXPECT_EQ(code_at(50, 46), 311);
    EXPECT_EQ(code_at(51, 46), 501);
    EXPECT_EQ(occupied_cells(), 4);
  }
}

TEST_F(SelectionTest, AComponentInAGapOfTheBlockKeepsItsCodesAndData) {
  put(44, 44, 311);
  put(46, 45, 501);
  put(51, 44, 401, {{FIELD_KV, "9"}});  // lies where the block's empty cell (2, 1) lands
  select(44, 44);
  select(46, 45);
  script_push(drop_at(EVENT_LEFT_DOWN, 52, 45));
  run_command(move_selection);
  EXPECT_EQ(code_at(50, 44), 311);
  EXPECT_EQ(code_at(52, 45), 501);
  EXPECT_EQ(code_at(51, 44), 401);
  EXPECT_EQ(field(51, 44, FIELD_KV), "9");
}

TEST_F(SelectionTest, DeletingASelectedVesselIsOneActionAndUndoBringsItBackUnselected) {
  put(40, 40, 101, {{FIELD_ITEM_NUMBER, "B1"}});
  put(50, 50, 501);
  select(40, 40);
  delete_selection();
  EXPECT_EQ(occupied_cells(), 1);
  EXPECT_EQ(history_step, 15);
  EXPECT_EQ(history_continuation[14], "");
  EXPECT_EQ(selection_exists, "");
  EXPECT_FALSE(toolbar_is_button_disabled(MAIN_TOOLBAR, MENU_UNDO));
  EXPECT_EQ(sheet_unsaved, KEY_SHEET_UNSAVED);

  undo_history_steps();
  EXPECT_EQ(history_step, 0);
  EXPECT_EQ(occupied_cells(), 16);
  EXPECT_EQ(code_at(42, 44), 115);
  EXPECT_EQ(field(40, 40, FIELD_ITEM_NUMBER), "B1");
  for (int x = 40; x <= 42; ++x)
    for (int y = 40; y <= 44; ++y) EXPECT_EQ(field(x, y, FIELD_SELECTION_MARK), "") << x << "," << y;
}

TEST_F(SelectionTest, MarkAllMarksEveryComponentAndAnEmptySheetNothing) {
  select_all_components();
  EXPECT_EQ(selection_exists, "");
  EXPECT_TRUE(menu_is_item_disabled(MENU_CUT_BLUE));

  put(40, 40, 201);
  put(50, 45, 501);
  select_all_components();
  EXPECT_EQ(selection_exists, KEY_SELECTION_EXISTS);
  EXPECT_FALSE(menu_is_item_disabled(MENU_CUT_BLUE));
  EXPECT_EQ(field(42, 42, FIELD_SELECTION_MARK), KEY_SELECTED);
  EXPECT_EQ(field(50, 45, FIELD_SELECTION_MARK), KEY_SELECTED);
  EXPECT_EQ(field(45, 45, FIELD_SELECTION_MARK), "");
  EXPECT_EQ(history_step, 0);
}

TEST_F(SelectionTest, DeletingTheDataOfTheSelectionIsNotJournalled) {
  put_pump_and_pipe();
  select(44, 44);
  delete_data_of_selection();
  EXPECT_EQ(code_at(44, 44), 311);
  EXPECT_EQ(field(44, 44, FIELD_ITEM_NUMBER), "");
  EXPECT_EQ(field(44, 44, FIELD_SELECTION_MARK), "");
  EXPECT_EQ(field(45, 44, FIELD_PIPE_LENGTH), "7");
  EXPECT_EQ(selection_exists, "");
  EXPECT_EQ(history_step, 0);
  EXPECT_EQ(sheet_unsaved, KEY_SHEET_UNSAVED) << "the emptied item tag is a change a save keeps";
}

// Mended: a drop is tested as a whole against the bound. A drop whose far cells would fall
// beyond it is refused (the drag goes on) instead of losing those components.
TEST_F(SelectionTest, DropBeyondTheBoundIsRefusedAndLosesNothing) {
  put_pump_and_pipe();
  select(44, 44);
  select(45, 44);
  scroll_x = 190 * 40 - 400;
  script_push(drop_at(EVENT_LEFT_DOWN, 190, 44));  // pump at 189 would fit, the pipe at 190 not
  script_push(drop_at(EVENT_LEFT_DOWN, 188, 44));  // fits: 188 + 2 <= 191
  run_command(move_selection);
  EXPECT_EQ(code_at(187, 44), 311);
  EXPECT_EQ(code_at(188, 44), 501);
  EXPECT_EQ(code_at(189, 44), 0);
  EXPECT_EQ(occupied_cells(), 2);
  EXPECT_EQ(script_remaining(), 0);
}

// Mended: a cut put back at its origin is never tested against the bound, so nothing it held is
// lost, wherever it came from.
TEST_F(SelectionTest, CutFarRightCancelledComesBackWhole) {
  put(150, 100, 501, {{FIELD_PIPE_LENGTH, "1"}});
  put(180, 100, 502, {{FIELD_PIPE_LENGTH, "2"}});
  select(150, 100);
  select(180, 100);
  script_push(escape_held());
  run_command(move_selection);
  EXPECT_EQ(code_at(150, 100), 501);
  EXPECT_EQ(code_at(180, 100), 502);
  EXPECT_EQ(field(180, 100, FIELD_PIPE_LENGTH), "2");
  EXPECT_EQ(occupied_cells(), 2);
}

// Mended: every cell a dropped footprint writes is cleared first (journalled), also where the
// block itself holds no code because only the anchor of a component carried the mark.
TEST_F(SelectionTest, DroppedFootprintRemovesWhatLiesUnderItsUnmarkedCells) {
  put(40, 40, 101, {{FIELD_ITEM_NUMBER, "B1"}});
  put(51, 42, 501, {{FIELD_PIPE_LENGTH, "7"}});
  component_data.set(40, 40, FIELD_SELECTION_MARK, KEY_SELECTED);  // the anchor cell only
  selection_exists = std::string(KEY_SELECTION_EXISTS);
  script_push(drop_at(EVENT_LEFT_DOWN, 52, 44));  // the 3 x 5 block lands at (50, 40)
  run_command(move_selection);

  EXPECT_EQ(code_at(50, 40), 101);
  EXPECT_EQ(code_at(51, 42), 108);
  EXPECT_EQ(field(51, 42, FIELD_PIPE_LENGTH), "");
  EXPECT_EQ(field(50, 40, FIELD_ITEM_NUMBER), "B1");
  bool pipe_removal_journalled = false;
  for (int s = 0; s < history_step; ++s)
    pipe_removal_journalled |= history_kind[s] == "Bauteil geloescht" && history_old_code[s] == 501 &&
                               history_x[s] == 51 && history_y[s] == 42;
  EXPECT_TRUE(pipe_removal_journalled);

  undo_history_steps();
  EXPECT_EQ(code_at(40, 40), 101);
  EXPECT_EQ(code_at(51, 42), 501);
  EXPECT_EQ(field(51, 42, FIELD_PIPE_LENGTH), "7");
  EXPECT_EQ(occupied_cells(), 16);
}

// Mended: closing the action of a command that recorded nothing never reaches before slot 0
// (Delete with a selection flag left over after New).
TEST_F(SelectionTest, DeleteWithAStaleSelectionFlagAfterNewRecordsNothing) {
  put(40, 40, 501);
  select(40, 40);
  clear_grid_and_history();
  recreate_component_data();
  selection_exists = std::string(KEY_SELECTION_EXISTS);
  delete_selection();
  EXPECT_EQ(history_step, 0);
  EXPECT_EQ(history_undo_count, 0);
  EXPECT_EQ(selection_exists, "");
  undo_history_steps();
  EXPECT_EQ(history_step, 0);
}

}  // namespace
}  // namespace veskaro
