// The temperature of a line point: the elements that change the stream's temperature up- and
// downstream of the point, a temperature already known between them and the point or a
// saturation state, and otherwise the gathered, completed and asked data of one of the two
// elements turned into a temperature by the rule of its kind.
#include <string>
#include <string_view>

#include "app/messages.h"
#include "app/model/keys.h"
#include "app/model/model.h"
#include "datawindow/data_window.h"
#include "datawindow/units.h"
#include "hydraulics/hydraulics.h"
#include "queries/identification.h"
#include "queries/line_queries.h"
#include "queries/medium_queries.h"
#include "queries/properties.h"
#include "queries/workspace.h"
#include "thermal/temperature.h"
#include "thermal/temperature_stages.h"
#include "topology/calc_point_walkers.h"

namespace veskaro {

namespace {

bool known(const std::string& text) { return !text.empty(); }

void store_parsed(int x, int y, const std::string& text) {
  component_data.set(x, y, FIELD_TEMPERATURE, float_text(slot_float(text)));
}

void not_possible(int x, int y) { show_message(MSG_TEMPERATURE_NOT_POSSIBLE, MARK_ONE_CELL, x, y, 0, 0); }

// After a rule ran: a rule from which no temperature followed (no direction for a duty, no
// answer of the throttling search, a tee balance without its data, a result that is no
// temperature) or no rule that applied ends with message 133 instead of a silent end.
void result_or_message(int x, int y) {
  if (component_data.get(x, y, FIELD_TEMPERATURE).empty()) not_possible(x, y);
}

// The phase a state tells: steam and gas, or water, condensate and state "4".
std::string phase_of_state(const std::string& state) {
  if (state == STATE_SATURATED_STEAM || state == STATE_GAS) return std::string(PHASE_GASEOUS);
  if (state == "4" || state == STATE_WATER || state == STATE_CONDENSATE) return std::string(PHASE_LIQUID);
  return "";
}

// A density below this counts as a gas when the phase at a valve is settled (kg/m³).
constexpr float VALVE_PHASE_DENSITY_LIMIT = 100.0f;

// The element at one end; a valve is passed when the stream through it is liquid. Returns the
// phase word settled at a valve ("" when the first element found was no valve or nothing told).
std::string find_end_element(int x, int y, bool end2) {
  const std::string_view sense = end2 ? SENSE_DOWNSTREAM : SENSE_UPSTREAM;
  std::string& kind = end2 ? wk_end2_kind : wk_end1_kind;
  std::int16_t& ax = end2 ? wk_end2_kind_x : wk_end1_kind_x;
  std::int16_t& ay = end2 ? wk_end2_kind_y : wk_end1_kind_y;
  find_temperature_changing_element(x, y, sense, PHASE_GASEOUS);
  kind = result_text;
  ax = found_x;
  ay = found_y;
  if (kind != ELEMENT_THROTTLING_VALVE) return "";

  std::string phase;
  find_phase_from_next_component(x, y, sense);
  phase = result_text;
  if (phase.empty()) {
    find_nearest_density_at_same_conditions(x, y);
    wk_density = result_text;
    if (known(wk_density))
      phase = slot_float(wk_density) < VALVE_PHASE_DENSITY_LIMIT ? std::string(PHASE_GASEOUS) : std::string(PHASE_LIQUID);
  }
  std::string& state_here = end2 ? wk_state_end2_stream1_inlet : wk_state_stream1_outlet;
  std::string& state_beyond = end2 ? wk_state_end2_stream1_outlet : wk_state_stream1_inlet;
  if (phase.empty()) {
    find_nearest_state_not_across_exchangers(x, y);
    state_here = result_text;
    phase = phase_of_state(state_here);
  }
  if (phase.empty()) {
    found_x = -1;
    const int walked = end2 ? walk_past_downstream_element(x, y) : walk_past_upstream_element(x, y);
    if (walked == 0 && cell_on_grid(found_x, found_y)) {
      find_nearest_state_not_across_exchangers(found_x, found_y);
      state_beyond = result_text;
      phase = phase_of_state(state_beyond);
    }
  }
  if (phase != PHASE_LIQUID) return phase;
  // Liquids keep their temperature through a valve: the element lies beyond it.
  kind.clear();
  ax = 0;
  ay = 0;
  find_temperature_changing_element(x, y, sense, PHASE_LIQUID);
  kind = result_text;
  ax = found_x;
  ay = found_y;
  return phase;
}

void take_when_empty(std::string& slot, const std::string& from, std::string_view state) {
  if (slot.empty() && from == state) slot = from;
}

// Completes the states of both ends from each other (stage 2, step 3).
void complete_states(const std::string& phase1, const std::string& phase2) {
  for (const std::string_view state : {STATE_WATER, STATE_GAS}) {
    take_when_empty(wk_state_stream1_outlet, wk_state_stream1_inlet, state);
    take_when_empty(wk_state_stream1_inlet, wk_state_stream1_outlet, state);
    take_when_empty(wk_state_end2_stream1_inlet, wk_state_end2_stream1_outlet, state);
    take_when_empty(wk_state_end2_stream1_outlet, wk_state_end2_stream1_inlet, state);
  }
  for (const std::string_view state : {STATE_WATER, STATE_GAS}) {
    take_when_empty(wk_state_stream1_outlet, wk_state_end2_stream1_inlet, state);
    take_when_empty(wk_state_end2_stream1_inlet, wk_state_stream1_outlet, state);
  }
  for (const std::string_view state : {STATE_WATER, STATE_GAS}) {
    take_when_empty(wk_state_stream2_outlet, wk_state_stream2_inlet, state);
    take_when_empty(wk_state_stream2_inlet, wk_state_stream2_outlet, state);
    take_when_empty(wk_state_end2_stream2_inlet, wk_state_end2_stream2_outlet, state);
    take_when_empty(wk_state_end2_stream2_outlet, wk_state_end2_stream2_inlet, state);
  }
  if (phase1 == PHASE_LIQUID) {
    if (wk_state_stream1_inlet.empty()) wk_state_stream1_inlet = STATE_WATER;
    if (wk_state_stream1_outlet.empty()) wk_state_stream1_outlet = STATE_WATER;
  }
  if (phase2 == PHASE_LIQUID) {
    if (wk_state_end2_stream1_inlet.empty()) wk_state_end2_stream1_inlet = STATE_WATER;
    if (wk_state_end2_stream1_outlet.empty()) wk_state_end2_stream1_outlet = STATE_WATER;
  }
  if (wk_state_stream1_outlet.empty() && wk_state_stream1_inlet == STATE_SATURATED_STEAM)
    wk_state_stream1_outlet = STATE_CONDENSATE;
  if (wk_state_end2_stream1_inlet.empty() && wk_state_end2_stream1_outlet == STATE_SATURATED_STEAM)
    wk_state_end2_stream1_inlet = STATE_CONDENSATE;
}

// The saturation shortcuts (stage 4). Returns false when the calculation ends (a result stored,
// a message or a cancelled prompt).
struct Shortcut {
  bool applies;
  std::string* p_a;
  std::int16_t* pa_x;
  std::int16_t* pa_y;
  std::string* p_b;
  std::int16_t* pb_x;
  std::int16_t* pb_y;
  bool mean_of_both;          // both known: their mean, else the inlet side's
  const std::string* inlet_side;
  const std::int16_t* inlet_x;
  const std::int16_t* inlet_y;
  const std::string* outlet_side;
  const std::int16_t* outlet_x;
  const std::int16_t* outlet_y;
};

enum class ShortcutResult { GO_ON, ENDED };

// A cell pair that never held a cell on the sheet asks at the sheet's corner.
int on_sheet(int c) { return c >= 0 && c <= GRID_MAX ? c : 0; }

ShortcutResult try_shortcut(int x, int y, const Shortcut& s) {
  if (!s.applies) return ShortcutResult::GO_ON;
  if (s.p_a->empty() && s.p_b->empty()) {
    const int ax = on_sheet(*s.pa_x), ay = on_sheet(*s.pa_y), bx = on_sheet(*s.pb_x), by = on_sheet(*s.pb_y);
    ask_helpful_value(ax, ay, FIELD_TEMPERATURE, FIELD_PRESSURE);
    if (result_text == ANSWER_CANCEL) return ShortcutResult::ENDED;
    *s.p_a = result_text;
    if (result_text.empty()) {
      ask_helpful_value(bx, by, FIELD_TEMPERATURE, FIELD_PRESSURE);
      if (result_text == ANSWER_CANCEL) return ShortcutResult::ENDED;
      *s.p_b = result_text;
      if (result_text.empty()) {
        ask_required_value(ax, ay, FIELD_TEMPERATURE, FIELD_PRESSURE);
        if (result_text == ANSWER_CANCEL) return ShortcutResult::ENDED;
        if (result_text.empty()) {
          not_possible(x, y);
          return ShortcutResult::ENDED;
        }
        *s.p_a = result_text;
      }
    }
  }
  if (known(*s.p_a) && known(*s.p_b)) {
    wk_pressure_lookup = s.mean_of_both
                             ? computed_value_text((read_decimal_number(*s.p_a) + read_decimal_number(*s.p_b) + 0.0) / 2.0)
                             : *s.inlet_side;
  } else {
    wk_pressure_lookup = known(*s.p_a) ? *s.p_a : *s.p_b;
  }
  // A pressure found at the clicked cell itself takes precedence, the outlet side's last.
  if (*s.inlet_x == x && *s.inlet_y == y && known(*s.inlet_side)) wk_pressure_lookup = *s.inlet_side;
  if (*s.outlet_x == x && *s.outlet_y == y && known(*s.outlet_side)) wk_pressure_lookup = *s.outlet_side;
  look_up_medium_properties(wk_pressure_lookup, "", wk_medium_lookup, wk_state_lookup);
  if (wk_saturation_temperature_prop.empty()) return ShortcutResult::GO_ON;
  store_parsed(x, y, wk_saturation_temperature_prop);
  return ShortcutResult::ENDED;
}

bool pair_is(std::string_view medium, std::string_view state) {
  return wk_medium_lookup == medium && wk_state_lookup == state;
}

// Liquid sides share volume flow and density between inlet and outlet (stage 5, step 2).
void share_liquid_side(std::string& inlet, std::string& outlet, const std::string& state_in, const std::string& state_out) {
  if (state_in != STATE_WATER && state_out != STATE_WATER) return;
  if (inlet.empty()) inlet = outlet;
  if (outlet.empty()) outlet = inlet;
}

void share_liquid_sides(bool both_ends) {
  share_liquid_side(wk_volume_flow_stream1_inlet, wk_volume_flow_stream1_outlet, wk_state_stream1_inlet, wk_state_stream1_outlet);
  share_liquid_side(wk_volume_flow_end2_stream1_inlet, wk_volume_flow_end2_stream1_outlet, wk_state_end2_stream1_inlet,
                    wk_state_end2_stream1_outlet);
  share_liquid_side(wk_volume_flow_stream2_inlet, wk_volume_flow_stream2_outlet, wk_state_stream2_inlet, wk_state_stream2_outlet);
  share_liquid_side(wk_volume_flow_end2_stream2_inlet, wk_volume_flow_end2_stream2_outlet, wk_state_end2_stream2_inlet,
                    wk_state_end2_stream2_outlet);
  // The second circuit leaving the end-2 element is the one entering the end-1 element.
  if (both_ends)
    share_liquid_side(wk_volume_flow_stream2_inlet, wk_volume_flow_end2_stream2_outlet, wk_state_stream2_inlet,
                      wk_state_stream2_outlet);
  share_liquid_side(wk_density_stream1_inlet, wk_density_stream1_outlet, wk_state_stream1_inlet, wk_state_stream1_outlet);
  share_liquid_side(wk_density_end2_stream1_inlet, wk_density_end2_stream1_outlet, wk_state_end2_stream1_inlet,
                    wk_state_end2_stream1_outlet);
  share_liquid_side(wk_density_stream2_inlet, wk_density_stream2_outlet, wk_state_stream2_inlet, wk_state_stream2_outlet);
  share_liquid_side(wk_density_end2_stream2_inlet, wk_density_end2_stream2_outlet, wk_state_end2_stream2_inlet,
                    wk_state_end2_stream2_outlet);
  if (both_ends)
    share_liquid_side(wk_density_stream2_inlet, wk_density_end2_stream2_outlet, wk_state_stream2_inlet, wk_state_stream2_outlet);
}

bool check_failed() { return result_text == CHECK_FAILED; }

// A pass whose empty answer ends the calculation with message 133; false when it ends.
bool required_pass(void (*pass)(), int x, int y) {
  pass();
  if (result_text == ANSWER_CANCEL) return false;
  if (result_text.empty()) {
    not_possible(x, y);
    return false;
  }
  return true;
}

// Stage 6: the first prompts. False when the calculation ends.
bool first_prompts(int x, int y, bool end1, bool end2) {
  if (end1 && !end2) return required_pass(ask_temperature_element_inputs_upstream, x, y);
  if (end2 && !end1) return required_pass(ask_temperature_element_inputs_downstream, x, y);
  if (!end1 || !end2) return true;
  const std::string balance = wk_exchanger_data_balance;
  if (balance == BALANCE_MORE_AT_END2 || balance == BALANCE_ONLY_END2) {
    ask_temperature_element_inputs_downstream_optional();
    if (result_text == ANSWER_CANCEL) return false;
    if (!result_text.empty()) {
      wk_exchanger_data_balance = BALANCE_ONLY_END2;
      return true;
    }
    if (!required_pass(ask_temperature_element_inputs_upstream, x, y)) return false;
    wk_exchanger_data_balance = BALANCE_ONLY_END1;
    return true;
  }
  ask_temperature_element_inputs_upstream_optional();
  if (result_text == ANSWER_CANCEL) return false;
  if (!result_text.empty()) {
    wk_exchanger_data_balance = BALANCE_ONLY_END1;
    return true;
  }
  if (!required_pass(ask_temperature_element_inputs_downstream, x, y)) return false;
  wk_exchanger_data_balance = BALANCE_ONLY_END2;
  return true;
}

// Stage 9: the second prompts. False when the calculation ends.
bool second_prompts(int x, int y, bool end1, bool end2) {
  if (end1 && !end2) return required_pass(ask_temperature_exchanger_inputs_upstream, x, y);
  if (end2 && !end1) return required_pass(ask_temperature_exchanger_inputs_downstream, x, y);
  if (!end1 || !end2) return true;
  const std::string& balance = wk_exchanger_data_balance;
  if (balance == BALANCE_NO_DATA || balance == BALANCE_ONLY_END1 || balance == BALANCE_BOTH_ENDS) {
    ask_temperature_exchanger_inputs_upstream_optional();
    if (result_text == ANSWER_CANCEL) return false;
    if (result_text.empty()) return required_pass(ask_temperature_exchanger_inputs_downstream, x, y);
  } else if (balance == BALANCE_ONLY_END2) {
    ask_temperature_exchanger_inputs_downstream_optional();
    if (result_text == ANSWER_CANCEL) return false;
    if (result_text.empty()) return required_pass(ask_temperature_exchanger_inputs_upstream, x, y);
  }
  return true;
}

// Decides the direction for the end the calculation works from; false after a cancelled question.
bool decide_direction(int x, int y) {
  if (wk_exchanger_data_balance == BALANCE_ONLY_END1) decide_outlet_temperature_direction(x, y);
  else if (wk_exchanger_data_balance == BALANCE_ONLY_END2) decide_inlet_temperature_direction(x, y);
  else return true;
  return result_text != ANSWER_DIRECTION_CANCEL;
}

// Equal temperatures of a second circuit that is not condensing steam: message 193.
bool equal_second_circuit_temperatures(bool end2) {
  const std::string& kind = end2 ? wk_end2_kind : wk_end1_kind;
  const std::string& t_in = end2 ? wk_temperature_end2_stream2_inlet : wk_temperature_stream2_inlet;
  const std::string& t_out = end2 ? wk_temperature_end2_stream2_outlet : wk_temperature_stream2_outlet;
  const std::string& s_in = end2 ? wk_state_end2_stream2_inlet : wk_state_stream2_inlet;
  const std::string& s_out = end2 ? wk_state_end2_stream2_outlet : wk_state_stream2_outlet;
  if (kind != ELEMENT_HEAT_EXCHANGER || !known(t_in) || !known(t_out) || s_in == STATE_SATURATED_STEAM ||
      s_out == STATE_CONDENSATE)
    return false;
  wk_temperature_stream2_inlet_value = slot_float(t_in);
  wk_temperature_stream2_outlet_value = slot_float(t_out);
  if (wk_temperature_stream2_inlet_value != wk_temperature_stream2_outlet_value) return false;
  if (end2)
    show_message(MSG_TEMPERATURES_EQUAL, MARK_TWO_CELLS, wk_temperature_end2_stream2_inlet_x,
                 wk_temperature_end2_stream2_inlet_y, wk_temperature_end2_stream2_outlet_x,
                 wk_temperature_end2_stream2_outlet_y);
  else
    show_message(MSG_TEMPERATURES_EQUAL, MARK_TWO_CELLS, wk_temperature_stream2_inlet_x, wk_temperature_stream2_inlet_y,
                 wk_temperature_stream2_outlet_x, wk_temperature_stream2_outlet_y);
  return true;
}

}  // namespace

void calc_temperature(int x, int y) {
  if (!cell_on_grid(x, y)) return;

  // Stage 1: the elements at both ends.
  reset_calc_working_set();
  component_data.set(x, y, FIELD_TEMPERATURE, "");
  const std::string end1_phase = find_end_element(x, y, false);
  const std::string end2_phase = find_end_element(x, y, true);

  // Stage 2: gathering and first checks.
  gather_temperature_inputs(x, y);
  result_text.clear();
  check_exchanger_temperatures();
  if (check_failed()) return;
  compare_element_data();
  complete_states(end1_phase, end2_phase);
  if (wk_state.empty()) {
    find_heat_exchanging_element(x, y, SENSE_UPSTREAM);
    if (result_text == ELEMENT_EVAPORATOR_CONDENSER) wk_state = STATE_SATURATED_STEAM;
    find_heat_exchanging_element(x, y, SENSE_DOWNSTREAM);
    if (result_text == ELEMENT_EVAPORATOR_CONDENSER) wk_state = STATE_CONDENSATE;
  }
  gather_states_for_temperature(x, y);
  look_up_temperature_stream_properties();

  const bool end1 = !wk_end1_kind.empty();
  const bool end2 = !wk_end2_kind.empty();

  // Stage 3: a temperature already known at the point.
  if (!end1 && !end2 && known(wk_temperature)) return store_parsed(x, y, wk_temperature);
  if (end1 && known(wk_temperature_stream1_outlet)) return store_parsed(x, y, wk_temperature_stream1_outlet);
  if (end2 && known(wk_temperature_end2_stream1_inlet)) return store_parsed(x, y, wk_temperature_end2_stream1_inlet);

  // Stage 4: saturation shortcuts.
  wk_medium_lookup.clear();
  wk_state_lookup.clear();
  const auto take_pair = [](const std::string& state) {
    wk_medium_lookup = wk_medium;
    wk_state_lookup = state;
  };
  if (!end1 && !end2 && known(wk_medium) && known(wk_state)) take_pair(wk_state);
  if (end1 && known(wk_medium) && known(wk_state_stream1_outlet)) take_pair(wk_state_stream1_outlet);
  if (end2 && known(wk_medium) && known(wk_state_end2_stream1_inlet)) take_pair(wk_state_end2_stream1_inlet);
  const Shortcut shortcuts[3] = {
      {!end1 && !end2 && pair_is(MEDIUM_WATER, STATE_SATURATED_STEAM), &wk_pressure_upstream, &wk_pressure_upstream_x,
       &wk_pressure_upstream_y, &wk_pressure_downstream, &wk_pressure_downstream_x, &wk_pressure_downstream_y, true,
       &wk_pressure_upstream, &wk_pressure_upstream_x, &wk_pressure_upstream_y, &wk_pressure_downstream,
       &wk_pressure_downstream_x, &wk_pressure_downstream_y},
      {end1 && pair_is(MEDIUM_WATER, STATE_CONDENSATE), &wk_pressure_stream1_outlet, &wk_pressure_stream1_outlet_x,
       &wk_pressure_stream1_outlet_y, &wk_pressure_stream1_inlet, &wk_pressure_stream1_inlet_x,
       &wk_pressure_stream1_inlet_y, false, &wk_pressure_stream1_inlet, &wk_pressure_stream1_inlet_x,
       &wk_pressure_stream1_inlet_y, &wk_pressure_stream1_outlet, &wk_pressure_stream1_outlet_x,
       &wk_pressure_stream1_outlet_y},
      {end2 && pair_is(MEDIUM_WATER, STATE_SATURATED_STEAM), &wk_pressure_end2_stream1_inlet,
       &wk_pressure_end2_stream1_inlet_x, &wk_pressure_end2_stream1_inlet_y, &wk_pressure_end2_stream1_outlet,
       &wk_pressure_end2_stream1_outlet_x, &wk_pressure_end2_stream1_outlet_y, false, &wk_pressure_end2_stream1_inlet,
       &wk_pressure_end2_stream1_inlet_x, &wk_pressure_end2_stream1_inlet_y, &wk_pressure_end2_stream1_outlet,
       &wk_pressure_end2_stream1_outlet_x, &wk_pressure_end2_stream1_outlet_y},
  };
  for (const Shortcut& s : shortcuts)
    if (try_shortcut(x, y, s) == ShortcutResult::ENDED) return;

  // Stage 5: flows.
  gather_volume_flows_for_temperature(x, y);
  check_nonzero_flows();
  if (check_failed()) return;
  share_liquid_sides(end1 && end2);
  complete_temperature_inputs(x, y);

  // Stage 6: first prompts.
  if (!first_prompts(x, y, end1, end2)) return;

  // Stage 7: checks and direction.
  check_nonzero_flows();
  if (check_failed()) return;
  check_pressure_direction();
  if (check_failed()) return;
  result_text.clear();
  check_exchanger_temperatures();
  if (check_failed()) return;
  if (end1 && !end2) wk_exchanger_data_balance = BALANCE_ONLY_END1;
  if (end2 && !end1) wk_exchanger_data_balance = BALANCE_ONLY_END2;
  if (!decide_direction(x, y)) return;
  if (equal_second_circuit_temperatures(false) || equal_second_circuit_temperatures(true)) return;
  if (!end1 && !end2) {
    show_message(MSG_MISSING_TEMPERATURE, MARK_ONE_CELL, x, y, 0, 0);
    return;
  }

  // Stage 8: first rule pass and the condensing-steam rule.
  if (apply_first_rule_pass(x, y)) return result_or_message(x, y);
  switch (apply_condensing_steam_rule(x, y)) {
    case RuleOutcome::NOT_APPLIED: break;
    case RuleOutcome::COMPUTED: return result_or_message(x, y);
    case RuleOutcome::ENDED: return;
  }

  // Stage 9: second prompts.
  if (!second_prompts(x, y, end1, end2)) return;

  // Stage 10: last checks and the second rule pass.
  check_nonzero_flows();
  if (check_failed()) return;
  check_pressure_direction();
  if (check_failed()) return;
  complete_temperature_inputs(x, y);
  if (!decide_direction(x, y)) return;
  apply_second_rule_pass(x, y);
  result_or_message(x, y);
}

}  // namespace veskaro
