// The data of the streams through a heat-transferring component: gathered from the line just
// outside each connection into the workspace, then completed from other values of the same
// stream, and the route by which the heat duty can still come from a stream balance.
#include <cstdint>
#include <string>
#include <string_view>

#include "app/model/keys.h"
#include "app/model/model.h"
#include "hydraulics/gathering.h"
#include "queries/line_queries.h"
#include "queries/properties.h"
#include "queries/workspace.h"
#include "thermal/thermal.h"
#include "thermal/thermal_steps.h"
#include "values/number_text.h"

namespace veskaro {

namespace {

// The slots of one end of a stream; its pressure carries the kind of the point found.
struct EndSlots {
  WorkSlot pressure;
  WorkSlot temperature;
  WorkSlot volume_flow;
  WorkSlot density;
  WorkSlot state;
};

// The slots of the values a stream has once.
struct StreamSlots {
  WorkSlot mass_flow;
  WorkSlot specific_heat;
  WorkSlot normal_density;
  WorkSlot heat_of_evaporation;
  WorkSlot medium;
};

EndSlots first_inlet() {
  // Stream 1 keeps the kind of its inlet pressure point with the line's upstream point.
  const WorkSlot pressure{&wk_pressure_stream1_inlet, &wk_pressure_stream1_inlet_x, &wk_pressure_stream1_inlet_y,
                         &wk_pressure_upstream_kind};
  return {pressure, WK_SLOT(wk_temperature_stream1_inlet), WK_SLOT(wk_volume_flow_stream1_inlet),
          WK_SLOT(wk_density_stream1_inlet), WK_TEXT(wk_state_stream1_inlet)};
}
EndSlots first_outlet() {
  // Stream 1 keeps the kind of its outlet pressure point with the line's downstream point.
  const WorkSlot pressure{&wk_pressure_stream1_outlet, &wk_pressure_stream1_outlet_x, &wk_pressure_stream1_outlet_y,
                         &wk_pressure_downstream_kind};
  return {pressure, WK_SLOT(wk_temperature_stream1_outlet), WK_SLOT(wk_volume_flow_stream1_outlet),
          WK_SLOT(wk_density_stream1_outlet), WK_TEXT(wk_state_stream1_outlet)};
}
EndSlots second_inlet() {
  return {WK_POINT(wk_pressure_stream2_inlet), WK_SLOT(wk_temperature_stream2_inlet),
          WK_SLOT(wk_volume_flow_stream2_inlet), WK_SLOT(wk_density_stream2_inlet), WK_TEXT(wk_state_stream2_inlet)};
}
EndSlots second_outlet() {
  return {WK_POINT(wk_pressure_stream2_outlet), WK_SLOT(wk_temperature_stream2_outlet),
          WK_SLOT(wk_volume_flow_stream2_outlet), WK_SLOT(wk_density_stream2_outlet), WK_TEXT(wk_state_stream2_outlet)};
}
StreamSlots first_stream() {
  return {WK_SLOT(wk_mass_flow), WK_SLOT(wk_specific_heat), WK_SLOT(wk_normal_density),
          WK_SLOT(wk_heat_of_evaporation), WK_TEXT(wk_medium)};
}
StreamSlots second_stream() {
  return {WK_SLOT(wk_mass_flow_stream2), WK_SLOT(wk_specific_heat_stream2), WK_SLOT(wk_normal_density_stream2),
          WK_SLOT(wk_heat_of_evaporation_stream2), WK_TEXT(wk_medium_stream2)};
}

// Copies the query result register into a slot and its cell pair.
void take(const WorkSlot& s) {
  *s.text = result_text;
  *s.x = found_x;
  *s.y = found_y;
}

void set_cell(const WorkSlot& s, int x, int y) { set_cell_pair(*s.x, *s.y, x, y); }

// The whole-number part of a density text above 200: a liquid density.
bool liquid_density(std::string_view density) { return read_whole_number(density, 0) > 200; }

// Gathers one end of a stream at (x, y), each value with its found cell. The inlet also takes the
// stream's single values; the outlet works with the medium its inlet found.
void gather_stream_end(int x, int y, bool inlet, const EndSlots& end, const StreamSlots& stream) {
  if (inlet) {
    gather_inputs(x, y, {
        {end.pressure, NEAREST_PRESSURE_UPSTREAM, AT_POINT, FOUND_CELL},
        {end.temperature, NEAREST_TEMPERATURE, AT_POINT, FOUND_CELL},
        {end.volume_flow, NEAREST_VOLUME_FLOW_AT_SAME_CONDITIONS, AT_POINT, FOUND_CELL},
        {stream.mass_flow, NEAREST_MASS_FLOW, AT_POINT, FOUND_CELL},
        {end.density, NEAREST_DENSITY_AT_SAME_CONDITIONS, AT_POINT, FOUND_CELL},
        {stream.specific_heat, NEAREST_SPECIFIC_HEAT, AT_POINT, FOUND_CELL},
        {stream.normal_density, NEAREST_STANDARD_DENSITY, AT_POINT, FOUND_CELL},
        {stream.heat_of_evaporation, NEAREST_HEAT_OF_EVAPORATION, AT_POINT, FOUND_CELL},
        {stream.medium, NEAREST_MEDIUM, AT_POINT, NO_CELL},
        {end.state, NEAREST_STATE_NOT_ACROSS_EXCHANGERS, AT_POINT, NO_CELL},
    });
  } else {
    gather_inputs(x, y, {
        {end.pressure, NEAREST_PRESSURE_DOWNSTREAM, AT_POINT, FOUND_CELL},
        {end.temperature, NEAREST_TEMPERATURE, AT_POINT, FOUND_CELL},
        {end.volume_flow, NEAREST_VOLUME_FLOW_AT_SAME_CONDITIONS, AT_POINT, FOUND_CELL},
        {end.density, NEAREST_DENSITY_AT_SAME_CONDITIONS, AT_POINT, FOUND_CELL},
        {end.state, NEAREST_STATE_NOT_ACROSS_EXCHANGERS, AT_POINT, NO_CELL},
    });
  }
  // The state on this side of the element; one found across exchangers only for water or gas.
  std::string& state = *end.state.text;
  take_state_across_exchangers(x, y, state);

  // A liquid density may come from further away, as long as the element is not crossed.
  std::string& density = *end.density.text;
  if (density.empty()) {
    find_nearest_density_not_across_element(x, y);
    if (!result_text.empty()) {
      if (liquid_density(result_text)) {
        take(end.density);
      } else {
        find_nearest_density_at_same_conditions(x, y);
        set_cell(end.density, found_x, found_y);
      }
    }
  }
  // So may the volume flow of a liquid end.
  if (end.volume_flow.text->empty() && (liquid_density(density) || state == STATE_WATER)) {
    find_nearest_volume_flow_not_across_element(x, y);
    if (!result_text.empty()) take(end.volume_flow);
  }

  const std::string& medium = *stream.medium.text;
  if (!medium.empty() && !state.empty()) {
    if (known(*end.pressure.text)) wk_pressure_lookup = *end.pressure.text;
    if (known(*end.temperature.text)) wk_temperature_lookup = *end.temperature.text;
    look_up_medium_properties(wk_pressure_lookup, wk_temperature_lookup, medium, state);
    if (density.empty()) density = wk_density_prop;
    if (inlet) {
      if (stream.specific_heat.text->empty()) *stream.specific_heat.text = wk_specific_heat_prop;
      if (stream.normal_density.text->empty()) *stream.normal_density.text = wk_normal_density_prop;
      if (stream.heat_of_evaporation.text->empty()) *stream.heat_of_evaporation.text = wk_heat_of_evaporation_prop;
    }
  }
}

// The pressure of a nozzle of vessel 151 by its side word: upstream into the inlet slot,
// downstream into the outlet slot, none for "". The slot filled, or nullptr.
std::string* gather_vessel_pressure(int x, int y, std::string_view side) {
  if (side == SIDE_INLET) {
    gather_inputs(x, y, {{WK_POINT(wk_pressure_vessel_inlet), NEAREST_PRESSURE_UPSTREAM, AT_POINT, FOUND_CELL}});
    return &wk_pressure_vessel_inlet;
  }
  if (side == SIDE_OUTLET) {
    gather_inputs(x, y, {{WK_POINT(wk_pressure_vessel_outlet), NEAREST_PRESSURE_DOWNSTREAM, AT_POINT, FOUND_CELL}});
    return &wk_pressure_vessel_outlet;
  }
  return nullptr;
}

// The property lookup of a side of vessel 151 with the vapour medium in `state`.
void look_up_vessel_side(const std::string* pressure, std::string_view state) {
  if (pressure != nullptr && known(*pressure)) wk_pressure_lookup = *pressure;
  if (known(wk_temperature_vessel)) wk_temperature_lookup = wk_temperature_vessel;
  look_up_medium_properties(wk_pressure_lookup, wk_temperature_lookup, wk_medium_vapour, state);
}

void place_end(const EndSlots& end, int x, int y) {
  set_cell(end.pressure, x, y);
  set_cell(end.temperature, x, y);
  set_cell(end.volume_flow, x, y);
  set_cell(end.density, x, y);
}

void place_stream(const StreamSlots& s, int x, int y) {
  set_cell(s.mass_flow, x, y);
  set_cell(s.specific_heat, x, y);
  set_cell(s.normal_density, x, y);
  set_cell(s.heat_of_evaporation, x, y);
}

void complete_states(std::string& inlet, std::string& outlet) {
  for (std::string_view state : {STATE_WATER, STATE_GAS}) {
    if (outlet.empty() && inlet == state) outlet = state;
    if (inlet.empty() && outlet == state) inlet = state;
  }
}

// When exactly one of the two texts is known, copies it to the other (inlet to outlet first).
void copy_between_ends(std::string& inlet, std::string& outlet) {
  if (outlet.empty() && known(inlet))
    outlet = inlet;
  else if (inlet.empty() && known(outlet))
    inlet = outlet;
}

// Ideal-gas density of one end from the stream's standard density.
void gas_density(std::string& density, const std::string& normal_density, const std::string& pressure,
                 const std::string& temperature) {
  if (!density.empty() || normal_density.empty() || pressure.empty() || temperature.empty()) return;
  const float value =
      slot_float(normal_density) * 273.15f * slot_float(pressure) / (slot_float(temperature) * 101325.0f);
  density = float_text(value);
}

// Mass flow := volume flow * density of the first end that has both, only while it is empty.
void mass_flow_from_ends(std::string& mass_flow, const std::string& v1, const std::string& d1,
                         const std::string& v2, const std::string& d2) {
  if (!mass_flow.empty()) return;
  if (known(v1) && known(d1))
    mass_flow = float_text(slot_float(v1) * slot_float(d1));
  else if (known(v2) && known(d2))
    mass_flow = float_text(slot_float(v2) * slot_float(d2));
}

}  // namespace

void gather_first_stream_inlet(int x, int y) { gather_stream_end(x, y, true, first_inlet(), first_stream()); }
void gather_first_stream_outlet(int x, int y) { gather_stream_end(x, y, false, first_outlet(), first_stream()); }
void gather_second_stream_inlet(int x, int y) { gather_stream_end(x, y, true, second_inlet(), second_stream()); }
void gather_second_stream_outlet(int x, int y) {
  gather_stream_end(x, y, false, second_outlet(), second_stream());
}

void place_first_stream_end(bool inlet, int x, int y) {
  place_end(inlet ? first_inlet() : first_outlet(), x, y);
  if (inlet) place_stream(first_stream(), x, y);
}

void place_second_stream_end(bool inlet, int x, int y) {
  place_end(inlet ? second_inlet() : second_outlet(), x, y);
  if (inlet) place_stream(second_stream(), x, y);
}

void place_vessel_side(bool vapour, int x, int y) {
  const auto cell = static_cast<std::int16_t>(x), row = static_cast<std::int16_t>(y);
  wk_temperature_vessel_x = cell, wk_temperature_vessel_y = row;
  if (vapour) {
    wk_volume_flow_vapour_x = cell, wk_volume_flow_vapour_y = row;
    wk_mass_flow_vapour_x = cell, wk_mass_flow_vapour_y = row;
    wk_density_vapour_x = cell, wk_density_vapour_y = row;
    wk_heat_of_evaporation_vapour_x = cell, wk_heat_of_evaporation_vapour_y = row;
  } else {
    wk_volume_flow_condensate_x = cell, wk_volume_flow_condensate_y = row;
    wk_density_condensate_x = cell, wk_density_condensate_y = row;
  }
}

std::string_view top_nozzle_side(std::string_view mode) {
  if (mode == MODE_EVAPORATOR) return SIDE_OUTLET;
  if (mode == MODE_CONDENSER) return SIDE_INLET;
  return "";
}

std::string_view bottom_nozzle_side(std::string_view mode) {
  if (mode == MODE_EVAPORATOR) return SIDE_INLET;
  if (mode == MODE_CONDENSER) return SIDE_OUTLET;
  return "";
}

void gather_steam_side(int x, int y, std::string_view side) {
  const std::string* pressure = gather_vessel_pressure(x, y, side);
  gather_inputs(x, y, {
      {WK_SLOT(wk_temperature_vessel), NEAREST_TEMPERATURE, AT_POINT, FOUND_CELL},
      {WK_SLOT(wk_volume_flow_vapour), NEAREST_VOLUME_FLOW_AT_SAME_CONDITIONS, AT_POINT, FOUND_CELL},
      {WK_SLOT(wk_mass_flow_vapour), NEAREST_MASS_FLOW, AT_POINT, FOUND_CELL},
      {WK_SLOT(wk_density_vapour), NEAREST_DENSITY_AT_SAME_CONDITIONS, AT_POINT, FOUND_CELL},
      {WK_SLOT(wk_heat_of_evaporation_vapour), NEAREST_HEAT_OF_EVAPORATION, AT_POINT, FOUND_CELL},
      {WK_TEXT(wk_medium_vapour), NEAREST_MEDIUM, AT_POINT, NO_CELL},
  });
  // The top of an evaporator/condenser always holds saturated steam.
  wk_state_vapour = STATE_SATURATED_STEAM;
  if (wk_medium_vapour.empty()) return;
  look_up_vessel_side(pressure, STATE_SATURATED_STEAM);
  if (wk_density_vapour.empty()) wk_density_vapour = wk_density_prop;
  if (wk_heat_of_evaporation_vapour.empty()) wk_heat_of_evaporation_vapour = wk_heat_of_evaporation_prop;
}

void gather_condensate_side(int x, int y, std::string_view side) {
  const std::string* pressure = gather_vessel_pressure(x, y, side);
  gather_inputs(x, y, {
      {WK_SLOT(wk_temperature_vessel), NEAREST_TEMPERATURE, AT_POINT, FOUND_CELL},
      {WK_SLOT(wk_volume_flow_condensate), NEAREST_VOLUME_FLOW, AT_POINT, FOUND_CELL},
      {WK_SLOT(wk_density_condensate), NEAREST_DENSITY, AT_POINT, FOUND_CELL},
  });
  // The bottom of an evaporator/condenser always holds condensate.
  wk_state_condensate = STATE_CONDENSATE;
  if (wk_medium_vapour.empty()) return;
  look_up_vessel_side(pressure, STATE_CONDENSATE);
  if (wk_density_condensate.empty()) wk_density_condensate = wk_density_prop;
  if (wk_heat_of_evaporation_vapour.empty()) wk_heat_of_evaporation_vapour = wk_heat_of_evaporation_prop;
}

void complete_stream_states() {
  complete_states(wk_state_stream1_inlet, wk_state_stream1_outlet);
  complete_states(wk_state_stream2_inlet, wk_state_stream2_outlet);
}

void complete_stream_data() {
  const bool liquid1 = wk_state_stream1_inlet == STATE_WATER || wk_state_stream1_outlet == STATE_WATER;
  const bool liquid2 = wk_state_stream2_inlet == STATE_WATER || wk_state_stream2_outlet == STATE_WATER;
  if (liquid1) copy_between_ends(wk_volume_flow_stream1_inlet, wk_volume_flow_stream1_outlet);
  if (liquid2) copy_between_ends(wk_volume_flow_stream2_inlet, wk_volume_flow_stream2_outlet);
  if (liquid1) copy_between_ends(wk_density_stream1_inlet, wk_density_stream1_outlet);
  if (liquid2) copy_between_ends(wk_density_stream2_inlet, wk_density_stream2_outlet);

  gas_density(wk_density_stream1_inlet, wk_normal_density, wk_pressure_stream1_inlet, wk_temperature_stream1_inlet);
  gas_density(wk_density_stream1_outlet, wk_normal_density, wk_pressure_stream1_outlet,
              wk_temperature_stream1_outlet);
  gas_density(wk_density_stream2_inlet, wk_normal_density_stream2, wk_pressure_stream2_inlet,
              wk_temperature_stream2_inlet);
  gas_density(wk_density_stream2_outlet, wk_normal_density_stream2, wk_pressure_stream2_outlet,
              wk_temperature_stream2_outlet);

  mass_flow_from_ends(wk_mass_flow, wk_volume_flow_stream1_inlet, wk_density_stream1_inlet,
                      wk_volume_flow_stream1_outlet, wk_density_stream1_outlet);
  mass_flow_from_ends(wk_mass_flow_stream2, wk_volume_flow_stream2_inlet, wk_density_stream2_inlet,
                      wk_volume_flow_stream2_outlet, wk_density_stream2_outlet);
  mass_flow_from_ends(wk_mass_flow_vapour, wk_volume_flow_vapour, wk_density_vapour, wk_volume_flow_condensate,
                      wk_density_condensate);
}

void choose_heat_duty_route() {
  const int first = count_known({&wk_pressure_stream1_inlet, &wk_temperature_stream1_inlet,
                                 &wk_volume_flow_stream1_inlet, &wk_mass_flow, &wk_density_stream1_inlet,
                                 &wk_specific_heat, &wk_normal_density, &wk_heat_of_evaporation, &wk_medium,
                                 &wk_pressure_stream1_outlet, &wk_temperature_stream1_outlet,
                                 &wk_volume_flow_stream1_outlet, &wk_density_stream1_outlet});
  const int second = count_known({&wk_pressure_stream2_inlet, &wk_temperature_stream2_inlet,
                                  &wk_volume_flow_stream2_inlet, &wk_mass_flow_stream2, &wk_density_stream2_inlet,
                                  &wk_specific_heat_stream2, &wk_normal_density_stream2,
                                  &wk_heat_of_evaporation_stream2, &wk_medium_stream2, &wk_state_stream2_inlet,
                                  &wk_pressure_stream2_outlet, &wk_temperature_stream2_outlet,
                                  &wk_volume_flow_stream2_outlet, &wk_density_stream2_outlet,
                                  &wk_state_stream2_outlet, &wk_mass_flow_vapour});
  if (first == 0)
    wk_heat_power_route = second == 0 ? ROUTE_NO_DATA : ROUTE_SECOND_STREAM;
  else
    wk_heat_power_route = second == 0 ? ROUTE_FIRST_STREAM : ROUTE_BOTH_STREAMS;
}

}  // namespace veskaro
