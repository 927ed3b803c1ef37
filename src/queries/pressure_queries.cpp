/*
 * Follows the recorded flow from a cell to the nearest component that carries a pressure, and
 * works out which leg of a tee ends at a known pressure. The single-cell search first lets some
 * start cells answer for themselves, then steps a walker with or against cell_flow_direction until
 * pressure_point_of recognises a stop, which is reported at its anchor cell. The tee search runs
 * one directional search per leg whose side map is marked, stores each leg's answer in the
 * workspace branch slots, and gives an answer only when exactly one leg has a pressure. The two
 * tee segment direction strings keep their values between calls.
 */
#include "queries/pressure_queries.h"

#include "queries/workspace.h"
#include "topology/codes.h"
#include "topology/pressure_walkers.h"
#include "topology/walker.h"

namespace veskaro {

// Written only when a tee search finds exactly one branch pressure; otherwise they keep their
// earlier values.
std::string tee_segment_direction;
std::string tee_segment_direction_back;

namespace {

// Start cells that answer for themselves, by search sense.
bool answers_for_itself(int code, bool with_flow, int& field, std::string_view& kind) {
  // A machine with no pressure point for this sense returns false at once, so the search walks
  // away from it instead of testing it as a trap or an inlet.
  if (is_machine(code)) {
    PressurePoint p;
    if (!pressure_point_of(code, with_flow, p)) return false;
    field = p.field;
    kind = p.kind;
    return true;
  }
  // Steam traps answer only in the upstream search, and do so with their outlet pressure.
  if (!with_flow && code >= 461 && code <= 464) {
    field = FIELD_TRAP_OUTLET_PRESSURE;
    kind = PRESSURE_TRAP_OUTLET;
    return true;
  }
  if ((!with_flow && is_inlet(code)) || (with_flow && is_outlet(code))) {
    field = FIELD_PRESSURE;
    kind = PRESSURE_NORMAL;
    return true;
  }
  return false;
}

void find_nearest_pressure(int x, int y, bool with_flow) {
  // The register is cleared first, so every early return, an off-grid start included, leaves ""
  // and (0, 0).
  result_text.clear();
  found_x = 0;
  found_y = 0;
  found_pressure_kind.clear();
  if (!cell_on_grid(x, y)) return;

  int field = 0;
  std::string_view kind;
  if (answers_for_itself(code_at(x, y), with_flow, field, kind)) {
    // The field may be empty; the answer is then "" with the cell set, which tells the caller
    // where to ask for the value.
    result_text = component_data.get(x, y, field);
    found_pressure_kind = kind;
    found_x = static_cast<std::int16_t>(x);
    found_y = static_cast<std::int16_t>(y);
    return;
  }

  // The start cell's flow direction is reversed for an upstream search, so one walker serves both
  // senses.
  walk_direction = mark_at(cell_flow_direction, x, y);
  if (!with_flow) reverse_walk_direction();
  walk_x = static_cast<std::int16_t>(x);
  walk_y = static_cast<std::int16_t>(y);
  WalkGuard guard;
  for (;;) {
    // A walker that cannot move on (or a walk past the budget) finds nothing.
    if (!guarded_step(guard)) return;
    PressurePoint p;
    if (pressure_point_of(code_at(walk_x, walk_y), with_flow, p)) {
      // Vessels are reported by their anchor; every other stop is its own anchor.
      const int ax = walk_x - p.anchor_dx, ay = walk_y - p.anchor_dy;
      if (!cell_on_grid(ax, ay)) return;
      result_text = component_data.get(ax, ay, p.field);
      found_pressure_kind = p.kind;
      found_x = static_cast<std::int16_t>(ax);
      found_y = static_cast<std::int16_t>(ay);
      return;
    }
    // Back at the start with no pressure point met, the loop is closed and the search ends with
    // the cleared answer.
    if (walk_x == x && walk_y == y) return;
  }
}

// Any other text gives "", so a blank side-map mark never matches.
std::string_view opposite(std::string_view d) {
  if (d == DIR_UP) return DIR_DOWN;
  if (d == DIR_DOWN) return DIR_UP;
  if (d == DIR_LEFT) return DIR_RIGHT;
  if (d == DIR_RIGHT) return DIR_LEFT;
  return "";
}

// Any word other than up, right or down selects the left map.
const CellMarkLayer& tee_map_of(std::string_view outward) {
  if (outward == DIR_UP) return tee_flow_top;
  if (outward == DIR_RIGHT) return tee_flow_right;
  if (outward == DIR_DOWN) return tee_flow_bottom;
  return tee_flow_left;
}

// The outward words of a tee's ports in branch order 1, 2, 3.
struct TeeBranchOrder {
  int code;
  std::string_view outward[3];
};
// The order fixes which branch slot, 1 to 3, each port fills; codes not listed here give an empty
// answer.
constexpr TeeBranchOrder TEE_BRANCH_ORDER[] = {
    {511, {DIR_DOWN, DIR_RIGHT, DIR_UP}},
    {512, {DIR_DOWN, DIR_RIGHT, DIR_LEFT}},
    {513, {DIR_DOWN, DIR_UP, DIR_LEFT}},
    {514, {DIR_RIGHT, DIR_UP, DIR_LEFT}},
};

struct BranchSlots {
  std::string* pressure;
  std::int16_t* x;
  std::int16_t* y;
  std::string* side;
};

}  // namespace

void find_nearest_pressure_upstream(int x, int y) { find_nearest_pressure(x, y, false); }
void find_nearest_pressure_downstream(int x, int y) { find_nearest_pressure(x, y, true); }

void find_tee_branch_pressure(int x, int y) {
  result_text.clear();
  found_x = 0;
  found_y = 0;
  const int code = code_at(x, y);
  const TeeBranchOrder* order = nullptr;
  for (const TeeBranchOrder& o : TEE_BRANCH_ORDER)
    if (o.code == code) order = &o;
  if (order == nullptr) return;

  const BranchSlots slots[3] = {
      {&wk_tee_branch1_pressure, &wk_tee_branch1_pressure_x, &wk_tee_branch1_pressure_y, &wk_tee_branch1_side},
      {&wk_tee_branch2_pressure, &wk_tee_branch2_pressure_x, &wk_tee_branch2_pressure_y, &wk_tee_branch2_side},
      {&wk_tee_branch3_pressure, &wk_tee_branch3_pressure_x, &wk_tee_branch3_pressure_y, &wk_tee_branch3_side},
  };
  // Kept for this call only: the kind and the direction from the pressure point back to the tee.
  std::string kinds[3];
  std::string returns[3];

  for (int b = 0; b < 3; ++b) {
    const std::string_view w = order->outward[b];
    const std::string& f = mark_at(tee_map_of(w), x, y);
    const BranchSlots& s = slots[b];
    // A mark pointing back against the port's outward word means the medium enters the tee there,
    // so the pressure is searched upstream along that port. A mark equal to the outward word means
    // it leaves there, so the search runs downstream.
    if (!f.empty() && f == opposite(w)) {
      find_pressure_by_direction_upstream(x, y, w);
      *s.side = SENSE_UPSTREAM;
    } else if (!f.empty() && f == w) {
      find_pressure_by_direction_downstream(x, y, w);
      *s.side = SENSE_DOWNSTREAM;
    } else {
      // An unmarked leg gets an empty pressure and cell (0, 0); its side slot is not written.
      s.pressure->clear();
      *s.x = 0;
      *s.y = 0;
      continue;
    }
    *s.pressure = result_text;
    *s.x = found_x;
    *s.y = found_y;
    kinds[b] = found_pressure_kind;
    // After the branch search, walk_direction holds the direction from the pressure point back to
    // the tee.
    returns[b] = walk_direction;
  }

  // The branch walks leave their last answer in the register; the tee's own answer starts empty.
  result_text.clear();
  found_x = 0;
  found_y = 0;
  int single = -1, with_pressure = 0;
  for (int b = 0; b < 3; ++b)
    if (!slots[b].pressure->empty()) {
      single = b;
      ++with_pressure;
    }
  // With none, two or three branch pressures the answer stays empty, and wk_tee_pressure_end and
  // the segment directions are not changed.
  if (with_pressure != 1) return;

  const BranchSlots& s = slots[single];
  result_text = *s.pressure;
  found_x = *s.x;
  found_y = *s.y;
  found_pressure_kind = kinds[single];
  // Upstream, the section runs from the pressure point to the tee, so its forward direction is the
  // recorded return direction and its back direction is the port's outward word; downstream the
  // two are swapped.
  if (*s.side == SENSE_UPSTREAM) {
    wk_tee_pressure_end = TEE_PRESSURE_UPSTREAM;
    tee_segment_direction = returns[single];
    tee_segment_direction_back = order->outward[single];
  } else {
    wk_tee_pressure_end = TEE_PRESSURE_DOWNSTREAM;
    tee_segment_direction = order->outward[single];
    tee_segment_direction_back = returns[single];
  }
}

}  // namespace veskaro
