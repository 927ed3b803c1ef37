// The nominal diameter and the flow velocity of a pipe.

#include <cmath>

#include "app/messages.h"
#include "app/model/keys.h"
#include "app/model/model.h"
#include "hydraulics/hydraulics.h"
#include "queries/line_queries.h"
#include "queries/medium_queries.h"
#include "queries/phase_context.h"
#include "queries/properties.h"
#include "queries/segment_queries.h"
#include "queries/workspace.h"

namespace veskaro {

namespace {

// The liquid rules of a pipe calculation: a volume flow from beyond valves for a liquid (whole
// part of the density above 200, or water), whose cell is the query's found cell in any case; a
// density from beyond valves only when its whole part is above 200.
void take_liquid_values_beyond_valves(int x, int y) {
  if (!known(wk_volume_flow) && (whole_part_of_text(wk_density) > 200 || wk_state == STATE_WATER)) {
    find_nearest_volume_flow(x, y);
    wk_volume_flow = result_text;
    take_found_cell(wk_volume_flow_x, wk_volume_flow_y);
  }
  if (!known(wk_density)) {
    find_nearest_density(x, y);
    if (whole_part_of_text(result_text) > 200) {
      wk_density = result_text;
      take_found_cell(wk_density_x, wk_density_y);
    }
  }
}

// The state of the line, as gathered without crossing exchangers, completed by the rule across
// them.
void complete_state(int x, int y) {
  if (!known(wk_state)) take_line_state(x, y);
}

void set_cell(std::int16_t& px, std::int16_t& py, int x, int y) {
  px = static_cast<std::int16_t>(x);
  py = static_cast<std::int16_t>(y);
}

}  // namespace

void calc_nominal_diameter(int x, int y) {
  if (!cell_on_grid(x, y)) return;
  reset_calc_working_set();
  component_data.set(x, y, FIELD_NOMINAL_DIAMETER, "");

  find_nearest_nominal_diameter(x, y);
  wk_diameter = result_text;
  take_found_cell(wk_diameter_x, wk_diameter_y);
  take_pressure_points(x, y);
  take_segment_direction(x, y);
  find_nearest_temperature(x, y);
  wk_temperature = result_text;
  take_found_cell(wk_temperature_x, wk_temperature_y);
  find_nearest_volume_flow_at_same_conditions(x, y);
  wk_volume_flow = result_text;
  set_cell(wk_volume_flow_x, wk_volume_flow_y, x, y);
  find_nearest_mass_flow(x, y);
  wk_mass_flow = result_text;
  set_cell(wk_mass_flow_x, wk_mass_flow_y, x, y);
  find_nearest_velocity(x, y);
  wk_velocity = result_text;
  set_cell(wk_velocity_x, wk_velocity_y, x, y);
  find_nearest_density_at_same_conditions(x, y);
  wk_density = result_text;
  take_found_cell(wk_density_x, wk_density_y);
  find_nearest_medium(x, y);
  wk_medium = result_text;
  find_nearest_state_not_across_exchangers(x, y);
  wk_state = result_text;

  // A diameter elsewhere on the line is copied as it stands.
  if (known(wk_diameter)) {
    component_data.set(x, y, FIELD_NOMINAL_DIAMETER, wk_diameter);
    return;
  }

  complete_state(x, y);
  take_liquid_values_beyond_valves(x, y);

  if (known(wk_medium) && known(wk_state)) {
    look_up_medium_properties(lookup_pressure_for_section(x, y), wk_temperature, wk_medium, wk_state);
    fill_density_from_lookup();
    fill_viscosities_from_lookup();
    fill_standard_density_from_lookup();
  }

  if (!known(wk_volume_flow) && known(wk_mass_flow) && known(wk_density))
    wk_volume_flow = float_text(slot_float(wk_mass_flow) / slot_float(wk_density));

  // The prompts, each tested after the answers before it.
  const int target = FIELD_NOMINAL_DIAMETER;
  auto required = [&](int px, int py, int missing, std::string& slot) {
    const PromptAnswer a = ask_required_into(px, py, target, missing, slot);
    if (a == PromptAnswer::UNKNOWN) show_message(MSG_DIAMETER_NOT_POSSIBLE, MARK_ONE_CELL, x, y, 0, 0);
    return a == PromptAnswer::VALUE;
  };
  if (!known(wk_volume_flow) && known(wk_mass_flow) && !known(wk_density)) {
    if (ask_helpful_into(wk_density_x, wk_density_y, target, FIELD_DENSITY, wk_density) == PromptAnswer::CANCEL) return;
  }
  if (!known(wk_volume_flow) && !known(wk_mass_flow) && known(wk_density)) {
    if (ask_helpful_into(wk_mass_flow_x, wk_mass_flow_y, target, FIELD_MASS_FLOW, wk_mass_flow) ==
        PromptAnswer::CANCEL)
      return;
  }
  if (!known(wk_volume_flow) && !known(wk_mass_flow) && !known(wk_density)) {
    if (ask_helpful_into(wk_volume_flow_x, wk_volume_flow_y, target, FIELD_VOLUME_FLOW, wk_volume_flow) ==
        PromptAnswer::CANCEL)
      return;
  }
  if (!known(wk_volume_flow) && !known(wk_mass_flow) && !known(wk_density)) {
    if (!required(wk_volume_flow_x, wk_volume_flow_y, FIELD_VOLUME_FLOW, wk_volume_flow)) return;
  }
  if (!known(wk_volume_flow) && known(wk_density) && !known(wk_mass_flow)) {
    if (!required(wk_volume_flow_x, wk_volume_flow_y, FIELD_VOLUME_FLOW, wk_volume_flow)) return;
  }
  if (!known(wk_velocity)) {
    if (!required(wk_velocity_x, wk_velocity_y, FIELD_VELOCITY, wk_velocity)) return;
  }

  const float v = slot_float(wk_velocity);
  float volume_flow = 0.0f;
  if (known(wk_volume_flow) && known(wk_velocity)) {
    volume_flow = slot_float(wk_volume_flow);
  } else if (known(wk_mass_flow) && known(wk_density) && known(wk_velocity)) {
    volume_flow = slot_float(wk_mass_flow) / slot_float(wk_density);
  } else {
    // A mass flow without a density, which the user did not know either.
    show_message(MSG_DIAMETER_NOT_POSSIBLE, MARK_ONE_CELL, x, y, 0, 0);
    return;
  }
  wk_diameter_value = static_cast<float>(std::sqrt(4.0 * volume_flow / v / HYDRAULIC_PI));
  component_data.set(x, y, FIELD_NOMINAL_DIAMETER, float_text(wk_diameter_value));
}

void calc_velocity(int x, int y) {
  if (!cell_on_grid(x, y)) return;
  reset_calc_working_set();
  component_data.set(x, y, FIELD_VELOCITY, "");

  take_pressure_points(x, y);
  take_segment_direction(x, y);
  find_nominal_diameter_on_segment(wk_pressure_upstream_x, wk_pressure_upstream_y, wk_pressure_downstream_x,
                                   wk_pressure_downstream_y, x, y);
  if (result_text == DIAMETER_CONFLICT) {
    show_message(MSG_TWO_DIAMETERS, MARK_TWO_CELLS, diameter_check_first_x, diameter_check_first_y,
                 diameter_check_second_x, diameter_check_second_y);
    return;
  }
  wk_diameter = result_text;
  take_found_cell(wk_diameter_x, wk_diameter_y);

  find_nearest_temperature(wk_pressure_upstream_x, wk_pressure_upstream_y);
  wk_temperature_upstream = result_text;
  take_found_cell(wk_temperature_upstream_x, wk_temperature_upstream_y);
  find_nearest_temperature(wk_pressure_downstream_x, wk_pressure_downstream_y);
  wk_temperature_downstream = result_text;
  take_found_cell(wk_temperature_downstream_x, wk_temperature_downstream_y);
  find_nearest_volume_flow_at_same_conditions(x, y);
  wk_volume_flow = result_text;
  set_cell(wk_volume_flow_x, wk_volume_flow_y, x, y);
  find_nearest_mass_flow(x, y);
  wk_mass_flow = result_text;
  set_cell(wk_mass_flow_x, wk_mass_flow_y, x, y);
  find_nearest_velocity(x, y);
  wk_velocity = result_text;
  take_found_cell(wk_velocity_x, wk_velocity_y);
  find_nearest_density_at_same_conditions(x, y);
  wk_density = result_text;
  take_found_cell(wk_density_x, wk_density_y);
  find_nearest_medium(x, y);
  wk_medium = result_text;
  find_nearest_state_not_across_exchangers(x, y);
  wk_state = result_text;

  // A velocity on the same pipe run is copied as it stands.
  if (known(wk_velocity)) {
    component_data.set(x, y, FIELD_VELOCITY, wk_velocity);
    return;
  }

  complete_state(x, y);
  take_liquid_values_beyond_valves(x, y);

  if (!known(wk_diameter)) {
    const PromptAnswer a = ask_required_into(wk_diameter_x, wk_diameter_y, FIELD_VELOCITY, FIELD_NOMINAL_DIAMETER,
                                             wk_diameter);
    if (a == PromptAnswer::UNKNOWN) show_message(MSG_VELOCITY_NOT_POSSIBLE, MARK_ONE_CELL, x, y, 0, 0);
    if (a != PromptAnswer::VALUE) return;
  }

  if (known(wk_medium) && known(wk_state)) {
    look_up_medium_properties(lookup_pressure_for_section(x, y),
                              mean_or_known(wk_temperature_upstream, wk_temperature_downstream), wk_medium, wk_state);
    fill_density_from_lookup();
    fill_viscosities_from_lookup();
    fill_heat_properties_from_lookup();
    fill_standard_density_from_lookup();
  }

  const double dn = slot_float(wk_diameter);
  const double area_times_four = dn * dn * HYDRAULIC_PI;
  float volume_flow = 0.0f;
  if (known(wk_volume_flow)) {
    volume_flow = slot_float(wk_volume_flow);
  } else if (known(wk_mass_flow) && known(wk_density)) {
    volume_flow = slot_float(wk_mass_flow) / slot_float(wk_density);
  } else {
    const PromptAnswer a = ask_required_into(wk_volume_flow_x, wk_volume_flow_y, FIELD_VELOCITY, FIELD_VOLUME_FLOW,
                                             wk_volume_flow);
    if (a == PromptAnswer::UNKNOWN) show_message(MSG_VELOCITY_NOT_POSSIBLE, MARK_ONE_CELL, x, y, 0, 0);
    if (a != PromptAnswer::VALUE) return;
    volume_flow = slot_float(wk_volume_flow);
  }
  wk_velocity_value = static_cast<float>(4.0 * volume_flow / area_times_four);
  component_data.set(x, y, FIELD_VELOCITY, float_text(wk_velocity_value));
}

}  // namespace veskaro
