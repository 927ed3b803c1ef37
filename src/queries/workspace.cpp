/*
 * Holds the calculation workspace as namespace-scope globals: for each quantity a text slot, often
 * a float value and std::int16_t x/y pairs, repeated per position such as upstream, downstream,
 * stream1, stream2, tee legs and end2. reset_calc_working_set empties the per-calculation part
 * between calculations: the texts and floats of the two RESET lists, wk_valve_count_value, and
 * FIELD_TEMPERATURE_DIRECTION of each component on the grid. clear_calc_workspace empties the
 * texts, floats and std::int16_t slots of the three ALL lists but never touches the sheet. The
 * three helpers test or count non-empty texts, an empty text being a value not yet known. Both
 * resets work only through the address lists, so a new slot is emptied only once its address is
 * added to the matching list.
 */
#include "queries/workspace.h"

#include "app/model/model.h"

namespace veskaro {

// Both direction texts are in ALL_TEXT_SLOTS but not in RESET_TEXT_SLOTS, so they keep their text
// across reset_calc_working_set and only clear_calc_workspace empties them.
std::string segment_direction;
std::string segment_direction_back;

// The text is emptied by reset_calc_working_set, and so is the float below it.
std::string wk_diameter;
// Part of RESET_FLOAT_SLOTS, so each reset sets it back to 0.
float wk_diameter_value = 0;
// This pair is only in ALL_CELL_SLOTS, so after reset_calc_working_set the diameter text is empty
// and its value is 0 while these two still hold the last numbers written.
std::int16_t wk_diameter_x = 0, wk_diameter_y = 0;
// All pressure texts here are in RESET_TEXT_SLOTS except wk_pressure_vessel_inlet,
// wk_pressure_vessel_outlet and the six *_kind texts. Those eight carry over across
// reset_calc_working_set, and only clear_calc_workspace empties them.
std::string wk_pressure_here, wk_pressure_upstream, wk_pressure_downstream, wk_pressure_stream1_inlet,
    wk_pressure_stream1_outlet, wk_pressure_stream2_inlet, wk_pressure_stream2_outlet,
    wk_pressure_end2_stream1_inlet, wk_pressure_end2_stream1_outlet, wk_pressure_end2_stream2_inlet,
    wk_pressure_end2_stream2_outlet, wk_pressure_vessel_inlet, wk_pressure_vessel_outlet, wk_pressure_tee,
    wk_pressure_tee_leg_a, wk_pressure_tee_leg_b, wk_pressure_end2_tee, wk_pressure_end2_tee_leg_a,
    wk_pressure_end2_tee_leg_b, wk_pressure_lookup, wk_pressure_upstream_kind, wk_pressure_downstream_kind,
    wk_pressure_stream2_inlet_kind, wk_pressure_stream2_outlet_kind, wk_pressure_vessel_inlet_kind,
    wk_pressure_vessel_outlet_kind;
// All five floats are in RESET_FLOAT_SLOTS and in ALL_NUMBER_SLOTS, so either reset sets them to
// 0.
float wk_pressure_upstream_value = 0, wk_pressure_downstream_value = 0, wk_pressure_lookup_value = 0,
    wk_pressure_drop_value = 0, wk_pressure_drop_available_value = 0;
// These pairs are only in ALL_CELL_SLOTS. wk_pressure_here has a pair but no float, and several
// texts above (tee, tee legs, lookup, the kinds) have no pair at all.
std::int16_t wk_pressure_here_x = 0, wk_pressure_here_y = 0, wk_pressure_upstream_x = 0, wk_pressure_upstream_y = 0,
    wk_pressure_downstream_x = 0, wk_pressure_downstream_y = 0, wk_pressure_stream1_inlet_x = 0,
    wk_pressure_stream1_inlet_y = 0, wk_pressure_stream1_outlet_x = 0, wk_pressure_stream1_outlet_y = 0,
    wk_pressure_stream2_inlet_x = 0, wk_pressure_stream2_inlet_y = 0, wk_pressure_stream2_outlet_x = 0,
    wk_pressure_stream2_outlet_y = 0, wk_pressure_end2_stream1_inlet_x = 0, wk_pressure_end2_stream1_inlet_y
    = 0, wk_pressure_end2_stream1_outlet_x = 0, wk_pressure_end2_stream1_outlet_y = 0,
    wk_pressure_end2_stream2_inlet_x = 0, wk_pressure_end2_stream2_inlet_y = 0,
    wk_pressure_end2_stream2_outlet_x = 0, wk_pressure_end2_stream2_outlet_y = 0, wk_pressure_vessel_inlet_x
    = 0, wk_pressure_vessel_inlet_y = 0, wk_pressure_vessel_outlet_x = 0, wk_pressure_vessel_outlet_y = 0;
// Every temperature text in this group is in RESET_TEXT_SLOTS, so all of them start empty after
// each reset_calc_working_set.
std::string wk_temperature, wk_temperature_here, wk_temperature_upstream, wk_temperature_downstream,
    wk_temperature_stream1_inlet, wk_temperature_stream1_outlet, wk_temperature_stream2_inlet,
    wk_temperature_stream2_outlet, wk_temperature_reactor, wk_temperature_vessel, wk_temperature_tee_leg_a,
    wk_temperature_tee_leg_b, wk_temperature_end2_stream1_inlet, wk_temperature_end2_stream1_outlet,
    wk_temperature_end2_stream2_inlet, wk_temperature_end2_stream2_outlet, wk_temperature_end2_reactor,
    wk_temperature_end2_vessel, wk_temperature_end2_tee_leg_a, wk_temperature_end2_tee_leg_b,
    wk_temperature_lookup;
// All nine floats are in RESET_FLOAT_SLOTS. wk_temperature_steam_value is the only one of them
// with no matching text slot.
float wk_temperature_value = 0, wk_temperature_difference_value = 0, wk_temperature_stream1_inlet_value = 0,
    wk_temperature_stream1_outlet_value = 0, wk_temperature_stream2_inlet_value = 0,
    wk_temperature_stream2_outlet_value = 0, wk_temperature_steam_value = 0, wk_temperature_tee_leg_a_value
    = 0, wk_temperature_tee_leg_b_value = 0;
// Only clear_calc_workspace zeroes these pairs, through ALL_CELL_SLOTS. wk_temperature_x/y pair
// with wk_temperature, and wk_temperature_here_x/y with wk_temperature_here.
std::int16_t wk_temperature_x = 0, wk_temperature_y = 0, wk_temperature_here_x = 0, wk_temperature_here_y = 0,
    wk_temperature_upstream_x = 0, wk_temperature_upstream_y = 0, wk_temperature_downstream_x = 0,
    wk_temperature_downstream_y = 0, wk_temperature_stream1_inlet_x = 0, wk_temperature_stream1_inlet_y = 0,
    wk_temperature_stream1_outlet_x = 0, wk_temperature_stream1_outlet_y = 0, wk_temperature_stream2_inlet_x
    = 0, wk_temperature_stream2_inlet_y = 0, wk_temperature_stream2_outlet_x = 0,
    wk_temperature_stream2_outlet_y = 0, wk_temperature_vessel_x = 0, wk_temperature_vessel_y = 0,
    wk_temperature_tee_leg_a_x = 0, wk_temperature_tee_leg_a_y = 0, wk_temperature_tee_leg_b_x = 0,
    wk_temperature_tee_leg_b_y = 0, wk_temperature_end2_stream1_inlet_x = 0,
    wk_temperature_end2_stream1_inlet_y = 0, wk_temperature_end2_stream1_outlet_x = 0,
    wk_temperature_end2_stream1_outlet_y = 0, wk_temperature_end2_stream2_inlet_x = 0,
    wk_temperature_end2_stream2_inlet_y = 0, wk_temperature_end2_stream2_outlet_x = 0,
    wk_temperature_end2_stream2_outlet_y = 0, wk_temperature_end2_vessel_x = 0, wk_temperature_end2_vessel_y
    = 0, wk_temperature_end2_tee_leg_a_x = 0, wk_temperature_end2_tee_leg_a_y = 0,
    wk_temperature_end2_tee_leg_b_x = 0, wk_temperature_end2_tee_leg_b_y = 0;
// Each volume flow text is in RESET_TEXT_SLOTS except wk_volume_flow_route, which keeps its text
// until clear_calc_workspace.
std::string wk_volume_flow, wk_volume_flow_point, wk_volume_flow_stream1_inlet, wk_volume_flow_stream1_outlet,
    wk_volume_flow_stream2_inlet, wk_volume_flow_stream2_outlet, wk_volume_flow_vapour,
    wk_volume_flow_condensate, wk_volume_flow_tee_leg_a, wk_volume_flow_tee_leg_b,
    wk_volume_flow_end2_stream1_inlet, wk_volume_flow_end2_stream1_outlet,
    wk_volume_flow_end2_stream2_inlet, wk_volume_flow_end2_stream2_outlet, wk_volume_flow_end2_vapour,
    wk_volume_flow_end2_condensate, wk_volume_flow_end2_tee_leg_a, wk_volume_flow_end2_tee_leg_b,
    wk_volume_flow_route;
// Reset to 0 by both reset routines.
float wk_volume_flow_value = 0;
// Only ALL_CELL_SLOTS lists these pairs, so they keep their numbers across reset_calc_working_set.
std::int16_t wk_volume_flow_x = 0, wk_volume_flow_y = 0, wk_volume_flow_point_x = 0, wk_volume_flow_point_y = 0,
    wk_volume_flow_stream1_inlet_x = 0, wk_volume_flow_stream1_inlet_y = 0, wk_volume_flow_stream1_outlet_x
    = 0, wk_volume_flow_stream1_outlet_y = 0, wk_volume_flow_stream2_inlet_x = 0,
    wk_volume_flow_stream2_inlet_y = 0, wk_volume_flow_stream2_outlet_x = 0, wk_volume_flow_stream2_outlet_y
    = 0, wk_volume_flow_vapour_x = 0, wk_volume_flow_vapour_y = 0, wk_volume_flow_condensate_x = 0,
    wk_volume_flow_condensate_y = 0, wk_volume_flow_tee_leg_a_x = 0, wk_volume_flow_tee_leg_a_y = 0,
    wk_volume_flow_tee_leg_b_x = 0, wk_volume_flow_tee_leg_b_y = 0, wk_volume_flow_end2_stream1_inlet_x = 0,
    wk_volume_flow_end2_stream1_inlet_y = 0, wk_volume_flow_end2_stream1_outlet_x = 0,
    wk_volume_flow_end2_stream1_outlet_y = 0, wk_volume_flow_end2_stream2_inlet_x = 0,
    wk_volume_flow_end2_stream2_inlet_y = 0, wk_volume_flow_end2_stream2_outlet_x = 0,
    wk_volume_flow_end2_stream2_outlet_y = 0, wk_volume_flow_end2_vapour_x = 0, wk_volume_flow_end2_vapour_y
    = 0, wk_volume_flow_end2_condensate_x = 0, wk_volume_flow_end2_condensate_y = 0,
    wk_volume_flow_end2_tee_leg_a_x = 0, wk_volume_flow_end2_tee_leg_a_y = 0,
    wk_volume_flow_end2_tee_leg_b_x = 0, wk_volume_flow_end2_tee_leg_b_y = 0;
// Each mass flow text is reset except wk_mass_flow_route, which carries over like
// wk_volume_flow_route.
std::string wk_mass_flow, wk_mass_flow_stream2, wk_mass_flow_vapour, wk_mass_flow_tee_leg_a, wk_mass_flow_tee_leg_b,
    wk_mass_flow_end2_stream2, wk_mass_flow_end2_vapour, wk_mass_flow_end2_tee_leg_a,
    wk_mass_flow_end2_tee_leg_b, wk_mass_flow_route;
// wk_mass_flow_vapour_value is left out of RESET_FLOAT_SLOTS, so it keeps its number across
// reset_calc_working_set while the other four go to 0.
float wk_mass_flow_value = 0, wk_mass_flow_stream2_value = 0, wk_mass_flow_vapour_value = 0,
    wk_mass_flow_tee_leg_a_value = 0, wk_mass_flow_tee_leg_b_value = 0;
// Only clear_calc_workspace zeroes these pairs.
std::int16_t wk_mass_flow_x = 0, wk_mass_flow_y = 0, wk_mass_flow_stream2_x = 0, wk_mass_flow_stream2_y = 0,
    wk_mass_flow_vapour_x = 0, wk_mass_flow_vapour_y = 0, wk_mass_flow_tee_leg_a_x = 0,
    wk_mass_flow_tee_leg_a_y = 0, wk_mass_flow_tee_leg_b_x = 0, wk_mass_flow_tee_leg_b_y = 0,
    wk_mass_flow_end2_stream2_x = 0, wk_mass_flow_end2_stream2_y = 0, wk_mass_flow_end2_vapour_x = 0,
    wk_mass_flow_end2_vapour_y = 0, wk_mass_flow_end2_tee_leg_a_x = 0, wk_mass_flow_end2_tee_leg_a_y = 0,
    wk_mass_flow_end2_tee_leg_b_x = 0, wk_mass_flow_end2_tee_leg_b_y = 0;
// Text and float are both reset per calculation. The pair below is zeroed only by
// clear_calc_workspace.
std::string wk_velocity;
float wk_velocity_value = 0;
std::int16_t wk_velocity_x = 0, wk_velocity_y = 0;
// wk_kv is reset per calculation. wk_kv_here is not in RESET_TEXT_SLOTS and carries over.
std::string wk_kv, wk_kv_here;
// Both floats are in RESET_FLOAT_SLOTS.
float wk_kv_value = 0, wk_kv_series_value = 0;
std::int16_t wk_kv_x = 0, wk_kv_y = 0;
// Text and value are reset per calculation; the pair below carries over.
std::string wk_pipe_length;
float wk_pipe_length_value = 0;
std::int16_t wk_pipe_length_x = 0, wk_pipe_length_y = 0;
// Every density text here, wk_density_prop included, is in RESET_TEXT_SLOTS.
std::string wk_density, wk_density_upstream, wk_density_downstream, wk_density_stream1_inlet,
    wk_density_stream1_outlet, wk_density_stream2_inlet, wk_density_stream2_outlet, wk_density_vapour,
    wk_density_condensate, wk_density_tee_leg_a, wk_density_tee_leg_b, wk_density_end2_stream1_inlet,
    wk_density_end2_stream1_outlet, wk_density_end2_stream2_inlet, wk_density_end2_stream2_outlet,
    wk_density_end2_vapour, wk_density_end2_condensate, wk_density_end2_tee_leg_a,
    wk_density_end2_tee_leg_b, wk_density_prop;
// wk_density_value is reset per calculation. wk_density_downstream_value is only in
// ALL_NUMBER_SLOTS and survives reset_calc_working_set.
float wk_density_value = 0, wk_density_downstream_value = 0;
// These pairs are only in ALL_CELL_SLOTS.
std::int16_t wk_density_x = 0, wk_density_y = 0, wk_density_upstream_x = 0, wk_density_upstream_y = 0,
    wk_density_downstream_x = 0, wk_density_downstream_y = 0, wk_density_stream1_inlet_x = 0,
    wk_density_stream1_inlet_y = 0, wk_density_stream1_outlet_x = 0, wk_density_stream1_outlet_y = 0,
    wk_density_stream2_inlet_x = 0, wk_density_stream2_inlet_y = 0, wk_density_stream2_outlet_x = 0,
    wk_density_stream2_outlet_y = 0, wk_density_vapour_x = 0, wk_density_vapour_y = 0,
    wk_density_condensate_x = 0, wk_density_condensate_y = 0, wk_density_tee_leg_a_x = 0,
    wk_density_tee_leg_a_y = 0, wk_density_tee_leg_b_x = 0, wk_density_tee_leg_b_y = 0,
    wk_density_end2_stream1_inlet_x = 0, wk_density_end2_stream1_inlet_y = 0,
    wk_density_end2_stream1_outlet_x = 0, wk_density_end2_stream1_outlet_y = 0,
    wk_density_end2_stream2_inlet_x = 0, wk_density_end2_stream2_inlet_y = 0,
    wk_density_end2_stream2_outlet_x = 0, wk_density_end2_stream2_outlet_y = 0, wk_density_end2_vapour_x =
    0, wk_density_end2_vapour_y = 0, wk_density_end2_condensate_x = 0, wk_density_end2_condensate_y = 0,
    wk_density_end2_tee_leg_a_x = 0, wk_density_end2_tee_leg_a_y = 0, wk_density_end2_tee_leg_b_x = 0,
    wk_density_end2_tee_leg_b_y = 0;
// Both texts and the float below are reset per calculation. There is no cell pair for this
// quantity.
std::string wk_heat_transfer_coefficient, wk_heat_transfer_coefficient_end2;
float wk_heat_transfer_coefficient_value = 0;
// wk_kinematic_viscosity is reset, but wk_kinematic_viscosity_prop is not in RESET_TEXT_SLOTS and
// carries over. Its dynamic counterpart wk_dynamic_viscosity_prop below is reset.
std::string wk_kinematic_viscosity, wk_kinematic_viscosity_prop;
float wk_kinematic_viscosity_value = 0;
std::int16_t wk_kinematic_viscosity_x = 0, wk_kinematic_viscosity_y = 0;
// Both dynamic viscosity texts and the float are reset per calculation.
std::string wk_dynamic_viscosity, wk_dynamic_viscosity_prop;
float wk_dynamic_viscosity_value = 0;
std::int16_t wk_dynamic_viscosity_x = 0, wk_dynamic_viscosity_y = 0;
// Both area texts and the float are reset per calculation.
std::string wk_heat_transfer_area, wk_heat_transfer_area_end2;
float wk_heat_transfer_area_value = 0;
// wk_heat_power and wk_heat_power_end2 are reset. wk_heat_power_route carries over, like the flow
// routes.
std::string wk_heat_power, wk_heat_power_end2, wk_heat_power_route;
float wk_heat_power_value = 0;
// wk_zeta and wk_zeta_pipes are reset. wk_zeta_here keeps its text across reset_calc_working_set.
std::string wk_zeta, wk_zeta_pipes, wk_zeta_here;
// wk_zeta_here_value is the only float here left out of RESET_FLOAT_SLOTS.
float wk_zeta_value = 0, wk_zeta_pipes_value = 0, wk_zeta_valves_value = 0, wk_zeta_with_valves_value = 0,
    wk_zeta_total_value = 0, wk_zeta_here_value = 0;
// Text and value are reset; the pair below is zeroed only by clear_calc_workspace.
std::string wk_roughness;
float wk_roughness_value = 0;
std::int16_t wk_roughness_x = 0, wk_roughness_y = 0;
// wk_adiabatic_exponent is reset. wk_adiabatic_exponent_prop carries over to the next calculation.
std::string wk_adiabatic_exponent, wk_adiabatic_exponent_prop;
float wk_adiabatic_exponent_value = 0;
std::int16_t wk_adiabatic_exponent_x = 0, wk_adiabatic_exponent_y = 0;
// All specific heat texts, wk_specific_heat_prop included, are in RESET_TEXT_SLOTS.
std::string wk_specific_heat, wk_specific_heat_stream2, wk_specific_heat_tee_leg_a, wk_specific_heat_tee_leg_b,
    wk_specific_heat_end2_stream2, wk_specific_heat_end2_tee_leg_a, wk_specific_heat_end2_tee_leg_b,
    wk_specific_heat_prop;
// All four floats are reset per calculation.
float wk_specific_heat_value = 0, wk_specific_heat_stream2_value = 0, wk_specific_heat_tee_leg_a_value = 0,
    wk_specific_heat_tee_leg_b_value = 0;
std::int16_t wk_specific_heat_x = 0, wk_specific_heat_y = 0, wk_specific_heat_stream2_x = 0,
    wk_specific_heat_stream2_y = 0, wk_specific_heat_tee_leg_a_x = 0, wk_specific_heat_tee_leg_a_y = 0,
    wk_specific_heat_tee_leg_b_x = 0, wk_specific_heat_tee_leg_b_y = 0, wk_specific_heat_end2_stream2_x = 0,
    wk_specific_heat_end2_stream2_y = 0, wk_specific_heat_end2_tee_leg_a_x = 0,
    wk_specific_heat_end2_tee_leg_a_y = 0, wk_specific_heat_end2_tee_leg_b_x = 0,
    wk_specific_heat_end2_tee_leg_b_y = 0;
// All normal density texts are reset except wk_normal_density_prop, which carries over. The
// stream2 text has a cell pair, but its end2 variant has none.
std::string wk_normal_density, wk_normal_density_stream2, wk_normal_density_tee_leg_a, wk_normal_density_tee_leg_b,
    wk_normal_density_end2_stream2, wk_normal_density_end2_tee_leg_a, wk_normal_density_end2_tee_leg_b,
    wk_normal_density_prop;
// Reset per calculation.
float wk_normal_density_value = 0;
std::int16_t wk_normal_density_x = 0, wk_normal_density_y = 0, wk_normal_density_stream2_x = 0,
    wk_normal_density_stream2_y = 0, wk_normal_density_tee_leg_a_x = 0, wk_normal_density_tee_leg_a_y = 0,
    wk_normal_density_tee_leg_b_x = 0, wk_normal_density_tee_leg_b_y = 0, wk_normal_density_end2_tee_leg_a_x
    = 0, wk_normal_density_end2_tee_leg_a_y = 0, wk_normal_density_end2_tee_leg_b_x = 0,
    wk_normal_density_end2_tee_leg_b_y = 0;
// wk_heat_of_evaporation_vapour is the only text here that carries over; the other four are reset.
std::string wk_heat_of_evaporation, wk_heat_of_evaporation_stream2, wk_heat_of_evaporation_vapour,
    wk_heat_of_evaporation_end2_stream2, wk_heat_of_evaporation_prop;
// wk_heat_of_evaporation_vapour_value carries over together with its text, while the other two
// floats are reset.
float wk_heat_of_evaporation_value = 0, wk_heat_of_evaporation_stream2_value = 0,
    wk_heat_of_evaporation_vapour_value = 0;
std::int16_t wk_heat_of_evaporation_x = 0, wk_heat_of_evaporation_y = 0, wk_heat_of_evaporation_stream2_x = 0,
    wk_heat_of_evaporation_stream2_y = 0, wk_heat_of_evaporation_vapour_x = 0,
    wk_heat_of_evaporation_vapour_y = 0;
// Molar heat capacity and both van der Waals groups below have their text, prop text and value all
// reset per calculation.
std::string wk_molar_heat_capacity, wk_molar_heat_capacity_prop;
float wk_molar_heat_capacity_value = 0;
std::int16_t wk_molar_heat_capacity_x = 0, wk_molar_heat_capacity_y = 0;
std::string wk_vdw_a, wk_vdw_a_prop;
float wk_vdw_a_value = 0;
std::int16_t wk_vdw_a_x = 0, wk_vdw_a_y = 0;
std::string wk_vdw_b, wk_vdw_b_prop;
float wk_vdw_b_value = 0;
std::int16_t wk_vdw_b_x = 0, wk_vdw_b_y = 0;
// Every medium text is in RESET_TEXT_SLOTS.
std::string wk_medium, wk_medium_stream2, wk_medium_vapour, wk_medium_tee_leg_a, wk_medium_tee_leg_b,
    wk_medium_end2_stream2, wk_medium_end2_tee_leg_a, wk_medium_end2_tee_leg_b, wk_medium_lookup;
// All state texts are reset except wk_state_vapour and wk_state_condensate, which keep their text
// until clear_calc_workspace. wk_medium_vapour above, by contrast, is reset.
std::string wk_state, wk_state_stream1_inlet, wk_state_stream1_outlet, wk_state_stream2_inlet,
    wk_state_stream2_outlet, wk_state_vapour, wk_state_condensate, wk_state_tee_leg_a, wk_state_tee_leg_b,
    wk_state_end2_stream1_inlet, wk_state_end2_stream1_outlet, wk_state_end2_stream2_inlet,
    wk_state_end2_stream2_outlet, wk_state_end2_tee_leg_a, wk_state_end2_tee_leg_b, wk_state_lookup;
// A single pair for the whole state group, zeroed only by clear_calc_workspace.
std::int16_t wk_state_x = 0, wk_state_y = 0;
// Reset per calculation: the three *_prop texts, the end kinds, wk_exchanger_data_balance,
// wk_tee_pressure_end, wk_pipe_present, wk_valve_on_segment and wk_valve_count. The tee branch
// pressures and sides, the leg relations and wk_point_location carry over.
std::string wk_saturation_pressure_prop, wk_saturation_temperature_prop, wk_message_number_prop, wk_end1_kind,
    wk_end2_kind, wk_exchanger_data_balance, wk_tee_pressure_end, wk_tee_branch1_pressure,
    wk_tee_branch2_pressure, wk_tee_branch3_pressure, wk_tee_branch1_side, wk_tee_branch2_side,
    wk_tee_branch3_side, wk_tee_leg_a_relation, wk_tee_leg_b_relation, wk_point_location, wk_pipe_present,
    wk_valve_on_segment, wk_valve_count;
// Only ALL_CELL_SLOTS lists these pairs.
std::int16_t wk_end1_kind_x = 0, wk_end1_kind_y = 0, wk_end2_kind_x = 0, wk_end2_kind_y = 0,
    wk_tee_branch1_pressure_x = 0, wk_tee_branch1_pressure_y = 0, wk_tee_branch2_pressure_x = 0,
    wk_tee_branch2_pressure_y = 0, wk_tee_branch3_pressure_x = 0, wk_tee_branch3_pressure_y = 0;
// Has no text or float partner in this file and is zeroed only by clear_calc_workspace.
std::int16_t wk_smallest_kv_valve_x = 0, wk_smallest_kv_valve_y = 0;
// Not a float, so it cannot sit in RESET_FLOAT_SLOTS. reset_calc_working_set zeroes it by name,
// and clear_calc_workspace zeroes it through ALL_CELL_SLOTS.
std::int16_t wk_valve_count_value = 0;

namespace {

// The slots the reset empties: every text slot and scratch float but those that carry over
// (listed with reset_calc_working_set in the header).
std::string* const RESET_TEXT_SLOTS[] = {
    &wk_diameter,
    &wk_pressure_here,
    &wk_pressure_upstream,
    &wk_pressure_downstream,
    &wk_pressure_stream1_inlet,
    &wk_pressure_stream1_outlet,
    &wk_pressure_stream2_inlet,
    &wk_pressure_stream2_outlet,
    &wk_pressure_end2_stream1_inlet,
    &wk_pressure_end2_stream1_outlet,
    &wk_pressure_end2_stream2_inlet,
    &wk_pressure_end2_stream2_outlet,
    &wk_pressure_tee,
    &wk_pressure_tee_leg_a,
    &wk_pressure_tee_leg_b,
    &wk_pressure_end2_tee,
    &wk_pressure_end2_tee_leg_a,
    &wk_pressure_end2_tee_leg_b,
    &wk_pressure_lookup,
    &wk_temperature,
    &wk_temperature_here,
    &wk_temperature_upstream,
    &wk_temperature_downstream,
    &wk_temperature_stream1_inlet,
    &wk_temperature_stream1_outlet,
    &wk_temperature_stream2_inlet,
    &wk_temperature_stream2_outlet,
    &wk_temperature_reactor,
    &wk_temperature_vessel,
    &wk_temperature_tee_leg_a,
    &wk_temperature_tee_leg_b,
    &wk_temperature_end2_stream1_inlet,
    &wk_temperature_end2_stream1_outlet,
    &wk_temperature_end2_stream2_inlet,
    &wk_temperature_end2_stream2_outlet,
    &wk_temperature_end2_reactor,
    &wk_temperature_end2_vessel,
    &wk_temperature_end2_tee_leg_a,
    &wk_temperature_end2_tee_leg_b,
    &wk_temperature_lookup,
    &wk_volume_flow,
    &wk_volume_flow_point,
    &wk_volume_flow_stream1_inlet,
    &wk_volume_flow_stream1_outlet,
    &wk_volume_flow_stream2_inlet,
    &wk_volume_flow_stream2_outlet,
    &wk_volume_flow_vapour,
    &wk_volume_flow_condensate,
    &wk_volume_flow_tee_leg_a,
    &wk_volume_flow_tee_leg_b,
    &wk_volume_flow_end2_stream1_inlet,
    &wk_volume_flow_end2_stream1_outlet,
    &wk_volume_flow_end2_stream2_inlet,
    &wk_volume_flow_end2_stream2_outlet,
    &wk_volume_flow_end2_vapour,
    &wk_volume_flow_end2_condensate,
    &wk_volume_flow_end2_tee_leg_a,
    &wk_volume_flow_end2_tee_leg_b,
    &wk_mass_flow,
    &wk_mass_flow_stream2,
    &wk_mass_flow_vapour,
    &wk_mass_flow_tee_leg_a,
    &wk_mass_flow_tee_leg_b,
    &wk_mass_flow_end2_stream2,
    &wk_mass_flow_end2_vapour,
    &wk_mass_flow_end2_tee_leg_a,
    &wk_mass_flow_end2_tee_leg_b,
    &wk_velocity,
    &wk_kv,
    &wk_pipe_length,
    &wk_density,
    &wk_density_upstream,
    &wk_density_downstream,
    &wk_density_stream1_inlet,
    &wk_density_stream1_outlet,
    &wk_density_stream2_inlet,
    &wk_density_stream2_outlet,
    &wk_density_vapour,
    &wk_density_condensate,
    &wk_density_tee_leg_a,
    &wk_density_tee_leg_b,
    &wk_density_end2_stream1_inlet,
    &wk_density_end2_stream1_outlet,
    &wk_density_end2_stream2_inlet,
    &wk_density_end2_stream2_outlet,
    &wk_density_end2_vapour,
    &wk_density_end2_condensate,
    &wk_density_end2_tee_leg_a,
    &wk_density_end2_tee_leg_b,
    &wk_density_prop,
    &wk_heat_transfer_coefficient,
    &wk_heat_transfer_coefficient_end2,
    &wk_kinematic_viscosity,
    &wk_dynamic_viscosity,
    &wk_dynamic_viscosity_prop,
    &wk_heat_transfer_area,
    &wk_heat_transfer_area_end2,
    &wk_heat_power,
    &wk_heat_power_end2,
    &wk_zeta,
    &wk_zeta_pipes,
    &wk_roughness,
    &wk_adiabatic_exponent,
    &wk_specific_heat,
    &wk_specific_heat_stream2,
    &wk_specific_heat_tee_leg_a,
    &wk_specific_heat_tee_leg_b,
    &wk_specific_heat_end2_stream2,
    &wk_specific_heat_end2_tee_leg_a,
    &wk_specific_heat_end2_tee_leg_b,
    &wk_specific_heat_prop,
    &wk_normal_density,
    &wk_normal_density_stream2,
    &wk_normal_density_tee_leg_a,
    &wk_normal_density_tee_leg_b,
    &wk_normal_density_end2_stream2,
    &wk_normal_density_end2_tee_leg_a,
    &wk_normal_density_end2_tee_leg_b,
    &wk_heat_of_evaporation,
    &wk_heat_of_evaporation_stream2,
    &wk_heat_of_evaporation_end2_stream2,
    &wk_heat_of_evaporation_prop,
    &wk_molar_heat_capacity,
    &wk_molar_heat_capacity_prop,
    &wk_vdw_a,
    &wk_vdw_a_prop,
    &wk_vdw_b,
    &wk_vdw_b_prop,
    &wk_medium,
    &wk_medium_stream2,
    &wk_medium_vapour,
    &wk_medium_tee_leg_a,
    &wk_medium_tee_leg_b,
    &wk_medium_end2_stream2,
    &wk_medium_end2_tee_leg_a,
    &wk_medium_end2_tee_leg_b,
    &wk_medium_lookup,
    &wk_state,
    &wk_state_stream1_inlet,
    &wk_state_stream1_outlet,
    &wk_state_stream2_inlet,
    &wk_state_stream2_outlet,
    &wk_state_tee_leg_a,
    &wk_state_tee_leg_b,
    &wk_state_end2_stream1_inlet,
    &wk_state_end2_stream1_outlet,
    &wk_state_end2_stream2_inlet,
    &wk_state_end2_stream2_outlet,
    &wk_state_end2_tee_leg_a,
    &wk_state_end2_tee_leg_b,
    &wk_state_lookup,
    &wk_saturation_pressure_prop,
    &wk_saturation_temperature_prop,
    &wk_message_number_prop,
    &wk_end1_kind,
    &wk_end2_kind,
    &wk_exchanger_data_balance,
    &wk_tee_pressure_end,
    &wk_pipe_present,
    &wk_valve_on_segment,
    &wk_valve_count,
};

// Leaves out wk_mass_flow_vapour_value, wk_density_downstream_value, wk_zeta_here_value and
// wk_heat_of_evaporation_vapour_value, so these four keep their numbers across
// reset_calc_working_set.
float* const RESET_FLOAT_SLOTS[] = {
    &wk_diameter_value,
    &wk_pressure_upstream_value,
    &wk_pressure_downstream_value,
    &wk_pressure_lookup_value,
    &wk_pressure_drop_value,
    &wk_pressure_drop_available_value,
    &wk_temperature_value,
    &wk_temperature_difference_value,
    &wk_temperature_stream1_inlet_value,
    &wk_temperature_stream1_outlet_value,
    &wk_temperature_stream2_inlet_value,
    &wk_temperature_stream2_outlet_value,
    &wk_temperature_steam_value,
    &wk_temperature_tee_leg_a_value,
    &wk_temperature_tee_leg_b_value,
    &wk_volume_flow_value,
    &wk_mass_flow_value,
    &wk_mass_flow_stream2_value,
    &wk_mass_flow_tee_leg_a_value,
    &wk_mass_flow_tee_leg_b_value,
    &wk_velocity_value,
    &wk_kv_value,
    &wk_kv_series_value,
    &wk_pipe_length_value,
    &wk_density_value,
    &wk_heat_transfer_coefficient_value,
    &wk_kinematic_viscosity_value,
    &wk_dynamic_viscosity_value,
    &wk_heat_transfer_area_value,
    &wk_heat_power_value,
    &wk_zeta_value,
    &wk_zeta_pipes_value,
    &wk_zeta_valves_value,
    &wk_zeta_with_valves_value,
    &wk_zeta_total_value,
    &wk_roughness_value,
    &wk_adiabatic_exponent_value,
    &wk_specific_heat_value,
    &wk_specific_heat_stream2_value,
    &wk_specific_heat_tee_leg_a_value,
    &wk_specific_heat_tee_leg_b_value,
    &wk_normal_density_value,
    &wk_heat_of_evaporation_value,
    &wk_heat_of_evaporation_stream2_value,
    &wk_molar_heat_capacity_value,
    &wk_vdw_a_value,
    &wk_vdw_b_value,
};

// Every slot of the calculation workspace, those that carry over from one calculation to the
// next too (clear_calc_workspace).
std::string* const ALL_TEXT_SLOTS[] = {
    &segment_direction, &segment_direction_back, &wk_diameter, &wk_pressure_here, &wk_pressure_upstream,
    &wk_pressure_downstream, &wk_pressure_stream1_inlet, &wk_pressure_stream1_outlet, &wk_pressure_stream2_inlet,
    &wk_pressure_stream2_outlet, &wk_pressure_end2_stream1_inlet, &wk_pressure_end2_stream1_outlet,
    &wk_pressure_end2_stream2_inlet, &wk_pressure_end2_stream2_outlet, &wk_pressure_vessel_inlet,
    &wk_pressure_vessel_outlet, &wk_pressure_tee, &wk_pressure_tee_leg_a, &wk_pressure_tee_leg_b,
    &wk_pressure_end2_tee, &wk_pressure_end2_tee_leg_a, &wk_pressure_end2_tee_leg_b, &wk_pressure_lookup,
    &wk_pressure_upstream_kind, &wk_pressure_downstream_kind, &wk_pressure_stream2_inlet_kind,
    &wk_pressure_stream2_outlet_kind, &wk_pressure_vessel_inlet_kind, &wk_pressure_vessel_outlet_kind,
    &wk_temperature, &wk_temperature_here, &wk_temperature_upstream, &wk_temperature_downstream,
    &wk_temperature_stream1_inlet, &wk_temperature_stream1_outlet, &wk_temperature_stream2_inlet,
    &wk_temperature_stream2_outlet, &wk_temperature_reactor, &wk_temperature_vessel, &wk_temperature_tee_leg_a,
    &wk_temperature_tee_leg_b, &wk_temperature_end2_stream1_inlet, &wk_temperature_end2_stream1_outlet,
    &wk_temperature_end2_stream2_inlet, &wk_temperature_end2_stream2_outlet, &wk_temperature_end2_reactor,
    &wk_temperature_end2_vessel, &wk_temperature_end2_tee_leg_a, &wk_temperature_end2_tee_leg_b,
    &wk_temperature_lookup, &wk_volume_flow, &wk_volume_flow_point, &wk_volume_flow_stream1_inlet,
    &wk_volume_flow_stream1_outlet, &wk_volume_flow_stream2_inlet, &wk_volume_flow_stream2_outlet,
    &wk_volume_flow_vapour, &wk_volume_flow_condensate, &wk_volume_flow_tee_leg_a, &wk_volume_flow_tee_leg_b,
    &wk_volume_flow_end2_stream1_inlet, &wk_volume_flow_end2_stream1_outlet, &wk_volume_flow_end2_stream2_inlet,
    &wk_volume_flow_end2_stream2_outlet, &wk_volume_flow_end2_vapour, &wk_volume_flow_end2_condensate,
    &wk_volume_flow_end2_tee_leg_a, &wk_volume_flow_end2_tee_leg_b, &wk_volume_flow_route, &wk_mass_flow,
    &wk_mass_flow_stream2, &wk_mass_flow_vapour, &wk_mass_flow_tee_leg_a, &wk_mass_flow_tee_leg_b,
    &wk_mass_flow_end2_stream2, &wk_mass_flow_end2_vapour, &wk_mass_flow_end2_tee_leg_a,
    &wk_mass_flow_end2_tee_leg_b, &wk_mass_flow_route, &wk_velocity, &wk_kv, &wk_kv_here, &wk_pipe_length,
    &wk_density, &wk_density_upstream, &wk_density_downstream, &wk_density_stream1_inlet,
    &wk_density_stream1_outlet, &wk_density_stream2_inlet, &wk_density_stream2_outlet, &wk_density_vapour,
    &wk_density_condensate, &wk_density_tee_leg_a, &wk_density_tee_leg_b, &wk_density_end2_stream1_inlet,
    &wk_density_end2_stream1_outlet, &wk_density_end2_stream2_inlet, &wk_density_end2_stream2_outlet,
    &wk_density_end2_vapour, &wk_density_end2_condensate, &wk_density_end2_tee_leg_a, &wk_density_end2_tee_leg_b,
    &wk_density_prop, &wk_heat_transfer_coefficient, &wk_heat_transfer_coefficient_end2, &wk_kinematic_viscosity,
    &wk_kinematic_viscosity_prop, &wk_dynamic_viscosity, &wk_dynamic_viscosity_prop, &wk_heat_transfer_area,
    &wk_heat_transfer_area_end2, &wk_heat_power, &wk_heat_power_end2, &wk_heat_power_route, &wk_zeta,
    &wk_zeta_pipes, &wk_zeta_here, &wk_roughness, &wk_adiabatic_exponent, &wk_adiabatic_exponent_prop,
    &wk_specific_heat, &wk_specific_heat_stream2, &wk_specific_heat_tee_leg_a, &wk_specific_heat_tee_leg_b,
    &wk_specific_heat_end2_stream2, &wk_specific_heat_end2_tee_leg_a, &wk_specific_heat_end2_tee_leg_b,
    &wk_specific_heat_prop, &wk_normal_density, &wk_normal_density_stream2, &wk_normal_density_tee_leg_a,
    &wk_normal_density_tee_leg_b, &wk_normal_density_end2_stream2, &wk_normal_density_end2_tee_leg_a,
    &wk_normal_density_end2_tee_leg_b, &wk_normal_density_prop, &wk_heat_of_evaporation,
    &wk_heat_of_evaporation_stream2, &wk_heat_of_evaporation_vapour, &wk_heat_of_evaporation_end2_stream2,
    &wk_heat_of_evaporation_prop, &wk_molar_heat_capacity, &wk_molar_heat_capacity_prop, &wk_vdw_a, &wk_vdw_a_prop,
    &wk_vdw_b, &wk_vdw_b_prop, &wk_medium, &wk_medium_stream2, &wk_medium_vapour, &wk_medium_tee_leg_a,
    &wk_medium_tee_leg_b, &wk_medium_end2_stream2, &wk_medium_end2_tee_leg_a, &wk_medium_end2_tee_leg_b,
    &wk_medium_lookup, &wk_state, &wk_state_stream1_inlet, &wk_state_stream1_outlet, &wk_state_stream2_inlet,
    &wk_state_stream2_outlet, &wk_state_vapour, &wk_state_condensate, &wk_state_tee_leg_a, &wk_state_tee_leg_b,
    &wk_state_end2_stream1_inlet, &wk_state_end2_stream1_outlet, &wk_state_end2_stream2_inlet,
    &wk_state_end2_stream2_outlet, &wk_state_end2_tee_leg_a, &wk_state_end2_tee_leg_b, &wk_state_lookup,
    &wk_saturation_pressure_prop, &wk_saturation_temperature_prop, &wk_message_number_prop, &wk_end1_kind,
    &wk_end2_kind, &wk_exchanger_data_balance, &wk_tee_pressure_end, &wk_tee_branch1_pressure,
    &wk_tee_branch2_pressure, &wk_tee_branch3_pressure, &wk_tee_branch1_side, &wk_tee_branch2_side,
    &wk_tee_branch3_side, &wk_tee_leg_a_relation, &wk_tee_leg_b_relation, &wk_point_location, &wk_pipe_present,
    &wk_valve_on_segment, &wk_valve_count,
};
// The floats zeroed by clear_calc_workspace, including the four that RESET_FLOAT_SLOTS leaves out.
float* const ALL_NUMBER_SLOTS[] = {
    &wk_diameter_value, &wk_pressure_upstream_value, &wk_pressure_downstream_value, &wk_pressure_lookup_value,
    &wk_pressure_drop_value, &wk_pressure_drop_available_value, &wk_temperature_value,
    &wk_temperature_difference_value, &wk_temperature_stream1_inlet_value, &wk_temperature_stream1_outlet_value,
    &wk_temperature_stream2_inlet_value, &wk_temperature_stream2_outlet_value, &wk_temperature_steam_value,
    &wk_temperature_tee_leg_a_value, &wk_temperature_tee_leg_b_value, &wk_volume_flow_value, &wk_mass_flow_value,
    &wk_mass_flow_stream2_value, &wk_mass_flow_vapour_value, &wk_mass_flow_tee_leg_a_value,
    &wk_mass_flow_tee_leg_b_value, &wk_velocity_value, &wk_kv_value, &wk_kv_series_value, &wk_pipe_length_value,
    &wk_density_value, &wk_density_downstream_value, &wk_heat_transfer_coefficient_value,
    &wk_kinematic_viscosity_value, &wk_dynamic_viscosity_value, &wk_heat_transfer_area_value, &wk_heat_power_value,
    &wk_zeta_value, &wk_zeta_pipes_value, &wk_zeta_valves_value, &wk_zeta_with_valves_value, &wk_zeta_total_value,
    &wk_zeta_here_value, &wk_roughness_value, &wk_adiabatic_exponent_value, &wk_specific_heat_value,
    &wk_specific_heat_stream2_value, &wk_specific_heat_tee_leg_a_value, &wk_specific_heat_tee_leg_b_value,
    &wk_normal_density_value, &wk_heat_of_evaporation_value, &wk_heat_of_evaporation_stream2_value,
    &wk_heat_of_evaporation_vapour_value, &wk_molar_heat_capacity_value, &wk_vdw_a_value, &wk_vdw_b_value,
};
// Typed std::int16_t*, so besides the _x/_y pairs it also holds wk_valve_count_value and
// wk_smallest_kv_valve_x/y. It is the only list that reaches the pairs, which
// reset_calc_working_set therefore never touches.
std::int16_t* const ALL_CELL_SLOTS[] = {
    &wk_diameter_x, &wk_diameter_y, &wk_pressure_here_x, &wk_pressure_here_y, &wk_pressure_upstream_x,
    &wk_pressure_upstream_y, &wk_pressure_downstream_x, &wk_pressure_downstream_y, &wk_pressure_stream1_inlet_x,
    &wk_pressure_stream1_inlet_y, &wk_pressure_stream1_outlet_x, &wk_pressure_stream1_outlet_y,
    &wk_pressure_stream2_inlet_x, &wk_pressure_stream2_inlet_y, &wk_pressure_stream2_outlet_x,
    &wk_pressure_stream2_outlet_y, &wk_pressure_end2_stream1_inlet_x, &wk_pressure_end2_stream1_inlet_y,
    &wk_pressure_end2_stream1_outlet_x, &wk_pressure_end2_stream1_outlet_y, &wk_pressure_end2_stream2_inlet_x,
    &wk_pressure_end2_stream2_inlet_y, &wk_pressure_end2_stream2_outlet_x, &wk_pressure_end2_stream2_outlet_y,
    &wk_pressure_vessel_inlet_x, &wk_pressure_vessel_inlet_y, &wk_pressure_vessel_outlet_x,
    &wk_pressure_vessel_outlet_y, &wk_temperature_x, &wk_temperature_y, &wk_temperature_here_x,
    &wk_temperature_here_y, &wk_temperature_upstream_x, &wk_temperature_upstream_y, &wk_temperature_downstream_x,
    &wk_temperature_downstream_y, &wk_temperature_stream1_inlet_x, &wk_temperature_stream1_inlet_y,
    &wk_temperature_stream1_outlet_x, &wk_temperature_stream1_outlet_y, &wk_temperature_stream2_inlet_x,
    &wk_temperature_stream2_inlet_y, &wk_temperature_stream2_outlet_x, &wk_temperature_stream2_outlet_y,
    &wk_temperature_vessel_x, &wk_temperature_vessel_y, &wk_temperature_tee_leg_a_x, &wk_temperature_tee_leg_a_y,
    &wk_temperature_tee_leg_b_x, &wk_temperature_tee_leg_b_y, &wk_temperature_end2_stream1_inlet_x,
    &wk_temperature_end2_stream1_inlet_y, &wk_temperature_end2_stream1_outlet_x,
    &wk_temperature_end2_stream1_outlet_y, &wk_temperature_end2_stream2_inlet_x,
    &wk_temperature_end2_stream2_inlet_y, &wk_temperature_end2_stream2_outlet_x,
    &wk_temperature_end2_stream2_outlet_y, &wk_temperature_end2_vessel_x, &wk_temperature_end2_vessel_y,
    &wk_temperature_end2_tee_leg_a_x, &wk_temperature_end2_tee_leg_a_y, &wk_temperature_end2_tee_leg_b_x,
    &wk_temperature_end2_tee_leg_b_y, &wk_volume_flow_x, &wk_volume_flow_y, &wk_volume_flow_point_x,
    &wk_volume_flow_point_y, &wk_volume_flow_stream1_inlet_x, &wk_volume_flow_stream1_inlet_y,
    &wk_volume_flow_stream1_outlet_x, &wk_volume_flow_stream1_outlet_y, &wk_volume_flow_stream2_inlet_x,
    &wk_volume_flow_stream2_inlet_y, &wk_volume_flow_stream2_outlet_x, &wk_volume_flow_stream2_outlet_y,
    &wk_volume_flow_vapour_x, &wk_volume_flow_vapour_y, &wk_volume_flow_condensate_x, &wk_volume_flow_condensate_y,
    &wk_volume_flow_tee_leg_a_x, &wk_volume_flow_tee_leg_a_y, &wk_volume_flow_tee_leg_b_x,
    &wk_volume_flow_tee_leg_b_y, &wk_volume_flow_end2_stream1_inlet_x, &wk_volume_flow_end2_stream1_inlet_y,
    &wk_volume_flow_end2_stream1_outlet_x, &wk_volume_flow_end2_stream1_outlet_y,
    &wk_volume_flow_end2_stream2_inlet_x, &wk_volume_flow_end2_stream2_inlet_y,
    &wk_volume_flow_end2_stream2_outlet_x, &wk_volume_flow_end2_stream2_outlet_y, &wk_volume_flow_end2_vapour_x,
    &wk_volume_flow_end2_vapour_y, &wk_volume_flow_end2_condensate_x, &wk_volume_flow_end2_condensate_y,
    &wk_volume_flow_end2_tee_leg_a_x, &wk_volume_flow_end2_tee_leg_a_y, &wk_volume_flow_end2_tee_leg_b_x,
    &wk_volume_flow_end2_tee_leg_b_y, &wk_mass_flow_x, &wk_mass_flow_y, &wk_mass_flow_stream2_x,
    &wk_mass_flow_stream2_y, &wk_mass_flow_vapour_x, &wk_mass_flow_vapour_y, &wk_mass_flow_tee_leg_a_x,
    &wk_mass_flow_tee_leg_a_y, &wk_mass_flow_tee_leg_b_x, &wk_mass_flow_tee_leg_b_y, &wk_mass_flow_end2_stream2_x,
    &wk_mass_flow_end2_stream2_y, &wk_mass_flow_end2_vapour_x, &wk_mass_flow_end2_vapour_y,
    &wk_mass_flow_end2_tee_leg_a_x, &wk_mass_flow_end2_tee_leg_a_y, &wk_mass_flow_end2_tee_leg_b_x,
    &wk_mass_flow_end2_tee_leg_b_y, &wk_velocity_x, &wk_velocity_y, &wk_kv_x, &wk_kv_y, &wk_pipe_length_x,
    &wk_pipe_length_y, &wk_density_x, &wk_density_y, &wk_density_upstream_x, &wk_density_upstream_y,
    &wk_density_downstream_x, &wk_density_downstream_y, &wk_density_stream1_inlet_x, &wk_density_stream1_inlet_y,
    &wk_density_stream1_outlet_x, &wk_density_stream1_outlet_y, &wk_density_stream2_inlet_x,
    &wk_density_stream2_inlet_y, &wk_density_stream2_outlet_x, &wk_density_stream2_outlet_y, &wk_density_vapour_x,
    &wk_density_vapour_y, &wk_density_condensate_x, &wk_density_condensate_y, &wk_density_tee_leg_a_x,
    &wk_density_tee_leg_a_y, &wk_density_tee_leg_b_x, &wk_density_tee_leg_b_y, &wk_density_end2_stream1_inlet_x,
    &wk_density_end2_stream1_inlet_y, &wk_density_end2_stream1_outlet_x, &wk_density_end2_stream1_outlet_y,
    &wk_density_end2_stream2_inlet_x, &wk_density_end2_stream2_inlet_y, &wk_density_end2_stream2_outlet_x,
    &wk_density_end2_stream2_outlet_y, &wk_density_end2_vapour_x, &wk_density_end2_vapour_y,
    &wk_density_end2_condensate_x, &wk_density_end2_condensate_y, &wk_density_end2_tee_leg_a_x,
    &wk_density_end2_tee_leg_a_y, &wk_density_end2_tee_leg_b_x, &wk_density_end2_tee_leg_b_y,
    &wk_kinematic_viscosity_x, &wk_kinematic_viscosity_y, &wk_dynamic_viscosity_x, &wk_dynamic_viscosity_y,
    &wk_roughness_x, &wk_roughness_y, &wk_adiabatic_exponent_x, &wk_adiabatic_exponent_y, &wk_specific_heat_x,
    &wk_specific_heat_y, &wk_specific_heat_stream2_x, &wk_specific_heat_stream2_y, &wk_specific_heat_tee_leg_a_x,
    &wk_specific_heat_tee_leg_a_y, &wk_specific_heat_tee_leg_b_x, &wk_specific_heat_tee_leg_b_y,
    &wk_specific_heat_end2_stream2_x, &wk_specific_heat_end2_stream2_y, &wk_specific_heat_end2_tee_leg_a_x,
    &wk_specific_heat_end2_tee_leg_a_y, &wk_specific_heat_end2_tee_leg_b_x, &wk_specific_heat_end2_tee_leg_b_y,
    &wk_normal_density_x, &wk_normal_density_y, &wk_normal_density_stream2_x, &wk_normal_density_stream2_y,
    &wk_normal_density_tee_leg_a_x, &wk_normal_density_tee_leg_a_y, &wk_normal_density_tee_leg_b_x,
    &wk_normal_density_tee_leg_b_y, &wk_normal_density_end2_tee_leg_a_x, &wk_normal_density_end2_tee_leg_a_y,
    &wk_normal_density_end2_tee_leg_b_x, &wk_normal_density_end2_tee_leg_b_y, &wk_heat_of_evaporation_x,
    &wk_heat_of_evaporation_y, &wk_heat_of_evaporation_stream2_x, &wk_heat_of_evaporation_stream2_y,
    &wk_heat_of_evaporation_vapour_x, &wk_heat_of_evaporation_vapour_y, &wk_molar_heat_capacity_x,
    &wk_molar_heat_capacity_y, &wk_vdw_a_x, &wk_vdw_a_y, &wk_vdw_b_x, &wk_vdw_b_y, &wk_state_x, &wk_state_y,
    &wk_end1_kind_x, &wk_end1_kind_y, &wk_end2_kind_x, &wk_end2_kind_y, &wk_tee_branch1_pressure_x,
    &wk_tee_branch1_pressure_y, &wk_tee_branch2_pressure_x, &wk_tee_branch2_pressure_y, &wk_tee_branch3_pressure_x,
    &wk_tee_branch3_pressure_y, &wk_smallest_kv_valve_x, &wk_smallest_kv_valve_y, &wk_valve_count_value,
};

}  // namespace

// Prepares the workspace for the next calculation. It empties FIELD_TEMPERATURE_DIRECTION in the
// sheet, zeroes the listed floats and wk_valve_count_value, and empties the listed texts. Cell
// pairs and carry-over slots are left as they are, so code that reads them after a reset still
// sees what the previous calculation wrote.
void reset_calc_working_set() {
  // Both bounds are inclusive, so GRID_MAX + 1 positions are probed per axis; for GRID_MAX = 3
  // that is 16 cells. Only cells for which component_data.find reports an entry have the field set
  // to "".
  for (int x = 0; x <= GRID_MAX; ++x)
    for (int y = 0; y <= GRID_MAX; ++y)
      if (component_data.find(x, y)) component_data.set(x, y, FIELD_TEMPERATURE_DIRECTION, "");
  // Zeroes only the addresses in RESET_FLOAT_SLOTS; a float declared above but missing from that
  // list keeps its value.
  for (float* f : RESET_FLOAT_SLOTS) *f = 0;
  // Needs its own line because RESET_FLOAT_SLOTS holds only float pointers.
  wk_valve_count_value = 0;
  // Empties the texts last; after this, all_empty on any set of reset slots returns true.
  for (std::string* t : RESET_TEXT_SLOTS) t->clear();
}

// Full clear of the workspace lists: texts, floats and std::int16_t slots, carry-over slots
// included. Unlike reset_calc_working_set, it leaves FIELD_TEMPERATURE_DIRECTION in the sheet
// untouched, so a caller that needs both must call both.
void clear_calc_workspace() {
  // Covers the carry-over texts, such as segment_direction and the route texts, that the
  // per-calculation reset skips.
  for (std::string* text : ALL_TEXT_SLOTS) text->clear();
  for (float* number : ALL_NUMBER_SLOTS) *number = 0;
  // Sets cell pairs to 0, which is also a valid grid coordinate, since the grid loop above starts
  // at 0.
  for (std::int16_t* cell : ALL_CELL_SLOTS) *cell = 0;
}

// True when every listed text is non-empty. Each entry is dereferenced, so each must point to a
// string. An empty list gives true. With wk_medium "x" and wk_state "", all_known({&wk_medium,
// &wk_state}) returns false at the second entry.
bool all_known(std::initializer_list<const std::string*> slots) {
  // Stops at the first empty text; later entries are not read.
  for (const std::string* s : slots)
    if (s->empty()) return false;
  // Reached only when no entry was empty, including when there were no entries.
  return true;
}

// True when no listed text holds a value. An empty list also gives true, so all_known({}) and
// all_empty({}) are both true. A list mixing known and unknown texts makes both helpers false.
bool all_empty(std::initializer_list<const std::string*> slots) {
  for (const std::string* s : slots)
    if (!s->empty()) return false;
  return true;
}

// Counts the non-empty texts among the entries, counting a repeated pointer once per entry. With
// wk_medium "x" and wk_state "", count_known({&wk_medium, &wk_state, &wk_medium}) returns 2. An
// empty list returns 0.
int count_known(std::initializer_list<const std::string*> slots) {
  int n = 0;
  for (const std::string* s : slots)
    if (!s->empty()) ++n;
  // Never larger than the number of entries passed.
  return n;
}

}  // namespace veskaro
