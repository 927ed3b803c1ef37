// The mass flow of a line point: copied from the line when it carries one, else computed by the
// first way its data allow (also from the other circuit of a heat exchanger beside the point),
// else asked for along the route its data point to.

#include <cmath>
#include <cstdint>
#include <string>

#include "app/model/keys.h"
#include "app/model/model.h"
#include "hydraulics/flows.h"
#include "hydraulics/gathering.h"
#include "hydraulics/hydraulics.h"
#include "queries/properties.h"
#include "queries/tee_balance.h"
#include "queries/workspace.h"
#include "topology/exchanger_walker.h"

namespace veskaro {

namespace {

bool cancelled() { return result_text == ANSWER_CANCEL; }

// The slots of the second circuit of the exchanger at one end.
struct SecondCircuit {
  std::string_view end;  // EXCHANGER_AT_END1 or EXCHANGER_AT_END2
  const std::string& kind;
  std::string& duty;
  WorkSlot t_in, t_out, v_in, v_out, m, cp, medium, s_in, s_out;
  std::string &rho_in, &rho_out;
};

SecondCircuit circuit_end1() {
  return {EXCHANGER_AT_END1,
          wk_end1_kind,
          wk_heat_power,
          WK_SLOT(wk_temperature_stream2_inlet),
          WK_SLOT(wk_temperature_stream2_outlet),
          WK_SLOT(wk_volume_flow_stream2_inlet),
          WK_SLOT(wk_volume_flow_stream2_outlet),
          WK_SLOT(wk_mass_flow_stream2),
          WK_SLOT(wk_specific_heat_stream2),
          WK_TEXT(wk_medium_stream2),
          WK_TEXT(wk_state_stream2_inlet),
          WK_TEXT(wk_state_stream2_outlet),
          wk_density_stream2_inlet,
          wk_density_stream2_outlet};
}

SecondCircuit circuit_end2() {
  return {EXCHANGER_AT_END2,
          wk_end2_kind,
          wk_heat_power_end2,
          WK_SLOT(wk_temperature_end2_stream2_inlet),
          WK_SLOT(wk_temperature_end2_stream2_outlet),
          WK_SLOT(wk_volume_flow_end2_stream2_inlet),
          WK_SLOT(wk_volume_flow_end2_stream2_outlet),
          WK_SLOT(wk_mass_flow_end2_stream2),
          WK_SLOT(wk_specific_heat_end2_stream2),
          WK_TEXT(wk_medium_end2_stream2),
          WK_TEXT(wk_state_end2_stream2_inlet),
          WK_TEXT(wk_state_end2_stream2_outlet),
          wk_density_end2_stream2_inlet,
          wk_density_end2_stream2_outlet};
}

// Runs `query` at the inlet or outlet port cell of the circuit, found afresh for every query, into
// the slot with its found cell. A port that cannot be found gives an empty slot (and an empty
// register) with the point itself as its cell.
void take_at_port(int x, int y, const SecondCircuit& c, std::string_view port, GatherQuery query,
                  const WorkSlot& slot) {
  find_exchanger_other_circuit_port(x, y, port, c.end);
  if (found_x == 0 && found_y == 0) {
    result_text.clear();
    slot.text->clear();
    if (slot.x != nullptr && slot.y != nullptr) set_cell_pair(*slot.x, *slot.y, x, y);
    return;
  }
  gather_inputs(found_x, found_y, {{slot, query, AT_POINT, FOUND_CELL}});
}

bool is_exchanger(const SecondCircuit& c) { return c.kind == ELEMENT_HEAT_EXCHANGER; }

void gather_second_circuit(int x, int y, const SecondCircuit& c) {
  if (!is_exchanger(c)) return;
  take_at_port(x, y, c, EXCHANGER_PORT_INLET, NEAREST_TEMPERATURE, c.t_in);
  take_at_port(x, y, c, EXCHANGER_PORT_OUTLET, NEAREST_TEMPERATURE, c.t_out);
  take_at_port(x, y, c, EXCHANGER_PORT_INLET, NEAREST_VOLUME_FLOW_AT_SAME_CONDITIONS, c.v_in);
  take_at_port(x, y, c, EXCHANGER_PORT_OUTLET, NEAREST_VOLUME_FLOW_AT_SAME_CONDITIONS, c.v_out);
  take_at_port(x, y, c, EXCHANGER_PORT_INLET, NEAREST_MASS_FLOW, c.m);
  take_at_port(x, y, c, EXCHANGER_PORT_INLET, NEAREST_SPECIFIC_HEAT, c.cp);
  take_at_port(x, y, c, EXCHANGER_PORT_INLET, NEAREST_MEDIUM, c.medium);
  take_at_port(x, y, c, EXCHANGER_PORT_INLET, NEAREST_STATE_NOT_ACROSS_EXCHANGERS, c.s_in);
  take_at_port(x, y, c, EXCHANGER_PORT_OUTLET, NEAREST_STATE_NOT_ACROSS_EXCHANGERS, c.s_out);
}

// Density and specific heat of a liquid second circuit of water or thermal oil.
void second_circuit_properties(const SecondCircuit& c) {
  const std::string& medium = *c.medium.text;
  if (!is_exchanger(c) || !(medium == MEDIUM_WATER || medium == MEDIUM_THERMAL_OIL)) return;
  for (const std::string* state : {c.s_in.text, c.s_out.text}) {
    if (*state != STATE_WATER) continue;
    look_up_medium_properties("", "", medium, *state);
    // A lookup outside its table gives nothing, and the values of the line then stay.
    if (!wk_density_prop.empty()) {
      c.rho_in = wk_density_prop;
      c.rho_out = wk_density_prop;
    }
    if (!wk_specific_heat_prop.empty()) *c.cp.text = wk_specific_heat_prop;
  }
}

// The second circuit's mass flow and from it the exchanger's duty, when they are missing.
void duty_from_second_circuit(const SecondCircuit& c) {
  if (!is_exchanger(c)) return;
  std::string& m = *c.m.text;
  const std::string &v_in = *c.v_in.text, &v_out = *c.v_out.text;
  const std::string &t_in = *c.t_in.text, &t_out = *c.t_out.text, &cp = *c.cp.text;
  if (!known(m)) {
    if (known(v_in) && known(c.rho_in)) m = float_text(slot_float(v_in) * slot_float(c.rho_in));
    else if (known(v_out) && known(c.rho_out)) m = float_text(slot_float(v_out) * slot_float(c.rho_out));
  }
  if (!known(c.duty) && all_known({&m, &cp, &t_in, &t_out}))
    c.duty = float_text(static_cast<float>(static_cast<double>(slot_float(m)) * slot_float(cp) *
                                           std::fabs(slot_float(t_in) - slot_float(t_out))));
}

bool valve_medium_condition() {
  if (wk_medium.empty()) {
    if (known(wk_density)) return slot_float(wk_density) >= GAS_DENSITY_LIMIT || known(wk_temperature_upstream);
    return known(wk_temperature_upstream) && known(wk_normal_density);
  }
  if (wk_medium == MEDIUM_WATER || wk_medium == MEDIUM_THERMAL_OIL) return true;
  if (wk_medium == MEDIUM_AIR) return known(wk_temperature_upstream) && known(wk_normal_density);
  return false;
}

// Heat-balance data of end 1 and end 2. `water_only` asks the evaporation option to be water
// substance (the direct tests); `heater_like_exchanger` gives the heater the exchanger's option.
bool end1_ready(bool water_only, bool heater_like_exchanger) {
  const std::string& k = wk_end1_kind;
  const bool sensible = all_known({&wk_temperature_stream1_inlet, &wk_temperature_stream1_outlet, &wk_specific_heat});
  const bool evaporation = (!water_only || wk_medium == MEDIUM_WATER) && wk_state == STATE_CONDENSATE &&
                           known(wk_heat_of_evaporation);
  if (is_exchanger_group(k) || (heater_like_exchanger && k == ELEMENT_HEATER))
    return known(wk_heat_power) && (evaporation || sensible);
  if (k == ELEMENT_EVAPORATOR_CONDENSER) return all_known({&wk_heat_power, &wk_heat_of_evaporation});
  if (is_heater_cooler_group(k)) return known(wk_heat_power) && sensible;
  return false;
}

bool end2_ready(bool water_only, bool heater_like_exchanger) {
  const std::string& k = wk_end2_kind;
  const bool sensible =
      all_known({&wk_temperature_end2_stream1_inlet, &wk_temperature_end2_stream1_outlet, &wk_specific_heat});
  const bool evaporation = (!water_only || wk_medium == MEDIUM_WATER) && wk_state == STATE_SATURATED_STEAM &&
                           known(wk_heat_of_evaporation);
  if (is_exchanger_group(k) || (heater_like_exchanger && k == ELEMENT_HEATER))
    return known(wk_heat_power_end2) && (evaporation || sensible);
  if (k == ELEMENT_EVAPORATOR_CONDENSER) return all_known({&wk_heat_power_end2, &wk_heat_of_evaporation});
  if (is_heater_cooler_group(k)) return known(wk_heat_power_end2) && sensible;
  return false;
}

bool ended_by(int x, int y, bool routine_ended) { return flow_ended_by(x, y, FIELD_MASS_FLOW, routine_ended); }

// The first way whose data are all known computes the flow; false when none has its data.
bool compute_directly(int x, int y) {
  if (known(wk_volume_flow) && known(wk_density)) return ended_by(x, y, compute_mass_flow_from_volume_flow(x, y));
  // Through the pipe run, the pipe run with its valves, or the valves alone.
  if (resistance_data_known(valve_medium_condition()))
    return ended_by(x, y, compute_flow_through_resistance(x, y, FIELD_MASS_FLOW));
  if (end1_ready(true, true)) return ended_by(x, y, compute_mass_flow_from_heat_balance_upstream(x, y));
  if (end2_ready(true, true)) return ended_by(x, y, compute_mass_flow_from_heat_balance_downstream(x, y));
  return false;
}

bool pressure_difference_sequence(int x, int y) { return flow_pressure_difference_sequence(x, y, FIELD_MASS_FLOW); }

// The optional volume-flow prompt; true when the calculation has ended (cancelled or computed).
bool volume_flow_first(int x, int y) {
  ask_mass_flow_inputs_volume_flow_optional(x, y);
  if (cancelled()) return true;
  if (known(wk_volume_flow) && known(wk_density)) return ended_by(x, y, compute_mass_flow_from_volume_flow(x, y));
  return false;
}

// The required heat-balance prompt and what follows it; `heater_like_exchanger` picks the end-1
// tests of the heat-exchanger route (true) or of the combined routes (false). False when no
// balance applies.
bool heat_balance_route(int x, int y, bool heater_like_exchanger) {
  ask_mass_flow_inputs_heat_balance(x, y);
  if (cancelled()) return true;
  if (result_text.empty()) return ended_by(x, y, false);
  if (known(wk_end1_kind) && end1_ready(false, heater_like_exchanger))
    return ended_by(x, y, compute_mass_flow_from_heat_balance_upstream(x, y));
  if (is_flow_heat_element(wk_end2_kind)) return ended_by(x, y, compute_mass_flow_from_heat_balance_downstream(x, y));
  return false;
}

// The optional heat-balance prompt, the tests after it, then the pressure-difference sequence.
bool heat_balance_then_pressure(int x, int y) {
  ask_mass_flow_inputs_heat_balance_optional(x, y);
  if (cancelled()) return true;
  if (end1_ready(false, false)) return ended_by(x, y, compute_mass_flow_from_heat_balance_upstream(x, y));
  if (end2_ready(false, false)) return ended_by(x, y, compute_mass_flow_from_heat_balance_downstream(x, y));
  return pressure_difference_sequence(x, y);
}

// Follows the route that the gathered data point to; false when it ends without a result, a
// message or a cancel, so that the caller can say the flow is not possible.
bool follow_route(int x, int y) {
  const std::string& route = wk_mass_flow_route;
  if (route == ROUTE_NO_DATA || route == ROUTE_VOLUME_FLOW) return flow_other_flow_sequence(x, y, FIELD_MASS_FLOW);
  if (route == ROUTE_PRESSURE_DIFFERENCE) return pressure_difference_sequence(x, y);
  if (route == ROUTE_HEAT_EXCHANGER) return heat_balance_route(x, y, true);
  if (route == ROUTE_VOLUME_FLOW_PRESSURE) return volume_flow_first(x, y) || pressure_difference_sequence(x, y);
  if (route == ROUTE_VOLUME_FLOW_HEAT) return volume_flow_first(x, y) || heat_balance_route(x, y, false);
  if (route == ROUTE_PRESSURE_HEAT) return heat_balance_then_pressure(x, y);
  if (route == ROUTE_VOLUME_FLOW_PRESSURE_HEAT) return volume_flow_first(x, y) || heat_balance_then_pressure(x, y);
  return false;
}

}  // namespace

void calc_mass_flow(int x, int y) {
  if (!gather_flow_inputs(x, y, FIELD_MASS_FLOW)) return;
  const SecondCircuit first = circuit_end1();
  const SecondCircuit second = circuit_end2();
  gather_second_circuit(x, y, first);
  gather_second_circuit(x, y, second);

  // A mass flow on the line is copied as it stands, before anything is completed.
  if (known(wk_mass_flow)) {
    component_data.set(x, y, FIELD_MASS_FLOW, wk_mass_flow);
    return;
  }

  // The state across exchangers; a liquid's volume flow from beyond valves, else from the balance
  // at its tees, and its density from beyond valves.
  complete_state_and_liquid_values(x, y, true);

  complete_flow_properties(x, y, false);
  second_circuit_properties(first);
  second_circuit_properties(second);

  if (!known(wk_volume_flow) && known(wk_velocity) && known(wk_diameter)) {
    const double dn = slot_float(wk_diameter);
    wk_volume_flow = float_text(static_cast<float>(slot_float(wk_velocity) * dn * dn * HYDRAULIC_PI / 4.0));
  }
  flow_density_from_standard_density();
  flow_kinematic_viscosity_from_dynamic();
  duty_from_second_circuit(first);
  duty_from_second_circuit(second);

  if (compute_directly(x, y)) return;

  for (std::string_view sense : {SENSE_UPSTREAM, SENSE_DOWNSTREAM}) {
    find_mass_flow_by_tee_balance(x, y, sense);
    if (!result_text.empty()) {
      // The legs' flows add up to more than any one of them: the sum may lie beyond the range.
      store_result_text(x, y, FIELD_MASS_FLOW, result_text, MSG_MASS_FLOW_NOT_POSSIBLE);
      return;
    }
  }

  choose_mass_flow_route();
  // A route whose data still give no flow says so rather than end without a word.
  if (!follow_route(x, y)) ended_by(x, y, false);
}

}  // namespace veskaro
