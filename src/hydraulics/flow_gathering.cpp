// The gathering and completion steps that the volume-flow and the mass-flow calculation share:
// what the clicked line section offers is copied into the workspace with the cells where it was
// found, and missing properties are completed from the property lookup.

#include <cstdint>
#include <string>

#include "app/model/keys.h"
#include "app/model/model.h"
#include "hydraulics/flows.h"
#include "hydraulics/gathering.h"
#include "hydraulics/hydraulics.h"
#include "queries/properties.h"
#include "queries/workspace.h"
#include "topology/calc_point_walkers.h"

namespace veskaro {

namespace {

// The temperature slots of one end of the section: beside the calculation point and one element
// further when an exchanger, heater or cooler sits at that end, the vessel's when it is an
// evaporator/condenser, and at the pressure point when there is none.
struct EndTemperatures {
  bool upstream;
  const std::string& kind;
  WorkSlot beside;
  WorkSlot beyond;
  WorkSlot vessel;
  WorkSlot at_pressure_point;
};

EndTemperatures end1_temperatures() {
  return {true, wk_end1_kind, WK_SLOT(wk_temperature_stream1_outlet), WK_SLOT(wk_temperature_stream1_inlet),
          WK_SLOT(wk_temperature_vessel), WK_SLOT(wk_temperature_upstream)};
}

EndTemperatures end2_temperatures() {
  return {false, wk_end2_kind, WK_SLOT(wk_temperature_end2_stream1_inlet),
          WK_SLOT(wk_temperature_end2_stream1_outlet), WK_SLOT(wk_temperature_end2_vessel),
          WK_SLOT(wk_temperature_downstream)};
}

bool beside_an_exchanger_heater_or_cooler(const EndTemperatures& e) {
  return is_exchanger_group(e.kind) || is_heater_cooler_group(e.kind);
}

// The temperature nearest to the first cell beyond the element at the end; nothing is searched,
// and the cell is the calculation point, when the walk does not get past the element.
void temperature_beyond_element(int x, int y, const EndTemperatures& e) {
  const int missed = e.upstream ? walk_past_upstream_element(x, y) : walk_past_downstream_element(x, y);
  if (missed != 0) {
    e.beyond.text->clear();
    set_cell_pair(*e.beyond.x, *e.beyond.y, x, y);
    return;
  }
  gather_inputs(found_x, found_y, {{e.beyond, NEAREST_TEMPERATURE, AT_POINT, FOUND_CELL}});
}

void gather_end_temperatures(int x, int y, const EndTemperatures& e) {
  if (beside_an_exchanger_heater_or_cooler(e)) {
    gather_inputs(x, y, {{e.beside, NEAREST_TEMPERATURE, AT_POINT, FOUND_CELL}});
    temperature_beyond_element(x, y, e);
  } else if (e.kind == ELEMENT_EVAPORATOR_CONDENSER) {
    gather_inputs(x, y, {{e.vessel, NEAREST_TEMPERATURE, AT_POINT, FOUND_CELL}});
  } else {
    gather_inputs(x, y, {{e.at_pressure_point, NEAREST_TEMPERATURE,
                          e.upstream ? AT_UPSTREAM_POINT : AT_DOWNSTREAM_POINT, FOUND_CELL}});
  }
}

// Where an element sits at the end, the temperature of the stream beside the calculation point
// stands for the one at the pressure point; the cell of the value taken over goes with it.
void take_temperature_beside_point(const EndTemperatures& e) {
  const WorkSlot* from = nullptr;
  if (beside_an_exchanger_heater_or_cooler(e))
    from = &e.beside;
  else if (e.kind == ELEMENT_EVAPORATOR_CONDENSER)
    from = &e.vessel;
  else
    return;
  *e.at_pressure_point.text = *from->text;
  set_cell_pair(*e.at_pressure_point.x, *e.at_pressure_point.y, *from->x, *from->y);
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

// The section: its pressure points and direction, whether a pipe lies on it, its nominal diameter
// (false after message 221), and the heat elements at both ends.
bool gather_flow_section(int x, int y) {
  gather_line_section(x, y);
  return gather_inputs(x, y, {
      {WK_TEXT(wk_pipe_present), SEGMENT_HAS_PIPE, ON_SEGMENT, NO_CELL},
      {WK_SLOT(wk_diameter), NOMINAL_DIAMETER_ON_SEGMENT, ON_SEGMENT, FOUND_CELL},
      {WK_SLOT(wk_end1_kind), HEAT_EXCHANGING_ELEMENT_UPSTREAM, AT_POINT, FOUND_CELL},
      {WK_SLOT(wk_end2_kind), HEAT_EXCHANGING_ELEMENT_DOWNSTREAM, AT_POINT, FOUND_CELL},
  });
}

// The stream temperatures by the kinds of the elements at both ends.
void gather_flow_temperatures(int x, int y) {
  // A temperature taken over from an element later is asked at the calculation point, never at a
  // cell of an earlier calculation.
  set_cell_pair(wk_temperature_upstream_x, wk_temperature_upstream_y, x, y);
  set_cell_pair(wk_temperature_downstream_x, wk_temperature_downstream_y, x, y);
  gather_end_temperatures(x, y, end1_temperatures());
  gather_end_temperatures(x, y, end2_temperatures());
}

// The further values of the line in their fixed order; the heat duties of the elements at both
// ends come between the viscosities and the zeta sum.
void gather_flow_line_values(int x, int y) {
  gather_inputs(x, y, {
      {WK_SLOT(wk_volume_flow), NEAREST_VOLUME_FLOW_AT_SAME_CONDITIONS, AT_POINT, FOUND_CELL},
      {WK_SLOT(wk_mass_flow), NEAREST_MASS_FLOW, AT_POINT, FOUND_CELL},
      {WK_SLOT(wk_velocity), NEAREST_VELOCITY, AT_POINT, FOUND_CELL},
      {WK_TEXT(wk_valve_on_segment), SEGMENT_HAS_VALVE, ON_SEGMENT, NO_CELL},
      {WK_TEXT(wk_kv), COMBINED_KV_ON_SEGMENT, ON_SEGMENT, NO_CELL},
      {WK_CELL(wk_kv), FIRST_VALVE_ON_SEGMENT, ON_SEGMENT, FOUND_CELL},
      {WK_SLOT(wk_pipe_length), SUM_PIPE_LENGTH_ON_SEGMENT, ON_SEGMENT, FOUND_CELL},
      {WK_SLOT(wk_density), NEAREST_DENSITY_AT_SAME_CONDITIONS, AT_POINT, FOUND_CELL},
      {WK_SLOT(wk_kinematic_viscosity), NEAREST_KINEMATIC_VISCOSITY, AT_POINT, FOUND_CELL},
      {WK_SLOT(wk_dynamic_viscosity), NEAREST_DYNAMIC_VISCOSITY, AT_POINT, FOUND_CELL},
  });
  wk_heat_power = duty_of(wk_end1_kind, wk_end1_kind_x, wk_end1_kind_y);
  wk_heat_power_end2 = duty_of(wk_end2_kind, wk_end2_kind_x, wk_end2_kind_y);
  gather_inputs(x, y, {{WK_TEXT(wk_zeta), SUM_ZETA_ON_SEGMENT, ON_SEGMENT, NO_CELL}});
  gather_medium_data(x, y, FOUND_CELL);
}

}  // namespace

bool gather_flow_inputs(int x, int y, int k) {
  if (!cell_on_grid(x, y)) return false;
  reset_calc_working_set();
  component_data.set(x, y, k, "");
  if (!gather_flow_section(x, y)) return false;
  gather_flow_temperatures(x, y);
  gather_flow_line_values(x, y);
  return true;
}

void complete_flow_properties(int x, int y, bool replace_density) {
  if (!wk_medium.empty() && !wk_state.empty()) {
    wk_pressure_lookup = lookup_pressure_for_section(x, y);
    take_temperature_beside_point(end1_temperatures());
    take_temperature_beside_point(end2_temperatures());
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
  if (is_saturated_steam() && !wk_pressure_upstream.empty() && !wk_pressure_downstream.empty())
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
