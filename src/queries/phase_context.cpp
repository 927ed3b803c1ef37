/*
 * Works out the phase at a cell from a cascade of line queries and fills the workspace fields that
 * a property lookup and the temperature checks read. Each query's register is copied into a
 * workspace field straight after the call, because the next query overwrites it.
 * bound_temperature_search sets the end-1 and end-2 element cells that find_nearest_temperature
 * uses as path ends, so it has to run before that temperature search.
 */
#include "queries/phase_context.h"

#include <string>

#include "app/model/model.h"
#include "queries/identification.h"
#include "queries/line_queries.h"
#include "queries/medium_queries.h"
#include "queries/workspace.h"

namespace veskaro {

// Examples: "-12.5" gives -12, "850,3" gives 850, "abc" gives 0. Once n reaches LIMIT, later
// digits are skipped rather than added, so n can never overflow.
long long whole_part_of_text(std::string_view text) {
  // Large enough for any density; more digits than this cannot change the phase.
  constexpr long long LIMIT = 1000000000LL;
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  long long n = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    if (n < LIMIT) n = n * 10 + (text[i] - '0');
  return negative ? -n : n;
}

namespace {

// The phase a density tells: "" for none.
std::string_view phase_from_density(const std::string& density) {
  if (density.empty()) return {};
  const long long n = whole_part_of_text(density);
  // A whole part of exactly 200, or 0 and below, tells no phase; for example "998.2" is liquid,
  // "1.2" gas, and "0.6" gives nothing.
  if (n > 200) return PHASE_LIQUID;
  if (n >= 1 && n <= 199) return PHASE_GASEOUS;
  return {};
}

std::string_view phase_from_state(const std::string& state) {
  if (state == STATE_WATER || state == STATE_CONDENSATE) return PHASE_LIQUID;
  if (state == STATE_SATURATED_STEAM || state == STATE_GAS) return PHASE_GASEOUS;
  return {};
}

}  // namespace

void find_phase_at_cell(int x, int y) {
  find_nearest_density_at_same_conditions(x, y);
  std::string_view phase = phase_from_density(result_text);
  if (phase.empty()) {
    find_nearest_density(x, y);
    phase = phase_from_density(result_text);
  }
  if (phase.empty()) {
    find_nearest_state_not_across_exchangers(x, y);
    phase = phase_from_state(result_text);
  }
  if (phase.empty()) {
    find_phase_from_next_component(x, y, SENSE_UPSTREAM);
    // Only the two phase words are taken from the upstream answer; any other text counts as none
    // and the downstream search runs.
    phase = result_text == PHASE_LIQUID ? PHASE_LIQUID : result_text == PHASE_GASEOUS ? PHASE_GASEOUS : "";
  }
  if (phase.empty()) {
    find_phase_from_next_component(x, y, SENSE_DOWNSTREAM);
    // Unlike the earlier steps, the downstream answer is not filtered to the two phase words.
    return;  // its answer, "" included, is the result
  }
  // phase always views a constant returned by the helpers or chosen above, never result_text
  // itself, so this assignment copies from storage the assignment does not change.
  result_text = phase;
}

void gather_medium_context(int x, int y) {
  // Cell coordinates are narrowed to int16 as the workspace cell fields hold them.
  const auto cell = [](int v) { return static_cast<std::int16_t>(v); };
  wk_pressure_here = cell_on_grid(x, y) ? component_data.get(x, y, FIELD_PRESSURE) : "";
  wk_pressure_here_x = cell(x);
  wk_pressure_here_y = cell(y);

  find_nearest_temperature(x, y);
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

  // From the search across exchangers only water or gas is taken; any other state found there is
  // dropped, and the evaporator/condenser rule below decides.
  if (wk_state.empty()) {
    find_nearest_state(x, y);
    if (result_text == STATE_WATER || result_text == STATE_GAS) wk_state = result_text;
  }
  if (wk_state.empty()) {
    // Leaving an evaporator/condenser the line carries steam, running into one condensate; with
    // one on both sides the downstream one decides.
    if (wk_end1_kind == ELEMENT_EVAPORATOR_CONDENSER) wk_state = STATE_SATURATED_STEAM;
    // Assigned after the upstream rule, so with an evaporator/condenser on both sides the
    // condensate state wins.
    if (wk_end2_kind == ELEMENT_EVAPORATOR_CONDENSER) wk_state = STATE_CONDENSATE;
  }
}

void bound_temperature_search(int x, int y) {
  find_phase_at_cell(x, y);
  // Copied because the element searches overwrite result_text; an empty phase is passed on as it
  // is.
  const std::string phase = result_text;
  find_temperature_changing_element(x, y, SENSE_UPSTREAM, phase);
  wk_end1_kind = result_text;
  wk_end1_kind_x = found_x;
  wk_end1_kind_y = found_y;
  find_temperature_changing_element(x, y, SENSE_DOWNSTREAM, phase);
  wk_end2_kind = result_text;
  wk_end2_kind_x = found_x;
  wk_end2_kind_y = found_y;
}

}  // namespace veskaro
