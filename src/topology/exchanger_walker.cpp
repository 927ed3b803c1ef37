#include "topology/exchanger_walker.h"

#include "queries/workspace.h"
#include "topology/codes.h"
#include "topology/walker.h"

namespace veskaro {

std::string port_exit_direction;

namespace {

struct Offset {
  int code;    // the cell code
  int dx, dy;  // its place in the footprint
};

// A port of the other circuit: the word that makes it the inlet, the direction out through it
// and whether it counts only where a line is joined to it.
struct OtherPort {
  Offset at;
  std::string_view inlet_word;
  std::string_view exit;
  bool needs_connection;
};

// The cells at which a walk enters one circuit of an exchanger, and the ports of the other
// circuit in the order they are tested.
struct CircuitEntry {
  Offset entries[4];
  int entry_count;
  OtherPort ports[4];
  int port_count;
};

constexpr CircuitEntry CIRCUIT_ENTRIES[] = {
    // evaporator/condenser 151: coil -> main side
    {{{160, 0, 3}, {162, 2, 3}, {163, 0, 4}, {165, 2, 4}}, 4,
     {{{152, 1, 0}, DIR_DOWN, DIR_UP, false}, {{164, 1, 4}, DIR_UP, DIR_DOWN, false}}, 2},
    // exchanger 201
    {{{202, 1, 0}, {208, 1, 2}}, 2,
     {{{204, 0, 1}, DIR_RIGHT, DIR_LEFT, false}, {{206, 2, 1}, DIR_LEFT, DIR_RIGHT, false}}, 2},
    {{{204, 0, 1}, {206, 2, 1}}, 2,
     {{{202, 1, 0}, DIR_DOWN, DIR_UP, false}, {{208, 1, 2}, DIR_UP, DIR_DOWN, false}}, 2},
    // exchanger 221
    {{{221, 0, 0}}, 1, {{{223, 0, 1}, DIR_RIGHT, DIR_LEFT, false}, {{222, 1, 0}, DIR_LEFT, DIR_RIGHT, false}}, 2},
    {{{222, 1, 0}}, 1, {{{221, 0, 0}, DIR_RIGHT, DIR_LEFT, false}, {{224, 1, 1}, DIR_LEFT, DIR_RIGHT, false}}, 2},
    {{{223, 0, 1}}, 1, {{{221, 0, 0}, DIR_RIGHT, DIR_LEFT, false}, {{224, 1, 1}, DIR_LEFT, DIR_RIGHT, false}}, 2},
    {{{224, 1, 1}}, 1, {{{222, 1, 0}, DIR_LEFT, DIR_RIGHT, false}, {{223, 0, 1}, DIR_RIGHT, DIR_LEFT, false}}, 2},
    // exchanger 251: shell -> tubes, tubes -> shell
    {{{252, 1, 0}, {254, 3, 0}, {262, 1, 2}, {264, 3, 2}}, 4,
     {{{260, 4, 1}, DIR_LEFT, DIR_RIGHT, false}, {{256, 0, 1}, DIR_RIGHT, DIR_LEFT, false}}, 2},
    {{{256, 0, 1}, {260, 4, 1}}, 2,
     {{{252, 1, 0}, DIR_DOWN, DIR_UP, true},
      {{254, 3, 0}, DIR_DOWN, DIR_UP, true},
      {{262, 1, 2}, DIR_UP, DIR_DOWN, true},
      {{264, 3, 2}, DIR_UP, DIR_DOWN, true}},
     4},
    // exchanger 281: shell -> tubes, tubes -> shell
    {{{284, 0, 1}, {286, 2, 1}, {290, 0, 3}, {292, 2, 3}}, 4,
     {{{282, 1, 0}, DIR_DOWN, DIR_UP, false}, {{294, 1, 4}, DIR_UP, DIR_DOWN, false}}, 2},
    {{{282, 1, 0}, {294, 1, 4}}, 2,
     {{{284, 0, 1}, DIR_RIGHT, DIR_LEFT, true},
      {{290, 0, 3}, DIR_RIGHT, DIR_LEFT, true},
      {{286, 2, 1}, DIR_LEFT, DIR_RIGHT, true},
      {{292, 2, 3}, DIR_LEFT, DIR_RIGHT, true}},
     4},
};

// A line is joined to the port at (px, py) that leads out in `exit`: the cell outside carries
// the side mark facing the port.
bool joined(int px, int py, std::string_view exit) {
  if (exit == DIR_UP) return port_bottom(px, py - 1);
  if (exit == DIR_DOWN) return port_top(px, py + 1);
  if (exit == DIR_LEFT) return port_right(px - 1, py);
  return port_left(px + 1, py);
}

// The walker stands on a cell of some component. If it is an entry cell of the exchanger anchored
// at (ax, ay) and a port of the other circuit is that circuit's inlet, sets the found pair and
// port_exit_direction and returns true.
bool take_other_inlet_port(int ax, int ay) {
  const int code = code_at(walk_x, walk_y);
  for (const CircuitEntry& ce : CIRCUIT_ENTRIES)
    for (int e = 0; e < ce.entry_count; ++e) {
      const Offset& en = ce.entries[e];
      if (en.code != code) continue;
      if (walk_x - en.dx != ax || walk_y - en.dy != ay) return false;
      for (int p = 0; p < ce.port_count; ++p) {
        const OtherPort& op = ce.ports[p];
        const int px = ax + op.at.dx, py = ay + op.at.dy;
        if (op.needs_connection && !joined(px, py, op.exit)) continue;
        if (mark_at(cell_flow_direction, px, py) != op.inlet_word) continue;
        found_x = static_cast<std::int16_t>(px);
        found_y = static_cast<std::int16_t>(py);
        port_exit_direction = op.exit;
        return true;
      }
      return false;
    }
  return false;
}

bool ends_walk_out(int code) { return is_pipe(code) || is_inlet(code) || is_outlet(code); }

}  // namespace

void find_exchanger_other_circuit_port(int x, int y, std::string_view side, std::string_view end) {
  found_x = 0;
  found_y = 0;
  walk_x = static_cast<std::int16_t>(x);
  walk_y = static_cast<std::int16_t>(y);
  walk_direction = mark_at(cell_flow_direction, x, y);
  const bool at_end1 = end == EXCHANGER_AT_END1;
  if (at_end1) reverse_walk_direction();
  const int ax = at_end1 ? wk_end1_kind_x : wk_end2_kind_x;
  const int ay = at_end1 ? wk_end1_kind_y : wk_end2_kind_y;

  // Phase 1: to the exchanger and its other circuit's inlet port. Ends without a port when the
  // walker is back on its start cell or stops moving.
  WalkGuard guard;
  bool port_found = false;
  while (!port_found && guarded_step(guard)) {
    port_found = take_other_inlet_port(ax, ay);
    if (walk_x == x && walk_y == y) break;
  }
  if (!port_found) return;

  // Phase 2: out of the port, straight or through the other circuit.
  const bool inlet = side == EXCHANGER_PORT_INLET;
  if (!inlet && side != EXCHANGER_PORT_OUTLET) return;
  const int px = found_x, py = found_y;
  walk_x = static_cast<std::int16_t>(px);
  walk_y = static_cast<std::int16_t>(py);
  walk_direction = port_exit_direction;
  if (!inlet) reverse_walk_direction();
  WalkGuard out_guard;
  while (guarded_step(out_guard)) {
    if (ends_walk_out(code_at(walk_x, walk_y))) {
      found_x = walk_x;
      found_y = walk_y;
      return;
    }
  }
  // The walk out reached no pipe, inlet or outlet.
  found_x = 0;
  found_y = 0;
}

}  // namespace veskaro
