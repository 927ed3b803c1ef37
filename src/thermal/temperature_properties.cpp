// The medium properties of every stream around the elements of a temperature calculation,
// looked up at the stream's mean pressure: densities and specific heats the line left empty, the
// saturation data of steam entering or condensate leaving an exchanger's second circuit, and the
// gas constants of a fan or valve.
#include <array>
#include <string>

#include "app/model/keys.h"
#include "hydraulics/hydraulics.h"
#include "queries/properties.h"
#include "queries/workspace.h"
#include "thermal/temperature_stages.h"

namespace veskaro {

namespace {

// Which saturated side of a second circuit a row stands for.
enum class Saturated { NO, STEAM_INLET, CONDENSATE_OUTLET };

// The slots of a second circuit that the saturation rules fill.
struct Circuit {
  std::string* heat_of_evaporation;
  std::string* temperature_inlet;
  std::string* temperature_outlet;
  std::string* pressure_inlet;
  std::string* pressure_outlet;
};
constexpr Circuit NO_CIRCUIT{nullptr, nullptr, nullptr, nullptr, nullptr};

struct PropertyRow {
  bool end2;           // false: the point or end 1
  unsigned kinds;      // 0: the point row, taken when neither end has an element
  bool new_stream;     // the mean pressure is formed afresh for this row
  std::string* pressure_a;
  std::string* pressure_b;
  std::string* temperature;  // nullptr: looked up without a temperature
  std::string* medium;
  std::string* state;
  std::string* density;
  std::string* specific_heat;
  Saturated saturated;
  Circuit circuit;
};

constexpr unsigned STREAM1_KINDS = KIND_W | KIND_HR | KIND_HV | KIND_G | KIND_V | KIND_E | KIND_K;

const Circuit END1_CIRCUIT{&wk_heat_of_evaporation_stream2, &wk_temperature_stream2_inlet, &wk_temperature_stream2_outlet,
                           &wk_pressure_stream2_inlet, &wk_pressure_stream2_outlet};
const Circuit END2_CIRCUIT{&wk_heat_of_evaporation_end2_stream2, &wk_temperature_end2_stream2_inlet,
                           &wk_temperature_end2_stream2_outlet, &wk_pressure_end2_stream2_inlet,
                           &wk_pressure_end2_stream2_outlet};

const std::array<PropertyRow, 15> PROPERTY_ROWS = {{
    {false, 0, true, &wk_pressure_upstream, &wk_pressure_downstream, nullptr, &wk_medium, &wk_state, &wk_density, &wk_specific_heat, Saturated::NO, NO_CIRCUIT},
    // end 1
    {false, STREAM1_KINDS, true, &wk_pressure_stream1_inlet, &wk_pressure_stream1_outlet, nullptr, &wk_medium, &wk_state_stream1_outlet, &wk_density_stream1_outlet, &wk_specific_heat, Saturated::NO, NO_CIRCUIT},
    {false, STREAM1_KINDS, false, &wk_pressure_stream1_inlet, &wk_pressure_stream1_outlet, &wk_temperature_stream1_inlet, &wk_medium, &wk_state_stream1_inlet, &wk_density_stream1_inlet, &wk_specific_heat, Saturated::NO, NO_CIRCUIT},
    {false, KIND_W, true, &wk_pressure_stream2_inlet, &wk_pressure_stream2_outlet, &wk_temperature_stream2_inlet, &wk_medium_stream2, &wk_state_stream2_inlet, &wk_density_stream2_inlet, &wk_specific_heat_stream2, Saturated::STEAM_INLET, END1_CIRCUIT},
    {false, KIND_W, false, &wk_pressure_stream2_inlet, &wk_pressure_stream2_outlet, &wk_temperature_stream2_outlet, &wk_medium_stream2, &wk_state_stream2_outlet, &wk_density_stream2_outlet, &wk_specific_heat_stream2, Saturated::CONDENSATE_OUTLET, END1_CIRCUIT},
    {false, KIND_T, true, &wk_pressure_tee, &wk_pressure_stream1_outlet, nullptr, &wk_medium, &wk_state_stream1_outlet, &wk_density_stream1_outlet, &wk_specific_heat, Saturated::NO, NO_CIRCUIT},
    {false, KIND_T, true, &wk_pressure_tee, &wk_pressure_tee_leg_a, &wk_temperature_tee_leg_a, &wk_medium_tee_leg_a, &wk_state_tee_leg_a, &wk_density_tee_leg_a, &wk_specific_heat_tee_leg_a, Saturated::NO, NO_CIRCUIT},
    {false, KIND_T, true, &wk_pressure_tee, &wk_pressure_tee_leg_b, &wk_temperature_tee_leg_b, &wk_medium_tee_leg_b, &wk_state_tee_leg_b, &wk_density_tee_leg_b, &wk_specific_heat_tee_leg_b, Saturated::NO, NO_CIRCUIT},
    // end 2
    {true, STREAM1_KINDS, true, &wk_pressure_end2_stream1_inlet, &wk_pressure_end2_stream1_outlet, nullptr, &wk_medium, &wk_state_end2_stream1_inlet, &wk_density_end2_stream1_inlet, &wk_specific_heat, Saturated::NO, NO_CIRCUIT},
    {true, STREAM1_KINDS, false, &wk_pressure_end2_stream1_inlet, &wk_pressure_end2_stream1_outlet, &wk_temperature_end2_stream1_outlet, &wk_medium, &wk_state_end2_stream1_outlet, &wk_density_end2_stream1_outlet, &wk_specific_heat, Saturated::NO, NO_CIRCUIT},
    {true, KIND_W, true, &wk_pressure_end2_stream2_inlet, &wk_pressure_end2_stream2_outlet, &wk_temperature_end2_stream2_inlet, &wk_medium_end2_stream2, &wk_state_end2_stream2_inlet, &wk_density_end2_stream2_inlet, &wk_specific_heat_end2_stream2, Saturated::STEAM_INLET, END2_CIRCUIT},
    {true, KIND_W, false, &wk_pressure_end2_stream2_inlet, &wk_pressure_end2_stream2_outlet, &wk_temperature_end2_stream2_outlet, &wk_medium_end2_stream2, &wk_state_end2_stream2_outlet, &wk_density_end2_stream2_outlet, &wk_specific_heat_end2_stream2, Saturated::CONDENSATE_OUTLET, END2_CIRCUIT},
    {true, KIND_T, true, &wk_pressure_end2_tee, &wk_pressure_end2_stream1_inlet, nullptr, &wk_medium, &wk_state_end2_stream1_inlet, &wk_density_end2_stream1_inlet, &wk_specific_heat, Saturated::NO, NO_CIRCUIT},
    {true, KIND_T, true, &wk_pressure_end2_tee, &wk_pressure_end2_tee_leg_a, &wk_temperature_end2_tee_leg_a, &wk_medium_end2_tee_leg_a, &wk_state_end2_tee_leg_a, &wk_density_end2_tee_leg_a, &wk_specific_heat_end2_tee_leg_a, Saturated::NO, NO_CIRCUIT},
    {true, KIND_T, true, &wk_pressure_end2_tee, &wk_pressure_end2_tee_leg_b, &wk_temperature_end2_tee_leg_b, &wk_medium_end2_tee_leg_b, &wk_state_end2_tee_leg_b, &wk_density_end2_tee_leg_b, &wk_specific_heat_end2_tee_leg_b, Saturated::NO, NO_CIRCUIT},
}};

void take_when_empty(std::string& target, const std::string& value) {
  if (target.empty()) target = value;
}

// wk_pressure_lookup := the mean of the filled pressures of the pair, "" unless above 0.
void form_mean_pressure(const std::string& a, const std::string& b) {
  wk_pressure_lookup_value = 0.0f;
  if (!a.empty() && !b.empty()) wk_pressure_lookup_value = (slot_float(a) + slot_float(b)) / 2.0f;
  else if (!a.empty()) wk_pressure_lookup_value = slot_float(a);
  else if (!b.empty()) wk_pressure_lookup_value = slot_float(b);
  if (wk_pressure_lookup_value > 0.0f) wk_pressure_lookup = float_text(wk_pressure_lookup_value);
  else wk_pressure_lookup.clear();
}

bool saturated_case(const PropertyRow& row) {
  if (*row.medium != MEDIUM_WATER) return false;
  if (row.saturated == Saturated::STEAM_INLET) return *row.state == STATE_SATURATED_STEAM;
  if (row.saturated == Saturated::CONDENSATE_OUTLET) return *row.state == STATE_CONDENSATE;
  return false;
}

// Saturated steam entering or condensate leaving the second circuit: its heat of evaporation,
// its temperatures and its pressures from the saturation state.
void apply_saturation(const PropertyRow& row) {
  const Circuit& c = row.circuit;
  take_when_empty(*c.heat_of_evaporation, wk_heat_of_evaporation_prop);
  std::string& own = row.saturated == Saturated::STEAM_INLET ? *c.temperature_inlet : *c.temperature_outlet;
  std::string& other = row.saturated == Saturated::STEAM_INLET ? *c.temperature_outlet : *c.temperature_inlet;
  // Only a saturation temperature the lookup found replaces anything: without one, a temperature
  // of the circuit that was entered stays as it is.
  if (own.empty() && !wk_saturation_temperature_prop.empty()) {
    own = wk_saturation_temperature_prop;
    other = own;
  }
  if (wk_pressure_lookup.empty()) {
    *c.pressure_inlet = wk_saturation_pressure_prop;
    *c.pressure_outlet = wk_saturation_pressure_prop;
  } else {
    if (!c.pressure_inlet->empty() && c.pressure_outlet->empty()) *c.pressure_outlet = *c.pressure_inlet;
    if (c.pressure_inlet->empty() && !c.pressure_outlet->empty()) *c.pressure_inlet = *c.pressure_outlet;
  }
}

void look_up_row(const PropertyRow& row) {
  if (row.new_stream) form_mean_pressure(*row.pressure_a, *row.pressure_b);
  if (row.medium->empty() || row.state->empty()) return;
  look_up_medium_properties(wk_pressure_lookup, row.temperature != nullptr ? *row.temperature : std::string(),
                            *row.medium, *row.state);
  if (saturated_case(row)) {
    apply_saturation(row);
    return;
  }
  take_when_empty(*row.density, wk_density_prop);
  take_when_empty(*row.specific_heat, wk_specific_heat_prop);
}

// A fan or valve takes the gas constants of the last lookup made.
void take_gas_constants() {
  take_when_empty(wk_adiabatic_exponent, wk_adiabatic_exponent_prop);
  take_when_empty(wk_vdw_a, wk_vdw_a_prop);
  take_when_empty(wk_vdw_b, wk_vdw_b_prop);
  take_when_empty(wk_molar_heat_capacity, wk_molar_heat_capacity_prop);
}

}  // namespace

void look_up_temperature_stream_properties() {
  const unsigned end1 = element_kind_bit(wk_end1_kind);
  const unsigned end2 = element_kind_bit(wk_end2_kind);
  const bool no_element = wk_end1_kind.empty() && wk_end2_kind.empty();
  for (bool second_end : {false, true}) {
    const unsigned kinds = second_end ? end2 : end1;
    int stream1_rows_done = 0;
    for (const PropertyRow& row : PROPERTY_ROWS) {
      if (row.end2 != second_end) continue;
      if (row.kinds == 0 ? !(no_element && !second_end) : (row.kinds & kinds) == 0) continue;
      look_up_row(row);
      // The gas constants follow the two stream-1 rows of a fan's or valve's end.
      if (row.kinds == STREAM1_KINDS && ++stream1_rows_done == 2 && (kinds & (KIND_G | KIND_V)) != 0)
        take_gas_constants();
    }
  }
}

}  // namespace veskaro
