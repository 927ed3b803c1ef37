// The two computing steps of the pressure calculation: the pressure of one end of a line
// section from the other end's pressure, across the kv of the section's valves or across its
// pipe run.

#include <cmath>

#include "app/messages.h"
#include "app/model/keys.h"
#include "app/model/model.h"
#include "hydraulics/hydraulics.h"
#include "queries/line_queries.h"
#include "queries/properties.h"
#include "queries/workspace.h"
#include "values/number_text.h"

namespace veskaro {

namespace {

// Which end of the section the clicked cell is.
enum class ClickedPoint { UPSTREAM, DOWNSTREAM, NEITHER };

ClickedPoint clicked_point(int x, int y) {
  if (x == wk_pressure_upstream_x && y == wk_pressure_upstream_y) return ClickedPoint::UPSTREAM;
  if (x == wk_pressure_downstream_x && y == wk_pressure_downstream_y) return ClickedPoint::DOWNSTREAM;
  return ClickedPoint::NEITHER;
}

// Writes a pressure into the field that the kind of the clicked point names; a kind outside the
// table stores nothing. A pressure that is no finite number of at least 0 shows message 132.
void store_pressure(int x, int y, bool upstream_point, double pressure) {
  const std::string& kind = upstream_point ? wk_pressure_upstream_kind : wk_pressure_downstream_kind;
  const int k = pressure_field_of_kind(kind, upstream_point);
  if (k != 0) store_result(x, y, k, pressure, MSG_PRESSURE_NOT_POSSIBLE);
}

// A whole number of Pa as stored: ten decimals, all zeros.
std::string whole_pascal_text(long long pascal) { return computed_value_text(static_cast<double>(pascal)); }

// To the nearest whole Pa, ties to even; kept within what a long long holds.
long long rounded(double value) {
  constexpr double LIMIT = 9.0e15;
  if (!(value > -LIMIT)) return static_cast<long long>(-LIMIT);
  if (!(value < LIMIT)) return static_cast<long long>(LIMIT);
  return static_cast<long long>(std::nearbyint(value));
}

// A required prompt of the pressure steps: "" shows message 132 at (x, y).
bool ask_pressure_input(int x, int y, int px, int py, int missing, std::string& slot) {
  const PromptAnswer a = ask_required_into(px, py, FIELD_PRESSURE, missing, slot);
  if (a == PromptAnswer::UNKNOWN) show_message(MSG_PRESSURE_NOT_POSSIBLE, MARK_ONE_CELL, x, y, 0, 0);
  return a == PromptAnswer::VALUE;
}

// The density, asked for at its cell.
bool ask_density(int x, int y) {
  return ask_pressure_input(x, y, wk_density_x, wk_density_y, FIELD_DENSITY, wk_density);
}

// Steps 1 and 2 of both operations: the state from the density, else the density asked for.
bool derive_state_or_ask_density(int x, int y) {
  const float density = slot_float(wk_density), normal_density = slot_float(wk_normal_density);
  if (!known(wk_state) && density > PRESSURE_STEP_DENSITY_LIMIT) wk_state = STATE_WATER;
  if (!known(wk_state) && density > 0.0f && density < PRESSURE_STEP_DENSITY_LIMIT) wk_state = STATE_GAS;
  if (!known(wk_state) && normal_density > 0.0f && normal_density < PRESSURE_STEP_DENSITY_LIMIT)
    wk_state = STATE_GAS;
  if (!known(wk_state) && !known(wk_density) && !known(wk_normal_density)) return ask_density(x, y);
  return true;
}

// The temperature at the upstream point and the standard density, each asked for when empty.
bool ask_ideal_gas_inputs(int x, int y) {
  if (!known(wk_temperature_upstream) &&
      !ask_pressure_input(x, y, wk_temperature_upstream_x, wk_temperature_upstream_y, FIELD_TEMPERATURE,
                          wk_temperature_upstream))
    return false;
  if (!known(wk_normal_density) &&
      !ask_pressure_input(x, y, wk_normal_density_x, wk_normal_density_y, FIELD_STANDARD_DENSITY, wk_normal_density))
    return false;
  return true;
}

// Message 132 at the clicked point: its data give no pressure.
void pressure_not_possible(int x, int y) { show_message(MSG_PRESSURE_NOT_POSSIBLE, MARK_ONE_CELL, x, y, 0, 0); }

bool is_air() { return wk_medium == MEDIUM_AIR && wk_state == STATE_GAS; }

// The vapour density of saturated steam at a whole number of Pa, kept in wk_density_downstream.
double vapour_density_at(long long pascal) {
  look_up_medium_properties(whole_pascal_text(pascal), "", MEDIUM_WATER, STATE_SATURATED_STEAM);
  wk_density_downstream = wk_density_prop;
  wk_density_downstream_value = slot_float(wk_density_downstream);
  return wk_density_downstream_value;
}

void valve_kv_too_small() {
  show_message(MSG_VALVE_KV_TOO_SMALL, MARK_ONE_CELL, wk_smallest_kv_valve_x, wk_smallest_kv_valve_y, 0, 0);
}

}  // namespace

void compute_pressure_across_valve(int x, int y) {
  if (!derive_state_or_ask_density(x, y)) return;
  if (wk_state == STATE_GAS && !ask_ideal_gas_inputs(x, y)) return;
  // A line that is neither a gas nor saturated steam takes the liquid formula, which nothing but
  // its density can feed.
  if (!known(wk_density) && wk_state != STATE_GAS && !is_saturated_steam() && !ask_density(x, y)) return;

  if (!known(wk_mass_flow)) {
    if (wk_state == STATE_WATER) {
      find_nearest_volume_flow(x, y);
      wk_volume_flow = result_text;
    }
    if (!known(wk_volume_flow)) {
      PromptAnswer a = ask_helpful_into(wk_mass_flow_x, wk_mass_flow_y, FIELD_PRESSURE, FIELD_MASS_FLOW, wk_mass_flow);
      if (a == PromptAnswer::CANCEL) return;
      if (a == PromptAnswer::UNKNOWN) {
        a = ask_helpful_into(wk_volume_flow_x, wk_volume_flow_y, FIELD_PRESSURE, FIELD_VOLUME_FLOW, wk_volume_flow);
        if (a == PromptAnswer::CANCEL) return;
        if (a == PromptAnswer::UNKNOWN &&
            !ask_pressure_input(x, y, wk_mass_flow_x, wk_mass_flow_y, FIELD_MASS_FLOW, wk_mass_flow))
          return;
      }
    }
  }

  // A volume flow gives the mass flow only with the density.
  if (!known(wk_mass_flow) && !known(wk_density) && !ask_density(x, y)) return;

  const ClickedPoint clicked = clicked_point(x, y);
  if (clicked == ClickedPoint::NEITHER) return;
  const float density = slot_float(wk_density);
  const bool liquid = density >= PRESSURE_STEP_DENSITY_LIMIT;
  const bool steam = is_saturated_steam(), air = is_air();
  // Every other gas is taken as an ideal gas, which needs the temperature and standard density.
  if (!liquid && !steam && !air && !ask_ideal_gas_inputs(x, y)) return;

  const float p1 = slot_float(wk_pressure_upstream), p2 = slot_float(wk_pressure_downstream);
  const float t = slot_float(wk_temperature_upstream);
  const float normal_density = slot_float(wk_normal_density);
  const float kv = slot_float(wk_kv);
  if (!(kv > 0.0f)) {
    pressure_not_possible(x, y);
    return;
  }
  // The gas formulas divide by the temperature, which gives no pressure at 0 K.
  if (!liquid && !steam && !(t > 0.0f)) {
    pressure_not_possible(x, y);
    return;
  }
  const float m = known(wk_mass_flow) ? slot_float(wk_mass_flow) : slot_float(wk_volume_flow) * density;
  const float liquid_drop = static_cast<float>(std::pow(36.0 * m / kv, 2) * 1000000.0 / density);

  if (clicked == ClickedPoint::UPSTREAM) {
    if (liquid) {
      store_pressure(x, y, true, static_cast<double>(rounded(static_cast<double>(p2) + liquid_drop)));
      return;
    }
    const long long upper = rounded(2.1 * p2), message_limit = rounded(2.05 * p2);
    for (long long trial = rounded(p2);; trial += 1000) {
      // Past 2.1 p2 the valves pass the flow at no inlet pressure the search tries: with steps
      // of 1000 Pa that limit can come before the one at 2.05 p2 (p2 below 20000 Pa).
      if (trial > upper) {
        valve_kv_too_small();
        return;
      }
      const double rise = static_cast<double>(trial) - p2;
      const double vapour_density = steam ? vapour_density_at(trial) : 0.0;
      if (steam && !(vapour_density > 0.0)) {
        pressure_not_possible(x, y);  // the trial pressure lies outside the steam table
        return;
      }
      const double passed = steam ? kv * 2.8054e-5 * std::sqrt(rise * vapour_density)
                                  : kv * 1.456e-6 * std::sqrt(rise * p2 * normal_density / t);
      if (m < passed) {
        store_pressure(x, y, true, static_cast<double>(trial));
        return;
      }
      if (trial > message_limit) {
        valve_kv_too_small();
        return;
      }
    }
  }

  // The downstream point.
  if (liquid) {
    const long long outlet = rounded(static_cast<double>(p1) - liquid_drop);
    if (outlet < 0) {
      valve_kv_too_small();
      return;
    }
    store_pressure(x, y, false, static_cast<double>(outlet));
    return;
  }
  // Without a density at the inlet (its pressure outside the steam table) the critical flow of
  // steam is unknown: that is no case of a too small kv.
  if (steam && !(density > 0.0f)) {
    pressure_not_possible(x, y);
    return;
  }
  const double critical_flow = steam ? kv * 1.9837e-5 * std::sqrt(static_cast<double>(p1) * density)
                                     : kv * 7.281699e-7 * p1 * std::sqrt(static_cast<double>(normal_density) / t);
  const bool below_critical = steam ? 1.02 * m < critical_flow : m < critical_flow;
  if (!below_critical) {
    if (m > (steam ? 1.0 : 1.1) * critical_flow) {
      valve_kv_too_small();
      return;
    }
    store_pressure(x, y, false, static_cast<double>(rounded(p1 / 2.0)));
    return;
  }
  const long long lower = rounded(p1 / 2.2);
  const bool ideal_gas = !steam && !air;
  for (long long trial = rounded(p1);; trial -= 1000) {
    if (lower > trial) {
      valve_kv_too_small();
      return;
    }
    const double fall = static_cast<double>(p1) - trial;
    const double vapour_density = steam ? vapour_density_at(trial) : 0.0;
    if (steam && !(vapour_density > 0.0)) {
      pressure_not_possible(x, y);  // the trial pressure lies outside the steam table
      return;
    }
    const double passed = steam ? kv * 2.8054e-5 * std::sqrt(fall * vapour_density)
                                : kv * 1.456e-6 * std::sqrt(fall * trial * normal_density / t);
    if (m < (ideal_gas ? 1.0 : 1.01) * passed) {
      store_pressure(x, y, false, static_cast<double>(trial));
      return;
    }
    if (ideal_gas && 2.1 * trial < p1) {
      valve_kv_too_small();
      return;
    }
  }
}

void compute_pressure_across_pipe(int x, int y) {
  if (!derive_state_or_ask_density(x, y)) return;
  if (wk_state == STATE_GAS && !known(wk_density)) {
    if (!known(wk_pressure_upstream)) {
      if (!ask_pressure_input(x, y, wk_density_x, wk_density_y, FIELD_DENSITY, wk_density)) return;
    } else if (!ask_ideal_gas_inputs(x, y)) {
      return;
    }
  }

  // The density comes from the standard density only at a known inlet pressure and temperature;
  // otherwise it is asked for.
  if (!known(wk_density) &&
      !(known(wk_normal_density) && known(wk_temperature_upstream) && known(wk_pressure_upstream)) &&
      !ask_density(x, y))
    return;

  if (wk_state == STATE_WATER) {
    find_nearest_volume_flow(x, y);
    wk_volume_flow = result_text;
  }
  if (!known(wk_velocity) && !known(wk_volume_flow) && !known(wk_mass_flow)) {
    PromptAnswer a =
        ask_helpful_into(wk_volume_flow_x, wk_volume_flow_y, FIELD_PRESSURE, FIELD_VOLUME_FLOW, wk_volume_flow);
    if (a == PromptAnswer::CANCEL) return;
    if (a == PromptAnswer::UNKNOWN) {
      a = ask_helpful_into(wk_mass_flow_x, wk_mass_flow_y, FIELD_PRESSURE, FIELD_MASS_FLOW, wk_mass_flow);
      if (a == PromptAnswer::CANCEL) return;
      if (a == PromptAnswer::UNKNOWN &&
          !ask_pressure_input(x, y, wk_velocity_x, wk_velocity_y, FIELD_VELOCITY, wk_velocity))
        return;
    }
  }
  if (!known(wk_pipe_length) &&
      !ask_pressure_input(x, y, wk_pipe_length_x, wk_pipe_length_y, FIELD_PIPE_LENGTH, wk_pipe_length))
    return;
  if (!known(wk_kinematic_viscosity) && !known(wk_dynamic_viscosity)) {
    PromptAnswer a = ask_helpful_into(wk_dynamic_viscosity_x, wk_dynamic_viscosity_y, FIELD_PRESSURE,
                                      FIELD_DYNAMIC_VISCOSITY, wk_dynamic_viscosity);
    if (a == PromptAnswer::CANCEL) return;
    if (a == PromptAnswer::UNKNOWN) {
      a = ask_helpful_into(wk_kinematic_viscosity_x, wk_kinematic_viscosity_y, FIELD_PRESSURE,
                           FIELD_KINEMATIC_VISCOSITY, wk_kinematic_viscosity);
      if (a == PromptAnswer::CANCEL) return;
      if (a == PromptAnswer::UNKNOWN && !ask_pressure_input(x, y, wk_dynamic_viscosity_x, wk_dynamic_viscosity_y,
                                                            FIELD_DYNAMIC_VISCOSITY, wk_dynamic_viscosity))
        return;
    }
  }
  if (!known(wk_roughness) &&
      !ask_pressure_input(x, y, wk_roughness_x, wk_roughness_y, FIELD_PIPE_ROUGHNESS, wk_roughness))
    return;

  const float d = slot_float(wk_diameter);
  const float p1 = slot_float(wk_pressure_upstream), p2 = slot_float(wk_pressure_downstream);
  const float t = slot_float(wk_temperature_upstream);
  float density = slot_float(wk_density);
  if (!known(wk_density))
    density = static_cast<float>(static_cast<double>(slot_float(wk_normal_density)) * 273.15 * p1 /
                                 (static_cast<double>(t) * 101325.0));
  // A gas at 0 K or at 0 Pa has no density from its standard density, and the friction none to
  // work with.
  if (!(std::isfinite(density) && density > 0.0f)) {
    pressure_not_possible(x, y);
    return;
  }
  const double area = static_cast<double>(d) * d * HYDRAULIC_PI / 4.0;
  float velocity = slot_float(wk_velocity);
  if (!known(wk_velocity))
    velocity = static_cast<float>(known(wk_mass_flow) ? slot_float(wk_mass_flow) / density / area
                                                      : slot_float(wk_volume_flow) / area);
  float zeta = slot_float(wk_zeta);
  if (known(wk_kv)) zeta += valve_zeta_by_cross_section(d, slot_float(wk_kv));
  float kinematic_viscosity = slot_float(wk_kinematic_viscosity);
  if (!known(wk_kinematic_viscosity)) kinematic_viscosity = slot_float(wk_dynamic_viscosity) / density;

  wk_velocity_value = velocity;
  wk_diameter_value = d;
  wk_kinematic_viscosity_value = kinematic_viscosity;
  wk_roughness_value = slot_float(wk_roughness);
  wk_density_value = density;
  wk_pipe_length_value = slot_float(wk_pipe_length);
  wk_zeta_total_value = zeta;
  compute_pipe_pressure_drop();
  const float drop = wk_pressure_drop_value;
  if (!std::isfinite(drop)) {
    pressure_not_possible(x, y);
    return;
  }

  switch (clicked_point(x, y)) {
    case ClickedPoint::UPSTREAM:
      store_pressure(x, y, true, p2 + drop);
      return;
    case ClickedPoint::DOWNSTREAM: {
      float outlet = p1 - drop;
      const bool too_low = density > PRESSURE_STEP_DENSITY_LIMIT ? outlet < -10000.0f : outlet < p1 / 2.0f;
      if (too_low) {
        show_message(MSG_INLET_PRESSURE_TOO_LOW, MARK_ONE_CELL, wk_pressure_upstream_x, wk_pressure_upstream_y, 0, 0);
        return;
      }
      if (outlet < 0.0f) outlet = 0.0f;
      store_pressure(x, y, false, outlet);
      return;
    }
    case ClickedPoint::NEITHER:
      return;
  }
}

}  // namespace veskaro
