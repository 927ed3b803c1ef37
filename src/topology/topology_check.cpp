/*
 * Checks a drawn flow sheet in a fixed series of passes and stops at the first pass that fails,
 * after showing a message that frames one or two grid cells. Only a complete run sets
 * sheet_test_state to KEY_SHEET_OK. Most passes scan the grid row by row, walk the lines from a
 * component with the shared walker (walk_x, walk_y, walk_direction) under a WalkGuard, and judge
 * the cell where the walk ends. The tee passes explore a branching network depth-first through the
 * global tee stack and the visited_marks layer used by find_next_unvisited_exit. Passes run in
 * run_passes order, so a later pass runs only when all earlier ones passed.
 */
#include "topology/topology_check.h"

#include "app/messages.h"
#include "topology/codes.h"
#include "topology/exit_order.h"
#include "topology/walker.h"

namespace veskaro {

// push_tee increments tee_stack_depth before storing, so slot 0 is never written. The entries sit
// at 1 to TEE_STACK_SLOTS, and the top is at index tee_stack_depth.
std::array<std::int16_t, TEE_STACK_SLOTS + 1> tee_stack_x{};
std::array<std::int16_t, TEE_STACK_SLOTS + 1> tee_stack_y{};
std::int16_t tee_stack_depth = 0;

namespace {

// Message numbers of the check.
constexpr int MSG_DIFFERENT_DIRECTIONS = 9;
constexpr int MSG_INLET_MISSING = 10;
constexpr int MSG_OUTLET_MISSING = 11;
constexpr int MSG_CHECK_EXCHANGER = 16;
constexpr int MSG_STRAIGHT_PIPE = 18;
constexpr int MSG_NO_FLOW_IN_CIRCUIT = 40;
constexpr int MSG_JACKET_IN_AND_OUT = 88;
constexpr int MSG_PLACEMENT_WARNING = 96;
constexpr int MSG_PUMP_ON_VAPOUR = 109;
constexpr int MSG_FAN_ON_LIQUID = 111;
constexpr int MSG_COMPRESSOR_ON_LIQUID = 112;
// Heat exchanger not completely connected on the left, right, top, bottom.
constexpr int MSG_EXCHANGER_LEFT = 251;
constexpr int MSG_EXCHANGER_RIGHT = 252;
constexpr int MSG_EXCHANGER_TOP = 281;
constexpr int MSG_EXCHANGER_BOTTOM = 282;
constexpr int MSG_EVAPORATOR_TOP = 151;
constexpr int MSG_EVAPORATOR_BOTTOM = 152;

// Each caller returns false right after these, so the message ends the check; a one-cell mark
// passes zeros for the second cell.
void stop_one(int number, int x, int y) { show_message(number, MARK_ONE_CELL, x, y, 0, 0); }
void stop_two(int number, int x1, int y1, int x2, int y2) { show_message(number, MARK_TWO_CELLS, x1, y1, x2, y2); }

// Moves the walker without touching walk_direction, so each caller sets the direction itself or
// keeps the one already there.
void put_walker(int x, int y) {
  walk_x = static_cast<std::int16_t>(x);
  walk_y = static_cast<std::int16_t>(y);
}
bool walker_on(int x, int y) { return walk_x == x && walk_y == y; }
int walker_code() { return code_at(walk_x, walk_y); }

// ---------------------------------------------------------------------------------------------
// Pass 2: open connections
// ---------------------------------------------------------------------------------------------

// The family base of the connection messages; 0 for codes not reported.
int connection_family_base(int c) {
  // The reported number is this base plus the open side (0 top, 1 right, 2 bottom, 3 left). For
  // example, code 352 with an unmatched right port gives message 352, and code 353 with an
  // unmatched top gives 351.
  if (c >= 311 && c <= 334) return 311;
  if (c >= 351 && c <= 354) return 351;
  if (c >= 371 && c <= 374) return 371;
  if (c >= 401 && c <= 499) return 401;
  if (c >= 501 && c <= 504) return 501;
  if (c >= 511 && c <= 514) return 511;
  if (c >= 521 && c <= 524) return 521;
  if (c >= 611 && c <= 614) return 611;
  if (c >= 621 && c <= 624) return 621;
  return 0;
}

// The cells of the 3 x 3 and 2 x 2 exchangers and the heaters and coolers. Their open ports are
// not reported here: an exchanger may have a circuit that no line uses. A line that does run
// into one of them and out through an open port is reported by the walk along it.
bool is_always_ported_exchanger_cell(int c) { return c >= 201 && c <= 249; }

// Scans row by row (y in the outer loop), so the topmost, then leftmost, offending cell is
// reported. A port counts as open when the neighbour it faces lacks the opposite port. Sides are
// tried top, right, bottom, left, and only the first open one is reported.
bool open_connections() {
  for (int y = 0; y <= GRID_MAX; ++y)
    for (int x = 0; x <= GRID_MAX; ++x) {
      const int c = flow_sheet_grid[x][y];
      if (c <= 200) continue;
      const int base = connection_family_base(c);
      if (base == 0) continue;
      int side = -1;
      if (port_top(x, y) && !port_bottom(x, y - 1)) side = 0;
      else if (port_right(x, y) && !port_left(x + 1, y)) side = 1;
      else if (port_bottom(x, y) && !port_top(x, y + 1)) side = 2;
      else if (port_left(x, y) && !port_right(x - 1, y)) side = 3;
      if (side < 0) continue;
      stop_one(base + side, x, y);
      return false;
    }
  return true;
}

// A walk that stands on an empty cell right beyond a cell of an exchanger, heater or cooler has
// left that component through a port that no line is drawn to. It is reported with the
// exchanger message of that side, framing the component's cell, and ends the check; true then.
bool walk_ran_out_of_open_port() {
  // Example: the walker stands on empty cell (5, 3) moving up, so it left the cell below, (5, 4),
  // through that cell's top port. When (5, 4) holds a code from 201 to 249, message 281 frames it.
  // Any non-empty cell under the walker means the walk ended on something drawn, and nothing is
  // reported.
  if (walker_code() != 0) return false;
  // The port side, the message of that side and the step back onto the component.
  struct Side {
    std::string_view direction;
    int number, dx, dy;
  };
  constexpr Side SIDES[] = {{DIR_UP, MSG_EXCHANGER_TOP, 0, 1},
                            {DIR_RIGHT, MSG_EXCHANGER_RIGHT, -1, 0},
                            {DIR_DOWN, MSG_EXCHANGER_BOTTOM, 0, -1},
                            {DIR_LEFT, MSG_EXCHANGER_LEFT, 1, 0}};
  const Side* side = nullptr;
  for (const Side& s : SIDES)
    if (walk_direction == s.direction) side = &s;
  if (side == nullptr) return false;
  const int px = walk_x + side->dx, py = walk_y + side->dy;
  if (!is_always_ported_exchanger_cell(code_at(px, py))) return false;
  stop_one(side->number, px, py);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Passes 3 and 4: jackets, shells and main connections
// ---------------------------------------------------------------------------------------------

bool jackets_and_shells() {
  // Each such component must have exactly two of its four side connections drawn. For 121 and 281
  // these are the cells at x-1 and x+3 in rows y+1 and y+3. For 151 they are the same cells in
  // rows y+3 and y+4. For 251 they are columns x+1 and x+3 at rows y-1 and y+3. The booleans are
  // summed, so zero, one, three or four connections give message 88 at the component's cell.
  for (int y = 0; y <= GRID_MAX; ++y)
    for (int x = 0; x <= GRID_MAX; ++x) {
      const int c = flow_sheet_grid[x][y];
      int count = 0;
      if (c == 121 || c == 281) {
        count = port_right(x - 1, y + 1) + port_right(x - 1, y + 3) + port_left(x + 3, y + 1) + port_left(x + 3, y + 3);
      } else if (c == 151) {
        count = port_right(x - 1, y + 3) + port_right(x - 1, y + 4) + port_left(x + 3, y + 3) + port_left(x + 3, y + 4);
      } else if (c == 251) {
        count = port_bottom(x + 1, y - 1) + port_bottom(x + 3, y - 1) + port_top(x + 1, y + 3) + port_top(x + 3, y + 3);
      } else {
        continue;
      }
      if (count != 2) {
        stop_one(MSG_JACKET_IN_AND_OUT, x, y);
        return false;
      }
    }
  return true;
}

bool main_connections() {
  for (int y = 0; y <= GRID_MAX; ++y)
    for (int x = 0; x <= GRID_MAX; ++x) {
      const int c = flow_sheet_grid[x][y];
      int number = 0;
      // The first connection is checked before the second, and only the first missing one is
      // reported. For 151 and 281 the cell above (x+1, y-1) needs a bottom port and the cell below
      // (x+1, y+5) needs a top port. For 251 the cell at (x-1, y+1) needs a right port and the
      // cell at (x+5, y+1) needs a left port.
      if (c == 151) {
        if (!port_bottom(x + 1, y - 1)) number = MSG_EVAPORATOR_TOP;
        else if (!port_top(x + 1, y + 5)) number = MSG_EVAPORATOR_BOTTOM;
      } else if (c == 251) {
        if (!port_right(x - 1, y + 1)) number = MSG_EXCHANGER_LEFT;
        else if (!port_left(x + 5, y + 1)) number = MSG_EXCHANGER_RIGHT;
      } else if (c == 281) {
        if (!port_bottom(x + 1, y - 1)) number = MSG_EXCHANGER_TOP;
        else if (!port_top(x + 1, y + 5)) number = MSG_EXCHANGER_BOTTOM;
      }
      if (number != 0) {
        stop_one(number, x, y);
        return false;
      }
    }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Passes 5, 6 and 9 to 12: directions along the lines
// ---------------------------------------------------------------------------------------------

bool lines_from_inlets() {
  // From each inlet the line is walked in the inlet's orientation until a vessel, tee or outlet,
  // or until the guard stops it. Every machine or directional fitting on the way must be passed
  // with the flow. A second inlet means the two feed into each other; both faults give message 9
  // framing the inlet and that cell.
  for (int y = 0; y <= GRID_MAX; ++y)
    for (int x = 0; x <= GRID_MAX; ++x) {
      if (!is_inlet(flow_sheet_grid[x][y])) continue;
      set_walk_direction_from_orientation(x, y);
      put_walker(x, y);
      WalkGuard guard;
      for (bool more = true; more;) {
        more = guarded_step(guard);
        const int c = walker_code();
        if (is_vessel_stop(c) || is_tee(c) || is_outlet(c)) break;
        if (is_machine(c) || is_directional_fitting(c)) {
          classify_flow_through_component(walk_x, walk_y);
          if (pass_direction == PASS_AGAINST_COMPONENT) {
            stop_two(MSG_DIFFERENT_DIRECTIONS, x, y, walk_x, walk_y);
            return false;
          }
        } else if (is_inlet(c)) {
          stop_two(MSG_DIFFERENT_DIRECTIONS, x, y, walk_x, walk_y);
          return false;
        }
      }
      // Also runs after a walk that ended on a stop cell; that cell is not empty, so nothing is
      // reported then.
      if (walk_ran_out_of_open_port()) return false;
    }
  return true;
}

bool lines_from_outlets() {
  for (int y = 0; y <= GRID_MAX; ++y)
    for (int x = 0; x <= GRID_MAX; ++x) {
      // Walks in each outlet's orientation; meeting a second outlet is reported with message 9,
      // and components on the way are not classified here.
      if (!is_outlet(flow_sheet_grid[x][y])) continue;
      set_walk_direction_from_orientation(x, y);
      put_walker(x, y);
      WalkGuard guard;
      for (bool more = true; more;) {
        more = guarded_step(guard);
        const int c = walker_code();
        if (is_vessel_stop(c) || is_tee(c) || is_inlet(c)) break;
        if (is_outlet(c)) {
          stop_two(MSG_DIFFERENT_DIRECTIONS, x, y, walk_x, walk_y);
          return false;
        }
      }
      if (walk_ran_out_of_open_port()) return false;
    }
  return true;
}

// Walks from every component with a code in [first, last], with the flow or (against) against
// it, and stops at a component passed the wrong way or a wrong end of the line.
bool directions_from(int first, int last, bool against) {
  // Walking with the flow, a component passed against it is the fault and an inlet is the wrong
  // end. Walking reversed, the roles swap: a component passed with the walk is the fault, and an
  // outlet is the wrong end. For example, with against true, a machine classified
  // PASS_WITH_COMPONENT stops the check.
  const std::string_view wrong_pass = against ? PASS_WITH_COMPONENT : PASS_AGAINST_COMPONENT;
  for (int y = 0; y <= GRID_MAX; ++y)
    for (int x = 0; x <= GRID_MAX; ++x) {
      const int start = flow_sheet_grid[x][y];
      if (start < first || start > last) continue;
      set_walk_direction_from_orientation(x, y);
      if (against) reverse_walk_direction();
      put_walker(x, y);
      WalkGuard guard;
      for (bool more = true; more;) {
        more = guarded_step(guard);
        const int c = walker_code();
        if (is_vessel_stop(c) || is_tee(c) || (against ? is_inlet(c) : is_outlet(c))) break;
        if (is_machine(c) || is_directional_fitting(c)) {
          classify_flow_through_component(walk_x, walk_y);
          if (pass_direction == wrong_pass) {
            stop_two(MSG_DIFFERENT_DIRECTIONS, x, y, walk_x, walk_y);
            return false;
          }
        } else if (against ? is_outlet(c) : is_inlet(c)) {
          stop_two(MSG_DIFFERENT_DIRECTIONS, x, y, walk_x, walk_y);
          return false;
        }
        // A loop back to the starting component ends the walk without a report.
        if (walker_on(x, y)) break;
      }
      if (walk_ran_out_of_open_port()) return false;
    }
  return true;
}

// ---------------------------------------------------------------------------------------------
// The tee exploration (passes 7 and 13)
// ---------------------------------------------------------------------------------------------

enum class ExploreMode { COUNT_SUPPLY_AND_DRAIN, VAPOUR_SIDE, LIQUID_SIDE };

enum class ExploreResult {
  OVER,          // every branch walked
  SETTLED,       // pass 7: the examined tee has both a supply and a drain
  STOPPED,       // pass 13: a message was shown
  BACK_AT_ANCHOR // pass 13: a branch came back to the evaporator/condenser
};

// One context serves a whole exploration: the counts in COUNT_SUPPLY_AND_DRAIN mode, and the
// anchor and shared guard in the two side modes.
struct ExploreContext {
  ExploreMode mode;
  int drains = 0;
  int supplies = 0;
  int anchor_x = 0, anchor_y = 0;  // pass 13
  WalkGuard* guard = nullptr;      // pass 13: the side walk's guard counts the branch steps too
};

void push_tee(int x, int y) {
  // A network that nests deeper than the stack is not explored beyond it.
  if (tee_stack_depth >= TEE_STACK_SLOTS) return;
  ++tee_stack_depth;
  tee_stack_x[tee_stack_depth] = static_cast<std::int16_t>(x);
  tee_stack_y[tee_stack_depth] = static_cast<std::int16_t>(y);
}

// Counts a directional end of a branch; true when the tee is settled.
bool count_direction(ExploreContext& ctx) {
  // With the component counts as a drain, against it as a supply, and any other result counts
  // neither. Example: a first branch ends at a component passed with the flow (drains 1, supplies
  // 0, false); a second ends at one passed against it (supplies 1), so it returns true.
  classify_flow_through_component(walk_x, walk_y);
  if (pass_direction == PASS_WITH_COMPONENT) ++ctx.drains;
  else if (pass_direction == PASS_AGAINST_COMPONENT) ++ctx.supplies;
  return ctx.drains >= 1 && ctx.supplies >= 1;
}

// The machine that must not stand on this side of an evaporator/condenser; 0 when c is none.
int forbidden_machine_message(ExploreMode mode, int c) {
  // Zero means the cell is allowed, which lets callers test the result with a plain if.
  if (mode == ExploreMode::VAPOUR_SIDE && c >= 310 && c <= 335) return MSG_PUMP_ON_VAPOUR;
  if (mode == ExploreMode::LIQUID_SIDE && c >= 350 && c <= 355) return MSG_FAN_ON_LIQUID;
  if (mode == ExploreMode::LIQUID_SIDE && c >= 370 && c <= 375) return MSG_COMPRESSOR_ON_LIQUID;
  return 0;
}

// Explores the network behind the tee at (x, y) depth-first, one unvisited exit after the other.
ExploreResult explore_tee_network(int x, int y, ExploreContext& ctx) {
  // The stack is reset, so it holds only this network, with the given tee as the first entry.
  tee_stack_depth = 0;
  push_tee(x, y);
  while (tee_stack_depth > 0) {
    // Each branch walk has its own guard, unless the caller's walk counts them all.
    WalkGuard branch_guard;
    // With a shared guard, each branch's steps are added to the caller's walk. Otherwise every
    // branch gets a fresh budget.
    WalkGuard& guard = ctx.guard ? *ctx.guard : branch_guard;
    const int tx = tee_stack_x[tee_stack_depth], ty = tee_stack_y[tee_stack_depth];
    put_walker(tx, ty);
    // A tee with no unvisited exit left is popped; otherwise the branch is walked from the tee
    // cell.
    find_next_unvisited_exit(tx, ty);
    if (!exit_found) {
      --tee_stack_depth;
      continue;
    }
    for (bool more = true; more;) {
      more = guarded_step(guard);
      const int c = walker_code();
      // A vessel counts as both a supply and a drain and ends the branch. Any directional end is
      // classified, and a settled count ends the whole exploration.
      if (ctx.mode == ExploreMode::COUNT_SUPPLY_AND_DRAIN) {
        if (is_vessel_stop(c)) {
          ++ctx.drains;
          ++ctx.supplies;
          break;
        }
        if (is_machine(c) || is_directional_fitting(c) || is_inlet(c) || is_outlet(c)) {
          if (count_direction(ctx)) return ExploreResult::SETTLED;
          break;
        }
      } else {
        // The forbidden-machine test comes before the anchor and end tests, so a wrong machine on
        // a stop cell is still reported.
        if (const int number = forbidden_machine_message(ctx.mode, c)) {
          stop_two(number, ctx.anchor_x, ctx.anchor_y, walk_x, walk_y);
          return ExploreResult::STOPPED;
        }
        if (walker_on(ctx.anchor_x, ctx.anchor_y)) return ExploreResult::BACK_AT_ANCHOR;
        if (is_vessel_stop(c) || is_inlet(c) || is_outlet(c)) break;
      }
      // The tee reached is probed for an exit and pushed only when it has one. walk_direction is
      // restored after the probe, so the walker keeps the direction it arrived with. The current
      // tee stays on the stack, and the next round takes the new top.
      if (is_tee(c)) {
        const int nx = walk_x, ny = walk_y;
        const std::string arrived = walk_direction;
        find_next_unvisited_exit(nx, ny);
        walk_direction = arrived;
        if (exit_found) push_tee(nx, ny);
        break;
      }
    }
    // Once the shared budget is spent, the whole exploration ends as OVER instead of walking more
    // branches.
    if (ctx.guard && guard.steps >= WALK_STEP_BUDGET) return ExploreResult::OVER;
  }
  return ExploreResult::OVER;
}

// ---------------------------------------------------------------------------------------------
// Pass 7: every tee supplied and drained
// ---------------------------------------------------------------------------------------------

bool tee_supply_and_drain() {
  // Cleared once for the pass, so a tee marked while an earlier tee's network was explored is
  // skipped here.
  clear_mark_layer(visited_marks);
  for (int y = 0; y <= GRID_MAX; ++y)
    for (int x = 0; x <= GRID_MAX; ++x) {
      if (!is_tee(flow_sheet_grid[x][y]) || has_mark(visited_marks, x, y)) continue;
      // The counts add up over every branch of this tee and over the networks behind the tees they
      // reach.
      ExploreContext ctx{ExploreMode::COUNT_SUPPLY_AND_DRAIN};
      bool settled = false;
      for (;;) {
        find_next_unvisited_exit(x, y);
        if (!exit_found) break;
        put_walker(x, y);
        WalkGuard guard;
        for (bool more = true; more;) {
          more = guarded_step(guard);
          const int c = walker_code();
          if (is_vessel_stop(c)) {
            ++ctx.drains;
            ++ctx.supplies;
            break;
          }
          if (is_machine(c) || is_directional_fitting(c) || is_inlet(c) || is_outlet(c)) {
            settled = count_direction(ctx);
            break;
          }
          if (is_tee(c)) {
            settled = explore_tee_network(walk_x, walk_y, ctx) == ExploreResult::SETTLED;
            break;
          }
        }
        if (settled) break;
      }
      if (settled) continue;
      // Example: supplies 2 and drains 0 give message 11 at the tee. A tee whose branches counted
      // neither passes without a report.
      if (ctx.supplies >= 1 && ctx.drains == 0) {
        stop_one(MSG_OUTLET_MISSING, x, y);
        return false;
      }
      if (ctx.drains >= 1 && ctx.supplies == 0) {
        stop_one(MSG_INLET_MISSING, x, y);
        return false;
      }
    }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Pass 8: closed circuits
// ---------------------------------------------------------------------------------------------

bool closed_circuits() {
  // Elbows 521 and 524 start downward, 522 and 523 upward. One unguarded step off the elbow gives
  // the reference cell that marks a full circuit.
  for (int elbow = 521; elbow <= 524; ++elbow)
    for (int y = 0; y <= GRID_MAX; ++y)
      for (int x = 0; x <= GRID_MAX; ++x) {
        if (flow_sheet_grid[x][y] != elbow) continue;
        walk_direction = (elbow == 521 || elbow == 524) ? DIR_DOWN : DIR_UP;
        put_walker(x, y);
        step_walker();
        const int rx = walk_x, ry = walk_y;
        WalkGuard guard;
        for (;;) {
          const int c = walker_code();
          // The code is checked before each step, so a stop on the reference cell itself ends the
          // walk at once.
          if (is_vessel_stop(c) || (c >= 301 && c <= 399) || is_tee(c) || is_inlet(c) || is_outlet(c)) break;
          const bool more = guarded_step(guard);
          // Getting back to the reference cell without meeting a vessel, machine, tee, inlet or
          // outlet means a closed circuit with nothing to move the medium: message 40 at the
          // elbow. A spent guard ends the walk without a report.
          if (walker_on(rx, ry)) {
            stop_one(MSG_NO_FLOW_IN_CIRCUIT, x, y);
            return false;
          }
          if (!more) break;
        }
      }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Pass 13: no pump on the vapour side, no fan or compressor on the liquid side
// ---------------------------------------------------------------------------------------------

enum class SideResult { DONE, STOPPED };

SideResult walk_evaporator_side(int ax, int ay, ExploreMode mode) {
  // Starting from the 151 cell, the vapour side is walked upward and the liquid side downward.
  walk_direction = mode == ExploreMode::VAPOUR_SIDE ? DIR_UP : DIR_DOWN;
  put_walker(ax, ay);
  WalkGuard guard;
  for (;;) {
    const bool more = guarded_step(guard);
    // Getting back to the 151 cell means this side loops round without a fault.
    if (walker_on(ax, ay)) return SideResult::DONE;
    const int c = walker_code();
    if (const int number = forbidden_machine_message(mode, c)) {
      stop_two(number, ax, ay, walk_x, walk_y);
      return SideResult::STOPPED;
    }
    // A walker that did not move would explore the same tee again and again.
    if (!more) return SideResult::DONE;
    // A tee starts a depth-first exploration that uses the same guard and reports against the same
    // anchor.
    if (is_tee(c)) {
      const int tx = walk_x, ty = walk_y;
      ExploreContext ctx{mode};
      ctx.anchor_x = ax;
      ctx.anchor_y = ay;
      ctx.guard = &guard;
      const ExploreResult r = explore_tee_network(tx, ty, ctx);
      if (r == ExploreResult::STOPPED) return SideResult::STOPPED;
      if (r == ExploreResult::BACK_AT_ANCHOR) return SideResult::DONE;
      // Step on from the first tee with the direction the last branch walk left.
      put_walker(tx, ty);
      continue;
    }
    if (is_inlet(c) || is_outlet(c)) return SideResult::DONE;
  }
}

bool evaporator_sides() {
  for (int y = 0; y <= GRID_MAX; ++y)
    for (int x = 0; x <= GRID_MAX; ++x) {
      if (flow_sheet_grid[x][y] != 151) continue;
      // Cleared once for each evaporator, before the vapour side, so the liquid-side walk still
      // sees the marks the vapour side left.
      clear_mark_layer(visited_marks);
      if (walk_evaporator_side(x, y, ExploreMode::VAPOUR_SIDE) == SideResult::STOPPED) return false;
      if (walk_evaporator_side(x, y, ExploreMode::LIQUID_SIDE) == SideResult::STOPPED) return false;
    }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Passes 14 to 16: straight pipes at ports, inlet into outlet, exchanger short circuits
// ---------------------------------------------------------------------------------------------

constexpr int LEFT_PORTS[] = {124, 130, 160, 163, 204, 221, 223, 231, 241, 256, 284, 290};
constexpr int RIGHT_PORTS[] = {126, 132, 162, 165, 206, 222, 224, 231, 241, 260, 286, 292};
constexpr int TOP_PORTS[] = {202, 235, 245, 252, 254, 282};
constexpr int BOTTOM_PORTS[] = {208, 235, 245, 262, 264, 294};

template <std::size_t N>
bool in_list(const int (&list)[N], int c) {
  for (int v : list)
    if (v == c) return true;
  return false;
}

bool is_heater_or_cooler(int c) { return c == 231 || c == 235 || c == 241 || c == 245; }

struct PortSide {
  const int* cells;
  int count;
  int dx, dy;
  std::string_view word;
};

// The outside neighbour of a port carries the facing mark.
bool port_connected(int x, int y, std::string_view word) {
  // The word names the side the port faces, and the neighbour there must carry the opposite port;
  // any word other than left, right or up is treated as down.
  if (word == DIR_LEFT) return port_right(x - 1, y);
  if (word == DIR_RIGHT) return port_left(x + 1, y);
  if (word == DIR_UP) return port_bottom(x, y - 1);
  return port_top(x, y + 1);
}

// Index 0 left, 1 right, 2 top, 3 bottom, matching port_in_side; this differs from the side order
// in open_connections.
constexpr std::string_view PORT_WORDS[4] = {DIR_LEFT, DIR_RIGHT, DIR_UP, DIR_DOWN};

bool port_in_side(int side, int c) {
  switch (side) {
    case 0: return in_list(LEFT_PORTS, c);
    case 1: return in_list(RIGHT_PORTS, c);
    case 2: return in_list(TOP_PORTS, c);
    default: return in_list(BOTTOM_PORTS, c);
  }
}

// The cell just outside every connected port must be a pipe, inlet or outlet. For example, a 204
// cell whose left neighbour is a tee gives message 18 framing both cells.
bool straight_pipe_at_ports() {
  for (int y = 0; y <= GRID_MAX; ++y)
    for (int x = 0; x <= GRID_MAX; ++x) {
      const int c = flow_sheet_grid[x][y];
      for (int side = 0; side < 4; ++side) {
        if (!port_in_side(side, c) || !port_connected(x, y, PORT_WORDS[side])) continue;
        walk_direction = PORT_WORDS[side];
        put_walker(x, y);
        step_walker();
        const int r = walker_code();
        if (!is_pipe(r) && !is_inlet(r) && !is_outlet(r)) {
          stop_two(MSG_STRAIGHT_PIPE, x, y, walk_x, walk_y);
          return false;
        }
      }
    }
  return true;
}

bool inlet_into_outlet() {
  for (int y = 0; y <= GRID_MAX; ++y)
    for (int x = 0; x <= GRID_MAX; ++x) {
      if (!is_inlet(flow_sheet_grid[x][y])) continue;
      set_walk_direction_from_orientation(x, y);
      put_walker(x, y);
      // One unguarded step: an outlet directly in front of the inlet gives message 18.
      step_walker();
      if (is_outlet(walker_code())) {
        stop_two(MSG_STRAIGHT_PIPE, x, y, walk_x, walk_y);
        return false;
      }
    }
  return true;
}

bool is_jacket_or_coil_cell(int c) {
  switch (c) {
    case 124: case 126: case 130: case 132: case 160: case 162: case 163: case 165:
      return true;
    default:
      return false;
  }
}

// From each connected port of an exchanger other than a heater or cooler, the line is walked until
// it first reaches a 200 to 299 cell. If one more step from there lands on the starting port cell,
// message 16 is shown. Any other such cell ends this port's walk without a report.
bool exchanger_short_circuits() {
  for (int y = 0; y <= GRID_MAX; ++y)
    for (int x = 0; x <= GRID_MAX; ++x) {
      const int c = flow_sheet_grid[x][y];
      if (is_heater_or_cooler(c)) continue;
      for (int side = 0; side < 4; ++side) {
        if (!port_in_side(side, c) || !port_connected(x, y, PORT_WORDS[side])) continue;
        walk_direction = PORT_WORDS[side];
        put_walker(x, y);
        WalkGuard guard;
        for (bool more = true; more;) {
          more = guarded_step(guard);
          const int r = walker_code();
          // These cells end the walk without a report before the 200 to 299 test is reached.
          if (is_jacket_or_coil_cell(r) || is_inlet(r) || is_outlet(r) || is_tee(r) || is_vessel_nozzle(r)) break;
          if (r >= 200 && r <= 299) {
            step_walker();
            if (walker_on(x, y)) {
              stop_one(MSG_CHECK_EXCHANGER, x, y);
              return false;
            }
            break;
          }
        }
      }
    }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Passes 17 and 18: pumps next to steam traps, fans or compressors (warnings)
// ---------------------------------------------------------------------------------------------

void warn_neighbours_of_pumps(int first, int last) {
  // Each pump (311 to 334) is walked both ways. Every cell within [first, last] met on the line
  // gives a warning and the walk goes on, so several warnings are possible. A warning never fails
  // the check.
  for (int y = 0; y <= GRID_MAX; ++y)
    for (int x = 0; x <= GRID_MAX; ++x) {
      const int pump = flow_sheet_grid[x][y];
      if (pump < 311 || pump > 334) continue;
      for (int way = 0; way < 2; ++way) {
        set_walk_direction_from_orientation(x, y);
        if (way == 1) reverse_walk_direction();
        put_walker(x, y);
        WalkGuard guard;
        for (bool more = true; more;) {
          more = guarded_step(guard);
          const int c = walker_code();
          if (c >= first && c <= last) show_message(MSG_PLACEMENT_WARNING, MARK_TWO_CELLS, x, y, walk_x, walk_y);
          if (is_vessel_stop(c) || is_tee(c) || is_inlet(c) || is_outlet(c) || walker_on(x, y)) break;
        }
      }
    }
}

// ---------------------------------------------------------------------------------------------
// Passes 19 and 20: a pipe after every tee branch and every machine port
// ---------------------------------------------------------------------------------------------

bool pipe_after_branches(bool machines) {
  // Cleared on each call, so the machine run does not see the marks left by the tee run.
  clear_mark_layer(visited_marks);
  for (int y = 0; y <= GRID_MAX; ++y)
    for (int x = 0; x <= GRID_MAX; ++x) {
      const int s = flow_sheet_grid[x][y];
      if (machines ? (s < 301 || s > 398) : !is_tee(s)) continue;
      if (has_mark(visited_marks, x, y)) continue;
      for (;;) {
        find_next_unvisited_exit(x, y);
        if (!exit_found) break;
        put_walker(x, y);
        WalkGuard guard;
        for (bool more = true; more;) {
          more = guarded_step(guard);
          const int c = walker_code();
          // The first of these categories met decides: a vessel stop, machine or tee before any
          // pipe, inlet or outlet gives message 18 framing the start and that cell. All other
          // cells are walked over.
          if (is_vessel_stop(c) || is_machine(c) || is_tee(c)) {
            stop_two(MSG_STRAIGHT_PIPE, x, y, walk_x, walk_y);
            return false;
          }
          if (is_pipe(c) || is_inlet(c) || is_outlet(c)) break;
        }
      }
    }
  return true;
}

bool run_passes() {
  // Cleared here and again by each pass that explores exits, so those passes start from unmarked
  // cells.
  clear_mark_layer(visited_marks);
  if (!open_connections()) return false;
  if (!jackets_and_shells()) return false;
  if (!main_connections()) return false;
  if (!lines_from_inlets()) return false;
  if (!lines_from_outlets()) return false;
  if (!tee_supply_and_drain()) return false;
  if (!closed_circuits()) return false;
  if (!directions_from(302, 398, false)) return false;
  if (!directions_from(302, 398, true)) return false;
  if (!directions_from(441, 464, false)) return false;
  if (!directions_from(441, 464, true)) return false;
  if (!evaporator_sides()) return false;
  if (!straight_pipe_at_ports()) return false;
  if (!inlet_into_outlet()) return false;
  if (!exchanger_short_circuits()) return false;
  // Warning passes: they return nothing, so the check always goes on after them.
  warn_neighbours_of_pumps(461, 464);
  warn_neighbours_of_pumps(351, 374);
  if (!pipe_after_branches(false)) return false;
  if (!pipe_after_branches(true)) return false;
  return true;
}

}  // namespace

// When a pass fails, sheet_test_state is left as it was and only the message shows the fault.
void check_flowsheet_topology() {
  // The tee stack lives for one check.
  tee_stack_depth = 0;
  if (run_passes()) sheet_test_state = KEY_SHEET_OK;
  tee_stack_depth = 0;
}

}  // namespace veskaro
