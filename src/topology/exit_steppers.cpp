#include "topology/exit_steppers.h"

#include <span>
#include <string_view>

#include "topology/codes.h"
#include "topology/walker.h"

namespace veskaro {

namespace {

// Puts the walker on (x, y) heading `direction`, steps once and reports where it landed.
void leave_from(int x, int y, std::string_view direction) {
  walk_x = static_cast<std::int16_t>(x);
  walk_y = static_cast<std::int16_t>(y);
  walk_direction = direction;
  step_walker();
  found_x = walk_x;
  found_y = walk_y;
}

// ---- components with four possible connections: jacket, coil, shells of 251 and 281 ----------

enum class Side { Left, Right, Top, Bottom };

// The side map tested, the outlet word (also the step direction) and the inlet word of a side.
struct SideWords {
  const CellMarkLayer* map;
  std::string_view outlet;
  std::string_view inlet;
};

SideWords words_of(Side s) {
  switch (s) {
    case Side::Left: return {&port_mark_left, DIR_LEFT, DIR_RIGHT};
    case Side::Right: return {&port_mark_right, DIR_RIGHT, DIR_LEFT};
    case Side::Top: return {&port_mark_top, DIR_UP, DIR_DOWN};
    case Side::Bottom: return {&port_mark_bottom, DIR_DOWN, DIR_UP};
  }
  return {&port_mark_left, DIR_LEFT, DIR_RIGHT};
}

struct Connection {
  int code;
  int dx, dy;
  Side side;
};

// Candidates in the order they are tried.
constexpr Connection VESSEL_CONNECTIONS[] = {
    {121, 0, 1, Side::Left},  {121, 0, 3, Side::Left},  {121, 2, 1, Side::Right}, {121, 2, 3, Side::Right},
    {151, 0, 3, Side::Left},  {151, 0, 4, Side::Left},  {151, 2, 3, Side::Right}, {151, 2, 4, Side::Right},
};
constexpr Connection SIDE_CIRCUIT_CONNECTIONS[] = {
    {251, 1, 0, Side::Top},  {251, 3, 0, Side::Top},   {251, 1, 2, Side::Bottom}, {251, 3, 2, Side::Bottom},
    {281, 0, 1, Side::Left}, {281, 2, 1, Side::Right}, {281, 0, 3, Side::Left},   {281, 2, 3, Side::Right},
};

// Leaves by the first connection of the component at (x, y) that carries a port mark on its side
// and the outlet word (or, for `inlet`, the inlet word) of that side. Returns false when none does.
bool leave_by_connection(std::span<const Connection> table, int x, int y, bool inlet) {
  const int code = code_at(x, y);
  for (const Connection& c : table) {
    if (c.code != code) continue;
    const int cx = x + c.dx, cy = y + c.dy;
    const SideWords w = words_of(c.side);
    if (mark_at(*w.map, cx, cy) != KEY_PORT) continue;
    if (mark_at(cell_flow_direction, cx, cy) != (inlet ? w.inlet : w.outlet)) continue;
    leave_from(cx, cy, w.outlet);
    return true;
  }
  return false;
}

// ---- components whose circuit has two ends: one test cell holds the word of the whole pass ----

struct End {
  std::string_view word;  // found at the test cell
  int dx, dy;             // walker start, from (x, y)
  std::string_view step;  // direction it leaves in
};

struct TwoEnds {
  int code;
  int tx, ty;  // test cell, from (x, y)
  End first, second;
};

constexpr TwoEnds SIDE_CIRCUIT_OUTLET[] = {
    {201, 1, 0, {DIR_UP, 1, 0, DIR_UP}, {DIR_DOWN, 1, 2, DIR_DOWN}},
    {221, 0, 0, {DIR_LEFT, 0, 0, DIR_LEFT}, {DIR_RIGHT, 1, 1, DIR_RIGHT}},
};
constexpr TwoEnds SIDE_CIRCUIT_INLET[] = {
    {201, 1, 0, {DIR_DOWN, 1, 0, DIR_UP}, {DIR_UP, 1, 2, DIR_DOWN}},
    {221, 0, 0, {DIR_RIGHT, 0, 0, DIR_LEFT}, {DIR_LEFT, 1, 1, DIR_RIGHT}},
};
constexpr TwoEnds THROUGH_CIRCUIT_OUTLET[] = {
    {201, 0, 1, {DIR_LEFT, 0, 1, DIR_LEFT}, {DIR_RIGHT, 2, 1, DIR_RIGHT}},
    {221, 0, 1, {DIR_LEFT, 0, 1, DIR_LEFT}, {DIR_RIGHT, 1, 0, DIR_RIGHT}},
    {251, 0, 1, {DIR_LEFT, 0, 1, DIR_LEFT}, {DIR_RIGHT, 4, 1, DIR_RIGHT}},
    {281, 1, 0, {DIR_UP, 1, 0, DIR_UP}, {DIR_DOWN, 1, 4, DIR_DOWN}},
};
constexpr TwoEnds THROUGH_CIRCUIT_INLET[] = {
    {201, 0, 1, {DIR_RIGHT, 0, 1, DIR_LEFT}, {DIR_LEFT, 2, 1, DIR_RIGHT}},
    {221, 0, 1, {DIR_RIGHT, 0, 1, DIR_LEFT}, {DIR_LEFT, 1, 0, DIR_RIGHT}},
    {251, 0, 1, {DIR_RIGHT, 0, 1, DIR_LEFT}, {DIR_LEFT, 4, 1, DIR_RIGHT}},
    {281, 1, 0, {DIR_DOWN, 1, 0, DIR_UP}, {DIR_UP, 1, 4, DIR_DOWN}},
};
constexpr TwoEnds HEATER_DOWNSTREAM[] = {
    {231, 0, 0, {DIR_RIGHT, 0, 0, DIR_RIGHT}, {DIR_LEFT, 0, 0, DIR_LEFT}},
    {241, 0, 0, {DIR_RIGHT, 0, 0, DIR_RIGHT}, {DIR_LEFT, 0, 0, DIR_LEFT}},
    {235, 0, 0, {DIR_DOWN, 0, 0, DIR_DOWN}, {DIR_UP, 0, 0, DIR_UP}},
    {245, 0, 0, {DIR_DOWN, 0, 0, DIR_DOWN}, {DIR_UP, 0, 0, DIR_UP}},
};
constexpr TwoEnds HEATER_UPSTREAM[] = {
    {231, 0, 0, {DIR_RIGHT, 0, 0, DIR_LEFT}, {DIR_LEFT, 0, 0, DIR_RIGHT}},
    {241, 0, 0, {DIR_RIGHT, 0, 0, DIR_LEFT}, {DIR_LEFT, 0, 0, DIR_RIGHT}},
    {235, 0, 0, {DIR_DOWN, 0, 0, DIR_UP}, {DIR_UP, 0, 0, DIR_DOWN}},
    {245, 0, 0, {DIR_DOWN, 0, 0, DIR_UP}, {DIR_UP, 0, 0, DIR_DOWN}},
};

// Leaves by the end that the word at the test cell of the component at (x, y) selects. Returns
// false when the code is not in the table or the test cell holds neither word.
bool leave_by_end(std::span<const TwoEnds> table, int x, int y) {
  const int code = code_at(x, y);
  for (const TwoEnds& t : table) {
    if (t.code != code) continue;
    const std::string& word = mark_at(cell_flow_direction, x + t.tx, y + t.ty);
    for (const End& e : {t.first, t.second})
      if (word == e.word) {
        leave_from(x + e.dx, y + e.dy, e.step);
        return true;
      }
    return false;
  }
  return false;
}

}  // namespace

void step_out_of_vessel_outlet(int x, int y) { leave_by_connection(VESSEL_CONNECTIONS, x, y, false); }
void step_out_of_vessel_inlet(int x, int y) { leave_by_connection(VESSEL_CONNECTIONS, x, y, true); }

void step_out_of_exchanger_side_circuit_outlet(int x, int y) {
  if (!leave_by_connection(SIDE_CIRCUIT_CONNECTIONS, x, y, false)) leave_by_end(SIDE_CIRCUIT_OUTLET, x, y);
}
void step_out_of_exchanger_side_circuit_inlet(int x, int y) {
  if (!leave_by_connection(SIDE_CIRCUIT_CONNECTIONS, x, y, true)) leave_by_end(SIDE_CIRCUIT_INLET, x, y);
}

void step_out_of_exchanger_through_circuit_outlet(int x, int y) { leave_by_end(THROUGH_CIRCUIT_OUTLET, x, y); }
void step_out_of_exchanger_through_circuit_inlet(int x, int y) { leave_by_end(THROUGH_CIRCUIT_INLET, x, y); }

void step_out_of_heater_downstream(int x, int y) { leave_by_end(HEATER_DOWNSTREAM, x, y); }
void step_out_of_heater_upstream(int x, int y) { leave_by_end(HEATER_UPSTREAM, x, y); }

void step_out_of_vessel_top(int x, int y) { leave_from(x + 1, y, DIR_UP); }
void step_out_of_vessel_bottom(int x, int y) { leave_from(x + 1, y + 4, DIR_DOWN); }

}  // namespace veskaro
