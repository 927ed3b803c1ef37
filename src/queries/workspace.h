#pragma once
// The calculation workspace: the program-wide scratch state of one calculation or Show. Text
// slots (wk_ + quantity + place) hold values as decimal text in the internal unit of their
// field, or fixed words; a scratch float (_value) is the number a formula works with; a cell pair
// (_x, _y) is the cell where the value was found, copied from found_x/found_y. The query result
// register (result_text, found_x, found_y, found_code, found_pressure_kind) lives with the model.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace veskaro {

// Direction of the clicked line section, from its upstream calculation point towards the
// downstream one, and back.
extern std::string segment_direction;
extern std::string segment_direction_back;

// diameter
extern std::string wk_diameter;
extern float wk_diameter_value;
extern std::int16_t wk_diameter_x, wk_diameter_y;
// pressure
extern std::string wk_pressure_here, wk_pressure_upstream, wk_pressure_downstream, wk_pressure_stream1_inlet,
    wk_pressure_stream1_outlet, wk_pressure_stream2_inlet, wk_pressure_stream2_outlet,
    wk_pressure_end2_stream1_inlet, wk_pressure_end2_stream1_outlet, wk_pressure_end2_stream2_inlet,
    wk_pressure_end2_stream2_outlet, wk_pressure_vessel_inlet, wk_pressure_vessel_outlet, wk_pressure_tee,
    wk_pressure_tee_leg_a, wk_pressure_tee_leg_b, wk_pressure_end2_tee, wk_pressure_end2_tee_leg_a,
    wk_pressure_end2_tee_leg_b, wk_pressure_lookup, wk_pressure_upstream_kind, wk_pressure_downstream_kind,
    wk_pressure_stream2_inlet_kind, wk_pressure_stream2_outlet_kind, wk_pressure_vessel_inlet_kind,
    wk_pressure_vessel_outlet_kind;
extern float wk_pressure_upstream_value, wk_pressure_downstream_value, wk_pressure_lookup_value,
    wk_pressure_drop_value, wk_pressure_drop_available_value;
extern std::int16_t wk_pressure_here_x, wk_pressure_here_y, wk_pressure_upstream_x, wk_pressure_upstream_y,
    wk_pressure_downstream_x, wk_pressure_downstream_y, wk_pressure_stream1_inlet_x,
    wk_pressure_stream1_inlet_y, wk_pressure_stream1_outlet_x, wk_pressure_stream1_outlet_y,
    wk_pressure_stream2_inlet_x, wk_pressure_stream2_inlet_y, wk_pressure_stream2_outlet_x,
    wk_pressure_stream2_outlet_y, wk_pressure_end2_stream1_inlet_x, wk_pressure_end2_stream1_inlet_y,
    wk_pressure_end2_stream1_outlet_x, wk_pressure_end2_stream1_outlet_y, wk_pressure_end2_stream2_inlet_x,
    wk_pressure_end2_stream2_inlet_y, wk_pressure_end2_stream2_outlet_x, wk_pressure_end2_stream2_outlet_y,
    wk_pressure_vessel_inlet_x, wk_pressure_vessel_inlet_y, wk_pressure_vessel_outlet_x,
    wk_pressure_vessel_outlet_y;
// temperature
extern std::string wk_temperature, wk_temperature_here, wk_temperature_upstream, wk_temperature_downstream,
    wk_temperature_stream1_inlet, wk_temperature_stream1_outlet, wk_temperature_stream2_inlet,
    wk_temperature_stream2_outlet, wk_temperature_reactor, wk_temperature_vessel, wk_temperature_tee_leg_a,
    wk_temperature_tee_leg_b, wk_temperature_end2_stream1_inlet, wk_temperature_end2_stream1_outlet,
    wk_temperature_end2_stream2_inlet, wk_temperature_end2_stream2_outlet, wk_temperature_end2_reactor,
    wk_temperature_end2_vessel, wk_temperature_end2_tee_leg_a, wk_temperature_end2_tee_leg_b,
    wk_temperature_lookup;
extern float wk_temperature_value, wk_temperature_difference_value, wk_temperature_stream1_inlet_value,
    wk_temperature_stream1_outlet_value, wk_temperature_stream2_inlet_value,
    wk_temperature_stream2_outlet_value, wk_temperature_steam_value, wk_temperature_tee_leg_a_value,
    wk_temperature_tee_leg_b_value;
extern std::int16_t wk_temperature_x, wk_temperature_y, wk_temperature_here_x, wk_temperature_here_y,
    wk_temperature_upstream_x, wk_temperature_upstream_y, wk_temperature_downstream_x,
    wk_temperature_downstream_y, wk_temperature_stream1_inlet_x, wk_temperature_stream1_inlet_y,
    wk_temperature_stream1_outlet_x, wk_temperature_stream1_outlet_y, wk_temperature_stream2_inlet_x,
    wk_temperature_stream2_inlet_y, wk_temperature_stream2_outlet_x, wk_temperature_stream2_outlet_y,
    wk_temperature_vessel_x, wk_temperature_vessel_y, wk_temperature_tee_leg_a_x,
    wk_temperature_tee_leg_a_y, wk_temperature_tee_leg_b_x, wk_temperature_tee_leg_b_y,
    wk_temperature_end2_stream1_inlet_x, wk_temperature_end2_stream1_inlet_y,
    wk_temperature_end2_stream1_outlet_x, wk_temperature_end2_stream1_outlet_y,
    wk_temperature_end2_stream2_inlet_x, wk_temperature_end2_stream2_inlet_y,
    wk_temperature_end2_stream2_outlet_x, wk_temperature_end2_stream2_outlet_y,
    wk_temperature_end2_vessel_x, wk_temperature_end2_vessel_y, wk_temperature_end2_tee_leg_a_x,
    wk_temperature_end2_tee_leg_a_y, wk_temperature_end2_tee_leg_b_x, wk_temperature_end2_tee_leg_b_y;
// volume_flow
extern std::string wk_volume_flow, wk_volume_flow_point, wk_volume_flow_stream1_inlet, wk_volume_flow_stream1_outlet,
    wk_volume_flow_stream2_inlet, wk_volume_flow_stream2_outlet, wk_volume_flow_vapour,
    wk_volume_flow_condensate, wk_volume_flow_tee_leg_a, wk_volume_flow_tee_leg_b,
    wk_volume_flow_end2_stream1_inlet, wk_volume_flow_end2_stream1_outlet,
    wk_volume_flow_end2_stream2_inlet, wk_volume_flow_end2_stream2_outlet, wk_volume_flow_end2_vapour,
    wk_volume_flow_end2_condensate, wk_volume_flow_end2_tee_leg_a, wk_volume_flow_end2_tee_leg_b,
    wk_volume_flow_route;
extern float wk_volume_flow_value;
extern std::int16_t wk_volume_flow_x, wk_volume_flow_y, wk_volume_flow_point_x, wk_volume_flow_point_y,
    wk_volume_flow_stream1_inlet_x, wk_volume_flow_stream1_inlet_y, wk_volume_flow_stream1_outlet_x,
    wk_volume_flow_stream1_outlet_y, wk_volume_flow_stream2_inlet_x, wk_volume_flow_stream2_inlet_y,
    wk_volume_flow_stream2_outlet_x, wk_volume_flow_stream2_outlet_y, wk_volume_flow_vapour_x,
    wk_volume_flow_vapour_y, wk_volume_flow_condensate_x, wk_volume_flow_condensate_y,
    wk_volume_flow_tee_leg_a_x, wk_volume_flow_tee_leg_a_y, wk_volume_flow_tee_leg_b_x,
    wk_volume_flow_tee_leg_b_y, wk_volume_flow_end2_stream1_inlet_x, wk_volume_flow_end2_stream1_inlet_y,
    wk_volume_flow_end2_stream1_outlet_x, wk_volume_flow_end2_stream1_outlet_y,
    wk_volume_flow_end2_stream2_inlet_x, wk_volume_flow_end2_stream2_inlet_y,
    wk_volume_flow_end2_stream2_outlet_x, wk_volume_flow_end2_stream2_outlet_y,
    wk_volume_flow_end2_vapour_x, wk_volume_flow_end2_vapour_y, wk_volume_flow_end2_condensate_x,
    wk_volume_flow_end2_condensate_y, wk_volume_flow_end2_tee_leg_a_x, wk_volume_flow_end2_tee_leg_a_y,
    wk_volume_flow_end2_tee_leg_b_x, wk_volume_flow_end2_tee_leg_b_y;
// mass_flow
extern std::string wk_mass_flow, wk_mass_flow_stream2, wk_mass_flow_vapour, wk_mass_flow_tee_leg_a, wk_mass_flow_tee_leg_b,
    wk_mass_flow_end2_stream2, wk_mass_flow_end2_vapour, wk_mass_flow_end2_tee_leg_a,
    wk_mass_flow_end2_tee_leg_b, wk_mass_flow_route;
extern float wk_mass_flow_value, wk_mass_flow_stream2_value, wk_mass_flow_vapour_value, wk_mass_flow_tee_leg_a_value,
    wk_mass_flow_tee_leg_b_value;
extern std::int16_t wk_mass_flow_x, wk_mass_flow_y, wk_mass_flow_stream2_x, wk_mass_flow_stream2_y, wk_mass_flow_vapour_x,
    wk_mass_flow_vapour_y, wk_mass_flow_tee_leg_a_x, wk_mass_flow_tee_leg_a_y, wk_mass_flow_tee_leg_b_x,
    wk_mass_flow_tee_leg_b_y, wk_mass_flow_end2_stream2_x, wk_mass_flow_end2_stream2_y,
    wk_mass_flow_end2_vapour_x, wk_mass_flow_end2_vapour_y, wk_mass_flow_end2_tee_leg_a_x,
    wk_mass_flow_end2_tee_leg_a_y, wk_mass_flow_end2_tee_leg_b_x, wk_mass_flow_end2_tee_leg_b_y;
// velocity
extern std::string wk_velocity;
extern float wk_velocity_value;
extern std::int16_t wk_velocity_x, wk_velocity_y;
// kv
extern std::string wk_kv, wk_kv_here;
extern float wk_kv_value, wk_kv_series_value;
extern std::int16_t wk_kv_x, wk_kv_y;
// pipe_length
extern std::string wk_pipe_length;
extern float wk_pipe_length_value;
extern std::int16_t wk_pipe_length_x, wk_pipe_length_y;
// density
extern std::string wk_density, wk_density_upstream, wk_density_downstream, wk_density_stream1_inlet,
    wk_density_stream1_outlet, wk_density_stream2_inlet, wk_density_stream2_outlet, wk_density_vapour,
    wk_density_condensate, wk_density_tee_leg_a, wk_density_tee_leg_b, wk_density_end2_stream1_inlet,
    wk_density_end2_stream1_outlet, wk_density_end2_stream2_inlet, wk_density_end2_stream2_outlet,
    wk_density_end2_vapour, wk_density_end2_condensate, wk_density_end2_tee_leg_a,
    wk_density_end2_tee_leg_b, wk_density_prop;
extern float wk_density_value, wk_density_downstream_value;
extern std::int16_t wk_density_x, wk_density_y, wk_density_upstream_x, wk_density_upstream_y, wk_density_downstream_x,
    wk_density_downstream_y, wk_density_stream1_inlet_x, wk_density_stream1_inlet_y,
    wk_density_stream1_outlet_x, wk_density_stream1_outlet_y, wk_density_stream2_inlet_x,
    wk_density_stream2_inlet_y, wk_density_stream2_outlet_x, wk_density_stream2_outlet_y,
    wk_density_vapour_x, wk_density_vapour_y, wk_density_condensate_x, wk_density_condensate_y,
    wk_density_tee_leg_a_x, wk_density_tee_leg_a_y, wk_density_tee_leg_b_x, wk_density_tee_leg_b_y,
    wk_density_end2_stream1_inlet_x, wk_density_end2_stream1_inlet_y, wk_density_end2_stream1_outlet_x,
    wk_density_end2_stream1_outlet_y, wk_density_end2_stream2_inlet_x, wk_density_end2_stream2_inlet_y,
    wk_density_end2_stream2_outlet_x, wk_density_end2_stream2_outlet_y, wk_density_end2_vapour_x,
    wk_density_end2_vapour_y, wk_density_end2_condensate_x, wk_density_end2_condensate_y,
    wk_density_end2_tee_leg_a_x, wk_density_end2_tee_leg_a_y, wk_density_end2_tee_leg_b_x,
    wk_density_end2_tee_leg_b_y;
// heat_transfer_coefficient
extern std::string wk_heat_transfer_coefficient, wk_heat_transfer_coefficient_end2;
extern float wk_heat_transfer_coefficient_value;
// kinematic_viscosity
extern std::string wk_kinematic_viscosity, wk_kinematic_viscosity_prop;
extern float wk_kinematic_viscosity_value;
extern std::int16_t wk_kinematic_viscosity_x, wk_kinematic_viscosity_y;
// dynamic_viscosity
extern std::string wk_dynamic_viscosity, wk_dynamic_viscosity_prop;
extern float wk_dynamic_viscosity_value;
extern std::int16_t wk_dynamic_viscosity_x, wk_dynamic_viscosity_y;
// heat_transfer_area
extern std::string wk_heat_transfer_area, wk_heat_transfer_area_end2;
extern float wk_heat_transfer_area_value;
// heat_power
extern std::string wk_heat_power, wk_heat_power_end2, wk_heat_power_route;
extern float wk_heat_power_value;
// zeta
extern std::string wk_zeta, wk_zeta_pipes, wk_zeta_here;
extern float wk_zeta_value, wk_zeta_pipes_value, wk_zeta_valves_value, wk_zeta_with_valves_value,
    wk_zeta_total_value, wk_zeta_here_value;
// roughness
extern std::string wk_roughness;
extern float wk_roughness_value;
extern std::int16_t wk_roughness_x, wk_roughness_y;
// adiabatic_exponent
extern std::string wk_adiabatic_exponent, wk_adiabatic_exponent_prop;
extern float wk_adiabatic_exponent_value;
extern std::int16_t wk_adiabatic_exponent_x, wk_adiabatic_exponent_y;
// specific_heat
extern std::string wk_specific_heat, wk_specific_heat_stream2, wk_specific_heat_tee_leg_a, wk_specific_heat_tee_leg_b,
    wk_specific_heat_end2_stream2, wk_specific_heat_end2_tee_leg_a, wk_specific_heat_end2_tee_leg_b,
    wk_specific_heat_prop;
extern float wk_specific_heat_value, wk_specific_heat_stream2_value, wk_specific_heat_tee_leg_a_value,
    wk_specific_heat_tee_leg_b_value;
extern std::int16_t wk_specific_heat_x, wk_specific_heat_y, wk_specific_heat_stream2_x, wk_specific_heat_stream2_y,
    wk_specific_heat_tee_leg_a_x, wk_specific_heat_tee_leg_a_y, wk_specific_heat_tee_leg_b_x,
    wk_specific_heat_tee_leg_b_y, wk_specific_heat_end2_stream2_x, wk_specific_heat_end2_stream2_y,
    wk_specific_heat_end2_tee_leg_a_x, wk_specific_heat_end2_tee_leg_a_y, wk_specific_heat_end2_tee_leg_b_x,
    wk_specific_heat_end2_tee_leg_b_y;
// normal_density
extern std::string wk_normal_density, wk_normal_density_stream2, wk_normal_density_tee_leg_a, wk_normal_density_tee_leg_b,
    wk_normal_density_end2_stream2, wk_normal_density_end2_tee_leg_a, wk_normal_density_end2_tee_leg_b,
    wk_normal_density_prop;
extern float wk_normal_density_value;
extern std::int16_t wk_normal_density_x, wk_normal_density_y, wk_normal_density_stream2_x, wk_normal_density_stream2_y,
    wk_normal_density_tee_leg_a_x, wk_normal_density_tee_leg_a_y, wk_normal_density_tee_leg_b_x,
    wk_normal_density_tee_leg_b_y, wk_normal_density_end2_tee_leg_a_x, wk_normal_density_end2_tee_leg_a_y,
    wk_normal_density_end2_tee_leg_b_x, wk_normal_density_end2_tee_leg_b_y;
// heat_of_evaporation
extern std::string wk_heat_of_evaporation, wk_heat_of_evaporation_stream2, wk_heat_of_evaporation_vapour,
    wk_heat_of_evaporation_end2_stream2, wk_heat_of_evaporation_prop;
extern float wk_heat_of_evaporation_value, wk_heat_of_evaporation_stream2_value, wk_heat_of_evaporation_vapour_value;
extern std::int16_t wk_heat_of_evaporation_x, wk_heat_of_evaporation_y, wk_heat_of_evaporation_stream2_x,
    wk_heat_of_evaporation_stream2_y, wk_heat_of_evaporation_vapour_x, wk_heat_of_evaporation_vapour_y;
// molar_heat_capacity
extern std::string wk_molar_heat_capacity, wk_molar_heat_capacity_prop;
extern float wk_molar_heat_capacity_value;
extern std::int16_t wk_molar_heat_capacity_x, wk_molar_heat_capacity_y;
// vdw_a
extern std::string wk_vdw_a, wk_vdw_a_prop;
extern float wk_vdw_a_value;
extern std::int16_t wk_vdw_a_x, wk_vdw_a_y;
// vdw_b
extern std::string wk_vdw_b, wk_vdw_b_prop;
extern float wk_vdw_b_value;
extern std::int16_t wk_vdw_b_x, wk_vdw_b_y;
// medium
extern std::string wk_medium, wk_medium_stream2, wk_medium_vapour, wk_medium_tee_leg_a, wk_medium_tee_leg_b,
    wk_medium_end2_stream2, wk_medium_end2_tee_leg_a, wk_medium_end2_tee_leg_b, wk_medium_lookup;
// state
extern std::string wk_state, wk_state_stream1_inlet, wk_state_stream1_outlet, wk_state_stream2_inlet,
    wk_state_stream2_outlet, wk_state_vapour, wk_state_condensate, wk_state_tee_leg_a, wk_state_tee_leg_b,
    wk_state_end2_stream1_inlet, wk_state_end2_stream1_outlet, wk_state_end2_stream2_inlet,
    wk_state_end2_stream2_outlet, wk_state_end2_tee_leg_a, wk_state_end2_tee_leg_b, wk_state_lookup;
extern std::int16_t wk_state_x, wk_state_y;
// further outputs of the property lookup, and the slots that hold words: element kinds at end 1
// and end 2, exchanger data balance, tee pressure end, tee branches and legs, point location,
// pipe and valve on the segment, valve count
extern std::string wk_saturation_pressure_prop, wk_saturation_temperature_prop, wk_message_number_prop, wk_end1_kind,
    wk_end2_kind, wk_exchanger_data_balance, wk_tee_pressure_end, wk_tee_branch1_pressure,
    wk_tee_branch2_pressure, wk_tee_branch3_pressure, wk_tee_branch1_side, wk_tee_branch2_side,
    wk_tee_branch3_side, wk_tee_leg_a_relation, wk_tee_leg_b_relation, wk_point_location, wk_pipe_present,
    wk_valve_on_segment, wk_valve_count;
extern std::int16_t wk_end1_kind_x, wk_end1_kind_y, wk_end2_kind_x, wk_end2_kind_y, wk_tee_branch1_pressure_x,
    wk_tee_branch1_pressure_y, wk_tee_branch2_pressure_x, wk_tee_branch2_pressure_y,
    wk_tee_branch3_pressure_x, wk_tee_branch3_pressure_y;
// the valve with the smallest kv on the clicked line section
extern std::int16_t wk_smallest_kv_valve_x, wk_smallest_kv_valve_y;
// the number of valves with a kv value on the line section
extern std::int16_t wk_valve_count_value;

// A slot counts as known when its text is not empty.
inline bool known(std::string_view slot) { return !slot.empty(); }
// Whether every slot named is known, or every one empty; how many of them are known.
bool all_known(std::initializer_list<const std::string*> slots);
bool all_empty(std::initializer_list<const std::string*> slots);
int count_known(std::initializer_list<const std::string*> slots);

// Empties FIELD_TEMPERATURE_DIRECTION of every cell, sets every scratch float and the valve count
// to 0 and empties every text slot, except what carries over from one calculation to the next:
// the tee-branch slots, the tee-leg relations, the six pressure-point kinds, the two vessel
// pressures, the point location, the three routes, the clicked valve's kv and zeta, the vapour
// side's heat of evaporation, the vapour and condensate states, three outputs of the property
// lookup (kinematic viscosity, adiabatic exponent, normal density) and the four floats
// wk_mass_flow_vapour_value, wk_density_downstream_value, wk_zeta_here_value and
// wk_heat_of_evaporation_vapour_value. No cell pair, no register and no walker state changes.
void reset_calc_working_set();
// Empties every text slot and sets every scratch float, cell pair and the valve count to 0, those
// that carry over between calculations too: the workspace as the program starts with it.
void clear_calc_workspace();

}  // namespace veskaro
