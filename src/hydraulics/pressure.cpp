// The pressure of a pressure point: a tee, an inlet or an outlet, or the suction or discharge
// side of a pump, fan or compressor.

#include <string>

#include "app/messages.h"
#include "app/model/keys.h"
#include "app/model/model.h"
#include "hydraulics/hydraulics.h"
#include "queries/line_queries.h"
#include "queries/medium_queries.h"
#include "queries/phase_context.h"
#include "queries/pressure_queries.h"
#include "queries/properties.h"
#include "queries/segment_queries.h"
#include "queries/workspace.h"
#include "topology/codes.h"
#include "topology/pressure_walkers.h"

namespace veskaro {

namespace {

void set_point(bool upstream, std::string_view value, std::string_view kind, int px, int py) {
  std::string& slot = upstream ? wk_pressure_upstream : wk_pressure_downstream;
  std::string& slot_kind = upstream ? wk_pressure_upstream_kind : wk_pressure_downstream_kind;
  slot = value;
  slot_kind = kind;
  (upstream ? wk_pressure_upstream_x : wk_pressure_downstream_x) = static_cast<std::int16_t>(px);
  (upstream ? wk_pressure_upstream_y : wk_pressure_downstream_y) = static_cast<std::int16_t>(py);
}

// The point the last pressure search found becomes P1 or P2.
void take_found_point(bool upstream) { set_point(upstream, result_text, found_pressure_kind, found_x, found_y); }

// The directions in which a machine's suction side looks upstream and its discharge side leaves
// it, by the last digit of its code (1 to 4).
std::string_view suction_direction(int code) {
  switch (code % 10) {
    case 1: return DIR_LEFT;
    case 2: return DIR_UP;
    case 3: return DIR_RIGHT;
    default: return DIR_DOWN;
  }
}
std::string_view discharge_direction(int code) {
  switch (code % 10) {
    case 1: return DIR_RIGHT;
    case 2: return DIR_DOWN;
    case 3: return DIR_LEFT;
    default: return DIR_UP;
  }
}

// The two pressure points of a tee from the one leg that leads to a pressure. False after message
// 51 or 24.
bool take_tee_points(int x, int y) {
  find_tee_branch_pressure(x, y);
  const std::string answer = result_text;
  const std::string answer_kind = found_pressure_kind;
  const int answer_x = found_x, answer_y = found_y;
  struct Branch {
    const std::string& pressure;
    int x, y;
  };
  const Branch branches[] = {{wk_tee_branch1_pressure, wk_tee_branch1_pressure_x, wk_tee_branch1_pressure_y},
                             {wk_tee_branch2_pressure, wk_tee_branch2_pressure_x, wk_tee_branch2_pressure_y},
                             {wk_tee_branch3_pressure, wk_tee_branch3_pressure_x, wk_tee_branch3_pressure_y}};
  const Branch* with_pressure[3] = {};
  int count = 0;
  for (const Branch& b : branches)
    if (known(b.pressure)) with_pressure[count++] = &b;
  if (count == 0) {
    show_message(MSG_NEED_A_PRESSURE, MARK_ONE_CELL, x, y, 0, 0);
    return false;
  }
  if (count > 1) {
    show_message(MSG_WHICH_PRESSURE, MARK_TWO_CELLS, with_pressure[0]->x, with_pressure[0]->y, with_pressure[1]->x,
                 with_pressure[1]->y);
    return false;
  }
  const bool branch_upstream = wk_tee_pressure_end == TEE_PRESSURE_UPSTREAM;
  set_point(branch_upstream, answer, answer_kind, answer_x, answer_y);
  set_point(!branch_upstream, "", PRESSURE_NORMAL, x, y);
  segment_direction = tee_segment_direction;
  return true;
}

// A required prompt of the pressure calculation: "" shows message 132 at (x, y).
bool ask_required_for_pressure(int x, int y, int px, int py, int missing, std::string& slot) {
  const PromptAnswer a = ask_required_into(px, py, FIELD_PRESSURE, missing, slot);
  if (a == PromptAnswer::UNKNOWN) show_message(MSG_PRESSURE_NOT_POSSIBLE, MARK_ONE_CELL, x, y, 0, 0);
  return a == PromptAnswer::VALUE;
}

}  // namespace

void calc_pressure(int x, int y) {
  if (!cell_on_grid(x, y)) return;
  reset_calc_working_set();
  component_data.set(x, y, FIELD_PRESSURE, "");

  // The two pressure points, by component.
  const int code = code_at(x, y);
  if (is_machine(code)) {
    if (data_window_field == FIELD_INLET_PRESSURE) {
      set_point(false, "", PRESSURE_PUMP_SUCTION, x, y);
      find_pressure_by_direction_upstream(x, y, suction_direction(code));
      take_found_point(true);
    } else if (data_window_field == FIELD_OUTLET_PRESSURE) {
      set_point(true, "", PRESSURE_PUMP_DISCHARGE, x, y);
      segment_direction = discharge_direction(code);
      find_pressure_by_direction_downstream(x, y, segment_direction);
      take_found_point(false);
    } else {
      return;  // a machine has no pressure of its own besides its two sides
    }
  } else if (is_tee(code)) {
    if (!take_tee_points(x, y)) return;
  } else {
    take_pressure_points(x, y);
    take_segment_direction(x, y);
  }
  const int x1 = wk_pressure_upstream_x, y1 = wk_pressure_upstream_y;
  const int x2 = wk_pressure_downstream_x, y2 = wk_pressure_downstream_y;

  // The data of the section.
  auto take = [](std::string& slot, std::int16_t& px, std::int16_t& py) {
    slot = result_text;
    take_found_cell(px, py);
  };
  segment_has_pipe(x1, y1, x2, y2);
  wk_pipe_present = result_text;
  segment_has_valve(x1, y1, x2, y2);
  wk_valve_on_segment = result_text;
  find_nominal_diameter_on_segment(x1, y1, x2, y2, x, y);
  if (result_text == DIAMETER_CONFLICT) {
    show_message(MSG_TWO_DIAMETERS, MARK_TWO_CELLS, diameter_check_first_x, diameter_check_first_y,
                 diameter_check_second_x, diameter_check_second_y);
    return;
  }
  take(wk_diameter, wk_diameter_x, wk_diameter_y);
  find_nearest_temperature(x1, y1);
  take(wk_temperature_upstream, wk_temperature_upstream_x, wk_temperature_upstream_y);
  find_nearest_temperature(x2, y2);
  take(wk_temperature_downstream, wk_temperature_downstream_x, wk_temperature_downstream_y);
  find_volume_flow_on_segment(x1, y1, x2, y2);
  take(wk_volume_flow, wk_volume_flow_x, wk_volume_flow_y);
  find_nearest_mass_flow(x, y);
  take(wk_mass_flow, wk_mass_flow_x, wk_mass_flow_y);
  find_nearest_velocity(x, y);
  take(wk_velocity, wk_velocity_x, wk_velocity_y);
  find_combined_kv_on_segment(x1, y1, x2, y2);
  wk_kv = result_text;
  found_x = found_y = 0;
  find_first_valve_on_segment(x1, y1, x2, y2);
  take_found_cell(wk_kv_x, wk_kv_y);
  // With no valve carrying a kv yet, the smallest-kv valve is the first valve: a kv typed into
  // the prompt below is entered there, and a message about it frames that valve.
  find_smallest_kv_valve_on_segment(x1, y1, x2, y2);
  take_found_cell(wk_smallest_kv_valve_x, wk_smallest_kv_valve_y);
  sum_pipe_length_on_segment(x1, y1, x2, y2);
  take(wk_pipe_length, wk_pipe_length_x, wk_pipe_length_y);
  find_nearest_density_at_same_conditions(x, y);
  take(wk_density, wk_density_x, wk_density_y);
  find_nearest_kinematic_viscosity(x, y);
  take(wk_kinematic_viscosity, wk_kinematic_viscosity_x, wk_kinematic_viscosity_y);
  find_nearest_dynamic_viscosity(x, y);
  take(wk_dynamic_viscosity, wk_dynamic_viscosity_x, wk_dynamic_viscosity_y);
  sum_zeta_on_segment(x1, y1, x2, y2);
  wk_zeta = result_text;
  find_pipe_roughness_on_segment(x1, y1, x2, y2);
  take(wk_roughness, wk_roughness_x, wk_roughness_y);
  find_nearest_standard_density(x, y);
  take(wk_normal_density, wk_normal_density_x, wk_normal_density_y);
  find_nearest_medium(x, y);
  wk_medium = result_text;
  take_line_state(x, y);

  // A liquid's volume flow and density may come from beyond valves.
  if (!known(wk_volume_flow) && (whole_part_of_text(wk_density) > 200 || wk_state == STATE_WATER)) {
    find_nearest_volume_flow(x, y);
    take(wk_volume_flow, wk_volume_flow_x, wk_volume_flow_y);
  }
  if (!known(wk_density)) {
    find_nearest_density(x, y);
    if (whole_part_of_text(result_text) > 200) take(wk_density, wk_density_x, wk_density_y);
  }

  if (known(wk_medium) && known(wk_state)) {
    // The clicked point's own pressure is the one being computed, so the lookup takes the other.
    const std::string pressure = known(wk_pressure_upstream) ? wk_pressure_upstream : wk_pressure_downstream;
    std::string temperature = mean_or_known(wk_temperature_upstream, wk_temperature_downstream);
    if (x == wk_temperature_upstream_x && y == wk_temperature_upstream_y && known(wk_temperature_upstream))
      temperature = wk_temperature_upstream;
    else if (x == wk_temperature_downstream_x && y == wk_temperature_downstream_y && known(wk_temperature_downstream))
      temperature = wk_temperature_downstream;
    look_up_medium_properties(pressure, temperature, wk_medium, wk_state);
    fill_density_from_lookup();
    fill_viscosities_from_lookup();
    fill_standard_density_from_lookup();
  }

  // Saturated steam: the saturation pressure at the clicked point's temperature.
  if (wk_medium == MEDIUM_WATER && wk_state == STATE_SATURATED_STEAM) {
    for (const bool upstream : {true, false}) {
      const bool clicked = upstream ? (x == x1 && y == y1) : (x == x2 && y == y2);
      const std::string& temperature = upstream ? wk_temperature_upstream : wk_temperature_downstream;
      if (!clicked || !known(temperature)) continue;
      look_up_medium_properties("", temperature, wk_medium, wk_state);
      if (!known(wk_saturation_pressure_prop)) continue;
      const int k = pressure_field_of_kind(upstream ? wk_pressure_upstream_kind : wk_pressure_downstream_kind, upstream);
      if (k != 0) component_data.set(x, y, k, wk_saturation_pressure_prop);
      return;
    }
  }

  if (!known(wk_pressure_upstream) && !known(wk_pressure_downstream)) {
    show_message(MSG_NEED_A_PRESSURE, MARK_TWO_CELLS, x1, y1, x2, y2);
    return;
  }

  // What is asked depends on what lies between the two points.
  const bool valve = wk_valve_on_segment == KEY_YES, pipe = wk_pipe_present == KEY_YES;
  if (valve && pipe) {
    if (!known(wk_diameter) && !known(wk_kv)) {
      const PromptAnswer a =
          ask_helpful_into(wk_diameter_x, wk_diameter_y, FIELD_PRESSURE, FIELD_NOMINAL_DIAMETER, wk_diameter);
      if (a == PromptAnswer::CANCEL) return;
      if (a == PromptAnswer::UNKNOWN && !ask_required_for_pressure(x, y, wk_kv_x, wk_kv_y, FIELD_KV, wk_kv)) return;
    }
  } else if (valve) {
    if (!known(wk_kv) && !ask_required_for_pressure(x, y, wk_kv_x, wk_kv_y, FIELD_KV, wk_kv)) return;
  } else if (pipe) {
    if (!known(wk_diameter) &&
        !ask_required_for_pressure(x, y, wk_diameter_x, wk_diameter_y, FIELD_NOMINAL_DIAMETER, wk_diameter))
      return;
  } else {
    show_message(MSG_NEED_DIAMETER_OR_KV, MARK_TWO_CELLS, x1, y1, x2, y2);
    return;
  }

  if (known(wk_diameter))
    compute_pressure_across_pipe(x, y);
  else if (known(wk_kv))
    compute_pressure_across_valve(x, y);
}

}  // namespace veskaro
