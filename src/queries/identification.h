#pragma once
// Identification queries: questions about the line itself, each answered by one walk from a
// start cell. Answers are in result_text (and, where stated, found_x/found_y); the caller copies
// them at once. None shows a message; "" is the normal answer for nothing found. Every query
// leaves the walker state as its last step left it.
//
// A sense "bergauf" (SENSE_UPSTREAM) walks against the recorded flow (cell_flow_direction), any
// other text with it.
//
// Read: flow_sheet_grid, component_data (temperature, kv, zeta), cell_flow_direction, the tee port
// maps, wk_pressure_upstream_x/_y. Written: result_text, found_x/found_y where stated, the walker
// state and visited_marks. Every walk is bounded, also on a sheet that never passed the test.

#include <string_view>

namespace veskaro {

// The phase told by the first component up- or downstream that tells it: "fluessig" after a
// pump, at the bottom of an evaporator/condenser or behind a steam trap's outlet, "gasfoermig"
// after a fan or compressor, at the top of an evaporator/condenser or before a steam trap; ""
// when a vessel, tee, inlet or outlet comes first or the walk comes back to (x, y). The found
// pair and the visited marks are not cleared.
void find_phase_from_next_component(int x, int y, std::string_view sense);

// The nearest component up- or downstream that changes the stream's temperature: result_text :=
// its ELEMENT_ kind (keys.h), found pair := its anchor cell; "" and (0, 0) when a vessel, inlet,
// outlet or a tee that does not mix comes first. A valve counts ("Ventil") only for a phase
// "gasfoermig" or "unbekannt" and only when it has a kv or zeta value; an evaporator/condenser's
// main side is passed, its coil reported. Nothing is searched beyond an inlet upstream or an
// outlet downstream of the start cell.
void find_temperature_changing_element(int x, int y, std::string_view sense, std::string_view phase);

// The same for the heat-exchanging components only (jacket, coil, evaporator/condenser main side,
// exchangers, heaters, coolers); every tee ends the search.
void find_heat_exchanging_element(int x, int y, std::string_view sense);

// Walks against the flow from (x, y) to the upstream calculation point (wk_pressure_upstream_x,
// wk_pressure_upstream_y) and sets result_text to the direction in which a walk leaves that point
// towards (x, y): the nozzle word of a vessel, the recorded flow direction of a machine, steam
// trap or inlet, the way out of a tee. result_text is left as it was when the walk comes back to
// (x, y) or ends without meeting the point. The visited marks are emptied first.
void find_vessel_nozzle_upstream(int x, int y);

// The temperature of the content of the evaporator/condenser anchored at (x, y): its own field,
// else the nearest one above its top nozzle, else below its bottom nozzle. found pair := the
// value's cell, else the first pipe, inlet or outlet met above it, else (0, 0). The visited marks
// are emptied first.
void find_temperature_up_then_down(int x, int y);

}  // namespace veskaro
