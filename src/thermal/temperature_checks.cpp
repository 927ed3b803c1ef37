// Plausibility checks of the temperature calculation and its data balance: the orders of the
// known temperatures of an exchanger at either end that cannot be, zero flows, pressures against
// the nature of a fan or valve, the states of the streams and which end holds more data.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "app/messages.h"
#include "app/model/keys.h"
#include "app/model/model.h"
#include "hydraulics/hydraulics.h"
#include "queries/medium_queries.h"
#include "queries/phase_context.h"
#include "queries/workspace.h"
#include "thermal/temperature.h"
#include "thermal/temperature_stages.h"
#include "thermal/thermal.h"
#include "values/number_text.h"

namespace veskaro {

namespace {

// A filled temperature text read as its whole number into `value`; an empty text leaves it.
void read_whole_temperature(const std::string& text, float& value) {
  // Only a filled text overwrites `value`, so an empty text leaves whatever an earlier read put
  // there; the callers compare values only when all three texts are filled, so such a left-over
  // value never enters a comparison.
  if (!text.empty()) value = static_cast<float>(whole_part_of_text(text));
}

// Frames the one element cell with the message and leaves CHECK_FAILED in result_text, which is
// what check_failed() in calc_temperature tests before it stops.
void reject_at(int x, int y) {
  show_message(MSG_TEMPERATURE_WRONG, MARK_ONE_CELL, x, y, 0, 0);
  result_text = CHECK_FAILED;
}

}  // namespace

// Success writes nothing to result_text, so calc_temperature clears it before each call and only
// CHECK_FAILED counts as a refusal. End 1 is tested first, and a refusal there returns before end
// 2 is looked at.
void check_exchanger_temperatures() {
  if (wk_end1_kind == ELEMENT_HEAT_EXCHANGER) {
    read_whole_temperature(wk_temperature_stream1_inlet, wk_temperature_stream1_inlet_value);
    read_whole_temperature(wk_temperature_stream2_inlet, wk_temperature_stream2_inlet_value);
    read_whole_temperature(wk_temperature_stream2_outlet, wk_temperature_stream2_outlet_value);
    // The whole-number values are read before the test, but the test runs only when all three
    // texts are filled; with any one empty the exchanger passes unchecked.
    if (!wk_temperature_stream1_inlet.empty() && !wk_temperature_stream2_inlet.empty() &&
        !wk_temperature_stream2_outlet.empty()) {
      // Worked numbers: stream 1 entering at 20 with stream 2 cooled from 15 to 10 gives t2_out <
      // t2_in and t2_in 15 < 20, so it is refused; stream 2 heated from 30 to 50 against t1 = 40
      // gives t2_out 50 > 40, so it is refused too.
      const float t1 = wk_temperature_stream1_inlet_value;
      const float t2_in = wk_temperature_stream2_inlet_value, t2_out = wk_temperature_stream2_outlet_value;
      // A cooled second stream that enters below stream 1, or a heated one that leaves above it.
      if ((t2_out < t2_in && t2_in < t1) || (t2_out > t2_in && t2_out > t1)) {
        // The element cell of end 1 is framed, not the temperature cells.
        reject_at(wk_end1_kind_x, wk_end1_kind_y);
        return;
      }
    }
  }
  // End 2 reads into the same float slots as end 1, with its own stream-1 outlet going into
  // wk_temperature_stream1_outlet_value. This overwrites what end 1 read, so those value slots
  // hold the last end read after this call.
  if (wk_end2_kind == ELEMENT_HEAT_EXCHANGER) {
    read_whole_temperature(wk_temperature_end2_stream1_outlet, wk_temperature_stream1_outlet_value);
    read_whole_temperature(wk_temperature_end2_stream2_inlet, wk_temperature_stream2_inlet_value);
    read_whole_temperature(wk_temperature_end2_stream2_outlet, wk_temperature_stream2_outlet_value);
    if (!wk_temperature_end2_stream1_outlet.empty() && !wk_temperature_end2_stream2_inlet.empty() &&
        !wk_temperature_end2_stream2_outlet.empty()) {
      // Here stream 1 is the leaving temperature, and the heated case compares t2_in rather than
      // t2_out. For example, t1 = 40 with stream 2 heated from 50 to 60 gives t2_in 50 > 40, so it
      // is refused; the same stream heated from 30 to 60 passes.
      const float t1 = wk_temperature_stream1_outlet_value;
      const float t2_in = wk_temperature_stream2_inlet_value, t2_out = wk_temperature_stream2_outlet_value;
      // Stream 1 leaving above the hot stream's inlet, or below the cold stream's inlet.
      if ((t2_out < t2_in && t2_in < t1) || (t2_out > t2_in && t2_in > t1)) reject_at(wk_end2_kind_x, wk_end2_kind_y);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Data balance
// ---------------------------------------------------------------------------------------------

namespace {

// The slots counted for an element kind at one end.
struct CountedSlots {
  // A bit mask tested with &, so one row can serve several kinds, as the KIND_G | KIND_V and
  // KIND_E | KIND_K rows do.
  unsigned kind;
  // false counts the slots of end 1, true those of end 2.
  bool end2;
  // Pointers into the workspace slots; only whether each text is empty matters here, never its
  // value.
  std::vector<const std::string*> slots;
};

// Twelve rows: every kind has one row for end 1 and one for end 2. A slot such as
// wk_temperature_stream1_inlet appears in several rows, and since the end-1 element has one kind,
// it is counted once per call.
const std::array<CountedSlots, 12> COUNTED_SLOTS = {{
    {KIND_W, false, {&wk_temperature_stream1_inlet, &wk_temperature_stream2_inlet, &wk_temperature_stream2_outlet,
                     &wk_volume_flow_stream1_inlet, &wk_volume_flow_stream2_inlet, &wk_volume_flow_stream2_outlet,
                     &wk_mass_flow_stream2, &wk_density_stream1_inlet, &wk_density_stream2_inlet,
                     &wk_density_stream2_outlet, &wk_heat_transfer_coefficient, &wk_heat_transfer_area, &wk_heat_power,
                     &wk_specific_heat_stream2, &wk_normal_density_stream2, &wk_medium_stream2, &wk_state_stream2_inlet,
                     &wk_state_stream2_outlet}},
    {KIND_W, true, {&wk_temperature_end2_stream1_outlet, &wk_temperature_end2_stream2_inlet,
                    &wk_temperature_end2_stream2_outlet, &wk_volume_flow_end2_stream1_outlet,
                    &wk_volume_flow_end2_stream2_inlet, &wk_volume_flow_end2_stream2_outlet, &wk_mass_flow_end2_stream2,
                    &wk_density_end2_stream1_outlet, &wk_density_end2_stream2_inlet, &wk_density_end2_stream2_outlet,
                    &wk_heat_transfer_coefficient_end2, &wk_heat_transfer_area_end2, &wk_heat_power_end2,
                    &wk_specific_heat_end2_stream2, &wk_normal_density_end2_stream2, &wk_medium_end2_stream2,
                    &wk_state_end2_stream2_inlet, &wk_state_end2_stream2_outlet}},
    {KIND_HR, false, {&wk_temperature_stream1_inlet, &wk_temperature_reactor, &wk_volume_flow_stream1_inlet,
                      &wk_density_stream1_inlet, &wk_heat_transfer_coefficient, &wk_heat_transfer_area, &wk_heat_power,
                      &wk_specific_heat}},
    {KIND_HR, true, {&wk_temperature_end2_stream1_outlet, &wk_temperature_end2_reactor,
                     &wk_volume_flow_end2_stream1_outlet, &wk_density_end2_stream1_outlet,
                     &wk_heat_transfer_coefficient_end2, &wk_heat_transfer_area_end2, &wk_heat_power_end2}},
    {KIND_HV, false, {&wk_temperature_stream1_inlet, &wk_temperature_vessel, &wk_volume_flow_stream1_inlet,
                      &wk_volume_flow_vapour, &wk_volume_flow_condensate, &wk_mass_flow_vapour, &wk_density_stream1_inlet,
                      &wk_density_vapour, &wk_density_condensate, &wk_heat_transfer_coefficient, &wk_heat_transfer_area,
                      &wk_heat_power, &wk_heat_of_evaporation_stream2, &wk_medium_vapour}},
    {KIND_HV, true, {&wk_temperature_end2_stream1_outlet, &wk_temperature_end2_vessel,
                     &wk_volume_flow_end2_stream1_outlet, &wk_volume_flow_end2_vapour, &wk_volume_flow_end2_condensate,
                     &wk_mass_flow_end2_vapour, &wk_density_end2_stream1_outlet, &wk_density_end2_vapour,
                     &wk_density_end2_condensate, &wk_heat_transfer_coefficient_end2, &wk_heat_transfer_area_end2,
                     &wk_heat_power_end2, &wk_heat_of_evaporation_end2_stream2}},
    {KIND_T, false, {&wk_temperature_tee_leg_a, &wk_temperature_tee_leg_b, &wk_volume_flow_tee_leg_a,
                     &wk_volume_flow_tee_leg_b, &wk_mass_flow_tee_leg_a, &wk_mass_flow_tee_leg_b, &wk_density_tee_leg_a,
                     &wk_density_tee_leg_b, &wk_specific_heat_tee_leg_a, &wk_specific_heat_tee_leg_b,
                     &wk_normal_density_tee_leg_a, &wk_normal_density_tee_leg_b, &wk_medium_tee_leg_a,
                     &wk_medium_tee_leg_b}},
    {KIND_T, true, {&wk_temperature_end2_tee_leg_a, &wk_temperature_end2_tee_leg_b, &wk_volume_flow_end2_tee_leg_a,
                    &wk_volume_flow_end2_tee_leg_b, &wk_mass_flow_end2_tee_leg_a, &wk_mass_flow_end2_tee_leg_b,
                    &wk_density_end2_tee_leg_a, &wk_density_end2_tee_leg_b, &wk_specific_heat_end2_tee_leg_a,
                    &wk_specific_heat_end2_tee_leg_b, &wk_normal_density_end2_tee_leg_a,
                    &wk_normal_density_end2_tee_leg_b, &wk_medium_end2_tee_leg_a, &wk_medium_end2_tee_leg_b}},
    {KIND_G | KIND_V, false, {&wk_temperature_stream1_inlet, &wk_volume_flow_stream1_inlet, &wk_density_stream1_inlet}},
    {KIND_G | KIND_V, true,
     {&wk_temperature_end2_stream1_outlet, &wk_volume_flow_end2_stream1_outlet, &wk_density_end2_stream1_outlet}},
    {KIND_E | KIND_K, false,
     {&wk_temperature_stream1_inlet, &wk_volume_flow_stream1_inlet, &wk_density_stream1_inlet, &wk_heat_power}},
    {KIND_E | KIND_K, true,
     {&wk_temperature_end2_stream1_outlet, &wk_volume_flow_end2_stream1_outlet, &wk_density_end2_stream1_outlet,
      &wk_heat_power_end2}},
}};

// Counts the non-empty slots of every row whose kind shares a bit with `kind` and whose end
// matches. A kind of 0 matches no row and gives 0. Example: an exchanger at end 1 with only its
// stream-1 inlet temperature and its area filled counts 2.
int count_element_data(unsigned kind, bool end2) {
  int count = 0;
  for (const CountedSlots& c : COUNTED_SLOTS)
    if ((c.kind & kind) != 0 && c.end2 == end2)
      for (const std::string* slot : c.slots)
        if (!slot->empty()) ++count;
  return count;
}

}  // namespace

// The zero cases are settled before any comparison, so one empty end always yields an ONLY_ word.
// For example, n = 3 and m = 0 gives BALANCE_ONLY_END1, and n = 3 and m = 5 gives
// BALANCE_MORE_AT_END2. Equal non-zero counts give BALANCE_BOTH_ENDS.
void compare_element_data() {
  const int n = count_element_data(element_kind_bit(wk_end1_kind), false);
  const int m = count_element_data(element_kind_bit(wk_end2_kind), true);
  if (n == 0 && m == 0) wk_exchanger_data_balance = BALANCE_NO_DATA;
  else if (m == 0) wk_exchanger_data_balance = BALANCE_ONLY_END1;
  else if (n == 0) wk_exchanger_data_balance = BALANCE_ONLY_END2;
  else if (n > m) wk_exchanger_data_balance = BALANCE_MORE_AT_END1;
  else if (m > n) wk_exchanger_data_balance = BALANCE_MORE_AT_END2;
  else wk_exchanger_data_balance = BALANCE_BOTH_ENDS;
}

// ---------------------------------------------------------------------------------------------
// States
// ---------------------------------------------------------------------------------------------

namespace {

// Chooses find_nearest_state or find_nearest_state_not_across_exchangers. Only leg B of a tee at
// end 1 uses the second search here.
enum class StateSearch { ACROSS_EXCHANGERS, NOT_ACROSS_EXCHANGERS };

// Searches the state from the start cell `at` of the end; a water or gas state found is written
// into every slot given. A walk that does not get to its cell searches nothing.
void fill_state(StartCell at, bool end2, int x, int y, StateSearch search, std::initializer_list<std::string*> slots) {
  // Left at 0 unless temperature_start_cell fills them.
  int sx = 0, sy = 0;
  // When the walk to the start cell fails, nothing is searched and every slot keeps its text.
  if (!temperature_start_cell(at, end2, x, y, sx, sy)) return;
  if (search == StateSearch::ACROSS_EXCHANGERS) find_nearest_state(sx, sy);
  else find_nearest_state_not_across_exchangers(sx, sy);
  // Only water and gas are copied. Saturated steam, condensate and an empty answer leave the slots
  // as they were, for complete_states and the saturation shortcuts to settle.
  if (result_text != STATE_WATER && result_text != STATE_GAS) return;
  for (std::string* slot : slots) *slot = result_text;
}

}  // namespace

// Only slots that are still empty are filled, so states already gathered win. One state found from
// the point goes into both the inlet and outlet slot of stream 1 at that end.
void gather_states_for_temperature(int x, int y) {
  constexpr StateSearch ACROSS = StateSearch::ACROSS_EXCHANGERS;
  const unsigned end1 = element_kind_bit(wk_end1_kind);
  const unsigned end2 = element_kind_bit(wk_end2_kind);
  // Fans and valves count as single-stream for states here, while the flow checks below leave them
  // out.
  const unsigned single_stream = KIND_HR | KIND_HV | KIND_G | KIND_V | KIND_E | KIND_K;

  // Exchangers are matched by exact bit, the single-stream kinds by mask. This makes the branches
  // exclusive as long as element_kind_bit gives one bit.
  if (end1 == KIND_W) {
    if (wk_state_stream1_inlet.empty() && wk_state_stream1_outlet.empty())
      fill_state(StartCell::POINT, false, x, y, ACROSS, {&wk_state_stream1_inlet, &wk_state_stream1_outlet});
    if (wk_state_stream2_inlet.empty() && wk_state_stream2_outlet.empty())
      fill_state(StartCell::OTHER_INLET, false, x, y, ACROSS, {&wk_state_stream2_inlet, &wk_state_stream2_outlet});
  } else if ((end1 & single_stream) != 0) {
    if (wk_state_stream1_inlet.empty() && wk_state_stream1_outlet.empty())
      fill_state(StartCell::POINT, false, x, y, ACROSS, {&wk_state_stream1_inlet, &wk_state_stream1_outlet});
  } else if (end1 == KIND_T) {
    if (wk_state_stream1_outlet.empty())
      fill_state(StartCell::POINT, false, x, y, ACROSS, {&wk_state_stream1_inlet, &wk_state_stream1_outlet});
    if (wk_state_tee_leg_a.empty()) fill_state(StartCell::LEG_A, false, x, y, ACROSS, {&wk_state_tee_leg_a});
    if (wk_state_tee_leg_b.empty())
      fill_state(StartCell::LEG_B, false, x, y, StateSearch::NOT_ACROSS_EXCHANGERS, {&wk_state_tee_leg_b});
  }

  if (end2 == KIND_W) {
    if (wk_state_end2_stream1_inlet.empty() && wk_state_end2_stream1_outlet.empty())
      fill_state(StartCell::POINT, true, x, y, ACROSS, {&wk_state_end2_stream1_inlet, &wk_state_end2_stream1_outlet});
    if (wk_state_end2_stream2_inlet.empty() && wk_state_end2_stream2_outlet.empty())
      fill_state(StartCell::OTHER_INLET, true, x, y, ACROSS,
                 {&wk_state_end2_stream2_inlet, &wk_state_end2_stream2_outlet});
  } else if ((end2 & single_stream) != 0) {
    if (wk_state_end2_stream1_inlet.empty() && wk_state_end2_stream1_outlet.empty())
      fill_state(StartCell::POINT, true, x, y, ACROSS, {&wk_state_end2_stream1_inlet, &wk_state_end2_stream1_outlet});
  } else if (end2 == KIND_T) {
    if (wk_state_end2_stream1_inlet.empty())
      fill_state(StartCell::POINT, true, x, y, ACROSS, {&wk_state_end2_stream1_inlet, &wk_state_end2_stream1_outlet});
    if (wk_state_end2_tee_leg_a.empty()) fill_state(StartCell::LEG_A, true, x, y, ACROSS, {&wk_state_end2_tee_leg_a});
    if (wk_state_end2_tee_leg_b.empty()) fill_state(StartCell::LEG_B, true, x, y, ACROSS, {&wk_state_end2_tee_leg_b});
  }
}

// ---------------------------------------------------------------------------------------------
// Zero flows and pressure direction
// ---------------------------------------------------------------------------------------------

namespace {

// A flow text together with its cell, so a zero flow can be framed where it stands.
struct FlowSlot {
  const std::string* text;
  const std::int16_t* x;
  const std::int16_t* y;
};
// Needs the slot `name` and its `name_x` and `name_y` companions; the FLOW uses below rely on all
// three existing.
#define FLOW(name) FlowSlot{&name, &name##_x, &name##_y}

// True (after message `number` framing the slot's cell) when the first slot that is filled and
// reads as 0 is found.
bool zero_flow_found(std::initializer_list<FlowSlot> slots, int number) {
  // The slots are tested in the order given, so the first zero in that order is the one reported.
  for (const FlowSlot& s : slots) {
    // Empty slots are skipped, so a missing flow never counts as zero; only a filled text that
    // reads exactly 0.0 stops the check.
    if (s.text->empty() || read_decimal_number(*s.text) != 0.0) continue;
    show_message(number, MARK_TWO_CELLS, *s.x, *s.y, 0, 0);
    result_text = CHECK_FAILED;
    return true;
  }
  return false;
}

// An exchanger has its four volume flows tested, the single-stream kinds their two stream-1 flows.
// Tees, fans and valves are not tested and return false.
bool zero_volume_flow(unsigned kind, bool end2) {
  const unsigned single_stream = KIND_HR | KIND_HV | KIND_E | KIND_K;
  if (kind == KIND_W && !end2)
    return zero_flow_found({FLOW(wk_volume_flow_stream1_inlet), FLOW(wk_volume_flow_stream1_outlet),
                            FLOW(wk_volume_flow_stream2_inlet), FLOW(wk_volume_flow_stream2_outlet)},
                           MSG_ZERO_VOLUME_FLOW);
  if (kind == KIND_W)
    return zero_flow_found({FLOW(wk_volume_flow_end2_stream1_inlet), FLOW(wk_volume_flow_end2_stream1_outlet),
                            FLOW(wk_volume_flow_end2_stream2_inlet), FLOW(wk_volume_flow_end2_stream2_outlet)},
                           MSG_ZERO_VOLUME_FLOW);
  if ((kind & single_stream) != 0 && !end2)
    return zero_flow_found({FLOW(wk_volume_flow_stream1_inlet), FLOW(wk_volume_flow_stream1_outlet)},
                           MSG_ZERO_VOLUME_FLOW);
  if ((kind & single_stream) != 0)
    return zero_flow_found({FLOW(wk_volume_flow_end2_stream1_inlet), FLOW(wk_volume_flow_end2_stream1_outlet)},
                           MSG_ZERO_VOLUME_FLOW);
  return false;
}

// wk_mass_flow has no end word and is tested for an exchanger or single-stream element at either
// end. An exchanger adds the stream-2 mass flow of its own end.
bool zero_mass_flow(unsigned kind, bool end2) {
  const unsigned single_stream = KIND_HR | KIND_HV | KIND_E | KIND_K;
  if (kind == KIND_W)
    return end2 ? zero_flow_found({FLOW(wk_mass_flow), FLOW(wk_mass_flow_end2_stream2)}, MSG_ZERO_MASS_FLOW)
                : zero_flow_found({FLOW(wk_mass_flow), FLOW(wk_mass_flow_stream2)}, MSG_ZERO_MASS_FLOW);
  if ((kind & single_stream) != 0) return zero_flow_found({FLOW(wk_mass_flow)}, MSG_ZERO_MASS_FLOW);
  return false;
}
#undef FLOW

// Off-grid coordinates count as not set, so component_data is read only for cells on the sheet.
bool field_set(int x, int y, int k) { return cell_on_grid(x, y) && !component_data.get(x, y, k).empty(); }

// The pressure test of one end; true after a message.
bool pressure_against_element(unsigned kind, const std::string& p_in, const std::string& p_out, int in_x, int in_y,
                              int out_x, int out_y, int anchor_x, int anchor_y) {
  // A missing pressure on either side skips the test for this end.
  if (p_in.empty() || p_out.empty()) return false;
  const double inlet = read_decimal_number(p_in), outlet = read_decimal_number(p_out);
  // A fan (KIND_G) must raise the pressure. For example, inlet 1.2 and outlet 1.0 are refused when
  // one of the framings below finds cells.
  if (kind == KIND_G && outlet < inlet) {
    // Frame the cells where the two pressures stand in the sheet; pressures that came from a
    // prompt stand nowhere and are not reported.
    const bool in_at_cell = field_set(in_x, in_y, FIELD_PRESSURE);
    const bool out_at_cell = field_set(out_x, out_y, FIELD_PRESSURE);
    const bool in_at_fan = field_set(anchor_x, anchor_y, FIELD_INLET_PRESSURE);
    const bool out_at_fan = field_set(anchor_x, anchor_y, FIELD_OUTLET_PRESSURE);
    // The pairs are tried with line cells first and the fan's own inlet and outlet fields at the
    // anchor second. When no pair stands on the sheet the function returns false and the check
    // passes.
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (in_at_cell && out_at_cell) { x1 = in_x; y1 = in_y; x2 = out_x; y2 = out_y; }
    else if (in_at_fan && out_at_cell) { x1 = anchor_x; y1 = anchor_y; x2 = out_x; y2 = out_y; }
    else if (in_at_cell && out_at_fan) { x1 = in_x; y1 = in_y; x2 = anchor_x; y2 = anchor_y; }
    else if (in_at_fan && out_at_fan) { x1 = anchor_x; y1 = anchor_y; x2 = anchor_x; y2 = anchor_y; }
    else return false;
    show_message(MSG_FAN_INLET_ABOVE_OUTLET, MARK_TWO_CELLS, x1, y1, x2, y2);
    result_text = CHECK_FAILED;
    return true;
  }
  // A valve (KIND_V) must not raise the pressure, and the two pressure cells are framed directly
  // without looking for where the values stand.
  if (kind == KIND_V && outlet > inlet) {
    show_message(MSG_OUTLET_ABOVE_INLET, MARK_TWO_CELLS, in_x, in_y, out_x, out_y);
    result_text = CHECK_FAILED;
    return true;
  }
  return false;
}

}  // namespace

// Clears result_text first so a stale CHECK_FAILED cannot stop calc_temperature. The checks run in
// order, volume before mass and end 1 before end 2; the first zero leaves CHECK_FAILED and the
// rest are skipped.
void check_nonzero_flows() {
  result_text.clear();
  const unsigned end1 = element_kind_bit(wk_end1_kind);
  const unsigned end2 = element_kind_bit(wk_end2_kind);
  if (zero_volume_flow(end1, false) || zero_volume_flow(end2, true) || zero_mass_flow(end1, false) ||
      zero_mass_flow(end2, true))
    return;
  result_text = CHECK_OK;
}

// End 1 is tested before end 2; the first refusal returns with CHECK_FAILED, otherwise CHECK_OK is
// left.
void check_pressure_direction() {
  result_text.clear();
  if (pressure_against_element(element_kind_bit(wk_end1_kind), wk_pressure_stream1_inlet, wk_pressure_stream1_outlet,
                               wk_pressure_stream1_inlet_x, wk_pressure_stream1_inlet_y, wk_pressure_stream1_outlet_x,
                               wk_pressure_stream1_outlet_y, wk_end1_kind_x, wk_end1_kind_y))
    return;
  if (pressure_against_element(element_kind_bit(wk_end2_kind), wk_pressure_end2_stream1_inlet,
                               wk_pressure_end2_stream1_outlet, wk_pressure_end2_stream1_inlet_x,
                               wk_pressure_end2_stream1_inlet_y, wk_pressure_end2_stream1_outlet_x,
                               wk_pressure_end2_stream1_outlet_y, wk_end2_kind_x, wk_end2_kind_y))
    return;
  result_text = CHECK_OK;
}

}  // namespace veskaro
