// Completion, stream properties, data balance, states and the flow and pressure checks of the
// temperature calculation.
#include <string>
#include <string_view>
#include <vector>

#include "hydraulics/hydraulics.h"
#include "queries/properties.h"
#include "topology/tee_leg_walkers.h"
#include "temperature_fixture.h"

namespace veskaro {
namespace {

using StagesTest = TemperatureTest;

// ---------------------------------------------------------------------------------------------
// Completion
// ---------------------------------------------------------------------------------------------

TEST_F(StagesTest, LiquidDensityCrossesTheElementOnlyForWater) {
  // For water, the known densities cross the exchanger: stream 1's inlet density fills its outlet
  // and stream 2's outlet density fills its inlet. For condensate and gas, neither is filled.
  for (const std::string_view state : {STATE_WATER, STATE_CONDENSATE, STATE_GAS}) {
    SCOPED_TRACE(std::string(state));
    reset_calc_working_set();
    wk_end1_kind = ELEMENT_HEAT_EXCHANGER;
    wk_state_stream1_outlet = state;
    wk_density_stream1_inlet = "998";
    wk_state_stream2_inlet = state;
    wk_density_stream2_outlet = "990";
    // The point passed is (0, 0); the values checked come from the preset working set.
    complete_temperature_inputs(0, 0);
    EXPECT_EQ(wk_density_stream1_outlet, state == STATE_WATER ? "998" : "");
    EXPECT_EQ(wk_density_stream2_inlet, state == STATE_WATER ? "990" : "");
  }
}

// Leg densities count as equal only when their texts match. "998" and "998.0" fill nothing, while
// two "998" fill the outlet density.
TEST_F(StagesTest, TeeDensityRuleComparesTexts) {
  wk_end1_kind = ELEMENT_TEE;
  wk_state_stream1_outlet = STATE_WATER;
  wk_density_tee_leg_a = "998";
  wk_density_tee_leg_b = "998.0";
  complete_temperature_inputs(0, 0);
  EXPECT_EQ(wk_density_stream1_outlet, "");
  wk_density_tee_leg_b = "998";
  complete_temperature_inputs(0, 0);
  EXPECT_EQ(wk_density_stream1_outlet, "998");
}

// Mass flow is volume flow times density. End 1's inlet pair, 0.002·1000 = 2, is used before end
// 2's 0.004·1000 = 4, and the result is written with ten decimals.
TEST_F(StagesTest, MassFlowFromTheFirstUsablePairOfEitherEnd) {
  wk_end1_kind = ELEMENT_HEAT_EXCHANGER;
  wk_volume_flow_stream1_inlet = "0.002";
  wk_density_stream1_inlet = "1000";
  wk_volume_flow_end2_stream1_inlet = "0.004";
  wk_density_end2_stream1_inlet = "1000";
  complete_temperature_inputs(0, 0);
  EXPECT_EQ(wk_mass_flow, "2.0000000000");

  reset_calc_working_set();
  // With only end 2's outlet pair present, 0.003·1000 = 3 fills the mass flow.
  wk_end1_kind = ELEMENT_HEATER;
  wk_volume_flow_end2_stream1_outlet = "0.003";
  wk_density_end2_stream1_outlet = "1000";
  complete_temperature_inputs(0, 0);
  EXPECT_EQ(wk_mass_flow, "3.0000000000");
}

// A tee at end 1 balances without relations: leg a gets 3 − 1 = 2.
TEST_F(StagesTest, TeeMassFlowBalances) {
  wk_end1_kind = ELEMENT_TEE;
  wk_mass_flow = "3";
  wk_mass_flow_tee_leg_b = "1";
  complete_temperature_inputs(0, 0);
  EXPECT_EQ(wk_mass_flow_tee_leg_a, "2.0000000000");

  struct Case {
    std::string_view relation_a, relation_b, m, ma, mb;
    std::string_view expected_m, expected_ma, expected_mb;
  };
  // The point's stream enters the tee at end 2. Leg a feeding 1 with the point's 2 gives leg b 3
  // leaving. Leg b feeding while leg a leaves with 5 gives leg b 5 − 2 = 3. Leg b leaving 3 with
  // leg a feeding 1 gives the point 3 − 1 = 2. Leg a leaving while leg b feeds 1 gives leg a 2 + 1
  // = 3. Two legs leaving, or a missing relation, fill nothing.
  const std::vector<Case> cases = {
      {TEE_LEG_TOWARDS, TEE_LEG_AWAY, "2", "1", "", "2", "1", "3.0000000000"},
      {TEE_LEG_AWAY, TEE_LEG_TOWARDS, "2", "5", "", "2", "5", "3.0000000000"},
      {TEE_LEG_TOWARDS, TEE_LEG_AWAY, "", "1", "3", "2.0000000000", "1", "3"},
      {TEE_LEG_AWAY, TEE_LEG_TOWARDS, "2", "", "1", "2", "3.0000000000", "1"},
      {TEE_LEG_AWAY, TEE_LEG_AWAY, "2", "1", "", "2", "1", ""},
      {TEE_LEG_TOWARDS, "", "2", "1", "", "2", "1", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.relation_a) + " / " + std::string(c.relation_b));
    reset_calc_working_set();
    wk_end2_kind = ELEMENT_TEE;
    wk_tee_leg_a_relation = c.relation_a;
    wk_tee_leg_b_relation = c.relation_b;
    wk_mass_flow = c.m;
    wk_mass_flow_end2_tee_leg_a = c.ma;
    wk_mass_flow_end2_tee_leg_b = c.mb;
    complete_temperature_inputs(0, 0);
    EXPECT_EQ(wk_mass_flow, c.expected_m);
    EXPECT_EQ(wk_mass_flow_end2_tee_leg_a, c.expected_ma);
    EXPECT_EQ(wk_mass_flow_end2_tee_leg_b, c.expected_mb);
  }
}

// Stream 2's duty is m·c·ΔT = 2·4·(350 − 320) = 240.
TEST_F(StagesTest, SecondCircuitDutyFromItsBalance) {
  wk_end1_kind = ELEMENT_HEAT_EXCHANGER;
  wk_mass_flow_stream2 = "2";
  wk_specific_heat_stream2 = "4";
  wk_temperature_stream2_inlet = "320";
  wk_temperature_stream2_outlet = "350";
  complete_temperature_inputs(0, 0);
  EXPECT_EQ(wk_heat_power, "240.0000000000");

  reset_calc_working_set();
  wk_end2_kind = ELEMENT_HEAT_EXCHANGER;
  wk_mass_flow_end2_stream2 = "2";
  wk_specific_heat_end2_stream2 = "4";
  wk_temperature_end2_stream2_inlet = "350";
  // Equal temperatures still store a duty, written as zero.
  wk_temperature_end2_stream2_outlet = "350";
  complete_temperature_inputs(0, 0);
  EXPECT_EQ(wk_heat_power_end2, "0.0000000000");

  reset_calc_working_set();
  // The evaporator's condensate flow 0.001·900 gives the vapour mass flow, and its duty is
  // 0.9·2000 = 1800.
  wk_end1_kind = ELEMENT_EVAPORATOR_COIL;
  wk_volume_flow_condensate = "0.001";
  wk_density_condensate = "900";
  wk_heat_of_evaporation_stream2 = "2000";
  complete_temperature_inputs(0, 0);
  // The trailing digits come from single precision: 0.001 × 900 rounds to the float 0.9000000358.
  EXPECT_EQ(wk_mass_flow_vapour, "0.9000000358");
  EXPECT_NEAR(read_decimal_number(wk_heat_power), 1800.0, 1e-3);
}

// ---------------------------------------------------------------------------------------------
// Stream properties
// ---------------------------------------------------------------------------------------------

TEST_F(StagesTest, PointStreamIsLookedUpAtTheMeanPressureWithoutTemperature) {
  // The point's stream is looked up at the mean of the upstream and downstream pressures, (100000
  // + 300000)/2 = 200000, with no temperature. The direct lookup below repeats this so that
  // density and specific heat can be compared.
  fill_liquid_water_table();
  wk_pressure_upstream = "100000";
  wk_pressure_downstream = "300000";
  wk_medium = MEDIUM_WATER;
  wk_state = STATE_WATER;
  look_up_temperature_stream_properties();
  EXPECT_EQ(wk_pressure_lookup, "200000.0000000000");
  const std::string density = wk_density, specific_heat = wk_specific_heat;
  look_up_medium_properties("200000.0000000000", "", MEDIUM_WATER, STATE_WATER);
  EXPECT_EQ(density, wk_density_prop);
  EXPECT_EQ(specific_heat, wk_specific_heat_prop);
  EXPECT_FALSE(density.empty());
}

TEST_F(StagesTest, NoLookupWithoutBothMediumAndState) {
  fill_liquid_water_table();
  wk_end1_kind = ELEMENT_HEATER;
  // Only the medium is set and no state, so nothing is looked up and no lookup pressure, density
  // or specific heat is stored.
  wk_pressure_stream1_inlet = "-5";
  wk_medium = MEDIUM_WATER;
  look_up_temperature_stream_properties();
  EXPECT_EQ(wk_pressure_lookup, "");
  EXPECT_EQ(wk_density_stream1_outlet, "");
  EXPECT_EQ(wk_specific_heat, "");
}

// Saturated steam entering stream 2 at 500000 gives both stream-2 temperatures the saturation
// temperature and gives stream 2 the heat of evaporation. The outlet pressure takes the inlet's
// value, and no inlet density is stored.
TEST_F(StagesTest, SaturatedSteamEnteringTheSecondCircuitTakesTheSaturationState) {
  fill_saturated_steam_table();
  wk_end1_kind = ELEMENT_HEAT_EXCHANGER;
  wk_medium_stream2 = MEDIUM_WATER;
  wk_state_stream2_inlet = STATE_SATURATED_STEAM;
  wk_pressure_stream2_inlet = "500000";
  look_up_temperature_stream_properties();
  look_up_medium_properties("500000.0000000000", "", MEDIUM_WATER, STATE_SATURATED_STEAM);
  EXPECT_FALSE(wk_saturation_temperature_prop.empty());
  EXPECT_EQ(wk_temperature_stream2_inlet, wk_saturation_temperature_prop);
  EXPECT_EQ(wk_temperature_stream2_outlet, wk_saturation_temperature_prop);
  EXPECT_EQ(wk_heat_of_evaporation_stream2, wk_heat_of_evaporation_prop);
  EXPECT_EQ(wk_pressure_stream2_outlet, "500000");
  EXPECT_EQ(wk_density_stream2_inlet, "");
}

// A valve at end 2 carrying gas takes wk_vdw_a, the molar heat capacity and the adiabatic exponent
// from the lookup at its inlet pressure, but keeps the wk_vdw_b already set.
TEST_F(StagesTest, ValveTakesTheGasConstantsOfTheLastLookup) {
  wk_end2_kind = ELEMENT_THROTTLING_VALVE;
  wk_pressure_end2_stream1_inlet = "200000";
  wk_medium = MEDIUM_AIR;
  wk_state_end2_stream1_inlet = STATE_GAS;
  wk_vdw_b = "0.5";
  look_up_temperature_stream_properties();
  look_up_medium_properties("200000.0000000000", "", MEDIUM_AIR, STATE_GAS);
  EXPECT_FALSE(wk_vdw_a_prop.empty());
  EXPECT_EQ(wk_vdw_a, wk_vdw_a_prop);
  EXPECT_EQ(wk_molar_heat_capacity, wk_molar_heat_capacity_prop);
  EXPECT_EQ(wk_adiabatic_exponent, wk_adiabatic_exponent_prop);
  EXPECT_EQ(wk_vdw_b, "0.5");
}

// ---------------------------------------------------------------------------------------------
// Data balance
// ---------------------------------------------------------------------------------------------

TEST_F(StagesTest, DataBalanceCountsTheSlotsOfEachKind) {
  // The first call, on an empty working set, must not fail, and it finds no data.
  EXPECT_NO_FATAL_FAILURE(compare_element_data());
  EXPECT_EQ(wk_exchanger_data_balance, BALANCE_NO_DATA);

  wk_end1_kind = ELEMENT_HEATER;
  wk_heat_power = "10";
  // One value at end 1, the heater's duty, against none at end 2.
  compare_element_data();
  EXPECT_EQ(wk_exchanger_data_balance, BALANCE_ONLY_END1);

  wk_end2_kind = ELEMENT_COOLER;
  wk_heat_power_end2 = "10";
  compare_element_data();
  // One value at each end counts as both ends.
  EXPECT_EQ(wk_exchanger_data_balance, BALANCE_BOTH_ENDS);

  wk_temperature_end2_stream1_outlet = "300";
  compare_element_data();
  // Two values at end 2 against one at end 1.
  EXPECT_EQ(wk_exchanger_data_balance, BALANCE_MORE_AT_END2);

  wk_heat_power = "";
  compare_element_data();
  // With end 1's duty cleared, only end 2 has data.
  EXPECT_EQ(wk_exchanger_data_balance, BALANCE_ONLY_END2);

  // A reactor jacket counts the line's specific heat at end 1 only.
  reset_calc_working_set();
  wk_end1_kind = ELEMENT_REACTOR_JACKET;
  wk_end2_kind = ELEMENT_REACTOR_JACKET;
  wk_specific_heat = "4";
  compare_element_data();
  // The line's specific heat counts for the jacket at end 1 only, so end 2 has no data yet.
  EXPECT_EQ(wk_exchanger_data_balance, BALANCE_ONLY_END1);
  wk_temperature_end2_reactor = "350";
  wk_heat_power_end2 = "5";
  compare_element_data();
  // End 2's temperature and duty make two values against end 1's one.
  EXPECT_EQ(wk_exchanger_data_balance, BALANCE_MORE_AT_END2);
  // An unknown kind at end 1 drops its count, which leaves only end 2.
  wk_end1_kind = PHASE_UNKNOWN;
  compare_element_data();
  EXPECT_EQ(wk_exchanger_data_balance, BALANCE_ONLY_END2);
}

// ---------------------------------------------------------------------------------------------
// Checks
// ---------------------------------------------------------------------------------------------

TEST_F(StagesTest, ZeroFlowsAreRefusedAtTheirCell) {
  // With nothing set, the check passes.
  check_nonzero_flows();
  EXPECT_EQ(result_text, CHECK_OK);

  wk_end1_kind = ELEMENT_HEATER;
  // A volume flow of −1 is not zero and passes, while a mass flow of "0.0" is refused with a
  // message at its cell (14, 15).
  wk_volume_flow_stream1_inlet = "-1";
  wk_mass_flow = "0.0";
  wk_mass_flow_x = 14;
  wk_mass_flow_y = 15;
  answer_messages(1);
  check_nonzero_flows();
  EXPECT_EQ(result_text, CHECK_FAILED);
  EXPECT_EQ(last_message(), (ShownMessage{MSG_ZERO_MASS_FLOW, 2, 14, 15, 0, 0}));

  wk_end2_kind = ELEMENT_HEAT_EXCHANGER;
  wk_volume_flow_end2_stream2_outlet = "0";
  wk_volume_flow_end2_stream2_outlet_x = 21;
  wk_volume_flow_end2_stream2_outlet_y = 22;
  answer_messages(1);
  check_nonzero_flows();
  EXPECT_EQ(last_message(), (ShownMessage{MSG_ZERO_VOLUME_FLOW, 2, 21, 22, 0, 0}));
  // The second call shows a single message, for end 2's volume flow, although the zero mass flow
  // is still set, so the check stops at the first zero it finds.
  EXPECT_EQ(shown_message_count, 2);
}

// A fan's inlet pressure above its outlet pressure is refused, and the message frames each
// pressure at the cell that holds it.
TEST_F(StagesTest, FanPressuresAgainstItsNatureAreFramedWhereTheyStand) {
  constexpr int FX = 30, FY = 30;
  wk_end1_kind = ELEMENT_FAN_OR_COMPRESSOR;
  wk_end1_kind_x = FX;
  wk_end1_kind_y = FY;
  wk_pressure_stream1_inlet = "150000";
  wk_pressure_stream1_outlet = "100000";
  wk_pressure_stream1_inlet_x = 28;
  wk_pressure_stream1_inlet_y = 30;
  wk_pressure_stream1_outlet_x = 33;
  wk_pressure_stream1_outlet_y = 30;
  // Values typed into prompts stand nowhere: no message.
  check_pressure_direction();
  EXPECT_EQ(result_text, CHECK_OK);
  EXPECT_EQ(shown_message_count, 0);

  // Once the fan's own fields hold both pressures, the message frames the fan for both of them.
  component_data.set(FX, FY, FIELD_INLET_PRESSURE, "150000");
  component_data.set(FX, FY, FIELD_OUTLET_PRESSURE, "100000");
  answer_messages(1);
  check_pressure_direction();
  EXPECT_EQ(result_text, CHECK_FAILED);
  EXPECT_EQ(last_message(), (ShownMessage{MSG_FAN_INLET_ABOVE_OUTLET, 2, FX, FY, FX, FY}));

  // With the outlet cell (33, 30) holding the outlet pressure, that cell takes the fan's place for
  // the outlet.
  component_data.set(33, 30, FIELD_PRESSURE, "100000");
  answer_messages(1);
  check_pressure_direction();
  EXPECT_EQ(last_message(), (ShownMessage{MSG_FAN_INLET_ABOVE_OUTLET, 2, FX, FY, 33, 30}));

  // With the inlet cell holding its pressure as well, both searched cells are framed.
  component_data.set(28, 30, FIELD_PRESSURE, "150000");
  answer_messages(1);
  check_pressure_direction();
  EXPECT_EQ(last_message(), (ShownMessage{MSG_FAN_INLET_ABOVE_OUTLET, 2, 28, 30, 33, 30}));

  // Equal pressures pass.
  wk_pressure_stream1_outlet = "150000";
  check_pressure_direction();
  EXPECT_EQ(result_text, CHECK_OK);
}

// A valve at end 2 whose outlet pressure exceeds its inlet pressure is refused. The message names
// the inlet cell (5, 6) and then the outlet cell (7, 8), as set.
TEST_F(StagesTest, ValveOutletAboveInletIsRefused) {
  wk_end2_kind = ELEMENT_THROTTLING_VALVE;
  wk_pressure_end2_stream1_inlet = "100000";
  wk_pressure_end2_stream1_outlet = "120000";
  wk_pressure_end2_stream1_inlet_x = 5;
  wk_pressure_end2_stream1_inlet_y = 6;
  wk_pressure_end2_stream1_outlet_x = 7;
  wk_pressure_end2_stream1_outlet_y = 8;
  answer_messages(1);
  check_pressure_direction();
  EXPECT_EQ(result_text, CHECK_FAILED);
  EXPECT_EQ(last_message(), (ShownMessage{MSG_OUTLET_ABOVE_INLET, 2, 5, 6, 7, 8}));
}

// A state found at (12, 20) fills both the inlet and the outlet state for water and gas; saturated
// steam fills neither.
TEST_F(StagesTest, StatesAreTakenOnlyForWaterAndGas) {
  for (const std::string_view state : {STATE_WATER, STATE_GAS, STATE_SATURATED_STEAM}) {
    SCOPED_TRACE(std::string(state));
    traced_sheet({{7, 20, 611}, {8, 20, 501}, {9, 20, 231}, {10, 20, 501}, {11, 20, 501}, {12, 20, 501}, {13, 20, 621}},
                 {{12, 20, FIELD_STATE, state}});
    wk_end1_kind = ELEMENT_HEATER;
    wk_end1_kind_x = 9;
    wk_end1_kind_y = 20;
    // Only the state step runs, from the point (11, 20) downstream of the heater at (9, 20).
    gather_states_for_temperature(11, 20);
    const std::string expected = state == STATE_SATURATED_STEAM ? "" : std::string(state);
    EXPECT_EQ(wk_state_stream1_inlet, expected);
    EXPECT_EQ(wk_state_stream1_outlet, expected);
  }
}

}  // namespace
}  // namespace veskaro
