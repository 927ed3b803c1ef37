#pragma once
// The nearest-value line queries: from a start cell, find the nearest component along the
// connected line whose field holds a value.
//
// Every query takes the start cell (x, y) and leaves its answer in the query result register:
// result_text is the value exactly as stored ("" when nothing was found), found_x/found_y the
// cell where it stands, or the fallback cell at which a caller asks the user for the value, or
// (0, 0) for no cell. found_code and found_pressure_kind are not touched.
//
// How a query searches: the start cell's own field first; then one path per exit of the start
// component, in the fixed exit order, each followed to its end before the next exit is tried.
// The first cell met whose field is set wins, whatever its component; otherwise the member's own
// stop rules decide where a path ends and which cells become the fallback. The visited marks are
// emptied at the start of every walking query and marked along the paths; the walker state and
// exit_found are left as the last walk left them. Callers copy the register at once: the next
// query of any kind overwrites it.
//
// Reads flow_sheet_grid, component_data, cell_flow_direction and the side maps (through the walker
// and the exit order); writes result_text, found_x, found_y, visited_marks, walk_x, walk_y,
// walk_direction and exit_found. No query shows a message or fails; every walk is bounded.

#include <string_view>

namespace veskaro {

void find_nearest_nominal_diameter(int x, int y);
// Temperature; a path also ends on the anchor cells of the elements at end 1 and end 2
// (wk_end1_kind_x/_y, wk_end2_kind_x/_y).
void find_nearest_temperature(int x, int y);
// Temperature without crossing a valve that has a kv or zeta value.
void find_nearest_temperature_not_across_valves(int x, int y);
void find_nearest_volume_flow(int x, int y);
// Volume flow without crossing components that change pressure or temperature.
void find_nearest_volume_flow_at_same_conditions(int x, int y);
// Volume flow without crossing the heat element anchored at (wk_end1_kind_x, wk_end1_kind_y).
void find_nearest_volume_flow_not_across_element(int x, int y);
void find_nearest_mass_flow(int x, int y);
void find_nearest_velocity(int x, int y);
void find_nearest_density(int x, int y);
void find_nearest_density_at_same_conditions(int x, int y);
void find_nearest_density_not_across_element(int x, int y);
void find_nearest_kinematic_viscosity(int x, int y);
void find_nearest_dynamic_viscosity(int x, int y);
void find_nearest_pipe_roughness(int x, int y);
void find_nearest_adiabatic_exponent(int x, int y);
void find_nearest_specific_heat(int x, int y);
void find_nearest_standard_density(int x, int y);
void find_nearest_heat_of_evaporation(int x, int y);

// These three never search: result_text := "", found pair := (x, y); nothing else changes, so
// their callers always ask for the value at the start cell.
void find_nearest_molar_heat_capacity(int x, int y);
void find_nearest_van_der_waals_a(int x, int y);
void find_nearest_van_der_waals_b(int x, int y);

// The connection cells of the heat elements (jacket ports of 121, coil ports of 151, the ports
// of the exchangers 201, 221, 251, 281, and the heaters and coolers themselves). True when
// `code` is one of them; the anchor of its element is then (x, y) minus the cell's offset,
// written to anchor_x, anchor_y.
bool heat_element_connection_anchor(int code, int x, int y, int& anchor_x, int& anchor_y);

// Whether two value texts of one quantity on a line name the same value. They are compared as
// numbers, since one value is stored with sixteen decimals when typed and with ten when
// computed: equal within a relative 1e-4 of the larger, or within 1e-10, the last decimal of a
// computed value. A text reads as read_decimal_number reads it.
bool same_line_value(std::string_view a, std::string_view b);

}  // namespace veskaro
