#pragma once
// Code groups, safe grid access and the fixed words of the flow-path topology.
//
// Every routine of the topology reads the grid and the mark layers through these accessors: a
// cell outside 0..200 reads as an empty cell with no marks and is never written, so a walker that
// steps over the border of the sheet simply stands on nothing.

#include <string>
#include <string_view>

#include "app/model/keys.h"
#include "app/model/model.h"

namespace veskaro {

// Pass directions of a directional component (pass_direction).
inline constexpr std::string_view PASS_WITH_COMPONENT = "Durchlauf in Bauteilrichtung";
inline constexpr std::string_view PASS_AGAINST_COMPONENT = "Durchlauf entgegen der Bauteilrichtung";

// The code at (x, y); 0 off the grid.
inline int code_at(int x, int y) { return cell_on_grid(x, y) ? flow_sheet_grid[x][y] : 0; }

// The mark of a layer at (x, y); "" off the grid.
inline const std::string& mark_at(const CellMarkLayer& layer, int x, int y) {
  return cell_on_grid(x, y) ? layer[x][y] : ComponentStore::empty_text();
}
inline bool has_mark(const CellMarkLayer& layer, int x, int y) { return !mark_at(layer, x, y).empty(); }
// Writes a mark; a cell off the grid is left alone.
inline void set_mark(CellMarkLayer& layer, int x, int y, std::string_view value) {
  if (cell_on_grid(x, y)) layer[x][y] = value;
}

// Port marks of the side maps.
inline bool port_top(int x, int y) { return mark_at(port_mark_top, x, y) == KEY_PORT; }
inline bool port_right(int x, int y) { return mark_at(port_mark_right, x, y) == KEY_PORT; }
inline bool port_bottom(int x, int y) { return mark_at(port_mark_bottom, x, y) == KEY_PORT; }
inline bool port_left(int x, int y) { return mark_at(port_mark_left, x, y) == KEY_PORT; }

// Code groups.
inline bool is_tee(int c) { return c >= 511 && c <= 514; }
inline bool is_inlet(int c) { return c >= 611 && c <= 614; }
inline bool is_outlet(int c) { return c >= 621 && c <= 624; }
inline bool is_pipe(int c) { return c == 501 || c == 502; }
inline bool is_elbow(int c) { return c >= 521 && c <= 524; }
// Machines: pumps, displacement pumps, fans, compressors.
inline bool is_machine(int c) { return c >= 300 && c <= 399; }
// Check valves, flaps, steam traps.
inline bool is_directional_fitting(int c) { return c >= 440 && c <= 465; }
// Anchors and nozzle cells of the vessels 101, 121 and 181, where the line walks of the check end.
inline bool is_vessel_stop(int c) {
  switch (c) {
    case 101: case 102: case 114: case 121: case 122: case 134:
    case 181: case 182: case 183: case 184: case 192: case 194:
      return true;
    default:
      return false;
  }
}
// Nozzle cells of the vessels 101, 121 and 181, where the flow tracing ends its walks.
inline bool is_vessel_nozzle(int c) {
  switch (c) {
    case 102: case 114: case 122: case 134: case 182: case 183: case 184: case 192: case 194:
      return true;
    default:
      return false;
  }
}

// True for the four plain direction words.
inline bool is_plain_direction(std::string_view d) {
  return d == DIR_UP || d == DIR_DOWN || d == DIR_LEFT || d == DIR_RIGHT;
}

}  // namespace veskaro
