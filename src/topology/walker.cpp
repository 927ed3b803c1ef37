/*
 * Moves the shared walker (walk_x, walk_y, walk_direction) one component along a line in two
 * phases. leave_component takes the walker out of, or across, the component under it, using fixed
 * offsets per code; side ports and the 251 nozzles are handed to helpers that look for the
 * connected partner port. The step_walker loop then passes crossings and elbows and marks each
 * cell it ends on in visited_marks. guarded_step wraps one step with a move check and a step
 * count, and reverse_walk_direction turns the walker around.
 */
#include "topology/walker.h"

#include "topology/codes.h"

namespace veskaro {

namespace {

// The sums are narrowed back into the 16-bit walker coordinates.
void move_by(int dx, int dy) {
  walk_x = static_cast<std::int16_t>(walk_x + dx);
  walk_y = static_cast<std::int16_t>(walk_y + dy);
}

// Any other direction word (a nozzle or port word) leaves the walker where it stands.
void move_in_plain_direction() {
  if (walk_direction == DIR_RIGHT) move_by(1, 0);
  else if (walk_direction == DIR_LEFT) move_by(-1, 0);
  else if (walk_direction == DIR_DOWN) move_by(0, 1);
  else if (walk_direction == DIR_UP) move_by(0, -1);
}

// A walker heading up or down on one of these cells is not passed on, because leave_component
// returns without moving it.
bool is_horizontal_one_cell(int c) {
  switch (c) {
    case 231: case 241: case 311: case 313: case 331: case 333: case 351: case 353: case 371: case 373:
    case 401: case 403: case 411: case 413: case 421: case 423: case 431: case 433:
    case 441: case 443: case 451: case 453: case 461: case 463: case 471: case 481: case 501:
      return true;
    default:
      return false;
  }
}

bool is_vertical_one_cell(int c) {
  switch (c) {
    case 235: case 245: case 312: case 314: case 332: case 334: case 352: case 354: case 372: case 374:
    case 402: case 404: case 412: case 414: case 422: case 424: case 432: case 434:
    case 442: case 444: case 452: case 454: case 462: case 464: case 472: case 482: case 502:
      return true;
    default:
      return false;
  }
}

// Each tee code opens on three sides. For example, 511 passes a walker heading up, right or down
// but holds one heading left.
bool tee_has_side(int c, std::string_view d) {
  switch (c) {
    case 511: return d == DIR_UP || d == DIR_RIGHT || d == DIR_DOWN;
    case 512: return d == DIR_LEFT || d == DIR_RIGHT || d == DIR_DOWN;
    case 513: return d == DIR_UP || d == DIR_LEFT || d == DIR_DOWN;
    case 514: return d == DIR_UP || d == DIR_LEFT || d == DIR_RIGHT;
    default: return false;
  }
}

// Side ports of a jacket (121), coil (151) or shell (281): offsets from the anchor, in the order
// upper left, upper right, lower left, lower right.
struct SidePorts {
  int anchor;
  int cells[4];
  // A dx of 0 marks a port on the left side and 2 a port on the right; step_side_port uses this to
  // pick the outward direction and the neighbour that must connect.
  int dx[4];
  int dy[4];
};
constexpr SidePorts SIDE_PORTS[] = {
    {121, {124, 126, 130, 132}, {0, 2, 0, 2}, {1, 1, 3, 3}},
    {151, {160, 162, 163, 165}, {0, 2, 0, 2}, {3, 3, 4, 4}},
    {281, {284, 286, 290, 292}, {0, 2, 0, 2}, {1, 1, 3, 3}},
};
// Indexes into cells, dx and dy and into the rows of the order tables.
constexpr int UL = 0, UR = 1, LL = 2, LR = 3;
// Order of the other ports tried, by the port the walker stands on (own port left out).
constexpr int JACKET_ORDER[4][3] = {{LL, UR, LR}, {UL, LL, LR}, {UL, UR, LR}, {UL, LL, UR}};
// Differs from JACKET_ORDER only for the UL row (UR is tried before LL) and the LL row (UR is
// tried before UL).
constexpr int SHELL_281_ORDER[4][3] = {{UR, LL, LR}, {UL, LL, LR}, {UR, UL, LR}, {UL, LL, UR}};

// Crossing between the side ports of a jacket, coil or shell. Returns false when the cell is
// not such a port.
bool step_side_port(int c) {
  // The first table entry whose cell code matches decides.
  for (const SidePorts& sp : SIDE_PORTS)
    for (int i = 0; i < 4; ++i) {
      if (sp.cells[i] != c) continue;
      const bool left_port = sp.dx[i] == 0;
      // Heading outward through its own side, the walker leaves the component straight.
      if ((left_port && walk_direction == DIR_LEFT) || (!left_port && walk_direction == DIR_RIGHT)) {
        move_in_plain_direction();
        return true;
      }
      // The anchor is recovered from the port offset. For example, port 130 at (10,8) gives the
      // anchor (10,5).
      const int ax = walk_x - sp.dx[i], ay = walk_y - sp.dy[i];
      const int (*order)[3] = sp.anchor == 281 ? SHELL_281_ORDER : JACKET_ORDER;
      for (int j = 0; j < 3; ++j) {
        const int o = order[i][j];
        const int px = ax + sp.dx[o], py = ay + sp.dy[o];
        const bool other_left = sp.dx[o] == 0;
        // A left port counts as connected when the cell to its left offers a right-side port, and
        // a right port when the cell to its right offers a left-side port.
        const bool connected = other_left ? port_right(px - 1, py) : port_left(px + 1, py);
        if (connected) {
          walk_x = static_cast<std::int16_t>(px);
          walk_y = static_cast<std::int16_t>(py);
          walk_direction = other_left ? DIR_LEFT : DIR_RIGHT;
          return true;
        }
      }
      // If no other port connects, the walker stays, so guarded_step sees no move and ends the
      // walk.
      return true;
    }
  return false;
}

// The shell nozzles of exchanger 251: offsets from the anchor in the order 252, 254, 262, 264.
constexpr int NOZZLE_251_CELLS[4] = {252, 254, 262, 264};
constexpr int NOZZLE_251_DX[4] = {1, 3, 1, 3};
constexpr int NOZZLE_251_DY[4] = {0, 0, 2, 2};

// Only called for one of the four nozzle codes, so the search loop always finds its index. For
// example, standing on 262 at (7,4) heading up gives the anchor (6,2); the walker then tries 252
// at (7,2) through port_bottom(7,1), and the other nozzles after it.
void step_shell_nozzle_251(int c) {
  int own = 0;
  while (NOZZLE_251_CELLS[own] != c) ++own;
  const bool own_top = own < 2;
  if (own_top && walk_direction == DIR_UP) return move_by(0, -1);
  if (!own_top && walk_direction == DIR_DOWN) return move_by(0, 1);
  const int ax = walk_x - NOZZLE_251_DX[own], ay = walk_y - NOZZLE_251_DY[own];
  for (int o = 0; o < 4; ++o) {
    if (o == own) continue;
    const int px = ax + NOZZLE_251_DX[o], py = ay + NOZZLE_251_DY[o];
    const bool top = o < 2;
    if (top ? port_bottom(px, py - 1) : port_top(px, py + 1)) {
      walk_x = static_cast<std::int16_t>(px);
      walk_y = static_cast<std::int16_t>(py);
      walk_direction = top ? DIR_UP : DIR_DOWN;
      return;
    }
  }
}

// Phase 1: leave the component under the walker.
void leave_component() {
  // Each case below either moves the walker or returns with it unmoved; an unmoved walker ends its
  // walk in guarded_step.
  const int c = code_at(walk_x, walk_y);
  const std::string& d = walk_direction;
  const bool up = d == DIR_UP, down = d == DIR_DOWN, left = d == DIR_LEFT, right = d == DIR_RIGHT;

  // A walker crossing the line of a one-cell component returns without moving.
  if (is_horizontal_one_cell(c)) {
    if (right || left) move_in_plain_direction();
    return;
  }
  if (is_vertical_one_cell(c)) {
    if (up || down) move_in_plain_direction();
    return;
  }
  if (is_tee(c)) {
    if (tee_has_side(c, d)) move_in_plain_direction();
    return;
  }
  switch (c) {
    // Each of these codes fixes both the exit cell and the new direction, whatever direction the
    // walker arrived with.
    case 611: move_by(1, 0); walk_direction = DIR_RIGHT; return;
    case 612: move_by(0, 1); walk_direction = DIR_DOWN; return;
    case 613: move_by(-1, 0); walk_direction = DIR_LEFT; return;
    case 614: move_by(0, -1); walk_direction = DIR_UP; return;
    case 621: move_by(-1, 0); walk_direction = DIR_LEFT; return;
    case 622: move_by(0, -1); walk_direction = DIR_UP; return;
    case 623: move_by(1, 0); walk_direction = DIR_RIGHT; return;
    case 624: move_by(0, 1); walk_direction = DIR_DOWN; return;

    // Vertical vessels: nozzle to anchor, anchor to the far side.
    case 101: case 121: case 151:
      // The vessel body spans five rows. For example, an anchor at (4,2) sends a downward walker
      // to (5,7), below the far nozzle.
      if (up) move_by(1, -1);
      else if (down) move_by(1, 5);
      return;
    case 102: case 122: case 152:
      // Heading down from the top nozzle, the walker moves back onto the anchor, and the step ends
      // there; the next step crosses the body.
      if (up) move_by(0, -1);
      else if (down) move_by(-1, 0);
      return;
    case 114: case 134: case 164:
      // Heading up, the bottom nozzle leads back to the anchor at offset (-1,-4).
      if (down) move_by(0, 1);
      else if (up) move_by(-1, -4);
      return;

    // Horizontal vessel.
    case 181:
      // The nozzle words choose the column; the walker leaves with a plain up or down.
      if (d == DIR_UP_LEFT) { move_by(1, -1); walk_direction = DIR_UP; }
      else if (d == DIR_UP_MIDDLE) { move_by(2, -1); walk_direction = DIR_UP; }
      else if (d == DIR_UP_RIGHT) { move_by(3, -1); walk_direction = DIR_UP; }
      else if (d == DIR_DOWN_LEFT) { move_by(1, 3); walk_direction = DIR_DOWN; }
      else if (d == DIR_DOWN_RIGHT) { move_by(3, 3); walk_direction = DIR_DOWN; }
      return;
    case 182: case 183: case 184:
      // 182..184 are the top nozzles at columns 1..3, so c - 181 is the column back to the anchor.
      // For example, 183 moves two cells left.
      if (up) move_by(0, -1);
      else if (down) move_by(-(c - 181), 0);
      return;
    case 192: case 194:
      // The bottom nozzles sit at row 2, columns 1 and 3.
      if (down) move_by(0, 1);
      else if (up) move_by(-(c - 191), -2);
      return;

    // Heat exchanger 3 x 3.
    case 201:
      // From the anchor, each plain direction exits at the middle of that side of the 3 x 3 body.
      if (up) move_by(1, -1);
      else if (right) move_by(3, 1);
      else if (down) move_by(1, 3);
      else if (left) move_by(-1, 1);
      return;
    case 202:
      if (up) move_by(0, -1);
      else if (down) move_by(0, 2);
      return;
    case 208:
      if (down) move_by(0, 1);
      else if (up) move_by(0, -2);
      return;
    case 204:
      if (left) move_by(-1, 0);
      else if (right) move_by(2, 0);
      return;
    case 206:
      if (right) move_by(1, 0);
      else if (left) move_by(-2, 0);
      return;

    // Heat exchanger 2 x 2: the circuits cross diagonally.
    case 221:
      if (left) move_by(-1, 0);
      else if (right) move_by(1, 1);
      else if (d == DIR_LEFT_TOP) { move_by(-1, 0); walk_direction = DIR_LEFT; }
      else if (d == DIR_LEFT_BOTTOM) { move_by(-1, 1); walk_direction = DIR_LEFT; }
      else if (d == DIR_RIGHT_TOP) { move_by(2, 0); walk_direction = DIR_RIGHT; }
      else if (d == DIR_RIGHT_BOTTOM) { move_by(2, 1); walk_direction = DIR_RIGHT; }
      return;
    case 222:
      // Heading left from 222 the walker lands on 223 one row down, which leaves left on the next
      // step; 223 and 224 mirror this.
      if (right) move_by(1, 0);
      else if (left) move_by(-1, 1);
      return;
    case 223:
      if (left) move_by(-1, 0);
      else if (right) move_by(1, -1);
      return;
    case 224:
      if (right) move_by(1, 0);
      else if (left) move_by(-1, -1);
      return;

    // Heat exchanger 5 x 3.
    case 251:
      // Exits at row 1, on either side of the five-column body.
      if (right) move_by(5, 1);
      else if (left) move_by(-1, 1);
      return;
    case 256:
      if (left) move_by(-1, 0);
      else if (right) move_by(4, 0);
      return;
    case 260:
      if (right) move_by(1, 0);
      else if (left) move_by(-4, 0);
      return;
    case 252: case 254: case 262: case 264:
      step_shell_nozzle_251(c);
      return;

    // Heat exchanger 3 x 5.
    case 281:
      if (up) move_by(1, -1);
      else if (down) move_by(1, 5);
      return;
    case 282:
      if (up) move_by(0, -1);
      else if (down) move_by(0, 5);
      return;
    case 294:
      if (down) move_by(0, 1);
      else if (up) move_by(0, -5);
      return;
    default:
      break;
  }
  // Any other code is tried as a side port; a code that is not one leaves the walker unmoved.
  step_side_port(c);
}

}  // namespace

void step_walker() {
  leave_component();

  // Phase 2: pass crossings and elbows.
  const int sx = walk_x, sy = walk_y;
  // The cell phase 1 reached is marked even when the loop stops on it at once.
  set_mark(visited_marks, walk_x, walk_y, KEY_VISITED);
  for (;;) {
    const int c = code_at(walk_x, walk_y);
    const int bx = walk_x, by = walk_y;
    if (c == 503 || c == 504) {
      move_in_plain_direction();
    } else if (c >= 521 && c <= 524) {
      const std::string& d = walk_direction;
      // Each elbow turns only its two entry directions; any other direction leaves the walker in
      // place and ends the step.
      if (c == 521 && d == DIR_DOWN) { move_by(1, 0); walk_direction = DIR_RIGHT; }
      else if (c == 521 && d == DIR_LEFT) { move_by(0, -1); walk_direction = DIR_UP; }
      else if (c == 522 && d == DIR_UP) { move_by(1, 0); walk_direction = DIR_RIGHT; }
      else if (c == 522 && d == DIR_LEFT) { move_by(0, 1); walk_direction = DIR_DOWN; }
      else if (c == 523 && d == DIR_RIGHT) { move_by(0, 1); walk_direction = DIR_DOWN; }
      else if (c == 523 && d == DIR_UP) { move_by(-1, 0); walk_direction = DIR_LEFT; }
      else if (c == 524 && d == DIR_DOWN) { move_by(-1, 0); walk_direction = DIR_LEFT; }
      else if (c == 524 && d == DIR_RIGHT) { move_by(0, -1); walk_direction = DIR_UP; }
    } else {
      return;
    }
    // A crossing or elbow that does not pass the walker on ends the step on it.
    if (walk_x == bx && walk_y == by) return;
    // Coming back to the cell phase 1 reached means a closed ring of crossings and elbows, which
    // would otherwise loop forever.
    if (walk_x == sx && walk_y == sy) return;
    set_mark(visited_marks, walk_x, walk_y, KEY_VISITED);
  }
}

// The port words of the 2 x 2 exchanger have no match and stay as they are.
void reverse_walk_direction() {
  std::string& d = walk_direction;
  if (d == DIR_RIGHT) d = DIR_LEFT;
  else if (d == DIR_LEFT) d = DIR_RIGHT;
  else if (d == DIR_DOWN) d = DIR_UP;
  else if (d == DIR_UP) d = DIR_DOWN;
  else if (d == DIR_UP_LEFT) d = DIR_DOWN_LEFT;
  else if (d == DIR_UP_MIDDLE) d = DIR_DOWN_MIDDLE;
  else if (d == DIR_UP_RIGHT) d = DIR_DOWN_RIGHT;
  else if (d == DIR_DOWN_LEFT) d = DIR_UP_LEFT;
  else if (d == DIR_DOWN_MIDDLE) d = DIR_UP_MIDDLE;
  else if (d == DIR_DOWN_RIGHT) d = DIR_UP_RIGHT;
}

bool guarded_step(WalkGuard& guard) {
  const int bx = walk_x, by = walk_y;
  step_walker();
  ++guard.steps;
  // An unmoved walker would repeat the same step forever. The count is checked after the
  // increment, so the call that reaches WALK_STEP_BUDGET also answers false.
  if (walk_x == bx && walk_y == by) return false;
  return guard.steps < WALK_STEP_BUDGET;
}

}  // namespace veskaro
