// The zeta value and the kv value of a valve.

#include <cmath>

#include "app/messages.h"
#include "app/model/keys.h"
#include "app/model/model.h"
#include "hydraulics/gathering.h"
#include "hydraulics/hydraulics.h"
#include "queries/properties.h"
#include "queries/workspace.h"
#include "values/field_ranges.h"
#include "values/number_text.h"

namespace veskaro {

namespace {

// The density of an ideal gas from its standard density: rhoN 273.15 p / (T 101325).
float ideal_gas_density(float normal_density, float p, float t) {
  return static_cast<float>(static_cast<double>(normal_density) * 273.15 * p / (static_cast<double>(t) * 101325.0));
}

// The vapour density of saturated steam at `pressure` (Pa text) into wk_density_downstream.
float vapour_density_at(const std::string& pressure) {
  look_up_medium_properties(pressure, "", MEDIUM_WATER, STATE_SATURATED_STEAM);
  wk_density_downstream = wk_density_prop;
  wk_density_downstream_value = slot_float(wk_density_downstream);
  return wk_density_downstream_value;
}

// Stores a computed kv in the valve. A kv that the field cannot hold (equal pressures before and
// after, no flow, the other valves of the section passing the flow on their own, a vapour density
// outside the steam table, a kv above the largest the field takes) shows message 137 instead.
void store_kv(int x, int y, float kv) {
  if (store_result(x, y, FIELD_KV, kv, MSG_KV_NOT_POSSIBLE)) wk_kv_value = kv;
}

}  // namespace

void calc_zeta(int x, int y) {
  if (!cell_on_grid(x, y)) return;
  reset_calc_working_set();
  component_data.set(x, y, FIELD_ZETA, "");
  if (!take_section_and_diameter(x, y)) return;
  wk_kv_here = component_data.get(x, y, FIELD_KV);

  if (wk_diameter_x == 0 && wk_diameter_y == 0) {
    show_message(MSG_ZETA_NEEDS_PIPE, MARK_ONE_CELL, x, y, 0, 0);
    return;
  }
  auto required = [&](int px, int py, int missing, std::string& slot) {
    const PromptAnswer a = ask_required_into(px, py, FIELD_ZETA, missing, slot);
    if (a == PromptAnswer::UNKNOWN) show_message(MSG_ZETA_NOT_POSSIBLE, MARK_ONE_CELL, x, y, 0, 0);
    return a == PromptAnswer::VALUE;
  };
  if (!known(wk_diameter) && !required(wk_diameter_x, wk_diameter_y, FIELD_NOMINAL_DIAMETER, wk_diameter)) return;
  if (!known(wk_kv_here) && !required(x, y, FIELD_KV, wk_kv_here)) return;
  if (!compute_zeta_from_kv(x, y)) show_message(MSG_ZETA_NOT_POSSIBLE, MARK_ONE_CELL, x, y, 0, 0);
}

void calc_kv(int x, int y) {
  if (!cell_on_grid(x, y)) return;
  reset_calc_working_set();
  component_data.set(x, y, FIELD_KV, "");
  if (!take_section_and_diameter(x, y)) return;
  const int x1 = wk_pressure_upstream_x, y1 = wk_pressure_upstream_y;
  const int x2 = wk_pressure_downstream_x, y2 = wk_pressure_downstream_y;

  // Gathering on the section; every cell pair is the found cell, and the smallest-kv valve is the
  // valve itself while no other valve of the section carries a kv.
  gather_inputs(x, y, {
      {WK_SLOT(wk_temperature_upstream), NEAREST_TEMPERATURE, AT_UPSTREAM_POINT, FOUND_CELL},
      {WK_SLOT(wk_temperature_downstream), NEAREST_TEMPERATURE, AT_DOWNSTREAM_POINT, FOUND_CELL},
      {WK_SLOT(wk_volume_flow), VOLUME_FLOW_ON_SEGMENT, ON_SEGMENT, FOUND_CELL},
      {WK_SLOT(wk_mass_flow), NEAREST_MASS_FLOW, AT_POINT, FOUND_CELL},
      {WK_TEXT(wk_kv), COMBINED_KV_ON_SEGMENT, ON_SEGMENT, NO_CELL},
      {WK_CELL(wk_smallest_kv_valve), SMALLEST_KV_VALVE_ON_SEGMENT, ON_SEGMENT, FOUND_CELL_OR_POINT},
      {WK_TEXT(wk_valve_count), COUNT_VALVES_WITH_KV_ON_SEGMENT, ON_SEGMENT, NO_CELL},
      {WK_SLOT(wk_pipe_length), SUM_PIPE_LENGTH_ON_SEGMENT, ON_SEGMENT, FOUND_CELL},
      {WK_SLOT(wk_density), NEAREST_DENSITY_AT_SAME_CONDITIONS, AT_POINT, FOUND_CELL},
      {WK_SLOT(wk_kinematic_viscosity), NEAREST_KINEMATIC_VISCOSITY, AT_POINT, FOUND_CELL},
      {WK_SLOT(wk_dynamic_viscosity), NEAREST_DYNAMIC_VISCOSITY, AT_POINT, FOUND_CELL},
      {WK_TEXT(wk_zeta_pipes), SUM_PIPE_ZETA_ON_SEGMENT, ON_SEGMENT, NO_CELL},
      {WK_TEXT(wk_zeta), SUM_ZETA_ON_SEGMENT, ON_SEGMENT, NO_CELL},
  });
  gather_medium_data(x, y, NO_CELL);
  wk_valve_count_value = static_cast<std::int16_t>(round_half_even(read_decimal_number(wk_valve_count)));

  // The state and liquid rules: a liquid's volume flow may come from beyond valves, and else from
  // the tee balances.
  complete_state_and_liquid_values(x, y, true);

  // The valve's own zeta gives the kv at once when the diameter is known.
  const std::string& own_zeta = component_data.get(x, y, FIELD_ZETA);
  if (known(own_zeta)) {
    if (!known(wk_diameter) &&
        ask_helpful_into(wk_diameter_x, wk_diameter_y, FIELD_KV, FIELD_NOMINAL_DIAMETER, wk_diameter) ==
            PromptAnswer::CANCEL)
      return;
    if (known(wk_diameter)) {
      wk_zeta_here = own_zeta;
      // An own zeta of 0 would need an endless kv, a very large one a kv below the smallest.
      if (!compute_kv_from_zeta(x, y)) show_message(MSG_KV_NOT_POSSIBLE, MARK_ONE_CELL, x, y, 0, 0);
      return;
    }
  }

  auto required = [&](int px, int py, int missing, std::string& slot) {
    const PromptAnswer a = ask_required_into(px, py, FIELD_KV, missing, slot);
    if (a == PromptAnswer::UNKNOWN) show_message(MSG_KV_NOT_POSSIBLE, MARK_ONE_CELL, x, y, 0, 0);
    return a == PromptAnswer::VALUE;
  };
  auto asked_field = [](std::string_view kind, bool upstream) {
    const int k = pressure_field_of_kind(kind, upstream);
    return k != 0 ? k : static_cast<int>(FIELD_PRESSURE);
  };
  if (!known(wk_pressure_upstream) &&
      !required(x1, y1, asked_field(wk_pressure_upstream_kind, true), wk_pressure_upstream))
    return;
  if (!known(wk_pressure_downstream) &&
      !required(x2, y2, asked_field(wk_pressure_downstream_kind, false), wk_pressure_downstream))
    return;
  if (slot_float(wk_pressure_downstream) > slot_float(wk_pressure_upstream)) {
    show_message(MSG_OUTLET_ABOVE_INLET, MARK_TWO_CELLS, x1, y1, x2, y2);
    return;
  }

  look_up_section_properties(x, y);

  // An ideal gas's density from its standard density at either pressure point.
  if (!known(wk_density) && known(wk_normal_density) && known(wk_pressure_upstream) && known(wk_temperature_upstream))
    wk_density = float_text(ideal_gas_density(slot_float(wk_normal_density), slot_float(wk_pressure_upstream),
                                              slot_float(wk_temperature_upstream)));
  if (!known(wk_density) && known(wk_normal_density) && known(wk_pressure_downstream) &&
      known(wk_temperature_downstream))
    wk_density = float_text(ideal_gas_density(slot_float(wk_normal_density), slot_float(wk_pressure_downstream),
                                              slot_float(wk_temperature_downstream)));

  if (!known(wk_density) && !known(wk_normal_density)) {
    PromptAnswer a = ask_helpful_into(wk_density_x, wk_density_y, FIELD_KV, FIELD_DENSITY, wk_density);
    if (a == PromptAnswer::CANCEL) return;
    if (a == PromptAnswer::UNKNOWN) {
      a = ask_helpful_into(wk_normal_density_x, wk_normal_density_y, FIELD_KV, FIELD_STANDARD_DENSITY,
                           wk_normal_density);
      if (a == PromptAnswer::CANCEL) return;
      if (a == PromptAnswer::UNKNOWN && !required(wk_density_x, wk_density_y, FIELD_DENSITY, wk_density)) return;
    }
  }

  if (!known(wk_volume_flow) && !known(wk_mass_flow)) {
    PromptAnswer a = ask_helpful_into(wk_mass_flow_x, wk_mass_flow_y, FIELD_KV, FIELD_MASS_FLOW, wk_mass_flow);
    if (a == PromptAnswer::CANCEL) return;
    if (a == PromptAnswer::UNKNOWN) {
      a = ask_helpful_into(wk_volume_flow_x, wk_volume_flow_y, FIELD_KV, FIELD_VOLUME_FLOW, wk_volume_flow);
      if (a == PromptAnswer::CANCEL) return;
      if (a == PromptAnswer::UNKNOWN && !required(wk_mass_flow_x, wk_mass_flow_y, FIELD_MASS_FLOW, wk_mass_flow))
        return;
    }
  }

  if (!known(wk_diameter)) {
    // Every gas but saturated steam takes the ideal-gas formula, which needs the temperature at
    // the inlet and the standard density, whatever the line says of its medium.
    const bool steam = is_saturated_steam();
    if (slot_float(wk_density) < GAS_DENSITY_LIMIT && !steam) {
      if (!known(wk_temperature_upstream) && !required(wk_temperature_upstream_x, wk_temperature_upstream_y,
                                                       FIELD_TEMPERATURE, wk_temperature_upstream))
        return;
      if (!known(wk_normal_density) &&
          !required(wk_normal_density_x, wk_normal_density_y, FIELD_STANDARD_DENSITY, wk_normal_density))
        return;
    }
    compute_kv_from_flow(x, y);
    return;
  }

  if (!known(wk_volume_flow) && known(wk_mass_flow))
    wk_volume_flow = float_text(slot_float(wk_mass_flow) / slot_float(wk_density));
  if (!known(wk_pipe_length) && !required(wk_pipe_length_x, wk_pipe_length_y, FIELD_PIPE_LENGTH, wk_pipe_length))
    return;
  if (!known(wk_kinematic_viscosity)) {
    if (!known(wk_dynamic_viscosity)) {
      const PromptAnswer a = ask_helpful_into(wk_kinematic_viscosity_x, wk_kinematic_viscosity_y, FIELD_KV,
                                              FIELD_KINEMATIC_VISCOSITY, wk_kinematic_viscosity);
      if (a == PromptAnswer::CANCEL) return;
      if (a == PromptAnswer::UNKNOWN &&
          !required(wk_dynamic_viscosity_x, wk_dynamic_viscosity_y, FIELD_DYNAMIC_VISCOSITY, wk_dynamic_viscosity))
        return;
    }
    if (!known(wk_kinematic_viscosity))
      wk_kinematic_viscosity = float_text(slot_float(wk_dynamic_viscosity) / slot_float(wk_density));
  }
  if (!known(wk_roughness) && !required(wk_roughness_x, wk_roughness_y, FIELD_PIPE_ROUGHNESS, wk_roughness)) return;
  solve_kv_with_pipe(x, y);
}

void compute_kv_from_flow(int x, int y) {
  const float p1 = slot_float(wk_pressure_upstream), p2 = slot_float(wk_pressure_downstream);
  const float t = slot_float(wk_temperature_upstream);
  const float density = slot_float(wk_density), normal_density = slot_float(wk_normal_density);
  const float kv_others = slot_float(wk_kv);
  float m = slot_float(wk_mass_flow);
  const float v = slot_float(wk_volume_flow);
  const bool critical = p2 < p1 / 2.0f;

  double kv_total = 0.0;
  if (density >= GAS_DENSITY_LIMIT) {
    if (!known(wk_mass_flow)) m = v * density;
    kv_total = 36000.0 * m / std::sqrt(static_cast<double>(p1 - p2) * density);
  } else if (is_saturated_steam()) {
    const std::string lookup_pressure = critical ? computed_value_text(p1 / 2.0) : wk_pressure_downstream;
    const float vapour_density = vapour_density_at(lookup_pressure);
    // Only a volume flow is known: it counts at the line's density, else at the vapour density.
    if (!known(wk_mass_flow)) m = v * (density > 0.0f ? density : vapour_density);
    kv_total = critical ? m / (1.9837e-5 * std::sqrt(static_cast<double>(p1) * vapour_density))
                        : m / (2.8054e-5 * std::sqrt(static_cast<double>(p1 - p2) * vapour_density));
  } else {
    if (!known(wk_mass_flow)) m = v * ideal_gas_density(normal_density, p1, t);
    kv_total = critical ? m / (7.281699e-7 * p1 * std::sqrt(static_cast<double>(normal_density) / t))
                        : m / (1.456e-6 * std::sqrt(static_cast<double>(p1 - p2) * p2 * normal_density / t));
  }
  const float kv_needed = static_cast<float>(kv_total);

  float kv = kv_needed;
  if (wk_valve_count_value > 0) {
    if (kv_others < kv_needed) {
      show_message(MSG_VALVE_KV_TOO_SMALL, MARK_ONE_CELL, wk_smallest_kv_valve_x, wk_smallest_kv_valve_y, 0, 0);
      return;
    }
    kv = static_cast<float>(1.0 / std::sqrt(1.0 / (static_cast<double>(kv_needed) * kv_needed) -
                                            1.0 / (static_cast<double>(kv_others) * kv_others)));
  }
  store_kv(x, y, kv);
}

void solve_kv_with_pipe(int x, int y) {
  const float dn = slot_float(wk_diameter);
  const float p1 = slot_float(wk_pressure_upstream), p2 = slot_float(wk_pressure_downstream);
  const float zeta_pipes = slot_float(wk_zeta_pipes);
  wk_diameter_value = dn;
  wk_pipe_length_value = slot_float(wk_pipe_length);
  wk_density_value = slot_float(wk_density);
  wk_kinematic_viscosity_value = slot_float(wk_kinematic_viscosity);
  wk_roughness_value = slot_float(wk_roughness);
  wk_velocity_value = static_cast<float>(4.0 * slot_float(wk_volume_flow) / (static_cast<double>(dn) * dn) / HYDRAULIC_PI);

  const float available = (wk_density_value < GAS_DENSITY_LIMIT && p2 < p1 / 2.0f) ? p1 / 2.0f : p1 - p2;
  wk_pressure_drop_available_value = available;
  wk_zeta_total_value = zeta_pipes;
  compute_pipe_pressure_drop();
  if (available < wk_pressure_drop_value) {
    show_message(MSG_PIPE_ALONE_TOO_MUCH, MARK_ONE_CELL, x, y, 0, 0);
    return;
  }
  // Without flow every kv gives a drop of 0, so the flow fixes no kv (as in the valve alone); the
  // search would answer its smallest kv whenever the difference is below 1 kPa.
  if (!(wk_velocity_value > 0.0f)) {
    show_message(MSG_KV_NOT_POSSIBLE, MARK_ONE_CELL, x, y, 0, 0);
    return;
  }

  float kv = dn * dn;
  float step = 8.0f;
  float drop = 0.0f;
  auto drop_at = [&](float trial) {
    wk_zeta_total_value = zeta_pipes + valve_zeta_by_cross_section(dn, trial);
    compute_pipe_pressure_drop();
    return wk_pressure_drop_value;
  };
  // The largest kv the field can hold; a valve that would need more cannot be given a kv.
  const float largest_kv = static_cast<float>(field_upper_bound(FIELD_KV));
  for (int pass = 0; pass < KV_SEARCH_PASSES; ++pass) {
    // Each inner loop also ends when its step no longer changes kv (a step too small for a
    // float of that size), and lowering ends at the smallest kv, 0.1: a kv of any size is
    // reached, and a drop that stays below the difference (no flow) cannot hold the search.
    if (available > drop) {
      for (;;) {
        const float before = kv;
        kv -= step;
        const bool at_smallest = kv < 0.0f;
        if (at_smallest) kv = 0.1f;
        drop = drop_at(kv);
        if (!(available >= drop) || at_smallest || kv == before) break;
      }
    } else {
      for (;;) {
        const float before = kv;
        kv += step;
        drop = drop_at(kv);
        if (!(available <= drop) || kv == before) break;
        if (kv > largest_kv) {
          show_message(MSG_KV_NOT_POSSIBLE, MARK_ONE_CELL, x, y, 0, 0);
          return;
        }
      }
    }
    if (std::trunc(static_cast<double>(drop) / 1000.0) == std::trunc(static_cast<double>(available) / 1000.0)) {
      store_kv(x, y, kv);
      return;
    }
    step /= 2.0f;
  }
  // No kv brings the drop into the same kilopascal as the difference (no flow, for instance).
  show_message(MSG_KV_NOT_POSSIBLE, MARK_ONE_CELL, x, y, 0, 0);
}

}  // namespace veskaro
