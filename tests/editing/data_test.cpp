// The data state, the carry modes and the carried-marker rule, the clearing commands and the
// template flow sheets.
#include <algorithm>

#include "editing_fixture.h"
#include "files/save_question.h"

namespace veskaro {
namespace {

using DataStateTest = EditingTest;
using ClearingTest = EditingTest;
using TemplateTest = EditingTest;

// Each case starts from a fresh data store and plants a stale data state first, so the check shows
// that update_data_state always rewrites the field, even to empty. The cases show that a medium
// alone counts as dynamic, a nominal diameter of "0" still counts as static, and the temperature
// direction, spare field 41 or the selection mark alone give no state at all.
TEST_F(DataStateTest, DataStateFollowsTheStaticAndDynamicFields) {
  const struct {
    std::vector<std::pair<int, std::string>> fields;
    std::string_view state;
  } cases[] = {
      {{}, ""},
      {{{FIELD_MEDIUM, "1"}}, KEY_DYNAMIC_DATA},
      {{{FIELD_TEMPERATURE_DIRECTION, "x"}}, ""},
      {{{FIELD_SPARE_41, "x"}}, ""},
      {{{FIELD_SELECTION_MARK, std::string(KEY_SELECTED)}}, ""},
      {{{FIELD_NOMINAL_DIAMETER, "0"}}, KEY_STATIC_DATA},
      {{{FIELD_PIPE_ROUGHNESS, "0.1"}, {FIELD_STATE, "5"}}, KEY_STATIC_AND_DYNAMIC_DATA},
  };
  for (const auto& c : cases) {
    recreate_component_data();
    // Without this stale value, an expected empty state could pass merely because nothing was ever
    // written.
    component_data.set(7, 9, FIELD_DATA_STATE, "stale");
    for (const auto& [k, v] : c.fields) component_data.set(7, 9, k, v);
    update_data_state(7, 9);
    // The field count is streamed so that a failure points to its case.
    EXPECT_EQ(field(7, 9, FIELD_DATA_STATE), c.state) << c.fields.size();
  }
}

// Static mode carries exactly the listed field indices, the full mode carries every member of
// TRANSFER_FIELDS, and an unknown mode string carries nothing, just like the without-data mode.
TEST_F(DataStateTest, CarryModeDecidesWhichFieldsTravel) {
  const struct {
    std::string_view mode;
    std::vector<int> travelling;
  } cases[] = {
      {KEY_WITHOUT_DATA, {}},
      {KEY_STATIC_DATA, {0, 1, 7, 8, 13, 15, 16, 60}},
      {KEY_STATIC_AND_DYNAMIC_DATA, std::vector<int>(TRANSFER_FIELDS.begin(), TRANSFER_FIELDS.end())},
      {"something else", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    carry_mode = std::string(c.mode);
    recreate_component_data();
    transfer_store.clear();
    // Each field gets a value built from its own index, for example field 7 holds "v7", so every
    // arrival can be checked by value.
    for (int k = 0; k < FIELD_COUNT; ++k) component_data.set(3, 4, k, "v" + std::to_string(k));
    // The record goes through the carry buffer to a different cell, (20, 21), so any value found
    // there must have travelled.
    copy_component_data_to_carry_buffer(3, 4);
    copy_carry_buffer_to_component(20, 21);
    for (int k = 0; k < FIELD_COUNT; ++k) {
      const bool travels = std::find(c.travelling.begin(), c.travelling.end(), k) != c.travelling.end();
      EXPECT_EQ(field(20, 21, k), travels ? "v" + std::to_string(k) : "") << k;
    }
    // Clearing the buffer must empty the transfer store, which is checked at cell (1, 1) for every
    // field.
    clear_carry_buffer();
    for (int k = 0; k < FIELD_COUNT; ++k) EXPECT_EQ(transfer_store.get(1, 1, k), "") << k;
  }
}

// The marker appears only when the record's data state names a kind the current mode carries. An
// empty state is never marked, and static mode does not mark a dynamic-only record.
TEST_F(DataStateTest, CarriedMarkerShowsDataOfAKindThatTravels) {
  const std::string_view states[] = {"", KEY_STATIC_DATA, KEY_STATIC_AND_DYNAMIC_DATA, KEY_DYNAMIC_DATA};
  const struct {
    std::string_view mode;
    bool marked[4];
  } cases[] = {
      {KEY_WITHOUT_DATA, {false, false, false, false}},
      {KEY_STATIC_DATA, {false, true, true, false}},
      {KEY_STATIC_AND_DYNAMIC_DATA, {false, true, true, true}},
  };
  for (const auto& c : cases) {
    carry_mode = std::string(c.mode);
    for (int n = 0; n < 4; ++n)
      EXPECT_EQ(carried_marker_text(std::string(states[n])), c.marked[n] ? KEY_WITH_DATA : "")
          << c.mode << " / " << states[n];
  }
}

// SetUp leaves the carry mode at static data, so the pressure stays behind while the item number,
// length and roughness travel.
TEST_F(DataStateTest, PickedUpPipeKeepsItsStaticDataOnly) {
  put(45, 45, 501,
      {{FIELD_ITEM_NUMBER, "L1"}, {FIELD_PIPE_LENGTH, "12"}, {FIELD_PIPE_ROUGHNESS, "0.05"}, {FIELD_PRESSURE, "2e5"}});
  push_click(501, 40, 42);
  pick_up_and_carry(45, 45);
  EXPECT_EQ(carried_data_state, KEY_WITH_DATA);
  EXPECT_EQ(field(40, 42, FIELD_ITEM_NUMBER), "L1");
  EXPECT_EQ(field(40, 42, FIELD_PIPE_LENGTH), "12");
  EXPECT_EQ(field(40, 42, FIELD_PIPE_ROUGHNESS), "0.05");
  EXPECT_EQ(field(40, 42, FIELD_PRESSURE), "");
  // The target's data state is only checked after a redraw, which is what sets it to static here.
  redraw_flowsheet();
  EXPECT_EQ(field(40, 42, FIELD_DATA_STATE), KEY_STATIC_DATA);
}

// In this mode the marker stays empty, and the target cell ends with every field empty.
TEST_F(DataStateTest, WithoutDataAPickedUpComponentLosesItsRecord) {
  carry_mode = std::string(KEY_WITHOUT_DATA);
  put(45, 45, 501, {{FIELD_ITEM_NUMBER, "L1"}, {FIELD_MEDIUM, "1"}});
  push_click(501, 40, 42);
  pick_up_and_carry(45, 45);
  EXPECT_EQ(carried_data_state, "");
  for (int k = 0; k < FIELD_COUNT; ++k) EXPECT_EQ(field(40, 42, k), "") << k;
}

// The medium, state, temperature direction and evaporator/condenser role travel, but the selection
// mark is dropped even in the fullest mode.
TEST_F(DataStateTest, StaticAndDynamicModeCarriesMediumAndRolesButNotTheMark) {
  carry_mode = std::string(KEY_STATIC_AND_DYNAMIC_DATA);
  put(45, 45, 501,
      {{FIELD_MEDIUM, "1"},
       {FIELD_STATE, "8"},
       {FIELD_TEMPERATURE_DIRECTION, "rauf"},
       {FIELD_EVAPORATOR_CONDENSER_MODE, "Verdampfer"},
       {FIELD_SELECTION_MARK, std::string(KEY_SELECTED)}});
  push_click(501, 40, 42);
  pick_up_and_carry(45, 45);
  EXPECT_EQ(field(40, 42, FIELD_MEDIUM), "1");
  EXPECT_EQ(field(40, 42, FIELD_STATE), "8");
  EXPECT_EQ(field(40, 42, FIELD_TEMPERATURE_DIRECTION), "rauf");
  EXPECT_EQ(field(40, 42, FIELD_EVAPORATOR_CONDENSER_MODE), "Verdampfer");
  EXPECT_EQ(field(40, 42, FIELD_SELECTION_MARK), "");
}

// Four cells hold a medium, three components and one empty cell, so the deletion records four
// steps. The last step has an empty continuation, which closes the action.
TEST_F(ClearingTest, DeletingAllMediaIsOneActionThatUndoRestores) {
  put(40, 40, 501, {{FIELD_MEDIUM, "1"}, {FIELD_STATE, "5"}});
  put(41, 40, 401, {{FIELD_MEDIUM, "3"}, {FIELD_STATE, "5"}, {FIELD_KV, "4"}});
  put(42, 40, 621, {{FIELD_MEDIUM, "4"}, {FIELD_STATE, "9"}});
  component_data.set(60, 60, FIELD_MEDIUM, "1");  // a medium in an empty cell counts as well
  delete_all_media();
  EXPECT_EQ(history_step, 4);
  EXPECT_EQ(history_continuation[3], "");
  EXPECT_EQ(field(41, 40, FIELD_MEDIUM), "");
  EXPECT_EQ(field(41, 40, FIELD_STATE), "");
  // The valve keeps its kv value, so its data state falls back to static instead of becoming
  // empty.
  EXPECT_EQ(field(41, 40, FIELD_DATA_STATE), KEY_STATIC_DATA);
  EXPECT_EQ(field(60, 60, FIELD_MEDIUM), "");
  EXPECT_EQ(sheet_unsaved, KEY_SHEET_UNSAVED) << "emptied media are a change a save keeps";

  // A component placed afterwards is undone by its own Undo without bringing the media back.
  push_click(501, 45, 45);
  // The right click queued after the placement ends carrying, so the new pipe becomes an action of
  // its own that one Undo removes alone.
  push_right_click();
  carry_from_palette(501);
  undo_history_steps();
  EXPECT_EQ(code_at(45, 45), 0);
  EXPECT_EQ(field(40, 40, FIELD_MEDIUM), "");

  // The second Undo restores the media action as a whole, including the empty cell's medium and
  // the valve's combined data state.
  undo_history_steps();
  EXPECT_EQ(field(40, 40, FIELD_MEDIUM), "1");
  EXPECT_EQ(field(41, 40, FIELD_MEDIUM), "3");
  EXPECT_EQ(field(42, 40, FIELD_STATE), "9");
  EXPECT_EQ(field(60, 60, FIELD_MEDIUM), "1");
  EXPECT_EQ(field(41, 40, FIELD_DATA_STATE), KEY_STATIC_AND_DYNAMIC_DATA);
}

// Only (40, 40) gets a data state beforehand, so the test can show that the deletion also clears a
// data state that is left without data.
TEST_F(ClearingTest, DeletingOneQuantityEverywhere) {
  put(40, 40, 501, {{FIELD_PIPE_LENGTH, "5"}});
  put(41, 40, 501, {{FIELD_PIPE_LENGTH, "6"}, {FIELD_ITEM_NUMBER, "L2"}});
  update_data_state(40, 40);
  delete_field_everywhere(308);
  EXPECT_EQ(field(40, 40, FIELD_PIPE_LENGTH), "");
  EXPECT_EQ(field(41, 40, FIELD_PIPE_LENGTH), "");
  EXPECT_EQ(field(40, 40, FIELD_DATA_STATE), "");
  EXPECT_EQ(field(41, 40, FIELD_ITEM_NUMBER), "L2");
  // One journal step is recorded for each cell that held a value.
  EXPECT_EQ(history_step, 2);
  EXPECT_EQ(history_field[0], FIELD_PIPE_LENGTH);

  undo_history_steps();
  EXPECT_EQ(field(40, 40, FIELD_PIPE_LENGTH), "5");
  EXPECT_EQ(field(41, 40, FIELD_PIPE_LENGTH), "6");
  redo_history_steps();
  EXPECT_EQ(field(41, 40, FIELD_PIPE_LENGTH), "");

  delete_field_everywhere(301);  // nothing to delete: nothing recorded
  EXPECT_EQ(history_step, 2);
}

// The valve gets every field except the selection mark and the data state, so the check below
// covers each index on its own.
TEST_F(ClearingTest, DeletingDynamicDataKeepsTheStaticFields) {
  std::vector<std::pair<int, std::string>> all;
  for (int k = 0; k < FIELD_COUNT; ++k)
    if (k != FIELD_SELECTION_MARK && k != FIELD_DATA_STATE) all.push_back({k, "v"});
  put(40, 40, 401, all);
  put(41, 40, 501, {{FIELD_MEDIUM, "1"}, {FIELD_PRESSURE, "1e5"}});
  delete_dynamic_data();
  for (int k = 0; k < FIELD_COUNT; ++k) {
    if (k == FIELD_DATA_STATE) continue;
    // Static fields and indices 32, 35 to 40, 48, 49 and above 50 survive; every other index must
    // be emptied.
    const bool kept = is_static_field(k) || k == 32 || (k >= 35 && k <= 40) || k == 48 || k == 49 || k > 50;
    EXPECT_EQ(field(40, 40, k), kept ? "v" : "") << k;
  }
  EXPECT_EQ(field(40, 40, FIELD_DATA_STATE), KEY_STATIC_DATA);
  // The pipe held only dynamic values, so nothing remains and its data state is empty.
  EXPECT_EQ(field(41, 40, FIELD_DATA_STATE), "");
  // This deletion is not journalled.
  EXPECT_EQ(history_step, 0);
}

// clear_all_component_data empties the fields but leaves the grid and the journal alone, so Undo
// can still remove the pipe placed before.
TEST_F(ClearingTest, DeletingAllDataKeepsTheComponentsAndTheJournal) {
  push_click(501, 40, 42);
  push_right_click();
  carry_from_palette(501);
  component_data.set(40, 42, FIELD_PIPE_LENGTH, "3");
  clear_all_component_data();
  EXPECT_EQ(code_at(40, 42), 501);
  EXPECT_EQ(field(40, 42, FIELD_PIPE_LENGTH), "");
  EXPECT_TRUE(undo_enabled());
  undo_history_steps();
  EXPECT_EQ(code_at(40, 42), 0);
}

// Each case names a template with its expected step count, number of occupied cells, and one
// anchor cell with its code.
TEST_F(TemplateTest, EachTemplateIsInsertedAndUndoneInOneStep) {
  const struct {
    std::string_view name;
    int steps;
    int cells;
    int anchor_x, anchor_y, anchor_code;
  } cases[] = {
      {TEMPLATE_PIPE_RUN, 5, 5, 47, 45, 501},
      {TEMPLATE_PIPE_RUN_WITH_VALVE, 5, 5, 47, 45, 401},
      {TEMPLATE_PIPE_RUN_WITH_TWO_VALVES, 7, 7, 48, 45, 401},
      {TEMPLATE_HEAT_EXCHANGER, 9, 8 + 9, 45, 46, 201},
      {TEMPLATE_EVAPORATOR, 9, 8 + 15, 45, 46, 151},
      {TEMPLATE_JACKETED_VESSEL, 16, 15 + 15, 45, 46, 121},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    put(100, 100, 501, {{FIELD_PIPE_LENGTH, "1"}});  // the old sheet is replaced
    insert_example_flowsheet(c.name);
    EXPECT_EQ(history_step, c.steps);
    EXPECT_EQ(occupied_cells(), c.cells);
    EXPECT_EQ(code_at(c.anchor_x, c.anchor_y), c.anchor_code);
    EXPECT_EQ(field(100, 100, FIELD_PIPE_LENGTH), "");
    // Every step but the last continues into the next one, which is why a single Undo takes out
    // the whole template.
    for (int s = 0; s < c.steps; ++s)
      EXPECT_EQ(history_continuation[s], s + 1 < c.steps ? std::string(KEY_JUMP_TO_NEXT_STEP) : "") << s;
    EXPECT_EQ(sheet_unsaved, "");
    EXPECT_TRUE(undo_enabled());
    EXPECT_FALSE(redo_enabled());
    // An inserted template leaves every data state empty.
    for (int x = 0; x < GRID_SIZE; ++x)
      for (int y = 0; y < GRID_SIZE; ++y) ASSERT_EQ(field(x, y, FIELD_DATA_STATE), "") << x << "," << y;

    // The snapshot lets the undo and redo round trip be compared cell by cell.
    const CellGrid placed = grid_copy();
    undo_history_steps();
    EXPECT_EQ(occupied_cells(), 0);
    EXPECT_FALSE(undo_enabled());
    redo_history_steps();
    EXPECT_EQ(grid_copy(), placed);
    // Resetting the flag means each case's check of sheet_unsaved starts from empty.
    sheet_unsaved.clear();
  }
}

// The heat exchanger fills a 3 by 3 block row by row from 201. For example, dx 2 and dy 1 gives
// 201 + 3 + 2 = 206. A second insertion then replaces it with the vessel.
TEST_F(TemplateTest, HeatExchangerFillsItsFootprint) {
  insert_example_flowsheet(TEMPLATE_HEAT_EXCHANGER);
  for (int dy = 0; dy < 3; ++dy)
    for (int dx = 0; dx < 3; ++dx) EXPECT_EQ(code_at(45 + dx, 46 + dy), 201 + dy * 3 + dx);
  insert_example_flowsheet(TEMPLATE_JACKETED_VESSEL);
  EXPECT_EQ(code_at(46, 44), 612);
  EXPECT_EQ(code_at(43, 52), 623);
}

// An unknown name still empties the sheet, but it records no steps.
TEST_F(TemplateTest, UnknownNameEmptiesTheSheet) {
  put(40, 40, 501);
  insert_example_flowsheet("Kraftwerk");
  EXPECT_EQ(occupied_cells(), 0);
  EXPECT_EQ(history_step, 0);
}

// The Cancel event has to be queued before the insertion, because the save question reads it from
// the script. After Cancel, the old pipe and the unsaved flag must both remain.
TEST_F(TemplateTest, CancelledSaveQuestionKeepsTheOldSheet) {
  save_question_enabled = "ja";
  put(40, 40, 501);
  sheet_unsaved = std::string(KEY_SHEET_UNSAVED);
  ScriptEntry cancel;
  cancel.code = EVENT_CONTROL;
  cancel.window = WIN_SAVE_QUESTION;
  cancel.source_id = SAVEQ_CANCEL;
  script_push(cancel);
  insert_example_flowsheet(TEMPLATE_PIPE_RUN_WITH_VALVE);
  EXPECT_EQ(code_at(40, 40), 501);
  EXPECT_EQ(occupied_cells(), 1);
  EXPECT_EQ(sheet_unsaved, KEY_SHEET_UNSAVED);
}

}  // namespace
}  // namespace veskaro
