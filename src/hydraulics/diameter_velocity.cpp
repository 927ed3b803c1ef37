// The nominal diameter and the flow velocity of a pipe.

#include <cmath>

#include "app/messages.h"
#include "app/model/keys.h"
#include "app/model/model.h"
#include "hydraulics/gathering.h"
#include "hydraulics/hydraulics.h"
#include "queries/properties.h"
#include "queries/workspace.h"

namespace veskaro {

// Fills the nominal diameter of (x, y) as sqrt(4 V / v / HYDRAULIC_PI) from volume flow V and
// velocity v, with V taken as mass flow over density where only those are known and the user asked
// for what is still missing. Example: V 0.01 and v 2 give 4 V / v = 0.02 before the division by
// HYDRAULIC_PI and the root.
void calc_nominal_diameter(int x, int y) {
  if (!cell_on_grid(x, y)) return;
  // The working set is reset and the field emptied before gathering, so neither an earlier
  // calculation's values nor the old result can be found again as inputs.
  reset_calc_working_set();
  component_data.set(x, y, FIELD_NOMINAL_DIAMETER, "");

  gather_inputs(x, y, {{WK_SLOT(wk_diameter), NEAREST_NOMINAL_DIAMETER, AT_POINT, FOUND_CELL}});
  gather_line_section(x, y);
  gather_inputs(x, y, {
      {WK_SLOT(wk_temperature), NEAREST_TEMPERATURE, AT_POINT, FOUND_CELL},
      {WK_SLOT(wk_volume_flow), NEAREST_VOLUME_FLOW_AT_SAME_CONDITIONS, AT_POINT, POINT_CELL},
      {WK_SLOT(wk_mass_flow), NEAREST_MASS_FLOW, AT_POINT, POINT_CELL},
      {WK_SLOT(wk_velocity), NEAREST_VELOCITY, AT_POINT, POINT_CELL},
      {WK_SLOT(wk_density), NEAREST_DENSITY_AT_SAME_CONDITIONS, AT_POINT, FOUND_CELL},
      {WK_TEXT(wk_medium), NEAREST_MEDIUM, AT_POINT, NO_CELL},
      {WK_TEXT(wk_state), NEAREST_STATE_NOT_ACROSS_EXCHANGERS, AT_POINT, NO_CELL},
  });

  // A diameter elsewhere on the line is copied as it stands.
  if (known(wk_diameter)) {
    component_data.set(x, y, FIELD_NOMINAL_DIAMETER, wk_diameter);
    return;
  }

  complete_state_and_liquid_values(x, y, false);

  // Without both medium and state no lookup runs, and density and viscosities stay as gathered.
  if (known(wk_medium) && known(wk_state)) {
    look_up_medium_properties(lookup_pressure_for_section(x, y), wk_temperature, wk_medium, wk_state);
    fill_density_from_lookup();
    fill_viscosities_from_lookup();
    fill_standard_density_from_lookup();
  }

  // Deriving V before the prompts means none of them fires when mass flow and density are both
  // known.
  if (!known(wk_volume_flow) && known(wk_mass_flow) && known(wk_density))
    wk_volume_flow = float_text(slot_float(wk_mass_flow) / slot_float(wk_density));

  // The prompts, each tested after the answers before it.
  const int target = FIELD_NOMINAL_DIAMETER;
  // Asks for a value the calculation cannot do without: UNKNOWN shows the not-possible message,
  // CANCEL ends silently, and only VALUE lets it go on.
  auto required = [&](int px, int py, int missing, std::string& slot) {
    const PromptAnswer a = ask_required_into(px, py, target, missing, slot);
    if (a == PromptAnswer::UNKNOWN) show_message(MSG_DIAMETER_NOT_POSSIBLE, MARK_ONE_CELL, x, y, 0, 0);
    return a == PromptAnswer::VALUE;
  };
  // The helpful prompts ask for whichever of volume flow, mass flow and density completes the
  // trio; CANCEL ends the calculation, any other answer falls through to the next test.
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
  // Reached when the helpful prompt for the volume flow brought no value: it is now asked as
  // required.
  if (!known(wk_volume_flow) && !known(wk_mass_flow) && !known(wk_density)) {
    if (!required(wk_volume_flow_x, wk_volume_flow_y, FIELD_VOLUME_FLOW, wk_volume_flow)) return;
  }
  // A density with no mass flow gives no volume flow, so the volume flow is required here too.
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
  // A volume flow of 0 gives no diameter, a velocity of 0 none that is finite; a diameter above
  // 100 m none the field keeps.
  wk_diameter_value = static_cast<float>(std::sqrt(4.0 * volume_flow / v / HYDRAULIC_PI));
  store_result(x, y, FIELD_NOMINAL_DIAMETER, wk_diameter_value, MSG_DIAMETER_NOT_POSSIBLE);
}

// Fills the velocity of (x, y) as 4 V / (dn² · HYDRAULIC_PI) from diameter dn and volume flow V,
// with V from mass flow over density or asked. Example: dn 0.1 and V 0.02 give 0.08 / (0.01 ·
// HYDRAULIC_PI).
void calc_velocity(int x, int y) {
  if (!cell_on_grid(x, y)) return;
  reset_calc_working_set();
  component_data.set(x, y, FIELD_VELOCITY, "");

  // When the section or its diameter cannot be taken, the calculation ends with the field already
  // emptied.
  if (!take_section_and_diameter(x, y)) return;
  gather_inputs(x, y, {
      {WK_SLOT(wk_temperature_upstream), NEAREST_TEMPERATURE, AT_UPSTREAM_POINT, FOUND_CELL},
      {WK_SLOT(wk_temperature_downstream), NEAREST_TEMPERATURE, AT_DOWNSTREAM_POINT, FOUND_CELL},
      {WK_SLOT(wk_volume_flow), NEAREST_VOLUME_FLOW_AT_SAME_CONDITIONS, AT_POINT, POINT_CELL},
      {WK_SLOT(wk_mass_flow), NEAREST_MASS_FLOW, AT_POINT, POINT_CELL},
      {WK_SLOT(wk_velocity), NEAREST_VELOCITY, AT_POINT, FOUND_CELL},
      {WK_SLOT(wk_density), NEAREST_DENSITY_AT_SAME_CONDITIONS, AT_POINT, FOUND_CELL},
      {WK_TEXT(wk_medium), NEAREST_MEDIUM, AT_POINT, NO_CELL},
      {WK_TEXT(wk_state), NEAREST_STATE_NOT_ACROSS_EXCHANGERS, AT_POINT, NO_CELL},
  });

  // A velocity on the same pipe run is copied as it stands.
  if (known(wk_velocity)) {
    component_data.set(x, y, FIELD_VELOCITY, wk_velocity);
    return;
  }

  complete_state_and_liquid_values(x, y, false);

  if (!known(wk_diameter)) {
    const PromptAnswer a = ask_required_into(wk_diameter_x, wk_diameter_y, FIELD_VELOCITY, FIELD_NOMINAL_DIAMETER,
                                             wk_diameter);
    if (a == PromptAnswer::UNKNOWN) show_message(MSG_VELOCITY_NOT_POSSIBLE, MARK_ONE_CELL, x, y, 0, 0);
    if (a != PromptAnswer::VALUE) return;
  }

  look_up_section_properties(x, y);

  const double dn = slot_float(wk_diameter);
  // This is four times the cross-section; the factor 4 in the formula below cancels it.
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
  // A pipe without flow has no velocity the field keeps (its range starts above 0, and files rely
  // on that), a diameter of 0 none that is finite: both end with message 136.
  wk_velocity_value = static_cast<float>(4.0 * volume_flow / area_times_four);
  store_result(x, y, FIELD_VELOCITY, wk_velocity_value, MSG_VELOCITY_NOT_POSSIBLE);
}

}  // namespace veskaro
