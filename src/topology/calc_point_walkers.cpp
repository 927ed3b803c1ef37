#include "topology/calc_point_walkers.h"

#include "queries/workspace.h"
#include "topology/codes.h"
#include "topology/walker.h"

namespace veskaro {

namespace {

// Cells at which a walk enters an element: the codes first_code..last_code, each at the offset
// (dx, dy) from the element's anchor, and the steps that take the walker through and out.
struct ElementEntry {
  int first_code, last_code;
  int dx, dy;
  int steps;
};

constexpr ElementEntry ELEMENT_ENTRIES[] = {
    // jacket of 121
    {124, 124, 0, 1, 2}, {126, 126, 2, 1, 2}, {130, 130, 0, 3, 2}, {132, 132, 2, 3, 2},
    // coil of 151
    {160, 160, 0, 3, 2}, {162, 162, 2, 3, 2}, {163, 163, 0, 4, 2}, {165, 165, 2, 4, 2},
    // exchanger 201
    {202, 202, 1, 0, 2}, {204, 204, 0, 1, 2}, {206, 206, 2, 1, 2}, {208, 208, 1, 2, 2},
    // exchanger 221
    {221, 221, 0, 0, 2}, {222, 222, 1, 0, 2}, {223, 223, 0, 1, 2}, {224, 224, 1, 1, 2},
    // exchanger 251
    {252, 252, 1, 0, 2}, {254, 254, 3, 0, 2}, {256, 256, 0, 1, 2},
    {260, 260, 4, 1, 2}, {262, 262, 1, 2, 2}, {264, 264, 3, 2, 2},
    // exchanger 281
    {282, 282, 1, 0, 2}, {284, 284, 0, 1, 2}, {286, 286, 2, 1, 2},
    {290, 290, 0, 3, 2}, {292, 292, 2, 3, 2}, {294, 294, 1, 4, 2},
    // heaters and coolers
    {231, 231, 0, 0, 1}, {235, 235, 0, 0, 1}, {241, 241, 0, 0, 1}, {245, 245, 0, 0, 1},
    // fans, compressors
    {351, 354, 0, 0, 1}, {371, 374, 0, 0, 1},
    // valves, ball valves, gate valves, butterfly valves
    {401, 404, 0, 0, 1}, {411, 414, 0, 0, 1}, {421, 424, 0, 0, 1}, {431, 434, 0, 0, 1},
    // tees
    {511, 514, 0, 0, 1},
};

// The steps through the element anchored at (ax, ay) when the walker stands on one of its entry
// cells; 0 otherwise.
int steps_through_element(int ax, int ay) {
  const int code = code_at(walk_x, walk_y);
  for (const ElementEntry& e : ELEMENT_ENTRIES)
    if (code >= e.first_code && code <= e.last_code)
      return (walk_x - e.dx == ax && walk_y - e.dy == ay) ? e.steps : 0;
  return 0;
}

int walk_past_element(int x, int y, bool upstream, int ax, int ay) {
  walk_x = static_cast<std::int16_t>(x);
  walk_y = static_cast<std::int16_t>(y);
  walk_direction = mark_at(cell_flow_direction, x, y);
  if (upstream) reverse_walk_direction();
  WalkGuard guard;
  while (guarded_step(guard)) {
    if (const int steps = steps_through_element(ax, ay); steps > 0) {
      for (int i = 0; i < steps; ++i) step_walker();
      found_x = walk_x;
      found_y = walk_y;
      return 0;
    }
    if (walk_x == x && walk_y == y) return 1;
  }
  return 1;
}

}  // namespace

int walk_past_upstream_element(int x, int y) {
  return walk_past_element(x, y, true, wk_end1_kind_x, wk_end1_kind_y);
}

int walk_past_downstream_element(int x, int y) {
  return walk_past_element(x, y, false, wk_end2_kind_x, wk_end2_kind_y);
}

}  // namespace veskaro
