// The calculation run behind the Calculate and Show buttons: the two-stage gate, the order of
// the test stages, the dispatch table and the rebuild of the data window.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/language.h"
#include "app/menus.h"
#include "app/messages.h"
#include "app/model/model.h"
#include "app/settings.h"
#include "app/startup.h"
#include "datawindow/calculation_run.h"
#include "datawindow/data_window.h"
#include "editing/editing.h"
#include "files/save_question.h"
#include "platform/platform.h"
#include "queries/property_tables.h"
#include "test_support.h"
#include "values/number_text.h"
#include "values/units.h"
#include "view/view.h"

namespace veskaro {
namespace {

struct Placed {
  int x, y, code;
};

// SetUp repeats the start-up steps without the disclaimer and the start window, so every test
// begins with empty data, an empty grid, and the main window, toolbar and menu in place; the data
// window position is zeroed so that tests can tell whether a run stored it.
class CalculationRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_program_state();
    reset_shown_messages();
    redraw_pause_ms = 0;
    set_default_preferences();
    fill_component_name_table();
    fill_field_name_table();
    fill_medium_name_table();
    fill_liquid_water_table();
    fill_saturated_steam_table();
    init_main_view_geometry();
    open_main_window();
    create_toolbar();
    build_main_menu();
    clear_grid_and_history();
    data_window_x = data_window_y = 0;
    script_set_foreground(1);
  }
  void TearDown() override {
    script_end();
    for (int w : {WIN_MESSAGE, WIN_DATA, 1})
      if (window_exists(w)) window_close(w);
  }

  // ASSERT_TRUE inside this void helper leaves only the helper, not the test: a footprint that
  // cannot be written is recorded as a failure, and the test goes on with the rest of its sheet.
  static void load(const std::vector<Placed>& sheet) {
    for (const Placed& p : sheet) ASSERT_TRUE(write_component_footprint(p.x, p.y, p.code));
  }
  // Opens the data window of the component at (x, y) as the data window loop does, at the
  // screen position (left, top).
  static void open_window(int x, int y, int left = 200, int top = 150) {
    // The current cell and the window position are set before the build, as the data window loop
    // leaves them; without this the run would work on another cell.
    current_cell_x = static_cast<std::int16_t>(x);
    current_cell_y = static_cast<std::int16_t>(y);
    data_window_x = left;
    data_window_y = top;
    build_component_data_window(x, y);
    ASSERT_TRUE(window_exists(WIN_DATA));
  }
};

TEST_F(CalculationRunTest, ATopologyFaultEndsTheRunBeforeThePlausibilityChecks) {
  // An outlet with an open pipe: the topology check reports the open connection.
  load({{20, 20, 621}, {19, 20, 501}});
  open_window(20, 20);
  data_window_x = data_window_y = 0;  // the run must not take the window's position
  component_data.set(20, 20, FIELD_MASS_FLOW, "5");
  component_data.set(20, 20, FIELD_VOLUME_FLOW, "1");
  component_data.set(20, 20, FIELD_DENSITY, "1");
  // One scripted answer for the single message the topology check shows.
  answer_messages(1);
  run_calculation(DATA_BUTTON_BASE + FIELD_PRESSURE);
  EXPECT_EQ(shown_message_count, 1);
  EXPECT_NE(last_shown_message_number, 103);  // the mass-flow check did not run
  // The gate stays closed: the sheet is still untested, no field is pending, and the zeroed
  // position shows the window was neither rebuilt nor its position stored.
  EXPECT_EQ(sheet_test_state, KEY_SHEET_NOT_TESTED);
  EXPECT_EQ(data_window_field, 0);
  EXPECT_EQ(data_window_x, 0);
  EXPECT_EQ(data_window_y, 0);
}

// inlet, pipe, outlet; water at 20 C entered at the outlet
const std::vector<Placed> LINE = {{10, 10, 611}, {11, 10, 501}, {12, 10, 621}};
// inlet, pipe, valve, pipe, outlet
const std::vector<Placed> VALVE_LINE = {{10, 10, 611}, {11, 10, 501}, {12, 10, 401}, {13, 10, 501}, {14, 10, 621}};

// Writes the values the tests call water at 20 C: medium 1, state 5, and 293, which is about 20 C
// in kelvin.
void enter_water_at(int x, int y) {
  component_data.set(x, y, FIELD_MEDIUM, "1");
  component_data.set(x, y, FIELD_STATE, "5");
  component_data.set(x, y, FIELD_TEMPERATURE, "293");
}

TEST_F(CalculationRunTest, AShowButtonRunsTheWholeTestThenItsLookupAndRebuildsTheWindowWhereItStood) {
  load(LINE);
  enter_water_at(12, 10);
  open_window(12, 10, 230, 170);
  const int left = window_get_left(WIN_DATA), top = window_get_top(WIN_DATA);
  data_window_x = data_window_y = 0;
  run_calculation(DATA_BUTTON_BASE + FIELD_DENSITY);
  EXPECT_EQ(shown_message_count, 0) << "message " << last_shown_message_number;
  EXPECT_EQ(sheet_test_state, KEY_SHEET_OK);
  // 998.2 is the density of liquid water at 20 C, taken from the liquid water table filled in
  // SetUp.
  EXPECT_NEAR(read_decimal_number(component_data.get(12, 10, FIELD_DENSITY)), 998.2, 0.01);
  ASSERT_TRUE(window_exists(WIN_DATA));
  EXPECT_FALSE(control_get_text(DATA_VALUE_BASE + FIELD_DENSITY).empty());
  EXPECT_EQ(data_window_x, left);
  EXPECT_EQ(data_window_y, top);
  EXPECT_EQ(window_get_left(WIN_DATA), left);
  EXPECT_EQ(window_get_top(WIN_DATA), top);
  EXPECT_EQ(data_window_field, 0);
}

TEST_F(CalculationRunTest, MessagesOfTheOtherChecksDoNotStopTheCalculation) {
  // Two media on the line (conflicting values), pressures rising along the flow (pressure order)
  // and a zeta that does not fit the kv value (checked after the mass flows): all three are
  // reported, and the lookup still runs.
  load(VALVE_LINE);
  enter_water_at(14, 10);
  // Medium 3 at the inlet conflicts with the water at the outlet. The inlet's 100000 below the
  // outlet's 200000 means the pressure rises along the flow. Zeta 300 does not fit kv 10 on the
  // 0.05 pipe.
  component_data.set(10, 10, FIELD_MEDIUM, "3");
  component_data.set(10, 10, FIELD_PRESSURE, "100000");
  component_data.set(14, 10, FIELD_PRESSURE, "200000");
  component_data.set(12, 10, FIELD_KV, "10");
  component_data.set(12, 10, FIELD_ZETA, "300");
  component_data.set(11, 10, FIELD_NOMINAL_DIAMETER, "0.05");
  open_window(14, 10);
  answer_messages(3);
  run_calculation(DATA_BUTTON_BASE + FIELD_DENSITY);
  EXPECT_EQ(shown_message_count, 3);
  // 34 comes last because the zeta check runs after the mass flows. The state is still OK, so none
  // of the three messages closed the gate.
  EXPECT_EQ(last_shown_message_number, 34);
  EXPECT_EQ(sheet_test_state, KEY_SHEET_OK);
  EXPECT_NEAR(read_decimal_number(component_data.get(14, 10, FIELD_DENSITY)), 998.2, 0.01);
}

TEST_F(CalculationRunTest, AMassFlowMismatchKeepsTheGateClosed) {
  load(LINE);
  enter_water_at(12, 10);
  // The pipe's 20 divided by density 1000 gives a volume flow of 0.02, which differs from the
  // inlet's 0.01. That mismatch is the one the mass-flow check reports as 103.
  component_data.set(11, 10, FIELD_MASS_FLOW, "20");
  component_data.set(11, 10, FIELD_DENSITY, "1000");
  component_data.set(10, 10, FIELD_VOLUME_FLOW, "0.01");
  open_window(12, 10);
  data_window_x = data_window_y = 0;
  answer_messages(1);
  run_calculation(DATA_BUTTON_BASE + FIELD_DENSITY);
  EXPECT_EQ(shown_message_count, 1);
  EXPECT_EQ(last_shown_message_number, 103);
  EXPECT_EQ(sheet_test_state, KEY_SHEET_NOT_TESTED);
  // The density stays empty because the lookup never ran behind the closed gate.
  EXPECT_EQ(component_data.get(12, 10, FIELD_DENSITY), "");
  EXPECT_EQ(data_window_x, 0);
}

TEST_F(CalculationRunTest, AFieldWithoutARowCallsNothingButStillRebuildsTheWindow) {
  load(LINE);
  component_data.set(12, 10, FIELD_PIPE_LENGTH, "300");
  open_window(12, 10);
  data_window_x = data_window_y = 0;
  // No routine runs, so the pipe length keeps its 300. The non-zero position afterwards shows the
  // window was still rebuilt and its position stored.
  run_calculation(DATA_BUTTON_BASE + FIELD_PIPE_LENGTH);
  EXPECT_EQ(shown_message_count, 0);
  EXPECT_EQ(component_data.get(12, 10, FIELD_PIPE_LENGTH), "300");
  EXPECT_NE(data_window_x, 0);
  EXPECT_EQ(data_window_field, 0);
}

TEST_F(CalculationRunTest, ACalculateButtonRunsItsCalculationAndShowsTheResult) {
  load(VALVE_LINE);
  component_data.set(11, 10, FIELD_NOMINAL_DIAMETER, "0.05");
  component_data.set(12, 10, FIELD_KV, "10");
  open_window(12, 10);
  run_calculation(DATA_BUTTON_BASE + FIELD_ZETA);
  EXPECT_EQ(shown_message_count, 0) << "message " << last_shown_message_number;
  // The model keeps the result as text with ten decimals; the window shows it in the display unit
  // instead.
  EXPECT_EQ(component_data.get(12, 10, FIELD_ZETA), "98.4252014160");
  // This fills result_text with the displayed form of the stored zeta, and the rebuilt window's
  // value control must show exactly that text.
  format_field_in_display_unit(12, 10, FIELD_ZETA);
  EXPECT_EQ(control_get_text(DATA_VALUE_BASE + FIELD_ZETA), result_text);
}

TEST_F(CalculationRunTest, AfterTheRunTheKeypadEditsTheItemTagAgain) {
  load(LINE);
  enter_water_at(12, 10);
  // The script runs in order: the density button, then keypad key 7, then the close box. A 7
  // stored as the item tag shows that the keypad's target went back to the tag after the run.
  script_set_foreground(2);
  ScriptEntry press;
  press.code = EVENT_CONTROL;
  press.window = WIN_DATA;
  press.source_id = DATA_BUTTON_BASE + FIELD_DENSITY;
  script_push(press);
  ScriptEntry key = press;
  key.source_id = KEYPAD_FIRST + 7;
  script_push(key);
  ScriptEntry close;
  close.code = EVENT_CLOSE;
  close.window = WIN_DATA;
  script_push(close);
  run_component_data_window(12, 10);
  EXPECT_EQ(component_data.get(12, 10, FIELD_ITEM_NUMBER), "7");
  EXPECT_NEAR(read_decimal_number(component_data.get(12, 10, FIELD_DENSITY)), 998.2, 0.01);
}

TEST_F(CalculationRunTest, EachShowButtonReachesTheLookupOfItsOwnRow) {
  // Water at 20 C at the outlet: the lookups of the liquid store their field; the three that
  // are not for water refuse with their own message.
  const struct {
    // k is both the field number and the number of its button, offset by DATA_BUTTON_BASE.
    int k;
    int message;  // 0: the field holds a value afterwards
  } cases[] = {{9, 0}, {11, 0}, {12, 0}, {18, 0}, {17, 204}, {19, 207}, {20, 208}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.k);
    // Grid, data and message count are reset for every case, so a value left by an earlier lookup
    // cannot pass the checks below.
    clear_grid_and_history();
    component_data.clear();
    reset_shown_messages();
    load(LINE);
    enter_water_at(12, 10);
    open_window(12, 10);
    answer_messages(1);
    run_calculation(DATA_BUTTON_BASE + c.k);
    if (c.message == 0) {
      EXPECT_EQ(shown_message_count, 0) << "message " << last_shown_message_number;
      EXPECT_FALSE(component_data.get(12, 10, c.k).empty());
    } else {
      EXPECT_EQ(last_shown_message_number, c.message);
      EXPECT_TRUE(component_data.get(12, 10, c.k).empty());
    }
    // Each lookup writes only its own field; none of the other six may have been filled along the
    // way.
    for (int other : {9, 11, 12, 17, 18, 19, 20})
      if (other != c.k) EXPECT_TRUE(component_data.get(12, 10, other).empty()) << "field " << other;
    // The script is restarted and the window closed, so the next case's open_window builds a fresh
    // window with an empty script.
    script_end();
    script_begin();
    window_close(WIN_DATA);
  }
}

// Buttons 21 and 22 share the pressure routine with button 2. Gaps in the layout, and 0 and 98 at
// its edges, give a row of kind NONE with no routine.
TEST_F(CalculationRunTest, TheDispatchTableNamesOneRoutinePerButton) {
  const struct {
    int k;
    CalculationKind kind;
    CalculationRoutine routine;
  } cases[] = {
      {1, CALCULATION_CALCULATE, ROUTINE_CALC_NOMINAL_DIAMETER},
      {2, CALCULATION_CALCULATE, ROUTINE_CALC_PRESSURE},
      {3, CALCULATION_CALCULATE, ROUTINE_CALC_TEMPERATURE},
      {4, CALCULATION_CALCULATE, ROUTINE_CALC_VOLUME_FLOW},
      {5, CALCULATION_CALCULATE, ROUTINE_CALC_MASS_FLOW},
      {6, CALCULATION_CALCULATE, ROUTINE_CALC_VELOCITY},
      {7, CALCULATION_CALCULATE, ROUTINE_CALC_KV},
      {8, CALCULATION_NONE, ROUTINE_NONE},
      {9, CALCULATION_SHOW, ROUTINE_LOOK_UP_DENSITY},
      {10, CALCULATION_CALCULATE, ROUTINE_CALC_HEAT_TRANSFER_COEFFICIENT},
      {11, CALCULATION_SHOW, ROUTINE_LOOK_UP_KINEMATIC_VISCOSITY},
      {12, CALCULATION_SHOW, ROUTINE_LOOK_UP_DYNAMIC_VISCOSITY},
      {13, CALCULATION_CALCULATE, ROUTINE_CALC_HEAT_TRANSFER_AREA},
      {14, CALCULATION_CALCULATE, ROUTINE_CALC_HEAT_DUTY},
      {15, CALCULATION_CALCULATE, ROUTINE_CALC_ZETA},
      {16, CALCULATION_NONE, ROUTINE_NONE},
      {17, CALCULATION_SHOW, ROUTINE_LOOK_UP_ADIABATIC_EXPONENT},
      {18, CALCULATION_SHOW, ROUTINE_LOOK_UP_SPECIFIC_HEAT},
      {19, CALCULATION_SHOW, ROUTINE_LOOK_UP_STANDARD_DENSITY},
      {20, CALCULATION_SHOW, ROUTINE_LOOK_UP_HEAT_OF_EVAPORATION},
      {21, CALCULATION_CALCULATE, ROUTINE_CALC_PRESSURE},
      {22, CALCULATION_CALCULATE, ROUTINE_CALC_PRESSURE},
      {26, CALCULATION_NONE, ROUTINE_NONE},
      {27, CALCULATION_NONE, ROUTINE_NONE},
      {0, CALCULATION_NONE, ROUTINE_NONE},
      {98, CALCULATION_NONE, ROUTINE_NONE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.k);
    EXPECT_EQ(calculation_row(c.k).kind, c.kind);
    EXPECT_EQ(calculation_row(c.k).routine, c.routine);
  }
}

TEST_F(CalculationRunTest, EveryButtonOfTheLayoutHasItsRowOfTheSameKind) {
  // English captions let the "Show " prefix tell a Show button from a Calculate button.
  ui_language = std::string(KEY_LANGUAGE_ENGLISH);
  fill_field_name_table();
  for (int code : {101, 121, 151, 181, 201, 231, 241, 251, 311, 331, 351, 371, 401, 411, 421, 431, 441, 451, 461, 471,
                   481, 501, 511, 611, 621}) {
    SCOPED_TRACE(code);
    clear_grid_and_history();
    load({{20, 20, code}});
    open_window(20, 20);
    // Only buttons the layout of this component creates are checked; any k without a control is
    // skipped.
    for (int k = 1; k <= 98; ++k) {
      if (!control_exists(DATA_BUTTON_BASE + k)) continue;
      const std::string caption = control_get_text(DATA_BUTTON_BASE + k);
      // rfind with position 0 matches only at the start, so this is a prefix test on the caption.
      const CalculationKind expected =
          caption.rfind("Show ", 0) == 0 ? CALCULATION_SHOW : CALCULATION_CALCULATE;
      EXPECT_EQ(calculation_row(k).kind, expected) << "button " << k;
    }
    window_close(WIN_DATA);
  }
}

// ---------------------------------------------------------------------------------------------
// Changes of the data and the unsaved-changes question
// ---------------------------------------------------------------------------------------------

TEST_F(CalculationRunTest, EveryChangeOfDataMakesNewAskAboutUnsavedChanges) {
  struct Case {
    const char* name;
    std::function<void()> change;
    bool changed;
  };
  // Types a text into one value control of the valve's data window and stores the window, as
  // leaving it would.
  const auto typed = [](int k, const char* text) {
    return [k, text] {
      open_window(12, 10);
      control_set_text(DATA_VALUE_BASE + k, text);
      store_component_data_window(12, 10);
    };
  };
  // The prompt for the nominal diameter, answered 60 with "enter prompted values" set to `mode`.
  const auto prompted = [](const char* mode) {
    // The scripted OK carries the answer 60 in the prompt's input control. The mode decides
    // whether the prompted nominal diameter is written into the sheet or only used for this
    // calculation.
    return [mode] {
      enter_prompted_values = mode;
      ScriptEntry ok;
      ok.code = EVENT_CONTROL;
      ok.window = WIN_PROMPT_REQUIRED;
      ok.source_id = 5106;
      ok.input_control = 5006;
      ok.input_text = "60";
      script_push(ok);
      ask_required_value(12, 10, FIELD_ZETA, FIELD_NOMINAL_DIAMETER);
    };
  };
  const Case cases[] = {
      {"a value typed into the data window", typed(FIELD_KV, "12"), true},
      {"a value emptied in the data window", typed(FIELD_KV, ""), true},
      {"a new item tag", typed(FIELD_ITEM_NUMBER, "V-2"), true},
      {"the data window left as it was shown", [] {
         open_window(12, 10);
         store_component_data_window(12, 10);
       },
       false},
      {"a value a prompt enters into the sheet", prompted("ja"), true},
      {"a value a prompt only uses", prompted("nein"), false},
      {"a calculated result", [] {
         open_window(12, 10);
         run_calculation(DATA_BUTTON_BASE + FIELD_ZETA);
       },
       true},
      {"a calculation the sheet test stops", [] {
         // The grid is indexed [x][y]; emptying (14, 10) removes the outlet, so the line ends open
         // and the sheet test stops the run before any result is stored.
         flow_sheet_grid[14][10] = 0;  // the line ends open
         open_window(12, 10);
         answer_messages(1);
         run_calculation(DATA_BUTTON_BASE + FIELD_ZETA);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clear_grid_and_history();
    clear_all_component_data();
    load(VALVE_LINE);
    component_data.set(11, 10, FIELD_NOMINAL_DIAMETER, "0.05");
    component_data.set(12, 10, FIELD_KV, "10");
    component_data.set(12, 10, FIELD_ITEM_NUMBER, "V-1");
    // Only a change made by c.change may set the flag, so it starts empty, as it does after Open
    // or Save.
    sheet_unsaved.clear();  // as after Open or Save
    script_begin();
    script_set_foreground(1);
    c.change();
    EXPECT_EQ(sheet_unsaved, c.changed ? std::string(KEY_SHEET_UNSAVED) : std::string());
    // New asks about the changes (answered with Cancel, which keeps the sheet); without changes
    // it empties the sheet at once.
    if (c.changed) {
      ScriptEntry cancel;
      cancel.code = EVENT_CONTROL;
      cancel.window = WIN_SAVE_QUESTION;
      cancel.source_id = SAVEQ_CANCEL;
      script_push(cancel);
    }
    new_flowsheet();
    EXPECT_EQ(script_remaining(), 0);
    // The valve at (12, 10) survives New only when the question was asked and Cancel kept the
    // sheet; without changes New empties the sheet at once.
    EXPECT_EQ(flow_sheet_grid[12][10] == 401, c.changed);
    if (window_exists(WIN_DATA)) window_close(WIN_DATA);
  }
}

}  // namespace
}  // namespace veskaro
