// The direction of the searched temperature: the data rules of both ends and the question.
#include <string>
#include <string_view>
#include <vector>

#include "temperature_fixture.h"

namespace veskaro {
namespace {

// PX/PY is the cell whose temperature direction is decided and read back, while
// ELEMENT_X/ELEMENT_Y is the element whose evaporator/condenser mode field is loaded. The two
// cells differ, so a result written to the wrong one fails the test.
constexpr int PX = 12, PY = 10;         // the clicked point
constexpr int ELEMENT_X = 20, ELEMENT_Y = 20;

// One row of inputs for either end. Each temperature is text, and an empty string means the value
// is unknown. `stream1` goes to the stream-1 inlet for end 1 and to the stream-1 outlet for end 2,
// so one row can feed both tests.
struct DirectionCase {
  std::string_view kind;
  std::string_view stream1;   // end 1: the stream's inlet; end 2: its outlet
  std::string_view second_in, second_out;
  std::string_view vessel;    // reactor temperature
  std::string_view mode;      // field 34 of the element
  std::string_view expected;  // "" = undecided and not asked
};

class DirectionTest : public TemperatureTest {
 protected:
  // Fills the end-1 working variables and records the element kind with its position, so the
  // decision can find the mode field at ELEMENT_X/ELEMENT_Y.
  static void load_end1(const DirectionCase& c) {
    wk_end1_kind = c.kind;
    wk_end1_kind_x = ELEMENT_X;
    wk_end1_kind_y = ELEMENT_Y;
    wk_temperature_stream1_inlet = c.stream1;
    wk_temperature_stream2_inlet = c.second_in;
    wk_temperature_stream2_outlet = c.second_out;
    wk_temperature_reactor = c.vessel;
    component_data.set(ELEMENT_X, ELEMENT_Y, FIELD_EVAPORATOR_CONDENSER_MODE, c.mode);
  }
  // Mirror of load_end1 for end 2. The stream-1 value is stored as the outlet, because an inlet
  // search starts from the known outlet.
  static void load_end2(const DirectionCase& c) {
    wk_end2_kind = c.kind;
    wk_end2_kind_x = ELEMENT_X;
    wk_end2_kind_y = ELEMENT_Y;
    wk_temperature_end2_stream1_outlet = c.stream1;
    wk_temperature_end2_stream2_inlet = c.second_in;
    wk_temperature_end2_stream2_outlet = c.second_out;
    wk_temperature_end2_reactor = c.vessel;
    component_data.set(ELEMENT_X, ELEMENT_Y, FIELD_EVAPORATOR_CONDENSER_MODE, c.mode);
  }
};

// Each row must be decided from data alone. A second circuit falling from 350 to 320 heats stream
// 1, giving OUTLET_HIGHER even when stream 1 enters at 400, above 350. With no usable
// second-circuit change, the stream-1 inlet compared with the second inlet decides. For example,
// 300 against 350 gives higher, and 400 against 350 gives lower. Tees, fans or compressors,
// throttling valves, an empty kind, and a coil with no mode stay empty.
TEST_F(DirectionTest, OutletDirectionFollowsTheDataWithoutAsking) {
  const std::vector<DirectionCase> cases = {
      // second circuit cools down: stream 1 is heated
      {ELEMENT_HEAT_EXCHANGER, "", "350", "320", "", "", DIRECTION_OUTLET_HIGHER},
      {ELEMENT_HEAT_EXCHANGER, "", "320", "350", "", "", DIRECTION_OUTLET_LOWER},
      // equal second-circuit temperatures: the inlets decide
      {ELEMENT_HEAT_EXCHANGER, "300", "350", "350", "", "", DIRECTION_OUTLET_HIGHER},
      {ELEMENT_HEAT_EXCHANGER, "400", "350", "", "", "", DIRECTION_OUTLET_LOWER},
      // the second circuit wins over the inlets
      {ELEMENT_HEAT_EXCHANGER, "400", "350", "320", "", "", DIRECTION_OUTLET_HIGHER},
      {ELEMENT_REACTOR_JACKET, "300", "", "", "350", "", DIRECTION_OUTLET_HIGHER},
      {ELEMENT_REACTOR_JACKET, "400", "", "", "350", "", DIRECTION_OUTLET_LOWER},
      {ELEMENT_EVAPORATOR_COIL, "", "", "", "", MODE_EVAPORATOR, DIRECTION_OUTLET_LOWER},
      {ELEMENT_EVAPORATOR_COIL, "", "", "", "", MODE_CONDENSER, DIRECTION_OUTLET_HIGHER},
      {ELEMENT_EVAPORATOR_COIL, "", "", "", "", "", ""},
      {ELEMENT_HEATER, "", "", "", "", "", DIRECTION_OUTLET_HIGHER},
      {ELEMENT_COOLER, "", "", "", "", "", DIRECTION_OUTLET_LOWER},
      {ELEMENT_TEE, "300", "350", "320", "", "", ""},
      {ELEMENT_FAN_OR_COMPRESSOR, "", "", "", "", "", ""},
      {ELEMENT_THROTTLING_VALVE, "", "", "", "", "", ""},
      {"", "", "", "", "", "", ""},
  };
  // SCOPED_TRACE labels each failure with the row's inputs, since all rows share one test.
  for (const DirectionCase& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + std::string(c.stream1) + " " + std::string(c.second_in) + " " +
                 std::string(c.second_out) + " " + std::string(c.vessel) + " " + std::string(c.mode));
    // The working set is cleared per row, so values from an earlier row cannot decide a later one.
    reset_calc_working_set();
    load_end1(c);
    result_text = "unchanged";
    decide_outlet_temperature_direction(PX, PY);
    EXPECT_EQ(direction(PX, PY), c.expected);
    // No row may open the question window. Rows expected to be empty are left undecided rather
    // than asked.
    EXPECT_FALSE(window_exists(WIN_DIRECTION_QUESTION));
    EXPECT_EQ(script_remaining(), 0);
  }
}

// The same data give the opposite answer for an inlet search. A second circuit cooling from 350 to
// 320 means stream 1 was heated, so its inlet is lower. For a jacket, a stream-1 outlet of 400
// against a vessel at 450 gives INLET_LOWER, and against 350 gives INLET_HIGHER, whatever the
// second circuit says.
TEST_F(DirectionTest, InletDirectionIsTheMirrorImage) {
  const std::vector<DirectionCase> cases = {
      {ELEMENT_HEAT_EXCHANGER, "", "350", "320", "", "", DIRECTION_INLET_LOWER},
      {ELEMENT_HEAT_EXCHANGER, "", "320", "350", "", "", DIRECTION_INLET_HIGHER},
      {ELEMENT_HEAT_EXCHANGER, "300", "350", "350", "", "", DIRECTION_INLET_LOWER},
      {ELEMENT_HEAT_EXCHANGER, "400", "350", "", "", "", DIRECTION_INLET_HIGHER},
      // a reactor jacket: the reactor rule overwrites the second-circuit rule
      {ELEMENT_REACTOR_JACKET, "", "350", "320", "", "", DIRECTION_INLET_LOWER},
      {ELEMENT_REACTOR_JACKET, "400", "350", "320", "450", "", DIRECTION_INLET_LOWER},
      {ELEMENT_REACTOR_JACKET, "400", "350", "320", "350", "", DIRECTION_INLET_HIGHER},
      {ELEMENT_EVAPORATOR_COIL, "", "", "", "", MODE_EVAPORATOR, DIRECTION_INLET_HIGHER},
      {ELEMENT_EVAPORATOR_COIL, "", "", "", "", MODE_CONDENSER, DIRECTION_INLET_LOWER},
      {ELEMENT_HEATER, "", "", "", "", "", DIRECTION_INLET_LOWER},
      {ELEMENT_COOLER, "", "", "", "", "", DIRECTION_INLET_HIGHER},
      {ELEMENT_FAN_OR_COMPRESSOR, "", "", "", "", "", ""},
  };
  for (const DirectionCase& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + std::string(c.stream1) + " " + std::string(c.second_in) + " " +
                 std::string(c.second_out) + " " + std::string(c.vessel) + " " + std::string(c.mode));
    reset_calc_working_set();
    load_end2(c);
    decide_inlet_temperature_direction(PX, PY);
    EXPECT_EQ(direction(PX, PY), c.expected);
    EXPECT_FALSE(window_exists(WIN_DIRECTION_QUESTION));
  }
}

// The direction field already holds OUTLET_LOWER. The jacket inlet of 300 below the 350 K vessel
// must replace it with OUTLET_HIGHER rather than keep the stored answer.
TEST_F(DirectionTest, DataRulesOverwriteAnEarlierAnswer) {
  load_end1({ELEMENT_REACTOR_JACKET, "300", "", "", "350", "", ""});
  component_data.set(PX, PY, FIELD_TEMPERATURE_DIRECTION, DIRECTION_OUTLET_LOWER);
  decide_outlet_temperature_direction(PX, PY);
  EXPECT_EQ(direction(PX, PY), DIRECTION_OUTLET_HIGHER);
}

TEST_F(DirectionTest, UndecidedExchangerAsksAndStoresTheAnswer) {
  // Equal second-circuit temperatures and a stream inlet equal to them decide nothing.
  load_end1({ELEMENT_HEAT_EXCHANGER, "350", "350", "350", "", "", ""});
  // A true answer stands for OUTLET_LOWER on an outlet search, and a false answer later stands for
  // INLET_HIGHER on an inlet search. The answer is stored in the field and also left in
  // result_text.
  answer_direction(true);
  decide_outlet_temperature_direction(PX, PY);
  EXPECT_EQ(direction(PX, PY), DIRECTION_OUTLET_LOWER);
  EXPECT_EQ(result_text, DIRECTION_OUTLET_LOWER);
  EXPECT_FALSE(window_exists(WIN_DIRECTION_QUESTION));
  // While the question is open, main window 1 is disabled. It must be enabled again once the
  // answer is taken.
  EXPECT_FALSE(window_is_disabled(1));

  reset_calc_working_set();
  // A jacket without a vessel temperature decides nothing, so the inlet search also has to ask.
  load_end2({ELEMENT_REACTOR_JACKET, "", "", "", "", "", ""});
  answer_direction(false);
  decide_inlet_temperature_direction(PX, PY);
  EXPECT_EQ(direction(PX, PY), DIRECTION_INLET_HIGHER);
}

// Cancel and the close box must end the same way: result_text holds ANSWER_DIRECTION_CANCEL, no
// direction is stored, the question is gone and window 1 is usable again.
TEST_F(DirectionTest, CancelAndCloseBoxLeaveTheDirectionEmpty) {
  for (const bool close_box : {false, true}) {
    SCOPED_TRACE(close_box ? "close box" : "cancel");
    reset_calc_working_set();
    load_end1({ELEMENT_REACTOR_JACKET, "", "", "", "", "", ""});
    if (close_box) close_direction();
    else cancel_direction();
    decide_outlet_temperature_direction(PX, PY);
    EXPECT_EQ(result_text, ANSWER_DIRECTION_CANCEL);
    EXPECT_EQ(direction(PX, PY), "");
    EXPECT_FALSE(window_exists(WIN_DIRECTION_QUESTION));
    EXPECT_FALSE(window_is_disabled(1));
  }
}

TEST_F(DirectionTest, QuestionIsPlacedBelowTheMiddleOfTheMainWindowAndRemembersItsPlace) {
  // The question's left edge is 250 pixels left of the main window's horizontal middle, and its
  // top sits at the window's vertical middle.
  const int expected_x = window_get_left(1) + window_get_inner_width(1) / 2 - 250;
  const int expected_y = window_get_top(1) + window_get_inner_height(1) / 2;
  // A repaint event for the question window is queued before the answer. It must be consumed
  // without ending the question, which script_remaining() == 0 confirms.
  ScriptEntry ignored;
  ignored.code = EVENT_REPAINT;
  ignored.window = WIN_DIRECTION_QUESTION;
  script_push(ignored);
  answer_direction(false);
  ask_temperature_direction(PX, PY, SEARCHED_INLET_TEMPERATURE);
  EXPECT_EQ(result_text, DIRECTION_INLET_HIGHER);
  EXPECT_EQ(direction_dialog_x, expected_x);
  EXPECT_EQ(direction_dialog_y, expected_y);
  EXPECT_EQ(script_remaining(), 0);

  // The second question is asked without resetting direction_dialog_x, so it must reuse the stored
  // place and still map a true answer to OUTLET_LOWER.
  answer_direction(true);
  ask_temperature_direction(PX, PY, SEARCHED_OUTLET_TEMPERATURE);
  EXPECT_EQ(result_text, DIRECTION_OUTLET_LOWER);
  EXPECT_EQ(direction_dialog_x, expected_x);
}

}  // namespace
}  // namespace veskaro
