/*
 * Builds four mark layers, one per cell side, holding KEY_PORT where the component on that cell
 * has a connection on that side. One-cell components take fixed sides from ONE_CELL_SIDES by their
 * own code. Multi-cell components place ports at offsets from their anchor cell through
 * MULTI_CELL_PORTS. A conditional port is set only when the neighbouring cell across that side
 * already carries the facing mark. build_connection_maps runs the one-cell pass before the
 * multi-cell pass, so lines drawn up to a component are marked before its conditional ports are
 * tested.
 */
#include "topology/side_maps.h"

#include <array>

#include "topology/codes.h"

namespace veskaro {

namespace {

struct OneCellSides {
  short code;
  int sides;
};

// Straight pieces connect on two opposite sides. The codes 503 and 504 take both pairs, so all
// four sides.
constexpr int LR = SIDE_LEFT | SIDE_RIGHT;
constexpr int TB = SIDE_TOP | SIDE_BOTTOM;

// Sides marked on the cell of a one-cell component.
constexpr OneCellSides ONE_CELL_SIDES[] = {
    {231, LR}, {241, LR}, {235, TB}, {245, TB},
    {311, LR}, {313, LR}, {331, LR}, {333, LR}, {351, LR}, {353, LR}, {371, LR}, {373, LR},
    {312, TB}, {314, TB}, {332, TB}, {334, TB}, {352, TB}, {354, TB}, {372, TB}, {374, TB},
    {401, LR}, {403, LR}, {411, LR}, {413, LR}, {421, LR}, {423, LR}, {431, LR}, {433, LR},
    {441, LR}, {443, LR}, {451, LR}, {453, LR}, {461, LR}, {463, LR}, {471, LR}, {481, LR}, {501, LR},
    {402, TB}, {404, TB}, {412, TB}, {414, TB}, {422, TB}, {424, TB}, {432, TB}, {434, TB},
    {442, TB}, {444, TB}, {452, TB}, {454, TB}, {462, TB}, {464, TB}, {472, TB}, {482, TB}, {502, TB},
    {503, TB | LR}, {504, TB | LR},
    {511, SIDE_TOP | SIDE_RIGHT | SIDE_BOTTOM},
    {512, SIDE_RIGHT | SIDE_LEFT | SIDE_BOTTOM},
    {513, SIDE_TOP | SIDE_LEFT | SIDE_BOTTOM},
    {514, SIDE_TOP | SIDE_RIGHT | SIDE_LEFT},
    {521, SIDE_TOP | SIDE_RIGHT}, {522, SIDE_RIGHT | SIDE_BOTTOM},
    {523, SIDE_LEFT | SIDE_BOTTOM}, {524, SIDE_TOP | SIDE_LEFT},
    {611, SIDE_RIGHT}, {612, SIDE_BOTTOM}, {613, SIDE_LEFT}, {614, SIDE_TOP},
    {621, SIDE_LEFT}, {622, SIDE_TOP}, {623, SIDE_RIGHT}, {624, SIDE_BOTTOM},
};

struct MultiCellPort {
  short anchor;
  short dx, dy;
  int side;
  // An unconditional port is always marked. Example: anchor 151 always gets its top and bottom
  // nozzles, but its side ports only where a line meets them.
  bool conditional;  // marked only when the neighbour beyond the side carries the facing mark
};

// Ports of the multi-cell components, as offsets of the port cell from the anchor.
constexpr MultiCellPort MULTI_CELL_PORTS[] = {
    {101, 1, 0, SIDE_TOP, true}, {101, 1, 4, SIDE_BOTTOM, true},
    {121, 1, 0, SIDE_TOP, true}, {121, 1, 4, SIDE_BOTTOM, true},
    {121, 0, 1, SIDE_LEFT, true}, {121, 0, 3, SIDE_LEFT, true},
    {121, 2, 1, SIDE_RIGHT, true}, {121, 2, 3, SIDE_RIGHT, true},
    {151, 1, 0, SIDE_TOP, false}, {151, 1, 4, SIDE_BOTTOM, false},
    {151, 0, 3, SIDE_LEFT, true}, {151, 0, 4, SIDE_LEFT, true},
    {151, 2, 3, SIDE_RIGHT, true}, {151, 2, 4, SIDE_RIGHT, true},
    {181, 1, 0, SIDE_TOP, true}, {181, 2, 0, SIDE_TOP, true}, {181, 3, 0, SIDE_TOP, true},
    {181, 1, 2, SIDE_BOTTOM, true}, {181, 3, 2, SIDE_BOTTOM, true},
    {201, 1, 0, SIDE_TOP, false}, {201, 2, 1, SIDE_RIGHT, false},
    {201, 1, 2, SIDE_BOTTOM, false}, {201, 0, 1, SIDE_LEFT, false},
    {221, 0, 0, SIDE_LEFT, false}, {221, 0, 1, SIDE_LEFT, false},
    {221, 1, 0, SIDE_RIGHT, false}, {221, 1, 1, SIDE_RIGHT, false},
    {251, 0, 1, SIDE_LEFT, false}, {251, 4, 1, SIDE_RIGHT, false},
    {251, 1, 0, SIDE_TOP, true}, {251, 3, 0, SIDE_TOP, true},
    {251, 1, 2, SIDE_BOTTOM, true}, {251, 3, 2, SIDE_BOTTOM, true},
    {281, 1, 0, SIDE_TOP, false}, {281, 1, 4, SIDE_BOTTOM, false},
    {281, 0, 1, SIDE_LEFT, true}, {281, 0, 3, SIDE_LEFT, true},
    {281, 2, 1, SIDE_RIGHT, true}, {281, 2, 3, SIDE_RIGHT, true},
};

// Cells with codes in these ranges are skipped by the one-cell pass. Example: 221 is among them
// and gets its four ports from MULTI_CELL_PORTS, while 231 and 241 lie outside them and are looked
// up in ONE_CELL_SIDES.
bool is_multi_cell_area(int c) {
  return (c >= 101 && c <= 199) || (c >= 201 && c <= 230) || (c >= 250 && c <= 299);
}

// Only sets marks and never clears them, so sides from several calls on one cell add up.
void mark_sides(int x, int y, int sides) {
  if (sides & SIDE_TOP) set_mark(port_mark_top, x, y, KEY_PORT);
  if (sides & SIDE_RIGHT) set_mark(port_mark_right, x, y, KEY_PORT);
  if (sides & SIDE_BOTTOM) set_mark(port_mark_bottom, x, y, KEY_PORT);
  if (sides & SIDE_LEFT) set_mark(port_mark_left, x, y, KEY_PORT);
}

// True when the neighbour beyond `side` of (x, y) carries the mark facing that side.
bool facing_mark(int x, int y, int side) {
  // Example: SIDE_TOP of (5, 3) is true when (5, 2) carries a bottom mark, that is, something
  // below (5, 2) connects upward into (5, 3).
  switch (side) {
    case SIDE_TOP: return port_bottom(x, y - 1);
    case SIDE_RIGHT: return port_left(x + 1, y);
    case SIDE_BOTTOM: return port_top(x, y + 1);
    case SIDE_LEFT: return port_right(x - 1, y);
    default: return false;
  }
}

}  // namespace

// A linear search through the table. Codes that are not listed give 0, so their cells get no marks
// at all.
int one_cell_port_sides(int code) {
  for (const OneCellSides& e : ONE_CELL_SIDES)
    if (e.code == code) return e.sides;
  return 0;
}

void build_connection_maps() {
  // Needed because mark_sides only adds marks; without this, ports from the previous grid would
  // survive.
  clear_mark_layer(port_mark_top);
  clear_mark_layer(port_mark_right);
  clear_mark_layer(port_mark_left);
  clear_mark_layer(port_mark_bottom);

  // GRID_MAX is inclusive, so the last row and column are scanned as well.
  for (int x = 0; x <= GRID_MAX; ++x)
    for (int y = 0; y <= GRID_MAX; ++y) {
      const int c = flow_sheet_grid[x][y];
      // Code 0 is an empty cell and is skipped.
      if (c > 0 && !is_multi_cell_area(c)) mark_sides(x, y, one_cell_port_sides(c));
    }

  // Conditional ports look at marks already set, so the scan order decides between two
  // multi-cell components that face each other.
  for (int x = 0; x <= GRID_MAX; ++x)
    for (int y = 0; y <= GRID_MAX; ++y) {
      const int c = flow_sheet_grid[x][y];
      if (!is_multi_cell_code(c)) continue;
      for (const MultiCellPort& p : MULTI_CELL_PORTS) {
        if (p.anchor != c) continue;
        // Example: an anchor 101 at (10, 20) tests (11, 20) upward and (11, 24) downward. The top
        // port is marked only if (11, 19) already has a bottom mark.
        const int px = x + p.dx, py = y + p.dy;
        if (!p.conditional || facing_mark(px, py, p.side)) mark_sides(px, py, p.side);
      }
    }
}

}  // namespace veskaro
