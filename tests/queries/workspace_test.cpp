// The reset of the calculation workspace: what it empties and what carries over.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/model/model.h"
#include "queries/workspace.h"
#include "test_support.h"

namespace veskaro {
namespace {

// The reset reaches every cell with a stored value, not only cells holding a component, and clears
// just the temperature direction. The pressure stored on the same cell shows that other fields
// stay as they were.
TEST(Workspace, ResetEmptiesTheTemperatureDirectionOfEveryCell) {
  // Starts from an emptied program state, so values left over from earlier tests cannot decide the
  // checks below.
  reset_program_state();
  component_data.set(10, 10, FIELD_TEMPERATURE_DIRECTION, "bergauf");
  component_data.set(0, 200, FIELD_TEMPERATURE_DIRECTION, "bergab");  // a cell without a component
  component_data.set(10, 10, FIELD_PRESSURE, "100000");
  reset_calc_working_set();
  EXPECT_EQ(component_data.get(10, 10, FIELD_TEMPERATURE_DIRECTION), "");
  EXPECT_EQ(component_data.get(0, 200, FIELD_TEMPERATURE_DIRECTION), "");
  EXPECT_EQ(component_data.get(10, 10, FIELD_PRESSURE), "100000");
}

TEST(Workspace, ResetKeepsWhatCarriesOverToTheNextCalculation) {
  reset_program_state();
  // Each text in this list is set to "1.5" and must still read "1.5" after the reset. Moving a
  // variable between this list and the next one changes which expectation it has to meet.
  std::string* const kept_texts[] = {
      &wk_tee_branch1_pressure, &wk_tee_branch2_pressure, &wk_tee_branch3_pressure, &wk_tee_branch1_side,
      &wk_tee_branch2_side, &wk_tee_branch3_side, &wk_tee_leg_a_relation, &wk_tee_leg_b_relation,
      &wk_pressure_upstream_kind, &wk_pressure_downstream_kind, &wk_pressure_stream2_inlet_kind,
      &wk_pressure_stream2_outlet_kind, &wk_pressure_vessel_inlet_kind, &wk_pressure_vessel_outlet_kind,
      &wk_pressure_vessel_inlet, &wk_pressure_vessel_outlet, &wk_point_location, &wk_volume_flow_route,
      &wk_mass_flow_route, &wk_heat_power_route, &wk_kv_here, &wk_zeta_here, &wk_heat_of_evaporation_vapour,
      &wk_state_vapour, &wk_state_condensate, &wk_kinematic_viscosity_prop, &wk_adiabatic_exponent_prop,
      &wk_normal_density_prop,
  };
  // Each text in this list is set to "2.5" and must read as empty after the reset.
  std::string* const emptied_texts[] = {
      &wk_diameter, &wk_pressure_here, &wk_pressure_upstream, &wk_pressure_tee_leg_a, &wk_pressure_lookup,
      &wk_temperature, &wk_temperature_end2_reactor, &wk_volume_flow_end2_condensate, &wk_mass_flow,
      &wk_kv, &wk_zeta, &wk_zeta_pipes, &wk_density_prop, &wk_dynamic_viscosity_prop, &wk_specific_heat_prop,
      &wk_heat_of_evaporation_prop, &wk_heat_of_evaporation, &wk_medium_lookup, &wk_state_lookup, &wk_state,
      &wk_saturation_pressure_prop, &wk_saturation_temperature_prop, &wk_message_number_prop, &wk_end1_kind,
      &wk_end2_kind, &wk_exchanger_data_balance, &wk_tee_pressure_end, &wk_pipe_present, &wk_valve_on_segment,
      &wk_valve_count, &wk_vdw_b_prop, &wk_molar_heat_capacity, &wk_heat_transfer_coefficient_end2,
  };
  // These floats keep 1.5f through the reset, while the floats in the next list must come back as
  // exactly 0.0f.
  float* const kept_floats[] = {&wk_mass_flow_vapour_value, &wk_density_downstream_value, &wk_zeta_here_value,
                                &wk_heat_of_evaporation_vapour_value};
  float* const emptied_floats[] = {&wk_diameter_value, &wk_pressure_drop_available_value, &wk_temperature_steam_value,
                                   &wk_mass_flow_tee_leg_b_value, &wk_kv_series_value, &wk_zeta_total_value,
                                   &wk_heat_of_evaporation_stream2_value, &wk_vdw_b_value};
  // Kept and emptied entries get different values, so a variable that is wrongly cleared or
  // wrongly kept fails in its own loop below.
  for (std::string* t : kept_texts) *t = "1.5";
  for (std::string* t : emptied_texts) *t = "2.5";
  for (float* f : kept_floats) *f = 1.5f;
  for (float* f : emptied_floats) *f = 2.5f;
  // The valve count is an int and goes back to 0, like the emptied floats.
  wk_valve_count_value = 3;
  // The cell coordinates, the result register and the walker's directions get non-default values,
  // so any change the reset made to them would show in the checks below.
  wk_temperature_here_x = 12;
  wk_smallest_kv_valve_y = 7;
  result_text = "42";
  found_x = 5;
  segment_direction = "rechts";
  walk_direction = "links";

  // Called once, after every value above is in place.
  reset_calc_working_set();

  for (std::string* t : kept_texts) EXPECT_EQ(*t, "1.5");
  for (std::string* t : emptied_texts) EXPECT_EQ(*t, "");
  for (float* f : kept_floats) EXPECT_EQ(*f, 1.5f);
  // The comparison is exact, so the reset has to leave a plain zero and not a value near it.
  for (float* f : emptied_floats) EXPECT_EQ(*f, 0.0f);
  EXPECT_EQ(wk_valve_count_value, 0);
  // Cell pairs, the result register and the walker are not the workspace's to reset.
  EXPECT_EQ(wk_temperature_here_x, 12);
  EXPECT_EQ(wk_smallest_kv_valve_y, 7);
  EXPECT_EQ(result_text, "42");
  EXPECT_EQ(found_x, 5);
  EXPECT_EQ(segment_direction, "rechts");
  EXPECT_EQ(walk_direction, "links");
}

}  // namespace
}  // namespace veskaro
