// The conflicting-values check.
#include "topology/conflicting_values.h"

#include <string>

#include "app/messages.h"
#include "app/model/keys.h"
#include "app/model/model.h"
#include "queries/line_queries.h"
#include "queries/medium_queries.h"
#include "queries/phase_context.h"
#include "queries/workspace.h"

namespace veskaro {

namespace {

constexpr int MESSAGE_TWO_VALUES_BASE = 220;  // + the field
constexpr int MESSAGE_TWO_MEDIA = 250;

// The quantities in the order they are scanned. The temperature and the volume flow are
// prepared before their query (see below); every other field has one query.
constexpr int CHECKED_FIELDS[] = {
    FIELD_NOMINAL_DIAMETER,    FIELD_TEMPERATURE,        FIELD_VOLUME_FLOW,
    FIELD_MASS_FLOW,           FIELD_VELOCITY,           FIELD_DENSITY,
    FIELD_KINEMATIC_VISCOSITY, FIELD_DYNAMIC_VISCOSITY,  FIELD_PIPE_ROUGHNESS,
    FIELD_ADIABATIC_EXPONENT,  FIELD_SPECIFIC_HEAT,      FIELD_STANDARD_DENSITY,
    FIELD_HEAT_OF_EVAPORATION, FIELD_MEDIUM,
};

// The medium is compared as text; every other quantity as a number, so that values stored with
// sixteen or ten decimals, or written with another number of digits, agree when they are equal,
// and small values are told apart by their relative difference.
bool same_value(int k, const std::string& a, const std::string& b) {
  return k == FIELD_MEDIUM ? a == b : same_line_value(a, b);
}

// Asks the query of field k at (x, y). `liquid` chooses the volume-flow search.
void find_nearest_value(int k, int x, int y, bool liquid) {
  switch (k) {
    case FIELD_NOMINAL_DIAMETER: find_nearest_nominal_diameter(x, y); break;
    case FIELD_TEMPERATURE: find_nearest_temperature(x, y); break;
    case FIELD_VOLUME_FLOW:
      if (liquid) find_nearest_volume_flow(x, y);
      else find_nearest_volume_flow_at_same_conditions(x, y);
      break;
    case FIELD_MASS_FLOW: find_nearest_mass_flow(x, y); break;
    case FIELD_VELOCITY: find_nearest_velocity(x, y); break;
    case FIELD_DENSITY: find_nearest_density_at_same_conditions(x, y); break;
    case FIELD_KINEMATIC_VISCOSITY: find_nearest_kinematic_viscosity(x, y); break;
    case FIELD_DYNAMIC_VISCOSITY: find_nearest_dynamic_viscosity(x, y); break;
    case FIELD_PIPE_ROUGHNESS: find_nearest_pipe_roughness(x, y); break;
    case FIELD_ADIABATIC_EXPONENT: find_nearest_adiabatic_exponent(x, y); break;
    case FIELD_SPECIFIC_HEAT: find_nearest_specific_heat(x, y); break;
    case FIELD_STANDARD_DENSITY: find_nearest_standard_density(x, y); break;
    case FIELD_HEAT_OF_EVAPORATION: find_nearest_heat_of_evaporation(x, y); break;
    case FIELD_MEDIUM: find_nearest_medium(x, y); break;
    default: result_text.clear(); break;
  }
}

// The comparison at one cell; true when a message was shown.
bool value_conflicts(int k, int x, int y) {
  if (component_data.get(x, y, k).empty()) return false;
  // The temperature is compared only with values between the nearest temperature-changing
  // elements up- and downstream.
  if (k == FIELD_TEMPERATURE) bound_temperature_search(x, y);
  bool liquid = false;
  if (k == FIELD_VOLUME_FLOW) {
    find_phase_at_cell(x, y);
    liquid = result_text == PHASE_LIQUID;
  }
  const std::string own = component_data.get(x, y, k);
  component_data.set(x, y, k, "");
  find_nearest_value(k, x, y, liquid);
  component_data.set(x, y, k, own);
  if (result_text.empty()) return false;
  if (same_value(k, result_text, own)) return false;
  show_message(k == FIELD_MEDIUM ? MESSAGE_TWO_MEDIA : MESSAGE_TWO_VALUES_BASE + k, MARK_TWO_CELLS, x, y, found_x,
               found_y);
  return true;
}

}  // namespace

void check_conflicting_values() {
  for (int k : CHECKED_FIELDS)
    for (int x = 0; x < GRID_SIZE; ++x)
      for (int y = 0; y < GRID_SIZE; ++y)
        if (component_data.find(x, y) && value_conflicts(k, x, y)) return;
}

}  // namespace veskaro
