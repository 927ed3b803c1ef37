#pragma once
// The connection side maps: for every cell, on which of its four sides the component there has a
// connection ("Anschluss"). Rebuilt from the grid at the start of every calculation.

namespace veskaro {

// Sides as bits, used by the port tables.
constexpr int SIDE_TOP = 1;
constexpr int SIDE_RIGHT = 2;
constexpr int SIDE_BOTTOM = 4;
constexpr int SIDE_LEFT = 8;

// Rebuilds port_mark_top, port_mark_right, port_mark_left and port_mark_bottom from
// flow_sheet_grid: one-cell components get their fixed sides, multi-cell components their
// always-present ports and those conditional ports that a line has been drawn up to.
void build_connection_maps();

// The sides (SIDE_ bits) of a one-cell component code; 0 for codes without connections.
int one_cell_port_sides(int code);

}  // namespace veskaro
