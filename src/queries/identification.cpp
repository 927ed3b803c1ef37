/*
 * Answers questions about the line itself by walking the grid cell by cell from a start cell with
 * the shared walker (walk_x, walk_y, walk_direction), each step taken through guarded_step under a
 * WalkGuard so that no loop runs without bound. Answers go into result_text and, for the element
 * and temperature searches, into found_x/found_y through set_found, where (0, 0) stands for no
 * cell. The two element searches share find_element and differ only in which component kinds they
 * report. Each search sorts the cells it meets by their codes and also stops once the walker is
 * back on its start cell.
 */
#include "queries/identification.h"

#include <string>

#include "app/model/model.h"
#include "queries/line_queries.h"
#include "queries/line_query_engine.h"
#include "queries/workspace.h"
#include "topology/codes.h"
#include "topology/walker.h"

namespace veskaro {

namespace {

// Narrows to 16 bits for found_x/found_y; (0, 0) is also what set_fallback reads as no cell chosen
// yet.
void set_found(int x, int y) {
  found_x = static_cast<std::int16_t>(x);
  found_y = static_cast<std::int16_t>(y);
}

// Each walk tests its start cell with this to stop after a full loop.
bool walker_on(int x, int y) { return walk_x == x && walk_y == y; }

// Puts the walker on (x, y) facing the recorded flow there, or against it for "bergauf".
void start_walk_along_flow(int x, int y, std::string_view sense) {
  walk_x = static_cast<std::int16_t>(x);
  walk_y = static_cast<std::int16_t>(y);
  walk_direction = mark_at(cell_flow_direction, x, y);
  if (sense == SENSE_UPSTREAM) reverse_walk_direction();
}

// The opposite of walk_direction, leaving walk_direction as it is.
std::string reversed_walk_direction() {
  // reverse_walk_direction turns the shared walk_direction in place, so it is saved first and put
  // back after the reversed text has been read.
  const std::string kept = walk_direction;
  reverse_walk_direction();
  std::string reversed = walk_direction;
  walk_direction = kept;
  return reversed;
}

// find_element counts a valve as throttling only with one of these values; the upward temperature
// walk stops at such a valve.
bool has_kv_or_zeta(int x, int y) {
  return !query_field_at(x, y, FIELD_KV).empty() || !query_field_at(x, y, FIELD_ZETA).empty();
}

// The direction in which a steam trap passes its medium, and the opposite one.
struct TrapDirections {
  std::string_view with, against;
};
// Codes 461 to 464 give right, down, left and up as the trap's own way; any other code gives two
// empty views.
TrapDirections steam_trap_directions(int code) {
  switch (code) {
    case 461: return {DIR_RIGHT, DIR_LEFT};
    case 462: return {DIR_DOWN, DIR_UP};
    case 463: return {DIR_LEFT, DIR_RIGHT};
    case 464: return {DIR_UP, DIR_DOWN};
    default: return {};
  }
}

// True when the tee at (x, y) mixes: exactly one of its three ports lets the medium out and the
// other two let it in, by the recorded port flows.
bool tee_mixes(int code, int x, int y) {
  // Each port reads its own mark layer; leaving is the direction pointing out of the tee on that
  // side, entering the one pointing in.
  struct Port {
    const CellMarkLayer* layer;
    std::string_view leaving, entering;
  };
  const Port top{&tee_flow_top, DIR_UP, DIR_DOWN};
  const Port right{&tee_flow_right, DIR_RIGHT, DIR_LEFT};
  const Port bottom{&tee_flow_bottom, DIR_DOWN, DIR_UP};
  const Port left{&tee_flow_left, DIR_LEFT, DIR_RIGHT};
  Port ports[3];
  // Worked case: for 511 with top reading DIR_DOWN, bottom DIR_UP and right DIR_RIGHT, entering is
  // 2 and leaving 1, so the tee mixes.
  switch (code) {
    case 511: ports[0] = top; ports[1] = right; ports[2] = bottom; break;
    case 512: ports[0] = left; ports[1] = right; ports[2] = bottom; break;
    case 513: ports[0] = top; ports[1] = left; ports[2] = bottom; break;
    case 514: ports[0] = left; ports[1] = right; ports[2] = top; break;
    // Any other code counts as not mixing, which makes find_element end at that tee.
    default: return false;
  }
  int leaving = 0, entering = 0;
  for (const Port& p : ports) {
    const std::string& flow = mark_at(*p.layer, x, y);
    if (flow == p.leaving) ++leaving;
    else if (flow == p.entering) ++entering;
  }
  // A port with no recorded flow, or any other direction text, is counted neither way, so the tee
  // then does not mix.
  return leaving == 1 && entering == 2;
}

// The listed codes are those line_column files as vessel nozzles plus the vessel anchor 181;
// find_element checks them only after every component range.
bool ends_element_search(int code) {
  switch (code) {
    case 102: case 114: case 122: case 134: case 181: case 182: case 183: case 184: case 192: case 194:
      return true;
    default:
      return is_inlet(code) || is_outlet(code);
  }
}

// The walk shared by the two element searches.
void find_element(int x, int y, std::string_view sense, bool temperature_changing, std::string_view phase) {
  // Cleared first so that every early return answers "" and (0, 0).
  result_text.clear();
  set_found(0, 0);
  const int start_code = code_at(x, y);
  // A start cell already at the line's end in the walking sense gives nothing to search.
  if ((sense == SENSE_UPSTREAM && is_inlet(start_code)) || (sense == SENSE_DOWNSTREAM && is_outlet(start_code)))
    return;
  start_walk_along_flow(x, y, sense);
  WalkGuard guard;
  for (;;) {
    // A failed step ends the search with nothing found.
    if (!guarded_step(guard)) return;
    const int wx = walk_x, wy = walk_y;
    const int code = code_at(wx, wy);
    std::string_view kind;
    int ax = wx, ay = wy;
    if (code == 124 || code == 126 || code == 130 || code == 132) {
      kind = ELEMENT_REACTOR_JACKET;
      // The anchor comes from the connection table, e.g. code 130 at (5, 7) has offset (0, 3) and
      // gives (5, 4).
      heat_element_connection_anchor(code, wx, wy, ax, ay);
    } else if (code == 160 || code == 162 || code == 163 || code == 165) {
      kind = ELEMENT_EVAPORATOR_COIL;
      heat_element_connection_anchor(code, wx, wy, ax, ay);
    } else if (code == 152 || code == 164) {
      // Reported only by the heat-exchanging search; the temperature search leaves kind empty and
      // walks on. Example: 164 at (10, 8) gives the anchor (9, 4).
      if (!temperature_changing) {
        kind = ELEMENT_EVAPORATOR_CONDENSER;
        ax = wx - 1;
        ay = code == 152 ? wy : wy - 4;
      }
    } else if (code == 231 || code == 235) {
      // Heaters and coolers lie inside 201..299 too, so they must be matched first; their anchor
      // stays the walker's cell.
      kind = ELEMENT_HEATER;
    } else if (code == 241 || code == 245) {
      kind = ELEMENT_COOLER;
    } else if (code >= 201 && code <= 299) {
      // Only codes found in the connection table count; any other code in the range is passed.
      if (heat_element_connection_anchor(code, wx, wy, ax, ay)) kind = ELEMENT_HEAT_EXCHANGER;
    } else if (code >= 351 && code <= 374) {
      if (temperature_changing) kind = ELEMENT_FAN_OR_COMPRESSOR;
    } else if (code >= 401 && code <= 434) {
      // This range stops at 434, so codes 435..454 are walked past without a check.
      if (temperature_changing && (phase == PHASE_GASEOUS || phase == PHASE_UNKNOWN) && has_kv_or_zeta(wx, wy))
        kind = ELEMENT_THROTTLING_VALVE;
    } else if (is_tee(code)) {
      // In the heat-exchanging search every tee ends the walk; in the other only a mixing tee is
      // reported.
      if (!temperature_changing || !tee_mixes(code, wx, wy)) return;
      kind = ELEMENT_TEE;
    } else if (ends_element_search(code)) {
      return;
    }
    // kind stays empty for a cell that is passed, and then the walk goes on.
    if (!kind.empty()) {
      result_text = kind;
      set_found(ax, ay);
      return;
    }
    if (walker_on(x, y)) return;
  }
}

}  // namespace

void find_phase_from_next_component(int x, int y, std::string_view sense) {
  // Only result_text is reset; found_x/found_y keep whatever an earlier query left.
  result_text.clear();
  start_walk_along_flow(x, y, sense);
  WalkGuard guard;
  for (;;) {
    if (!guarded_step(guard)) return;
    const int code = code_at(walk_x, walk_y);
    // These stop cells are tested before the phase codes, so a vessel or tee ends the walk with
    // "".
    if (is_vessel_stop(code) || is_tee(code) || is_inlet(code) || is_outlet(code)) return;
    // Crossing such a cell sideways tells nothing and the walk goes on.
    if (code == 151 || code == 152 || code == 164) {
      // Coming in at the bottom the walker meets the liquid, at the top the vapour.
      if (walk_direction == DIR_UP) {
        result_text = PHASE_LIQUID;
        return;
      }
      if (walk_direction == DIR_DOWN) {
        result_text = PHASE_GASEOUS;
        return;
      }
    } else if (code >= 311 && code <= 334) {
      result_text = PHASE_LIQUID;
      return;
    } else if (code >= 351 && code <= 374) {
      result_text = PHASE_GASEOUS;
      return;
    } else if (code >= 461 && code <= 464) {
      // Moving the trap's own way the walker came from its inlet side (steam), the other way from
      // its outlet side (condensate).
      const TrapDirections trap = steam_trap_directions(code);
      // Any other direction over a trap tells nothing and the walk continues.
      if (walk_direction == trap.with) {
        result_text = PHASE_GASEOUS;
        return;
      }
      if (walk_direction == trap.against) {
        result_text = PHASE_LIQUID;
        return;
      }
    }
    if (walker_on(x, y)) return;
  }
}

void find_temperature_changing_element(int x, int y, std::string_view sense, std::string_view phase) {
  find_element(x, y, sense, true, phase);
}

// The phase is read only when temperature-changing components are sought, so an empty one is
// passed here.
void find_heat_exchanging_element(int x, int y, std::string_view sense) { find_element(x, y, sense, false, {}); }

void find_vessel_nozzle_upstream(int x, int y) {
  // The walker is set up by hand rather than through start_walk_along_flow because this walk
  // always runs against the flow.
  clear_mark_layer(visited_marks);
  walk_x = static_cast<std::int16_t>(x);
  walk_y = static_cast<std::int16_t>(y);
  walk_direction = mark_at(cell_flow_direction, x, y);
  reverse_walk_direction();
  const int px = wk_pressure_upstream_x, py = wk_pressure_upstream_y;
  WalkGuard guard;
  for (;;) {
    // The cell is tested before the first step, so the start cell itself can be the upstream
    // point.
    const int wx = walk_x, wy = walk_y;
    const int code = code_at(wx, wy);
    const bool here = wx == px && wy == py;
    // The anchor of a nozzle cell at offset (dx, dy) is the upstream point.
    auto anchor_is_point = [&](int dx, int dy) { return wx + dx == px && wy + dy == py; };
    switch (code) {
      case 101: case 121: case 181: case 511: case 512: case 513: case 514:
        // For anchors and tees the reversed walk direction is the way the walker came in, which is
        // the way out towards (x, y).
        if (here) return void(result_text = reversed_walk_direction());
        break;
      case 102: case 122:
        // Example: a 102 cell at (6, 3) matches the point (5, 3), the anchor being one cell left
        // of it.
        if (anchor_is_point(-1, 0)) return void(result_text = reversed_walk_direction());
        break;
      case 114: case 134:
        if (anchor_is_point(-1, -4)) return void(result_text = reversed_walk_direction());
        break;
      case 182:
        if (anchor_is_point(-1, 0)) return void(result_text = DIR_UP_LEFT);
        break;
      case 183:
        if (anchor_is_point(-2, 0)) return void(result_text = DIR_UP_MIDDLE);
        break;
      case 184:
        if (anchor_is_point(-3, 0)) return void(result_text = DIR_UP_RIGHT);
        break;
      case 192:
        if (anchor_is_point(-1, -2)) return void(result_text = DIR_DOWN_LEFT);
        break;
      case 194:
        if (anchor_is_point(-3, -2)) return void(result_text = DIR_DOWN_RIGHT);
        break;
      default:
        // Other cells answer only when they are the point itself and are a machine, steam trap or
        // inlet.
        if (here && (is_machine(code) || (code >= 461 && code <= 464) || is_inlet(code)))
          return void(result_text = mark_at(cell_flow_direction, wx, wy));
        break;
    }
    if (!guarded_step(guard)) return;
    if (walker_on(x, y)) return;
  }
}

void find_temperature_up_then_down(int x, int y) {
  result_text.clear();
  set_found(0, 0);
  clear_mark_layer(visited_marks);
  // The anchor's own value wins at once, with the anchor as found cell.
  const std::string& own = query_field_at(x, y, FIELD_TEMPERATURE);
  if (!own.empty()) {
    result_text = own;
    set_found(x, y);
    return;
  }
  // Used on every cell after a step in both directions; a cell holding a temperature ends the
  // whole query.
  auto take_value_here = [] {
    const std::string& value = query_field_at(walk_x, walk_y, FIELD_TEMPERATURE);
    if (value.empty()) return false;
    result_text = value;
    set_found(walk_x, walk_y);
    return true;
  };
  // Only the first cell offered becomes the fallback, since any later call sees a non-zero pair.
  auto set_fallback = [] {
    if (found_x == 0 && found_y == 0) set_found(walk_x, walk_y);
  };

  // Upward, out through the top nozzle.
  walk_x = static_cast<std::int16_t>(x);
  walk_y = static_cast<std::int16_t>(y);
  walk_direction = DIR_UP;
  WalkGuard up_guard;
  for (;;) {
    // A failed step upward moves on to the downward half instead of ending the query.
    if (!guarded_step(up_guard)) break;
    if (take_value_here()) return;
    const int code = code_at(walk_x, walk_y);
    bool goes_down = false;
    switch (code) {
      case 101: case 102: case 114: case 121: case 181: case 182: case 183: case 184: case 192: case 194:
        goes_down = true;
        break;
      default:
        if ((code >= 461 && code <= 464) || is_tee(code)) goes_down = true;
        else if (code >= 401 && code <= 454) goes_down = has_kv_or_zeta(walk_x, walk_y);
        else if (is_pipe(code)) set_fallback();
        else if (is_inlet(code) || is_outlet(code)) {
          set_fallback();
          goes_down = true;
        }
        break;
    }
    if (goes_down) break;
    // Coming back to the start upward ends the whole query, with no downward walk.
    if (walker_on(x, y)) return;
  }

  // Downward, out through the bottom nozzle.
  walk_x = static_cast<std::int16_t>(x);
  walk_y = static_cast<std::int16_t>(y);
  walk_direction = DIR_DOWN;
  WalkGuard down_guard;
  for (;;) {
    // The downward half sets no fallback; a failed step ends the query.
    if (!guarded_step(down_guard)) return;
    if (take_value_here()) return;
    const int code = code_at(walk_x, walk_y);
    switch (code) {
      case 101: case 121: case 181: case 182: case 183: case 184: case 192: case 194:
        return;
      default:
        if ((code >= 461 && code <= 464) || is_tee(code) || is_inlet(code) || is_outlet(code)) return;
        break;
    }
    if (walker_on(x, y)) return;
  }
}

}  // namespace veskaro
