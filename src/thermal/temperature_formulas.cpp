// The temperature of a line point behind (end 1) or before (end 2) a temperature-changing
// element: adiabatic change in a machine, heating by condensing steam, throttling of a real gas
// and the heat-duty balance. Inputs are parsed from the workspace texts into its floats; the
// result goes into field 3 of the clicked cell as ten-decimal text.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "app/model/model.h"
#include "hydraulics/hydraulics.h"
#include "queries/workspace.h"
#include "thermal/temperature.h"
#include "thermal/temperature_stages.h"

namespace veskaro {

namespace {

const std::string& direction_of(int x, int y) {
  return cell_on_grid(x, y) ? component_data.get(x, y, FIELD_TEMPERATURE_DIRECTION) : ComponentStore::empty_text();
}

// (p1 / p2)^((kappa - 1) / kappa) of the adiabatic change.
float adiabatic_factor(float p1, float p2, float kappa) {
  const float exponent = (kappa + (-1.0f)) / kappa;
  const float ratio = p1 / p2;
  return std::pow(ratio, exponent);
}

// The temperature drop of a van-der-Waals gas throttled from p1 to p2 at temperature t.
double throttling_drop(double t, double p1, double p2) {
  const double mu = (2.0 * wk_vdw_a_value / (MOLAR_GAS_CONSTANT * t) - wk_vdw_b_value) / wk_molar_heat_capacity_value;
  return mu * (p1 - p2);
}

void load_throttling_data(const std::string& p_in, const std::string& p_out) {
  wk_pressure_upstream_value = slot_float(p_in);
  wk_pressure_downstream_value = slot_float(p_out);
  wk_molar_heat_capacity_value = slot_float(wk_molar_heat_capacity);
  wk_vdw_a_value = slot_float(wk_vdw_a);
  wk_vdw_b_value = slot_float(wk_vdw_b);
}

// The mass flow of the stream through the point for the steam balance: the line's own, else
// volume flow times density of the element's inlet side, then of its outlet side (the outlet
// pair wins when both are known); otherwise the working value as it stands.
void load_condensing_mass_flow(const std::string& v_in, const std::string& rho_in, const std::string& v_out,
                               const std::string& rho_out) {
  if (!wk_mass_flow.empty()) wk_mass_flow_value = slot_float(wk_mass_flow);
  const auto from_pair = [](const std::string& v, const std::string& rho) {
    if (!wk_mass_flow.empty() || v.empty() || rho.empty()) return;
    wk_volume_flow_value = slot_float(v);
    wk_density_value = slot_float(rho);
    wk_mass_flow_value = wk_volume_flow_value * wk_density_value;
  };
  from_pair(v_in, rho_in);
  from_pair(v_out, rho_out);
}

// dT = Q / (m cp) of the steam condensing in the second circuit.
float condensing_temperature_rise(const std::string& m2, const std::string& r2) {
  wk_mass_flow_stream2_value = slot_float(m2);
  wk_heat_of_evaporation_stream2_value = slot_float(r2);
  wk_heat_power_value = wk_mass_flow_stream2_value * wk_heat_of_evaporation_stream2_value;
  wk_specific_heat_value = slot_float(wk_specific_heat);
  wk_temperature_difference_value =
      static_cast<float>(static_cast<double>(wk_heat_power_value) / (static_cast<double>(wk_mass_flow_value) * wk_specific_heat_value));
  return wk_temperature_difference_value;
}

// Steam that gives off no heat (no mass flow or no heat of evaporation) changes nothing, and no
// temperature follows from it: the stream's own inlet temperature would pose as the result.
bool steam_gives_heat() { return wk_heat_power_value > 0.0f && std::isfinite(wk_heat_power_value); }

// The heated stream never gets hotter than the steam that heats it.
float limited_by_steam(float t) {
  if (wk_temperature_stream2_inlet_value > 0.0f && wk_temperature_stream2_inlet_value < t)
    return wk_temperature_stream2_inlet_value;
  return t;
}

// dT = Q / (m cp) of the heat-duty balance.
float duty_temperature_change(const std::string& duty) {
  wk_mass_flow_value = slot_float(wk_mass_flow);
  wk_heat_power_value = slot_float(duty);
  wk_specific_heat_value = slot_float(wk_specific_heat);
  wk_temperature_difference_value =
      static_cast<float>(static_cast<double>(wk_heat_power_value) / (static_cast<double>(wk_mass_flow_value) * wk_specific_heat_value));
  return wk_temperature_difference_value;
}

}  // namespace

void store_temperature_result(int x, int y, float value) {
  if (!cell_on_grid(x, y) || !computed_result_fits(FIELD_TEMPERATURE, value)) return;
  component_data.set(x, y, FIELD_TEMPERATURE, float_text(value));
}

int compute_outlet_temperature_adiabatic(int x, int y) {
  wk_pressure_upstream_value = slot_float(wk_pressure_stream1_inlet);
  wk_pressure_downstream_value = slot_float(wk_pressure_stream1_outlet);
  wk_temperature_stream1_inlet_value = slot_float(wk_temperature_stream1_inlet);
  wk_adiabatic_exponent_value = slot_float(wk_adiabatic_exponent);
  const float f = adiabatic_factor(wk_pressure_upstream_value, wk_pressure_downstream_value, wk_adiabatic_exponent_value);
  wk_temperature_stream1_outlet_value = wk_temperature_stream1_inlet_value / f;
  store_temperature_result(x, y, wk_temperature_stream1_outlet_value);
  return 0;
}

int compute_inlet_temperature_adiabatic(int x, int y) {
  wk_pressure_upstream_value = slot_float(wk_pressure_end2_stream1_inlet);
  wk_pressure_downstream_value = slot_float(wk_pressure_end2_stream1_outlet);
  wk_temperature_stream1_outlet_value = slot_float(wk_temperature_end2_stream1_outlet);
  wk_adiabatic_exponent_value = slot_float(wk_adiabatic_exponent);
  const float f = adiabatic_factor(wk_pressure_upstream_value, wk_pressure_downstream_value, wk_adiabatic_exponent_value);
  wk_temperature_stream1_inlet_value = wk_temperature_stream1_outlet_value * f;
  store_temperature_result(x, y, wk_temperature_stream1_inlet_value);
  return 0;
}

int compute_outlet_temperature_by_condensing_steam(int x, int y) {
  load_condensing_mass_flow(wk_volume_flow_stream1_inlet, wk_density_stream1_inlet, wk_volume_flow_stream1_outlet,
                            wk_density_stream1_outlet);
  const float rise = condensing_temperature_rise(wk_mass_flow_stream2, wk_heat_of_evaporation_stream2);
  if (!steam_gives_heat()) return 0;
  wk_temperature_stream1_inlet_value = slot_float(wk_temperature_stream1_inlet);
  wk_temperature_stream1_outlet_value = limited_by_steam(wk_temperature_stream1_inlet_value + rise);
  store_temperature_result(x, y, wk_temperature_stream1_outlet_value);
  return 0;
}

int compute_inlet_temperature_by_condensing_steam(int x, int y) {
  load_condensing_mass_flow(wk_volume_flow_end2_stream1_inlet, wk_density_end2_stream1_inlet,
                            wk_volume_flow_end2_stream1_outlet, wk_density_end2_stream1_outlet);
  const float rise = condensing_temperature_rise(wk_mass_flow_end2_stream2, wk_heat_of_evaporation_end2_stream2);
  if (!steam_gives_heat()) return 0;
  wk_temperature_stream1_outlet_value = slot_float(wk_temperature_end2_stream1_outlet);
  wk_temperature_stream1_inlet_value = limited_by_steam(wk_temperature_stream1_outlet_value - rise);
  store_temperature_result(x, y, wk_temperature_stream1_inlet_value);
  return 0;
}

int compute_outlet_temperature_throttled(int x, int y) {
  load_throttling_data(wk_pressure_stream1_inlet, wk_pressure_stream1_outlet);
  wk_temperature_stream1_inlet_value = slot_float(wk_temperature_stream1_inlet);
  const double t_in = wk_temperature_stream1_inlet_value;
  wk_temperature_stream1_outlet_value =
      static_cast<float>(t_in - throttling_drop(t_in, wk_pressure_upstream_value, wk_pressure_downstream_value));
  store_temperature_result(x, y, wk_temperature_stream1_outlet_value);
  return 0;
}

int compute_inlet_temperature_throttled(int x, int y) {
  load_throttling_data(wk_pressure_end2_stream1_inlet, wk_pressure_end2_stream1_outlet);
  wk_temperature_stream1_outlet_value = slot_float(wk_temperature_end2_stream1_outlet);
  const double t_out = wk_temperature_stream1_outlet_value;
  // The smallest whole inlet temperature, from the one nearest to the outlet temperature up to
  // the search limit, whose throttled outlet temperature lies above the known one. Nothing is
  // stored when there is none (also for an outlet temperature beyond the limit).
  if (!(t_out <= THROTTLING_SEARCH_LIMIT)) return 0;
  for (int i = round_half_even(std::max(t_out, -1.0 * THROTTLING_SEARCH_LIMIT * 100)); i <= THROTTLING_SEARCH_LIMIT; ++i) {
    const double t = i - throttling_drop(i, wk_pressure_upstream_value, wk_pressure_downstream_value);
    if (t > t_out) {
      wk_temperature_stream1_inlet_value = static_cast<float>(i);
      store_temperature_result(x, y, wk_temperature_stream1_inlet_value);
      return 0;
    }
  }
  return 0;
}

int compute_outlet_temperature_from_heat_duty(int x, int y) {
  wk_temperature_stream1_inlet_value = slot_float(wk_temperature_stream1_inlet);
  const float change = duty_temperature_change(wk_heat_power);
  const std::string& direction = direction_of(x, y);
  // Without an answer of its own kind no temperature follows, and nothing is stored.
  if (direction == DIRECTION_OUTLET_HIGHER) wk_temperature_stream1_outlet_value = wk_temperature_stream1_inlet_value + change;
  else if (direction == DIRECTION_OUTLET_LOWER) wk_temperature_stream1_outlet_value = wk_temperature_stream1_inlet_value - change;
  else return 0;
  store_temperature_result(x, y, wk_temperature_stream1_outlet_value);
  return 0;
}

int compute_inlet_temperature_from_heat_duty(int x, int y) {
  wk_temperature_stream1_outlet_value = slot_float(wk_temperature_end2_stream1_outlet);
  const float change = duty_temperature_change(wk_heat_power_end2);
  const std::string& direction = direction_of(x, y);
  if (direction == DIRECTION_INLET_HIGHER) wk_temperature_stream1_inlet_value = wk_temperature_stream1_outlet_value + change;
  else if (direction == DIRECTION_INLET_LOWER) wk_temperature_stream1_inlet_value = wk_temperature_stream1_outlet_value - change;
  else return 0;
  store_temperature_result(x, y, wk_temperature_stream1_inlet_value);
  return 0;
}

}  // namespace veskaro
