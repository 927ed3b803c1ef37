// The pressure calculation of inlets, outlets, tees and machines, across the kv of valves and
// across pipe runs, with prompts and messages answered by script.

#include "hydraulic_fixture.h"

namespace veskaro {
namespace {

constexpr int INLET_X = 10, OUTLET_X = 16, Y = 10;

using Pressure = HydraulicTest;

// A pipe run whose friction loss is worked out by hand: d = 0.1 m, L = 100 m, k = 0.05 mm,
// nu = 1e-6 m²/s, w = 2 m/s, rho = 1000 kg/m³ gives dp = 37634.46875 Pa (see the formula tests).
std::vector<Value> pipe_run_at(int x, std::vector<Value> more) {
  for (const Value& v : std::vector<Value>{{x, Y, FIELD_NOMINAL_DIAMETER, "0.1"},
                                           {x, Y, FIELD_PIPE_LENGTH, "100"},
                                           {x, Y, FIELD_PIPE_ROUGHNESS, "0.05"},
                                           {x, Y, FIELD_KINEMATIC_VISCOSITY, "0.000001"},
                                           {x, Y, FIELD_VELOCITY, "2"},
                                           {x, Y, FIELD_DENSITY, "1000"}})
    more.push_back(v);
  return more;
}

// ---------------------------------------------------------------------------------------------
// Across valves
// ---------------------------------------------------------------------------------------------

struct ValveCase {
  const char* name;
  const char* p2;
  const char* p1;  // computed at the inlet
};

TEST_F(Pressure, LiquidInletPressureAcrossAValveIsRoundedHalfToEven) {
  // dp = (36 * 10 / 36)^2 * 1e6 / 1000 = 100000 Pa
  const ValveCase cases[] = {
      {"whole", "200000", "300000.0000000000"},
      {"fraction below one half", "200000.3", "300000.0000000000"},
      {"even plus one half", "200000.5", "300000.0000000000"},
      {"odd plus one half", "200001.5", "300002.0000000000"},
  };
  for (const ValveCase& c : cases) {
    SCOPED_TRACE(c.name);
    sheet(401, 501,
          {{OUTLET_X, Y, FIELD_PRESSURE, c.p2},
           {INLET_X, Y, FIELD_PRESSURE, "999"},
           {11, Y, FIELD_DENSITY, "1000"},
           {11, Y, FIELD_MASS_FLOW, "10"},
           {12, Y, FIELD_KV, "36"}});
    calc_pressure(INLET_X, Y);
    EXPECT_EQ(at(INLET_X, Y, FIELD_PRESSURE), c.p1);
    EXPECT_EQ(shown_message_count, 0);
    EXPECT_EQ(script_remaining(), 0);
  }
}

TEST_F(Pressure, LiquidOutletPressureAcrossAValve) {
  sheet(401, 501,
        {{INLET_X, Y, FIELD_PRESSURE, "300000"},
         {11, Y, FIELD_DENSITY, "1000"},
         {11, Y, FIELD_MASS_FLOW, "10"},
         {12, Y, FIELD_KV, "36"}});
  calc_pressure(OUTLET_X, Y);
  EXPECT_EQ(at(OUTLET_X, Y, FIELD_PRESSURE), "200000.0000000000");

  // The valve would need more than the inlet pressure.
  sheet(401, 501,
        {{INLET_X, Y, FIELD_PRESSURE, "50000"},
         {11, Y, FIELD_DENSITY, "1000"},
         {11, Y, FIELD_MASS_FLOW, "10"},
         {12, Y, FIELD_KV, "36"}});
  answer_messages(1);
  calc_pressure(OUTLET_X, Y);
  EXPECT_EQ(last_message(), (ShownMessage{MSG_VALVE_KV_TOO_SMALL, 1, 12, Y, 0, 0}));
  EXPECT_EQ(at(OUTLET_X, Y, FIELD_PRESSURE), "");
}

TEST_F(Pressure, AirInletPressureSearchedUpwardsInSteps) {
  // mcap(P) = 10 * 1.456e-6 * sqrt((P - 1e5) * 1e5 * 1.293 / 293.15): 0.0493 at 126000, 0.0502 at
  // 127000, so a flow of 0.05 kg/s needs 127000 Pa.
  auto air_line = [](const char* mass_flow) {
    return std::vector<Value>{{INLET_X, Y, FIELD_MEDIUM, "4"},       {INLET_X, Y, FIELD_STATE, "9"},
                              {INLET_X, Y, FIELD_TEMPERATURE, "293.15"}, {OUTLET_X, Y, FIELD_PRESSURE, "100000"},
                              {11, Y, FIELD_MASS_FLOW, mass_flow},   {12, Y, FIELD_KV, "10"}};
  };
  sheet(401, 501, air_line("0.05"));
  calc_pressure(INLET_X, Y);
  EXPECT_EQ(at(INLET_X, Y, FIELD_PRESSURE), "127000.0000000000");
  EXPECT_EQ(script_remaining(), 0);

  // 0.1 kg/s would need about 207000 Pa: beyond 2.05 p2 the valve is too small.
  sheet(401, 501, air_line("0.1"));
  answer_messages(1);
  calc_pressure(INLET_X, Y);
  EXPECT_EQ(last_message(), (ShownMessage{MSG_VALVE_KV_TOO_SMALL, 1, 12, Y, 0, 0}));
  EXPECT_EQ(at(INLET_X, Y, FIELD_PRESSURE), "");
}

TEST_F(Pressure, ValvesAndPipesWithoutAKnownDiameterAskForTheKvAtTheFirstValve) {
  sheet(401, 401,
        {{OUTLET_X, Y, FIELD_PRESSURE, "200000"}, {11, Y, FIELD_DENSITY, "1000"}, {11, Y, FIELD_MASS_FLOW, "10"}});
  dont_know(WIN_PROMPT_HELPFUL);        // diameter
  type_into(WIN_PROMPT_REQUIRED, "36");  // kv of the section, asked at the first valve
  calc_pressure(INLET_X, Y);
  EXPECT_EQ(number_at(12, Y, FIELD_KV), 36.0);
  EXPECT_EQ(at(INLET_X, Y, FIELD_PRESSURE), "300000.0000000000");

  sheet(401, 401,
        {{OUTLET_X, Y, FIELD_PRESSURE, "200000"}, {11, Y, FIELD_DENSITY, "1000"}, {11, Y, FIELD_MASS_FLOW, "10"}});
  dont_know(WIN_PROMPT_HELPFUL);
  dont_know(WIN_PROMPT_REQUIRED);
  answer_messages(1);
  calc_pressure(INLET_X, Y);
  EXPECT_EQ(last_message(), (ShownMessage{MSG_PRESSURE_NOT_POSSIBLE, 1, INLET_X, Y, 0, 0}));
}

// ---------------------------------------------------------------------------------------------
// Across a pipe run
// ---------------------------------------------------------------------------------------------

TEST_F(Pressure, PipeRunUpAndDownstream) {
  sheet(501, 501, pipe_run_at(13, {{INLET_X, Y, FIELD_PRESSURE, "300000"}}));
  calc_pressure(OUTLET_X, Y);
  EXPECT_EQ(at(OUTLET_X, Y, FIELD_PRESSURE), "262365.5312500000");

  sheet(501, 501, pipe_run_at(13, {{OUTLET_X, Y, FIELD_PRESSURE, "200000"}}));
  calc_pressure(INLET_X, Y);
  EXPECT_EQ(at(INLET_X, Y, FIELD_PRESSURE), "237634.4687500000");
  EXPECT_EQ(script_remaining(), 0);
}

TEST_F(Pressure, LiquidOutletSlightlyBelowZeroIsZeroFurtherBelowIsMessage38) {
  sheet(501, 501, pipe_run_at(13, {{INLET_X, Y, FIELD_PRESSURE, "32634.46875"}}));  // -5000
  calc_pressure(OUTLET_X, Y);
  EXPECT_EQ(at(OUTLET_X, Y, FIELD_PRESSURE), "0.0000000000");

  sheet(501, 501, pipe_run_at(13, {{INLET_X, Y, FIELD_PRESSURE, "27634"}}));  // -10000.47
  answer_messages(1);
  calc_pressure(OUTLET_X, Y);
  EXPECT_EQ(last_message(), (ShownMessage{MSG_INLET_PRESSURE_TOO_LOW, 1, INLET_X, Y, 0, 0}));
  EXPECT_EQ(at(OUTLET_X, Y, FIELD_PRESSURE), "");
}

TEST_F(Pressure, GasOutletBelowHalfTheInletIsMessage38) {
  // rho = 50 (a gas for this step): dp = 1881.72 Pa, more than half of 3000 Pa.
  std::vector<Value> values = pipe_run_at(13, {{INLET_X, Y, FIELD_PRESSURE, "3000"}});
  for (Value& v : values)
    if (v.k == FIELD_DENSITY) v.text = "50";
  sheet(501, 501, values);
  answer_messages(1);
  calc_pressure(OUTLET_X, Y);
  EXPECT_EQ(last_message(), (ShownMessage{MSG_INLET_PRESSURE_TOO_LOW, 1, INLET_X, Y, 0, 0}));
}

TEST_F(Pressure, PipeRunAsksLengthViscosityAndRoughness) {
  sheet(501, 501,
        {{INLET_X, Y, FIELD_PRESSURE, "300000"},
         {13, Y, FIELD_NOMINAL_DIAMETER, "0.1"},
         {13, Y, FIELD_VELOCITY, "2"},
         {13, Y, FIELD_DENSITY, "1000"}});
  type_into(WIN_PROMPT_REQUIRED, "100");    // length, at the first pipe
  type_into(WIN_PROMPT_HELPFUL, "0.001");   // dynamic viscosity: nu = 0.001 / 1000
  type_into(WIN_PROMPT_REQUIRED, "0.05");   // roughness
  calc_pressure(OUTLET_X, Y);
  EXPECT_EQ(number_at(11, Y, FIELD_PIPE_LENGTH), 100.0);
  EXPECT_EQ(number_at(11, Y, FIELD_PIPE_ROUGHNESS), 0.05);
  EXPECT_NEAR(number_at(OUTLET_X, Y, FIELD_PRESSURE), 262365.53, 0.5);
}

// ---------------------------------------------------------------------------------------------
// The pressure points
// ---------------------------------------------------------------------------------------------

TEST_F(Pressure, PumpSuctionAndDischargeSides) {
  sheet(311, 501, pipe_run_at(11, {{INLET_X, Y, FIELD_PRESSURE, "300000"}}));
  data_window_field = FIELD_INLET_PRESSURE;
  calc_pressure(12, Y);
  EXPECT_EQ(at(12, Y, FIELD_INLET_PRESSURE), "262365.5312500000");

  sheet(311, 501, pipe_run_at(13, {{OUTLET_X, Y, FIELD_PRESSURE, "200000"}}));
  data_window_field = FIELD_OUTLET_PRESSURE;
  calc_pressure(12, Y);
  EXPECT_EQ(at(12, Y, FIELD_OUTLET_PRESSURE), "237634.4687500000");
  EXPECT_EQ(at(12, Y, FIELD_INLET_PRESSURE), "");
}

// Tee 513 at (10, 10): an inlet above feeds it, its left and bottom legs run to outlets.
void load_tee(const std::vector<Value>& values) {
  load_query_sheet({{10, 8, 612}, {10, 9, 502}, {10, 10, 513}, {9, 10, 501}, {8, 10, 623}, {10, 11, 502}, {10, 12, 622}},
                   values,
                   {{10, 8, DIR_DOWN}, {10, 9, DIR_DOWN}, {10, 10, DIR_DOWN}, {9, 10, DIR_LEFT}, {8, 10, DIR_LEFT},
                    {10, 11, DIR_DOWN}, {10, 12, DIR_DOWN}});
  tee_flow_top[10][10] = DIR_DOWN;
  tee_flow_left[10][10] = DIR_LEFT;
  tee_flow_bottom[10][10] = DIR_DOWN;
}

TEST_F(Pressure, TeeFromItsOneBranchPressure) {
  std::vector<Value> values = {{10, 9, FIELD_NOMINAL_DIAMETER, "0.1"},        {10, 9, FIELD_PIPE_LENGTH, "100"},
                               {10, 9, FIELD_PIPE_ROUGHNESS, "0.05"},         {10, 9, FIELD_KINEMATIC_VISCOSITY, "0.000001"},
                               {10, 9, FIELD_VELOCITY, "2"},                  {10, 9, FIELD_DENSITY, "1000"},
                               {10, 8, FIELD_PRESSURE, "300000"},             {10, 10, FIELD_PRESSURE, "old"}};
  load_tee(values);
  prepare_run();
  calc_pressure(10, 10);
  EXPECT_EQ(at(10, 10, FIELD_PRESSURE), "262365.5312500000");
}

TEST_F(Pressure, TeeWithoutOrWithSeveralBranchPressures) {
  load_tee({});
  prepare_run();
  answer_messages(1);
  calc_pressure(10, 10);
  EXPECT_EQ(last_message(), (ShownMessage{MSG_NEED_A_PRESSURE, 1, 10, 10, 0, 0}));

  load_tee({{10, 8, FIELD_PRESSURE, "300000"}, {10, 12, FIELD_PRESSURE, "100000"}});
  prepare_run();
  answer_messages(1);
  calc_pressure(10, 10);
  EXPECT_EQ(last_message(), (ShownMessage{MSG_WHICH_PRESSURE, 2, 10, 12, 10, 8}));
}

TEST_F(Pressure, SectionMessages) {
  // Neither point has a pressure.
  sheet(501, 501, pipe_run_at(13, {}));
  answer_messages(1);
  calc_pressure(OUTLET_X, Y);
  EXPECT_EQ(last_message(), (ShownMessage{MSG_NEED_A_PRESSURE, 2, INLET_X, Y, OUTLET_X, Y}));

  // Two diameters between the points.
  sheet(501, 501, pipe_run_at(13, {{INLET_X, Y, FIELD_PRESSURE, "300000"}, {15, Y, FIELD_NOMINAL_DIAMETER, "0.08"}}));
  answer_messages(1);
  calc_pressure(OUTLET_X, Y);
  EXPECT_EQ(last_message(), (ShownMessage{MSG_TWO_DIAMETERS, 2, 13, Y, 15, Y}));

  // Nothing between an inlet and an outlet joined by an elbow.
  load_query_sheet({{10, 10, 611}, {11, 10, 523}, {11, 11, 622}}, {{10, 10, FIELD_PRESSURE, "300000"}},
                   {{10, 10, DIR_RIGHT}, {11, 10, DIR_DOWN}, {11, 11, DIR_DOWN}});
  prepare_run();
  answer_messages(1);
  calc_pressure(11, 11);
  EXPECT_EQ(last_message(), (ShownMessage{MSG_NEED_DIAMETER_OR_KV, 2, 10, 10, 11, 11}));
}

TEST_F(Pressure, SaturatedSteamTakesTheSaturationPressureAtTheTemperature) {
  sheet(501, 501, {{INLET_X, Y, FIELD_MEDIUM, "1"}, {INLET_X, Y, FIELD_STATE, "8"}, {15, Y, FIELD_TEMPERATURE, "453.15"}});
  calc_pressure(OUTLET_X, Y);
  look_up_medium_properties("", "453.15", "1", "8");
  ASSERT_FALSE(wk_saturation_pressure_prop.empty());
  EXPECT_EQ(at(OUTLET_X, Y, FIELD_PRESSURE), wk_saturation_pressure_prop);
  EXPECT_NEAR(number_at(OUTLET_X, Y, FIELD_PRESSURE), 1.0e6, 0.05e6);  // about 10 bar at 180 °C
  EXPECT_EQ(shown_message_count, 0);
  EXPECT_EQ(script_remaining(), 0);
}

}  // namespace
}  // namespace veskaro

namespace veskaro {
namespace {

using SteamValve = HydraulicTest;

// Saturated steam through a kv-10 valve from 10 bar, line density 5 kg/m³ on the clicked outlet's
// side of the valve (the density search does not pass a valve with a kv): the critical flow is
// 10 * 1.9837e-5 * sqrt(1e6 * 5) = 0.443568 kg/s.
std::vector<Value> steam_line(const char* mass_flow) {
  return {{10, 10, FIELD_MEDIUM, "1"},    {10, 10, FIELD_STATE, "8"},          {10, 10, FIELD_PRESSURE, "1000000"},
          {13, 10, FIELD_DENSITY, "5"},   {13, 10, FIELD_MASS_FLOW, mass_flow}, {12, 10, FIELD_KV, "10"}};
}

TEST_F(SteamValve, NearTheCriticalFlowTakesHalfTheInletPressure) {
  sheet(401, 501, steam_line("0.44"));  // 1.02 m >= critical >= m
  calc_pressure(16, 10);
  EXPECT_EQ(at(16, 10, FIELD_PRESSURE), "500000.0000000000");

  sheet(401, 501, steam_line("0.45"));  // above the critical flow
  answer_messages(1);
  calc_pressure(16, 10);
  EXPECT_EQ(last_message(), (ShownMessage{MSG_VALVE_KV_TOO_SMALL, 1, 12, 10, 0, 0}));
  EXPECT_EQ(at(16, 10, FIELD_PRESSURE), "");
}

TEST_F(SteamValve, BelowTheCriticalFlowSearchesDownInWholeKilopascals) {
  sheet(401, 501, steam_line("0.2"));
  calc_pressure(16, 10);
  const double p2 = number_at(16, 10, FIELD_PRESSURE);
  EXPECT_GT(p2, 500000.0);
  EXPECT_LT(p2, 1000000.0);
  EXPECT_EQ(std::fmod(p2, 1000.0), 0.0);
  EXPECT_EQ(shown_message_count, 0);
}

}  // namespace
}  // namespace veskaro

namespace veskaro {
namespace {

using VesselSection = HydraulicTest;

TEST_F(VesselSection, OutletBelowAVesselIsWalkedFromTheBottomNozzle) {
  // Vessel anchored at (10,10), its bottom nozzle (11,14), pipes (11,15) and (11,16), outlet (11,17).
  load_query_sheet({{10, 10, 101}, {11, 15, 502}, {11, 16, 502}, {11, 17, 622}},
                   {{10, 10, FIELD_PRESSURE, "300000"},
                    {11, 15, FIELD_NOMINAL_DIAMETER, "0.1"},
                    {11, 15, FIELD_PIPE_LENGTH, "60"},
                    {11, 16, FIELD_PIPE_LENGTH, "40"},
                    {11, 15, FIELD_PIPE_ROUGHNESS, "0.05"},
                    {11, 15, FIELD_KINEMATIC_VISCOSITY, "0.000001"},
                    {11, 15, FIELD_VELOCITY, "2"},
                    {11, 15, FIELD_DENSITY, "1000"}},
                   {{11, 14, DIR_DOWN}, {11, 15, DIR_DOWN}, {11, 16, DIR_DOWN}, {11, 17, DIR_DOWN}});
  prepare_run();
  calc_pressure(11, 17);
  EXPECT_EQ(segment_direction, DIR_DOWN);
  EXPECT_EQ(at(11, 17, FIELD_PRESSURE), "262365.5312500000");  // the two lengths add up to 100 m
  EXPECT_EQ(script_remaining(), 0);
}

}  // namespace
}  // namespace veskaro

namespace veskaro {
namespace {

using GasValve = HydraulicTest;

// A gas without a medium through a kv-10 valve: density 1.2 on the outlet side, standard density
// 1.293, 293.15 K at the inlet.
std::vector<Value> gas_line(const char* p_inlet, const char* p_outlet, const char* mass_flow) {
  std::vector<Value> values = {{10, 10, FIELD_TEMPERATURE, "293.15"}, {13, 10, FIELD_DENSITY, "1.2"},
                               {13, 10, FIELD_STANDARD_DENSITY, "1.293"}, {13, 10, FIELD_MASS_FLOW, mass_flow},
                               {12, 10, FIELD_KV, "10"}};
  if (*p_inlet) values.push_back({10, 10, FIELD_PRESSURE, p_inlet});
  if (*p_outlet) values.push_back({16, 10, FIELD_PRESSURE, p_outlet});
  return values;
}

TEST_F(GasValve, IdealGasOutletPressureSearchedDownWithoutTolerance) {
  // mcap(P) = 10 * 1.456e-6 * sqrt((2e5 - P) * P * 1.293 / 293.15) first exceeds 0.05 kg/s at
  // 185000 Pa (0.0499 at 186000).
  sheet(401, 501, gas_line("200000", "", "0.05"));
  calc_pressure(16, 10);
  EXPECT_EQ(at(16, 10, FIELD_PRESSURE), "185000.0000000000");
  EXPECT_EQ(shown_message_count, 0);
  EXPECT_EQ(script_remaining(), 0);

  // p1 = 20000 and a flow just below the critical one: 10000 Pa passes a little less, and the
  // next trial, 9000 Pa, lies below p1 / 2.2 before any passes it: the valve's kv is too small.
  sheet(401, 501, gas_line("20000", "", "0.0096710"));
  answer_messages(1);
  calc_pressure(16, 10);
  EXPECT_EQ(at(16, 10, FIELD_PRESSURE), "");
  EXPECT_EQ(last_message(), (ShownMessage{MSG_VALVE_KV_TOO_SMALL, 1, 12, 10, 0, 0}));
}

TEST_F(GasValve, InletSearchBelow20000PaEndingAtTwiceThePressureSaysTheKvIsTooSmall) {
  // p2 = 10600: the trials end past 2.1 p2 = 22260 before one passes 2.05 p2 = 21730.
  sheet(401, 501, gas_line("", "10600", "1"));
  answer_messages(1);
  calc_pressure(10, 10);
  EXPECT_EQ(at(10, 10, FIELD_PRESSURE), "");
  EXPECT_EQ(last_message(), (ShownMessage{MSG_VALVE_KV_TOO_SMALL, 1, 12, 10, 0, 0}));

  // p2 = 10000: the trial 21000 passes 2.05 p2 first.
  sheet(401, 501, gas_line("", "10000", "1"));
  answer_messages(1);
  calc_pressure(10, 10);
  EXPECT_EQ(last_message(), (ShownMessage{MSG_VALVE_KV_TOO_SMALL, 1, 12, 10, 0, 0}));
}

}  // namespace
}  // namespace veskaro
