// The flow through a valve, a pipe run or a pipe run with valves, from the other flow and the
// density, and from diameter and velocity.

#include <cmath>

#include "app/messages.h"
#include "app/model/keys.h"
#include "app/model/model.h"
#include "hydraulics/flows.h"
#include "hydraulics/hydraulics.h"
#include "queries/properties.h"
#include "queries/workspace.h"

namespace veskaro {

namespace {

// Constants of the valve formulas (kv in m³/h, pressures in Pa, densities in kg/m³).
constexpr float LIQUID_VALVE_DIVISOR = 36000.0f;
constexpr float GAS_CRITICAL_FACTOR = 7.281699e-7f;
constexpr float GAS_SUBCRITICAL_FACTOR = 1.456e-6f;
constexpr float STEAM_CRITICAL_FACTOR = 1.9837e-5f;
constexpr float STEAM_SUBCRITICAL_FACTOR = 2.8054e-5f;
constexpr float NORMAL_PRESSURE = 101325.0f;
constexpr float NORMAL_TEMPERATURE = 273.15f;
// Pi of the velocity formula, as it has always been taken there.
constexpr float VELOCITY_PI = 3.1415f;

enum class ValveFormula { NONE, LIQUID, IDEAL_GAS, SATURATED_STEAM };

// An outlet pressure above the inlet pressure, both found on the line, drives no flow through
// the resistance between them: message 222 frames both points. True when it was shown.
bool outlet_above_inlet() {
  if (!(slot_float(wk_pressure_downstream) > slot_float(wk_pressure_upstream))) return false;
  show_message(MSG_OUTLET_ABOVE_INLET, MARK_TWO_CELLS, wk_pressure_upstream_x, wk_pressure_upstream_y,
               wk_pressure_downstream_x, wk_pressure_downstream_y);
  return true;
}

float liquid_flow(float kv, float p1, float p2, float rho) {
  return static_cast<float>(kv * std::sqrt(static_cast<double>(p1 - p2) * rho) / LIQUID_VALVE_DIVISOR);
}

float ideal_gas_flow(float kv, float p1, float p2, float rho_n, float t) {
  if (p2 < p1 / 2.0f)
    return static_cast<float>(static_cast<double>(kv) * GAS_CRITICAL_FACTOR * p1 * std::sqrt(static_cast<double>(rho_n) / t));
  return static_cast<float>(static_cast<double>(kv) * GAS_SUBCRITICAL_FACTOR *
                            std::sqrt(static_cast<double>(p1 - p2) * p2 * rho_n / t));
}

// The vapour density behind the valve goes into wk_density_downstream and
// wk_density_downstream_value; 0 when the steam table does not reach the lookup pressure.
float saturated_steam_flow(float kv, float p1, float p2) {
  const bool critical = p2 < p1 / 2.0f;
  wk_pressure_lookup = critical ? float_text(p1 / 2.0f) : wk_pressure_downstream;
  look_up_medium_properties(wk_pressure_lookup, "", wk_medium_lookup, wk_state_lookup);
  wk_density_downstream = wk_density_prop;
  wk_density_downstream_value = slot_float(wk_density_downstream);
  const float rho2 = wk_density_downstream_value;
  if (critical)
    return static_cast<float>(static_cast<double>(kv) * STEAM_CRITICAL_FACTOR * std::sqrt(static_cast<double>(p1) * rho2));
  return static_cast<float>(static_cast<double>(kv) * STEAM_SUBCRITICAL_FACTOR *
                            std::sqrt(static_cast<double>(p1 - p2) * rho2));
}

// The pipe-run inputs into the working values the velocity solver reads; false when the
// diameter, the density or the kinematic viscosity is missing or 0, which leave the friction
// undefined.
bool load_pipe_run() {
  wk_diameter_value = slot_float(wk_diameter);
  wk_pressure_upstream_value = slot_float(wk_pressure_upstream);
  wk_pressure_downstream_value = slot_float(wk_pressure_downstream);
  wk_pipe_length_value = slot_float(wk_pipe_length);
  wk_density_value = slot_float(wk_density);
  wk_kinematic_viscosity_value = slot_float(wk_kinematic_viscosity);
  wk_roughness_value = slot_float(wk_roughness);
  wk_zeta_value = slot_float(wk_zeta);
  wk_zeta_total_value = wk_zeta_value;
  return wk_diameter_value > 0.0f && wk_density_value > 0.0f && wk_kinematic_viscosity_value > 0.0f;
}

// The valves' zeta from their kv, added to the segment zeta.
void add_valve_zeta(float d) {
  sum_valve_zeta_from_kv_on_segment(wk_pressure_upstream_x, wk_pressure_upstream_y, wk_pressure_downstream_x,
                                    wk_pressure_downstream_y, d);
  wk_zeta_valves_value = slot_float(result_text);
  wk_zeta_with_valves_value = wk_zeta_value + wk_zeta_valves_value;
  wk_zeta_total_value = wk_zeta_with_valves_value;
}

// The volume flow of the pipe run at the velocity the solver finds.
float pipe_run_volume_flow() {
  const float d = wk_diameter_value;
  solve_velocity_from_pressure_drop();
  wk_volume_flow_value = static_cast<float>(static_cast<double>(wk_velocity_value) * d * d * HYDRAULIC_PI / 4.0);
  return wk_volume_flow_value;
}

// The flow of the pipe run, with the valves' zeta when `with_valves`; the mass flow for
// `k` FIELD_MASS_FLOW, else the volume flow.
bool pipe_run_flow(int x, int y, int k, bool with_valves) {
  if (outlet_above_inlet()) return true;
  if (!load_pipe_run()) return false;
  if (with_valves) add_valve_zeta(wk_diameter_value);
  const float v = pipe_run_volume_flow();
  if (k == FIELD_VOLUME_FLOW) return store_flow(x, y, k, v);
  wk_mass_flow_value = v * wk_density_value;
  return store_flow(x, y, k, wk_mass_flow_value);
}

}  // namespace

bool store_flow(int x, int y, int k, float value) {
  if (!computed_result_fits(k, value)) return false;
  component_data.set(x, y, k, float_text(value));
  return true;
}

bool valve_mass_flow() {
  const float p1 = slot_float(wk_pressure_upstream);
  const float p2 = slot_float(wk_pressure_downstream);
  const float t = slot_float(wk_temperature_upstream);
  const float kv = slot_float(wk_kv);
  const float rho = slot_float(wk_density);
  float rho_n = slot_float(wk_normal_density);
  wk_medium_lookup = wk_medium;
  wk_state_lookup = wk_state;

  ValveFormula formula = ValveFormula::NONE;
  if (wk_medium.empty()) {
    if (wk_density.empty()) {
      formula = ValveFormula::IDEAL_GAS;
    } else if (rho >= GAS_DENSITY_LIMIT) {
      formula = ValveFormula::LIQUID;
    } else {
      rho_n = static_cast<float>(static_cast<double>(rho) * NORMAL_PRESSURE * t / p1 / NORMAL_TEMPERATURE);
      formula = ValveFormula::IDEAL_GAS;
    }
  } else if (wk_medium == MEDIUM_WATER) {
    if (wk_state == STATE_WATER) formula = ValveFormula::LIQUID;
    else if (wk_state == STATE_SATURATED_STEAM) formula = ValveFormula::SATURATED_STEAM;
  } else if (wk_medium == MEDIUM_THERMAL_OIL) {
    formula = ValveFormula::LIQUID;
  } else if (wk_medium == MEDIUM_AIR) {
    formula = ValveFormula::IDEAL_GAS;
  }

  // Each formula needs its inputs above 0; without them it would give 0 or no number at all.
  float m = 0.0f;
  bool inputs = false;
  switch (formula) {
    case ValveFormula::LIQUID:
      inputs = rho > 0.0f;
      m = liquid_flow(kv, p1, p2, rho);
      break;
    case ValveFormula::IDEAL_GAS:
      inputs = t > 0.0f && p1 > 0.0f && rho_n > 0.0f;
      m = ideal_gas_flow(kv, p1, p2, rho_n, t);
      break;
    case ValveFormula::SATURATED_STEAM:
      m = saturated_steam_flow(kv, p1, p2);
      inputs = wk_density_downstream_value > 0.0f;
      break;
    case ValveFormula::NONE:
      break;
  }
  wk_mass_flow_value = m;
  return inputs && std::isfinite(m);
}

bool compute_mass_flow_through_valve(int x, int y) {
  if (outlet_above_inlet()) return true;
  return valve_mass_flow() && store_flow(x, y, FIELD_MASS_FLOW, wk_mass_flow_value);
}

bool compute_volume_flow_through_valve(int x, int y) {
  if (outlet_above_inlet()) return true;
  if (!valve_mass_flow()) return false;
  const bool behind = wk_point_location == POINT_BEHIND_RESISTANCE && !wk_density_downstream.empty();
  const float rho = slot_float(behind ? wk_density_downstream : wk_density);
  if (!(rho > 0.0f)) return false;
  wk_volume_flow_value = wk_mass_flow_value / rho;
  return store_flow(x, y, FIELD_VOLUME_FLOW, wk_volume_flow_value);
}

bool compute_volume_flow_through_pipe(int x, int y) { return pipe_run_flow(x, y, FIELD_VOLUME_FLOW, false); }
bool compute_mass_flow_through_pipe(int x, int y) { return pipe_run_flow(x, y, FIELD_MASS_FLOW, false); }
bool compute_volume_flow_through_pipe_and_valves(int x, int y) { return pipe_run_flow(x, y, FIELD_VOLUME_FLOW, true); }
bool compute_mass_flow_through_pipe_and_valves(int x, int y) { return pipe_run_flow(x, y, FIELD_MASS_FLOW, true); }

bool compute_flow_through_resistance(int x, int y, int k) {
  if (!wk_diameter.empty()) return pipe_run_flow(x, y, k, !wk_kv.empty());
  return k == FIELD_VOLUME_FLOW ? compute_volume_flow_through_valve(x, y) : compute_mass_flow_through_valve(x, y);
}

bool compute_volume_flow_from_mass_flow(int x, int y) {
  const float rho = slot_float(wk_density);
  if (!(rho > 0.0f)) return false;
  wk_volume_flow_value = slot_float(wk_mass_flow) / rho;
  return store_flow(x, y, FIELD_VOLUME_FLOW, wk_volume_flow_value);
}

bool compute_mass_flow_from_volume_flow(int x, int y) {
  const float rho = slot_float(wk_density);
  if (!(rho > 0.0f)) return false;
  wk_mass_flow_value = slot_float(wk_volume_flow) * rho;
  return store_flow(x, y, FIELD_MASS_FLOW, wk_mass_flow_value);
}

bool compute_volume_flow_from_velocity(int x, int y) {
  const float d = slot_float(wk_diameter);
  if (!(d > 0.0f)) return false;
  wk_volume_flow_value = static_cast<float>(static_cast<double>(d) * d * VELOCITY_PI / 4.0 * slot_float(wk_velocity));
  return store_flow(x, y, FIELD_VOLUME_FLOW, wk_volume_flow_value);
}

}  // namespace veskaro
