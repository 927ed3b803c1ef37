// The gathering and completion steps that the volume-flow and the mass-flow calculation share:
// what the clicked line section offers is copied into the workspace with the cells where it was
// found, and missing properties are completed from the property lookup.

#include <cstdint>
#include <string>

#include "app/messages.h"
#include "app/model/keys.h"
#include "app/model/model.h"
#include "hydraulics/flows.h"
#include "hydraulics/hydraulics.h"
#include "queries/identification.h"
#include "queries/line_queries.h"
#include "queries/medium_queries.h"
#include "queries/properties.h"
#include "queries/segment_queries.h"
#include "queries/workspace.h"
#include "topology/calc_point_walkers.h"

namespace veskaro {

namespace {

// The register into a slot and its cell pair.
void take(std::string& slot, std::int16_t& px, std::int16_t& py) {
  slot = result_text;
  take_found_cell(px, py);
}

void set_cell(std::int16_t& px, std::int16_t& py, int x, int y) {
  px = static_cast<std::int16_t>(x);
  py = static_cast<std::int16_t>(y);
}

// The temperature nearest to the first cell beyond the element at end 1 (upstream) or end 2;
// nothing is searched when the walk does not get past the element.
void temperature_beyond_element(int x, int y, bool upstream, std::string& slot, std::int16_t& px,
                                std::int16_t& py) {
  const int missed = upstream ? walk_past_upstream_element(x, y) : walk_past_downstream_element(x, y);
  if (missed != 0) {
    slot.clear();
    set_cell(px, py, x, y);
    return;
  }
  const int bx = found_x, by = found_y;
  find_nearest_temperature(bx, by);
  take(slot, px, py);
}

// Field 14 of an element's anchor.
std::string duty_of(std::string_view kind, int ax, int ay) {
  if (!is_flow_heat_element(kind) || !cell_on_grid(ax, ay)) return {};
  return component_data.get(ax, ay, FIELD_HEAT_DUTY);
}

// The density at both pressure points from lookups there; the one at the upstream point also
// becomes the density of the calculation when `replace_density` is set. A lookup that gives no
// density leaves the slots as they are.
void densities_at_pressure_points(std::string_view t1, std::string_view t2, bool replace_density) {
  wk_pressure_lookup = wk_pressure_upstream;
  wk_temperature_lookup = t1;
  look_up_medium_properties(wk_pressure_lookup, wk_temperature_lookup, wk_medium, wk_state);
  if (!wk_density_prop.empty()) {
    wk_density_upstream = wk_density_prop;
    if (replace_density) wk_density = wk_density_prop;
  }
  wk_pressure_lookup = wk_pressure_downstream;
  wk_temperature_lookup = t2;
  look_up_medium_properties(wk_pressure_lookup, wk_temperature_lookup, wk_medium, wk_state);
  if (!wk_density_prop.empty()) wk_density_downstream = wk_density_prop;
}

}  // namespace

bool gather_flow_section(int x, int y) {
  take_pressure_points(x, y);
  take_segment_direction(x, y);
  const int p1x = wk_pressure_upstream_x, p1y = wk_pressure_upstream_y;
  const int p2x = wk_pressure_downstream_x, p2y = wk_pressure_downstream_y;
  segment_has_pipe(p1x, p1y, p2x, p2y);
  wk_pipe_present = result_text;

  find_nominal_diameter_on_segment(p1x, p1y, p2x, p2y, x, y);
  if (result_text == DIAMETER_CONFLICT) {
    show_message(MSG_TWO_DIAMETERS, MARK_TWO_CELLS, diameter_check_first_x, diameter_check_first_y,
                 diameter_check_second_x, diameter_check_second_y);
    return false;
  }
  take(wk_diameter, wk_diameter_x, wk_diameter_y);

  wk_end1_kind.clear();
  find_heat_exchanging_element(x, y, SENSE_UPSTREAM);
  take(wk_end1_kind, wk_end1_kind_x, wk_end1_kind_y);
  wk_end2_kind.clear();
  find_heat_exchanging_element(x, y, SENSE_DOWNSTREAM);
  take(wk_end2_kind, wk_end2_kind_x, wk_end2_kind_y);
  return true;
}

void gather_flow_temperatures(int x, int y) {
  // A temperature taken over from an element later is asked at the calculation point, never at a
  // cell of an earlier calculation.
  set_cell(wk_temperature_upstream_x, wk_temperature_upstream_y, x, y);
  set_cell(wk_temperature_downstream_x, wk_temperature_downstream_y, x, y);

  if (is_exchanger_group(wk_end1_kind) || is_heater_cooler_group(wk_end1_kind)) {
    find_nearest_temperature(x, y);
    take(wk_temperature_stream1_outlet, wk_temperature_stream1_outlet_x, wk_temperature_stream1_outlet_y);
    temperature_beyond_element(x, y, true, wk_temperature_stream1_inlet, wk_temperature_stream1_inlet_x,
                               wk_temperature_stream1_inlet_y);
  } else if (wk_end1_kind == ELEMENT_EVAPORATOR_CONDENSER) {
    find_nearest_temperature(x, y);
    take(wk_temperature_vessel, wk_temperature_vessel_x, wk_temperature_vessel_y);
  } else {
    find_nearest_temperature(wk_pressure_upstream_x, wk_pressure_upstream_y);
    take(wk_temperature_upstream, wk_temperature_upstream_x, wk_temperature_upstream_y);
  }

  if (is_exchanger_group(wk_end2_kind) || is_heater_cooler_group(wk_end2_kind)) {
    find_nearest_temperature(x, y);
    take(wk_temperature_end2_stream1_inlet, wk_temperature_end2_stream1_inlet_x,
         wk_temperature_end2_stream1_inlet_y);
    temperature_beyond_element(x, y, false, wk_temperature_end2_stream1_outlet, wk_temperature_end2_stream1_outlet_x,
                               wk_temperature_end2_stream1_outlet_y);
  } else if (wk_end2_kind == ELEMENT_EVAPORATOR_CONDENSER) {
    find_nearest_temperature(x, y);
    take(wk_temperature_end2_vessel, wk_temperature_end2_vessel_x, wk_temperature_end2_vessel_y);
  } else {
    find_nearest_temperature(wk_pressure_downstream_x, wk_pressure_downstream_y);
    take(wk_temperature_downstream, wk_temperature_downstream_x, wk_temperature_downstream_y);
  }
}

void gather_flow_line_values(int x, int y) {
  const int p1x = wk_pressure_upstream_x, p1y = wk_pressure_upstream_y;
  const int p2x = wk_pressure_downstream_x, p2y = wk_pressure_downstream_y;

  find_nearest_volume_flow_at_same_conditions(x, y);
  take(wk_volume_flow, wk_volume_flow_x, wk_volume_flow_y);
  find_nearest_mass_flow(x, y);
  take(wk_mass_flow, wk_mass_flow_x, wk_mass_flow_y);
  find_nearest_velocity(x, y);
  take(wk_velocity, wk_velocity_x, wk_velocity_y);
  segment_has_valve(p1x, p1y, p2x, p2y);
  wk_valve_on_segment = result_text;
  find_combined_kv_on_segment(p1x, p1y, p2x, p2y);
  wk_kv = result_text;
  find_first_valve_on_segment(p1x, p1y, p2x, p2y);
  take_found_cell(wk_kv_x, wk_kv_y);
  sum_pipe_length_on_segment(p1x, p1y, p2x, p2y);
  take(wk_pipe_length, wk_pipe_length_x, wk_pipe_length_y);
  find_nearest_density_at_same_conditions(x, y);
  take(wk_density, wk_density_x, wk_density_y);
  find_nearest_kinematic_viscosity(x, y);
  take(wk_kinematic_viscosity, wk_kinematic_viscosity_x, wk_kinematic_viscosity_y);
  find_nearest_dynamic_viscosity(x, y);
  take(wk_dynamic_viscosity, wk_dynamic_viscosity_x, wk_dynamic_viscosity_y);
  wk_heat_power = duty_of(wk_end1_kind, wk_end1_kind_x, wk_end1_kind_y);
  wk_heat_power_end2 = duty_of(wk_end2_kind, wk_end2_kind_x, wk_end2_kind_y);
  sum_zeta_on_segment(p1x, p1y, p2x, p2y);
  wk_zeta = result_text;
  find_nearest_pipe_roughness(x, y);
  take(wk_roughness, wk_roughness_x, wk_roughness_y);
  find_nearest_specific_heat(x, y);
  take(wk_specific_heat, wk_specific_heat_x, wk_specific_heat_y);
  find_nearest_standard_density(x, y);
  take(wk_normal_density, wk_normal_density_x, wk_normal_density_y);
  find_nearest_heat_of_evaporation(x, y);
  take(wk_heat_of_evaporation, wk_heat_of_evaporation_x, wk_heat_of_evaporation_y);
  find_nearest_medium(x, y);
  wk_medium = result_text;
  find_nearest_state_not_across_exchangers(x, y);
  take(wk_state, wk_state_x, wk_state_y);
}

void complete_flow_properties(int x, int y, bool replace_density) {
  if (!wk_medium.empty() && !wk_state.empty()) {
    wk_pressure_lookup = lookup_pressure_for_section(x, y);
    // The temperature of the stream beside the calculation point where an element sits at an
    // end; the cell of the value taken over goes with it.
    if (is_exchanger_group(wk_end1_kind) || is_heater_cooler_group(wk_end1_kind)) {
      wk_temperature_upstream = wk_temperature_stream1_outlet;
      set_cell(wk_temperature_upstream_x, wk_temperature_upstream_y, wk_temperature_stream1_outlet_x,
               wk_temperature_stream1_outlet_y);
    } else if (wk_end1_kind == ELEMENT_EVAPORATOR_CONDENSER) {
      wk_temperature_upstream = wk_temperature_vessel;
      set_cell(wk_temperature_upstream_x, wk_temperature_upstream_y, wk_temperature_vessel_x, wk_temperature_vessel_y);
    }
    if (is_exchanger_group(wk_end2_kind) || is_heater_cooler_group(wk_end2_kind)) {
      wk_temperature_downstream = wk_temperature_end2_stream1_inlet;
      set_cell(wk_temperature_downstream_x, wk_temperature_downstream_y, wk_temperature_end2_stream1_inlet_x,
               wk_temperature_end2_stream1_inlet_y);
    } else if (wk_end2_kind == ELEMENT_EVAPORATOR_CONDENSER) {
      wk_temperature_downstream = wk_temperature_end2_vessel;
      set_cell(wk_temperature_downstream_x, wk_temperature_downstream_y, wk_temperature_end2_vessel_x,
               wk_temperature_end2_vessel_y);
    }
    wk_temperature_lookup = mean_or_known(wk_temperature_upstream, wk_temperature_downstream);
    look_up_medium_properties(wk_pressure_lookup, wk_temperature_lookup, wk_medium, wk_state);
    fill_density_from_lookup();
    fill_viscosities_from_lookup();
    fill_heat_properties_from_lookup();
    fill_standard_density_from_lookup();

    if (!wk_pressure_upstream.empty() && !wk_pressure_downstream.empty() && !wk_temperature_upstream.empty() &&
        !wk_temperature_downstream.empty())
      densities_at_pressure_points(wk_temperature_upstream, wk_temperature_downstream, replace_density);
  }
  if (wk_medium == MEDIUM_WATER && wk_state == STATE_SATURATED_STEAM && !wk_pressure_upstream.empty() &&
      !wk_pressure_downstream.empty())
    densities_at_pressure_points("", "", replace_density);
}

void flow_density_from_standard_density() {
  if (!wk_density.empty() || wk_normal_density.empty()) return;
  const double rho_n = slot_float(wk_normal_density);
  if (!wk_pressure_upstream.empty() && !wk_temperature_upstream.empty()) {
    wk_density = float_text(static_cast<float>(rho_n * 273.15 * slot_float(wk_pressure_upstream) /
                                               (slot_float(wk_temperature_upstream) * 101325.0)));
  } else if (!wk_pressure_downstream.empty() && !wk_temperature_downstream.empty()) {
    wk_density = float_text(static_cast<float>(rho_n * 273.15 * slot_float(wk_pressure_downstream) /
                                               (slot_float(wk_temperature_downstream) * 101325.0)));
  }
}

void flow_kinematic_viscosity_from_dynamic() {
  if (wk_kinematic_viscosity.empty() && !wk_dynamic_viscosity.empty() && !wk_density.empty())
    wk_kinematic_viscosity = float_text(slot_float(wk_dynamic_viscosity) / slot_float(wk_density));
}

}  // namespace veskaro
