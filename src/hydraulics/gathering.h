#pragma once
// The gathering step of the calculation frame, shared by the hydraulic and thermal routines: each
// input of a calculation is one workspace slot (queries/workspace.h), filled by one query of the
// line, started at the point the routine gathers for, at one of the two pressure points found up-
// and downstream of it, or on the line section between them; the cell the value comes from goes
// into the slot's cell pair, where a later prompt for the value is shown. A routine writes its
// inputs as a list of rows in the order in which it gathers them and hands the list to
// gather_inputs.

#include <cstdint>
#include <initializer_list>
#include <string>

namespace veskaro {

// A workspace slot: its text, its cell pair and, for a pressure point, its kind; each left out
// (nullptr) where the slot has none or where it is not gathered.
struct WorkSlot {
  std::string* text;
  std::int16_t* x;
  std::int16_t* y;
  std::string* kind = nullptr;
};

// The slot `name` with its cell pair name_x, name_y; the slot alone; the cell pair alone (a valve
// of the section, whose cell is gathered without a text); a pressure point with its cell pair and
// its kind name_kind.
#define WK_SLOT(name) ::veskaro::WorkSlot{&(name), &(name##_x), &(name##_y)}
#define WK_TEXT(name) ::veskaro::WorkSlot{&(name), nullptr, nullptr}
#define WK_CELL(name) ::veskaro::WorkSlot{nullptr, &(name##_x), &(name##_y)}
#define WK_POINT(name) ::veskaro::WorkSlot{&(name), &(name##_x), &(name##_y), &(name##_kind)}

// Sets the cell pair (px, py) to (x, y).
inline void set_cell_pair(std::int16_t& px, std::int16_t& py, int x, int y) {
  px = static_cast<std::int16_t>(x);
  py = static_cast<std::int16_t>(y);
}

// The queries that fill a slot, named after the procedures they run.
enum GatherQuery {
  // From a start cell (queries/line_queries.h, medium_queries.h, pressure_queries.h,
  // identification.h).
  NEAREST_NOMINAL_DIAMETER,
  NEAREST_PRESSURE_UPSTREAM,    // also the point's kind (found_pressure_kind)
  NEAREST_PRESSURE_DOWNSTREAM,  // likewise
  NEAREST_TEMPERATURE,
  NEAREST_VOLUME_FLOW,
  NEAREST_VOLUME_FLOW_AT_SAME_CONDITIONS,
  NEAREST_MASS_FLOW,
  NEAREST_VELOCITY,
  NEAREST_DENSITY,
  NEAREST_DENSITY_AT_SAME_CONDITIONS,
  NEAREST_KINEMATIC_VISCOSITY,
  NEAREST_DYNAMIC_VISCOSITY,
  NEAREST_PIPE_ROUGHNESS,
  NEAREST_ADIABATIC_EXPONENT,
  NEAREST_SPECIFIC_HEAT,
  NEAREST_STANDARD_DENSITY,
  NEAREST_HEAT_OF_EVAPORATION,
  NEAREST_MOLAR_HEAT_CAPACITY,
  NEAREST_VAN_DER_WAALS_A,
  NEAREST_VAN_DER_WAALS_B,
  NEAREST_MEDIUM,
  NEAREST_STATE_NOT_ACROSS_EXCHANGERS,
  // The temperature of the contents of the evaporator/condenser anchored at the start cell.
  TEMPERATURE_UP_THEN_DOWN,
  // A field of the component at the start cell itself (on the grid), without a search; no cell
  // is found.
  OWN_PRESSURE,
  OWN_TEMPERATURE,
  OWN_HEAT_TRANSFER_COEFFICIENT,
  OWN_HEAT_TRANSFER_AREA,
  OWN_HEAT_DUTY,
  // The direction in which the section leaves its upstream point; "" when the walk does not meet
  // that point (result_text is emptied first, so no direction of an earlier query is walked).
  VESSEL_NOZZLE_UPSTREAM,
  // The heat-exchanging element up- or downstream with its anchor cell.
  HEAT_EXCHANGING_ELEMENT_UPSTREAM,
  HEAT_EXCHANGING_ELEMENT_DOWNSTREAM,
  // On the line section from the upstream to the downstream pressure point (queries/
  // segment_queries.h, and the sums of hydraulics.h).
  SEGMENT_HAS_PIPE,
  SEGMENT_HAS_VALVE,
  NOMINAL_DIAMETER_ON_SEGMENT,  // two different diameters end the gathering with message 221
  VOLUME_FLOW_ON_SEGMENT,
  COMBINED_KV_ON_SEGMENT,
  FIRST_VALVE_ON_SEGMENT,
  SMALLEST_KV_VALVE_ON_SEGMENT,
  COUNT_VALVES_WITH_KV_ON_SEGMENT,
  SUM_PIPE_LENGTH_ON_SEGMENT,
  SUM_PIPE_ZETA_ON_SEGMENT,
  SUM_ZETA_ON_SEGMENT,
  PIPE_ROUGHNESS_ON_SEGMENT,
};

// Where a query starts: at the point the gathering is for, at the upstream or downstream pressure
// point (the cell pairs of wk_pressure_upstream and wk_pressure_downstream as they stand when the
// row is gathered), or on the section between those two (the section queries only).
enum QueryStart { AT_POINT, AT_UPSTREAM_POINT, AT_DOWNSTREAM_POINT, ON_SEGMENT };

// Where the slot's cell pair comes from: the found pair the query leaves; the point itself; the
// found pair of a query that leaves it unchanged when it finds nothing, which then gives the
// point; or nowhere (the pair, if any, is not touched).
enum CellTaken { FOUND_CELL, POINT_CELL, FOUND_CELL_OR_POINT, NO_CELL };

// One input: the slot, the query that fills it, where the query starts and where the cell comes
// from.
struct InputRow {
  WorkSlot slot;
  GatherQuery query;
  QueryStart start;
  CellTaken cell;
};

// Runs a query that starts at a cell (not a section query) at (x, y). Answers in the query result
// register, as the query does.
void run_gather_query(GatherQuery query, int x, int y);

// Gathers the rows in their order for the point (x, y): each query's result_text goes into its
// slot's text, its found pair (or the point) into the slot's cell pair, as the row says, and
// found_pressure_kind into the kind of a pressure point. True
// when all were gathered; false after message 221 (mark 2 on the first diameter and the one
// that differs), shown when the section carries two different nominal diameters, which ends
// the calculation; the rows after it are then not gathered.
// Reads and writes what the queries read and write (the register, the walker state, the
// visited marks) and the workspace slots the rows name.
bool gather_inputs(int x, int y, std::initializer_list<InputRow> rows);

}  // namespace veskaro
