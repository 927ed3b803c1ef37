// The route choice of the flow calculations, the position of the calculation point relative to
// the flow resistance of its line section, and the steps of a route that the volume-flow and the
// mass-flow calculation share.

#include "app/messages.h"
#include "app/model/keys.h"
#include "app/model/model.h"
#include "hydraulics/flows.h"
#include "hydraulics/hydraulics.h"
#include "queries/workspace.h"
#include "topology/codes.h"
#include "topology/walker.h"

namespace veskaro {

bool is_exchanger_group(std::string_view kind) {
  return kind == ELEMENT_HEAT_EXCHANGER || kind == ELEMENT_REACTOR_JACKET || kind == ELEMENT_EVAPORATOR_COIL;
}

bool is_heater_cooler_group(std::string_view kind) { return kind == ELEMENT_HEATER || kind == ELEMENT_COOLER; }

bool is_flow_heat_element(std::string_view kind) {
  return is_exchanger_group(kind) || is_heater_cooler_group(kind) || kind == ELEMENT_EVAPORATOR_CONDENSER;
}

namespace {

int pressure_difference_count() {
  int n = count_known({&wk_pressure_upstream, &wk_pressure_downstream, &wk_diameter, &wk_kv, &wk_pipe_length,
                       &wk_roughness, &wk_normal_density});
  if (slot_float(wk_zeta) > 0.0f) ++n;
  if (wk_valve_on_segment == KEY_YES) ++n;
  return n;
}

// The route text of the counters; `other` names the other-flow routes of the calculation.
std::string_view route_of(bool f, bool p, bool h, bool volume) {
  if (f && p && h) return volume ? ROUTE_MASS_FLOW_PRESSURE_HEAT : ROUTE_VOLUME_FLOW_PRESSURE_HEAT;
  if (f && p) return volume ? ROUTE_MASS_FLOW_PRESSURE : ROUTE_VOLUME_FLOW_PRESSURE;
  if (f && h) return volume ? ROUTE_MASS_FLOW_HEAT : ROUTE_VOLUME_FLOW_HEAT;
  if (p && h) return ROUTE_PRESSURE_HEAT;
  if (f) return volume ? ROUTE_MASS_FLOW : ROUTE_VOLUME_FLOW;
  if (p) return ROUTE_PRESSURE_DIFFERENCE;
  if (h) return ROUTE_HEAT_EXCHANGER;
  return ROUTE_NO_DATA;
}

bool walker_on(int x, int y) { return walk_x == x && walk_y == y; }
bool at_kv_valve() { return !wk_kv.empty() && walker_on(wk_kv_x, wk_kv_y); }
bool at_diameter_pipe() { return !wk_diameter.empty() && walker_on(wk_diameter_x, wk_diameter_y); }

bool is_valve_code(int c) { return c >= 401 && c <= 499; }

// Where a walk with the flow ends without a result: vessels, machines, tees, outlets.
bool ends_forward_walk(int c) { return is_vessel_stop(c) || (c >= 301 && c <= 399) || is_tee(c) || is_outlet(c); }
// Where a walk against the flow ends without a result: vessels, machines, tees.
bool ends_backward_walk(int c) { return is_vessel_stop(c) || (c >= 301 && c <= 399) || is_tee(c); }

void start_walk(int x, int y, bool against_flow) {
  walk_x = static_cast<std::int16_t>(x);
  walk_y = static_cast<std::int16_t>(y);
  walk_direction = mark_at(cell_flow_direction, x, y);
  if (against_flow) reverse_walk_direction();
}

}  // namespace

void choose_volume_flow_route() {
  const int f = count_known({&wk_mass_flow, &wk_velocity, &wk_density});
  const int p = pressure_difference_count();
  const int h = count_known({&wk_end1_kind, &wk_end2_kind, &wk_heat_power, &wk_heat_power_end2});
  wk_volume_flow_route = route_of(f > 0, p > 0, h > 0, true);
}

void choose_mass_flow_route() {
  const int f = count_known({&wk_volume_flow, &wk_velocity, &wk_density});
  const int p = pressure_difference_count();
  const int h = count_known({&wk_end1_kind, &wk_end2_kind, &wk_heat_power, &wk_heat_power_end2,
                             &wk_temperature_upstream, &wk_temperature_downstream, &wk_specific_heat,
                             &wk_heat_of_evaporation});
  wk_mass_flow_route = route_of(f > 0, p > 0, h > 0, false);
}

bool resistance_data_known(bool valve_data) {
  if (!known(wk_pressure_upstream) || !known(wk_pressure_downstream)) return false;
  if (known(wk_diameter)) return all_known({&wk_pipe_length, &wk_density, &wk_kinematic_viscosity, &wk_roughness});
  return known(wk_kv) && valve_data;
}

bool flow_ended_by(int x, int y, int k, bool routine_ended) {
  if (!routine_ended) {
    const int message = k == FIELD_VOLUME_FLOW ? MSG_VOLUME_FLOW_NOT_POSSIBLE : MSG_MASS_FLOW_NOT_POSSIBLE;
    show_message(message, MARK_ONE_CELL, x, y, 0, 0);
  }
  return true;
}

bool flow_other_flow_sequence(int x, int y, int k) {
  const bool volume = k == FIELD_VOLUME_FLOW;
  if (volume)
    ask_volume_flow_inputs_mass_flow(x, y);
  else
    ask_mass_flow_inputs_volume_flow(x, y);
  if (result_text == ANSWER_CANCEL) return true;
  if (result_text.empty()) return flow_ended_by(x, y, k, false);
  const bool ended = volume ? compute_volume_flow_from_mass_flow(x, y) : compute_mass_flow_from_volume_flow(x, y);
  return flow_ended_by(x, y, k, ended);
}

bool flow_pressure_difference_sequence(int x, int y, int k) {
  if (k == FIELD_VOLUME_FLOW)
    ask_volume_flow_inputs_pressure_difference(x, y);
  else
    ask_mass_flow_inputs_pressure_difference(x, y);
  if (result_text == ANSWER_CANCEL || result_text == CHECK_FAILED) return true;
  if (result_text.empty()) return flow_ended_by(x, y, k, false);
  if (wk_diameter.empty() && wk_kv.empty()) return false;
  return flow_ended_by(x, y, k, compute_flow_through_resistance(x, y, k));
}

void locate_calc_point(int x, int y) {
  wk_point_location.clear();
  if (!wk_diameter.empty() && wk_kv.empty() && x == wk_diameter_x && y == wk_diameter_y) {
    wk_point_location = POINT_ON_RESISTANCE;
    return;
  }

  // With the flow: the resistance ahead means the point lies before it; another valve, a vessel,
  // machine, tee or outlet ends this walk undecided.
  start_walk(x, y, false);
  WalkGuard forward;
  for (;;) {
    const int c = code_at(walk_x, walk_y);
    if (is_valve_code(c)) {
      if (at_kv_valve()) {
        wk_point_location = POINT_BEFORE_RESISTANCE;
        return;
      }
      break;
    }
    if (is_pipe(c) && at_diameter_pipe()) {
      wk_point_location = POINT_BEFORE_RESISTANCE;
      return;
    }
    if (ends_forward_walk(c)) break;
    if (!guarded_step(forward)) break;
    if (walker_on(x, y)) {
      wk_point_location = POINT_BEFORE_RESISTANCE;
      return;
    }
  }

  // Against the flow: the resistance behind means the point lies behind it; an inlet first means
  // the resistance can only lie ahead.
  start_walk(x, y, true);
  WalkGuard backward;
  for (;;) {
    const int c = code_at(walk_x, walk_y);
    if ((is_valve_code(c) && at_kv_valve()) || (is_pipe(c) && at_diameter_pipe())) {
      wk_point_location = POINT_BEHIND_RESISTANCE;
      return;
    }
    if (is_inlet(c)) {
      wk_point_location = POINT_BEFORE_RESISTANCE;
      return;
    }
    if (ends_backward_walk(c)) return;
    if (!guarded_step(backward)) return;
    if (walker_on(x, y)) {
      wk_point_location = POINT_BEFORE_RESISTANCE;
      return;
    }
  }
}

}  // namespace veskaro
