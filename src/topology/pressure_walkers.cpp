/*
 * Walks along a line until the walker stands on a cell whose code has a pressure point for the
 * chosen sense, then fills the query result register from that point's anchor record.
 * PRESSURE_STOPS maps code ranges to an anchor offset and a field per sense, and pressure_point_of
 * picks the matching row. Both public finders run the same walk and differ only in with_flow. The
 * walk moves through the walker state it shares with the path walker, so it overwrites walk_x,
 * walk_y and walk_direction.
 */
#include "topology/pressure_walkers.h"

#include "queries/workspace.h"
#include "topology/codes.h"
#include "topology/walker.h"

namespace veskaro {

namespace {

// Marks a sense in which the codes pass: outlets 621 to 624 stop only a search with the flow,
// inlets 611 to 614 only one against it.
constexpr int NOT_A_STOP = -1;

// One row per group of cell codes: offset to the anchor whose record is read, and the field and
// kind for a search with the flow and against it.
struct PressureStopRow {
  int first_code, last_code;
  int anchor_dx, anchor_dy;
  int field_with_flow;
  std::string_view kind_with_flow;
  int field_against_flow;
  std::string_view kind_against_flow;
};

// Example: code 184 has offset (3, 0), so a stop on it at (20, 7) reads FIELD_PRESSURE of the
// record at (17, 7). A pump 311 reports its inlet pressure as PRESSURE_PUMP_SUCTION with the flow
// and its outlet pressure as PRESSURE_PUMP_DISCHARGE against it.
constexpr PressureStopRow PRESSURE_STOPS[] = {
    // vessel anchors and nozzle cells
    {101, 101, 0, 0, FIELD_PRESSURE, PRESSURE_NORMAL, FIELD_PRESSURE, PRESSURE_NORMAL},
    {121, 121, 0, 0, FIELD_PRESSURE, PRESSURE_NORMAL, FIELD_PRESSURE, PRESSURE_NORMAL},
    {181, 181, 0, 0, FIELD_PRESSURE, PRESSURE_NORMAL, FIELD_PRESSURE, PRESSURE_NORMAL},
    {102, 102, 1, 0, FIELD_PRESSURE, PRESSURE_NORMAL, FIELD_PRESSURE, PRESSURE_NORMAL},
    {122, 122, 1, 0, FIELD_PRESSURE, PRESSURE_NORMAL, FIELD_PRESSURE, PRESSURE_NORMAL},
    {182, 182, 1, 0, FIELD_PRESSURE, PRESSURE_NORMAL, FIELD_PRESSURE, PRESSURE_NORMAL},
    {183, 183, 2, 0, FIELD_PRESSURE, PRESSURE_NORMAL, FIELD_PRESSURE, PRESSURE_NORMAL},
    {184, 184, 3, 0, FIELD_PRESSURE, PRESSURE_NORMAL, FIELD_PRESSURE, PRESSURE_NORMAL},
    {114, 114, 1, 4, FIELD_PRESSURE, PRESSURE_NORMAL, FIELD_PRESSURE, PRESSURE_NORMAL},
    {134, 134, 1, 4, FIELD_PRESSURE, PRESSURE_NORMAL, FIELD_PRESSURE, PRESSURE_NORMAL},
    {192, 192, 1, 2, FIELD_PRESSURE, PRESSURE_NORMAL, FIELD_PRESSURE, PRESSURE_NORMAL},
    {194, 194, 3, 2, FIELD_PRESSURE, PRESSURE_NORMAL, FIELD_PRESSURE, PRESSURE_NORMAL},
    // pumps, displacement pumps, fans, compressors
    {311, 314, 0, 0, FIELD_INLET_PRESSURE, PRESSURE_PUMP_SUCTION, FIELD_OUTLET_PRESSURE, PRESSURE_PUMP_DISCHARGE},
    {331, 334, 0, 0, FIELD_INLET_PRESSURE, PRESSURE_PUMP_SUCTION, FIELD_OUTLET_PRESSURE, PRESSURE_PUMP_DISCHARGE},
    {351, 354, 0, 0, FIELD_INLET_PRESSURE, PRESSURE_PUMP_SUCTION, FIELD_OUTLET_PRESSURE, PRESSURE_PUMP_DISCHARGE},
    {371, 374, 0, 0, FIELD_INLET_PRESSURE, PRESSURE_PUMP_SUCTION, FIELD_OUTLET_PRESSURE, PRESSURE_PUMP_DISCHARGE},
    // steam traps
    {461, 464, 0, 0, FIELD_TRAP_INLET_PRESSURE, PRESSURE_TRAP_INLET, FIELD_TRAP_OUTLET_PRESSURE, PRESSURE_TRAP_OUTLET},
    // tees, outlets, inlets
    {511, 514, 0, 0, FIELD_PRESSURE, PRESSURE_NORMAL, FIELD_PRESSURE, PRESSURE_NORMAL},
    {621, 624, 0, 0, FIELD_PRESSURE, PRESSURE_NORMAL, NOT_A_STOP, ""},
    {611, 614, 0, 0, NOT_A_STOP, "", FIELD_PRESSURE, PRESSURE_NORMAL},
};

void walk_to_pressure_point(int x, int y, std::string_view direction, bool with_flow) {
  // Reset first, so a walk that finds nothing leaves "" and (0, 0) rather than an earlier search's
  // result.
  result_text.clear();
  found_x = 0;
  found_y = 0;
  walk_direction = direction;
  walk_x = static_cast<std::int16_t>(x);
  walk_y = static_cast<std::int16_t>(y);
  WalkGuard guard;
  for (;;) {
    // A walker that cannot move on (or a walk past the budget) finds nothing.
    if (!guarded_step(guard)) return;
    PressurePoint p;
    if (pressure_point_of(code_at(walk_x, walk_y), with_flow, p)) {
      const int ax = walk_x - p.anchor_dx, ay = walk_y - p.anchor_dy;
      // When the anchor offset leads off the grid, the stop still counts, with an empty text but a
      // set position and kind.
      result_text = cell_on_grid(ax, ay) ? component_data.get(ax, ay, p.field) : std::string();
      found_pressure_kind = p.kind;
      // The reported cell is the walker's own cell, not the anchor, so callers map nozzle cells
      // back themselves.
      found_x = walk_x;
      found_y = walk_y;
      reverse_walk_direction();
      if (!with_flow) segment_direction = walk_direction;
      return;
    }
    // Back at the start means the line loops with no pressure point on it, so nothing is reported.
    if (walk_x == x && walk_y == y) return;
  }
}

}  // namespace

// Returns at the first row whose range holds the code. When that row has NOT_A_STOP for this
// sense, the result is false at once. Example: code 622 with with_flow true gives FIELD_PRESSURE
// and PRESSURE_NORMAL; with with_flow false it gives false.
bool pressure_point_of(int code, bool with_flow, PressurePoint& point) {
  for (const PressureStopRow& r : PRESSURE_STOPS) {
    if (code < r.first_code || code > r.last_code) continue;
    const int field = with_flow ? r.field_with_flow : r.field_against_flow;
    if (field == NOT_A_STOP) return false;
    point = {r.anchor_dx, r.anchor_dy, field, with_flow ? r.kind_with_flow : r.kind_against_flow};
    return true;
  }
  return false;
}

void find_pressure_by_direction_downstream(int x, int y, std::string_view direction) {
  walk_to_pressure_point(x, y, direction, true);
}

void find_pressure_by_direction_upstream(int x, int y, std::string_view direction) {
  walk_to_pressure_point(x, y, direction, false);
}

}  // namespace veskaro
