/*
 * Answers nearest-value queries: each find_nearest_ function hands one constant LineQueryRow to
 * run_line_query, which takes the start cell's own value or else walks the start cell's unvisited
 * exits one by one with follow_path until a cell holding the row's field is met. The row's stops
 * table, indexed by line_column of each cell's code, decides per cell kind whether a path passes,
 * ends, records a fallback cell, looks into a vessel through a nozzle or hands over to
 * run_tee_continuation, which explores tee legs with a bounded stack. One WalkGuard covers the
 * whole query, so its step budget spans all paths. Answers are left in result_text and
 * found_x/found_y, where (0, 0) means no fallback yet; same_line_value compares two answers as
 * numbers.
 */
#include "queries/line_queries.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/model/model.h"
#include "queries/line_query_engine.h"
#include "queries/workspace.h"
#include "topology/codes.h"
#include "topology/exit_order.h"
#include "topology/walker.h"
#include "values/number_text.h"

namespace veskaro {

// ---------------------------------------------------------------------------------------------
// Cell kinds
// ---------------------------------------------------------------------------------------------

int line_column(int c) {
  // Gives the column of a stops table for a code: the listed codes first, then ranges tested in
  // order, so a code inside a range is never taken as pipe, inlet/outlet or tee. Example: 164
  // gives COL_EVAP_MAIN, 320 COL_PUMP.
  switch (c) {
    case 101: case 121: case 181:
      return COL_VESSEL_ANCHOR;
    case 102: case 114: case 122: case 134: case 182: case 183: case 184: case 192: case 194:
      return COL_VESSEL_NOZZLE;
    case 124: case 126: case 130: case 132:
      return COL_JACKET_PORT;
    case 151: case 152: case 164:
      return COL_EVAP_MAIN;
    case 160: case 162: case 163: case 165:
      return COL_COIL_PORT;
    case 471: case 472: case 481: case 482:
      return COL_STRAINER;
    default:
      break;
  }
  if (c >= 201 && c <= 299) return COL_EXCHANGER;
  if (c >= 311 && c <= 334) return COL_PUMP;
  if (c >= 351 && c <= 374) return COL_FAN;
  if (c >= 401 && c <= 454) return COL_VALVE;
  if (c >= 461 && c <= 464) return COL_STEAM_TRAP;
  if (is_pipe(c)) return COL_PIPE;
  if (is_inlet(c) || is_outlet(c)) return COL_INLET_OUTLET;
  if (is_tee(c)) return COL_TEE;
  return COL_OTHER;
}

const std::string& query_field_at(int x, int y, int k) {
  // A cell off the sheet reads as the store's empty text, so a walker that has stepped off finds
  // nothing there.
  return cell_on_grid(x, y) ? component_data.get(x, y, k) : ComponentStore::empty_text();
}

namespace {

// code is a connection cell's code, (dx, dy) its offset from the element's anchor, as subtracted
// by heat_element_connection_anchor.
struct ConnectionCell {
  int code, dx, dy;
};

// Connection cells of the heat elements with their offset from the element's anchor.
constexpr ConnectionCell CONNECTION_CELLS[] = {
    {124, 0, 1}, {126, 2, 1}, {130, 0, 3}, {132, 2, 3},                             // jacket of 121
    {160, 0, 3}, {162, 2, 3}, {163, 0, 4}, {165, 2, 4},                             // coil of 151
    {202, 1, 0}, {204, 0, 1}, {206, 2, 1}, {208, 1, 2},                             // exchanger 201
    {221, 0, 0}, {222, 1, 0}, {223, 0, 1}, {224, 1, 1},                             // exchanger 221
    {231, 0, 0}, {235, 0, 0}, {241, 0, 0}, {245, 0, 0},                             // heaters, coolers
    {252, 1, 0}, {254, 3, 0}, {256, 0, 1}, {260, 4, 1}, {262, 1, 2}, {264, 3, 2},   // exchanger 251
    {282, 1, 0}, {284, 0, 1}, {286, 2, 1}, {290, 0, 3}, {292, 2, 3}, {294, 1, 4},   // exchanger 281
};

// Offset from a vessel nozzle cell to its vessel's anchor.
bool nozzle_anchor(int code, int x, int y, int& ax, int& ay) {
  // Example: code 114 at (8, 9) gives the anchor (7, 5). For any code that is not a nozzle ax and
  // ay are left as they were.
  int dx = 0, dy = 0;
  switch (code) {
    case 102: case 122: case 182: dx = -1; break;
    case 114: case 134: dx = -1; dy = -4; break;
    case 183: dx = -2; break;
    case 184: dx = -3; break;
    case 192: dx = -1; dy = -2; break;
    case 194: dx = -3; dy = -2; break;
    default: return false;
  }
  ax = x + dx;
  ay = y + dy;
  return true;
}

void set_found(int x, int y) {
  found_x = static_cast<std::int16_t>(x);
  found_y = static_cast<std::int16_t>(y);
}

// The fallback rule: a cell becomes the fallback only while there is none yet.
void set_fallback(int x, int y) {
  if (found_x == 0 && found_y == 0) set_found(x, y);
}

bool in_start_fallback(int bits, int code) {
  // bits holds the row's START_FB_ flags; START_FB_EVAPORATOR admits only code 151. Example: with
  // PIO a pipe start cell is true.
  return ((bits & START_FB_PIPE) && is_pipe(code)) || ((bits & START_FB_INLET) && is_inlet(code)) ||
         ((bits & START_FB_OUTLET) && is_outlet(code)) || ((bits & START_FB_EVAPORATOR) && code == 151);
}

bool walker_on(int x, int y) { return walk_x == x && walk_y == y; }

// PATH_ENDS lets run_line_query try the next exit; FOUND has set the answer; QUERY_ENDS stops the
// query, possibly with a fallback set.
enum class PathOutcome { PATH_ENDS, FOUND, QUERY_ENDS };

// Follows one path from the start cell (x, y), the walker standing on it facing the chosen exit.
PathOutcome follow_path(const LineQueryRow& row, int x, int y, WalkGuard& guard) {
  for (;;) {
    // A failed step ends only this path; run_line_query then checks the budget.
    if (!guarded_step(guard)) return PathOutcome::PATH_ENDS;
    const int wx = walk_x, wy = walk_y;
    // The value is tested before the stops, so a cell holding the field is taken even where its
    // column would end the path.
    const std::string& value = query_field_at(wx, wy, row.field);
    if (!value.empty()) {
      result_text = value;
      set_found(wx, wy);
      return PathOutcome::FOUND;
    }
    // The walk stops on either end-kind cell, which only the TEMPERATURE row asks for.
    if (row.ends_at_element_anchors &&
        (walker_on(wk_end1_kind_x, wk_end1_kind_y) || walker_on(wk_end2_kind_x, wk_end2_kind_y)))
      return PathOutcome::PATH_ENDS;
    const int code = code_at(wx, wy);
    const PathStop stop = row.stops[line_column(code)];
    switch (stop) {
      case PathStop::END:
        return PathOutcome::PATH_ENDS;
      case PathStop::PASS:
        break;
      case PathStop::FALLBACK:
        set_fallback(wx, wy);
        break;
      case PathStop::FALLBACK_END:
        set_fallback(wx, wy);
        return PathOutcome::PATH_ENDS;
      // A valve carrying kv or zeta ends the path; any other is passed.
      case PathStop::KV_ZETA:
        if (!query_field_at(wx, wy, FIELD_KV).empty() || !query_field_at(wx, wy, FIELD_ZETA).empty())
          return PathOutcome::PATH_ENDS;
        break;
      case PathStop::NOZZLE:
      case PathStop::NOZZLE_ANY: {
        // Under the plain rule a walker moving with the nozzle's flow goes into the vessel, where
        // the medium has not yet been.
        if (stop == PathStop::NOZZLE && mark_at(cell_flow_direction, wx, wy) == walk_direction)
          return PathOutcome::PATH_ENDS;
        int ax = 0, ay = 0;
        if (!nozzle_anchor(code, wx, wy, ax, ay)) return PathOutcome::PATH_ENDS;
        // The vessel's value is read at its anchor; an empty one ends the path rather than walking
        // into the vessel.
        const std::string& vessel_value = query_field_at(ax, ay, row.field);
        if (vessel_value.empty()) return PathOutcome::PATH_ENDS;
        result_text = vessel_value;
        set_found(ax, ay);
        return PathOutcome::FOUND;
      }
      case PathStop::ELEMENT: {
        int ax = 0, ay = 0;
        // Only the element anchored at the first end-kind cell ends the path; every other one is
        // passed.
        if (heat_element_connection_anchor(code, wx, wy, ax, ay) && ax == wk_end1_kind_x && ay == wk_end1_kind_y)
          return PathOutcome::PATH_ENDS;
        break;
      }
      case PathStop::CONTINUE:
        // Without a continuation row a CONTINUE cell ends the path like END.
        if (row.continuation != nullptr && run_tee_continuation(*row.continuation, guard))
          return PathOutcome::FOUND;
        return PathOutcome::PATH_ENDS;
    }
    // Tested only after the cell's stop, so a stop on the start cell itself still applies.
    if (walker_on(x, y)) {
      switch (row.back_at_start) {
        case BackAtStart::QUERY_ENDS:
          return PathOutcome::QUERY_ENDS;
        case BackAtStart::PATH_ENDS:
          return PathOutcome::PATH_ENDS;
        case BackAtStart::START_CELL:
          set_fallback(x, y);
          return PathOutcome::QUERY_ENDS;
      }
    }
  }
}

}  // namespace

bool heat_element_connection_anchor(int code, int x, int y, int& anchor_x, int& anchor_y) {
  // Linear search, first match wins; false leaves the anchor untouched.
  for (const ConnectionCell& c : CONNECTION_CELLS)
    if (c.code == code) {
      anchor_x = x - c.dx;
      anchor_y = y - c.dy;
      return true;
    }
  return false;
}

void run_line_query(const LineQueryRow& row, int x, int y) {
  result_text.clear();
  set_found(0, 0);
  // A value on the start cell answers at once, with the start cell as found cell.
  const std::string& own = query_field_at(x, y, row.field);
  if (!own.empty()) {
    result_text = own;
    set_found(x, y);
    return;
  }
  // found is (0, 0) just here, so a start cell of a fallback kind becomes the fallback before any
  // walking.
  if (in_start_fallback(row.start_fallback, code_at(x, y))) set_found(x, y);
  // Emptied so that find_next_unvisited_exit offers every exit of the start cell afresh.
  clear_mark_layer(visited_marks);
  WalkGuard guard;
  bool walked = false;
  for (;;) {
    find_next_unvisited_exit(x, y);
    // exit_found is 0 once every exit has been walked; the row then chooses the fallback.
    if (exit_found == 0) {
      switch (row.no_exit_left) {
        case NoExitLeft::AS_FOUND:
          break;
        case NoExitLeft::START_CELL:
          set_fallback(x, y);
          break;
        case NoExitLeft::WALKER_CELL:
          // Where the last path ended; the start cell when no path was walked or the walker
          // stands off the sheet, so that a caller never gets a cell it cannot store into.
          if (walked && cell_on_grid(walk_x, walk_y)) set_fallback(walk_x, walk_y);
          else set_fallback(x, y);
          break;
      }
      return;
    }
    // Each path starts again from the start cell, the exit search having set the way out.
    walk_x = static_cast<std::int16_t>(x);
    walk_y = static_cast<std::int16_t>(y);
    walked = true;
    if (follow_path(row, x, y, guard) != PathOutcome::PATH_ENDS) return;
    // A path cut off by the spent budget ends the whole query, since no later path could step.
    if (guard.steps >= WALK_STEP_BUDGET) return;
  }
}

bool run_tee_continuation(const ContinuationRow& row, WalkGuard& guard) {
  // The tees whose legs are still to be explored, positions 1..51; the top one is explored first.
  constexpr int STACK_SIZE = 51;
  std::array<std::int16_t, STACK_SIZE + 1> stack_x{};
  std::array<std::int16_t, STACK_SIZE + 1> stack_y{};
  // Level 1 holds the cell the walker stood on when the continuation was called.
  int level = 1;
  stack_x[1] = walk_x;
  stack_y[1] = walk_y;
  for (;;) {
    // Next leg of the tee at the current level, or of the tees below it.
    for (;;) {
      walk_x = stack_x[level];
      walk_y = stack_y[level];
      find_next_unvisited_exit(walk_x, walk_y);
      if (exit_found != 0) break;
      // Dropping below level 1 means every leg of every stacked tee was walked, with nothing
      // found.
      if (--level == 0) return false;
    }
    // Follow the leg.
    for (;;) {
      // A spent budget ends the whole continuation; any other failed step ends only this leg.
      if (!guarded_step(guard)) {
        if (guard.steps >= WALK_STEP_BUDGET) return false;
        break;
      }
      const int wx = walk_x, wy = walk_y;
      const std::string& value = query_field_at(wx, wy, row.field);
      if (!value.empty()) {
        result_text = value;
        set_found(wx, wy);
        return true;
      }
      const int column = line_column(code_at(wx, wy));
      const PathStop stop = row.stops[column];
      // A tee always ends the leg, so that its own legs can be stacked and explored next.
      if (stop == PathStop::END || column == COL_TEE) break;
      if (stop == PathStop::FALLBACK) set_fallback(wx, wy);
      // Coming back onto current_cell_x/current_cell_y ends the leg too.
      if (walker_on(current_cell_x, current_cell_y)) break;
    }
    // End of the leg: a tee with legs still unexplored is explored next. A tee met when the
    // stack is full is left unexplored.
    if (is_tee(code_at(walk_x, walk_y)) && level < STACK_SIZE) {
      find_next_unvisited_exit(walk_x, walk_y);
      if (exit_found != 0) {
        ++level;
        stack_x[level] = walk_x;
        stack_y[level] = walk_y;
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The family
// ---------------------------------------------------------------------------------------------

namespace {

// Each row lists in order the field, the START_FB_ bits, fifteen stops by the columns named below,
// the rule back at the start, the rule when no exit is left, whether end-kind cells end a path,
// and the continuation.
constexpr PathStop E = PathStop::END;
constexpr PathStop P = PathStop::PASS;
constexpr PathStop F = PathStop::FALLBACK;
constexpr PathStop FE = PathStop::FALLBACK_END;
constexpr PathStop KZ = PathStop::KV_ZETA;
constexpr PathStop N = PathStop::NOZZLE;
constexpr PathStop NA = PathStop::NOZZLE_ANY;
constexpr PathStop EL = PathStop::ELEMENT;

constexpr int PIO = START_FB_PIPE | START_FB_INLET | START_FB_OUTLET;
constexpr int IO = START_FB_INLET | START_FB_OUTLET;

constexpr BackAtStart QE = BackAtStart::QUERY_ENDS;
constexpr BackAtStart PE = BackAtStart::PATH_ENDS;
constexpr BackAtStart SC = BackAtStart::START_CELL;
constexpr NoExitLeft AF = NoExitLeft::AS_FOUND;
constexpr NoExitLeft NSC = NoExitLeft::START_CELL;
constexpr NoExitLeft WC = NoExitLeft::WALKER_CELL;

// Columns: vessel anchor, nozzle, jacket port, evap./cond. main cell, coil port, exchanger/heater/
// cooler, pump, fan/compressor, valve, steam trap, strainer/sight glass, pipe, inlet/outlet, tee,
// other cell.
constexpr LineQueryRow KINEMATIC_VISCOSITY = {
    FIELD_KINEMATIC_VISCOSITY, PIO, {E, N, P, E, P, P, P, P, P, E, P, F, FE, E, P}, QE, AF, false, nullptr};
constexpr LineQueryRow DYNAMIC_VISCOSITY = {
    FIELD_DYNAMIC_VISCOSITY, PIO, {E, N, P, E, P, P, P, P, P, E, P, F, FE, E, P}, QE, AF, false, nullptr};
constexpr LineQueryRow PIPE_ROUGHNESS = {
    FIELD_PIPE_ROUGHNESS, START_FB_PIPE, {E, E, P, E, P, P, P, P, P, P, P, F, E, E, P}, QE, AF, false, nullptr};
constexpr LineQueryRow ADIABATIC_EXPONENT = {
    FIELD_ADIABATIC_EXPONENT, IO, {E, E, P, E, P, P, P, P, P, P, P, P, FE, E, P}, QE, AF, false, nullptr};
constexpr LineQueryRow SPECIFIC_HEAT = {
    FIELD_SPECIFIC_HEAT, PIO, {E, E, P, E, P, P, P, P, P, P, P, F, FE, E, P}, QE, AF, false, nullptr};
// Pipes are passed without becoming fallbacks; only an inlet or outlet start cell can be one.
constexpr LineQueryRow STANDARD_DENSITY = {
    FIELD_STANDARD_DENSITY, IO, {E, E, P, E, P, P, P, P, P, P, P, P, E, E, P}, QE, AF, false, nullptr};
// Along pipes only: every other component ends the path.
constexpr LineQueryRow NOMINAL_DIAMETER = {
    FIELD_NOMINAL_DIAMETER, START_FB_PIPE, {E, E, E, E, E, E, E, E, E, E, E, F, E, E, E}, QE, AF, false, nullptr};
// Nozzles and the evaporator/condenser main cell are passed, and a 151 start cell may be the
// fallback.
constexpr LineQueryRow HEAT_OF_EVAPORATION = {FIELD_HEAT_OF_EVAPORATION,
                                              START_FB_EVAPORATOR | IO,
                                              {E, P, P, P, P, P, P, P, P, P, P, P, FE, E, P},
                                              QE,
                                              AF,
                                              false,
                                              nullptr};
// A nozzle answers with its vessel's value only against its flow; pumps and valves are passed,
// fans and exchangers end the path, and back at the start the start cell becomes the fallback.
constexpr LineQueryRow TEMPERATURE = {
    FIELD_TEMPERATURE, PIO, {E, N, E, P, E, E, P, E, P, E, P, F, FE, E, P}, SC, NSC, true, nullptr};
// Any nozzle answers with its vessel's value, a valve with kv or zeta ends the path, jacket and
// coil ports are passed.
constexpr LineQueryRow TEMPERATURE_NOT_ACROSS_VALVES = {
    FIELD_TEMPERATURE, START_FB_PIPE, {E, NA, P, P, P, E, P, E, KZ, E, P, F, FE, E, P}, SC, NSC, false, nullptr};
// Pumps and fans are passed while heat elements and valves with kv or zeta end the path; a return
// to the start ends only that path.
constexpr LineQueryRow VOLUME_FLOW_AT_SAME_CONDITIONS = {
    FIELD_VOLUME_FLOW, PIO, {E, E, E, E, E, E, P, P, KZ, E, P, F, FE, E, P}, PE, AF, false, nullptr};
// When no exit is left the fallback is the cell where the last path ended.
constexpr LineQueryRow DENSITY_AT_SAME_CONDITIONS = {
    FIELD_DENSITY, PIO, {E, N, E, E, E, E, P, P, KZ, E, P, F, FE, E, P}, PE, WC, false, nullptr};
// No start-fallback bits, so a start cell never becomes the fallback by its kind.
constexpr LineQueryRow VOLUME_FLOW = {
    FIELD_VOLUME_FLOW, 0, {E, E, P, E, P, P, P, P, P, P, P, F, FE, E, P}, PE, WC, false, nullptr};
constexpr LineQueryRow DENSITY = {FIELD_DENSITY, 0, {E, E, P, E, P, P, P, P, P, P, P, F, FE, E, P}, PE, WC, false, nullptr};
// In the jacket, coil and exchanger columns only the element anchored at the first end-kind cell
// ends a path.
constexpr LineQueryRow VOLUME_FLOW_NOT_ACROSS_ELEMENT = {
    FIELD_VOLUME_FLOW, 0, {E, E, EL, E, EL, EL, P, P, P, P, P, F, FE, E, P}, PE, WC, false, nullptr};
constexpr LineQueryRow DENSITY_NOT_ACROSS_ELEMENT = {
    FIELD_DENSITY, 0, {E, E, EL, E, EL, EL, P, P, P, P, P, F, FE, E, P}, PE, WC, false, nullptr};
// Unlike the other flow rows the evaporator/condenser main cell is passed.
constexpr LineQueryRow MASS_FLOW = {FIELD_MASS_FLOW, PIO, {E, E, P, P, P, P, P, P, P, P, P, F, FE, E, P}, QE, AF, false, nullptr};
// Exchangers, valves, traps, strainers and inlets/outlets end the path without becoming fallbacks.
constexpr LineQueryRow VELOCITY = {
    FIELD_VELOCITY, START_FB_PIPE, {E, E, P, E, P, E, P, P, E, E, E, F, E, E, P}, QE, AF, false, nullptr};

// The slots that never search.
void never_found(int x, int y) {
  // The answer is "" with the start cell as found cell, as run_line_query gives for a start-cell
  // fallback.
  result_text.clear();
  set_found(x, y);
}

}  // namespace

void find_nearest_nominal_diameter(int x, int y) { run_line_query(NOMINAL_DIAMETER, x, y); }
void find_nearest_temperature(int x, int y) { run_line_query(TEMPERATURE, x, y); }
void find_nearest_temperature_not_across_valves(int x, int y) { run_line_query(TEMPERATURE_NOT_ACROSS_VALVES, x, y); }
void find_nearest_volume_flow(int x, int y) { run_line_query(VOLUME_FLOW, x, y); }
void find_nearest_volume_flow_at_same_conditions(int x, int y) {
  run_line_query(VOLUME_FLOW_AT_SAME_CONDITIONS, x, y);
}
void find_nearest_volume_flow_not_across_element(int x, int y) {
  run_line_query(VOLUME_FLOW_NOT_ACROSS_ELEMENT, x, y);
}
void find_nearest_mass_flow(int x, int y) { run_line_query(MASS_FLOW, x, y); }
void find_nearest_velocity(int x, int y) { run_line_query(VELOCITY, x, y); }
void find_nearest_density(int x, int y) { run_line_query(DENSITY, x, y); }
void find_nearest_density_at_same_conditions(int x, int y) { run_line_query(DENSITY_AT_SAME_CONDITIONS, x, y); }
void find_nearest_density_not_across_element(int x, int y) { run_line_query(DENSITY_NOT_ACROSS_ELEMENT, x, y); }
void find_nearest_kinematic_viscosity(int x, int y) { run_line_query(KINEMATIC_VISCOSITY, x, y); }
void find_nearest_dynamic_viscosity(int x, int y) { run_line_query(DYNAMIC_VISCOSITY, x, y); }
void find_nearest_pipe_roughness(int x, int y) { run_line_query(PIPE_ROUGHNESS, x, y); }
void find_nearest_adiabatic_exponent(int x, int y) { run_line_query(ADIABATIC_EXPONENT, x, y); }
void find_nearest_specific_heat(int x, int y) { run_line_query(SPECIFIC_HEAT, x, y); }
void find_nearest_standard_density(int x, int y) { run_line_query(STANDARD_DENSITY, x, y); }
void find_nearest_heat_of_evaporation(int x, int y) { run_line_query(HEAT_OF_EVAPORATION, x, y); }
// These three answer through never_found without walking.
void find_nearest_molar_heat_capacity(int x, int y) { never_found(x, y); }
void find_nearest_van_der_waals_a(int x, int y) { never_found(x, y); }
void find_nearest_van_der_waals_b(int x, int y) { never_found(x, y); }

bool same_line_value(std::string_view a, std::string_view b) {
  // Example: 100 and 100.005 differ by 0.005, within 1e-4 of 100.005, so they match; 0 and 1e-11
  // match by the absolute bound.
  constexpr double RELATIVE_TOLERANCE = 1e-4;
  constexpr double COMPUTED_RESOLUTION = 1e-10;
  const double u = read_decimal_number(a), v = read_decimal_number(b);
  const double difference = std::fabs(u - v);
  return difference <= COMPUTED_RESOLUTION ||
         difference <= RELATIVE_TOLERANCE * std::max(std::fabs(u), std::fabs(v));
}

}  // namespace veskaro
