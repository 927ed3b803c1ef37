// The prompts of the flow routes on workspace values set by hand, and the volume-flow and
// mass-flow calculations on small lines with their prompts answered by script.

#include <cmath>

#include "hydraulic_fixture.h"
#include "hydraulics/flows.h"

namespace veskaro {
namespace {

constexpr int PX = 12, PY = 10;  // the clicked pipe in the middle of the line

// ---------------------------------------------------------------------------------------------
// Prompts
// ---------------------------------------------------------------------------------------------

class FlowPrompts : public HydraulicTest {
 protected:
  // A line with a valve at (14,10); the workspace as a gathering on it leaves it, with the cells
  // of the slots on the line.
  void SetUp() override {
    HydraulicTest::SetUp();
    sheet(501, 401);
    reset_calc_working_set();
    wk_pressure_upstream_kind = std::string(PRESSURE_NORMAL);
    wk_pressure_downstream_kind = std::string(PRESSURE_NORMAL);
    wk_pressure_upstream_x = 10, wk_pressure_upstream_y = 10;
    wk_pressure_downstream_x = 16, wk_pressure_downstream_y = 10;
    for (std::int16_t* px : {&wk_diameter_x, &wk_pipe_length_x, &wk_density_x, &wk_kinematic_viscosity_x,
                             &wk_dynamic_viscosity_x, &wk_roughness_x, &wk_temperature_upstream_x,
                             &wk_normal_density_x, &wk_mass_flow_x, &wk_volume_flow_x, &wk_velocity_x,
                             &wk_specific_heat_x, &wk_heat_of_evaporation_x})
      *px = 13;
    for (std::int16_t* py : {&wk_diameter_y, &wk_pipe_length_y, &wk_density_y, &wk_kinematic_viscosity_y,
                             &wk_dynamic_viscosity_y, &wk_roughness_y, &wk_temperature_upstream_y,
                             &wk_normal_density_y, &wk_mass_flow_y, &wk_volume_flow_y, &wk_velocity_y,
                             &wk_specific_heat_y, &wk_heat_of_evaporation_y})
      *py = 10;
    wk_kv_x = 14, wk_kv_y = 10;
  }
};

TEST_F(FlowPrompts, PressurePointsAreAskedByTheirKind) {
  wk_pressure_upstream_kind = std::string(PRESSURE_TRAP_OUTLET);
  wk_pressure_downstream_kind = std::string(PRESSURE_TRAP_INLET);
  type_into(WIN_PROMPT_REQUIRED, "200000");
  type_into(WIN_PROMPT_REQUIRED, "100000");
  ask_mass_flow_inputs_pressure_difference(PX, PY);
  EXPECT_EQ(number_at(10, 10, FIELD_TRAP_OUTLET_PRESSURE), 200000.0);
  EXPECT_EQ(number_at(16, 10, FIELD_TRAP_INLET_PRESSURE), 100000.0);
  EXPECT_FALSE(result_text.empty());
  EXPECT_NE(result_text, ANSWER_CANCEL);
  EXPECT_EQ(script_remaining(), 0);

  // a kind that names no field is not asked: the flow cannot be calculated
  reset_calc_working_set();
  wk_pressure_upstream_kind = "";
  ask_volume_flow_inputs_pressure_difference(PX, PY);
  EXPECT_EQ(result_text, "");
}

TEST_F(FlowPrompts, OutletPressureAboveInletIsRefusedBeforeAnythingElse) {
  wk_pressure_upstream = "200000";
  wk_pressure_downstream = "300000";
  wk_valve_on_segment = "ja";
  wk_pipe_present = "nein";
  wk_medium = "1";
  answer_messages(1);
  ask_volume_flow_inputs_pressure_difference(PX, PY);
  EXPECT_EQ(result_text, CHECK_FAILED);
  EXPECT_EQ(last_message(), (ShownMessage{MSG_OUTLET_ABOVE_INLET, 2, 10, 10, 16, 10}));
  EXPECT_EQ(script_remaining(), 0);

  // equal pressures pass and the kv of the valve is asked
  wk_pressure_downstream = "200000";
  type_into(WIN_PROMPT_REQUIRED, "10");
  ask_volume_flow_inputs_pressure_difference(PX, PY);
  EXPECT_EQ(read_decimal_number(wk_kv), 10.0);
  EXPECT_EQ(shown_message_count, 1);
  EXPECT_EQ(script_remaining(), 0);
}

TEST_F(FlowPrompts, ValveAndPipeAskDiameterFirstThenKv) {
  wk_pressure_upstream = "200000";
  wk_pressure_downstream = "100000";
  wk_valve_on_segment = "ja";
  wk_pipe_present = "ja";
  wk_medium = "1";
  dont_know(WIN_PROMPT_HELPFUL);       // diameter
  type_into(WIN_PROMPT_REQUIRED, "10");  // kv
  ask_volume_flow_inputs_pressure_difference(PX, PY);
  EXPECT_EQ(wk_diameter, "");
  EXPECT_EQ(read_decimal_number(wk_kv), 10.0);
  EXPECT_EQ(script_remaining(), 0);

  // a diameter given skips the kv; the pipe run then needs its length, density, viscosity and
  // roughness, and a known dynamic viscosity gives the kinematic one without a prompt
  wk_kv.clear();
  wk_pipe_length = "100";
  wk_density = "1000";
  wk_dynamic_viscosity = "0.001";
  type_into(WIN_PROMPT_HELPFUL, "50");    // diameter, in mm
  type_into(WIN_PROMPT_REQUIRED, "0.1");  // roughness
  ask_mass_flow_inputs_pressure_difference(PX, PY);
  EXPECT_EQ(wk_kv, "");
  EXPECT_EQ(read_decimal_number(wk_diameter), 0.05);
  EXPECT_NEAR(read_decimal_number(wk_kinematic_viscosity), 1e-6, 1e-12);
  EXPECT_EQ(read_decimal_number(wk_roughness), 0.1);
  EXPECT_EQ(script_remaining(), 0);
}

TEST_F(FlowPrompts, ViscosityIsAskedKinematicFirstThenDynamic) {
  wk_pressure_upstream = "200000";
  wk_pressure_downstream = "100000";
  wk_diameter = "0.05";
  wk_pipe_length = "100";
  wk_density = "500";
  wk_roughness = "0.1";
  dont_know(WIN_PROMPT_HELPFUL);             // kinematic viscosity
  type_into(WIN_PROMPT_REQUIRED, "0.001");  // dynamic viscosity
  ask_volume_flow_inputs_pressure_difference(PX, PY);
  EXPECT_NEAR(read_decimal_number(wk_kinematic_viscosity), 2e-6, 1e-12);
  EXPECT_EQ(script_remaining(), 0);
}

TEST_F(FlowPrompts, GasThroughAValveWithoutMedium) {
  wk_pressure_upstream = "200000";
  wk_pressure_downstream = "100000";
  wk_kv = "10";
  dont_know(WIN_PROMPT_HELPFUL);             // density
  type_into(WIN_PROMPT_REQUIRED, "1.293");  // standard density
  type_into(WIN_PROMPT_REQUIRED, "293.15");  // upstream temperature
  ask_volume_flow_inputs_pressure_difference(PX, PY);
  EXPECT_EQ(read_decimal_number(wk_normal_density), 1.293);
  EXPECT_EQ(number_at(13, 10, FIELD_TEMPERATURE), 293.15);
  EXPECT_EQ(script_remaining(), 0);

  // a gas density given needs the temperature; a liquid one does not; behind the valve the
  // downstream density is asked at the downstream pressure point
  reset_calc_working_set();
  wk_pressure_upstream = "200000";
  wk_pressure_downstream = "100000";
  wk_kv = "10";
  wk_point_location = std::string(POINT_BEHIND_RESISTANCE);
  type_into(WIN_PROMPT_HELPFUL, "1.5");      // density
  type_into(WIN_PROMPT_REQUIRED, "0.8");     // density behind the valve
  type_into(WIN_PROMPT_REQUIRED, "293.15");  // upstream temperature
  ask_volume_flow_inputs_pressure_difference(PX, PY);
  EXPECT_EQ(read_decimal_number(wk_density_downstream), 0.8);
  EXPECT_EQ(number_at(16, 10, FIELD_DENSITY), 0.8);
  EXPECT_EQ(script_remaining(), 0);

  reset_calc_working_set();
  wk_pressure_upstream = "200000";
  wk_pressure_downstream = "100000";
  wk_kv = "10";
  wk_density = "998";
  ask_volume_flow_inputs_pressure_difference(PX, PY);
  EXPECT_EQ(wk_temperature_upstream, "");
  EXPECT_EQ(script_remaining(), 0);
}

TEST_F(FlowPrompts, AirTakesBothDensitiesFromTheLookup) {
  wk_pressure_upstream = "200000";
  wk_pressure_downstream = "100000";
  wk_kv = "10";
  wk_medium = "4";
  wk_state = "9";
  wk_point_location = std::string(POINT_BEHIND_RESISTANCE);
  type_into(WIN_PROMPT_REQUIRED, "293.15");  // upstream temperature; no density prompt follows
  ask_volume_flow_inputs_pressure_difference(PX, PY);
  EXPECT_NEAR(read_decimal_number(wk_density), 2.38, 0.02);
  EXPECT_NEAR(read_decimal_number(wk_density_downstream), 1.19, 0.01);
  EXPECT_EQ(script_remaining(), 0);

  // the mass-flow member asks the temperature only
  reset_calc_working_set();
  wk_pressure_upstream = "200000";
  wk_pressure_downstream = "100000";
  wk_kv = "10";
  wk_medium = "4";
  type_into(WIN_PROMPT_REQUIRED, "293.15");
  ask_mass_flow_inputs_pressure_difference(PX, PY);
  EXPECT_EQ(wk_density, "");
  EXPECT_EQ(script_remaining(), 0);
}

TEST_F(FlowPrompts, OtherFlowAndVelocity) {
  type_into(WIN_PROMPT_REQUIRED, "2");
  dont_know(WIN_PROMPT_REQUIRED);
  ask_volume_flow_inputs_mass_flow(PX, PY);
  EXPECT_EQ(read_decimal_number(wk_mass_flow), 2.0);
  EXPECT_EQ(result_text, "");

  reset_calc_working_set();
  dont_know(WIN_PROMPT_HELPFUL);
  type_into(WIN_PROMPT_HELPFUL, "1000");
  ask_mass_flow_inputs_volume_flow_optional(PX, PY);
  EXPECT_EQ(read_decimal_number(wk_density), 1000.0);
  EXPECT_NE(result_text, "");

  reset_calc_working_set();
  wk_diameter = "0.1";
  cancel(WIN_PROMPT_HELPFUL);
  ask_volume_flow_inputs_velocity(PX, PY);
  EXPECT_EQ(result_text, ANSWER_CANCEL);
  EXPECT_EQ(script_remaining(), 0);

  // nothing to ask answers neither cancel nor "not possible"
  reset_calc_working_set();
  wk_mass_flow = "2";
  wk_density = "1000";
  result_text.clear();
  ask_volume_flow_inputs_mass_flow(PX, PY);
  EXPECT_EQ(result_text, CHECK_OK);
}

void set_end(int end, std::string_view kind) {
  (end == 1 ? wk_end1_kind : wk_end2_kind) = kind;
  (end == 1 ? wk_end1_kind_x : wk_end2_kind_x) = static_cast<std::int16_t>(end == 1 ? 11 : 15);
  (end == 1 ? wk_end1_kind_y : wk_end2_kind_y) = 10;
}

TEST_F(FlowPrompts, CompleteUpstreamChainAsksNothingDownstream) {
  set_end(1, ELEMENT_COOLER);
  set_end(2, ELEMENT_HEATER);
  wk_heat_power = "100";
  wk_temperature_stream1_inlet = "313.15";
  wk_temperature_stream1_outlet = "293.15";
  wk_specific_heat = "4.2";
  wk_density = "998";
  ask_volume_flow_inputs_heat_balance(PX, PY);
  ask_mass_flow_inputs_heat_balance(PX, PY);
  ask_volume_flow_inputs_heat_balance_optional(PX, PY);
  ask_mass_flow_inputs_heat_balance_optional(PX, PY);
  EXPECT_EQ(script_remaining(), 0);
  EXPECT_EQ(wk_heat_power_end2, "");
}

TEST_F(FlowPrompts, IncompleteUpstreamChainGoesOnToTheDownstreamOne) {
  set_end(1, ELEMENT_COOLER);
  set_end(2, ELEMENT_HEAT_EXCHANGER);
  wk_state = "8";  // steam: the downstream exchanger of the mass flow asks duty and heat of evaporation
  dont_know(WIN_PROMPT_HELPFUL);           // duty upstream
  type_into(WIN_PROMPT_REQUIRED, "50");    // duty downstream, at the element
  type_into(WIN_PROMPT_REQUIRED, "2000");  // heat of evaporation
  ask_mass_flow_inputs_heat_balance(PX, PY);
  EXPECT_EQ(wk_heat_power, "");
  EXPECT_EQ(number_at(15, 10, FIELD_HEAT_DUTY), 50.0);
  EXPECT_EQ(read_decimal_number(wk_heat_of_evaporation), 2000.0);
  EXPECT_EQ(script_remaining(), 0);
}

TEST_F(FlowPrompts, RequiredChainByKind) {
  // only an element upstream: its chain is asked required; the volume flow asks the density of
  // an evaporator/condenser first
  set_end(1, ELEMENT_EVAPORATOR_CONDENSER);
  dont_know(WIN_PROMPT_REQUIRED);
  ask_volume_flow_inputs_heat_balance(PX, PY);
  EXPECT_EQ(result_text, "");
  EXPECT_EQ(script_remaining(), 0);

  reset_calc_working_set();
  set_end(1, ELEMENT_EVAPORATOR_CONDENSER);
  cancel(WIN_PROMPT_REQUIRED);
  ask_mass_flow_inputs_heat_balance(PX, PY);
  EXPECT_EQ(result_text, ANSWER_CANCEL);
  EXPECT_EQ(script_remaining(), 0);
}

TEST_F(FlowPrompts, OptionalVolumeChainEndsOnAnUnknownDensity) {
  set_end(1, ELEMENT_HEATER);
  wk_heat_power = "100";
  wk_temperature_stream1_inlet = "293.15";
  wk_temperature_stream1_outlet = "313.15";
  wk_specific_heat = "4.2";
  set_end(2, ELEMENT_COOLER);
  dont_know(WIN_PROMPT_HELPFUL);  // density: the routine ends, the cooler is not asked
  ask_volume_flow_inputs_heat_balance_optional(PX, PY);
  EXPECT_EQ(result_text, "");
  EXPECT_EQ(script_remaining(), 0);

  // the mass flow's optional chain has no density and no evaporator/condenser chain
  reset_calc_working_set();
  set_end(1, ELEMENT_EVAPORATOR_CONDENSER);
  ask_mass_flow_inputs_heat_balance_optional(PX, PY);
  EXPECT_EQ(script_remaining(), 0);
}

// ---------------------------------------------------------------------------------------------
// Volume flow calculation
// ---------------------------------------------------------------------------------------------

using VolumeFlow = HydraulicTest;

TEST_F(VolumeFlow, FlowOnTheLineIsCopiedAsText) {
  sheet(501, 501, {{15, 10, FIELD_VOLUME_FLOW, "0.0123"}, {PX, PY, FIELD_VOLUME_FLOW, "9"},
                   {13, 10, FIELD_MASS_FLOW, "2"}, {13, 10, FIELD_DENSITY, "1000"}});
  calc_volume_flow(PX, PY);
  EXPECT_EQ(at(PX, PY, FIELD_VOLUME_FLOW), "0.0123");
  EXPECT_EQ(script_remaining(), 0);
}

TEST_F(VolumeFlow, FlowBeyondAValveIsCopiedOnlyOnALiquidLine) {
  const std::vector<Value> line = {{14, 10, FIELD_KV, "10"}, {15, 10, FIELD_VOLUME_FLOW, "0.0123"}};
  std::vector<Value> liquid = line;
  liquid.push_back({10, 10, FIELD_STATE, "5"});
  sheet(501, 401, liquid);
  calc_volume_flow(PX, PY);
  EXPECT_EQ(at(PX, PY, FIELD_VOLUME_FLOW), "0.0123");

  sheet(501, 401, line);
  cancel(WIN_PROMPT_REQUIRED);  // the gas line goes on to the upstream pressure
  calc_volume_flow(PX, PY);
  EXPECT_EQ(at(PX, PY, FIELD_VOLUME_FLOW), "");
  EXPECT_EQ(shown_message_count, 0);
  EXPECT_EQ(script_remaining(), 0);
}

TEST_F(VolumeFlow, DiameterAndVelocityComeFirst) {
  sheet(501, 501, {{11, 10, FIELD_NOMINAL_DIAMETER, "0.1"}, {13, 10, FIELD_VELOCITY, "2"},
                   {13, 10, FIELD_MASS_FLOW, "2"}, {13, 10, FIELD_DENSITY, "1000"}});
  calc_volume_flow(PX, PY);
  EXPECT_NEAR(number_at(PX, PY, FIELD_VOLUME_FLOW), 0.0157075, 2e-9);
}

TEST_F(VolumeFlow, MassFlowAndDensity) {
  sheet(501, 501, {{13, 10, FIELD_MASS_FLOW, "2"}, {13, 10, FIELD_DENSITY, "1000"}});
  calc_volume_flow(PX, PY);
  EXPECT_EQ(at(PX, PY, FIELD_VOLUME_FLOW), "0.0020000001");
}

TEST_F(VolumeFlow, WaterThroughAValve) {
  // 10 sqrt(1e5 rho) / 36000 / rho with the density of water at 20 °C
  sheet(501, 401,
        {{10, 10, FIELD_MEDIUM, "1"},
         {10, 10, FIELD_STATE, "5"},
         {10, 10, FIELD_TEMPERATURE, "293.15"},
         {10, 10, FIELD_PRESSURE, "200000"},
         {16, 10, FIELD_PRESSURE, "100000"},
         {14, 10, FIELD_KV, "10"}});
  calc_volume_flow(PX, PY);
  EXPECT_NEAR(number_at(PX, PY, FIELD_VOLUME_FLOW), 10 * std::sqrt(1e5 / 998.2) / 36000, 2e-6);
  EXPECT_EQ(script_remaining(), 0);
}

TEST_F(VolumeFlow, PipeRunFromThePressures) {
  sheet(501, 501,
        {{10, 10, FIELD_PRESSURE, "300000"},
         {16, 10, FIELD_PRESSURE, "100000"},
         {11, 10, FIELD_NOMINAL_DIAMETER, "0.05"},
         {13, 10, FIELD_PIPE_LENGTH, "100"},
         {13, 10, FIELD_DENSITY, "1000"},
         {13, 10, FIELD_KINEMATIC_VISCOSITY, "0.000001"},
         {13, 10, FIELD_PIPE_ROUGHNESS, "0.05"}});
  calc_volume_flow(PX, PY);
  const double v = number_at(PX, PY, FIELD_VOLUME_FLOW);
  ASSERT_GT(v, 0.0);
  wk_velocity_value = static_cast<float>(4.0 * v / (0.05 * 0.05 * 3.1415925));
  wk_zeta_total_value = 0.0f;
  compute_pipe_pressure_drop();
  EXPECT_NEAR(wk_pressure_drop_value, 200000.0f, 1000.0f);
}

TEST_F(VolumeFlow, CoolerDownstreamGivesTheFlowFromItsDuty) {
  // 100 kW / (4.2 * 20 K) / 998 kg/m³
  const std::vector<Value> values = {{14, 10, FIELD_HEAT_DUTY, "100"}, {13, 10, FIELD_TEMPERATURE, "313.15"},
                                     {15, 10, FIELD_TEMPERATURE, "293.15"}, {13, 10, FIELD_SPECIFIC_HEAT, "4.2"},
                                     {13, 10, FIELD_DENSITY, "998"}};
  sheet(501, 241, values);
  calc_volume_flow(PX, PY);
  EXPECT_NEAR(number_at(PX, PY, FIELD_VOLUME_FLOW), 100.0 / 84.0 / 998.0, 1e-8);
  EXPECT_EQ(wk_end2_kind, ELEMENT_COOLER);

  // the stream leaving the cooler warmer than it enters is refused
  std::vector<Value> wrong = values;
  wrong[1].text = "283.15";
  sheet(501, 241, wrong);
  answer_messages(1);
  calc_volume_flow(PX, PY);
  EXPECT_EQ(at(PX, PY, FIELD_VOLUME_FLOW), "");
  EXPECT_EQ(last_message(), (ShownMessage{MSG_COOLER_ORDER, 2, 13, 10, 15, 10}));
}

TEST_F(VolumeFlow, NothingOnTheLineAsksMassFlowAndDensity) {
  sheet(501, 501);
  type_into(WIN_PROMPT_REQUIRED, "2");     // mass flow
  type_into(WIN_PROMPT_REQUIRED, "1000");  // density
  calc_volume_flow(PX, PY);
  EXPECT_EQ(at(PX, PY, FIELD_VOLUME_FLOW), "0.0020000001");

  sheet(501, 501, {{PX, PY, FIELD_VOLUME_FLOW, "9"}});
  dont_know(WIN_PROMPT_REQUIRED);
  answer_messages(1);
  calc_volume_flow(PX, PY);
  EXPECT_EQ(at(PX, PY, FIELD_VOLUME_FLOW), "");
  EXPECT_EQ(last_message(), (ShownMessage{MSG_VOLUME_FLOW_NOT_POSSIBLE, 1, PX, PY, 0, 0}));
  EXPECT_EQ(script_remaining(), 0);
}

TEST_F(VolumeFlow, CancelInTheVelocityQuestionEnds) {
  sheet(501, 501, {{11, 10, FIELD_NOMINAL_DIAMETER, "0.1"}});
  cancel(WIN_PROMPT_HELPFUL);
  calc_volume_flow(PX, PY);
  EXPECT_EQ(at(PX, PY, FIELD_VOLUME_FLOW), "");
  EXPECT_EQ(shown_message_count, 0);
  EXPECT_EQ(script_remaining(), 0);
}

TEST_F(VolumeFlow, TwoDiametersOnTheSection) {
  sheet(501, 501, {{11, 10, FIELD_NOMINAL_DIAMETER, "0.1"}, {15, 10, FIELD_NOMINAL_DIAMETER, "0.08"}});
  answer_messages(1);
  calc_volume_flow(PX, PY);
  EXPECT_EQ(last_message().number, MSG_TWO_DIAMETERS);
  EXPECT_EQ(last_message().mark, 2);
  EXPECT_EQ(script_remaining(), 0);
}

// ---------------------------------------------------------------------------------------------
// Mass flow calculation
// ---------------------------------------------------------------------------------------------

using MassFlow = HydraulicTest;

TEST_F(MassFlow, FlowOnTheLineIsCopiedBeforeAnything) {
  sheet(501, 401, {{15, 10, FIELD_MASS_FLOW, "3.5"}, {14, 10, FIELD_KV, "10"}, {PX, PY, FIELD_MASS_FLOW, "9"},
                   {10, 10, FIELD_PRESSURE, "200000"}, {16, 10, FIELD_PRESSURE, "100000"}});
  calc_mass_flow(PX, PY);
  EXPECT_EQ(at(PX, PY, FIELD_MASS_FLOW), "3.5");
}

TEST_F(MassFlow, VolumeFlowTimesDensity) {
  sheet(501, 501, {{13, 10, FIELD_VOLUME_FLOW, "0.004"}, {13, 10, FIELD_DENSITY, "1000"}});
  calc_mass_flow(PX, PY);
  EXPECT_EQ(at(PX, PY, FIELD_MASS_FLOW), "4.0000000000");

  // from diameter and velocity, pi taken as 3.1415925: 0.1² π / 4 · 2 · 1000
  sheet(501, 501, {{11, 10, FIELD_NOMINAL_DIAMETER, "0.1"}, {13, 10, FIELD_VELOCITY, "2"},
                   {13, 10, FIELD_DENSITY, "1000"}});
  calc_mass_flow(PX, PY);
  EXPECT_NEAR(number_at(PX, PY, FIELD_MASS_FLOW), 15.7079625, 2e-5);
}

TEST_F(MassFlow, GasThroughAValveWithTheUpstreamTemperature) {
  // density below 200 and a temperature: the valve row holds without a medium
  sheet(501, 401,
        {{10, 10, FIELD_PRESSURE, "200000"}, {16, 10, FIELD_PRESSURE, "100000"}, {14, 10, FIELD_KV, "10"},
         {10, 10, FIELD_TEMPERATURE, "293.15"}, {13, 10, FIELD_DENSITY, "1.5"}});
  calc_mass_flow(PX, PY);
  EXPECT_NEAR(number_at(PX, PY, FIELD_MASS_FLOW), 10 * 1.456e-6 * std::sqrt(1e5 * 1e5 * 0.81558 / 293.15), 1e-6);
  EXPECT_EQ(script_remaining(), 0);
}

TEST_F(MassFlow, NothingOnTheLineAsksVolumeFlowAndDensity) {
  sheet(501, 501);
  type_into(WIN_PROMPT_REQUIRED, "0.004");
  type_into(WIN_PROMPT_REQUIRED, "1000");
  calc_mass_flow(PX, PY);
  EXPECT_EQ(at(PX, PY, FIELD_MASS_FLOW), "4.0000000000");

  sheet(501, 501);
  dont_know(WIN_PROMPT_REQUIRED);
  answer_messages(1);
  calc_mass_flow(PX, PY);
  EXPECT_EQ(last_message(), (ShownMessage{MSG_MASS_FLOW_NOT_POSSIBLE, 1, PX, PY, 0, 0}));
  EXPECT_EQ(script_remaining(), 0);
}

TEST_F(MassFlow, CoolerUpstreamWithoutDensity) {
  // the mass flow needs no density: 100 kW / (4.2 * 20 K)
  sheet(241, 501,
        {{12, 10, FIELD_HEAT_DUTY, "100"}, {11, 10, FIELD_TEMPERATURE, "313.15"},
         {13, 10, FIELD_TEMPERATURE, "293.15"}, {13, 10, FIELD_SPECIFIC_HEAT, "4.2"}});
  calc_mass_flow(14, 10);
  EXPECT_NEAR(number_at(14, 10, FIELD_MASS_FLOW), 100.0 / 84.0, 1e-6);
  EXPECT_EQ(script_remaining(), 0);
}

}  // namespace
}  // namespace veskaro

namespace veskaro {
namespace {

// Exchanger 201 at (10,10): the clicked line runs down from the inlet (11,7) through its top and
// bottom ports to the outlet (11,15); the other circuit runs right from the inlet (7,11) through
// its left and right ports to the outlet (14,11).
void load_exchanger_sheet(const std::vector<Value>& values) {
  load_query_sheet({{10, 10, 201}, {11, 7, 612}, {11, 8, 502}, {11, 9, 502}, {11, 13, 502}, {11, 14, 502},
                    {11, 15, 622}, {7, 11, 611}, {8, 11, 501}, {9, 11, 501}, {13, 11, 501}, {14, 11, 621}},
                   values);
  for (int y : {7, 8, 9, 10, 12, 13, 14, 15}) cell_flow_direction[11][y] = DIR_DOWN;
  for (int x : {7, 8, 9, 10, 12, 13, 14}) cell_flow_direction[x][11] = DIR_RIGHT;
}

TEST_F(MassFlow, ExchangerDutyFromTheOtherCircuit) {
  // the other circuit gives 2 kg/s * 4.2 * 20 K = 168 kW; the clicked stream warms by 20 K, so
  // its mass flow is 168 / (4.2 * 20) = 2
  load_exchanger_sheet({{9, 11, FIELD_MASS_FLOW, "2"},
                        {9, 11, FIELD_SPECIFIC_HEAT, "4.2"},
                        {9, 11, FIELD_TEMPERATURE, "353.15"},
                        {13, 11, FIELD_TEMPERATURE, "333.15"},
                        {11, 9, FIELD_TEMPERATURE, "293.15"},
                        {11, 13, FIELD_TEMPERATURE, "313.15"},
                        {11, 13, FIELD_SPECIFIC_HEAT, "4.2"}});
  prepare_run();
  calc_mass_flow(11, 14);
  EXPECT_EQ(wk_end1_kind, ELEMENT_HEAT_EXCHANGER);
  EXPECT_NEAR(read_decimal_number(wk_heat_power), 168.0, 1e-3);
  EXPECT_NEAR(number_at(11, 14, FIELD_MASS_FLOW), 2.0, 1e-5);
  EXPECT_EQ(at(10, 10, FIELD_HEAT_DUTY), "");  // the derived duty is not stored in the exchanger
  EXPECT_EQ(script_remaining(), 0);
}

}  // namespace
}  // namespace veskaro

namespace veskaro {
namespace {

TEST_F(VolumeFlow, DensityAtTheUpstreamPointReplacesTheLinesDensity) {
  // water at 20 °C from the table (998.2), not the 900 entered on the line
  sheet(501, 501,
        {{10, 10, FIELD_MEDIUM, "1"},
         {10, 10, FIELD_STATE, "5"},
         {10, 10, FIELD_TEMPERATURE, "293.15"},
         {16, 10, FIELD_TEMPERATURE, "293.15"},
         {10, 10, FIELD_PRESSURE, "200000"},
         {16, 10, FIELD_PRESSURE, "100000"},
         {13, 10, FIELD_DENSITY, "900"},
         {13, 10, FIELD_MASS_FLOW, "2"}});
  calc_volume_flow(PX, PY);
  EXPECT_NEAR(number_at(PX, PY, FIELD_VOLUME_FLOW), 2.0 / 998.2, 2e-6);
}

TEST_F(VolumeFlow, DensityJustAbove200IsAGasByItsWholeNumberButALiquidForTheValve) {
  // the flow beyond the valve is not copied (whole number 200), but the valve row takes the
  // liquid formula (200.5 >= 200.0): V = 10 sqrt(1e5 / 200.5) / 36000
  sheet(501, 401,
        {{10, 10, FIELD_PRESSURE, "200000"},
         {16, 10, FIELD_PRESSURE, "100000"},
         {14, 10, FIELD_KV, "10"},
         {13, 10, FIELD_DENSITY, "200.5"},
         {15, 10, FIELD_VOLUME_FLOW, "0.5"}});
  calc_volume_flow(PX, PY);
  EXPECT_NEAR(number_at(PX, PY, FIELD_VOLUME_FLOW), 10 * std::sqrt(1e5 / 200.5) / 36000, 1e-7);
  EXPECT_EQ(wk_point_location, POINT_BEFORE_RESISTANCE);
  EXPECT_EQ(script_remaining(), 0);
}

}  // namespace
}  // namespace veskaro

namespace veskaro {
namespace {

TEST_F(FlowPrompts, VolumeChainsAskTheDensityOfTheUpstreamPassByKind) {
  // evaporator/condenser upstream: its density is asked helpful; unknown, the cooler downstream
  // is asked required
  set_end(1, ELEMENT_EVAPORATOR_CONDENSER);
  set_end(2, ELEMENT_COOLER);
  wk_heat_power = "100";
  wk_heat_of_evaporation = "2000";
  wk_heat_power_end2 = "100";
  wk_temperature_end2_stream1_inlet = "313.15";
  wk_temperature_end2_stream1_outlet = "293.15";
  wk_specific_heat = "4.2";
  dont_know(WIN_PROMPT_HELPFUL);
  type_into(WIN_PROMPT_REQUIRED, "998");
  ask_volume_flow_inputs_heat_balance(PX, PY);
  EXPECT_EQ(read_decimal_number(wk_density), 998.0);
  EXPECT_EQ(script_remaining(), 0);

  // a heater upstream: its density is asked required in the same pass
  reset_calc_working_set();
  set_end(1, ELEMENT_HEATER);
  set_end(2, ELEMENT_COOLER);
  wk_heat_power = "100";
  wk_temperature_stream1_inlet = "293.15";
  wk_temperature_stream1_outlet = "313.15";
  wk_specific_heat = "4.2";
  dont_know(WIN_PROMPT_REQUIRED);
  ask_volume_flow_inputs_heat_balance(PX, PY);
  EXPECT_EQ(result_text, "");
  EXPECT_EQ(script_remaining(), 0);
}

}  // namespace
}  // namespace veskaro
