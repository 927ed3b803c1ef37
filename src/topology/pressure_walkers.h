#pragma once
// Pressure-point walkers: follow a line from a cell in a direction the caller chooses (the path
// walker decides every turn after that; recorded flow directions are not read) and stop at the
// first component that can carry a pressure, filled or not. Results go to the query result
// register: result_text (the pressure text as stored, "" when none or when the field is empty),
// found_pressure_kind (only when a component was reached), found_x, found_y (the walker's cell,
// also the nozzle cell of a vessel; (0, 0) when nothing was reached). On success walk_direction
// is reversed so that it leads from the found cell back along the walk.

#include <string_view>

namespace veskaro {

// What a pressure search reads on a cell it stops at: the record of the anchor at the cell minus
// (anchor_dx, anchor_dy), its field `field`, reported as `kind`.
struct PressurePoint {
  int anchor_dx = 0, anchor_dy = 0;
  int field = 0;
  std::string_view kind;
};

// The pressure point of a cell code for a search with the flow (with_flow: the field facing the
// start at machines and steam traps is the inlet side; outlets stop, inlets pass) or against it
// (the outlet side; inlets stop, outlets pass). False when the code is passed.
bool pressure_point_of(int code, bool with_flow, PressurePoint& point);

// Walks from (x, y) leaving in `direction`, with the flow.
void find_pressure_by_direction_downstream(int x, int y, std::string_view direction);
// Walks from (x, y) leaving in `direction`, against the flow; on success also sets
// segment_direction to the reversed walk direction.
void find_pressure_by_direction_upstream(int x, int y, std::string_view direction);

}  // namespace veskaro
