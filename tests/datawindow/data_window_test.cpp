// The data window: layout of each family, write-back, the loop and its ways out, and the
// value prompts, driven through scripted input.
#include <gtest/gtest.h>

#include <QWidget>

#include <string>
#include <vector>

#include "app/language.h"
#include "app/menus.h"
#include "app/messages.h"
#include "app/model/model.h"
#include "app/settings.h"
#include "app/startup.h"
#include "datawindow/data_window.h"
#include "editing/editing.h"
#include "platform/platform.h"
#include "platform/platform_testing.h"
#include "test_support.h"
#include "values/field_ranges.h"
#include "values/number_text.h"
#include "values/units.h"
#include "view/view.h"

namespace veskaro {
namespace {

// Fixture for the data window tests: each test starts with the main window, its toolbar and menu,
// an empty grid and history, and a desktop that reports window 1, the main window, as active;
// TearDown closes the test windows so no data or prompt window carries over into the next test.
class DataWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    open_test_main_window();
    create_toolbar();
    build_main_menu();
    // The grid and history are cleared after the menu is built, so every test starts from an empty
    // sheet with nothing to undo.
    clear_grid_and_history();
    // Foreground 1 means the desktop reports the main window as active; tests that model the data
    // window as active switch this to 2.
    script_set_foreground(1);
  }
  void TearDown() override { close_test_windows(); }

  // Fails the test if the footprint of `code` cannot be written at (x, y).
  static void put(int x, int y, int code) { ASSERT_TRUE(write_component_footprint(x, y, code)); }

  // Builds a scripted event from its code, the window it arrives at (1, the main window, unless
  // named) and the id of the control that raised it (0 for none); every other field keeps
  // ScriptEntry's defaults.
  static ScriptEntry event(int code, int window = 1, int source = 0) {
    ScriptEntry e;
    e.code = code;
    e.window = window;
    e.source_id = source;
    return e;
  }
  // The user typed `text` into value field k and then left it.
  static ScriptEntry typed(int k, const std::string& text) {
    // The event comes from value control DATA_VALUE_BASE + k of the data window and carries `text`
    // as the input of that same control, so no control text has to be set beforehand.
    ScriptEntry e = event(EVENT_CONTROL, WIN_DATA, DATA_VALUE_BASE + k);
    e.subkind = CONTROL_FOCUS_LOST;
    e.input_control = DATA_VALUE_BASE + k;
    e.input_text = text;
    return e;
  }
  // The data window's close box by default; the prompt tests pass WIN_PROMPT_REQUIRED or another
  // window instead.
  static ScriptEntry close_box(int window = WIN_DATA) { return event(EVENT_CLOSE, window); }
};

// --- layout --------------------------------------------------------------------------------

TEST_F(DataWindowTest, EachFamilyGetsItsWindowSizeRowsAndButtons) {
  // One family: the expected inner size of the data window, the rows with a value control only,
  // the rows that also get a DATA_BUTTON_BASE + k button, and whether the medium list and the
  // keypad appear.
  struct Case {
    int code;
    int width, height;
    std::vector<int> plain;    // rows without button
    std::vector<int> buttons;  // rows with a Calculate or Show button
    bool medium;
    bool keypad;
  };
  // Code 121, for example, expects a 610 x 220 window with value controls on rows 2, 3, 9, 11, 12,
  // 18, 13, 10 and 14, and buttons only on 13, 10 and 14; code 472 alone has no keypad.
  const Case cases[] = {
      {101, 420, 160, {2, 3, 9, 11, 12, 18}, {}, false, true},
      {121, 610, 220, {2, 3, 9, 11, 12, 18}, {13, 10, 14}, false, true},
      {151, 610, 120, {20}, {13, 10, 14}, false, true},
      {221, 610, 110, {}, {13, 10, 14}, false, true},
      {235, 610, 110, {}, {14}, false, true},
      {351, 610, 140, {24, 25}, {21, 22}, true, true},
      {402, 610, 120, {}, {7, 15}, false, true},
      {461, 420, 120, {26, 27}, {}, false, true},
      {472, 420, 40, {}, {}, false, false},
      {501, 610, 300, {8, 9, 11, 12, 18, 15, 16}, {1, 3, 4, 5, 6}, true, true},
      {513, 610, 120, {}, {2}, false, true},
      {614, 610, 280, {}, {2, 3, 4, 5, 9, 11, 12, 17, 18, 19, 20}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // The grid is cleared for each case so the footprint of the previous code cannot overlap the
    // new one.
    clear_grid_and_history();
    put(20, 20, c.code);
    current_cell_x = current_cell_y = 20;
    build_component_data_window(20, 20);
    ASSERT_TRUE(window_exists(WIN_DATA));
    EXPECT_EQ(window_get_inner_width(WIN_DATA), c.width);
    EXPECT_EQ(window_get_inner_height(WIN_DATA), c.height);
    // Row 0, DATA_VALUE_BASE itself, is expected for every family; the layout test further down
    // shows it holding the item number text.
    EXPECT_TRUE(control_exists(DATA_VALUE_BASE));
    // A row must have a value control exactly when it is listed as plain or as a button row, and a
    // button only when it is listed as a button row, so an extra row fails as well as a missing
    // one.
    for (int k = 1; k <= 29; ++k) {  // 2230 is the medium list
      const bool plain = std::find(c.plain.begin(), c.plain.end(), k) != c.plain.end();
      const bool button = std::find(c.buttons.begin(), c.buttons.end(), k) != c.buttons.end();
      EXPECT_EQ(control_exists(DATA_VALUE_BASE + k), plain || button) << "row " << k;
      EXPECT_EQ(control_exists(DATA_BUTTON_BASE + k), button) << "button " << k;
    }
    EXPECT_EQ(control_exists(DATA_MEDIUM_LIST), c.medium);
    EXPECT_EQ(control_exists(KEYPAD_FIRST), c.keypad);
    // A fresh build always starts with no remembered field.
    EXPECT_EQ(data_window_field, 0);
    window_close(WIN_DATA);
  }
}

// Code 503 maps to no family: nothing opens, yet data_window_field is still reset from 7 to 0.
TEST_F(DataWindowTest, ACodeWithoutFamilyOpensNoWindow) {
  put(20, 20, 503);
  data_window_field = 7;
  build_component_data_window(20, 20);
  EXPECT_FALSE(window_exists(WIN_DATA));
  EXPECT_EQ(data_window_field, 0);
}

// For code 611, a button caption is a language-dependent word with a trailing space, followed by
// the field label. A language the table does not know falls back to the English words, and a row
// without a button shows the bare label. fill_field_name_table is called after each language
// change so that field_labels follows it.
TEST_F(DataWindowTest, ButtonCaptionsFollowTheLanguage) {
  const struct {
    const char* language;
    const char* calculate;
    const char* show;
  } cases[] = {{"deutsch", "Berechne ", "Zeige "},
               {"spanisch", "Calcular ", "Mostrar "},
               {"englisch", "Calculate ", "Show "},
               {"klingonisch", "Calculate ", "Show "}};
  put(20, 20, 611);
  current_cell_x = current_cell_y = 20;
  for (const auto& c : cases) {
    ui_language = c.language;
    fill_field_name_table();
    build_component_data_window(20, 20);
    EXPECT_EQ(control_get_text(DATA_BUTTON_BASE + 2), c.calculate + field_labels[2]) << c.language;
    EXPECT_EQ(control_get_text(DATA_BUTTON_BASE + 9), c.show + field_labels[9]) << c.language;
    EXPECT_EQ(control_get_text(DATA_LABEL_BASE + 3), field_labels[3]);
  }
}

// 250000 in the internal unit is shown as 2.50 in "bar abs" with two decimals, because 1 bar is
// 100000 Pa. The unit label sits in DATA_UNIT_BASE + 2. The item number in row 0 keeps its leading
// and trailing spaces and its non-ASCII letters.
TEST_F(DataWindowTest, ValuesAreShownInTheDisplayUnitAndUnitLabelsBesideThem) {
  put(20, 20, 511);
  unit_pressure = "bar abs";
  decimal_places = "2";
  component_data.set(20, 20, FIELD_PRESSURE, "250000.0000000000000000");
  component_data.set(20, 20, FIELD_ITEM_NUMBER, " T-1, Ölleitung ");
  build_component_data_window(20, 20);
  EXPECT_EQ(control_get_text(DATA_VALUE_BASE + 2), "2.50");
  EXPECT_EQ(control_get_text(DATA_UNIT_BASE + 2), "bar abs");
  EXPECT_EQ(control_get_text(DATA_VALUE_BASE), " T-1, Ölleitung ");
}

// The six-entry medium list is preselected from the pair FIELD_MEDIUM/FIELD_STATE. An empty medium
// gives entry 0 whatever the state is. The pairs 1/5, 1/6, 1/8, 3/5 and 4/9 give entries 1 to 5.
// Any other pair, such as 5/9 or 1/9, selects nothing (-1).
TEST_F(DataWindowTest, MediumListPreselectsFromFieldsThirtyAndThirtyOne) {
  const struct {
    const char* medium;
    const char* state;
    int entry;
  } cases[] = {{"", "", 0}, {"", "5", 0}, {"1", "5", 1}, {"1", "6", 2}, {"1", "8", 3},
               {"3", "5", 4}, {"4", "9", 5}, {"5", "9", -1}, {"1", "9", -1}};
  put(20, 20, 501);
  current_cell_x = current_cell_y = 20;
  for (const auto& c : cases) {
    component_data.set(20, 20, FIELD_MEDIUM, c.medium);
    component_data.set(20, 20, FIELD_STATE, c.state);
    build_component_data_window(20, 20);
    EXPECT_EQ(dropdown_get_selected(DATA_MEDIUM_LIST), c.entry) << c.medium << "/" << c.state;
    EXPECT_EQ(dropdown_count(DATA_MEDIUM_LIST), 6);
  }
}

// apply_keypad_key only transforms text. 2800 appends "0" and 2809 appends "9". Point and minus
// append their sign, CLEAR empties the text, and BACK drops the last character but leaves an empty
// text empty.
TEST(Keypad, KeysChangeTheText) {
  const struct {
    const char* before;
    int key;
    const char* after;
  } cases[] = {{"", 2800, "0"}, {"1", 2809, "19"}, {"1", KEYPAD_POINT, "1."}, {"", KEYPAD_MINUS, "-"},
               {"12.5", KEYPAD_CLEAR, ""}, {"12.5", KEYPAD_BACK, "12."}, {"", KEYPAD_BACK, ""}};
  for (const auto& c : cases) EXPECT_EQ(apply_keypad_key(c.before, c.key), c.after) << c.key;
}

// --- write-back ----------------------------------------------------------------------------

TEST_F(DataWindowTest, TypedValueIsStoredInTheInternalUnit) {
  // The gauge unit "bar ü" adds 101325 to 2.5 bar: 250000 + 101325 = 351325 in the internal unit.
  put(20, 20, 511);
  unit_pressure = "bar ü";
  build_component_data_window(20, 20);
  // Typed with a comma; the comparison with "2.5" below shows that comma and point are read alike.
  control_set_text(DATA_VALUE_BASE + 2, "2,5");
  store_component_data_window(20, 20);
  EXPECT_NEAR(read_decimal_number(component_data.get(20, 20, FIELD_PRESSURE)), 351325.0, 1e-6);
  parse_value_in_display_unit(FIELD_PRESSURE, "2.5");
  EXPECT_EQ(component_data.get(20, 20, FIELD_PRESSURE), result_text);
  EXPECT_EQ(data_window_changed, "");  // only pipes mark a change
}

// Code 501 with temperatures in K: both "-5" and "1e30" must land inside the field's range. Then
// "-5" is checked once more to pin it exactly at the lower bound.
TEST_F(DataWindowTest, TypedValuesAreClampedAtBothEnds) {
  put(20, 20, 501);
  unit_temperature = "K";
  build_component_data_window(20, 20);
  for (const char* typed_text : {"-5", "1e30"}) {
    control_set_text(DATA_VALUE_BASE + 3, typed_text);
    store_component_data_window(20, 20);
    const double stored = read_decimal_number(component_data.get(20, 20, FIELD_TEMPERATURE));
    EXPECT_GE(stored, field_lower_bound(FIELD_TEMPERATURE)) << typed_text;
    EXPECT_LE(stored, field_upper_bound(FIELD_TEMPERATURE)) << typed_text;
  }
  control_set_text(DATA_VALUE_BASE + 3, "-5");
  store_component_data_window(20, 20);
  EXPECT_DOUBLE_EQ(read_decimal_number(component_data.get(20, 20, FIELD_TEMPERATURE)),
                   field_lower_bound(FIELD_TEMPERATURE));
}

// The window shows these values with one decimal, yet storing without an edit must hand back the
// exact loaded strings and mark no change.
TEST_F(DataWindowTest, UntouchedFieldsStayByteForByte) {
  put(20, 20, 501);
  decimal_places = "1";
  const std::string loaded = "0.0531234567890123";
  component_data.set(20, 20, FIELD_NOMINAL_DIAMETER, loaded);
  component_data.set(20, 20, FIELD_PIPE_LENGTH, "12");
  build_component_data_window(20, 20);
  store_component_data_window(20, 20);
  EXPECT_EQ(component_data.get(20, 20, FIELD_NOMINAL_DIAMETER), loaded);
  EXPECT_EQ(component_data.get(20, 20, FIELD_PIPE_LENGTH), "12");
  EXPECT_EQ(data_window_changed, "");
}

// Code 501 is a pipe: emptying row 18 stores an empty FIELD_SPECIFIC_HEAT rather than a zero, and
// sets data_window_changed to KEY_DATA_CHANGED.
TEST_F(DataWindowTest, EmptyingAFieldClearsItAndPipeChangesAreMarked) {
  put(20, 20, 501);
  component_data.set(20, 20, FIELD_SPECIFIC_HEAT, "4.18");
  build_component_data_window(20, 20);
  control_set_text(DATA_VALUE_BASE + 18, "");
  store_component_data_window(20, 20);
  EXPECT_EQ(component_data.get(20, 20, FIELD_SPECIFIC_HEAT), "");
  EXPECT_EQ(data_window_changed, KEY_DATA_CHANGED);
}

// --- the loop ------------------------------------------------------------------------------

TEST_F(DataWindowTest, ElbowOrCrossingOpensNoWindowAndEndsWithLeftRelease) {
  // Codes 521 and 503 run with no scripted events. event_code is zeroed first, so EVENT_LEFT_UP
  // proves that the run set it.
  for (int code : {521, 503}) {
    clear_grid_and_history();
    put(20, 20, code);
    event_code = 0;
    run_component_data_window(20, 20);
    EXPECT_EQ(event_code, EVENT_LEFT_UP);
    EXPECT_FALSE(window_exists(WIN_DATA));
  }
}

// The first run places the window at the main window's horizontal centre minus 160 and 240 above
// its inner bottom, and stores the result in data_window_x/y. A later run takes whatever those
// hold, here 123 and 77.
TEST_F(DataWindowTest, FirstWindowOpensAtItsPlaceLaterOnesWhereTheLastWas) {
  put(20, 20, 511);
  script_push(close_box());
  run_component_data_window(20, 20);
  EXPECT_EQ(data_window_x, window_get_left(1) + window_get_inner_width(1) / 2 - 160);
  EXPECT_EQ(data_window_y, window_get_top(1) + window_get_inner_height(1) - 240);
  data_window_x = 123;
  data_window_y = 77;
  script_push(close_box());
  run_component_data_window(20, 20);
  EXPECT_EQ(data_window_x, 123);
  EXPECT_EQ(data_window_y, 77);
}

// Each way out pairs a script with the foreground the desktop reports and the event_code the loop
// must end with. In every case the window is gone, the script is used up, and the main window is
// enabled again.
TEST_F(DataWindowTest, WaysOfLeavingTheWindow) {
  struct Case {
    const char* name;
    std::vector<ScriptEntry> script;
    int foreground;
    int ending;
  };
  // Escape is modelled as a mouse move over the data window with the escape flag set.
  ScriptEntry escape = event(EVENT_MOUSE_MOVE, WIN_DATA);
  escape.escape = true;
  const Case cases[] = {
      {"escape", {escape}, 2, EVENT_LEFT_UP},
      {"close box", {close_box()}, 2, EVENT_CLOSE},
      {"left release on the main window", {event(EVENT_LEFT_UP)}, 1, EVENT_LEFT_UP},
      {"right press on the main window", {event(EVENT_RIGHT_DOWN)}, 1, EVENT_RIGHT_DOWN},
      {"middle press", {event(EVENT_MIDDLE_DOWN)}, 1, EVENT_MIDDLE_DOWN},
      {"palette button", {event(EVENT_CONTROL, 1, 402)}, 1, EVENT_CONTROL},
      {"a release on the data window itself is ignored, then close",
       {event(EVENT_LEFT_UP, WIN_DATA), close_box()}, 2, EVENT_CLOSE},
      {"left release on the main window before the desktop reports it active",
       {event(EVENT_LEFT_UP)}, 2, EVENT_LEFT_UP},
      {"menu of the main window before the desktop reports it active, then close",
       {event(EVENT_MENU, 1, 4102), close_box()}, 2, EVENT_CLOSE},
  };
  put(20, 20, 511);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // script_begin starts an empty script for each case, so no event of an earlier case is left to
    // be read.
    script_begin();
    script_set_foreground(c.foreground);
    for (const ScriptEntry& e : c.script) script_push(e);
    run_component_data_window(20, 20);
    EXPECT_EQ(event_code, c.ending);
    EXPECT_FALSE(window_exists(WIN_DATA));
    EXPECT_EQ(script_remaining(), 0);
    EXPECT_FALSE(window_is_disabled(1));
  }
}

// Typing 200000 into row 2 in "Pa abs" and leaving the field stores it. The click that follows the
// repaint then decides how the loop ends. The field is emptied for each case so the value must
// come from this run.
TEST_F(DataWindowTest, FocusLossWritesBackAndTheClickAfterItsRepaintDecides) {
  struct Case {
    const char* name;
    ScriptEntry after_repaint;  // the click that moved the focus
    int ending;
  };
  const Case cases[] = {
      {"click on the sheet", event(EVENT_LEFT_UP), EVENT_LEFT_UP},
      {"right click on the sheet", event(EVENT_RIGHT_DOWN), EVENT_RIGHT_DOWN},
      {"close box", close_box(), EVENT_CLOSE},
  };
  put(20, 20, 511);
  unit_pressure = "Pa abs";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    script_begin();
    script_set_foreground(1);
    component_data.set(20, 20, FIELD_PRESSURE, "");
    script_push(typed(2, "200000"));
    script_push(event(EVENT_REPAINT, WIN_DATA));
    script_push(c.after_repaint);
    run_component_data_window(20, 20);
    EXPECT_EQ(event_code, c.ending);
    EXPECT_EQ(script_remaining(), 0);
    EXPECT_NEAR(read_decimal_number(component_data.get(20, 20, FIELD_PRESSURE)), 200000.0, 1e-9);
  }
}

TEST_F(DataWindowTest, FocusLossToTheMainWindowMenuKeepsTheWindowOpenForTheMenu) {
  // The focus goes to the main window when the user picks a unit there: the window stays, is
  // rebuilt in the new unit and ends only with the close box.
  put(20, 20, 501);
  // "60" is typed in millimetres and stored as 0.06, so the diameter's internal unit is metres;
  // menu item 4102 switches the display to "in".
  unit_diameter = "mm";
  script_set_foreground(1);
  script_push(typed(FIELD_NOMINAL_DIAMETER, "60"));
  script_push(event(EVENT_REPAINT, WIN_DATA));
  script_push(event(EVENT_MENU, 1, 4102));
  script_push(close_box());
  run_component_data_window(20, 20);
  EXPECT_EQ(unit_diameter, "in");
  EXPECT_NEAR(read_decimal_number(component_data.get(20, 20, FIELD_NOMINAL_DIAMETER)), 0.06, 1e-12);
  EXPECT_EQ(event_code, EVENT_CLOSE);
  EXPECT_EQ(script_remaining(), 0);
}

// Row 2 gets "12" and loses the focus. Keypad key 2805 then appends "5" to that field, and the
// next focus loss writes "125" back as 125 Pa.
TEST_F(DataWindowTest, KeypadEditsTheFieldThatLostTheFocusLast) {
  put(20, 20, 511);
  unit_pressure = "Pa abs";
  script_set_foreground(2);
  script_push(typed(2, "12"));
  script_push(event(EVENT_REPAINT, WIN_DATA));
  script_push(event(EVENT_CONTROL, WIN_DATA, 2805));
  ScriptEntry leave = event(EVENT_CONTROL, WIN_DATA, DATA_VALUE_BASE + 2);
  leave.subkind = CONTROL_FOCUS_LOST;
  script_push(leave);
  script_push(event(EVENT_REPAINT, WIN_DATA));
  script_push(close_box());
  run_component_data_window(20, 20);
  EXPECT_NEAR(read_decimal_number(component_data.get(20, 20, FIELD_PRESSURE)), 125.0, 1e-9);
}

TEST_F(DataWindowTest, AClickRightAfterAFocusLossIsNotLost) {
  // The keypad click arrives right after the focus loss, with no repaint between them.
  put(20, 20, 511);
  unit_pressure = "Pa abs";
  script_set_foreground(2);
  script_push(typed(2, "7"));
  // The keypad key follows the focus loss at once; it must still append to "7" and give 73.
  script_push(event(EVENT_CONTROL, WIN_DATA, 2803));
  ScriptEntry leave = event(EVENT_CONTROL, WIN_DATA, DATA_VALUE_BASE + 2);
  leave.subkind = CONTROL_FOCUS_LOST;
  script_push(leave);
  script_push(event(EVENT_REPAINT, WIN_DATA));
  script_push(close_box());
  run_component_data_window(20, 20);
  EXPECT_NEAR(read_decimal_number(component_data.get(20, 20, FIELD_PRESSURE)), 73.0, 1e-9);
}

// Choosing entry 5 of the medium list writes both FIELD_MEDIUM "4" and FIELD_STATE "9". Leaving by
// escape keeps them and ends with EVENT_LEFT_UP.
TEST_F(DataWindowTest, AirStoresBothDigitsAtOnceAlsoWhenLeftWithEscape) {
  put(20, 20, 501);
  script_set_foreground(2);
  ScriptEntry choose = event(EVENT_CONTROL, WIN_DATA, DATA_MEDIUM_LIST);
  choose.input_control = DATA_MEDIUM_LIST;
  choose.input_selection = 5;
  script_push(choose);
  ScriptEntry escape = event(EVENT_MOUSE_MOVE, WIN_DATA);
  escape.escape = true;
  script_push(escape);
  run_component_data_window(20, 20);
  EXPECT_EQ(component_data.get(20, 20, FIELD_MEDIUM), "4");
  EXPECT_EQ(component_data.get(20, 20, FIELD_STATE), "9");
  EXPECT_EQ(event_code, EVENT_LEFT_UP);
  // A medium change alone is not journalled, but it is a change of the sheet.
  EXPECT_EQ(history_undo_count, 0);
  EXPECT_EQ(sheet_unsaved, KEY_SHEET_UNSAVED);
}

// A velocity typed into the pipe at (20,20) records one undo step, and undoing it restores the
// exact old text. Changing kv on code 401 at (30,20) adds no step.
TEST_F(DataWindowTest, ClosingRecordsOneUndoableStepForAChangedPipeOnly) {
  put(20, 20, 501);
  put(30, 20, 401);
  unit_velocity = "m/s";
  component_data.set(20, 20, FIELD_VELOCITY, "1.0000000000000000");
  script_set_foreground(2);
  script_push(typed(6, "3"));
  script_push(event(EVENT_REPAINT, WIN_DATA));
  script_push(close_box());
  run_component_data_window(20, 20);
  EXPECT_NEAR(read_decimal_number(component_data.get(20, 20, FIELD_VELOCITY)), 3.0, 1e-12);
  EXPECT_EQ(history_undo_count, 1);
  undo_history_steps();
  EXPECT_EQ(component_data.get(20, 20, FIELD_VELOCITY), "1.0000000000000000");

  script_begin();
  script_set_foreground(2);
  script_push(typed(7, "10"));
  script_push(event(EVENT_REPAINT, WIN_DATA));
  script_push(close_box());
  // Taken after the undo above, so only a step recorded by the second run would change the count.
  const int before = history_undo_count;
  run_component_data_window(30, 20);
  EXPECT_NEAR(read_decimal_number(component_data.get(30, 20, FIELD_KV)), 10.0, 1e-9);
  EXPECT_EQ(history_undo_count, before);
}

TEST_F(DataWindowTest, ACalculateButtonStoresTheValuesAndKeepsTheWindowOpen) {
  // A lone tee: the calculation run's topology check reports its open connections, and the
  // window stays open after the message.
  put(20, 20, 511);
  unit_pressure = "Pa abs";
  script_set_foreground(2);
  // The button press itself carries "5" as the text of row 2, so the value is stored before the
  // calculation runs.
  ScriptEntry press = event(EVENT_CONTROL, WIN_DATA, DATA_BUTTON_BASE + 2);
  press.input_control = DATA_VALUE_BASE + 2;
  press.input_text = "5";
  script_push(press);
  script_push(event(EVENT_CONTROL, WIN_MESSAGE, MESSAGE_OK));
  script_push(close_box());
  reset_shown_messages();
  run_component_data_window(20, 20);
  EXPECT_NEAR(read_decimal_number(component_data.get(20, 20, FIELD_PRESSURE)), 5.0, 1e-9);
  EXPECT_EQ(shown_message_count, 1);
  // The run leaves the sheet marked as not tested; exactly one message is shown, and the window
  // lives on until the close box.
  EXPECT_EQ(sheet_test_state, KEY_SHEET_NOT_TESTED);
  EXPECT_EQ(event_code, EVENT_CLOSE);
}

TEST_F(DataWindowTest, AUnitChosenWhileOpenWritesBackInTheOldUnitAndRebuilds) {
  put(20, 20, 501);
  unit_diameter = "mm";
  script_set_foreground(1);
  // "60" typed in millimetres, then the inch item of the Units menu, then the close box.
  ScriptEntry inch = event(EVENT_MENU, 1, 4102);
  // The menu event carries "60" as the diameter row's text, so that text is written back in
  // millimetres before the unit changes.
  inch.input_control = DATA_VALUE_BASE + FIELD_NOMINAL_DIAMETER;
  inch.input_text = "60";
  script_push(inch);
  script_push(close_box());
  run_component_data_window(20, 20);
  EXPECT_EQ(unit_diameter, "in");
  // Had the window not been rebuilt, closing would read the "60" as inches.
  EXPECT_NEAR(read_decimal_number(component_data.get(20, 20, FIELD_NOMINAL_DIAMETER)), 0.06, 1e-12);
  EXPECT_EQ(event_code, EVENT_CLOSE);
}

// --- prompts -------------------------------------------------------------------------------

class PromptTest : public DataWindowTest {
 protected:
  // A click on control `control` of window `window`.
  static ScriptEntry button(int window, int control) { return event(EVENT_CONTROL, window, control); }
};

// Required prompt: 5106 is OK with its text in 5006, 5104 is "don't know" and 5102 is cancel. The
// box comes from enter_prompted_values. result_text is the parsed value after OK with text,
// "abbrechen" after cancel, and "" otherwise. Only OK with the box ticked stores the value. The
// prompt always closes, the main window is enabled again, and the box setting stays as it was.
TEST_F(PromptTest, AnswersOfTheRequiredPrompt) {
  put(20, 20, 501);
  unit_temperature = "°C";
  struct Case {
    const char* name;
    std::vector<ScriptEntry> script;
    bool box;
    std::string expected;   // "" or "abbrechen" or "=" for the parsed value
    bool stored;
  };
  ScriptEntry ok = button(WIN_PROMPT_REQUIRED, 5106);
  ok.input_control = 5006;
  ok.input_text = "2,5";
  ScriptEntry ok_empty = button(WIN_PROMPT_REQUIRED, 5106);
  const Case cases[] = {
      {"OK with the box", {ok}, true, "=", true},
      {"OK without the box", {ok}, false, "=", false},
      {"OK with an empty field", {ok_empty}, true, "", false},
      {"don't know", {button(WIN_PROMPT_REQUIRED, 5104)}, true, "", false},
      {"cancel", {button(WIN_PROMPT_REQUIRED, 5102)}, true, "abbrechen", false},
      {"close box", {close_box(WIN_PROMPT_REQUIRED)}, true, "", false},
  };
  // "2.5" in °C is the reference text; in K it reads 2.5 + 273.15 = 275.65.
  parse_value_in_display_unit(FIELD_TEMPERATURE, "2.5");
  const std::string parsed = result_text;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    component_data.set(20, 20, FIELD_TEMPERATURE, "");
    enter_prompted_values = c.box ? "ja" : "nein";
    script_begin();
    for (const ScriptEntry& e : c.script) script_push(e);
    ask_required_value(20, 20, FIELD_VOLUME_FLOW, FIELD_TEMPERATURE);
    EXPECT_EQ(result_text, c.expected == "=" ? parsed : c.expected);
    EXPECT_EQ(component_data.get(20, 20, FIELD_TEMPERATURE), c.stored ? parsed : "");
    EXPECT_FALSE(window_exists(WIN_PROMPT_REQUIRED));
    EXPECT_FALSE(window_is_disabled(1));
    EXPECT_EQ(enter_prompted_values, c.box ? "ja" : "nein");
  }
  EXPECT_NEAR(read_decimal_number(parsed), 275.65, 1e-9);
}

// The prompt's keypad edits the prompt's field, and the data window under the prompt keeps its own
// keypad, in its own window, through the prompt and after it.
TEST_F(PromptTest, ThePromptsKeypadLeavesTheDataWindowsKeypadInPlace) {
  put(20, 20, 501);
  current_cell_x = current_cell_y = 20;
  build_component_data_window(20, 20);
  unit_temperature = "°C";
  parse_value_in_display_unit(FIELD_TEMPERATURE, "12.7");
  const std::string expected = result_text;
  // The prompt's keys are numbered from its own base plus PROMPT_KEYPAD_OFFSET: +1 and +2 append
  // those digits, +10 the point, +13 deletes the last character, so "12.5" becomes "12.7".
  const int keypad = 5000 + PROMPT_KEYPAD_OFFSET;
  // "1", "2", ".", "5", back, "7", then OK.
  for (int key : {keypad + 1, keypad + 2, keypad + 10, keypad + 5, keypad + 13, keypad + 7})
    script_push(button(WIN_PROMPT_REQUIRED, key));
  script_push(button(WIN_PROMPT_REQUIRED, 5106));
  ask_required_value(20, 20, FIELD_VOLUME_FLOW, FIELD_TEMPERATURE);
  EXPECT_EQ(result_text, expected);
  // Every key from KEYPAD_FIRST to KEYPAD_BACK must still belong to the data window's widget and
  // stay visible after the prompt has closed.
  for (int key = KEYPAD_FIRST; key <= KEYPAD_BACK; ++key) {
    QWidget* widget = platform_testing::control_widget(key);
    ASSERT_NE(widget, nullptr) << key;
    EXPECT_EQ(widget->window(), platform_testing::window_widget(WIN_DATA)) << key;
    EXPECT_FALSE(widget->isHidden()) << key;
  }
}

// Unticking box 4110 (state 0) and then choosing 4104 saves "nein" in enter_prompted_values and
// returns an empty answer.
TEST_F(PromptTest, UntickingTheBoxIsRemembered) {
  put(20, 20, 501);
  enter_prompted_values = "ja";
  ScriptEntry untick = button(WIN_PROMPT_HELPFUL, 4110);
  untick.input_control = 4110;
  untick.input_state = 0;
  script_push(untick);
  script_push(button(WIN_PROMPT_HELPFUL, 4104));
  ask_helpful_value(20, 20, FIELD_VOLUME_FLOW, FIELD_DENSITY);
  EXPECT_EQ(enter_prompted_values, "nein");
  EXPECT_EQ(result_text, "");
}

// Code 311, in German, with the prompt answered 5104. prompt_unit_label gives "" for
// FIELD_INLET_PRESSURE and FIELD_ZETA, and the current unit text for temperature and vdw b.
TEST_F(PromptTest, TextsAndUnitLabels) {
  put(20, 20, 311);
  ui_language = "deutsch";
  fill_field_name_table();
  script_push(button(WIN_PROMPT_REQUIRED, 5104));
  ask_required_value(20, 20, FIELD_PRESSURE, FIELD_INLET_PRESSURE);
  EXPECT_EQ(prompt_unit_label(FIELD_INLET_PRESSURE), "");
  EXPECT_EQ(prompt_unit_label(FIELD_TEMPERATURE), unit_temperature);
  EXPECT_EQ(prompt_unit_label(FIELD_VDW_B), unit_vdw_b);
  EXPECT_EQ(prompt_unit_label(FIELD_ZETA), "");
}

TEST_F(PromptTest, BringingACellIntoViewNeverScrollsToANegativeOffset) {
  const struct {
    int x, y;
    int sx, sy;
  } cases[] = {{1, 1, 1522, 1654}, {0, 0, 40, 40}, {200, 200, 0, 0}, {47, 48, 1522, 1654}};
  for (const auto& c : cases) {
    // The scroll offsets are 16-bit, hence the casts.
    scroll_x = static_cast<std::int16_t>(c.sx);
    scroll_y = static_cast<std::int16_t>(c.sy);
    // After each call both offsets must be zero or more. For columns from 2 up, the cell must lie
    // between the first and last visible column, where the visible width is window_inner_width
    // less 115 pixels; cells 0 and 1 are checked only for the sign.
    bring_cell_into_view(c.x, c.y);
    EXPECT_GE(scroll_x, 0);
    EXPECT_GE(scroll_y, 0);
    const double first_column = scroll_x / cell_size_px;
    const double last_column = (scroll_x + window_inner_width - 115) / cell_size_px;
    if (c.x >= 2) {
      EXPECT_GE(c.x, first_column) << c.x;
      EXPECT_LE(c.x, last_column) << c.x;
    }
  }
  // A visible cell leaves the view as it was.
  scroll_x = 1522;
  scroll_y = 1654;
  bring_cell_into_view(44, 46);
  EXPECT_EQ(scroll_x, 1522);
  EXPECT_EQ(scroll_y, 1654);
}

// The first helpful prompt opens at the main window's horizontal centre minus 160 and 120 above
// its inner bottom, half the data window's 240.
TEST_F(PromptTest, FirstPromptOpensAtItsPlace) {
  put(20, 20, 501);
  scroll_x = 0;
  scroll_y = 0;
  script_push(button(WIN_PROMPT_HELPFUL, 4104));
  ask_helpful_value(20, 20, FIELD_VOLUME_FLOW, FIELD_DENSITY);
  EXPECT_EQ(prompt_window_x, window_get_left(1) + window_get_inner_width(1) / 2 - 160);
  EXPECT_EQ(prompt_window_y, window_get_top(1) + window_get_inner_height(1) - 120);
}

}  // namespace
}  // namespace veskaro
