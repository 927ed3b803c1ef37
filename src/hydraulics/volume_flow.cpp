// The volume flow of a line point: copied from the line when it carries one, else computed by the
// first way its data allow, else asked for along the route its data point to.

#include <string>

#include "app/model/keys.h"
#include "app/model/model.h"
#include "hydraulics/flows.h"
#include "hydraulics/gathering.h"
#include "hydraulics/hydraulics.h"
#include "queries/phase_context.h"
#include "queries/tee_balance.h"
#include "queries/workspace.h"

namespace veskaro {

namespace {

// Copies a flow found on the line unchanged into the calculation point.
void store_found(int x, int y, const std::string& value) { component_data.set(x, y, FIELD_VOLUME_FLOW, value); }

bool behind_resistance() { return wk_point_location == POINT_BEHIND_RESISTANCE; }

// Whether the valve formula has what it needs for the medium of the line.
bool valve_medium_condition() {
  if (wk_medium.empty()) {
    if (known(wk_density)) {
      if (slot_float(wk_density) >= GAS_DENSITY_LIMIT) return true;
      return known(wk_temperature_upstream) && (!behind_resistance() || known(wk_density_downstream));
    }
    return known(wk_temperature_upstream) && known(wk_normal_density);
  }
  if (wk_medium == MEDIUM_WATER || wk_medium == MEDIUM_THERMAL_OIL) return true;
  if (wk_medium == MEDIUM_AIR)
    return known(wk_temperature_upstream) && known(wk_normal_density) &&
           (!behind_resistance() || known(wk_density_downstream));
  return false;
}

// The heat-balance tests before any prompt.
bool direct_end1_ready() {
  const std::string& k = wk_end1_kind;
  if (is_exchanger_group(k) || is_heater_cooler_group(k))
    return all_known({&wk_heat_power, &wk_temperature_stream1_inlet, &wk_temperature_stream1_outlet,
                      &wk_specific_heat, &wk_density});
  if (k == ELEMENT_EVAPORATOR_CONDENSER) return all_known({&wk_density, &wk_heat_power, &wk_heat_of_evaporation});
  return false;
}

bool direct_end2_ready() {
  const std::string& k = wk_end2_kind;
  if (is_exchanger_group(k))
    return known(wk_heat_power_end2) &&
           ((is_saturated_steam() && all_known({&wk_heat_of_evaporation, &wk_density})) ||
            all_known({&wk_temperature_end2_stream1_inlet, &wk_temperature_end2_stream1_outlet, &wk_specific_heat,
                       &wk_density}));
  if (k == ELEMENT_EVAPORATOR_CONDENSER)
    return all_known({&wk_density, &wk_heat_power_end2, &wk_heat_of_evaporation});
  if (is_heater_cooler_group(k))
    return all_known({&wk_heat_power_end2, &wk_temperature_end2_stream1_inlet, &wk_temperature_end2_stream1_outlet,
                      &wk_specific_heat, &wk_density});
  return false;
}

// The heat-balance tests after the prompts.
bool end1_ready_after_prompts() {
  const std::string& k = wk_end1_kind;
  if (is_exchanger_group(k))
    return known(wk_heat_power) &&
           ((wk_state == STATE_CONDENSATE && all_known({&wk_density, &wk_heat_of_evaporation})) ||
            all_known({&wk_temperature_stream1_inlet, &wk_temperature_stream1_outlet, &wk_density,
                       &wk_specific_heat}));
  if (k == ELEMENT_EVAPORATOR_CONDENSER) return all_known({&wk_density, &wk_heat_power, &wk_heat_of_evaporation});
  if (is_heater_cooler_group(k))
    return all_known({&wk_temperature_stream1_inlet, &wk_temperature_stream1_outlet, &wk_density, &wk_heat_power,
                      &wk_specific_heat});
  return false;
}

bool end2_ready_after_prompts() {
  const std::string& k = wk_end2_kind;
  if (is_exchanger_group(k))
    return known(wk_heat_power_end2) &&
           ((wk_state == STATE_SATURATED_STEAM && all_known({&wk_density, &wk_heat_of_evaporation})) ||
            all_known({&wk_temperature_end2_stream1_inlet, &wk_temperature_end2_stream1_outlet, &wk_density,
                       &wk_specific_heat}));
  if (k == ELEMENT_EVAPORATOR_CONDENSER)
    return all_known({&wk_density, &wk_heat_power_end2, &wk_heat_of_evaporation});
  if (is_heater_cooler_group(k))
    return all_known({&wk_temperature_end2_stream1_inlet, &wk_temperature_end2_stream1_outlet, &wk_density,
                      &wk_heat_power_end2, &wk_specific_heat});
  return false;
}

bool ended_by(int x, int y, bool routine_ended) { return flow_ended_by(x, y, FIELD_VOLUME_FLOW, routine_ended); }

// The first way whose data are all known computes the flow; false when none has its data.
bool compute_directly(int x, int y) {
  if (known(wk_diameter) && known(wk_velocity)) return ended_by(x, y, compute_volume_flow_from_velocity(x, y));
  if (known(wk_mass_flow) && known(wk_density)) return ended_by(x, y, compute_volume_flow_from_mass_flow(x, y));
  // Through the pipe run, the pipe run with its valves, or the valves alone.
  if (resistance_data_known(valve_medium_condition()))
    return ended_by(x, y, compute_flow_through_resistance(x, y, FIELD_VOLUME_FLOW));
  if (direct_end1_ready()) return ended_by(x, y, compute_volume_flow_from_heat_balance_upstream(x, y));
  if (direct_end2_ready()) return ended_by(x, y, compute_volume_flow_from_heat_balance_downstream(x, y));
  return false;
}

bool cancelled() { return result_text == ANSWER_CANCEL; }

bool pressure_difference_sequence(int x, int y) { return flow_pressure_difference_sequence(x, y, FIELD_VOLUME_FLOW); }

// The end-1 and then the end-2 tests after the prompts; true when one of them applied.
bool heat_balance_after_prompts(int x, int y) {
  if (end1_ready_after_prompts()) return ended_by(x, y, compute_volume_flow_from_heat_balance_upstream(x, y));
  if (end2_ready_after_prompts()) return ended_by(x, y, compute_volume_flow_from_heat_balance_downstream(x, y));
  return false;
}

// The optional mass-flow prompt; true when the calculation has ended (cancelled or computed).
bool mass_flow_first(int x, int y) {
  ask_volume_flow_inputs_mass_flow_optional(x, y);
  if (cancelled()) return true;
  if (known(wk_mass_flow) && known(wk_density)) return ended_by(x, y, compute_volume_flow_from_mass_flow(x, y));
  return false;
}

// The required heat-balance prompt; true when the calculation has ended (cancelled, or a value
// still missing, which says so).
bool heat_balance_prompt_ends(int x, int y) {
  ask_volume_flow_inputs_heat_balance(x, y);
  if (cancelled()) return true;
  if (result_text.empty()) return ended_by(x, y, false);
  return false;
}

// Follows the route that the gathered data point to; false when it ends without a result, a
// message or a cancel, so that the caller can say the flow is not possible.
bool follow_route(int x, int y) {
  const std::string& route = wk_volume_flow_route;
  if (route == ROUTE_NO_DATA || route == ROUTE_MASS_FLOW) return flow_other_flow_sequence(x, y, FIELD_VOLUME_FLOW);
  if (route == ROUTE_PRESSURE_DIFFERENCE) return pressure_difference_sequence(x, y);
  if (route == ROUTE_HEAT_EXCHANGER) {
    if (heat_balance_prompt_ends(x, y)) return true;
    if (known(wk_end1_kind) && end1_ready_after_prompts())
      return ended_by(x, y, compute_volume_flow_from_heat_balance_upstream(x, y));
    if (known(wk_end2_kind) && is_flow_heat_element(wk_end2_kind))
      return ended_by(x, y, compute_volume_flow_from_heat_balance_downstream(x, y));
    return false;
  }
  if (route == ROUTE_MASS_FLOW_PRESSURE) return mass_flow_first(x, y) || pressure_difference_sequence(x, y);
  if (route == ROUTE_MASS_FLOW_HEAT) {
    if (mass_flow_first(x, y) || heat_balance_prompt_ends(x, y)) return true;
    if (is_flow_heat_element(wk_end1_kind))
      return ended_by(x, y, compute_volume_flow_from_heat_balance_upstream(x, y));
    if (is_flow_heat_element(wk_end2_kind))
      return ended_by(x, y, compute_volume_flow_from_heat_balance_downstream(x, y));
    return false;
  }
  if (route == ROUTE_PRESSURE_HEAT || route == ROUTE_MASS_FLOW_PRESSURE_HEAT) {
    if (route == ROUTE_MASS_FLOW_PRESSURE_HEAT && mass_flow_first(x, y)) return true;
    ask_volume_flow_inputs_heat_balance_optional(x, y);
    if (cancelled()) return true;
    return heat_balance_after_prompts(x, y) || pressure_difference_sequence(x, y);
  }
  return false;
}

}  // namespace

void calc_volume_flow(int x, int y) {
  if (!gather_flow_inputs(x, y, FIELD_VOLUME_FLOW)) return;

  // The state across exchangers when it is water or a gas, else from an evaporator/condenser at
  // either end (the one downstream wins).
  take_state_across_exchangers(x, y, wk_state);
  if (!known(wk_state)) {
    if (wk_end1_kind == ELEMENT_EVAPORATOR_CONDENSER) wk_state = STATE_SATURATED_STEAM;
    if (wk_end2_kind == ELEMENT_EVAPORATOR_CONDENSER) wk_state = STATE_CONDENSATE;
  }

  // A liquid density from beyond valves. A volume flow on the line is copied as it stands; for a
  // liquid also one from beyond valves.
  take_liquid_density_beyond_valves(x, y);
  take_liquid_volume_flow_beyond_valves(x, y);
  if (known(wk_volume_flow)) {
    store_found(x, y, wk_volume_flow);
    return;
  }

  locate_calc_point(x, y);
  if (behind_resistance() && (whole_part_of_text(wk_density) < 200 || wk_state != STATE_WATER)) {
    gather_inputs(x, y, {
        {WK_SLOT(wk_density_upstream), NEAREST_DENSITY_AT_SAME_CONDITIONS, AT_UPSTREAM_POINT, FOUND_CELL},
        {WK_SLOT(wk_density_downstream), NEAREST_DENSITY_AT_SAME_CONDITIONS, AT_DOWNSTREAM_POINT, FOUND_CELL},
    });
  }

  complete_flow_properties(x, y, true);

  take_liquid_density_beyond_valves(x, y);
  flow_density_from_standard_density();
  flow_kinematic_viscosity_from_dynamic();

  if (compute_directly(x, y)) return;

  // A liquid's flow from the balance at the tees that join its line.
  if (known(wk_density) && slot_float(wk_density) > GAS_DENSITY_LIMIT) {
    for (std::string_view sense : {SENSE_UPSTREAM, SENSE_DOWNSTREAM}) {
      find_volume_flow_by_tee_balance(x, y, sense);
      if (!result_text.empty()) {
        // The legs' flows add up to more than any one of them: the sum may lie beyond the range.
        store_result_text(x, y, FIELD_VOLUME_FLOW, result_text, MSG_VOLUME_FLOW_NOT_POSSIBLE);
        return;
      }
    }
  }

  choose_volume_flow_route();
  if (known(wk_diameter) || known(wk_velocity)) {
    ask_volume_flow_inputs_velocity(x, y);
    if (cancelled()) return;
    if (known(wk_diameter) && known(wk_velocity)) {
      ended_by(x, y, compute_volume_flow_from_velocity(x, y));
      return;
    }
  }
  // A route whose data still give no flow says so rather than end without a word.
  if (!follow_route(x, y)) ended_by(x, y, false);
}

}  // namespace veskaro
