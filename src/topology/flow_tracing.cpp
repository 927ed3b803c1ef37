#include "topology/flow_tracing.h"

#include "app/messages.h"
#include "topology/codes.h"
#include "topology/exit_order.h"
#include "topology/tee_ports.h"
#include "topology/walker.h"

namespace veskaro {

namespace {

constexpr int MSG_PIPE_WITHOUT_DIRECTION = 8;
constexpr int MSG_TEE_WITHOUT_DIRECTION = 101;

bool is_directional_component(int c) { return (c >= 301 && c <= 398) || (c >= 441 && c <= 464); }

void put_walker(int x, int y) {
  walk_x = static_cast<std::int16_t>(x);
  walk_y = static_cast<std::int16_t>(y);
}
bool walker_on(int x, int y) { return walk_x == x && walk_y == y; }
int walker_code() { return code_at(walk_x, walk_y); }
void write_flow_here() { set_mark(cell_flow_direction, walk_x, walk_y, walk_direction); }
void write_flow_here(std::string_view word) { set_mark(cell_flow_direction, walk_x, walk_y, word); }

std::string_view reversed(std::string_view d) {
  if (d == DIR_RIGHT) return DIR_LEFT;
  if (d == DIR_LEFT) return DIR_RIGHT;
  if (d == DIR_DOWN) return DIR_UP;
  if (d == DIR_UP) return DIR_DOWN;
  return d;
}

// Steps from (x, y) and writes the direction of travel into every cell reached, until the walker
// is back on (x, y), which keeps its word.
void write_back_to(int x, int y, WalkGuard& guard) {
  for (bool more = true; more;) {
    more = guarded_step(guard);
    if (walker_on(x, y)) return;
    write_flow_here();
  }
}

// Stage 2: from an inlet with the flow to the next tee, vessel nozzle or outlet.
void trace_from_inlet(int x, int y) {
  set_walk_direction_from_orientation(x, y);
  put_walker(x, y);
  write_flow_here();
  WalkGuard guard;
  for (bool more = true; more;) {
    more = guarded_step(guard);
    const int c = walker_code();
    if (is_tee(c)) {
      record_tee_arrival(walk_x, walk_y, walk_direction);
      return;
    }
    write_flow_here();
    if (is_vessel_nozzle(c) || is_outlet(c)) return;
  }
}

// Stage 3: from an outlet against the flow to the upstream end, then back down with the flow.
void trace_from_outlet(int x, int y) {
  set_walk_direction_from_orientation(x, y);
  put_walker(x, y);
  write_flow_here();
  WalkGuard guard;
  for (;;) {
    const bool more = guarded_step(guard);
    const int c = walker_code();
    if (is_tee(c)) {
      record_tee_leaving(walk_x, walk_y, reversed(walk_direction));
      break;
    }
    if (is_vessel_nozzle(c) || is_inlet(c)) {
      write_flow_here(reversed(walk_direction));
      break;
    }
    // No upstream end: the line is left as the inlet walks left it.
    if (!more) return;
  }
  reverse_walk_direction();
  for (bool more = true; more;) {
    more = guarded_step(guard);
    write_flow_here();
    if (walker_on(x, y)) return;
  }
}

// Stage 4: from a directional component downstream, then from its upstream end down to it.
void trace_from_directional_component(int x, int y) {
  set_walk_direction_from_orientation(x, y);
  put_walker(x, y);
  write_flow_here();
  WalkGuard guard;
  for (bool more = true; more;) {
    more = guarded_step(guard);
    const int c = walker_code();
    if (is_vessel_nozzle(c)) {
      write_flow_here();
      break;
    }
    if (is_tee(c)) {
      record_tee_arrival(walk_x, walk_y, walk_direction);
      break;
    }
    if (is_outlet(c) || walker_on(x, y)) break;
    write_flow_here();
  }

  put_walker(x, y);
  set_walk_direction_from_orientation(x, y);
  reverse_walk_direction();
  WalkGuard up_guard;
  for (;;) {
    const bool more = guarded_step(up_guard);
    const int c = walker_code();
    if (is_vessel_nozzle(c) || is_tee(c) || is_inlet(c) || walker_on(x, y)) break;
    if (!more) return;
  }
  reverse_walk_direction();
  const int c = walker_code();
  if (walker_on(x, y)) {
    // Nothing to mark: the search came back round to the component.
  } else if (is_vessel_nozzle(c) || is_inlet(c)) {
    write_flow_here();
  } else if (is_tee(c)) {
    record_tee_leaving(walk_x, walk_y, walk_direction);
  }
  write_back_to(x, y, up_guard);
}

// True when none of the three ports of the tee at (x, y) has a direction.
bool tee_untraced(int x, int y) {
  const int c = code_at(x, y);
  const bool top = c != 512 && has_mark(tee_flow_top, x, y);
  const bool right = c != 513 && has_mark(tee_flow_right, x, y);
  const bool left = c != 511 && has_mark(tee_flow_left, x, y);
  const bool bottom = c != 514 && has_mark(tee_flow_bottom, x, y);
  return !top && !right && !left && !bottom;
}

// Stage 9: the medium on the line above the top nozzle moves away from the vessel (evaporator)
// or towards it (condenser).
void set_evaporator_condenser_mode(int x, int y) {
  walk_direction = DIR_UP;
  put_walker(x, y);
  WalkGuard guard;
  for (bool more = true; more;) {
    more = guarded_step(guard);
    const std::string& traced = mark_at(cell_flow_direction, walk_x, walk_y);
    if (!traced.empty()) {
      component_data.set(x, y, FIELD_EVAPORATOR_CONDENSER_MODE, traced == walk_direction ? MODE_EVAPORATOR : MODE_CONDENSER);
      return;
    }
    if (walker_on(x, y)) break;
  }
  component_data.set(x, y, FIELD_EVAPORATOR_CONDENSER_MODE, "");
}

}  // namespace

void trace_flow_directions() {
  clear_mark_layer(tee_flow_top);
  clear_mark_layer(tee_flow_right);
  clear_mark_layer(tee_flow_left);
  clear_mark_layer(tee_flow_bottom);
  clear_mark_layer(cell_flow_direction);
  clear_mark_layer(visited_marks);

  for (int x = 0; x <= GRID_MAX; ++x)
    for (int y = 0; y <= GRID_MAX; ++y)
      if (is_inlet(flow_sheet_grid[x][y])) trace_from_inlet(x, y);

  for (int x = 0; x <= GRID_MAX; ++x)
    for (int y = 0; y <= GRID_MAX; ++y)
      if (is_outlet(flow_sheet_grid[x][y]) && cell_flow_direction[x][y].empty()) trace_from_outlet(x, y);

  for (int x = 0; x <= GRID_MAX; ++x)
    for (int y = 0; y <= GRID_MAX; ++y)
      if (is_directional_component(flow_sheet_grid[x][y]) && cell_flow_direction[x][y].empty())
        trace_from_directional_component(x, y);

  infer_third_tee_port_direction();
  apply_parallel_branch_rule();
  propagate_tee_port_directions();
  infer_third_tee_port_direction();
  propagate_tee_port_directions();

  for (int x = 0; x <= GRID_MAX; ++x)
    for (int y = 0; y <= GRID_MAX; ++y)
      if (is_tee(flow_sheet_grid[x][y]) && tee_untraced(x, y)) {
        show_message(MSG_TEE_WITHOUT_DIRECTION, MARK_ONE_CELL, x, y, 0, 0);
        return;
      }

  for (int x = 0; x <= GRID_MAX; ++x)
    for (int y = 0; y <= GRID_MAX; ++y)
      if (flow_sheet_grid[x][y] == 151) set_evaporator_condenser_mode(x, y);

  for (int x = 0; x <= GRID_MAX; ++x)
    for (int y = 0; y <= GRID_MAX; ++y)
      if (is_pipe(flow_sheet_grid[x][y]) && cell_flow_direction[x][y].empty()) {
        show_message(MSG_PIPE_WITHOUT_DIRECTION, MARK_ONE_CELL, x, y, 0, 0);
        return;
      }
}

}  // namespace veskaro
