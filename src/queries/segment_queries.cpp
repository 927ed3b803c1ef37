/*
 * Each query empties its answer, then walks the section with walk_segment and passes it a lambda
 * that examines every cell the walker stops on, writing result_text and the found pair as it goes.
 * walk_segment puts the walker at (x1, y1) facing segment_direction and reports whether the rule
 * ended the walk, (x2, y2) was reached, or the walk came back or stalled. Walker position, found
 * pair, result_text and visited marks are globals shared with the walker. fallback_here keeps only
 * the first pipe met while the found pair is still (0, 0).
 */
#include "queries/segment_queries.h"

#include <cmath>
#include <string>

#include "queries/line_queries.h"
#include "queries/workspace.h"
#include "topology/codes.h"
#include "topology/walker.h"
#include "values/number_text.h"

namespace veskaro {

// Written only by find_nominal_diameter_on_segment; the second pair changes only on a conflict, so
// it is meaningful only after DIAMETER_CONFLICT.
std::int16_t diameter_check_first_x = 0, diameter_check_first_y = 0;
std::int16_t diameter_check_second_x = 0, diameter_check_second_y = 0;

namespace {

// Valves, ball valves, gate valves, butterfly valves, check valves, non-return flaps.
bool is_valve(int c) {
  // Six bands of four codes each: 405 to 410 and 415 to 420, for example, are not valves.
  return (c >= 401 && c <= 404) || (c >= 411 && c <= 414) || (c >= 421 && c <= 424) || (c >= 431 && c <= 434) ||
         (c >= 441 && c <= 444) || (c >= 451 && c <= 454);
}

// Vessel cells at which the volume-flow walk ends.
bool is_volume_flow_vessel_stop(int c) {
  // Used only by the volume-flow query, where it ends the walk with no answer alongside codes 201
  // to 399 and tees.
  switch (c) {
    case 101: case 102: case 114:
    case 121: case 122: case 124: case 126: case 130: case 132: case 134:
    case 151: case 152: case 160: case 162: case 163: case 164: case 165:
    case 181: case 182: case 183: case 184: case 192: case 194:
      return true;
    default:
      return false;
  }
}

bool walker_on(int x, int y) { return walk_x == x && walk_y == y; }
int code_here() { return code_at(walk_x, walk_y); }

const std::string& field_at(int x, int y, int k) {
  // Cells off the grid read as the shared empty text, so rules can test empty() without a bounds
  // check.
  return cell_on_grid(x, y) ? component_data.get(x, y, k) : ComponentStore::empty_text();
}
const std::string& field_here(int k) { return field_at(walk_x, walk_y, k); }

void set_found(int x, int y) {
  found_x = static_cast<std::int16_t>(x);
  found_y = static_cast<std::int16_t>(y);
}
void found_here() { set_found(walk_x, walk_y); }
// The walker's cell becomes the fallback when the found pair is still (0, 0).
void fallback_here() {
  if (found_x == 0 && found_y == 0) found_here();
}

enum class SegmentEnd { ByRule, AtEnd, BackAtStart };

// Walks the section; `rule` examines each cell the walker stops on and answers true when it has
// ended the query. A walk that cannot move on ends as if back at the start, before the cell it
// stands on is examined again.
template <class Rule>
SegmentEnd walk_segment(int x1, int y1, int x2, int y2, Rule rule) {
  walk_x = static_cast<std::int16_t>(x1);
  walk_y = static_cast<std::int16_t>(y1);
  walk_direction = segment_direction;
  WalkGuard guard;
  for (;;) {
    // The step comes before the rule, so (x1, y1) is never examined. The rule runs before the end
    // test, so (x2, y2) is examined.
    if (!guarded_step(guard)) return SegmentEnd::BackAtStart;
    if (rule()) return SegmentEnd::ByRule;
    if (walker_on(x2, y2)) return SegmentEnd::AtEnd;
    if (walker_on(x1, y1)) return SegmentEnd::BackAtStart;
  }
}

}  // namespace

void find_pipe_roughness_on_segment(int x1, int y1, int x2, int y2) {
  result_text.clear();
  set_found(0, 0);
  clear_mark_layer(visited_marks);
  const SegmentEnd end = walk_segment(x1, y1, x2, y2, [] {
    if (is_pipe(code_here())) fallback_here();
    const std::string& r = field_here(FIELD_PIPE_ROUGHNESS);
    if (r.empty()) return false;
    result_text = r;
    found_here();
    return true;
  });
  // Without a roughness, the answer is "", but the found pair keeps the first pipe as the
  // fallback.
  if (end != SegmentEnd::ByRule) result_text.clear();
}

void find_nominal_diameter_on_segment(int x1, int y1, int x2, int y2, int px, int py) {
  result_text.clear();
  set_found(0, 0);
  // The given pipe takes precedence over the first-pipe fallback, because fallback_here fills only
  // an unset pair.
  if (is_pipe(code_at(px, py))) set_found(px, py);
  std::string first;
  bool have_first = false;
  // The walk's end is ignored. For "50", then "50.0", the result is "50.0" at the later cell; a
  // following "65" gives DIAMETER_CONFLICT and stops the walk.
  walk_segment(x1, y1, x2, y2, [&] {
    const std::string& dn = field_here(FIELD_NOMINAL_DIAMETER);
    if (!dn.empty()) {
      result_text = dn;
      found_here();
      if (!have_first) {
        first = dn;
        have_first = true;
        diameter_check_first_x = walk_x;
        diameter_check_first_y = walk_y;
      } else if (!same_line_value(dn, first)) {
        result_text = DIAMETER_CONFLICT;
        diameter_check_second_x = walk_x;
        diameter_check_second_y = walk_y;
        return true;
      }
    }
    if (is_pipe(code_here())) fallback_here();
    return false;
  });
}

void segment_has_pipe(int x1, int y1, int x2, int y2) {
  wk_pipe_present.clear();
  clear_mark_layer(visited_marks);
  const SegmentEnd end = walk_segment(x1, y1, x2, y2, [] {
    if (!is_pipe(code_here())) return false;
    result_text = KEY_YES;
    found_here();
    return true;
  });
  if (end != SegmentEnd::ByRule) {
    result_text = KEY_NO;
    set_found(0, 0);
  }
}

void find_volume_flow_on_segment(int x1, int y1, int x2, int y2) {
  result_text.clear();
  set_found(0, 0);
  // The start cell is examined only here, since walk_segment never examines it.
  if (const std::string& own = field_at(x1, y1, FIELD_VOLUME_FLOW); !own.empty()) {
    result_text = own;
    set_found(x1, y1);
    return;
  }
  const SegmentEnd end = walk_segment(x1, y1, x2, y2, [] {
    if (const std::string& v = field_here(FIELD_VOLUME_FLOW); !v.empty()) {
      result_text = v;
      found_here();
      return true;
    }
    const int c = code_here();
    if (is_inlet(c) || is_outlet(c)) {
      fallback_here();
      return true;
    }
    if (is_volume_flow_vessel_stop(c) || (c >= 201 && c <= 299) || (c >= 301 && c <= 399) || is_tee(c))
      return true;
    // A fitting with a kv or zeta throttles the flow, so the walk ends with no answer.
    if (c >= 401 && c <= 499 && (!field_here(FIELD_KV).empty() || !field_here(FIELD_ZETA).empty())) return true;
    if (is_pipe(c)) fallback_here();
    return false;
  });
  if (end != SegmentEnd::ByRule) result_text.clear();
}

void find_combined_kv_on_segment(int x1, int y1, int x2, int y2) {
  result_text.clear();
  float combined = 0.0f;
  const SegmentEnd end = walk_segment(x1, y1, x2, y2, [&] {
    if (!is_valve(code_here())) return false;
    const std::string& text = field_here(FIELD_KV);
    if (text.empty()) return false;
    const float kv = static_cast<float>(read_decimal_number(text));
    // Zero means no valve met yet. For kv 10 and 10: 1 / sqrt(0.01 + 0.01) gives about 7.07.
    if (combined == 0.0f)
      combined = kv;
    else
      // Evaluated in double precision, held in single precision.
      combined = static_cast<float>(
          1.0 / std::sqrt(1.0 / (double(combined) * combined) + 1.0 / (double(kv) * kv)));
    return false;
  });
  // A walk that comes back or stalls gives "" even when valves were combined.
  if (end == SegmentEnd::AtEnd && combined > 0.0f) result_text = computed_value_text(combined);
}

void find_first_valve_on_segment(int x1, int y1, int x2, int y2) {
  result_text.clear();
  set_found(0, 0);
  const SegmentEnd end = walk_segment(x1, y1, x2, y2, [] {
    if (!is_valve(code_here())) return false;
    found_here();
    return true;
  });
  if (end != SegmentEnd::ByRule) set_found(0, 0);
}

void find_smallest_kv_valve_on_segment(int x1, int y1, int x2, int y2) {
  result_text.clear();
  clear_mark_layer(visited_marks);
  // Starts at 1e9. The strict < keeps the first of equal kv values, and a kv reading 0 or less is
  // passed over. The found pair is not reset, so it stays as before when nothing qualifies.
  float smallest = 1000000000.0f;
  walk_segment(x1, y1, x2, y2, [&] {
    const int c = code_here();
    if (c < 401 || c > 498) return false;
    const float kv = static_cast<float>(read_decimal_number(field_here(FIELD_KV)));
    if (kv > 0.0f && kv < smallest) {
      smallest = kv;
      found_here();
    }
    return false;
  });
}

void segment_has_valve(int x1, int y1, int x2, int y2) {
  const SegmentEnd end = walk_segment(x1, y1, x2, y2, [] {
    if (!is_valve(code_here())) return false;
    result_text = KEY_YES;
    return true;
  });
  if (end != SegmentEnd::ByRule) result_text = KEY_NO;
}

void count_valves_with_kv_on_segment(int x1, int y1, int x2, int y2) {
  result_text.clear();
  std::int16_t count = 0;
  const SegmentEnd end = walk_segment(x1, y1, x2, y2, [&] {
    if (is_valve(code_here()) && !field_here(FIELD_KV).empty()) ++count;
    return false;
  });
  // Only a walk that reaches (x2, y2) gives a count; for example, 2 becomes "2.0000000000".
  if (end == SegmentEnd::AtEnd) result_text = fixed_decimals_text(static_cast<float>(count), 10);
}

}  // namespace veskaro
