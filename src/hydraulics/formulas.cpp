// The pipe-friction and valve formulas, the sums along a line section and the steps that every
// hydraulic calculation routine shares.

#include <cmath>
#include <string>

#include "app/messages.h"
#include "app/model/keys.h"
#include "app/model/model.h"
#include "datawindow/data_window.h"
#include "hydraulics/gathering.h"
#include "hydraulics/hydraulics.h"
#include "queries/line_queries.h"
#include "queries/medium_queries.h"
#include "queries/phase_context.h"
#include "queries/properties.h"
#include "queries/tee_balance.h"
#include "queries/workspace.h"
#include "topology/codes.h"
#include "topology/walker.h"
#include "values/field_ranges.h"
#include "values/number_text.h"

namespace veskaro {

// ---------------------------------------------------------------------------------------------
// Numbers
// ---------------------------------------------------------------------------------------------

float slot_float(std::string_view text) { return static_cast<float>(read_decimal_number(text)); }

// Widens the value to double so that stored floats go through the same text conversion as computed
// doubles.
std::string float_text(float value) { return computed_value_text(static_cast<double>(value)); }

// The check runs on the number read back from the text, so a value is judged as it would be stored
// after rounding, not as it was computed.
bool computed_text_fits(int k, std::string_view text) {
  const double written = read_decimal_number(text);
  // Absolute zero is no temperature a calculation gives; every other quantity whose range starts
  // at 0 (no pressure, no flow, a fitting without resistance) may be 0.
  if (written == 0.0 && k == FIELD_TEMPERATURE) return false;
  return field_keeps_number(k, written);
}

// The finiteness test comes first, so NaN or infinity (for example from a division by 0) is
// rejected before it is ever turned into text.
bool computed_result_fits(int k, double value) {
  return std::isfinite(value) && computed_text_fits(k, computed_value_text(value));
}

// Empty or out-of-range text shows `message` at (x, y) and answers false; text that fits answers
// true, but it is written only when (x, y) lies on the grid.
bool store_result_text(int x, int y, int k, const std::string& text, int message) {
  if (text.empty() || !computed_text_fits(k, text)) {
    show_message(message, MARK_ONE_CELL, x, y, 0, 0);
    return false;
  }
  if (cell_on_grid(x, y)) component_data.set(x, y, k, text);
  return true;
}

// Same contract as store_result_text, taking a number instead of text.
bool store_result(int x, int y, int k, double value, int message) {
  // A negative value that rounds to 0 (a -0 among them) is written as 0, not with a minus.
  std::string text = computed_value_text(value);
  // A value such as -1e-12 whose text reads back as 0 is rewritten from a plain 0.0, so the field
  // never shows a signed zero.
  if (!text.empty() && read_decimal_number(text) == 0.0) text = computed_value_text(0.0);
  return store_result_text(x, y, k, text, message);
}

// ---------------------------------------------------------------------------------------------
// Pipe friction
// ---------------------------------------------------------------------------------------------

float pipe_friction_factor(float re, float d, float k) {
  // The negated comparison also catches NaN, so an undefined Reynolds number gives a friction
  // factor of 0.
  if (!(re > 0.0f)) return 0.0f;
  // Laminar flow uses λ = 64/Re; for example Re = 1000 gives 0.064.
  if (re < LAMINAR_REYNOLDS_LIMIT) return static_cast<float>(64.0 / re);
  // Turbulent flow: five fixed-point passes of the Colebrook form, starting from λ = 0.03, each
  // setting λ = 1/(2·log10(2.51/(Re·√λ) + 0.00027·k/d))². Squaring removes the sign of the
  // logarithm.
  float lambda = 0.03f;
  for (int i = 0; i < 5; ++i) {
    const float argument = static_cast<float>(2.51 / (static_cast<double>(re) * std::sqrt(static_cast<double>(lambda))) +
                                              0.00027 * static_cast<double>(k) / static_cast<double>(d));
    const float twice_log = 2.0f * std::log10(argument);
    const float square = twice_log * twice_log;
    lambda = 1.0f / square;
  }
  return lambda;
}

// Darcy–Weisbach drop of the workspace pipe run, Δp = ρ·w²/2·(λ·L/d + Σζ), with Re = w·d/ν. It
// reads the workspace values and writes only wk_pressure_drop_value; a Reynolds number that is not
// above 0 gives a drop of 0.
void compute_pipe_pressure_drop() {
  const double w = wk_velocity_value, d = wk_diameter_value;
  const float re = static_cast<float>(w * d / static_cast<double>(wk_kinematic_viscosity_value));
  if (!(re > 0.0f)) {
    wk_pressure_drop_value = 0.0f;
    return;
  }
  const double lambda = pipe_friction_factor(re, wk_diameter_value, wk_roughness_value);
  wk_pressure_drop_value = static_cast<float>(static_cast<double>(wk_density_value) * w * w / 2.0 *
                                              (lambda * wk_pipe_length_value / d + wk_zeta_total_value));
}

namespace {

// Truncated whole kilopascals, the grain in which the bracketing searches compare drops.
bool same_kilopascal(float a, float b) {
  // For example, 12 001 Pa and 12 999 Pa both truncate to 12 and count as equal, while 11 999 Pa
  // and 12 000 Pa differ.
  return std::trunc(static_cast<double>(a) / 1000.0) == std::trunc(static_cast<double>(b) / 1000.0);
}

}  // namespace

// Searches for the velocity whose pipe drop matches the available pressure difference. It starts
// at 10 and multiplies or divides by `factor` until the drop crosses the difference, then shrinks
// the factor (2, 1.414, 1.189, …) for the next pass. The last velocity tried stays in
// wk_velocity_value whether or not the drop reached the same kilopascal.
void solve_velocity_from_pressure_drop() {
  const float p1 = wk_pressure_upstream_value, p2 = wk_pressure_downstream_value;
  float available = p1 - p2;
  // For a gas the usable difference is capped at half the upstream pressure; for example, p1 = 200
  // 000 and p2 = 50 000 gives 100 000 instead of 150 000.
  if (wk_density_value < GAS_DENSITY_LIMIT && available > p1 / 2.0f) available = p1 / 2.0f;
  wk_pressure_drop_available_value = available;
  float factor = 2.0f;
  wk_velocity_value = 10.0f;
  compute_pipe_pressure_drop();
  for (int pass = 0; pass < VELOCITY_SEARCH_PASSES; ++pass) {
    // Each inner loop is bounded: a drop that stays 0 or never reaches the difference would
    // otherwise drive the velocity to 0 or infinity for ever.
    int steps = 0;
    if (available > wk_pressure_drop_value) {
      do {
        wk_velocity_value *= factor;
        compute_pipe_pressure_drop();
      } while (available >= wk_pressure_drop_value && ++steps < BRACKET_STEP_LIMIT);
    } else {
      do {
        wk_velocity_value /= factor;
        compute_pipe_pressure_drop();
      } while (available <= wk_pressure_drop_value && ++steps < BRACKET_STEP_LIMIT);
    }
    // The velocity here is the first one past the crossing, so each pass starts on the far side of
    // the target from the previous pass.
    if (same_kilopascal(wk_pressure_drop_value, available)) return;
    factor = std::sqrt(factor);
  }
}

// ---------------------------------------------------------------------------------------------
// Zeta and kv
// ---------------------------------------------------------------------------------------------

namespace {

// ζ = (1000·dn)⁴/635/kv²; for example, dn = 0.05 and kv = 10 give 6 250 000/635/100 ≈ 98.4.
double zeta_of_kv(double dn, double kv) { return std::pow(1000.0 * dn, 4) / 635.0 / (kv * kv); }

}  // namespace

// wk_zeta_here_value keeps the computed value even when it does not fit; a kv of 0 gives infinity
// and so answers false with nothing written.
bool compute_zeta_from_kv(int x, int y) {
  wk_zeta_here_value = static_cast<float>(zeta_of_kv(slot_float(wk_diameter), slot_float(wk_kv_here)));
  if (!computed_result_fits(FIELD_ZETA, wk_zeta_here_value)) return false;
  if (cell_on_grid(x, y)) component_data.set(x, y, FIELD_ZETA, float_text(wk_zeta_here_value));
  return true;
}

// Inverse of zeta_of_kv, kv = (1000·dn)²/√(635·ζ); for example, dn = 0.05 and ζ = 98.4 give about
// 10. A ζ of 0 divides by zero and answers false.
bool compute_kv_from_zeta(int x, int y) {
  const double dn = slot_float(wk_diameter), zeta = slot_float(wk_zeta_here);
  wk_kv_value = static_cast<float>(std::pow(1000.0 * dn, 2) / std::sqrt(635.0 * zeta));
  if (!computed_result_fits(FIELD_KV, wk_kv_value)) return false;
  if (cell_on_grid(x, y)) component_data.set(x, y, FIELD_KV, float_text(wk_kv_value));
  return true;
}

// ratio = d²·10000·π/4/kv and ζ = 25·ratio²; for example, d = 0.05 and kv = 10 give a ratio of
// about 1.963 and ζ ≈ 96.4.
float valve_zeta_by_cross_section(float d, float kv) {
  const double ratio = static_cast<double>(d) * 10000.0 * d * HYDRAULIC_PI / 4.0 / kv;
  return static_cast<float>(25.0 * ratio * ratio);
}

// ---------------------------------------------------------------------------------------------
// Sums along a line section
// ---------------------------------------------------------------------------------------------

namespace {

bool walker_on(int x, int y) { return walk_x == x && walk_y == y; }

// Off the grid the walker reads the store's shared empty text, so such a cell counts as having no
// value.
const std::string& field_here(int k) {
  return cell_on_grid(walk_x, walk_y) ? component_data.get(walk_x, walk_y, k) : ComponentStore::empty_text();
}

// How walk_section stopped: on (x2, y2), back on (x1, y1), or because guarded_step would not move.
enum class WalkEnd { AtLastCell, BackAtStart, Stuck };

// Walks from (x1, y1) in segment_direction; `visit` sees every cell the walker stops on,
// (x2, y2) included.
template <class Visit>
WalkEnd walk_section(int x1, int y1, int x2, int y2, Visit visit) {
  // The walker steps before the first visit, so (x1, y1) is visited only if the walk comes back
  // around to it.
  walk_x = static_cast<std::int16_t>(x1);
  walk_y = static_cast<std::int16_t>(y1);
  walk_direction = segment_direction;
  WalkGuard guard;
  for (;;) {
    const bool moved = guarded_step(guard);
    if (!moved) return WalkEnd::Stuck;
    visit();
    if (walker_on(x2, y2)) return WalkEnd::AtLastCell;
    if (walker_on(x1, y1)) return WalkEnd::BackAtStart;
  }
}

// Sums the zeta values above 0 of the components that `counted` accepts.
template <class Counted>
void sum_zeta_values(int x1, int y1, int x2, int y2, Counted counted) {
  // result_text stays empty unless the walk reaches (x2, y2); zeta values of 0 or below, or empty
  // ones, add nothing.
  result_text.clear();
  clear_mark_layer(visited_marks);
  float sum = 0.0f;
  const WalkEnd end = walk_section(x1, y1, x2, y2, [&] {
    if (!counted(code_at(walk_x, walk_y))) return;
    const float zeta = slot_float(field_here(FIELD_ZETA));
    if (zeta > 0.0f) sum += zeta;
  });
  if (end == WalkEnd::AtLastCell) result_text = float_text(sum);
}

}  // namespace

// Adds zeta_of_kv for each valve code 401 to 498 that has a kv but no zeta of its own. result_text
// receives the sum however the walk ended, with 0 when no valve qualifies.
void sum_valve_zeta_from_kv_on_segment(int x1, int y1, int x2, int y2, float d) {
  clear_mark_layer(visited_marks);
  float sum = 0.0f;
  walk_section(x1, y1, x2, y2, [&] {
    const int code = code_at(walk_x, walk_y);
    if (code < 401 || code > 498) return;
    // A valve with its own zeta is skipped here, so its resistance is not counted twice alongside
    // the zeta sums.
    if (field_here(FIELD_KV).empty() || !field_here(FIELD_ZETA).empty()) return;
    sum = static_cast<float>(sum + zeta_of_kv(d, slot_float(field_here(FIELD_KV))));
  });
  result_text = float_text(sum);
}

void sum_pipe_zeta_on_segment(int x1, int y1, int x2, int y2) {
  sum_zeta_values(x1, y1, x2, y2, [](int code) { return is_pipe(code); });
}

// Pipes plus component codes 401 to 454 are counted; other valve codes in 455 to 499 are not.
void sum_zeta_on_segment(int x1, int y1, int x2, int y2) {
  sum_zeta_values(x1, y1, x2, y2, [](int code) { return is_pipe(code) || (code >= 401 && code <= 454); });
}

// found_x/found_y record the first pipe cell met, with (0, 0) serving as "none yet". result_text
// is set only when the walk reached (x2, y2) and the positive lengths add up to more than 0.
void sum_pipe_length_on_segment(int x1, int y1, int x2, int y2) {
  result_text.clear();
  found_x = found_y = 0;
  float sum = 0.0f;
  const WalkEnd end = walk_section(x1, y1, x2, y2, [&] {
    if (!is_pipe(code_at(walk_x, walk_y))) return;
    if (found_x == 0 && found_y == 0) {
      found_x = walk_x;
      found_y = walk_y;
    }
    const float length = slot_float(field_here(FIELD_PIPE_LENGTH));
    if (length > 0.0f) sum += length;
  });
  if (end == WalkEnd::AtLastCell && sum > 0.0f) result_text = float_text(sum);
}

// ---------------------------------------------------------------------------------------------
// Shared steps of the calculation routines
// ---------------------------------------------------------------------------------------------

void gather_line_section(int x, int y) {
  // Fills the nearest upstream and downstream pressures with their cells, and segment_direction
  // from the upstream vessel-nozzle query.
  gather_inputs(x, y, {
      {WK_POINT(wk_pressure_upstream), NEAREST_PRESSURE_UPSTREAM, AT_POINT, FOUND_CELL},
      {WK_POINT(wk_pressure_downstream), NEAREST_PRESSURE_DOWNSTREAM, AT_POINT, FOUND_CELL},
      {WK_TEXT(segment_direction), VESSEL_NOZZLE_UPSTREAM, AT_POINT, NO_CELL},
  });
}

// The answer is that of the diameter gathering alone; what gather_line_section finds is not
// checked.
bool take_section_and_diameter(int x, int y) {
  gather_line_section(x, y);
  return gather_inputs(x, y, {{WK_SLOT(wk_diameter), NOMINAL_DIAMETER_ON_SEGMENT, ON_SEGMENT, FOUND_CELL}});
}

// `state_cell` decides whether the cell the state was found on is recorded alongside the state.
void gather_medium_data(int x, int y, CellTaken state_cell) {
  gather_inputs(x, y, {
      {WK_SLOT(wk_roughness), NEAREST_PIPE_ROUGHNESS, AT_POINT, FOUND_CELL},
      {WK_SLOT(wk_specific_heat), NEAREST_SPECIFIC_HEAT, AT_POINT, FOUND_CELL},
      {WK_SLOT(wk_normal_density), NEAREST_STANDARD_DENSITY, AT_POINT, FOUND_CELL},
      {WK_SLOT(wk_heat_of_evaporation), NEAREST_HEAT_OF_EVAPORATION, AT_POINT, FOUND_CELL},
      {WK_TEXT(wk_medium), NEAREST_MEDIUM, AT_POINT, NO_CELL},
      {WK_SLOT(wk_state), NEAREST_STATE_NOT_ACROSS_EXCHANGERS, AT_POINT, state_cell},
  });
}

// The nearest state not across exchangers comes first; a water or gas state found across
// exchangers is used only when that search found nothing.
void take_line_state(int x, int y) {
  find_nearest_state_not_across_exchangers(x, y);
  wk_state = result_text;
  take_state_across_exchangers(x, y, wk_state);
}

// A state is taken only into an empty slot, and only when it is water or gas; any other state
// found this way is dropped.
void take_state_across_exchangers(int x, int y, std::string& state) {
  if (!state.empty()) return;
  find_nearest_state(x, y);
  if (result_text == STATE_WATER || result_text == STATE_GAS) state = result_text;
}

// Runs only for an empty volume flow on a liquid line, where the density's whole part is above 200
// or the state is water. It answers true whenever it searched, even if the search found nothing.
bool take_liquid_volume_flow_beyond_valves(int x, int y) {
  if (!wk_volume_flow.empty() || !(whole_part_of_text(wk_density) > 200 || wk_state == STATE_WATER)) return false;
  find_nearest_volume_flow(x, y);
  wk_volume_flow = result_text;
  take_found_cell(wk_volume_flow_x, wk_volume_flow_y);
  return true;
}

// Downstream balance first, then upstream; the loop stops as soon as one of them yields a flow.
void take_volume_flow_by_tee_balances(int x, int y) {
  for (std::string_view sense : {SENSE_DOWNSTREAM, SENSE_UPSTREAM}) {
    if (!wk_volume_flow.empty()) return;
    find_volume_flow_by_tee_balance(x, y, sense);
    wk_volume_flow = result_text;
  }
}

// A found density is accepted only when its whole part exceeds 200, so a gas density beyond the
// valves is not taken.
void take_liquid_density_beyond_valves(int x, int y) {
  if (!wk_density.empty()) return;
  find_nearest_density(x, y);
  if (whole_part_of_text(result_text) > 200) {
    wk_density = result_text;
    take_found_cell(wk_density_x, wk_density_y);
  }
}

// The state is completed first because the liquid test in take_liquid_volume_flow_beyond_valves
// reads wk_state.
void complete_state_and_liquid_values(int x, int y, bool tee_balances) {
  take_state_across_exchangers(x, y, wk_state);
  if (take_liquid_volume_flow_beyond_valves(x, y) && tee_balances) take_volume_flow_by_tee_balances(x, y);
  take_liquid_density_beyond_valves(x, y);
}

// The upstream point reads a pump's discharge or a trap's outlet pressure, the downstream point a
// pump's suction or a trap's inlet pressure; 0 means the kind has no field at that end.
int pressure_field_of_kind(std::string_view kind, bool upstream_point) {
  if (kind == PRESSURE_NORMAL) return FIELD_PRESSURE;
  if (upstream_point) {
    if (kind == PRESSURE_PUMP_DISCHARGE) return FIELD_OUTLET_PRESSURE;
    if (kind == PRESSURE_TRAP_OUTLET) return FIELD_TRAP_OUTLET_PRESSURE;
  } else {
    if (kind == PRESSURE_PUMP_SUCTION) return FIELD_INLET_PRESSURE;
    if (kind == PRESSURE_TRAP_INLET) return FIELD_TRAP_INLET_PRESSURE;
  }
  return 0;
}

bool is_saturated_steam() { return wk_medium == MEDIUM_WATER && wk_state == STATE_SATURATED_STEAM; }

// Mean of both pressures (3 and 5 give 4), else the one that is known. When (x, y) is itself the
// cell of a known pressure point, that pressure is used instead.
std::string lookup_pressure_for_section(int x, int y) {
  std::string pressure;
  if (!wk_pressure_upstream.empty() && !wk_pressure_downstream.empty())
    pressure = computed_value_text(
        (read_decimal_number(wk_pressure_upstream) + read_decimal_number(wk_pressure_downstream) + 0.0) / 2.0);
  else if (!wk_pressure_upstream.empty())
    pressure = wk_pressure_upstream;
  else
    pressure = wk_pressure_downstream;
  if (x == wk_pressure_upstream_x && y == wk_pressure_upstream_y && !wk_pressure_upstream.empty())
    pressure = wk_pressure_upstream;
  else if (x == wk_pressure_downstream_x && y == wk_pressure_downstream_y && !wk_pressure_downstream.empty())
    pressure = wk_pressure_downstream;
  return pressure;
}

// Empty when both texts are empty.
std::string mean_or_known(const std::string& a, const std::string& b) {
  if (!a.empty() && !b.empty())
    return computed_value_text((read_decimal_number(a) + read_decimal_number(b) + 0.0) / 2.0);
  return a.empty() ? b : a;
}

namespace {
// Values gathered from the line always win over looked-up properties.
void fill_if_empty(std::string& slot, const std::string& property) {
  if (slot.empty()) slot = property;
}
}  // namespace

void fill_density_from_lookup() { fill_if_empty(wk_density, wk_density_prop); }

void fill_viscosities_from_lookup() {
  fill_if_empty(wk_kinematic_viscosity, wk_kinematic_viscosity_prop);
  fill_if_empty(wk_dynamic_viscosity, wk_dynamic_viscosity_prop);
}

void fill_standard_density_from_lookup() { fill_if_empty(wk_normal_density, wk_normal_density_prop); }

void fill_heat_properties_from_lookup() {
  fill_if_empty(wk_specific_heat, wk_specific_heat_prop);
  fill_if_empty(wk_heat_of_evaporation, wk_heat_of_evaporation_prop);
}

// Nothing is looked up without both medium and state. After the lookup at the section's pressure
// and mean temperature, only the empty slots are filled from the _prop values.
void look_up_section_properties(int x, int y) {
  if (wk_medium.empty() || wk_state.empty()) return;
  look_up_medium_properties(lookup_pressure_for_section(x, y),
                            mean_or_known(wk_temperature_upstream, wk_temperature_downstream), wk_medium, wk_state);
  fill_density_from_lookup();
  fill_viscosities_from_lookup();
  fill_heat_properties_from_lookup();
  fill_standard_density_from_lookup();
}

// ---------------------------------------------------------------------------------------------
// Prompts and gathering
// ---------------------------------------------------------------------------------------------

namespace {
// Cancel leaves the slot untouched, an empty answer reports UNKNOWN, and any other text is copied
// into the slot.
PromptAnswer take_answer(std::string& slot) {
  if (result_text == ANSWER_CANCEL) return PromptAnswer::CANCEL;
  if (result_text.empty()) return PromptAnswer::UNKNOWN;
  slot = result_text;
  return PromptAnswer::VALUE;
}
}  // namespace

PromptAnswer ask_required_into(int x, int y, int target_k, int missing_k, std::string& slot) {
  ask_required_value(x, y, target_k, missing_k);
  return take_answer(slot);
}

PromptAnswer ask_helpful_into(int x, int y, int target_k, int missing_k, std::string& slot) {
  ask_helpful_value(x, y, target_k, missing_k);
  return take_answer(slot);
}

// Copies the cell recorded by the most recent search, so it must directly follow the search whose
// result it belongs to.
void take_found_cell(std::int16_t& px, std::int16_t& py) {
  px = found_x;
  py = found_y;
}

}  // namespace veskaro
