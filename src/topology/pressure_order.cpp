// The pressure-order check.
#include "topology/pressure_order.h"

#include <string>
#include <string_view>

#include "app/messages.h"
#include "app/model/keys.h"
#include "app/model/model.h"
#include "queries/pressure_queries.h"
#include "queries/workspace.h"
#include "topology/codes.h"
#include "topology/exit_order.h"
#include "topology/pressure_walkers.h"
#include "values/number_text.h"

namespace veskaro {

namespace {

constexpr int MESSAGE_PRESSURE_OUT_OF_ORDER = 222;
constexpr int MESSAGE_PUMP_LOSES_PRESSURE = 241;
constexpr int MESSAGE_MACHINE_LOSES_PRESSURE = 242;
constexpr int MESSAGE_TRAP_GAINS_PRESSURE = 243;

// Which side of the tested point a search looked at.
enum Side { UPSTREAM, DOWNSTREAM };

// The fields of the found cell a pressure is compared with, in this order: upstream the pressure
// and the outlet sides, downstream the pressure and the inlet sides.
constexpr int UPSTREAM_FIELDS[] = {FIELD_PRESSURE, FIELD_OUTLET_PRESSURE, FIELD_TRAP_OUTLET_PRESSURE};
constexpr int DOWNSTREAM_FIELDS[] = {FIELD_PRESSURE, FIELD_INLET_PRESSURE, FIELD_TRAP_INLET_PRESSURE};

// A horizontal vessel can be left through five nozzles; at most that many exits are examined.
constexpr int HORIZONTAL_VESSEL_EXITS = 5;

double pressure_value(const std::string& text) { return read_decimal_number(text); }

// The cell whose record holds the data of the pressure point at (x, y): a vessel nozzle cell,
// where a pressure-point walker reports a vessel, stands for the vessel's anchor; every other cell
// for itself.
void record_cell_of(int x, int y, int& rx, int& ry) {
  rx = x;
  ry = y;
  PressurePoint point;
  if (is_vessel_nozzle(code_at(x, y)) && pressure_point_of(code_at(x, y), true, point) &&
      cell_on_grid(x - point.anchor_dx, y - point.anchor_dy)) {
    rx = x - point.anchor_dx;
    ry = y - point.anchor_dy;
  }
}

// Compares the pressure v of the tested cell (cx, cy) with the pressure point (fx, fy) that a
// search reported on `side`. True when it showed message 222 (the check then ends). A search
// that found nothing reports (0, 0), which is never compared.
bool pressure_out_of_order(double v, int cx, int cy, int fx, int fy, Side side) {
  if ((fx == 0 && fy == 0) || !cell_on_grid(fx, fy)) return false;
  int rx = 0, ry = 0;
  record_cell_of(fx, fy, rx, ry);
  for (int k : side == UPSTREAM ? UPSTREAM_FIELDS : DOWNSTREAM_FIELDS) {
    const std::string& text = component_data.get(rx, ry, k);
    if (text.empty()) continue;
    const double other = pressure_value(text);
    if (side == UPSTREAM ? v > other : v < other) {
      show_message(MESSAGE_PRESSURE_OUT_OF_ORDER, MARK_TWO_CELLS, cx, cy, rx, ry);
      return true;
    }
  }
  return false;
}

// Walks out of the nozzle N in its outward word W: with the flow when the medium leaves there
// (compared as downstream), against it when the medium enters (compared as upstream). A nozzle
// without either direction is not compared. True when a message was shown.
bool nozzle_out_of_order(double v, int cx, int cy, int nx, int ny, std::string_view outward) {
  const std::string& flow = mark_at(cell_flow_direction, nx, ny);
  std::string inward(outward);
  if (outward == DIR_UP) inward = DIR_DOWN;
  if (outward == DIR_DOWN) inward = DIR_UP;
  if (flow == outward) {
    find_pressure_by_direction_downstream(nx, ny, outward);
    return pressure_out_of_order(v, cx, cy, found_x, found_y, DOWNSTREAM);
  }
  if (flow == inward) {
    find_pressure_by_direction_upstream(nx, ny, outward);
    return pressure_out_of_order(v, cx, cy, found_x, found_y, UPSTREAM);
  }
  return false;
}

bool tee_out_of_order(double v, int x, int y) {
  find_tee_branch_pressure(x, y);
  const std::string* sides[] = {&wk_tee_branch1_side, &wk_tee_branch2_side, &wk_tee_branch3_side};
  const std::int16_t* xs[] = {&wk_tee_branch1_pressure_x, &wk_tee_branch2_pressure_x, &wk_tee_branch3_pressure_x};
  const std::int16_t* ys[] = {&wk_tee_branch1_pressure_y, &wk_tee_branch2_pressure_y, &wk_tee_branch3_pressure_y};
  for (int b = 0; b < 3; ++b)
    if (*sides[b] == SENSE_UPSTREAM && pressure_out_of_order(v, x, y, *xs[b], *ys[b], UPSTREAM)) return true;
  for (int b = 0; b < 3; ++b)
    if (*sides[b] == SENSE_DOWNSTREAM && pressure_out_of_order(v, x, y, *xs[b], *ys[b], DOWNSTREAM)) return true;
  return false;
}

bool vertical_vessel_out_of_order(double v, int x, int y) {
  if (port_bottom(x + 1, y - 1) && nozzle_out_of_order(v, x, y, x + 1, y, DIR_UP)) return true;
  if (port_top(x + 1, y + 5) && nozzle_out_of_order(v, x, y, x + 1, y + 4, DIR_DOWN)) return true;
  return false;
}

bool horizontal_vessel_out_of_order(double v, int x, int y) {
  clear_mark_layer(visited_marks);
  for (int examined = 0; examined < HORIZONTAL_VESSEL_EXITS; ++examined) {
    find_next_unvisited_exit(x, y);
    if (exit_found == 0) return false;
    const std::string exit = walk_direction;
    int nx = 0, ny = 0;
    std::string_view outward;
    if (exit == DIR_UP_LEFT) nx = x + 1, ny = y, outward = DIR_UP;
    else if (exit == DIR_UP_MIDDLE) nx = x + 2, ny = y, outward = DIR_UP;
    else if (exit == DIR_UP_RIGHT) nx = x + 3, ny = y, outward = DIR_UP;
    else if (exit == DIR_DOWN_LEFT) nx = x + 1, ny = y + 2, outward = DIR_DOWN;
    else if (exit == DIR_DOWN_RIGHT) nx = x + 3, ny = y + 2, outward = DIR_DOWN;
    else return false;
    if (nozzle_out_of_order(v, x, y, nx, ny, outward)) return true;
    // The walk marks the cell beyond the nozzle; a nozzle without a traced direction gets no
    // walk, so its exit is marked done here, else it would be offered again and again.
    set_mark(visited_marks, nx, outward == DIR_UP ? ny - 1 : ny + 1, KEY_VISITED);
  }
  return false;
}

// Pass 1 at one cell with a pressure.
bool point_out_of_order(int x, int y) {
  const double v = pressure_value(component_data.get(x, y, FIELD_PRESSURE));
  const int code = code_at(x, y);
  if (is_tee(code)) return tee_out_of_order(v, x, y);
  if (code == 101 || code == 121) return vertical_vessel_out_of_order(v, x, y);
  if (code == 181) return horizontal_vessel_out_of_order(v, x, y);
  find_nearest_pressure_upstream(x, y);
  if (found_x == x && found_y == y) {
    find_nearest_pressure_downstream(x, y);
    return pressure_out_of_order(v, x, y, found_x, found_y, DOWNSTREAM);
  }
  return pressure_out_of_order(v, x, y, found_x, found_y, UPSTREAM);
}

bool is_pump(int code) { return (code >= 311 && code <= 314) || (code >= 331 && code <= 334); }
bool is_fan_or_compressor(int code) { return (code >= 351 && code <= 354) || (code >= 371 && code <= 374); }

// Pass 2 at one cell.
bool machine_loses_pressure(int x, int y) {
  const std::string& outlet = component_data.get(x, y, FIELD_OUTLET_PRESSURE);
  const std::string& inlet = component_data.get(x, y, FIELD_INLET_PRESSURE);
  if (outlet.empty() || inlet.empty() || !(pressure_value(outlet) < pressure_value(inlet))) return false;
  const int code = code_at(x, y);
  if (is_pump(code)) {
    show_message(MESSAGE_PUMP_LOSES_PRESSURE, MARK_ONE_CELL, x, y, 0, 0);
    return true;
  }
  if (is_fan_or_compressor(code)) {
    show_message(MESSAGE_MACHINE_LOSES_PRESSURE, MARK_ONE_CELL, x, y, 0, 0);
    return true;
  }
  return false;
}

// Pass 3 at one cell.
bool trap_gains_pressure(int x, int y) {
  const std::string& inlet = component_data.get(x, y, FIELD_TRAP_INLET_PRESSURE);
  const std::string& outlet = component_data.get(x, y, FIELD_TRAP_OUTLET_PRESSURE);
  if (inlet.empty() || outlet.empty() || !(pressure_value(inlet) < pressure_value(outlet))) return false;
  show_message(MESSAGE_TRAP_GAINS_PRESSURE, MARK_ONE_CELL, x, y, 0, 0);
  return true;
}

// Passes 4 to 7 at one cell: field k, when set, against the pressure point that the nearest-
// pressure query on `side` reports.
bool side_pressure_out_of_order(int x, int y, int k, Side side) {
  const std::string& text = component_data.get(x, y, k);
  if (text.empty()) return false;
  const double v = pressure_value(text);
  if (side == UPSTREAM) find_nearest_pressure_upstream(x, y);
  else find_nearest_pressure_downstream(x, y);
  return pressure_out_of_order(v, x, y, found_x, found_y, side);
}

enum Pass { PASS_POINTS, PASS_MACHINES, PASS_TRAPS, PASS_INLETS, PASS_OUTLETS, PASS_TRAP_INLETS, PASS_TRAP_OUTLETS };

bool cell_fails(Pass pass, int x, int y) {
  switch (pass) {
    case PASS_POINTS:
      return !component_data.get(x, y, FIELD_PRESSURE).empty() && point_out_of_order(x, y);
    case PASS_MACHINES: return machine_loses_pressure(x, y);
    case PASS_TRAPS: return trap_gains_pressure(x, y);
    case PASS_INLETS: return side_pressure_out_of_order(x, y, FIELD_INLET_PRESSURE, UPSTREAM);
    case PASS_OUTLETS: return side_pressure_out_of_order(x, y, FIELD_OUTLET_PRESSURE, DOWNSTREAM);
    case PASS_TRAP_INLETS: return side_pressure_out_of_order(x, y, FIELD_TRAP_INLET_PRESSURE, DOWNSTREAM);
    case PASS_TRAP_OUTLETS: return side_pressure_out_of_order(x, y, FIELD_TRAP_OUTLET_PRESSURE, DOWNSTREAM);
  }
  return false;
}

}  // namespace

void check_pressure_order() {
  constexpr Pass passes[] = {PASS_POINTS, PASS_MACHINES, PASS_TRAPS, PASS_INLETS,
                             PASS_OUTLETS, PASS_TRAP_INLETS, PASS_TRAP_OUTLETS};
  for (Pass pass : passes)
    for (int x = 0; x < GRID_SIZE; ++x)
      for (int y = 0; y < GRID_SIZE; ++y)
        if (component_data.find(x, y) && cell_fails(pass, x, y)) return;
}

}  // namespace veskaro
