// The undo and redo journal: whole actions, the menu states, the data-window step, and the ring
// once it has wrapped.
#include "editing_fixture.h"

namespace veskaro {
namespace {

class JournalTest : public EditingTest {
 protected:
  // Places a one-cell component and journals it as an action of its own, as placing does.
  static void place_journalled(int x, int y, int code) {
    write_component_footprint(x, y, code);
    record_history_step(x, y, 0, 0, code, HISTORY_INSTALLED, "");
  }
  // Gives the first `count` cells of columns 100.. (rows 0..200 in each) a medium, so that
  // delete_all_media records `count` steps as one action.
  static void put_media(int count) {
    for (int n = 0; n < count; ++n) {
      component_data.set(100 + n / GRID_SIZE, n % GRID_SIZE, FIELD_MEDIUM, "1");
      component_data.set(100 + n / GRID_SIZE, n % GRID_SIZE, FIELD_STATE, "5");
    }
  }
  static int cells_with_medium() {
    int n = 0;
    for (int x = 0; x < GRID_SIZE; ++x)
      for (int y = 0; y < GRID_SIZE; ++y) n += !field(x, y, FIELD_MEDIUM).empty();
    return n;
  }
};

TEST_F(JournalTest, UndoAndRedoWalkWholeActionsAndSetTheMenuItems) {
  push_click(501, 40, 42);
  push_right_click();
  carry_from_palette(501);
  push_click(401, 41, 42);
  push_right_click();
  carry_from_palette(401);
  EXPECT_TRUE(undo_enabled());
  EXPECT_FALSE(redo_enabled());
  EXPECT_EQ(undo_state, KEY_IS_ACTIVE);
  EXPECT_EQ(redo_state, KEY_IS_NOT_ACTIVE);

  undo_history_steps();
  EXPECT_EQ(code_at(41, 42), 0);
  EXPECT_EQ(code_at(40, 42), 501);
  EXPECT_TRUE(undo_enabled());
  EXPECT_TRUE(redo_enabled());
  undo_history_steps();
  EXPECT_EQ(occupied_cells(), 0);
  EXPECT_FALSE(undo_enabled());
  EXPECT_EQ(undo_state, KEY_IS_NOT_ACTIVE);

  redo_history_steps();
  EXPECT_EQ(code_at(40, 42), 501);
  EXPECT_TRUE(redo_enabled());
  redo_history_steps();
  EXPECT_EQ(code_at(41, 42), 401);
  EXPECT_FALSE(redo_enabled());
  EXPECT_EQ(redo_state, KEY_IS_NOT_ACTIVE);
  EXPECT_EQ(history_step, history_end_step);
}

TEST_F(JournalTest, UndoThenANewPlacementDisablesRedo) {
  push_click(501, 40, 42);
  push_right_click();
  carry_from_palette(501);
  undo_history_steps();
  EXPECT_TRUE(redo_enabled());

  push_click(401, 43, 42);
  push_right_click();
  carry_from_palette(401);
  EXPECT_FALSE(redo_enabled());
  EXPECT_EQ(history_step, 1);
  EXPECT_EQ(history_end_step, 1);
  redo_history_steps();  // the undone pipe is out of reach
  EXPECT_EQ(code_at(40, 42), 0);
  EXPECT_EQ(code_at(43, 42), 401);
  EXPECT_FALSE(redo_enabled());
}

TEST_F(JournalTest, UndoAndRedoOnAnEmptyJournalChangeNothing) {
  undo_history_steps();
  redo_history_steps();
  EXPECT_EQ(history_step, 0);
  EXPECT_EQ(history_end_step, 0);
  EXPECT_EQ(sheet_unsaved, "");
}

TEST_F(JournalTest, ClearingTheGridAndJournalDisablesUndoAndRedo) {
  place_journalled(40, 40, 501);
  place_journalled(41, 40, 501);
  undo_history_steps();
  clear_grid_and_history();
  EXPECT_EQ(occupied_cells(), 0);
  EXPECT_EQ(history_step, 0);
  EXPECT_EQ(history_end_step, 0);
  EXPECT_EQ(history_kind[0], "");
  EXPECT_FALSE(undo_enabled());
  EXPECT_FALSE(redo_enabled());
}

TEST_F(JournalTest, DataWindowChangeIsUndoneToTheSnapshotAndRedone) {
  put(45, 45, 501, {{FIELD_PRESSURE, "100000"}});
  for (int k : TRANSFER_FIELDS) data_window_snapshot[k] = field(45, 45, k);
  component_data.set(45, 45, FIELD_PRESSURE, "250000");
  component_data.set(45, 45, FIELD_TEMPERATURE, "350");
  component_data.set(45, 45, FIELD_SELECTION_MARK, KEY_SELECTED);
  record_history_step(45, 45, 0, 0, 0, HISTORY_DATA_WINDOW_CHANGED, "");

  undo_history_steps();
  EXPECT_EQ(field(45, 45, FIELD_PRESSURE), "100000");
  EXPECT_EQ(field(45, 45, FIELD_TEMPERATURE), "");
  EXPECT_EQ(field(45, 45, FIELD_SELECTION_MARK), "");
  EXPECT_EQ(code_at(45, 45), 501);
  redo_history_steps();
  EXPECT_EQ(field(45, 45, FIELD_PRESSURE), "250000");
  EXPECT_EQ(field(45, 45, FIELD_TEMPERATURE), "350");
  EXPECT_EQ(field(45, 45, FIELD_SELECTION_MARK), "");
}

TEST_F(JournalTest, AStepOfAnUnknownKindUsesASlotAndIsPassedOver) {
  place_journalled(40, 40, 501);
  record_history_step(40, 40, 0, 0, 0, "nur Daten gesetzt", "");
  EXPECT_EQ(history_step, 2);
  undo_history_steps();
  EXPECT_EQ(code_at(40, 40), 501);
  undo_history_steps();
  EXPECT_EQ(code_at(40, 40), 0);
}

// Mended: once the counter has wrapped, Undo takes the step in slot 4096 (the last one), not the
// first step ever recorded that slot 0 still holds; Redo re-applies the same step.
TEST_F(JournalTest, AfterTheWrapUndoAndRedoTakeTheLastStep) {
  for (int n = 0; n <= HISTORY_LAST_SLOT; ++n) place_journalled(2 + n % 190, 2 + n / 190, 501);
  ASSERT_EQ(history_step, 1);
  ASSERT_EQ(history_wrapped, HISTORY_WRAPPED_YES);
  const int last_x = 2 + HISTORY_LAST_SLOT % 190;
  const int last_y = 2 + HISTORY_LAST_SLOT / 190;

  undo_history_steps();
  EXPECT_EQ(code_at(last_x, last_y), 0);
  EXPECT_EQ(code_at(2, 2), 501);
  EXPECT_EQ(occupied_cells(), HISTORY_LAST_SLOT);
  EXPECT_EQ(history_step, HISTORY_LAST_SLOT);
  EXPECT_TRUE(undo_enabled());

  redo_history_steps();
  EXPECT_EQ(code_at(last_x, last_y), 501);
  EXPECT_EQ(occupied_cells(), HISTORY_LAST_SLOT + 1);
  EXPECT_EQ(history_step, 1);
  EXPECT_FALSE(redo_enabled());
}

// Mended: the step left in slot 0 after the wrap lies outside the ring and is never undone.
TEST_F(JournalTest, AfterTheWrapUndoReachesNoFurtherThanTheRing) {
  place_journalled(40, 40, 501);       // slot 0
  put_media(HISTORY_LAST_SLOT);        // one action in slots 1..4096
  delete_all_media();
  ASSERT_EQ(history_step, 1);

  undo_history_steps();
  EXPECT_EQ(cells_with_medium(), HISTORY_LAST_SLOT);
  EXPECT_EQ(code_at(40, 40), 501);
  EXPECT_FALSE(undo_enabled());
  undo_history_steps();
  EXPECT_EQ(code_at(40, 40), 501);
  EXPECT_EQ(cells_with_medium(), HISTORY_LAST_SLOT);
}

// Mended: an action whose first steps were written over is no longer undoable, and Undo never
// applies a stale step of it. The vessel's action (slots 0..2) loses its first two steps to the
// media action that follows it (slots 3..4096 and 1).
TEST_F(JournalTest, AnActionWhoseFirstStepsWereWrittenOverIsNotUndone) {
  put(41, 43, 501);
  put(42, 45, 502);
  push_click(101, 40, 42);
  push_right_click();
  carry_from_palette(101);
  ASSERT_EQ(history_step, 3);
  put_media(HISTORY_LAST_SLOT - 1);
  delete_all_media();
  ASSERT_EQ(history_step, 2);
  const CellGrid with_vessel = grid_copy();

  undo_history_steps();
  EXPECT_EQ(cells_with_medium(), HISTORY_LAST_SLOT - 1);
  EXPECT_EQ(grid_copy(), with_vessel);  // no stale removal of the vessel's action was applied
  EXPECT_FALSE(undo_enabled());

  undo_history_steps();
  EXPECT_EQ(grid_copy(), with_vessel);
  EXPECT_EQ(cells_with_medium(), HISTORY_LAST_SLOT - 1);

  redo_history_steps();
  EXPECT_EQ(cells_with_medium(), 0);
  EXPECT_EQ(grid_copy(), with_vessel);
}

// Mended: one action with more steps than the ring holds cannot be undone half; Undo leaves the
// sheet as it is and greys itself.
TEST_F(JournalTest, AnActionLargerThanTheRingLeavesTheSheetIntact) {
  place_journalled(40, 40, 501);
  const int count = HISTORY_LAST_SLOT + 900;
  put_media(count);
  delete_all_media();
  EXPECT_EQ(cells_with_medium(), 0);

  sheet_unsaved = "";  // saved: an Undo that undoes nothing changes nothing to save
  undo_history_steps();
  EXPECT_EQ(cells_with_medium(), 0);
  EXPECT_EQ(code_at(40, 40), 501);
  EXPECT_FALSE(undo_enabled());
  EXPECT_EQ(sheet_unsaved, "");

  // Recording goes on normally afterwards.
  place_journalled(41, 40, 501);
  undo_history_steps();
  EXPECT_EQ(code_at(41, 40), 0);
  EXPECT_EQ(code_at(40, 40), 501);
}

// The journal keeps a step's field record only while it holds data, and a slot written over by a
// step without data brings back none of what the slot held before.
TEST_F(JournalTest, StepsHoldFieldRecordsOnlyWhileTheyCarryData) {
  place_journalled(10, 10, 501);  // slot 0: no data
  component_data.set(11, 10, FIELD_SELECTION_MARK, KEY_SELECTED);
  record_history_step(11, 10, 0, 0, 0, HISTORY_REMOVED, "");  // slot 1: only the selection mark
  EXPECT_EQ(history_data_before.allocated_steps(), 0);
  EXPECT_EQ(history_data_after.allocated_steps(), 0);

  write_component_footprint(12, 10, 401);
  component_data.set(12, 10, FIELD_KV, "4.5");
  record_history_step(12, 10, 0, 0, 401, HISTORY_INSTALLED, "");  // slot 2: with data
  EXPECT_EQ(history_data_after.allocated_steps(), 1);
  EXPECT_EQ(history_data_after.get(2, FIELD_KV), "4.5");

  undo_history_steps();
  EXPECT_EQ(field(12, 10, FIELD_KV), "");
  write_component_footprint(13, 10, 501);
  record_history_step(13, 10, 0, 0, 501, HISTORY_INSTALLED, "");  // slot 2 again, without data
  EXPECT_EQ(history_data_after.allocated_steps(), 0);
  undo_history_steps();
  redo_history_steps();
  EXPECT_EQ(code_at(13, 10), 501);
  EXPECT_EQ(field(13, 10, FIELD_KV), "");
  EXPECT_EQ(component_data.find(13, 10), nullptr);
}

// Mended: closing the last action after the wrap empties the continuation of slot 4096, not of
// slot 0.
TEST_F(JournalTest, ClosingTheLastActionAfterTheWrapClosesSlot4096) {
  for (int n = 0; n < HISTORY_LAST_SLOT; ++n) place_journalled(2 + n % 190, 2 + n / 190, 501);
  record_history_step(150, 150, 0, 0, 0, "nur Daten gesetzt", KEY_JUMP_TO_NEXT_STEP);  // slot 4096
  history_continuation[0] = std::string(KEY_JUMP_TO_NEXT_STEP);
  ASSERT_EQ(history_step, 1);
  close_history_action();
  EXPECT_EQ(history_continuation[HISTORY_LAST_SLOT], "");
  EXPECT_EQ(history_continuation[0], KEY_JUMP_TO_NEXT_STEP);
}

}  // namespace
}  // namespace veskaro
