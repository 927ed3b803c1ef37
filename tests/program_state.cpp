// The program-wide state, brought back to a fresh start between tests, so that every test
// program passes when all its cases run in one process.
//
// Every variable of the program that outlives a call is reset here, by the routine of its module
// where there is one (create_model: the model; clear_settings: the settings; script_begin and
// platform_shutdown: the platform layer); the few left alone are named below with the reason.
#include "app/dialogs.h"
#include "app/messages.h"
#include "app/model/model.h"
#include "app/settings.h"
#include "app/startup.h"
#include "datawindow/data_window.h"
#include "editing/editing.h"
#include "files/item_list.h"
#include "platform/platform.h"
#include "queries/pressure_queries.h"
#include "queries/properties.h"
#include "queries/segment_queries.h"
#include "queries/workspace.h"
#include "test_support.h"
#include "thermal/temperature.h"
#include "topology/exchanger_walker.h"
#include "topology/exit_order.h"
#include "topology/topology_check.h"
#include "view/view.h"

namespace veskaro {

namespace {

// Every slot of the calculation workspace (reset_calc_working_set keeps those that carry over
// from one calculation to the next).
std::string* const WORKSPACE_TEXTS[] = {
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
float* const WORKSPACE_NUMBERS[] = {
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
std::int16_t* const WORKSPACE_CELLS[] = {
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

void clear_workspace() {
  for (std::string* text : WORKSPACE_TEXTS) text->clear();
  for (float* number : WORKSPACE_NUMBERS) *number = 0;
  for (std::int16_t* cell : WORKSPACE_CELLS) *cell = 0;
  for (std::string* text : {&tee_segment_direction, &tee_segment_direction_back, &range_message_shown}) text->clear();
  for (std::int16_t* cell :
       {&diameter_check_first_x, &diameter_check_first_y, &diameter_check_second_x, &diameter_check_second_y})
    *cell = 0;
}

}  // namespace

void reset_program_state() {
  // The platform layer: no window, picture or menu left, scripted input with an empty script and
  // no key or button held.
  platform_shutdown();
  script_begin();

  // The model: sheet, data, marks, journal, view, registers, file state, tables.
  create_model();
  reset_history_counters();
  clear_settings();

  // Windows placed anew.
  data_window_x = data_window_y = 0;
  prompt_window_x = prompt_window_y = 0;
  direction_dialog_x = direction_dialog_y = 0;
  message_window_x = message_window_y = 0;
  options_dialog_x = options_dialog_y = 0;
  item_list_window_x = item_list_window_y = 0;
  item_list_window_width = item_list_window_height = 0;
  item_list_text.clear();

  // What messages showed.
  reset_shown_messages();
  message_file_name.clear();
  message_file_reason.clear();
  message_file_copy.clear();

  // The run of the program, whose end is only simulated: no test ends the test program.
  program_path_override.clear();
  program_end_simulated = true;
  program_ended = false;
  program_exit_code = 0;
  redraw_pause_ms = REDRAW_PAUSE_MS;

  // Calculations: the workspace and the walkers' registers.
  clear_workspace();
  exit_found = 0;
  pass_direction.clear();
  port_exit_direction.clear();
  tee_stack_x.fill(0);
  tee_stack_y.fill(0);
  tee_stack_depth = 0;
}

// Left alone: the constant tables palette_families and unit_labels; the registers of a gesture of
// the main loop (written by the press that starts it) and the Show's notes of typed values
// (cleared as each Show begins), which are no named variables of the program; caches of constant
// tables.

}  // namespace veskaro
