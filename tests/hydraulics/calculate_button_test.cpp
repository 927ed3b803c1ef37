// The Calculate buttons of the hydraulic calculations on small sheets, pressed through the
// calculation run as the data window presses them: each either stores a finite result, or
// stores nothing and shows the message that says why, or asks for what it lacks.

#include <exception>
#include <string_view>
#include <vector>

#include "datawindow/calculation_run.h"
#include "hydraulic_fixture.h"
#include "hydraulics/flows.h"
#include "thermal/temperature.h"
#include "thermal/thermal.h"

namespace veskaro {
namespace {

struct ButtonCase {
  const char* name;
  std::vector<Cell> sheet;
  std::vector<Value> values;
  int x, y, k;                 // the component and the row of its button
  std::vector<Reply> replies;  // in the order the windows open
  std::string_view stored;     // field k of (x, y) afterwards
  ShownMessage last;           // the last message shown; number 0 for none at all
};

// A 3 x 3 exchanger anchored at (10,10): its tubes carry the line from the inlet (8,11) to the
// outlet (16,11) with pipes from (13,11) to (15,11); its shell runs from the top inlet (11,8) to
// the bottom outlet (11,14).
std::vector<Cell> line_after_exchanger() {
  return {{8, 11, 611},  {9, 11, 501},  {10, 10, 201}, {13, 11, 501}, {14, 11, 501}, {15, 11, 501},
          {16, 11, 621}, {11, 8, 612},  {11, 9, 502},  {11, 13, 502}, {11, 14, 622}};
}

// The water values of a liquid line, entered at the inlet.
std::vector<Value> water(const std::vector<Value>& more) {
  return with({{10, 10, FIELD_MEDIUM, "1"}, {10, 10, FIELD_STATE, "5"}, {10, 10, FIELD_TEMPERATURE, "293.15"}}, more);
}

class CalculateButton : public HydraulicTest {
 protected:
  void run_case(const ButtonCase& c) {
    SCOPED_TRACE(c.name);
    load_query_sheet(c.sheet, c.values);
    prepare_run();
    const int messages = press_with_replies(c.x, c.y, c.k, c.replies);
    EXPECT_EQ(at(c.x, c.y, c.k), c.stored);
    EXPECT_EQ(shown_message_count, messages) << "last message " << last_shown_message_number;
    if (c.last.number != 0) {
      EXPECT_EQ(last_message(), c.last);
    }
    EXPECT_EQ(script_remaining(), 0);
    script_end();
    if (window_exists(WIN_DATA)) window_close(WIN_DATA);
  }
};

// The kv of a valve in a pipe run is searched however large it is; the kv values are those of the
// same halving search run without any bound on its steps.
TEST_F(CalculateButton, KvInAPipeRunOfAnySize) {
  auto run = [](std::string_view volume_flow) {
    return std::vector<Value>{{10, 10, FIELD_PRESSURE, "200000"},     {16, 10, FIELD_PRESSURE, "180000"},
                              {11, 10, FIELD_NOMINAL_DIAMETER, "0.3"}, {11, 10, FIELD_PIPE_LENGTH, "1"},
                              {11, 10, FIELD_PIPE_ROUGHNESS, "0.05"},  {11, 10, FIELD_DENSITY, "1000"},
                              {11, 10, FIELD_KINEMATIC_VISCOSITY, "0.000001"},
                              {13, 10, FIELD_VOLUME_FLOW, volume_flow}};
  };
  const ButtonCase cases[] = {
      {"kv above 3200 m3/h", line(401), run("0.5"), 12, 10, FIELD_KV, {}, "4070.1000976562", {}},
      {"kv above 8000 m3/h", line(401), run("1"), 12, 10, FIELD_KV, {}, "8982.0996093750", {}},
  };
  for (const ButtonCase& c : cases) run_case(c);
}

// A flow route whose data do not give a flow ends with the routine's message.
TEST_F(CalculateButton, FlowRoutesThatComputeNothingSaySo) {
  // The exchanger upstream has its duty, the line its heat of evaporation and the condensate
  // state, but no density: the heat balance gives a mass flow and no volume flow.
  const std::vector<Value> exchanger = {
      {10, 10, FIELD_HEAT_DUTY, "100"}, {15, 11, FIELD_HEAT_OF_EVAPORATION, "2000"}, {15, 11, FIELD_STATE, "6"}};
  const ButtonCase cases[] = {
      {"volume flow from an exchanger's balance without a density", line_after_exchanger(), exchanger, 14, 11,
       FIELD_VOLUME_FLOW, {OK_IN_MESSAGE}, "", {MSG_VOLUME_FLOW_NOT_POSSIBLE, 1, 14, 11, 0, 0}},
      {"mass flow from the same balance", line_after_exchanger(), exchanger, 14, 11, FIELD_MASS_FLOW, {},
       "0.0500000007", {}},
  };
  for (const ButtonCase& c : cases) run_case(c);
}

// Message 32 frames the valve whose kv is too small, also when that kv was typed into a prompt.
TEST_F(CalculateButton, TooSmallKvFramesTheValve) {
  const ButtonCase c = {"kv asked at the first valve",
                        line(401),
                        water({{10, 10, FIELD_PRESSURE, "300000"}, {13, 10, FIELD_MASS_FLOW, "50"}}),
                        16,
                        10,
                        FIELD_PRESSURE,
                        {helpful(""), required("1"), OK_IN_MESSAGE},
                        "",
                        {MSG_VALVE_KV_TOO_SMALL, 1, 12, 10, 0, 0}};
  run_case(c);
}

// Where a formula lacks an input the user is asked for it; where none fits the medium, or the
// data contradict it, the routine says so instead of storing 0 or a copied value.
TEST_F(CalculateButton, NoZeroOrCopiedValueForMissingInputs) {
  const std::vector<Value> valve_between = {
      {10, 10, FIELD_PRESSURE, "300000"}, {16, 10, FIELD_PRESSURE, "200000"}, {12, 10, FIELD_KV, "10"}};
  const std::vector<Value> pipe_run = {{11, 10, FIELD_NOMINAL_DIAMETER, "0.05"}, {11, 10, FIELD_PIPE_LENGTH, "10"},
                                       {11, 10, FIELD_PIPE_ROUGHNESS, "0.05"},
                                       {11, 10, FIELD_KINEMATIC_VISCOSITY, "0.000001"}};
  const ButtonCase cases[] = {
      {"volume flow of condensate through a valve", line(401),
       with(valve_between, {{10, 10, FIELD_MEDIUM, "1"}, {10, 10, FIELD_STATE, "6"}}), 14, 10, FIELD_VOLUME_FLOW,
       {OK_IN_MESSAGE}, "", {MSG_VOLUME_FLOW_NOT_POSSIBLE, 1, 14, 10, 0, 0}},
      {"mass flow of medium 2 through a valve", line(401), with(valve_between, {{10, 10, FIELD_MEDIUM, "2"}}), 14,
       10, FIELD_MASS_FLOW, {OK_IN_MESSAGE}, "", {MSG_MASS_FLOW_NOT_POSSIBLE, 1, 14, 10, 0, 0}},
      {"kv of air asks the temperature", line(401),
       {{10, 10, FIELD_MEDIUM, "4"}, {10, 10, FIELD_STATE, "9"}, {10, 10, FIELD_PRESSURE, "200000"},
        {16, 10, FIELD_PRESSURE, "150000"}, {13, 10, FIELD_MASS_FLOW, "0.1"}},
       12, 10, FIELD_KV, {required("293.15")}, "11.9413566589", {}},
      {"gas outlet pressure across a valve from a volume flow asks the density", line(401),
       {{10, 10, FIELD_STATE, "9"}, {10, 10, FIELD_TEMPERATURE, "293.15"}, {15, 10, FIELD_STANDARD_DENSITY, "1.293"},
        {10, 10, FIELD_PRESSURE, "200000"}, {12, 10, FIELD_KV, "10"}, {10, 10, FIELD_VOLUME_FLOW, "0.02"}},
       16, 10, FIELD_PRESSURE, {required("2.378")}, "187000.0000000000", {}},
      {"pipe-run outlet pressure of a line with a state but no medium asks the density", line(501),
       with(pipe_run, {{10, 10, FIELD_STATE, "5"}, {10, 10, FIELD_PRESSURE, "300000"},
                       {13, 10, FIELD_VOLUME_FLOW, "0.001"}}),
       16, 10, FIELD_PRESSURE, {required("1000")}, "299307.0000000000", {}},
      {"pipe-run inlet pressure from a standard density without temperature asks the density", line(501),
       with(pipe_run, {{16, 10, FIELD_STATE, "8"}, {16, 10, FIELD_STANDARD_DENSITY, "0.6"},
                       {16, 10, FIELD_PRESSURE, "200000"}, {13, 10, FIELD_VOLUME_FLOW, "0.01"}}),
       10, 10, FIELD_PRESSURE, {required("1.2")}, "200064.6093750000", {}},
      {"flow through a valve against the pressures on the line", line(401),
       water({{10, 10, FIELD_PRESSURE, "200000"}, {16, 10, FIELD_PRESSURE, "300000"}, {12, 10, FIELD_KV, "10"}}), 14,
       10, FIELD_VOLUME_FLOW, {OK_IN_MESSAGE, OK_IN_MESSAGE}, "", {MSG_OUTLET_ABOVE_INLET, 2, 10, 10, 16, 10}},
      {"flow through a pipe run against the pressures on the line", line(501),
       water(with(pipe_run, {{10, 10, FIELD_PRESSURE, "200000"}, {16, 10, FIELD_PRESSURE, "300000"}})), 14, 10,
       FIELD_VOLUME_FLOW, {OK_IN_MESSAGE, OK_IN_MESSAGE}, "", {MSG_OUTLET_ABOVE_INLET, 2, 10, 10, 16, 10}},
  };
  for (const ButtonCase& c : cases) run_case(c);
}

// A formula that would divide by zero or leave the steam table shows the routine's message.
TEST_F(CalculateButton, NoSilentEndOnUndefinedFormulas) {
  const std::vector<Value> heater = {{12, 10, FIELD_HEAT_DUTY, "100"},   {11, 10, FIELD_TEMPERATURE, "300"},
                                     {13, 10, FIELD_TEMPERATURE, "300"}, {14, 10, FIELD_SPECIFIC_HEAT, "4.2"},
                                     {14, 10, FIELD_DENSITY, "1000"}};
  const std::vector<Value> steam = {{10, 10, FIELD_MEDIUM, "1"}, {10, 10, FIELD_STATE, "8"}};
  const ButtonCase cases[] = {
      {"kv with equal pressures", line(401),
       water({{10, 10, FIELD_PRESSURE, "200000"}, {16, 10, FIELD_PRESSURE, "200000"}, {13, 10, FIELD_MASS_FLOW, "1"}}),
       12, 10, FIELD_KV, {OK_IN_MESSAGE}, "", {MSG_KV_NOT_POSSIBLE, 1, 12, 10, 0, 0}},
      {"kv when the other valve alone passes the flow", line(401, 401),
       {{10, 10, FIELD_PRESSURE, "300000"}, {16, 10, FIELD_PRESSURE, "200000"}, {13, 10, FIELD_DENSITY, "1000"},
        {13, 10, FIELD_MASS_FLOW, "2.5"}, {14, 10, FIELD_KV, "9"}},
       12, 10, FIELD_KV, {OK_IN_MESSAGE}, "", {MSG_KV_NOT_POSSIBLE, 1, 12, 10, 0, 0}},
      {"kv from an own zeta of 0", line(401), {{11, 10, FIELD_NOMINAL_DIAMETER, "0.05"}, {12, 10, FIELD_ZETA, "0"}},
       12, 10, FIELD_KV, {OK_IN_MESSAGE}, "", {MSG_KV_NOT_POSSIBLE, 1, 12, 10, 0, 0}},
      {"volume flow from a heater whose stream keeps its temperature", line(231), heater, 14, 10, FIELD_VOLUME_FLOW,
       {OK_IN_MESSAGE}, "", {MSG_VOLUME_FLOW_NOT_POSSIBLE, 1, 14, 10, 0, 0}},
      {"mass flow from a heater whose stream keeps its temperature", line(231), heater, 14, 10, FIELD_MASS_FLOW,
       {OK_IN_MESSAGE}, "", {MSG_MASS_FLOW_NOT_POSSIBLE, 1, 14, 10, 0, 0}},
      {"kv of steam whose outlet lies below the steam table", line(401),
       with(steam,
            {{10, 10, FIELD_PRESSURE, "1500"}, {16, 10, FIELD_PRESSURE, "900"}, {13, 10, FIELD_MASS_FLOW, "0.001"}}),
       12, 10, FIELD_KV, {OK_IN_MESSAGE}, "", {MSG_KV_NOT_POSSIBLE, 1, 12, 10, 0, 0}},
      // Saturated steam whose densities the table cannot give is no case of a too small kv.
      {"steam outlet pressure with the inlet below the steam table", line(401),
       with(steam, {{10, 10, FIELD_PRESSURE, "900"}, {12, 10, FIELD_KV, "10"}, {13, 10, FIELD_MASS_FLOW, "0.0005"}}),
       16, 10, FIELD_PRESSURE, {OK_IN_MESSAGE, OK_IN_MESSAGE}, "", {MSG_PRESSURE_NOT_POSSIBLE, 1, 16, 10, 0, 0}},
      {"steam outlet pressure whose search leaves the steam table", line(401),
       with(steam, {{10, 10, FIELD_PRESSURE, "1900"}, {12, 10, FIELD_KV, "10"}, {13, 10, FIELD_MASS_FLOW, "0.0005"}}),
       16, 10, FIELD_PRESSURE, {OK_IN_MESSAGE}, "", {MSG_PRESSURE_NOT_POSSIBLE, 1, 16, 10, 0, 0}},
  };
  for (const ButtonCase& c : cases) run_case(c);
}

// Zeros that the fields allow, or that a calculation stores as a true result, fed to every
// Calculate button: each stores a finite result its field can hold, or nothing with its own
// "not possible" message. A quantity whose field takes 0 (a flow, a pressure) keeps a result of
// 0; a diameter, kv, coefficient, area or duty of 0, a velocity without flow, or one below the
// smallest value of its field, is no result.
TEST_F(CalculateButton, ZeroInputsGiveAResultTheFieldHoldsOrTheRoutinesMessage) {
  const std::vector<Value> pressures = {{10, 10, FIELD_PRESSURE, "300000"}, {16, 10, FIELD_PRESSURE, "200000"}};
  const std::vector<Value> pipe_run = {{11, 10, FIELD_NOMINAL_DIAMETER, "0.05"}, {11, 10, FIELD_PIPE_LENGTH, "10"},
                                       {11, 10, FIELD_PIPE_ROUGHNESS, "0.05"},
                                       {11, 10, FIELD_KINEMATIC_VISCOSITY, "0.00001"}};
  // A gas at 0 K, the lowest temperature the field takes, with its standard density.
  const std::vector<Value> gas_at_0_k = {{10, 10, FIELD_STATE, "9"}, {10, 10, FIELD_TEMPERATURE, "0"},
                                         {10, 10, FIELD_STANDARD_DENSITY, "1.293"},
                                         {10, 10, FIELD_PRESSURE, "200000"}, {13, 10, FIELD_MASS_FLOW, "0.01"}};
  // The exchanger's tubes warmed from 283.15 K to 313.15 K by its shell cooled from 363.15 K to
  // 333.15 K: a mean temperature difference of 50 K.
  const std::vector<Value> exchanger = {{9, 11, FIELD_TEMPERATURE, "283.15"}, {13, 11, FIELD_TEMPERATURE, "313.15"},
                                        {11, 9, FIELD_TEMPERATURE, "363.15"}, {11, 13, FIELD_TEMPERATURE, "333.15"},
                                        {10, 10, FIELD_HEAT_DUTY, "0.00001"}};
  const ButtonCase cases[] = {
      // Nominal diameter and velocity of a pipe.
      {"diameter from a volume flow of 0", line(501),
       {{13, 10, FIELD_VOLUME_FLOW, "0"}, {13, 10, FIELD_VELOCITY, "1"}}, 11, 10, FIELD_NOMINAL_DIAMETER,
       {OK_IN_MESSAGE}, "", {MSG_DIAMETER_NOT_POSSIBLE, 1, 11, 10, 0, 0}},
      {"diameter from a velocity of 0", line(501),
       {{13, 10, FIELD_VOLUME_FLOW, "0.002"}, {13, 10, FIELD_VELOCITY, "0"}}, 11, 10, FIELD_NOMINAL_DIAMETER,
       {OK_IN_MESSAGE}, "", {MSG_DIAMETER_NOT_POSSIBLE, 1, 11, 10, 0, 0}},
      {"velocity from a volume flow of 0", line(501),
       {{11, 10, FIELD_NOMINAL_DIAMETER, "0.05"}, {15, 10, FIELD_VOLUME_FLOW, "0"}}, 13, 10, FIELD_VELOCITY,
       {OK_IN_MESSAGE}, "", {MSG_VELOCITY_NOT_POSSIBLE, 1, 13, 10, 0, 0}},
      {"velocity from a diameter of 0", line(501),
       {{11, 10, FIELD_NOMINAL_DIAMETER, "0"}, {15, 10, FIELD_VOLUME_FLOW, "0.002"}}, 13, 10, FIELD_VELOCITY,
       {OK_IN_MESSAGE}, "", {MSG_VELOCITY_NOT_POSSIBLE, 1, 13, 10, 0, 0}},
      // Zeta and kv of a valve.
      {"zeta from a kv of 0", line(401), {{11, 10, FIELD_NOMINAL_DIAMETER, "0.05"}, {12, 10, FIELD_KV, "0"}}, 12, 10,
       FIELD_ZETA, {OK_IN_MESSAGE}, "", {MSG_ZETA_NOT_POSSIBLE, 1, 12, 10, 0, 0}},
      {"kv of a liquid from a mass flow of 0", line(401),
       with(pressures, {{13, 10, FIELD_DENSITY, "1000"}, {13, 10, FIELD_MASS_FLOW, "0"}}), 12, 10, FIELD_KV,
       {OK_IN_MESSAGE}, "", {MSG_KV_NOT_POSSIBLE, 1, 12, 10, 0, 0}},
      {"kv of a gas at 0 K", line(401), with(gas_at_0_k, {{16, 10, FIELD_PRESSURE, "150000"}}), 12, 10, FIELD_KV,
       {OK_IN_MESSAGE}, "", {MSG_KV_NOT_POSSIBLE, 1, 12, 10, 0, 0}},
      {"kv in a pipe run without flow and a difference below 1 kPa", line(401),
       {{10, 10, FIELD_PRESSURE, "200500"}, {16, 10, FIELD_PRESSURE, "200000"}, {11, 10, FIELD_NOMINAL_DIAMETER, "0.05"},
        {11, 10, FIELD_PIPE_LENGTH, "10"}, {11, 10, FIELD_PIPE_ROUGHNESS, "0.05"}, {11, 10, FIELD_DENSITY, "1000"},
        {11, 10, FIELD_KINEMATIC_VISCOSITY, "0.000001"}, {13, 10, FIELD_VOLUME_FLOW, "0"}},
       12, 10, FIELD_KV, {OK_IN_MESSAGE}, "", {MSG_KV_NOT_POSSIBLE, 1, 12, 10, 0, 0}},
      {"kv below the smallest from the largest zeta and the smallest diameter", line(401),
       {{11, 10, FIELD_NOMINAL_DIAMETER, "0.00001"}, {12, 10, FIELD_ZETA, "100000"}}, 12, 10, FIELD_KV,
       {OK_IN_MESSAGE}, "", {MSG_KV_NOT_POSSIBLE, 1, 12, 10, 0, 0}},
      // Pressure of a line point.
      {"outlet pressure across a valve without flow", line(401),
       {{10, 10, FIELD_PRESSURE, "300000"}, {13, 10, FIELD_DENSITY, "1000"}, {12, 10, FIELD_KV, "10"},
        {13, 10, FIELD_MASS_FLOW, "0"}},
       16, 10, FIELD_PRESSURE, {}, "300000.0000000000", {}},
      {"outlet pressure of a gas at 0 K across a valve", line(401), with(gas_at_0_k, {{12, 10, FIELD_KV, "10"}}),
       16, 10, FIELD_PRESSURE, {OK_IN_MESSAGE}, "", {MSG_PRESSURE_NOT_POSSIBLE, 1, 16, 10, 0, 0}},
      {"outlet pressure of a gas at 0 K across a pipe run", line(501), with(gas_at_0_k, pipe_run), 16, 10,
       FIELD_PRESSURE, {OK_IN_MESSAGE}, "", {MSG_PRESSURE_NOT_POSSIBLE, 1, 16, 10, 0, 0}},
      // Volume flow and mass flow.
      {"volume flow from a mass flow of 0", line(501),
       {{13, 10, FIELD_MASS_FLOW, "0"}, {13, 10, FIELD_DENSITY, "1000"}}, 15, 10, FIELD_VOLUME_FLOW, {},
       "0.0000000000", {}},
      {"mass flow from a volume flow of 0", line(501),
       {{13, 10, FIELD_VOLUME_FLOW, "0"}, {13, 10, FIELD_DENSITY, "1000"}}, 15, 10, FIELD_MASS_FLOW, {},
       "0.0000000000", {}},
      {"mass flow of a gas at 0 K through a valve", line(401),
       {{10, 10, FIELD_STATE, "9"}, {10, 10, FIELD_TEMPERATURE, "0"}, {10, 10, FIELD_STANDARD_DENSITY, "1.293"},
        {10, 10, FIELD_PRESSURE, "200000"}, {16, 10, FIELD_PRESSURE, "150000"}, {12, 10, FIELD_KV, "10"}},
       14, 10, FIELD_MASS_FLOW, {OK_IN_MESSAGE}, "", {MSG_MASS_FLOW_NOT_POSSIBLE, 1, 14, 10, 0, 0}},
      // Temperature, heat duty, heat-transfer coefficient and area.
      {"temperature behind a fan whose inlet pressure is 0", line(351),
       {{11, 10, FIELD_TEMPERATURE, "300"}, {14, 10, FIELD_ADIABATIC_EXPONENT, "1.4"}}, 15, 10, FIELD_TEMPERATURE,
       {required("0"), required("100000"), OK_IN_MESSAGE}, "", {MSG_TEMPERATURE_NOT_POSSIBLE, 1, 15, 10, 0, 0}},
      {"heat duty of a heater from a mass flow of 0", line(231),
       {{11, 10, FIELD_MASS_FLOW, "0"}, {11, 10, FIELD_SPECIFIC_HEAT, "4.2"}, {11, 10, FIELD_TEMPERATURE, "300"},
        {13, 10, FIELD_TEMPERATURE, "350"}},
       12, 10, FIELD_HEAT_DUTY, {OK_IN_MESSAGE}, "", {MSG_HEAT_DUTY_NOT_POSSIBLE, 1, 12, 10, 0, 0}},
      {"coefficient below the smallest from the smallest duty", line_after_exchanger(),
       with(exchanger, {{10, 10, FIELD_HEAT_TRANSFER_AREA, "2"}}), 10, 10, FIELD_HEAT_TRANSFER_COEFFICIENT,
       {OK_IN_MESSAGE}, "", {MSG_COEFFICIENT_NOT_POSSIBLE, 1, 10, 10, 0, 0}},
      {"area below the smallest from the smallest duty", line_after_exchanger(),
       with(exchanger, {{10, 10, FIELD_HEAT_TRANSFER_COEFFICIENT, "1"}}), 10, 10, FIELD_HEAT_TRANSFER_AREA,
       {OK_IN_MESSAGE}, "", {MSG_AREA_NOT_POSSIBLE, 1, 10, 10, 0, 0}},
  };
  for (const ButtonCase& c : cases) run_case(c);
}

// Diameters are compared as numbers: a typed and a computed 0.05 are one diameter.
TEST_F(CalculateButton, EqualDiametersWrittenDifferentlyAreOneDiameter) {
  const ButtonCase c = {"velocity between a typed and a computed diameter of 0.05",
                        line(501),
                        {{11, 10, FIELD_NOMINAL_DIAMETER, "0.0500000000000000"},
                         {13, 10, FIELD_NOMINAL_DIAMETER, "0.0500000007"},
                         {15, 10, FIELD_VOLUME_FLOW, "0.002"}},
                        12,
                        10,
                        FIELD_VELOCITY,
                        {},
                        "1.0185917616",
                        {}};
  run_case(c);
}

// The checks before the calculation report what is wrong with the sheet and nothing else: each
// case computes the velocity of a pipe (DN 0.05 m, 0.002 m3/s) after the checks have spoken.
TEST_F(CalculateButton, SheetChecksBeforeTheCalculation) {
  constexpr std::string_view VELOCITY = "1.0185917616";
  auto pipe_at = [](int x, int y, const std::vector<Value>& more) {
    return with({{x, y, FIELD_NOMINAL_DIAMETER, "0.05"}, {x, y, FIELD_VOLUME_FLOW, "0.002"}}, more);
  };
  // Steam at 1 bar on the inlet, 200 C only behind the throttling valve; an unrelated line at
  // (30,10) to (32,10) with a temperature of its own is scanned after it.
  std::vector<Cell> steam_and_other_line = line(401);
  steam_and_other_line.insert(steam_and_other_line.end(), {{30, 10, 611}, {31, 10, 501}, {32, 10, 621}});
  // A fan and a pump in one line: the fan carries gas, water follows it, steam follows the pump.
  const std::vector<Cell> fan_and_pump = line(351, 311);
  // The exchanger's tubes carry the line; its shell has no line.
  const std::vector<Cell> shell_unused = {{8, 11, 611},  {9, 11, 501},  {10, 10, 201}, {13, 11, 501},
                                          {14, 11, 501}, {15, 11, 501}, {16, 11, 621}};
  const ButtonCase cases[] = {
      {"kinematic viscosities 1e-6 and 5e-5 on one line", line(501),
       pipe_at(13, 10,
               {{11, 10, FIELD_KINEMATIC_VISCOSITY, "0.000001"}, {15, 10, FIELD_KINEMATIC_VISCOSITY, "0.00005"}}),
       13, 10, FIELD_VELOCITY, {OK_IN_MESSAGE}, VELOCITY, {231, 2, 11, 10, 15, 10}},
      {"temperatures 299.9999999 K and 300 K agree", line(501),
       pipe_at(13, 10, {{11, 10, FIELD_TEMPERATURE, "299.9999999"}, {15, 10, FIELD_TEMPERATURE, "300"}}), 13, 10,
       FIELD_VELOCITY, {}, VELOCITY, {}},
      {"an unrelated line does not bring the steam table into the check", steam_and_other_line,
       pipe_at(31, 10, {{10, 10, FIELD_MEDIUM, "1"}, {10, 10, FIELD_STATE, "8"}, {10, 10, FIELD_PRESSURE, "100000"},
                        {12, 10, FIELD_KV, "10"}, {14, 10, FIELD_TEMPERATURE, "473.15"},
                        {31, 10, FIELD_TEMPERATURE, "300"}}),
       31, 10, FIELD_VELOCITY, {}, VELOCITY, {}},
      {"water behind a fan hides no pump check", fan_and_pump,
       pipe_at(15, 10, {{12, 10, FIELD_STATE, "9"}, {13, 10, FIELD_STATE, "5"}, {16, 10, FIELD_STATE, "8"}}), 15, 10,
       FIELD_VELOCITY, {OK_IN_MESSAGE, OK_IN_MESSAGE}, VELOCITY, {109, 2, 14, 10, 16, 10}},
      {"an exchanger circuit without lines is no open connection", shell_unused, pipe_at(14, 11, {}), 14, 11,
       FIELD_VELOCITY, {}, VELOCITY, {}},
  };
  for (const ButtonCase& c : cases) run_case(c);
}

}  // namespace
}  // namespace veskaro
