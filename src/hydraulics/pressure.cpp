// The pressure of a pressure point: a tee, an inlet or an outlet, or the suction or discharge
// side of a pump, fan or compressor.

#include <string>

#include "app/messages.h"
#include "app/model/keys.h"
#include "app/model/model.h"
#include "hydraulics/gathering.h"
#include "hydraulics/hydraulics.h"
#include "queries/pressure_queries.h"
#include "queries/properties.h"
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
    gather_line_section(x, y);
  }
  const int x1 = wk_pressure_upstream_x, y1 = wk_pressure_upstream_y;
  const int x2 = wk_pressure_downstream_x, y2 = wk_pressure_downstream_y;

  // The data of the section. With no valve carrying a kv yet, the smallest-kv valve is the first
  // valve: a kv typed into the prompt below is entered there, and a message about it frames that
  // valve.
  const bool gathered = gather_inputs(x, y, {
      {WK_TEXT(wk_pipe_present), SEGMENT_HAS_PIPE, ON_SEGMENT, NO_CELL},
      {WK_TEXT(wk_valve_on_segment), SEGMENT_HAS_VALVE, ON_SEGMENT, NO_CELL},
      {WK_SLOT(wk_diameter), NOMINAL_DIAMETER_ON_SEGMENT, ON_SEGMENT, FOUND_CELL},
      {WK_SLOT(wk_temperature_upstream), NEAREST_TEMPERATURE, AT_UPSTREAM_POINT, FOUND_CELL},
      {WK_SLOT(wk_temperature_downstream), NEAREST_TEMPERATURE, AT_DOWNSTREAM_POINT, FOUND_CELL},
      {WK_SLOT(wk_volume_flow), VOLUME_FLOW_ON_SEGMENT, ON_SEGMENT, FOUND_CELL},
      {WK_SLOT(wk_mass_flow), NEAREST_MASS_FLOW, AT_POINT, FOUND_CELL},
      {WK_SLOT(wk_velocity), NEAREST_VELOCITY, AT_POINT, FOUND_CELL},
      {WK_TEXT(wk_kv), COMBINED_KV_ON_SEGMENT, ON_SEGMENT, NO_CELL},
      {WK_CELL(wk_kv), FIRST_VALVE_ON_SEGMENT, ON_SEGMENT, FOUND_CELL},
      {WK_CELL(wk_smallest_kv_valve), SMALLEST_KV_VALVE_ON_SEGMENT, ON_SEGMENT, FOUND_CELL},
      {WK_SLOT(wk_pipe_length), SUM_PIPE_LENGTH_ON_SEGMENT, ON_SEGMENT, FOUND_CELL},
      {WK_SLOT(wk_density), NEAREST_DENSITY_AT_SAME_CONDITIONS, AT_POINT, FOUND_CELL},
      {WK_SLOT(wk_kinematic_viscosity), NEAREST_KINEMATIC_VISCOSITY, AT_POINT, FOUND_CELL},
      {WK_SLOT(wk_dynamic_viscosity), NEAREST_DYNAMIC_VISCOSITY, AT_POINT, FOUND_CELL},
      {WK_TEXT(wk_zeta), SUM_ZETA_ON_SEGMENT, ON_SEGMENT, NO_CELL},
      {WK_SLOT(wk_roughness), PIPE_ROUGHNESS_ON_SEGMENT, ON_SEGMENT, FOUND_CELL},
      {WK_SLOT(wk_normal_density), NEAREST_STANDARD_DENSITY, AT_POINT, FOUND_CELL},
      {WK_TEXT(wk_medium), NEAREST_MEDIUM, AT_POINT, NO_CELL},
      {WK_TEXT(wk_state), NEAREST_STATE_NOT_ACROSS_EXCHANGERS, AT_POINT, NO_CELL},
  });
  if (!gathered) return;

  // The state and liquid rules: a liquid's volume flow and density may come from beyond valves.
  complete_state_and_liquid_values(x, y, false);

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
  if (is_saturated_steam()) {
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
