// The rules that turn the gathered data of a temperature calculation into the temperature of the
// clicked point, by the kind of the element at the end the calculation works from: the first
// pass (every input tested), the condensing-steam rule, and the second pass after the last
// prompts (the inputs no longer tested).
#include <cstdint>
#include <string>

#include "app/messages.h"
#include "app/model/keys.h"
#include "app/model/model.h"
#include "datawindow/data_window.h"
#include "hydraulics/hydraulics.h"
#include "queries/properties.h"
#include "queries/workspace.h"
#include "thermal/temperature.h"
#include "thermal/temperature_stages.h"
#include "topology/tee_leg_walkers.h"

namespace veskaro {

namespace {

bool known(const std::string& text) { return !text.empty(); }

const std::string& direction_of(int x, int y) {
  return cell_on_grid(x, y) ? component_data.get(x, y, FIELD_TEMPERATURE_DIRECTION) : ComponentStore::empty_text();
}

// The capacity rate of a coil's vessel side: large enough to keep the vessel temperature.
constexpr float COIL_VESSEL_MASS_FLOW = 100000.0f;
constexpr float COIL_VESSEL_SPECIFIC_HEAT = 1000.0f;

// Loads the working floats of the effectiveness model. `vessel` is the vessel temperature of a
// coil, nullptr for an exchanger.
void load_effectiveness(bool end2, const std::string* vessel) {
  wk_mass_flow_value = slot_float(wk_mass_flow);
  wk_specific_heat_value = slot_float(wk_specific_heat);
  if (vessel != nullptr) {
    wk_mass_flow_stream2_value = COIL_VESSEL_MASS_FLOW;
    wk_specific_heat_stream2_value = COIL_VESSEL_SPECIFIC_HEAT;
  } else {
    wk_mass_flow_stream2_value = slot_float(end2 ? wk_mass_flow_end2_stream2 : wk_mass_flow_stream2);
    wk_specific_heat_stream2_value = slot_float(end2 ? wk_specific_heat_end2_stream2 : wk_specific_heat_stream2);
  }
  wk_heat_transfer_coefficient_value = slot_float(end2 ? wk_heat_transfer_coefficient_end2 : wk_heat_transfer_coefficient);
  wk_heat_transfer_area_value = slot_float(end2 ? wk_heat_transfer_area_end2 : wk_heat_transfer_area);
  wk_temperature_stream1_inlet_value = end2 ? 0.0f : slot_float(wk_temperature_stream1_inlet);
  wk_temperature_stream1_outlet_value = end2 ? slot_float(wk_temperature_end2_stream1_outlet) : 0.0f;
  if (vessel != nullptr) {
    wk_temperature_stream2_inlet_value = slot_float(*vessel);
    wk_temperature_stream2_outlet_value = 0.0f;
  } else {
    wk_temperature_stream2_inlet_value = slot_float(end2 ? wk_temperature_end2_stream2_inlet : wk_temperature_stream2_inlet);
    wk_temperature_stream2_outlet_value =
        slot_float(end2 ? wk_temperature_end2_stream2_outlet : wk_temperature_stream2_outlet);
  }
}

// One of the three temperature cases in which an exchanger uses the effectiveness model.
bool exchanger_case_holds(bool end2) {
  const float t1 = end2 ? wk_temperature_stream1_outlet_value : wk_temperature_stream1_inlet_value;
  const float t2_in = wk_temperature_stream2_inlet_value, t2_out = wk_temperature_stream2_outlet_value;
  return (t1 > 0.0f && t2_in > 0.0f && t2_out == 0.0f) || (t1 > 0.0f && t2_in == 0.0f && t2_out > 0.0f) ||
         (t1 == 0.0f && t2_in > 0.0f && t2_out > 0.0f);
}

void effectiveness_result(int x, int y, bool end2) {
  compute_exchanger_outlet_temperatures(direction_of(x, y));
  store_temperature_result(x, y, end2 ? wk_temperature_stream1_inlet_value : wk_temperature_stream1_outlet_value);
}

// The exchanger's effectiveness rule: true when a temperature case holds and it ran.
bool exchanger_effectiveness(int x, int y, bool end2) {
  load_effectiveness(end2, nullptr);
  if (!exchanger_case_holds(end2)) return false;
  effectiveness_result(x, y, end2);
  return true;
}

void coil_effectiveness(int x, int y, bool end2, const std::string& vessel) {
  load_effectiveness(end2, &vessel);
  effectiveness_result(x, y, end2);
}

// T = (m_a T_a cp_a + m_b T_b cp_b) / (m_a cp_a + m_b cp_b) of two inflows mixing at a tee.
void mix_at_tee(int x, int y, bool end2) {
  const double ma = slot_float(end2 ? wk_mass_flow_end2_tee_leg_a : wk_mass_flow_tee_leg_a);
  const double mb = slot_float(end2 ? wk_mass_flow_end2_tee_leg_b : wk_mass_flow_tee_leg_b);
  const double ta = slot_float(end2 ? wk_temperature_end2_tee_leg_a : wk_temperature_tee_leg_a);
  const double tb = slot_float(end2 ? wk_temperature_end2_tee_leg_b : wk_temperature_tee_leg_b);
  const double ca = slot_float(end2 ? wk_specific_heat_end2_tee_leg_a : wk_specific_heat_tee_leg_a);
  const double cb = slot_float(end2 ? wk_specific_heat_end2_tee_leg_b : wk_specific_heat_tee_leg_b);
  wk_temperature_value = static_cast<float>((ma * ta * ca + mb * tb * cb) / (ma * ca + mb * cb));
  store_temperature_result(x, y, wk_temperature_value);
}

bool one_leg_feeds_the_other_leaves() {
  return (wk_tee_leg_a_relation == TEE_LEG_TOWARDS && wk_tee_leg_b_relation == TEE_LEG_AWAY) ||
         (wk_tee_leg_a_relation == TEE_LEG_AWAY && wk_tee_leg_b_relation == TEE_LEG_TOWARDS);
}

// The stream through the point enters the tee at end 2; one other leg feeds the tee, the other
// takes from it. Any other pair of leg directions, and a line without mass flow or specific heat,
// give no temperature, and nothing is stored.
void balance_at_downstream_tee(int x, int y) {
  const double m = slot_float(wk_mass_flow), cp = slot_float(wk_specific_heat);
  if (!(m * cp > 0.0)) return;
  const double ha = static_cast<double>(slot_float(wk_mass_flow_end2_tee_leg_a)) *
                    slot_float(wk_temperature_end2_tee_leg_a) * slot_float(wk_specific_heat_end2_tee_leg_a);
  const double hb = static_cast<double>(slot_float(wk_mass_flow_end2_tee_leg_b)) *
                    slot_float(wk_temperature_end2_tee_leg_b) * slot_float(wk_specific_heat_end2_tee_leg_b);
  if (wk_tee_leg_a_relation == TEE_LEG_TOWARDS && wk_tee_leg_b_relation == TEE_LEG_AWAY)
    wk_temperature_value = static_cast<float>((hb - ha) / (m * cp));
  else if (wk_tee_leg_a_relation == TEE_LEG_AWAY && wk_tee_leg_b_relation == TEE_LEG_TOWARDS)
    wk_temperature_value = static_cast<float>((ha - hb) / (m * cp));
  else
    return;
  store_temperature_result(x, y, wk_temperature_value);
}

// The inputs of the heat-duty rule of an end are all known.
bool duty_inputs_known(bool end2) {
  return known(end2 ? wk_temperature_end2_stream1_outlet : wk_temperature_stream1_inlet) && known(wk_mass_flow) &&
         known(end2 ? wk_heat_power_end2 : wk_heat_power) && known(wk_specific_heat);
}

void heat_duty_rule(int x, int y, bool end2) {
  if (end2) compute_inlet_temperature_from_heat_duty(x, y);
  else compute_outlet_temperature_from_heat_duty(x, y);
}

// The first pass at one end; true when a rule ran (the calculation then ends).
bool first_pass_at(int x, int y, bool end2) {
  const std::string& kind = end2 ? wk_end2_kind : wk_end1_kind;
  const std::string& t_known = end2 ? wk_temperature_end2_stream1_outlet : wk_temperature_stream1_inlet;
  const std::string& k = end2 ? wk_heat_transfer_coefficient_end2 : wk_heat_transfer_coefficient;
  const std::string& a = end2 ? wk_heat_transfer_area_end2 : wk_heat_transfer_area;
  const std::string& p_in = end2 ? wk_pressure_end2_stream1_inlet : wk_pressure_stream1_inlet;
  const std::string& p_out = end2 ? wk_pressure_end2_stream1_outlet : wk_pressure_stream1_outlet;
  if (kind == ELEMENT_HEAT_EXCHANGER) {
    if (duty_inputs_known(end2)) {
      heat_duty_rule(x, y, end2);
      return true;
    }
    const std::string& m2 = end2 ? wk_mass_flow_end2_stream2 : wk_mass_flow_stream2;
    const std::string& cp2 = end2 ? wk_specific_heat_end2_stream2 : wk_specific_heat_stream2;
    if (known(wk_mass_flow) && known(m2) && known(k) && known(a) && known(wk_specific_heat) && known(cp2))
      return exchanger_effectiveness(x, y, end2);
    return false;
  }
  if (kind == ELEMENT_REACTOR_JACKET || kind == ELEMENT_EVAPORATOR_COIL) {
    if (duty_inputs_known(end2)) {
      heat_duty_rule(x, y, end2);
      return true;
    }
    const std::string& vessel = kind == ELEMENT_REACTOR_JACKET ? (end2 ? wk_temperature_end2_reactor : wk_temperature_reactor)
                                                               : (end2 ? wk_temperature_end2_vessel : wk_temperature_vessel);
    if (known(vessel) && known(t_known) && known(wk_mass_flow) && known(wk_specific_heat) && known(k) && known(a)) {
      coil_effectiveness(x, y, end2, vessel);
      return true;
    }
    return false;
  }
  if (kind == ELEMENT_TEE) {
    const bool legs_known =
        end2 ? known(wk_temperature_end2_tee_leg_a) && known(wk_mass_flow_end2_tee_leg_a) &&
                   known(wk_specific_heat_end2_tee_leg_a) && known(wk_temperature_end2_tee_leg_b) &&
                   known(wk_mass_flow_end2_tee_leg_b) && known(wk_specific_heat_end2_tee_leg_b)
             : known(wk_temperature_tee_leg_a) && known(wk_mass_flow_tee_leg_a) && known(wk_specific_heat_tee_leg_a) &&
                   known(wk_temperature_tee_leg_b) && known(wk_mass_flow_tee_leg_b) && known(wk_specific_heat_tee_leg_b);
    if (!legs_known) return false;
    // At a tee downstream the point's stream enters; when one other leg feeds the tee and the
    // other takes from it, the two legs do not mix into the point's stream, and the balance of
    // the tee gives its temperature instead. That balance needs the line's own mass flow and
    // specific heat; without them the prompts come first.
    if (end2 && one_leg_feeds_the_other_leaves()) {
      if (!known(wk_mass_flow) || !known(wk_specific_heat)) return false;
      balance_at_downstream_tee(x, y);
    } else {
      mix_at_tee(x, y, end2);
    }
    return true;
  }
  if (kind == ELEMENT_FAN_OR_COMPRESSOR) {
    if (!(known(p_in) && known(p_out) && known(t_known) && known(wk_adiabatic_exponent))) return false;
    if (end2) compute_inlet_temperature_adiabatic(x, y);
    else compute_outlet_temperature_adiabatic(x, y);
    return true;
  }
  if (kind == ELEMENT_THROTTLING_VALVE) {
    if (!(known(p_in) && known(p_out) && known(t_known) && known(wk_molar_heat_capacity) && known(wk_vdw_a) &&
          known(wk_vdw_b)))
      return false;
    if (end2) compute_inlet_temperature_throttled(x, y);
    else compute_outlet_temperature_throttled(x, y);
    return true;
  }
  if (kind == ELEMENT_HEATER || kind == ELEMENT_COOLER) {
    if (!duty_inputs_known(end2)) return false;
    heat_duty_rule(x, y, end2);
    return true;
  }
  return false;
}

// The first of the second circuit's cells (temperatures in and out, pressures in and out) whose
// coordinates are both above 0.
bool steam_side_cell(bool end2, int& cx, int& cy) {
  const std::int16_t* cells[4][2] = {
      {end2 ? &wk_temperature_end2_stream2_inlet_x : &wk_temperature_stream2_inlet_x,
       end2 ? &wk_temperature_end2_stream2_inlet_y : &wk_temperature_stream2_inlet_y},
      {end2 ? &wk_temperature_end2_stream2_outlet_x : &wk_temperature_stream2_outlet_x,
       end2 ? &wk_temperature_end2_stream2_outlet_y : &wk_temperature_stream2_outlet_y},
      {end2 ? &wk_pressure_end2_stream2_inlet_x : &wk_pressure_stream2_inlet_x,
       end2 ? &wk_pressure_end2_stream2_inlet_y : &wk_pressure_stream2_inlet_y},
      {end2 ? &wk_pressure_end2_stream2_outlet_x : &wk_pressure_stream2_outlet_x,
       end2 ? &wk_pressure_end2_stream2_outlet_y : &wk_pressure_stream2_outlet_y},
  };
  for (const auto& c : cells) {
    if (*c[0] > 0 && *c[1] > 0) {
      cx = *c[0];
      cy = *c[1];
      return true;
    }
  }
  return false;
}

// The steam must be hotter than the stream it heats at the element's inlet and outlet; true
// after message 244. Steam whose temperature is not known is not compared.
bool steam_too_cold(bool end2, const std::string& temperature, float& value, int tx, int ty) {
  if (!known(temperature) || !(wk_temperature_steam_value > 0.0f)) return false;
  value = slot_float(temperature);
  if (!(value > wk_temperature_steam_value)) return false;
  int cx = 0, cy = 0;
  if (!steam_side_cell(end2, cx, cy)) return false;
  show_message(MSG_STEAM_TOO_COLD, MARK_TWO_CELLS, cx, cy, tx, ty);
  return true;
}

// The heat of evaporation of the steam condensing in the second circuit, when the line gave none:
// from the steam table at the circuit's inlet or outlet pressure, else at its inlet or outlet
// temperature, else asked (required) where the circuit's data stand. False when the calculation
// ends: after Cancel, or after message 133 for an empty answer.
bool heat_of_evaporation_of_steam(int x, int y, bool end2) {
  std::string& r2 = end2 ? wk_heat_of_evaporation_end2_stream2 : wk_heat_of_evaporation_stream2;
  if (known(r2)) return true;
  const std::string* pressures[] = {end2 ? &wk_pressure_end2_stream2_inlet : &wk_pressure_stream2_inlet,
                                    end2 ? &wk_pressure_end2_stream2_outlet : &wk_pressure_stream2_outlet};
  const std::string* temperatures[] = {end2 ? &wk_temperature_end2_stream2_inlet : &wk_temperature_stream2_inlet,
                                       end2 ? &wk_temperature_end2_stream2_outlet : &wk_temperature_stream2_outlet};
  for (const std::string* p : pressures) {
    if (r2.empty() && known(*p)) {
      look_up_medium_properties(*p, "", MEDIUM_WATER, STATE_SATURATED_STEAM);
      r2 = wk_heat_of_evaporation_prop;
    }
  }
  for (const std::string* t : temperatures) {
    if (r2.empty() && known(*t)) {
      look_up_medium_properties("", *t, MEDIUM_WATER, STATE_SATURATED_STEAM);
      r2 = wk_heat_of_evaporation_prop;
    }
  }
  if (known(r2)) return true;
  int cx = 0, cy = 0;
  if (!steam_side_cell(end2, cx, cy)) {
    cx = end2 ? wk_end2_kind_x : wk_end1_kind_x;
    cy = end2 ? wk_end2_kind_y : wk_end1_kind_y;
  }
  ask_required_value(cx, cy, FIELD_TEMPERATURE, FIELD_HEAT_OF_EVAPORATION);
  if (result_text == ANSWER_CANCEL) return false;
  if (result_text.empty()) {
    show_message(MSG_TEMPERATURE_NOT_POSSIBLE, MARK_ONE_CELL, x, y, 0, 0);
    return false;
  }
  r2 = result_text;
  return true;
}

}  // namespace

bool apply_first_rule_pass(int x, int y) {
  if (wk_exchanger_data_balance == BALANCE_ONLY_END1) return first_pass_at(x, y, false);
  if (wk_exchanger_data_balance == BALANCE_ONLY_END2) return first_pass_at(x, y, true);
  return false;
}

RuleOutcome apply_condensing_steam_rule(int x, int y) {
  const auto steam_heated = [](const std::string& kind, const std::string& medium, const std::string& state_in,
                               const std::string& state_out) {
    return kind == ELEMENT_HEAT_EXCHANGER && medium == MEDIUM_WATER &&
           (state_in == STATE_SATURATED_STEAM || state_out == STATE_CONDENSATE);
  };
  bool end2 = false;
  if (wk_exchanger_data_balance == BALANCE_ONLY_END1 &&
      steam_heated(wk_end1_kind, wk_medium_stream2, wk_state_stream2_inlet, wk_state_stream2_outlet))
    end2 = false;
  else if (wk_exchanger_data_balance == BALANCE_ONLY_END2 &&
           steam_heated(wk_end2_kind, wk_medium_end2_stream2, wk_state_end2_stream2_inlet, wk_state_end2_stream2_outlet))
    end2 = true;
  else
    return RuleOutcome::NOT_APPLIED;

  if (end2) ask_temperature_flow_inputs_downstream();
  else ask_temperature_flow_inputs_upstream();
  if (result_text == ANSWER_CANCEL) return RuleOutcome::ENDED;
  if (result_text.empty()) {
    show_message(MSG_TEMPERATURE_NOT_POSSIBLE, MARK_ONE_CELL, x, y, 0, 0);
    return RuleOutcome::ENDED;
  }
  look_up_temperature_stream_properties();
  if (!heat_of_evaporation_of_steam(x, y, end2)) return RuleOutcome::ENDED;
  wk_temperature_steam_value = slot_float(end2 ? wk_temperature_end2_stream2_inlet : wk_temperature_stream2_inlet);
  // The condensing formula limits the heated stream by this steam temperature.
  wk_temperature_stream2_inlet_value = wk_temperature_steam_value;
  if (steam_too_cold(end2, end2 ? wk_temperature_end2_stream1_inlet : wk_temperature_stream1_inlet,
                     wk_temperature_stream1_inlet_value,
                     end2 ? wk_temperature_end2_stream1_inlet_x : wk_temperature_stream1_inlet_x,
                     end2 ? wk_temperature_end2_stream1_inlet_y : wk_temperature_stream1_inlet_y))
    return RuleOutcome::ENDED;
  if (steam_too_cold(end2, end2 ? wk_temperature_end2_stream1_outlet : wk_temperature_stream1_outlet,
                     wk_temperature_stream1_outlet_value,
                     end2 ? wk_temperature_end2_stream1_outlet_x : wk_temperature_stream1_outlet_x,
                     end2 ? wk_temperature_end2_stream1_outlet_y : wk_temperature_stream1_outlet_y))
    return RuleOutcome::ENDED;
  if (end2) compute_inlet_temperature_by_condensing_steam(x, y);
  else compute_outlet_temperature_by_condensing_steam(x, y);
  return RuleOutcome::COMPUTED;
}

void apply_second_rule_pass(int x, int y) {
  if (wk_exchanger_data_balance == BALANCE_ONLY_END1 || wk_end2_kind.empty()) {
    const std::string& kind = wk_end1_kind;
    if (kind == ELEMENT_HEAT_EXCHANGER) {
      if (duty_inputs_known(false)) return heat_duty_rule(x, y, false);
      if (exchanger_effectiveness(x, y, false)) return;
    } else if (kind == ELEMENT_REACTOR_JACKET || kind == ELEMENT_EVAPORATOR_COIL) {
      if (duty_inputs_known(false)) return heat_duty_rule(x, y, false);
      if (wk_heat_power.empty())
        return coil_effectiveness(x, y, false, kind == ELEMENT_REACTOR_JACKET ? wk_temperature_reactor : wk_temperature_vessel);
    } else if (kind == ELEMENT_TEE) {
      return mix_at_tee(x, y, false);
    } else if (kind == ELEMENT_FAN_OR_COMPRESSOR) {
      compute_outlet_temperature_adiabatic(x, y);
      return;
    } else if (kind == ELEMENT_THROTTLING_VALVE) {
      compute_outlet_temperature_throttled(x, y);
      return;
    } else if (kind == ELEMENT_HEATER || kind == ELEMENT_COOLER) {
      return heat_duty_rule(x, y, false);
    }
  }
  if (!(wk_exchanger_data_balance == BALANCE_ONLY_END2 || wk_end1_kind.empty())) return;
  const std::string& kind = wk_end2_kind;
  if (kind == ELEMENT_HEAT_EXCHANGER) {
    if (duty_inputs_known(true)) return heat_duty_rule(x, y, true);
    exchanger_effectiveness(x, y, true);
  } else if (kind == ELEMENT_REACTOR_JACKET || kind == ELEMENT_EVAPORATOR_COIL) {
    if (duty_inputs_known(true)) return heat_duty_rule(x, y, true);
    if (wk_heat_power_end2.empty())
      coil_effectiveness(x, y, true, kind == ELEMENT_REACTOR_JACKET ? wk_temperature_end2_reactor : wk_temperature_end2_vessel);
  } else if (kind == ELEMENT_TEE) {
    balance_at_downstream_tee(x, y);
  } else if (kind == ELEMENT_FAN_OR_COMPRESSOR) {
    compute_inlet_temperature_adiabatic(x, y);
  } else if (kind == ELEMENT_THROTTLING_VALVE) {
    compute_inlet_temperature_throttled(x, y);
  } else if (kind == ELEMENT_HEATER || kind == ELEMENT_COOLER) {
    heat_duty_rule(x, y, true);
  }
}

}  // namespace veskaro
