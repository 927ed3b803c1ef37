// The medium, phase and range checks.
#include "topology/medium_checks.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "app/messages.h"
#include "app/model/keys.h"
#include "app/model/model.h"
#include "queries/identification.h"
#include "queries/line_queries.h"
#include "queries/medium_queries.h"
#include "queries/phase_context.h"
#include "queries/pressure_queries.h"
#include "queries/properties.h"
#include "queries/workspace.h"
#include "topology/codes.h"
#include "topology/exit_steppers.h"
#include "topology/walker.h"
#include "values/number_text.h"

namespace veskaro {

namespace {

constexpr int CODE_EVAPORATOR_CONDENSER = 151;

// State code "4", counted with water and condensate as a liquid that no fan or compressor may
// carry.
constexpr std::string_view STATE_CODE_4 = "4";

constexpr int MESSAGE_STEAM_TABLE_MISMATCH = 102;
constexpr int MESSAGE_PUMP_WITH_STEAM = 109;
constexpr int MESSAGE_PUMP_WITH_GAS = 110;
constexpr int MESSAGE_FAN_WITH_LIQUID = 111;
constexpr int MESSAGE_COMPRESSOR_WITH_LIQUID = 112;
constexpr int MESSAGE_EVAPORATOR_COIL_TOO_COLD = 210;
constexpr int MESSAGE_EVAPORATOR_COIL_RISES = 211;
constexpr int MESSAGE_CONDENSER_COIL_TOO_WARM = 212;
constexpr int MESSAGE_CONDENSER_COIL_FALLS = 213;
constexpr int MESSAGE_ONLY_CONDENSATE_BELOW = 227;
constexpr int MESSAGE_ONLY_STEAM_ABOVE = 228;

// The largest deviations from the saturation curve that pass: a temperature above the
// saturation temperature (K), a pressure above the saturation pressure (Pa).
constexpr float SATURATION_TEMPERATURE_TOLERANCE = 2.0f;
constexpr float SATURATION_PRESSURE_TOLERANCE = 3000.0f;

bool is_fan(int code) { return code >= 351 && code <= 354; }
bool is_compressor(int code) { return code >= 371 && code <= 374; }
bool is_pump(int code) { return (code >= 311 && code <= 314) || (code >= 331 && code <= 334); }

double as_double(const std::string& text) { return read_decimal_number(text); }
float as_float(const std::string& text) { return static_cast<float>(read_decimal_number(text)); }

// A temperature found by a search, with the cell it was found at.
struct FoundTemperature {
  std::string text;
  std::int16_t x = 0, y = 0;
};

// find_nearest_temperature from (x, y), its paths ending at the temperature-changing elements
// next to (x, y) itself, never at those an earlier search (of another cell, maybe on another
// line) left behind.
void find_bounded_temperature(int x, int y) {
  bound_temperature_search(x, y);
  find_nearest_temperature(x, y);
}

// The temperature at the cell where an exit stepper left the walker. A stepper that found no
// connection writes nothing; the found pair is emptied first so that such a vessel gives no
// temperature instead of one searched from a cell an earlier query left behind.
template <typename Stepper>
FoundTemperature temperature_beyond(Stepper step, int x, int y) {
  found_x = 0;
  found_y = 0;
  step(x, y);
  if (found_x == 0 && found_y == 0) return {};
  find_bounded_temperature(found_x, found_y);
  return {result_text, found_x, found_y};
}

// Shows `number` framing the two cells and answers true.
bool report_pair(int number, const FoundTemperature& a, const FoundTemperature& b) {
  show_message(number, MARK_TWO_CELLS, a.x, a.y, b.x, b.y);
  return true;
}

// The comparisons of one evaporator/condenser; true when a message was shown.
bool coil_temperatures_contradict(int x, int y) {
  const FoundTemperature tin = temperature_beyond(step_out_of_vessel_inlet, x, y);
  wk_temperature_stream1_inlet = tin.text;
  wk_temperature_stream1_inlet_x = tin.x;
  wk_temperature_stream1_inlet_y = tin.y;
  const FoundTemperature tout = temperature_beyond(step_out_of_vessel_outlet, x, y);
  wk_temperature_stream1_outlet = tout.text;
  wk_temperature_stream1_outlet_x = tout.x;
  wk_temperature_stream1_outlet_y = tout.y;
  FoundTemperature tv = temperature_beyond(step_out_of_vessel_top, x, y);
  if (tv.text.empty()) tv = temperature_beyond(step_out_of_vessel_bottom, x, y);
  wk_temperature_vessel = tv.text;
  wk_temperature_vessel_x = tv.x;
  wk_temperature_vessel_y = tv.y;

  auto both = [](const FoundTemperature& a, const FoundTemperature& b) {
    return !a.text.empty() && !b.text.empty();
  };
  const std::string& mode = component_data.get(x, y, FIELD_EVAPORATOR_CONDENSER_MODE);
  if (mode == MODE_EVAPORATOR) {
    if (both(tin, tv) && as_double(tin.text) < as_double(tv.text))
      return report_pair(MESSAGE_EVAPORATOR_COIL_TOO_COLD, tin, tv);
    if (both(tout, tv) && as_double(tout.text) < as_double(tv.text))
      return report_pair(MESSAGE_EVAPORATOR_COIL_TOO_COLD, tout, tv);
    if (both(tout, tin) && as_double(tout.text) > as_double(tin.text))
      return report_pair(MESSAGE_EVAPORATOR_COIL_RISES, tin, tout);
  }
  if (mode == MODE_CONDENSER) {
    if (both(tin, tv) && as_double(tin.text) > as_double(tv.text))
      return report_pair(MESSAGE_CONDENSER_COIL_TOO_WARM, tin, tv);
    if (both(tout, tv) && as_double(tout.text) > as_double(tv.text))
      return report_pair(MESSAGE_CONDENSER_COIL_TOO_WARM, tout, tv);
    if (both(tout, tin) && as_double(tout.text) < as_double(tin.text))
      return report_pair(MESSAGE_CONDENSER_COIL_FALLS, tin, tout);
  }
  return false;
}

// Stage 1 of the phase check at one cell.
bool liquid_at_fan_or_compressor(int x, int y) {
  const int code = code_at(x, y);
  if (!is_fan(code) && !is_compressor(code)) return false;
  find_nearest_state(x, y);
  if (result_text != STATE_CODE_4 && result_text != STATE_WATER && result_text != STATE_CONDENSATE) return false;
  show_message(is_fan(code) ? MESSAGE_FAN_WITH_LIQUID : MESSAGE_COMPRESSOR_WITH_LIQUID, MARK_TWO_CELLS, x, y,
               found_x, found_y);
  return true;
}

// Stage 2 at one cell.
bool steam_or_gas_at_pump(int x, int y) {
  if (!is_pump(code_at(x, y))) return false;
  find_nearest_state_not_across_exchangers(x, y);
  int number = 0;
  if (result_text == STATE_SATURATED_STEAM) number = MESSAGE_PUMP_WITH_STEAM;
  if (result_text == STATE_GAS) number = MESSAGE_PUMP_WITH_GAS;
  if (number == 0) return false;
  show_message(number, MARK_TWO_CELLS, x, y, found_x, found_y);
  return true;
}

// The state of the line one step out of the nozzle (nx, ny) in `direction`, searched without
// crossing exchangers; true when it is set and not `allowed` (message `number` at the state's
// cell).
bool wrong_state_beyond_nozzle(int nx, int ny, std::string_view direction, std::string_view allowed, int number) {
  walk_x = static_cast<std::int16_t>(nx);
  walk_y = static_cast<std::int16_t>(ny);
  walk_direction = direction;
  WalkGuard guard;
  guarded_step(guard);
  find_nearest_state_not_across_exchangers(walk_x, walk_y);
  if (result_text.empty() || result_text == allowed) return false;
  show_message(number, MARK_ONE_CELL, found_x, found_y, 0, 0);
  return true;
}

// Stage 3 at one cell.
bool wrong_state_at_evaporator_condenser(int x, int y) {
  if (code_at(x, y) != CODE_EVAPORATOR_CONDENSER) return false;
  return wrong_state_beyond_nozzle(x + 1, y, DIR_UP, STATE_SATURATED_STEAM, MESSAGE_ONLY_STEAM_ABOVE) ||
         wrong_state_beyond_nozzle(x + 1, y + 4, DIR_DOWN, STATE_CONDENSATE, MESSAGE_ONLY_CONDENSATE_BELOW);
}

// Runs `test` on every cell, x outer and y inner, until it answers true; true then.
template <typename Test>
bool any_cell(Test test) {
  for (int x = 0; x < GRID_SIZE; ++x)
    for (int y = 0; y < GRID_SIZE; ++y)
      if (test(x, y)) return true;
  return false;
}

// Reports a range message of the property lookup at (x, y), framing the cell (mx, my) of the
// value looked up beside it when that is another cell.
void show_range_message(std::string_view number, int x, int y, int mx, int my) {
  range_message_shown = std::string(number);
  range_message_value_x = mx;
  range_message_value_y = my;
  const int n = read_whole_number(number, 0);
  if (mx == x && my == y) show_message(n, MARK_ONE_CELL, x, y, 0, 0);
  else show_message(n, MARK_TWO_CELLS, x, y, mx, my);
}

// The higher of the temperatures Tu and Td (as doubles, "" as 0): Tu unless Td is positive and
// above it; its text and cell go into `lookup` and (mx, my).
void higher_temperature(const FoundTemperature& tu, const FoundTemperature& td, std::string& lookup, int& mx,
                        int& my) {
  const double u = as_double(tu.text), d = as_double(td.text);
  if (d <= u) {
    lookup = tu.text;
    mx = tu.x;
    my = tu.y;
  }
  if (d > 0 && d > u) {
    lookup = td.text;
    mx = td.x;
    my = td.y;
  }
}

// The temperature at a pressure cell found by the range check; nothing at no cell.
template <typename Query>
FoundTemperature temperature_at(Query query, int x, int y) {
  if (x == 0 && y == 0) return {};
  query(x, y);
  return {result_text, found_x, found_y};
}

// Water or condensate (state "5" or "6") at (x, y).
bool liquid_out_of_range(int x, int y, std::string_view state, std::string_view too_low, std::string_view too_high) {
  if (component_data.get(x, y, FIELD_MEDIUM) != MEDIUM_WATER || component_data.get(x, y, FIELD_STATE) != state)
    return false;
  wk_temperature_lookup.clear();
  find_nearest_pressure_upstream(x, y);
  wk_pressure_upstream_x = found_x;
  wk_pressure_upstream_y = found_y;
  find_nearest_pressure_downstream(x, y);
  wk_pressure_downstream_x = found_x;
  wk_pressure_downstream_y = found_y;
  const FoundTemperature tu = temperature_at(find_bounded_temperature, wk_pressure_upstream_x, wk_pressure_upstream_y);
  wk_temperature_upstream = tu.text;
  wk_temperature_upstream_x = tu.x;
  wk_temperature_upstream_y = tu.y;
  const FoundTemperature td =
      temperature_at(find_bounded_temperature, wk_pressure_downstream_x, wk_pressure_downstream_y);
  wk_temperature_downstream = td.text;
  wk_temperature_downstream_x = td.x;
  wk_temperature_downstream_y = td.y;
  int mx = 0, my = 0;
  higher_temperature(tu, td, wk_temperature_lookup, mx, my);
  if (wk_temperature_lookup.empty()) return false;
  look_up_medium_properties("", wk_temperature_lookup, MEDIUM_WATER, state);
  if (wk_message_number_prop != too_low && wk_message_number_prop != too_high) return false;
  show_range_message(wk_message_number_prop, x, y, mx, my);
  return true;
}

// Saturated steam at (x, y).
bool steam_out_of_range(int x, int y) {
  if (component_data.get(x, y, FIELD_MEDIUM) != MEDIUM_WATER ||
      component_data.get(x, y, FIELD_STATE) != STATE_SATURATED_STEAM)
    return false;
  wk_pressure_lookup.clear();
  wk_temperature_lookup.clear();
  wk_message_number_prop.clear();
  find_nearest_pressure_upstream(x, y);
  wk_pressure_upstream = result_text;
  wk_pressure_upstream_x = found_x;
  wk_pressure_upstream_y = found_y;
  find_nearest_pressure_downstream(x, y);
  wk_pressure_downstream = result_text;
  wk_pressure_downstream_x = found_x;
  wk_pressure_downstream_y = found_y;
  const FoundTemperature tu =
      temperature_at(find_nearest_temperature_not_across_valves, wk_pressure_upstream_x, wk_pressure_upstream_y);
  wk_temperature_upstream = tu.text;
  wk_temperature_upstream_x = tu.x;
  wk_temperature_upstream_y = tu.y;
  const FoundTemperature td =
      temperature_at(find_nearest_temperature_not_across_valves, wk_pressure_downstream_x, wk_pressure_downstream_y);
  wk_temperature_downstream = td.text;
  wk_temperature_downstream_x = td.x;
  wk_temperature_downstream_y = td.y;

  const double pu = as_double(wk_pressure_upstream), pd = as_double(wk_pressure_downstream);
  int ax = 0, ay = 0;
  if (pu > 0) {
    wk_pressure_lookup = wk_pressure_upstream;
    ax = wk_pressure_upstream_x;
    ay = wk_pressure_upstream_y;
  }
  if (pd > 0 && pd > pu) {
    wk_pressure_lookup = wk_pressure_downstream;
    ax = wk_pressure_downstream_x;
    ay = wk_pressure_downstream_y;
  }
  int bx = 0, by = 0;
  higher_temperature(tu, td, wk_temperature_lookup, bx, by);

  if (!wk_pressure_lookup.empty()) {
    look_up_medium_properties(wk_pressure_lookup, "", MEDIUM_WATER, STATE_SATURATED_STEAM);
    if (wk_message_number_prop == RANGE_STEAM_PRESSURE_TOO_LOW || wk_message_number_prop == RANGE_STEAM_PRESSURE_TOO_HIGH) {
      show_range_message(wk_message_number_prop, x, y, ax, ay);
      return true;
    }
  }
  if (!wk_temperature_lookup.empty()) {
    look_up_medium_properties("", wk_temperature_lookup, MEDIUM_WATER, STATE_SATURATED_STEAM);
    if (wk_message_number_prop == RANGE_STEAM_TOO_COLD || wk_message_number_prop == RANGE_STEAM_TOO_HOT) {
      show_range_message(wk_message_number_prop, x, y, bx, by);
      return true;
    }
  }
  return false;
}

// The steam-table comparison at one cell with a pressure; true when message 102 was shown.
bool off_the_saturation_curve(int x, int y) {
  const std::string& pressure = component_data.get(x, y, FIELD_PRESSURE);
  if (pressure.empty()) return false;
  wk_pressure_here = pressure;
  wk_pressure_here_x = static_cast<std::int16_t>(x);
  wk_pressure_here_y = static_cast<std::int16_t>(y);
  find_bounded_temperature(x, y);
  if (result_text.empty()) return false;
  wk_temperature_here = result_text;
  wk_temperature_here_x = found_x;
  wk_temperature_here_y = found_y;
  find_nearest_medium(x, y);
  wk_medium = result_text;
  find_nearest_state_not_across_exchangers(x, y);
  wk_state = result_text;
  wk_end1_kind.clear();
  find_heat_exchanging_element(x, y, SENSE_UPSTREAM);
  wk_end1_kind = result_text;
  wk_end1_kind_x = found_x;
  wk_end1_kind_y = found_y;
  find_heat_exchanging_element(x, y, SENSE_DOWNSTREAM);
  wk_end2_kind = result_text;
  wk_end2_kind_x = found_x;
  wk_end2_kind_y = found_y;
  if (wk_state.empty()) {
    find_nearest_state(x, y);
    if (result_text == STATE_WATER || result_text == STATE_GAS) wk_state = result_text;
  }
  if (wk_state.empty()) {
    if (wk_end1_kind == ELEMENT_EVAPORATOR_CONDENSER) wk_state = STATE_SATURATED_STEAM;
    if (wk_end2_kind == ELEMENT_EVAPORATOR_CONDENSER) wk_state = STATE_CONDENSATE;
  }
  if (wk_medium != MEDIUM_WATER || (wk_state != STATE_CONDENSATE && wk_state != STATE_SATURATED_STEAM)) return false;

  // A pressure or temperature outside the tables gives no saturation value; the range check
  // reports it, and the comparison that needs the missing value is left out.
  wk_pressure_lookup = wk_pressure_here;
  look_up_medium_properties(wk_pressure_lookup, "", MEDIUM_WATER, wk_state);
  if (wk_message_number_prop.empty() &&
      as_float(wk_temperature_here) - as_float(wk_saturation_temperature_prop) > SATURATION_TEMPERATURE_TOLERANCE) {
    show_message(MESSAGE_STEAM_TABLE_MISMATCH, MARK_TWO_CELLS, wk_pressure_here_x, wk_pressure_here_y,
                 wk_temperature_here_x, wk_temperature_here_y);
    return true;
  }
  wk_temperature_lookup = wk_temperature_here;
  look_up_medium_properties("", wk_temperature_lookup, MEDIUM_WATER, wk_state);
  if (wk_message_number_prop.empty() &&
      as_float(wk_pressure_here) - as_float(wk_saturation_pressure_prop) > SATURATION_PRESSURE_TOLERANCE) {
    show_message(MESSAGE_STEAM_TABLE_MISMATCH, MARK_TWO_CELLS, wk_pressure_here_x, wk_pressure_here_y,
                 wk_temperature_here_x, wk_temperature_here_y);
    return true;
  }
  return false;
}

}  // namespace

void check_evaporator_condenser_temperatures() {
  any_cell([](int x, int y) { return code_at(x, y) == CODE_EVAPORATOR_CONDENSER && coil_temperatures_contradict(x, y); });
}

void check_phase_at_machines() {
  // A water state whose first phase-telling component upstream says gas has no message of its
  // own; it is passed over, so that it hides none of the checks below.
  if (any_cell(liquid_at_fan_or_compressor)) return;
  if (any_cell(steam_or_gas_at_pump)) return;
  any_cell(wrong_state_at_evaporator_condenser);
}

void check_water_steam_ranges() {
  range_message_shown.clear();
  range_message_value_x = range_message_value_y = 0;
  if (any_cell([](int x, int y) {
        return liquid_out_of_range(x, y, STATE_WATER, RANGE_WATER_TOO_COLD, RANGE_WATER_TOO_HOT);
      }))
    return;
  if (any_cell([](int x, int y) {
        return liquid_out_of_range(x, y, STATE_CONDENSATE, RANGE_CONDENSATE_TOO_COLD, RANGE_CONDENSATE_TOO_HOT);
      }))
    return;
  any_cell(steam_out_of_range);
}

void check_steam_pressure_temperature() { any_cell(off_the_saturation_curve); }

}  // namespace veskaro
