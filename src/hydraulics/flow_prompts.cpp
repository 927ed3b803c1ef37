// The prompts of the flow calculations: what each route still lacks is asked through the
// required or the helpful value prompt at the cell where the value was searched.

#include <string>
#include <vector>

#include "app/messages.h"
#include "app/model/keys.h"
#include "app/model/model.h"
#include "hydraulics/flows.h"
#include "hydraulics/hydraulics.h"
#include "queries/phase_context.h"
#include "queries/properties.h"
#include "queries/workspace.h"

namespace veskaro {

namespace {

// How a prompt sequence goes on.
enum class Asked { GO_ON, CANCELLED, MISSING, REFUSED };

// The answer of a prompt sequence in result_text: a sequence that went through leaves the last
// answer given, or "OK" when the last prompt was not answered or nothing was asked.
void finish(Asked a) {
  // A sequence stopped by a cancel writes the cancel answer, a missing required value empties
  // result_text, and a refused check writes the failed-check text, so the caller can tell the
  // three apart.
  switch (a) {
    case Asked::CANCELLED: result_text = ANSWER_CANCEL; break;
    case Asked::MISSING: result_text.clear(); break;
    case Asked::REFUSED: result_text = CHECK_FAILED; break;
    case Asked::GO_ON:
      // A finished sequence keeps a real answer from its last prompt, but a leftover cancel or
      // failed-check text, or an empty text, is replaced by OK so it cannot be read as this
      // sequence's outcome.
      if (result_text.empty() || result_text == ANSWER_CANCEL || result_text == CHECK_FAILED) result_text = CHECK_OK;
      break;
  }
}

// A cancel stops any sequence, while an unknown answer stops only a required prompt; an unknown
// answer to a helpful prompt goes on with the slot left empty.
Asked from_answer(PromptAnswer a, bool required) {
  if (a == PromptAnswer::CANCEL) return Asked::CANCELLED;
  if (a == PromptAnswer::UNKNOWN && required) return Asked::MISSING;
  return Asked::GO_ON;
}

// A required prompt for an empty slot.
Asked required(std::string& slot, int px, int py, int target, int missing) {
  // A slot that already holds a value is never asked again, so running a sequence twice only asks
  // for what is still empty.
  if (!slot.empty()) return Asked::GO_ON;
  // The answer is written straight into the slot; the prompt names the field being computed
  // (target) and the field that is missing.
  return from_answer(ask_required_into(px, py, target, missing, slot), true);
}

// A helpful prompt for an empty slot; an unknown value leaves the slot empty and goes on.
Asked helpful(std::string& slot, int px, int py, int target, int missing) {
  if (!slot.empty()) return Asked::GO_ON;
  return from_answer(ask_helpful_into(px, py, target, missing, slot), false);
}

// The field asked for a missing pressure point of this kind; 0 for a kind that names none.
int pressure_prompt_field(std::string_view kind, bool upstream_point) {
  // Pump suction and discharge points are asked as inlet and outlet pressure. A trap outlet is
  // accepted only as the upstream point and a trap inlet only as the downstream one, so a
  // downstream point of kind trap outlet gives 0.
  if (kind == PRESSURE_NORMAL) return FIELD_PRESSURE;
  if (kind == PRESSURE_PUMP_SUCTION) return FIELD_INLET_PRESSURE;
  if (kind == PRESSURE_PUMP_DISCHARGE) return FIELD_OUTLET_PRESSURE;
  if (upstream_point && kind == PRESSURE_TRAP_OUTLET) return FIELD_TRAP_OUTLET_PRESSURE;
  if (!upstream_point && kind == PRESSURE_TRAP_INLET) return FIELD_TRAP_INLET_PRESSURE;
  return 0;
}

Asked ask_pressure(std::string& slot, std::string_view kind, int px, int py, bool upstream_point, int target) {
  if (!slot.empty()) return Asked::GO_ON;
  const int field = pressure_prompt_field(kind, upstream_point);
  // A pressure point of no known kind cannot be asked for: the calculation is not possible.
  if (field == 0) return Asked::MISSING;
  return required(slot, px, py, target, field);
}

// The density behind the resistance, asked at the downstream pressure point for a gas when the
// point lies behind it. `always` asks also when a downstream density is already known.
Asked behind_point_density(bool always) {
  // Only a downstream pressure point lying behind the resistance needs its own density.
  if (wk_point_location != POINT_BEHIND_RESISTANCE) return Asked::GO_ON;
  // The prompt is skipped only for water whose density has a whole part of 200 or more. For
  // example, state water with 998 goes on, while a density of 1.2 is asked.
  if (!(whole_part_of_text(wk_density) < 200 || wk_state != STATE_WATER)) return Asked::GO_ON;
  // With always false, a downstream density that is already known is kept and not asked again.
  if (!always && !wk_density_downstream.empty()) return Asked::GO_ON;
  return from_answer(ask_required_into(wk_pressure_downstream_x, wk_pressure_downstream_y, FIELD_VOLUME_FLOW,
                                       FIELD_DENSITY, wk_density_downstream),
                     true);
}

void derive_kinematic_viscosity() {
  // The density is read at this point, so callers must fill it first. For example, a dynamic
  // viscosity of 0.001 over a density of 1000 gives 1e-6.
  wk_kinematic_viscosity = float_text(slot_float(wk_dynamic_viscosity) / slot_float(wk_density));
}

Asked viscosity(int target) {
  // A known kinematic viscosity wins, and a known dynamic viscosity is converted without any
  // prompt.
  if (!wk_kinematic_viscosity.empty()) return Asked::GO_ON;
  if (!wk_dynamic_viscosity.empty()) {
    derive_kinematic_viscosity();
    return Asked::GO_ON;
  }
  Asked a = helpful(wk_kinematic_viscosity, wk_kinematic_viscosity_x, wk_kinematic_viscosity_y, target,
                    FIELD_KINEMATIC_VISCOSITY);
  // A cancel, or a kinematic value given in answer, ends here; only an unknown kinematic value
  // falls through to the required dynamic prompt.
  if (a != Asked::GO_ON || !wk_kinematic_viscosity.empty()) return a;
  a = required(wk_dynamic_viscosity, wk_dynamic_viscosity_x, wk_dynamic_viscosity_y, target, FIELD_DYNAMIC_VISCOSITY);
  if (a != Asked::GO_ON) return a;
  derive_kinematic_viscosity();
  return Asked::GO_ON;
}

Asked ask_upstream_temperature(int target) {
  return required(wk_temperature_upstream, wk_temperature_upstream_x, wk_temperature_upstream_y, target,
                  FIELD_TEMPERATURE);
}

Asked pressure_difference_inputs(bool volume_member) {
  // The target makes every prompt name the flow that is being computed.
  const int target = volume_member ? FIELD_VOLUME_FLOW : FIELD_MASS_FLOW;
  Asked a = ask_pressure(wk_pressure_upstream, wk_pressure_upstream_kind, wk_pressure_upstream_x,
                         wk_pressure_upstream_y, true, target);
  if (a != Asked::GO_ON) return a;
  a = ask_pressure(wk_pressure_downstream, wk_pressure_downstream_kind, wk_pressure_downstream_x,
                   wk_pressure_downstream_y, false, target);
  if (a != Asked::GO_ON) return a;

  // Both pressures are known only from here on. A downstream pressure above the upstream one
  // drives no flow, so the sequence is refused and both cells are framed.
  if (slot_float(wk_pressure_downstream) > slot_float(wk_pressure_upstream)) {
    show_message(MSG_OUTLET_ABOVE_INLET, MARK_TWO_CELLS, wk_pressure_upstream_x, wk_pressure_upstream_y,
                 wk_pressure_downstream_x, wk_pressure_downstream_y);
    return Asked::REFUSED;
  }

  // What kind of resistance lies between the pressure points.
  if (wk_valve_on_segment == KEY_YES && wk_pipe_present == KEY_YES) {
    // With both a valve and a pipe, nothing is asked when either value is present. Otherwise the
    // diameter is tried helpfully first, and kv is required only if the diameter stayed unknown.
    if (wk_diameter.empty() && wk_kv.empty()) {
      a = helpful(wk_diameter, wk_diameter_x, wk_diameter_y, target, FIELD_NOMINAL_DIAMETER);
      if (a != Asked::GO_ON) return a;
      if (wk_diameter.empty()) a = required(wk_kv, wk_kv_x, wk_kv_y, target, FIELD_KV);
    }
  } else if (wk_valve_on_segment == KEY_YES && wk_pipe_present == KEY_NO) {
    // A valve with no pipe needs its kv, and a pipe with no valve needs its diameter. Other
    // combinations ask nothing here, and a stays at the GO_ON left by the pressure prompts.
    a = required(wk_kv, wk_kv_x, wk_kv_y, target, FIELD_KV);
  } else if (wk_valve_on_segment == KEY_NO && wk_pipe_present == KEY_YES) {
    a = required(wk_diameter, wk_diameter_x, wk_diameter_y, target, FIELD_NOMINAL_DIAMETER);
  }
  if (a != Asked::GO_ON) return a;

  // A known diameter selects the pipe-run inputs even when kv is also known. The density comes
  // before the viscosity because deriving the kinematic viscosity divides by it.
  if (!wk_diameter.empty()) {  // a pipe run
    a = required(wk_pipe_length, wk_pipe_length_x, wk_pipe_length_y, target, FIELD_PIPE_LENGTH);
    if (a != Asked::GO_ON) return a;
    a = required(wk_density, wk_density_x, wk_density_y, target, FIELD_DENSITY);
    if (a != Asked::GO_ON) return a;
    // A volume member may need the density behind the resistance as well, and it is asked even if
    // one is already known.
    if (volume_member && (a = behind_point_density(true)) != Asked::GO_ON) return a;
    if ((a = viscosity(target)) != Asked::GO_ON) return a;
    return required(wk_roughness, wk_roughness_x, wk_roughness_y, target, FIELD_PIPE_ROUGHNESS);
  }
  // With neither a diameter nor kv there is nothing more to ask, and the sequence finishes as gone
  // through.
  if (wk_kv.empty()) return Asked::GO_ON;

  // A valve: what its formula needs by the medium.
  if (wk_medium.empty()) {
    // With no medium named, the density is tried helpfully, but only when neither it nor the
    // standard density is known.
    if (wk_density.empty() && wk_normal_density.empty()) {
      a = helpful(wk_density, wk_density_x, wk_density_y, target, FIELD_DENSITY);
      if (a != Asked::GO_ON) return a;
      if (volume_member && (a = behind_point_density(true)) != Asked::GO_ON) return a;
    }
    if (!wk_density.empty()) {
      // A density below GAS_DENSITY_LIMIT counts as a gas, which also needs the upstream
      // temperature; a denser medium needs nothing more.
      if (slot_float(wk_density) < GAS_DENSITY_LIMIT) return ask_upstream_temperature(target);
      return Asked::GO_ON;
    }
    // An unknown density falls back to the required standard density, which is always paired with
    // the upstream temperature.
    a = required(wk_normal_density, wk_normal_density_x, wk_normal_density_y, target, FIELD_STANDARD_DENSITY);
    if (a != Asked::GO_ON) return a;
    return ask_upstream_temperature(target);
  }
  if (wk_medium == MEDIUM_AIR) {
    a = ask_upstream_temperature(target);
    // Air always needs the upstream temperature, and a mass member needs nothing more.
    if (a != Asked::GO_ON || !volume_member) return a;
    if (!wk_pressure_upstream.empty() && !wk_pressure_downstream.empty()) {
      // Both densities are looked up from the tables, overwriting any value already held. The
      // downstream lookup uses the downstream temperature, or the upstream one when that is empty.
      look_up_medium_properties(wk_pressure_upstream, wk_temperature_upstream, wk_medium, wk_state);
      wk_density = wk_density_prop;
      const std::string& t2 = wk_temperature_downstream.empty() ? wk_temperature_upstream : wk_temperature_downstream;
      look_up_medium_properties(wk_pressure_downstream, t2, wk_medium, wk_state);
      wk_density_downstream = wk_density_prop;
    }
    // With always false, a downstream density from the lookup is kept, so the prompt appears only
    // when the lookup left it empty.
    return behind_point_density(false);
  }
  return Asked::GO_ON;  // water substance and thermal oil need nothing more; other media have no formula
}

// ---------------------------------------------------------------------------------------------
// Heat-balance chains
// ---------------------------------------------------------------------------------------------

// How a slot of a chain is asked when the chain is tried helpful.
enum class HelpfulMode { HELPFUL, REQUIRED, HELPFUL_BUT_NEEDED };

struct ChainItem {
  // The slot points into the workspace, so an answer fills the value the calculation later reads.
  std::string* slot;
  int x, y, field;
  HelpfulMode helpful_mode;
};

struct ChainEnd {
  // The references let a chain item take the address of the end's own workspace slots.
  const std::string& kind;
  std::string& duty;
  int anchor_x, anchor_y;
  std::string& t1;
  int t1_x, t1_y;
  std::string& t2;
  int t2_x, t2_y;
};

ChainEnd chain_end1() {
  return {wk_end1_kind,
          wk_heat_power,
          wk_end1_kind_x,
          wk_end1_kind_y,
          wk_temperature_stream1_inlet,
          wk_temperature_stream1_inlet_x,
          wk_temperature_stream1_inlet_y,
          wk_temperature_stream1_outlet,
          wk_temperature_stream1_outlet_x,
          wk_temperature_stream1_outlet_y};
}

ChainEnd chain_end2() {
  return {wk_end2_kind,
          wk_heat_power_end2,
          wk_end2_kind_x,
          wk_end2_kind_y,
          wk_temperature_end2_stream1_inlet,
          wk_temperature_end2_stream1_inlet_x,
          wk_temperature_end2_stream1_inlet_y,
          wk_temperature_end2_stream1_outlet,
          wk_temperature_end2_stream1_outlet_x,
          wk_temperature_end2_stream1_outlet_y};
}

// The rules of one heat-balance member.
struct ChainRules {
  bool volume_member;
  // Each state is compared against wk_state to choose the evaporation chain of duty and heat of
  // evaporation over the sensible-heat chain.
  std::string_view evaporation_state;         // exchanger-group kinds
  std::string_view heater_evaporation_state;  // "Erhitzer" of the mass-flow members
  bool with_evaporator_condenser;
  HelpfulMode density_when_helpful;
};

// The slots of the end's chain in asking order; `helpful` picks the helpful order.
std::vector<ChainItem> chain_of(const ChainEnd& e, const ChainRules& rules, bool helpful_order) {
  // The duty is asked at the element's kind cell.
  const ChainItem q{&e.duty, e.anchor_x, e.anchor_y, FIELD_HEAT_DUTY, HelpfulMode::HELPFUL};
  const ChainItem r{&wk_heat_of_evaporation, wk_heat_of_evaporation_x, wk_heat_of_evaporation_y,
                    FIELD_HEAT_OF_EVAPORATION, HelpfulMode::HELPFUL};
  const ChainItem t1{&e.t1, e.t1_x, e.t1_y, FIELD_TEMPERATURE, HelpfulMode::HELPFUL};
  const ChainItem t2{&e.t2, e.t2_x, e.t2_y, FIELD_TEMPERATURE, HelpfulMode::HELPFUL};
  const ChainItem cp{&wk_specific_heat, wk_specific_heat_x, wk_specific_heat_y, FIELD_SPECIFIC_HEAT,
                     HelpfulMode::HELPFUL};
  const ChainItem rho{&wk_density, wk_density_x, wk_density_y, FIELD_DENSITY, rules.density_when_helpful};

  const std::string_view kind = e.kind;
  const bool mass = !rules.volume_member;
  // A heater is handled here only for mass members; for volume members it falls to the
  // heater-cooler group below.
  if (is_exchanger_group(kind) || (mass && kind == ELEMENT_HEATER)) {
    const std::string_view evaporation =
        kind == ELEMENT_HEATER ? rules.heater_evaporation_state : rules.evaporation_state;
    // A stream in the evaporation state needs only duty and heat of evaporation. For example,
    // under the optional mass rules a downstream heater with saturated steam gives the chain q, r.
    if (wk_state == evaporation) return {q, r};
    if (mass) return {q, t1, t2, cp};
    // Volume members also need the density. The helpful order asks it last so an unknown earlier
    // slot stops the chain first, and the required order asks it before the specific heat.
    if (helpful_order) return {q, t1, t2, cp, rho};
    return {q, t1, t2, rho, cp};
  }
  if (kind == ELEMENT_EVAPORATOR_CONDENSER) {
    // Members built without the evaporator-condenser get an empty chain, which is never complete.
    if (!rules.with_evaporator_condenser) return {};
    if (mass) return {q, r};
    if (!helpful_order) return {rho, q, r};
    // Only the optional member insists on this density; the required one asks it helpful here.
    ChainItem vessel_rho = rho;
    // HELPFUL_BUT_NEEDED is left as it is.
    if (vessel_rho.helpful_mode == HelpfulMode::REQUIRED) vessel_rho.helpful_mode = HelpfulMode::HELPFUL;
    return {q, r, vessel_rho};
  }
  if (kind == ELEMENT_COOLER && mass) return {q, t1, t2, cp};
  if (is_heater_cooler_group(kind)) {
    if (helpful_order) return {q, t1, t2, cp, rho};
    return {q, t1, t2, rho, cp};
  }
  // An unlisted kind gives an empty chain, so nothing is asked for it.
  return {};
}

Asked ask_chain_required(const std::vector<ChainItem>& chain, int target) {
  for (const ChainItem& item : chain) {
    // The first cancel or missing value ends the chain, and later slots are not asked.
    const Asked a = required(*item.slot, item.x, item.y, target, item.field);
    if (a != Asked::GO_ON) return a;
  }
  return Asked::GO_ON;
}

// Tries the chain helpful: complete is set when every slot of a non-empty chain holds a value.
Asked try_chain_helpful(const std::vector<ChainItem>& chain, int target, bool& complete) {
  complete = false;
  if (chain.empty()) return Asked::GO_ON;
  for (const ChainItem& item : chain) {
    if (!item.slot->empty()) continue;
    // A REQUIRED slot is asked required even inside a helpful try, so an unknown answer ends the
    // sequence as missing.
    if (item.helpful_mode == HelpfulMode::REQUIRED) {
      const Asked a = required(*item.slot, item.x, item.y, target, item.field);
      if (a != Asked::GO_ON) return a;
      continue;
    }
    const PromptAnswer answer = ask_helpful_into(item.x, item.y, target, item.field, *item.slot);
    if (answer == PromptAnswer::CANCEL) return Asked::CANCELLED;
    // An unknown HELPFUL slot leaves the chain incomplete with GO_ON, so the caller can try the
    // other end. An unknown HELPFUL_BUT_NEEDED slot ends the whole sequence as missing.
    if (answer == PromptAnswer::UNKNOWN)
      return item.helpful_mode == HelpfulMode::HELPFUL_BUT_NEEDED ? Asked::MISSING : Asked::GO_ON;
  }
  complete = true;
  return Asked::GO_ON;
}

Asked heat_balance_required(const ChainRules& rules) {
  const int target = rules.volume_member ? FIELD_VOLUME_FLOW : FIELD_MASS_FLOW;
  // With only end 1, its chain is required. With both ends, end 1 is tried helpfully and end 2 is
  // required only if that left it incomplete. With only end 2, that chain is required. With
  // neither, nothing is asked.
  const bool has1 = !wk_end1_kind.empty(), has2 = !wk_end2_kind.empty();
  if (has1 && !has2) return ask_chain_required(chain_of(chain_end1(), rules, false), target);
  if (has1 && has2) {
    bool complete = false;
    const Asked a = try_chain_helpful(chain_of(chain_end1(), rules, true), target, complete);
    if (a != Asked::GO_ON || complete) return a;
  }
  if (has2) return ask_chain_required(chain_of(chain_end2(), rules, false), target);
  return Asked::GO_ON;
}

Asked heat_balance_helpful(const ChainRules& rules) {
  const int target = rules.volume_member ? FIELD_VOLUME_FLOW : FIELD_MASS_FLOW;
  bool complete = false;
  if (!wk_end1_kind.empty()) {
    const Asked a = try_chain_helpful(chain_of(chain_end1(), rules, true), target, complete);
    if (a != Asked::GO_ON || complete) return a;
  }
  if (!wk_end2_kind.empty()) return try_chain_helpful(chain_of(chain_end2(), rules, true), target, complete);
  return Asked::GO_ON;
}

}  // namespace

// The cell coordinates are not used; every prompt is placed at the cell of the value it asks for.
void ask_volume_flow_inputs_pressure_difference(int, int) { finish(pressure_difference_inputs(true)); }
void ask_mass_flow_inputs_pressure_difference(int, int) { finish(pressure_difference_inputs(false)); }

void ask_volume_flow_inputs_mass_flow(int, int) {
  Asked a = required(wk_mass_flow, wk_mass_flow_x, wk_mass_flow_y, FIELD_VOLUME_FLOW, FIELD_MASS_FLOW);
  // The density is asked only after the mass flow went through.
  if (a == Asked::GO_ON) a = required(wk_density, wk_density_x, wk_density_y, FIELD_VOLUME_FLOW, FIELD_DENSITY);
  finish(a);
}

void ask_mass_flow_inputs_volume_flow(int, int) {
  Asked a = required(wk_volume_flow, wk_volume_flow_x, wk_volume_flow_y, FIELD_MASS_FLOW, FIELD_VOLUME_FLOW);
  if (a == Asked::GO_ON) a = required(wk_density, wk_density_x, wk_density_y, FIELD_MASS_FLOW, FIELD_DENSITY);
  finish(a);
}

void ask_volume_flow_inputs_mass_flow_optional(int, int) {
  Asked a = helpful(wk_mass_flow, wk_mass_flow_x, wk_mass_flow_y, FIELD_VOLUME_FLOW, FIELD_MASS_FLOW);
  if (a == Asked::GO_ON) a = helpful(wk_density, wk_density_x, wk_density_y, FIELD_VOLUME_FLOW, FIELD_DENSITY);
  finish(a);
}

void ask_mass_flow_inputs_volume_flow_optional(int, int) {
  Asked a = helpful(wk_volume_flow, wk_volume_flow_x, wk_volume_flow_y, FIELD_MASS_FLOW, FIELD_VOLUME_FLOW);
  if (a == Asked::GO_ON) a = helpful(wk_density, wk_density_x, wk_density_y, FIELD_MASS_FLOW, FIELD_DENSITY);
  finish(a);
}

void ask_volume_flow_inputs_velocity(int, int) {
  // The diameter and velocity are both helpful, so unknown answers still finish as gone through.
  Asked a = helpful(wk_diameter, wk_diameter_x, wk_diameter_y, FIELD_VOLUME_FLOW, FIELD_NOMINAL_DIAMETER);
  if (a == Asked::GO_ON) a = helpful(wk_velocity, wk_velocity_x, wk_velocity_y, FIELD_VOLUME_FLOW, FIELD_VELOCITY);
  finish(a);
}

void ask_volume_flow_inputs_heat_balance(int, int) {
  // Density is REQUIRED in the required chains, but the helpful try of an evaporator-condenser
  // chain turns it into a plain helpful prompt.
  finish(heat_balance_required({true, STATE_CONDENSATE, STATE_CONDENSATE, true, HelpfulMode::REQUIRED}));
}

void ask_mass_flow_inputs_heat_balance(int, int) {
  // The evaporation state is condensate at the element upstream and steam at the one downstream;
  // the one downstream is only ever asked required.
  const bool has1 = !wk_end1_kind.empty(), has2 = !wk_end2_kind.empty();
  const ChainRules upstream{false, STATE_CONDENSATE, STATE_CONDENSATE, true, HelpfulMode::HELPFUL};
  const ChainRules downstream{false, STATE_SATURATED_STEAM, STATE_SATURATED_STEAM, true, HelpfulMode::HELPFUL};
  Asked a = Asked::GO_ON;
  if (has1 && !has2) {
    // A lone upstream element is asked required with the upstream rules; a downstream element
    // follows only when the helpful try at end 1 did not complete.
    a = ask_chain_required(chain_of(chain_end1(), upstream, false), FIELD_MASS_FLOW);
  } else {
    bool complete = false;
    if (has1 && has2) a = try_chain_helpful(chain_of(chain_end1(), upstream, true), FIELD_MASS_FLOW, complete);
    if (a == Asked::GO_ON && !complete && has2)
      a = ask_chain_required(chain_of(chain_end2(), downstream, false), FIELD_MASS_FLOW);
  }
  finish(a);
}

void ask_volume_flow_inputs_heat_balance_optional(int, int) {
  // An unknown density here ends the sequence as missing instead of moving on to end 2.
  finish(heat_balance_helpful({true, STATE_CONDENSATE, STATE_CONDENSATE, true, HelpfulMode::HELPFUL_BUT_NEEDED}));
}

void ask_mass_flow_inputs_heat_balance_optional(int, int) {
  const ChainRules upstream{false, STATE_CONDENSATE, STATE_CONDENSATE, false, HelpfulMode::HELPFUL};
  // The evaporator-condenser chain is left out here. The downstream heater tests for saturated
  // steam, while exchanger kinds test for condensate.
  const ChainRules downstream{false, STATE_CONDENSATE, STATE_SATURATED_STEAM, false, HelpfulMode::HELPFUL};
  const int target = FIELD_MASS_FLOW;
  bool complete = false;
  Asked a = Asked::GO_ON;
  // An empty chain returns GO_ON with complete false, so end 2 is still tried.
  if (!wk_end1_kind.empty()) a = try_chain_helpful(chain_of(chain_end1(), upstream, true), target, complete);
  if (a == Asked::GO_ON && !complete && !wk_end2_kind.empty())
    a = try_chain_helpful(chain_of(chain_end2(), downstream, true), target, complete);
  finish(a);
}

}  // namespace veskaro
