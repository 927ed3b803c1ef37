#include "queries/tee_balance.h"

#include <array>
#include <cstdint>
#include <string>

#include "topology/codes.h"
#include "topology/exit_order.h"
#include "topology/walker.h"
#include "values/number_text.h"

namespace veskaro {

namespace {

// Boundaries of the tee network: vessel anchors and nozzles, inlets, outlets.
bool ends_balance(int code) { return is_vessel_stop(code) || is_inlet(code) || is_outlet(code); }

bool is_evaporator_main_cell(int code) { return code == 151 || code == 152 || code == 164; }

struct Balance {
  int x = 0, y = 0;  // start cell
  int field = 0;
  std::string_view found_word;
  WalkGuard guard;
  float sum = 0.0f;
  std::string leg_flag;
  // Tee stack, positions 1..TEE_STACK_SIZE.
  std::array<std::int16_t, TEE_STACK_SIZE + 1> tee_x{}, tee_y{};
  int level = 0;
};

enum class LegEnd { Flow, Tee, Boundary, BackAtStart };

void put_walker(int x, int y) {
  walk_x = static_cast<std::int16_t>(x);
  walk_y = static_cast<std::int16_t>(y);
}

// Walks one leg from the tee the walker stands on, in walk_direction, to its first known flow
// (added to the sum), a tee, a boundary or (under the deeper rules) the start cell.
LegEnd walk_leg(Balance& b, bool deeper) {
  for (;;) {
    if (!guarded_step(b.guard)) return LegEnd::Boundary;
    const int c = code_at(walk_x, walk_y);
    const std::string& value =
        cell_on_grid(walk_x, walk_y) ? component_data.get(walk_x, walk_y, b.field) : ComponentStore::empty_text();
    if (!value.empty()) {
      b.leg_flag = b.found_word;
      const float v = static_cast<float>(read_decimal_number(value));
      // With the recorded flow the medium moves on along the leg, away from the junction.
      if (walk_direction == mark_at(cell_flow_direction, walk_x, walk_y))
        b.sum -= v;
      else
        b.sum += v;
      return LegEnd::Flow;
    }
    if (ends_balance(c)) return LegEnd::Boundary;
    if (is_tee(c)) return LegEnd::Tee;
    if (deeper && walk_x == b.x && walk_y == b.y) return LegEnd::BackAtStart;
  }
}

// Pushes the tee under the walker when it has an unvisited exit left. False when the stack is full.
bool push_tee_if_open(Balance& b) {
  if (!is_tee(code_at(walk_x, walk_y))) return true;
  find_next_unvisited_exit(walk_x, walk_y);
  if (exit_found == 0) return true;
  if (b.level >= TEE_STACK_SIZE) return false;
  ++b.level;
  b.tee_x[b.level] = walk_x;
  b.tee_y[b.level] = walk_y;
  return true;
}

// Explores the tees on the stack above the first one, depth first. Returns false when the
// balance cannot be made.
bool explore_deeper(Balance& b) {
  while (b.level > 0) {
    put_walker(b.tee_x[b.level], b.tee_y[b.level]);
    find_next_unvisited_exit(walk_x, walk_y);
    if (exit_found == 0) {
      --b.level;
      continue;
    }
    b.leg_flag.clear();
    switch (walk_leg(b, true)) {
      case LegEnd::Boundary:
        return false;
      case LegEnd::BackAtStart:
        b.level = 0;  // drop the stack
        return true;
      case LegEnd::Flow:
      case LegEnd::Tee:
        if (!push_tee_if_open(b)) return false;
        break;
    }
  }
  return true;
}

void find_flow_by_tee_balance(int x, int y, std::string_view sense, int field, std::string_view found_word,
                              bool stop_at_evaporator) {
  result_text.clear();
  clear_mark_layer(visited_marks);
  set_mark(visited_marks, x, y, KEY_VISITED);

  put_walker(x, y);
  walk_direction = mark_at(cell_flow_direction, x, y);
  if (sense == SENSE_UPSTREAM) reverse_walk_direction();

  Balance b;
  b.x = x;
  b.y = y;
  b.field = field;
  b.found_word = found_word;
  // Approach: to the first tee; no field is read.
  for (;;) {
    if (!guarded_step(b.guard)) return;
    const int c = code_at(walk_x, walk_y);
    if (ends_balance(c) || (stop_at_evaporator && is_evaporator_main_cell(c))) return;
    if (is_tee(c)) break;
    if (walk_x == x && walk_y == y) return;
  }

  const int first_x = walk_x, first_y = walk_y;
  for (;;) {
    put_walker(first_x, first_y);
    find_next_unvisited_exit(first_x, first_y);
    if (exit_found == 0) break;
    b.leg_flag.clear();
    const LegEnd end = walk_leg(b, false);
    if (end == LegEnd::Boundary) return;
    if (end == LegEnd::Tee) {
      b.tee_x[1] = static_cast<std::int16_t>(first_x);
      b.tee_y[1] = static_cast<std::int16_t>(first_y);
      b.tee_x[2] = walk_x;
      b.tee_y[2] = walk_y;
      b.level = 2;
      if (!explore_deeper(b)) return;
    }
  }

  if (b.sum < 0.0f) b.sum = -b.sum;
  if (b.leg_flag == found_word) result_text = computed_value_text(b.sum);
}

}  // namespace

void find_volume_flow_by_tee_balance(int x, int y, std::string_view sense) {
  find_flow_by_tee_balance(x, y, sense, FIELD_VOLUME_FLOW, LEG_FOUND_VOLUME_FLOW, true);
}

void find_mass_flow_by_tee_balance(int x, int y, std::string_view sense) {
  find_flow_by_tee_balance(x, y, sense, FIELD_MASS_FLOW, LEG_FOUND_MASS_FLOW, false);
}

}  // namespace veskaro
