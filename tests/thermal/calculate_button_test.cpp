// The thermal Calculate buttons on small sheets, run the way the data window runs them (the whole
// flow-sheet test first, then the routine of the pressed row), with every prompt, question and
// message answered by script. Each case names the sheet, the clicked component, the button, the
// answers and what the button leaves: a result, or nothing stored and one numbered message.

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "datawindow/calculation_run.h"
#include "queries/properties.h"
#include "queries/workspace.h"
#include "thermal/temperature.h"
#include "thermal/thermal.h"
#include "thermal_fixture.h"

namespace veskaro {
namespace {

// One scripted answer.
struct Step {
  // Only VALUE, VALUE_STORED and DONT_KNOW use a prompt window. MESSAGE_OK and HIGHER leave
  // `window` at 0 and `text` empty, and push ignores both fields for them.
  enum Kind { VALUE, VALUE_STORED, DONT_KNOW, MESSAGE_OK, HIGHER } kind;
  int window = 0;  // the prompt window of VALUE, VALUE_STORED and DONT_KNOW
  // The answer typed into the prompt. It is read only for VALUE and VALUE_STORED; DONT_KNOW sends
  // no text.
  std::string_view text = "";
};
// These helpers cover the common answers. VALUE_STORED and HIGHER have no helper, so cases spell
// them out as braced Steps.
Step helpful(std::string_view text) { return {Step::VALUE, WIN_PROMPT_HELPFUL, text}; }
Step required(std::string_view text) { return {Step::VALUE, WIN_PROMPT_REQUIRED, text}; }
Step helpful_not_known() { return {Step::DONT_KNOW, WIN_PROMPT_HELPFUL}; }
Step required_not_known() { return {Step::DONT_KNOW, WIN_PROMPT_REQUIRED}; }
Step message_ok() { return {Step::MESSAGE_OK}; }

// A NaN marks "no result expected". run_cases tests it with std::isnan, because a NaN compares
// unequal to every number, itself included, so a plain equality check against NOTHING would never
// hold.
constexpr double NOTHING = std::numeric_limits<double>::quiet_NaN();
// run_cases looks only at the number member to decide whether a message is expected. A 0 there
// switches the check to "no message shown at all", whatever the other members hold.
constexpr ShownMessage NO_MESSAGE{0, 0, 0, 0, 0, 0};

struct ButtonCase {
  const char* name;
  std::vector<Cell> cells;
  std::vector<Value> values;
  int x, y;                  // the clicked component
  int button_field;          // the Calculate button of this field
  std::vector<Step> script;  // every prompt, question and message of the run, in order
  double result;             // the number stored in the button's field, NOTHING for none
  ShownMessage message;      // the last message shown, NO_MESSAGE for none
  // Defaults to empty, so most cases list nothing here. Each entry is compared as text against
  // field(x, y, k) after the run, which lets a case check the stored side effects of a
  // VALUE_STORED answer.
  std::vector<Value> after = {};  // further fields of the sheet as the run must leave them
};

class CalculateButtonTest : public ThermalTest {
 protected:
  // Turns one Step into the fixture's queued answer of the matching kind. run_cases queues the
  // whole script before pressing the button, and the run then takes the answers in order, so the
  // order of a case's script must match the order in which the prompts appear.
  static void push(const Step& s) {
    switch (s.kind) {
      case Step::VALUE: answer(s.window, s.text); break;
      case Step::VALUE_STORED: answer(s.window, s.text, true); break;
      case Step::DONT_KNOW: dont_know(s.window); break;
      case Step::MESSAGE_OK: ok_message(); break;
      case Step::HIGHER: answer_direction(false); break;  // the preset "higher" answer confirmed
    }
  }

  // Presses the Calculate button of `field` in the data window of (x, y).
  static void press_calculate(int x, int y, int field) {
    // The current cell is set before run_calculation so that the run works on the clicked
    // component. The coordinates are narrowed to int16_t, which assumes the sheets keep
    // coordinates within that range.
    current_cell_x = static_cast<std::int16_t>(x);
    current_cell_y = static_cast<std::int16_t>(y);
    // The button id is the base plus the field number. For example, pressing the temperature
    // button sends DATA_BUTTON_BASE + FIELD_TEMPERATURE.
    run_calculation(DATA_BUTTON_BASE + field);
  }

  // Each case runs independently. The sheet is rebuilt and the message record cleared before the
  // script is queued and the button pressed, so nothing from one case reaches the next.
  static void run_cases(const std::vector<ButtonCase>& cases) {
    for (const ButtonCase& c : cases) {
      SCOPED_TRACE(c.name);
      sheet(c.cells, c.values);
      // Clearing here makes shown_message_count and last_message reflect only this case's run, not
      // the messages shown while the sheet was built.
      reset_shown_messages();
      // The field is captured before the press. A failed run that does not store into a
      // non-temperature field must leave exactly this text behind.
      const std::string before = field(c.x, c.y, c.button_field);
      for (const Step& s : c.script) push(s);
      try {
        press_calculate(c.x, c.y, c.button_field);
      } catch (const std::exception& e) {
        // A prompt or message the case does not expect: the script ran dry.
        ADD_FAILURE() << e.what() << "; last " << ::testing::PrintToString(last_message());
        // Closing every test window and reopening the main one returns the fixture to its starting
        // state after an aborted run. `continue` then skips the result checks, since nothing the
        // run left is meaningful.
        close_test_windows();
        open_test_main_window();
        continue;
      }
      // A nonzero remainder means the run finished with answers still queued: a prompt or message
      // the case expects never appeared.
      EXPECT_EQ(script_remaining(), 0);
      if (std::isnan(c.result)) {
        // Nothing stored: the temperature is emptied at the start, the other fields keep theirs.
        EXPECT_EQ(field(c.x, c.y, c.button_field), c.button_field == FIELD_TEMPERATURE ? "" : before);
      } else {
        // The tolerance is 0.002 for results up to 100 in magnitude and relative above that. For
        // example, 375 K allows 2e-3 * 3.75 = 0.0075.
        EXPECT_NEAR(number(c.x, c.y, c.button_field), c.result, 2e-3 * std::max(1.0, std::fabs(c.result) / 100));
      }
      if (c.message.number == 0) {
        // When no message is expected, the count must be 0. On failure the number of the message
        // actually shown is printed.
        EXPECT_EQ(shown_message_count, 0) << "message " << last_shown_message_number;
      } else {
        EXPECT_EQ(last_message(), c.message);
      }
      // Each entry names its own cell and field, so a case can check neighbouring components as
      // well as the clicked one.
      for (const Value& v : c.after) EXPECT_EQ(field(v.x, v.y, v.k), v.text) << "at " << v.x << ", " << v.y;
    }
  }

  // Saturation data of the steam table: temperature and heat of evaporation at a pressure (Pa)
  // or at a temperature (K).
  static double saturation_temperature(std::string_view pressure) {
    // The temperature is passed empty so that the lookup goes by pressure alone. The result is
    // read back from the workspace property the lookup fills.
    look_up_medium_properties(pressure, "", MEDIUM_WATER, STATE_SATURATED_STEAM);
    return read_decimal_number(wk_saturation_temperature_prop);
  }
  static double heat_of_evaporation(std::string_view pressure, std::string_view temperature = "") {
    // Either argument may carry the key. Callers pass ("", "400") to look up by temperature or
    // ("200000") to look up by pressure.
    look_up_medium_properties(pressure, temperature, MEDIUM_WATER, STATE_SATURATED_STEAM);
    return read_decimal_number(wk_heat_of_evaporation_prop);
  }
  // The logarithmic mean of two temperature differences. For example, log_mean(40, 60) = 20 / ln
  // 1.5 ≈ 49.33. Equal arguments give 0 / 0, a NaN, so every caller passes two different values.
  static double log_mean(double d_a, double d_b) { return (d_b - d_a) / std::log(d_b / d_a); }
};

// A tee at (10, 10) below a line coming down from the inlet at (10, 6); a second inlet at
// (13, 10) feeds it from the right, the mixed stream leaves downwards to the outlet (10, 13).
const std::vector<Cell> TEE_SHEET = {{10, 6, 612}, {10, 7, 502},  {10, 8, 502},  {10, 9, 502},
                                     {10, 10, 511}, {11, 10, 501}, {12, 10, 501}, {13, 10, 613},
                                     {10, 11, 502}, {10, 12, 502}, {10, 13, 622}};

// A line flowing right with an element at (9, 20): inlet (7, 20), pipe (8, 20), element, pipes
// (10, 20) to (12, 20), outlet (13, 20).
std::vector<Cell> line_with(int element) {
  // The element code is the only thing that varies, so the same coordinates serve the heater,
  // cooler, fan and valve cases.
  return {{7, 20, 611}, {8, 20, 501}, {9, 20, element}, {10, 20, 501}, {11, 20, 501}, {12, 20, 501}, {13, 20, 621}};
}

// A heater at (7, 30) and a cooler at (11, 30) on one line flowing right, the point (9, 30)
// between them: inlet (5, 30), pipe (6, 30), heater, pipes (8, 30) to (10, 30), cooler, pipe
// (12, 30), outlet (13, 30).
const std::vector<Cell> HEATER_AND_COOLER = {{5, 30, 611}, {6, 30, 501},  {7, 30, 231},  {8, 30, 501}, {9, 30, 501},
                                             {10, 30, 501}, {11, 30, 241}, {12, 30, 501}, {13, 30, 621}};

// The exchanger sheet with stream 2 condensing steam that enters at (8, 11).
std::vector<Value> steam_heated(const std::vector<Value>& more) {
  // Adds the medium and state entries for the steam entering at (8, 11) to the values a case
  // passes in `more`.
  return with({{8, 11, FIELD_MEDIUM, "1"}, {8, 11, FIELD_STATE, "8"}}, more);
}

// ---------------------------------------------------------------------------------------------
// The temperature of a line point
// ---------------------------------------------------------------------------------------------

TEST_F(CalculateButtonTest, TemperatureStoresAMeaningfulValueOrSaysWhyNot) {
  // These are the two tee legs (flow, temperature and specific heat) and the line's mass flow at
  // (10, 8). They deliberately leave out the line's specific heat.
  const std::vector<Value> tee_legs = {{12, 10, FIELD_MASS_FLOW, "1"}, {12, 10, FIELD_TEMPERATURE, "300"},
                                       {12, 10, FIELD_SPECIFIC_HEAT, "4"}, {10, 12, FIELD_TEMPERATURE, "350"},
                                       {10, 12, FIELD_SPECIFIC_HEAT, "4"}, {10, 8, FIELD_MASS_FLOW, "2"}};
  std::vector<Value> tee_with_cp = tee_legs;
  // The only difference between the first two cases. Without this specific heat the tee balance
  // cannot be solved, and the second case expects a message and no result.
  tee_with_cp.push_back({10, 8, FIELD_SPECIFIC_HEAT, "4"});
  // In the first case the tee balance gives 2*4*T + 1*4*300 = 3*4*350, so T = 375. In the
  // exchanger case, a density of 1000 gives 1 kg/s from 0.001 m3/s, and 40 / (1*4) = 10 K, so the
  // stream leaves at 390 K. In the fan case the pressure ratio is 2, so T = 300 * 2^(0.4/1.4) ≈
  // 365.7 K.
  const std::vector<ButtonCase> cases = {
      {"tee downstream, one leg feeding: the balance of the tee", TEE_SHEET, tee_with_cp, 10, 8, FIELD_TEMPERATURE,
       {}, 375.0, NO_MESSAGE},
      {"tee downstream without the line's specific heat: not possible", TEE_SHEET, tee_legs, 10, 8,
       FIELD_TEMPERATURE, {message_ok()}, NOTHING, {133, 1, 10, 8, 0, 0}},
      {"exchanger upstream: the density near the point is asked where its volume flow stands",
       EXCHANGER_SHEET,
       {{11, 8, FIELD_TEMPERATURE, "400"}, {8, 11, FIELD_TEMPERATURE, "300"}, {14, 11, FIELD_TEMPERATURE, "330"},
        {11, 13, FIELD_VOLUME_FLOW, "0.001"}, {11, 13, FIELD_SPECIFIC_HEAT, "4"},
        {XCH_X, XCH_Y, FIELD_HEAT_DUTY, "40"}},
       11, 14, FIELD_TEMPERATURE,
       {helpful_not_known(), {Step::VALUE_STORED, WIN_PROMPT_HELPFUL, "1000"}},
       390.0, NO_MESSAGE,
       {{11, 13, FIELD_DENSITY, "1000.0000000000000000"}, {11, 14, FIELD_DENSITY, ""}}},
      {"fan upstream with a discharge pressure of 0: not possible",
       line_with(351),
       {{8, 20, FIELD_TEMPERATURE, "300"}, {11, 20, FIELD_ADIABATIC_EXPONENT, "1.4"}},
       12, 20, FIELD_TEMPERATURE, {required("100000"), required("0"), message_ok()}, NOTHING,
       {133, 1, 12, 20, 0, 0}},
      {"fan upstream: the adiabatic outlet temperature",
       line_with(351),
       {{8, 20, FIELD_TEMPERATURE, "300"}, {11, 20, FIELD_ADIABATIC_EXPONENT, "1.4"}},
       12, 20, FIELD_TEMPERATURE, {required("100000"), required("200000")}, 300.0 * std::pow(2.0, 0.4 / 1.4),
       NO_MESSAGE},
      {"gas valve downstream whose outlet lies beyond the throttling search: not possible",
       line_with(401),
       {{10, 20, FIELD_TEMPERATURE, "1200"}, {9, 20, FIELD_KV, "10"}, {7, 20, FIELD_PRESSURE, "2000000"},
        {13, 20, FIELD_PRESSURE, "100000"}, {8, 20, FIELD_DENSITY, "1.2"}},
       8, 20, FIELD_TEMPERATURE, {required("29.1"), required("0.137"), required("0.0000387"), message_ok()},
       NOTHING, {133, 1, 8, 20, 0, 0}},
  };
  run_cases(cases);
}

TEST_F(CalculateButtonTest, EvaporatorCoilWithoutAModeGivesNoTemperature) {
  // The flow tracing of the run sets the mode of every evaporator/condenser whose vapour line
  // carries a flow; one whose mode stays empty tells no direction for its coil, so neither its
  // duty nor its effectiveness gives the coil stream's outlet temperature.
  struct Case {
    const char* name;
    std::vector<Value> values;
  };
  // The coil's inlet temperature, outlet mass flow and specific heat. These are enough for a
  // balance once a duty or effectiveness fixes the heat.
  const std::vector<Value> coil = {{9, 23, FIELD_TEMPERATURE, "400"}, {13, 23, FIELD_MASS_FLOW, "1"},
                                   {13, 23, FIELD_SPECIFIC_HEAT, "4"}};
  const Case cases[] = {
      {"by its effectiveness", with({{11, 19, FIELD_TEMPERATURE, "373.15"},
                                     {10, 20, FIELD_HEAT_TRANSFER_COEFFICIENT, "1"},
                                     {10, 20, FIELD_HEAT_TRANSFER_AREA, "2"}},
                                    coil)},
      {"by its duty", with({{10, 20, FIELD_HEAT_DUTY, "40"}}, coil)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sheet(EVAPORATOR_SHEET, c.values);
    // The mode is emptied after the sheet is built, so no value from the sheet can restore it
    // before the calculation.
    component_data.set(10, 20, FIELD_EVAPORATOR_CONDENSER_MODE, "");
    // Exactly one message is expected, so only one OK is queued. A second message would find no
    // answer left.
    ok_message();
    // The routine is called directly rather than through press_calculate, so nothing of
    // run_calculation runs before it and the emptied mode stays empty.
    calc_temperature(13, 23);
    EXPECT_EQ(script_remaining(), 0);
    EXPECT_EQ(field(13, 23, FIELD_TEMPERATURE), "");
    EXPECT_EQ(last_message(), (ShownMessage{133, 1, 13, 23, 0, 0}));
  }
}

TEST_F(CalculateButtonTest, CondensingSteamInTheSecondCircuit) {
  fill_saturated_steam_table();
  // Stream 1 enters the exchanger at 300 K with 1 kg/s and 4.2 kJ/(kg K) and leaves to the point
  // (11, 14); the steam's mass flow is asked.
  const std::vector<Value> stream1 = {{11, 8, FIELD_TEMPERATURE, "300"},
                                      {11, 13, FIELD_MASS_FLOW, "1"},
                                      {11, 13, FIELD_SPECIFIC_HEAT, "4.2"}};
  // The table is searched by temperature here. These values set the expected results of the first
  // and last cases.
  const double r_400 = heat_of_evaporation("", "400");
  const double r_350 = heat_of_evaporation("", "350");
  // The steam duty is its mass flow times its heat of evaporation, and that duty heats stream 1.
  // With 0.05 kg/s and an answered 2000 kJ/kg, the rise is 0.05 * 2000 / 4.2 ≈ 23.81 K, so the
  // result is 323.81 K.
  const std::vector<ButtonCase> cases = {
      {"steam at a pressure beyond the table with a known temperature: its heat of evaporation at 400 K",
       EXCHANGER_SHEET,
       steam_heated(with({{8, 11, FIELD_TEMPERATURE, "400"}, {7, 11, FIELD_PRESSURE, "900000000"}}, stream1)),
       11, 14, FIELD_TEMPERATURE, {message_ok(), message_ok(), required("0.05")}, 300.0 + 0.05 * r_400 / 4.2,
       {102, 2, 7, 11, 8, 11}},
      {"steam without a temperature or pressure the table knows: its heat of evaporation is asked",
       EXCHANGER_SHEET, steam_heated(with({{7, 11, FIELD_PRESSURE, "900000000"}}, stream1)),
       11, 14, FIELD_TEMPERATURE, {message_ok(), {Step::HIGHER}, required("0.05"), required("2000")},
       300.0 + 0.05 * 2000 / 4.2, {199, 2, 8, 11, 7, 11}},
      {"steam without a heat of evaporation: not possible",
       EXCHANGER_SHEET, steam_heated(with({{7, 11, FIELD_PRESSURE, "900000000"}}, stream1)),
       11, 14, FIELD_TEMPERATURE,
       {message_ok(), {Step::HIGHER}, required("0.05"), required_not_known(), message_ok()}, NOTHING,
       {133, 1, 11, 14, 0, 0}},
      {"steam entering without a pressure keeps the condensate temperature typed at the outlet",
       EXCHANGER_SHEET, steam_heated(with({{14, 11, FIELD_TEMPERATURE, "350"}}, stream1)),
       11, 14, FIELD_TEMPERATURE, {{Step::HIGHER}, required("0.05")}, 300.0 + 0.05 * r_350 / 4.2, NO_MESSAGE},
  };
  run_cases(cases);
}

TEST_F(CalculateButtonTest, TemperatureWithElementsAtBothEndsWorksFromTheEndWithMoreData) {
  // The heater upstream heats by 50 kW, the cooler downstream cools by 20 kW; 1 kg/s, 5 kJ/(kg K).
  const std::vector<Value> line = {{9, 30, FIELD_MASS_FLOW, "1"}, {9, 30, FIELD_SPECIFIC_HEAT, "5"}};
  // The cooler's outlet temperature and density against the heater's inlet temperature.
  const std::vector<Value> cooler_ahead = with(
      {{12, 30, FIELD_TEMPERATURE, "296"}, {12, 30, FIELD_DENSITY, "990"}, {6, 30, FIELD_TEMPERATURE, "300"}}, line);
  // The heater gives 300 + 50 / (1 * 5) = 310 K. Going back from the cooler gives 296 + 20 / 5 =
  // 300 K.
  const std::vector<ButtonCase> cases = {
      {"more data at the heater: its optional prompts, then its duty", HEATER_AND_COOLER,
       with({{6, 30, FIELD_TEMPERATURE, "300"}, {7, 30, FIELD_HEAT_DUTY, "50"}}, line), 9, 30, FIELD_TEMPERATURE,
       {}, 310.0, NO_MESSAGE},
      {"more data at the cooler: its optional prompts answered, then its duty", HEATER_AND_COOLER,
       cooler_ahead, 9, 30, FIELD_TEMPERATURE, {helpful("20")}, 300.0, NO_MESSAGE},
      {"more data at the cooler but its duty not known: the heater's required prompts", HEATER_AND_COOLER,
       cooler_ahead, 9, 30, FIELD_TEMPERATURE, {helpful_not_known(), required("50")}, 310.0, NO_MESSAGE},
      {"no data at either end: nothing known at the heater or the cooler", HEATER_AND_COOLER, line, 9, 30,
       FIELD_TEMPERATURE, {helpful_not_known(), required_not_known(), message_ok()}, NOTHING,
       {133, 1, 9, 30, 0, 0}},
  };
  run_cases(cases);
}

TEST_F(CalculateButtonTest, SaturationTemperatureNextToAnElement) {
  fill_saturated_steam_table();
  // The saturation temperature at 3 bar. The heater cases take it at their inlet pressure, and the
  // cooler cases take it at theirs.
  const double t_3bar = saturation_temperature("300000");
  const std::vector<ButtonCase> cases = {
      {"condensate behind a heater: at the heater's inlet pressure", line_with(231),
       {{11, 20, FIELD_MEDIUM, "1"}, {11, 20, FIELD_STATE, "6"}, {7, 20, FIELD_PRESSURE, "300000"},
        {13, 20, FIELD_PRESSURE, "100000"}},
       12, 20, FIELD_TEMPERATURE, {}, t_3bar, NO_MESSAGE},
      {"condensate behind a heater without pressures: the outlet side is asked first", line_with(231),
       {{11, 20, FIELD_MEDIUM, "1"}, {11, 20, FIELD_STATE, "6"}},
       12, 20, FIELD_TEMPERATURE, {helpful_not_known(), helpful("300000")}, t_3bar, NO_MESSAGE},
      {"steam before a cooler: at the cooler's inlet pressure", line_with(241),
       {{8, 20, FIELD_MEDIUM, "1"}, {8, 20, FIELD_STATE, "8"}, {7, 20, FIELD_PRESSURE, "300000"},
        {13, 20, FIELD_PRESSURE, "100000"}},
       8, 20, FIELD_TEMPERATURE, {}, t_3bar, NO_MESSAGE},
      {"steam before a cooler without any pressure: not possible", line_with(241),
       {{8, 20, FIELD_MEDIUM, "1"}, {8, 20, FIELD_STATE, "8"}},
       8, 20, FIELD_TEMPERATURE, {helpful_not_known(), helpful_not_known(), required_not_known(), message_ok()},
       NOTHING, {133, 1, 8, 20, 0, 0}},
  };
  run_cases(cases);
}

// ---------------------------------------------------------------------------------------------
// Heat-transfer coefficient, area and duty
// ---------------------------------------------------------------------------------------------

TEST_F(CalculateButtonTest, DesignWithSaturatedSteamOnTheFirstStream) {
  fill_saturated_steam_table();
  // The steam's saturation temperature and heat of evaporation at 2 bar. Together with the water
  // temperatures 283.15 and 313.15 K, they give the expected coefficient and area.
  const double ts = saturation_temperature("200000");
  const double r = heat_of_evaporation("200000");
  // The terminal differences measure the steam temperature against each water end. The larger one
  // is taken against the cold inlet.
  const double dt = log_mean(ts - 313.15, ts - 283.15);
  const std::vector<Value> steam = {{11, 7, FIELD_MEDIUM, "1"},        {11, 7, FIELD_STATE, "8"},
                                    {11, 7, FIELD_PRESSURE, "200000"}, {11, 8, FIELD_MASS_FLOW, "0.1"},
                                    {8, 11, FIELD_TEMPERATURE, "283.15"}, {14, 11, FIELD_TEMPERATURE, "313.15"}};
  std::vector<Value> beyond_table = steam;
  // Index 2 is the pressure entry of `steam`. Reordering that vector would make this line
  // overwrite a different field.
  beyond_table[2].text = "900000000";
  // The duty, area and coefficient added here are already on the sheet. The cases still expect no
  // result and a message, not a value taken from these fields.
  beyond_table.push_back({XCH_X, XCH_Y, FIELD_HEAT_DUTY, "100"});
  beyond_table.push_back({XCH_X, XCH_Y, FIELD_HEAT_TRANSFER_AREA, "2"});
  beyond_table.push_back({XCH_X, XCH_Y, FIELD_HEAT_TRANSFER_COEFFICIENT, "9"});
  // The duty is 0.1 kg/s times r, divided by the area, or by the coefficient, and then by dt.
  const std::vector<ButtonCase> cases = {
      {"coefficient: the steam's duty is its mass flow times its heat of evaporation", EXCHANGER_SHEET,
       with({{XCH_X, XCH_Y, FIELD_HEAT_TRANSFER_AREA, "2"}}, steam), XCH_X, XCH_Y, FIELD_HEAT_TRANSFER_COEFFICIENT, {},
       0.1 * r / 2 / dt, NO_MESSAGE},
      {"area: the same duty", EXCHANGER_SHEET, with({{XCH_X, XCH_Y, FIELD_HEAT_TRANSFER_COEFFICIENT, "0.5"}}, steam),
       XCH_X, XCH_Y, FIELD_HEAT_TRANSFER_AREA, {}, 0.1 * r / 0.5 / dt, NO_MESSAGE},
      {"area: steam above the table, its pressure answered beyond it: no heat of evaporation", EXCHANGER_SHEET,
       {{11, 7, FIELD_MEDIUM, "1"}, {11, 7, FIELD_STATE, "8"}, {11, 8, FIELD_TEMPERATURE, "700"},
        {11, 8, FIELD_MASS_FLOW, "0.1"}, {8, 11, FIELD_TEMPERATURE, "283.15"}, {14, 11, FIELD_TEMPERATURE, "313.15"},
        {XCH_X, XCH_Y, FIELD_HEAT_TRANSFER_COEFFICIENT, "0.5"}},
       XCH_X, XCH_Y, FIELD_HEAT_TRANSFER_AREA,
       {message_ok(), helpful_not_known(), required("900000000"), message_ok()}, NOTHING,
       {143, 1, XCH_X, XCH_Y, 0, 0}},
      {"coefficient: steam at a pressure beyond the table", EXCHANGER_SHEET, beyond_table, XCH_X, XCH_Y,
       FIELD_HEAT_TRANSFER_COEFFICIENT, {message_ok(), message_ok()}, NOTHING, {140, 1, XCH_X, XCH_Y, 0, 0}},
      {"area: steam at a pressure beyond the table", EXCHANGER_SHEET, beyond_table, XCH_X, XCH_Y,
       FIELD_HEAT_TRANSFER_AREA, {message_ok(), message_ok()}, NOTHING, {143, 1, XCH_X, XCH_Y, 0, 0}},
  };
  run_cases(cases);
}

TEST_F(CalculateButtonTest, JacketedVesselCoefficientAndArea) {
  // The jacket is cooled from 393.15 K to 373.15 K around contents at 333.15 K:
  // dT_log = 20 / ln(60 / 40); the duty 0.5 * 4 * 20 = 40 kW.
  const double dt = log_mean(40, 60);
  const std::vector<Value> jacket = {{8, 11, FIELD_TEMPERATURE, "393.15"}, {14, 13, FIELD_TEMPERATURE, "373.15"}};
  // The area case stores the answered contents temperature (a VALUE_STORED answer) and checks it
  // through `after`, with the sheet's full decimal text.
  const std::vector<ButtonCase> cases = {
      {"coefficient from the jacket's balance", JACKET_SHEET,
       with({{10, 10, FIELD_TEMPERATURE, "333.15"}, {10, 10, FIELD_HEAT_TRANSFER_AREA, "2"},
             {8, 11, FIELD_MASS_FLOW, "0.5"}, {8, 11, FIELD_SPECIFIC_HEAT, "4"}},
            jacket),
       10, 10, FIELD_HEAT_TRANSFER_COEFFICIENT, {}, 40 / 2 / dt, NO_MESSAGE},
      {"area: the contents temperature is asked at the vessel, then the jacket's mass flow", JACKET_SHEET,
       with({{10, 10, FIELD_HEAT_TRANSFER_COEFFICIENT, "0.5"}, {8, 11, FIELD_SPECIFIC_HEAT, "4"}}, jacket), 10, 10,
       FIELD_HEAT_TRANSFER_AREA,
       {{Step::VALUE_STORED, WIN_PROMPT_REQUIRED, "333.15"}, helpful_not_known(), helpful("0.5")}, 40 / 0.5 / dt,
       NO_MESSAGE, {{10, 10, FIELD_TEMPERATURE, "333.1500000000000000"}}},
      {"coefficient: no flow on the jacket at all", JACKET_SHEET,
       with({{10, 10, FIELD_TEMPERATURE, "333.15"}, {10, 10, FIELD_HEAT_TRANSFER_AREA, "2"}}, jacket), 10, 10,
       FIELD_HEAT_TRANSFER_COEFFICIENT, {helpful_not_known(), helpful_not_known(), required_not_known(), message_ok()},
       NOTHING, {140, 1, 10, 10, 0, 0}},
      {"coefficient: a duty of 0 gives no coefficient", JACKET_SHEET,
       with({{10, 10, FIELD_TEMPERATURE, "333.15"}, {10, 10, FIELD_HEAT_TRANSFER_AREA, "2"},
             {10, 10, FIELD_HEAT_DUTY, "0"}},
            jacket),
       10, 10, FIELD_HEAT_TRANSFER_COEFFICIENT, {message_ok()}, NOTHING, {140, 1, 10, 10, 0, 0}},
  };
  run_cases(cases);
}

TEST_F(CalculateButtonTest, HeatDuty) {
  // In the first case the terminal differences are 363.15 - 343.15 = 20 and 333.15 - 333.15 = 0,
  // so no logarithmic mean exists. For the coil, 2 * 4 * (400 - 380) = 160 kW. Around contents at
  // 373.15 K, the differences are 26.85 and 6.85, so the duty is 2 * 0.5 * 20 / ln(26.85 / 6.85) ≈
  // 14.64 kW.
  const std::vector<ButtonCase> cases = {
      {"exchanger whose terminal temperature difference is 0", EXCHANGER_SHEET,
       {{11, 8, FIELD_TEMPERATURE, "363.15"}, {11, 14, FIELD_TEMPERATURE, "333.15"},
        {8, 11, FIELD_TEMPERATURE, "333.15"}, {14, 11, FIELD_TEMPERATURE, "343.15"},
        {XCH_X, XCH_Y, FIELD_HEAT_TRANSFER_AREA, "2"}, {XCH_X, XCH_Y, FIELD_HEAT_TRANSFER_COEFFICIENT, "0.5"},
        {XCH_X, XCH_Y, FIELD_HEAT_DUTY, "5"}},
       XCH_X, XCH_Y, FIELD_HEAT_DUTY, {message_ok()}, NOTHING, {144, 1, XCH_X, XCH_Y, 0, 0}},
      {"exchanger, saturated steam at a pressure beyond the table in the last resort", EXCHANGER_SHEET,
       {{11, 7, FIELD_MEDIUM, "1"}, {11, 7, FIELD_STATE, "8"}, {11, 7, FIELD_PRESSURE, "900000000"},
        {8, 11, FIELD_TEMPERATURE, "283.15"}, {14, 11, FIELD_TEMPERATURE, "313.15"},
        {XCH_X, XCH_Y, FIELD_HEAT_TRANSFER_AREA, "2"}, {XCH_X, XCH_Y, FIELD_HEAT_TRANSFER_COEFFICIENT, "0.5"}},
       XCH_X, XCH_Y, FIELD_HEAT_DUTY, {message_ok(), helpful_not_known(), message_ok()}, NOTHING,
       {144, 1, XCH_X, XCH_Y, 0, 0}},
      {"evaporator coil's own balance without vapour data", EVAPORATOR_SHEET,
       {{9, 23, FIELD_MASS_FLOW, "2"}, {9, 23, FIELD_SPECIFIC_HEAT, "4"}, {9, 23, FIELD_TEMPERATURE, "400"},
        {13, 23, FIELD_TEMPERATURE, "380"}},
       10, 20, FIELD_HEAT_DUTY, {}, 160.0, NO_MESSAGE},
      {"evaporator coil from k A dT_log around the contents", EVAPORATOR_SHEET,
       {{9, 23, FIELD_TEMPERATURE, "400"}, {13, 23, FIELD_TEMPERATURE, "380"}, {11, 25, FIELD_TEMPERATURE, "373.15"},
        {10, 20, FIELD_HEAT_TRANSFER_AREA, "2"}, {10, 20, FIELD_HEAT_TRANSFER_COEFFICIENT, "0.5"}},
       10, 20, FIELD_HEAT_DUTY, {}, 2 * 0.5 * log_mean(6.85, 26.85), NO_MESSAGE},
      {"evaporator coil whose mass flow is asked, then its specific heat and temperatures", EVAPORATOR_SHEET,
       {{11, 25, FIELD_TEMPERATURE, "373.15"}},
       10, 20, FIELD_HEAT_DUTY, {helpful("2"), helpful("4"), helpful("400"), helpful("380")}, 160.0, NO_MESSAGE},
  };
  // All five cases press the duty button, three on the exchanger sheet and two on the evaporator
  // sheet.
  run_cases(cases);
}

}  // namespace
}  // namespace veskaro
