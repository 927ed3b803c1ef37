/*
 * Keeps a direction word for each port of every tee in four mark layers, and spreads those words
 * along the lines and across tees. walk_to_tee only looks ahead. The two mark walkers write
 * cell_flow_direction along one line and record the port word at the tee at its far end. The three
 * scans apply these walkers, the two-in-or-two-out balance and the parallel-branch rule to every
 * tee on the grid. All walkers share walk_x, walk_y and walk_direction, so each call leaves the
 * walker where its walk stopped, and the next walk must start it again.
 */
#include "topology/tee_ports.h"

#include "topology/codes.h"
#include "topology/walker.h"

namespace veskaro {

namespace {

// The values index ENTERING, LEAVING and the rows of the rule tables, so this order, with bottom
// last, must match all of them.
enum Port { TOP, RIGHT, LEFT, BOTTOM };

// Every value other than TOP, RIGHT or LEFT falls through to the bottom layer.
CellMarkLayer& port_layer(Port p) {
  switch (p) {
    case TOP: return tee_flow_top;
    case RIGHT: return tee_flow_right;
    case LEFT: return tee_flow_left;
    default: return tee_flow_bottom;
  }
}

// The word of the medium entering the tee through a port, and leaving it (its outward direction).
constexpr std::string_view ENTERING[4] = {DIR_DOWN, DIR_LEFT, DIR_RIGHT, DIR_UP};
// Each LEAVING word is the reverse of the ENTERING word of the same port: the top port is entered
// moving down and left moving up. This is why reversed() turns one into the other.
constexpr std::string_view LEAVING[4] = {DIR_UP, DIR_RIGHT, DIR_LEFT, DIR_DOWN};

const std::string& port_word(int x, int y, Port p) { return mark_at(port_layer(p), x, y); }
void set_port_word(int x, int y, Port p, std::string_view w) { set_mark(port_layer(p), x, y, w); }

// The port through which a walker moving `moving` enters a tee; -1 for other words.
int arrival_port(std::string_view moving) {
  // Scans the ports in enum order and returns the first whose entering word matches. An empty or
  // unknown word gives -1, and every caller checks for that before writing.
  for (int p = 0; p < 4; ++p)
    if (ENTERING[p] == moving) return p;
  return -1;
}
// The port a walker moving `moving` leaves by.
int leaving_port(std::string_view moving) {
  for (int p = 0; p < 4; ++p)
    if (LEAVING[p] == moving) return p;
  return -1;
}

// Any word other than the four directions, including an empty one, comes back unchanged.
std::string_view reversed(std::string_view d) {
  if (d == DIR_RIGHT) return DIR_LEFT;
  if (d == DIR_LEFT) return DIR_RIGHT;
  if (d == DIR_DOWN) return DIR_UP;
  if (d == DIR_UP) return DIR_DOWN;
  return d;
}

// Sets the shared walker; the coordinates are narrowed to 16 bits.
void start_walk(std::string_view direction, int x, int y) {
  walk_direction = direction;
  walk_x = static_cast<std::int16_t>(x);
  walk_y = static_cast<std::int16_t>(y);
}

void write_flow_here() { set_mark(cell_flow_direction, walk_x, walk_y, walk_direction); }
bool walker_on(int x, int y) { return walk_x == x && walk_y == y; }

// The order in which the propagation handles the ports of each tee.
constexpr Port PROPAGATION_ORDER[4][3] = {
    {TOP, BOTTOM, RIGHT},  // 511
    {LEFT, BOTTOM, RIGHT}, // 512
    {TOP, LEFT, BOTTOM},   // 513
    {TOP, LEFT, RIGHT},    // 514
};

// The flow balance of a tee: two ports holding the given words set the third.
struct InferenceRule {
  // At a tee of code `tee`, when port a holds word_a and port b holds word_b, port `then` is set
  // to word_then.
  short tee;
  Port a;
  std::string_view word_a;
  Port b;
  std::string_view word_b;
  Port then;
  std::string_view word_then;
};

// First row: at a 511 tee the medium enters by the top (moving down) and by the right (moving
// left), so it must leave by the bottom, moving down. The fourth row is the mirror case: two ports
// leaving make the third one entering, moving up.
constexpr InferenceRule INFERENCE_RULES[] = {
    {511, TOP, DIR_DOWN, RIGHT, DIR_LEFT, BOTTOM, DIR_DOWN},
    {511, TOP, DIR_DOWN, BOTTOM, DIR_UP, RIGHT, DIR_RIGHT},
    {511, RIGHT, DIR_LEFT, BOTTOM, DIR_UP, TOP, DIR_UP},
    {511, TOP, DIR_UP, RIGHT, DIR_RIGHT, BOTTOM, DIR_UP},
    {511, TOP, DIR_UP, BOTTOM, DIR_DOWN, RIGHT, DIR_LEFT},
    {511, RIGHT, DIR_RIGHT, BOTTOM, DIR_DOWN, TOP, DIR_DOWN},
    {512, LEFT, DIR_RIGHT, RIGHT, DIR_LEFT, BOTTOM, DIR_DOWN},
    {512, LEFT, DIR_RIGHT, BOTTOM, DIR_UP, RIGHT, DIR_RIGHT},
    {512, RIGHT, DIR_LEFT, BOTTOM, DIR_UP, LEFT, DIR_LEFT},
    {512, LEFT, DIR_LEFT, RIGHT, DIR_RIGHT, BOTTOM, DIR_UP},
    {512, LEFT, DIR_LEFT, BOTTOM, DIR_DOWN, RIGHT, DIR_LEFT},
    {512, RIGHT, DIR_RIGHT, BOTTOM, DIR_DOWN, LEFT, DIR_RIGHT},
    {513, LEFT, DIR_RIGHT, TOP, DIR_DOWN, BOTTOM, DIR_DOWN},
    {513, LEFT, DIR_RIGHT, BOTTOM, DIR_UP, TOP, DIR_UP},
    {513, TOP, DIR_DOWN, BOTTOM, DIR_UP, LEFT, DIR_LEFT},
    {513, LEFT, DIR_LEFT, TOP, DIR_UP, BOTTOM, DIR_UP},
    {513, LEFT, DIR_LEFT, BOTTOM, DIR_DOWN, TOP, DIR_DOWN},
    {513, TOP, DIR_UP, BOTTOM, DIR_DOWN, LEFT, DIR_RIGHT},
    {514, LEFT, DIR_RIGHT, TOP, DIR_DOWN, RIGHT, DIR_RIGHT},
    {514, LEFT, DIR_RIGHT, RIGHT, DIR_LEFT, TOP, DIR_UP},
    {514, TOP, DIR_DOWN, RIGHT, DIR_LEFT, LEFT, DIR_LEFT},
    {514, LEFT, DIR_LEFT, TOP, DIR_UP, RIGHT, DIR_LEFT},
    {514, LEFT, DIR_LEFT, RIGHT, DIR_RIGHT, TOP, DIR_DOWN},
    {514, TOP, DIR_UP, RIGHT, DIR_RIGHT, LEFT, DIR_RIGHT},
};

// The cases of the parallel-branch rule: two open ports and the known one.
struct ParallelCase {
  short tee;
  // The case applies only while p1 and p2 are both empty and `known` holds a word.
  Port p1, p2, known;
};

constexpr ParallelCase PARALLEL_CASES[] = {
    {511, TOP, RIGHT, BOTTOM}, {511, TOP, BOTTOM, RIGHT}, {511, RIGHT, BOTTOM, TOP},
    {512, LEFT, RIGHT, BOTTOM}, {512, BOTTOM, RIGHT, LEFT}, {512, BOTTOM, LEFT, RIGHT},
    {513, TOP, LEFT, BOTTOM}, {513, TOP, BOTTOM, LEFT}, {513, BOTTOM, LEFT, TOP},
    {514, TOP, LEFT, RIGHT}, {514, TOP, RIGHT, LEFT}, {514, LEFT, RIGHT, TOP},
};

// One case of the parallel-branch rule at the tee (x, y); true when it applied.
void apply_parallel_case(const ParallelCase& pc, int x, int y) {
  // Example: a 511 tee with an empty top and right port and a bottom port holding DIR_UP, its
  // entering word. Both open ports lead to the same far tee, so both are set leaving, and both
  // lines are recorded as arrivals at that tee.
  if (!port_word(x, y, pc.p1).empty() || !port_word(x, y, pc.p2).empty()) return;
  const std::string known = port_word(x, y, pc.known);
  if (known.empty()) return;
  // Walks out through p1 to whatever ends the line; only a tee lets the case go on.
  walk_to_tee(LEAVING[pc.p1], x, y);
  if (result_text != ELEMENT_TEE) return;
  const int u = walk_x, v = walk_y;
  // Copied because the second walk overwrites walk_direction.
  const std::string h = walk_direction;
  walk_to_tee(LEAVING[pc.p2], x, y);
  // Both lines must end on the same tee, or nothing is written.
  if (result_text != ELEMENT_TEE || !walker_on(u, v)) return;
  const std::string o = walk_direction;
  // The medium enters through the known port, so by the balance it leaves through p1 and p2. The
  // far tee is entered at the ports each line reached, moving h and o.
  if (known == ENTERING[pc.known]) {
    set_port_word(x, y, pc.p1, LEAVING[pc.p1]);
    set_port_word(x, y, pc.p2, LEAVING[pc.p2]);
    record_tee_arrival(u, v, h);
    record_tee_arrival(u, v, o);
  } else if (known == LEAVING[pc.known]) {
    set_port_word(x, y, pc.p1, ENTERING[pc.p1]);
    set_port_word(x, y, pc.p2, ENTERING[pc.p2]);
    const int ph = arrival_port(h), po = arrival_port(o);
    if (ph >= 0) set_port_word(u, v, static_cast<Port>(ph), reversed(h));
    if (po >= 0) set_port_word(u, v, static_cast<Port>(po), reversed(o));
  }
}

}  // namespace

// Overwrites the port's earlier word; a word that enters no port is ignored.
void record_tee_arrival(int x, int y, std::string_view moving) {
  const int p = arrival_port(moving);
  if (p >= 0) set_port_word(x, y, static_cast<Port>(p), moving);
}

void record_tee_leaving(int x, int y, std::string_view moving) {
  const int p = leaving_port(moving);
  if (p >= 0) set_port_word(x, y, static_cast<Port>(p), moving);
}

// result_text is cleared first, so a stop at a vessel, inlet or outlet, or a spent guard, leaves
// it empty. The tee test comes before the back-at-start test.
void walk_to_tee(std::string_view direction, int x, int y) {
  start_walk(direction, x, y);
  result_text.clear();
  WalkGuard guard;
  for (bool more = true; more;) {
    more = guarded_step(guard);
    const int c = code_at(walk_x, walk_y);
    if (is_vessel_stop(c) || is_inlet(c) || is_outlet(c)) return;
    if (is_tee(c)) {
      result_text = ELEMENT_TEE;
      return;
    }
    if (walker_on(x, y)) return;
  }
}

// Writes the flow on every cell passed, including a vessel nozzle it stops on. It writes nothing
// on the tee or outlet that ends the walk; the tee gets its arrival word instead.
void mark_directions_to_next_tee(std::string_view direction, int x, int y) {
  start_walk(direction, x, y);
  WalkGuard guard;
  for (bool more = true; more;) {
    more = guarded_step(guard);
    const int c = code_at(walk_x, walk_y);
    if (is_vessel_nozzle(c)) {
      write_flow_here();
      return;
    }
    if (is_tee(c)) {
      record_tee_arrival(walk_x, walk_y, walk_direction);
      return;
    }
    if (is_outlet(c) || walker_on(x, y)) return;
    write_flow_here();
  }
}

// Runs in two legs. The first goes outward without writing to find the upstream end. The second
// turns round and writes the flow on every cell back to the tee.
void mark_directions_to_next_tee_reversed(std::string_view direction, int x, int y) {
  start_walk(direction, x, y);
  WalkGuard guard;
  for (;;) {
    const bool more = guarded_step(guard);
    const int c = code_at(walk_x, walk_y);
    if (is_vessel_nozzle(c) || is_tee(c) || is_inlet(c) || walker_on(x, y)) break;
    // The upstream end was not found: nothing is written.
    if (!more) return;
  }
  // The walker now points from the upstream end back toward the tee at (x, y).
  reverse_walk_direction();
  const int c = code_at(walk_x, walk_y);
  if (walker_on(x, y)) {
    // The line loops back into the tee; nothing to mark at its end.
  } else if (is_vessel_nozzle(c) || is_inlet(c)) {
    write_flow_here();
  } else if (is_tee(c)) {
    // The medium leaves the far tee toward this tee, so the leaving rule marks the far tee's port
    // that the walker now points out of.
    record_tee_leaving(walk_x, walk_y, walk_direction);
  }
  // The guard from the outward leg keeps counting, so both legs share one step budget. The tee's
  // own cell is not written.
  for (bool more = true; more;) {
    more = guarded_step(guard);
    if (walker_on(x, y)) return;
    write_flow_here();
  }
}

// Scans x in the outer loop and y in the inner one. A word recorded at a tee later in scan order
// is carried in the same scan. One recorded at a tee already passed waits for the next call.
void propagate_tee_port_directions() {
  for (int x = 0; x <= GRID_MAX; ++x)
    for (int y = 0; y <= GRID_MAX; ++y) {
      const int c = flow_sheet_grid[x][y];
      if (!is_tee(c)) continue;
      // Row c - 511 lists the three ports of that tee code; 511 has no left port, 512 no top, 513
      // no right and 514 no bottom.
      for (Port p : PROPAGATION_ORDER[c - 511]) {
        // The second test runs after the first walk, so it sees any word that walk recorded back
        // at this tee through a loop.
        if (port_word(x, y, p) == LEAVING[p]) mark_directions_to_next_tee(LEAVING[p], x, y);
        if (port_word(x, y, p) == ENTERING[p]) mark_directions_to_next_tee_reversed(LEAVING[p], x, y);
      }
    }
}

// Within one tee the rules are tried in table order, so a later rule can see the word an earlier
// one just set. The third port is overwritten whatever it held.
void infer_third_tee_port_direction() {
  for (int x = 0; x <= GRID_MAX; ++x)
    for (int y = 0; y <= GRID_MAX; ++y) {
      const int c = flow_sheet_grid[x][y];
      if (!is_tee(c)) continue;
      for (const InferenceRule& r : INFERENCE_RULES) {
        if (r.tee != c) continue;
        if (port_word(x, y, r.a) == r.word_a && port_word(x, y, r.b) == r.word_b)
          set_port_word(x, y, r.then, r.word_then);
      }
    }
}

// The cases are tried in table order at each tee. Ports set by one case make the later cases at
// that tee see them as no longer open.
void apply_parallel_branch_rule() {
  for (int x = 0; x <= GRID_MAX; ++x)
    for (int y = 0; y <= GRID_MAX; ++y) {
      const int c = flow_sheet_grid[x][y];
      if (!is_tee(c)) continue;
      for (const ParallelCase& pc : PARALLEL_CASES)
        if (pc.tee == c) apply_parallel_case(pc, x, y);
    }
}

}  // namespace veskaro
