// The symbols of the component codes as rows of drawing operations, and the rules that build
// the members which are reflections or variants of others.
//
// Notation of the rows (see symbol_expr.h): '*' multiplies, '/' divides, applied from left to
// right; x + W/10*3.8 is W divided by 10, times 3.8, plus x. Decimal constants are single
// precision. Row numbers in the comments count the operations as drawn; an erase box is the three
// rows "mode 0", "erase ...", "mode 4".
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>

#include "view/symbol_library.h"

namespace veskaro {

namespace {

using Rows = SymbolRows;

// Each text is parsed, in the given order, into one primitive; a malformed text aborts through the
// parser.
Rows rows(std::initializer_list<std::string_view> text) { return parse_symbol_rows(text); }

// Parts are appended in the order given, which becomes the drawing order. An erase blanks only
// what is already drawn, so moving a part across an erase bracket changes the picture.
Rows concat(std::initializer_list<Rows> parts) {
  Rows out;
  for (const Rows& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Rows first..last (1-based, inclusive) of a list.
Rows slice(const Rows& r, int first, int last) {
  // Numbers outside 1..size abort, and first = last + 1 yields an empty list. slice(vessel, 8, 13)
  // takes vector elements 7 to 12, the six nozzle lines of 101.
  if (first < 1 || last > static_cast<int>(r.size()) || first > last + 1) std::abort();
  return Rows(r.begin() + (first - 1), r.begin() + last);
}

// The list with some rows (1-based) replaced.
Rows with_rows(Rows r, std::initializer_list<std::pair<int, std::string_view>> replaced) {
  // Row numbers count parsed primitives, so mode and erase rows count too. The list keeps its
  // length, and a row named twice takes the later text.
  for (const auto& [row, text] : replaced) {
    if (row < 1 || row > static_cast<int>(r.size())) std::abort();
    r[row - 1] = parse_symbol_row(text);
  }
  return r;
}

// ---------------------------------------------------------------------------------------------
// Vessels
// ---------------------------------------------------------------------------------------------

// Vertical vessel 101: heads from two erased circles, shell, flanged nozzles top and bottom.
Rows vessel_101() {
  // Order matters here. The circles come first, then the erase blanks a band that starts at y+H/5
  // and is W tall (not H). Only then come the shell and nozzle lines, which the erase would
  // otherwise blank. For W = 44, W/8.8 with the single-precision constant comes out close to 5 and
  // rounds to x+5.
  return rows({
      "circle x+W/2 y+H/10*3.8 H/3.4",
      "circle x+W/2 y+H/10*6.2 H/3.4",
      "mode 0",
      "erase x y+H/5 W W",
      "mode 4",
      "line x+W/8.8 y+H/5 x+W/8.8 y+H/5*4",
      "line x+W*7.8/8.8 y+H/5 x+W*7.8/8.8 y+H/5*4",
      "line x+W/2 y+H/53 x+W/2 y+H/11.3",
      "line x+W*11/24 y+H/53 x+W*13/24 y+H/53",
      "line x+W*11/24 y x+W*13/24 y",
      "line x+W/2 y+H*10.3/11.3 x+W/2 y+H*52/53-1",
      "line x+W*11/24 y+H*52/53-1 x+W*13/24 y+H*52/53-1",
      "line x+W*11/24 y+H-1 x+W*13/24 y+H-1",
  });
}

// Jacketed vessel 121: the vessel with jacket walls after its shell lines and four flanged
// jacket nozzles after its own nozzles.
Rows vessel_121() {
  // The first seven rows, up to the two shell lines, come before the jacket, so the erase cannot
  // blank the jacket walls. The vessel's own nozzle rows follow the jacket.
  const Rows vessel = vessel_101();
  // The jacket walls stand at W/14 and W*13/14, outside the shell lines at W/8.8 and W*7.8/8.8.
  // The four slanted rows join them to the shell near the top and bottom.
  const Rows jacket = rows({
      "line x+W/14 y+H/4 x+W/14 y+H/4*3",
      "line x+W*13/14 y+H/4 x+W*13/14 y+H/4*3",
      "line x+W/14 y+H/4 x+W/8.8 y+H/4.5",
      "line x+W*13/14 y+H/4 x+W*7.8/8.8 y+H/4.5",
      "line x+W/14 y+H/4*3 x+W/8.8 y+H/3.8*3",
      "line x+W*13/14 y+H/4*3 x+W*7.8/8.8 y+H/3.8*3",
  });
  // Each jacket nozzle is three rows: a stub between W/32 and the jacket wall, a flange line at
  // W/32 (or W*31/32), and one on the cell's edge column, x or x+W-1.
  const Rows jacket_nozzles = rows({
      "line x+W/32 y+H*3/10 x+W/14 y+H*3/10",
      "line x+W/32 y+H*11/40 x+W/32 y+H*13/40",
      "line x y+H*11/40 x y+H*13/40",
      "line x+W/32 y+H*7/10 x+W/14 y+H*7/10",
      "line x+W/32 y+H*27/40 x+W/32 y+H*29/40",
      "line x y+H*27/40 x y+H*29/40",
      "line x+W*13/14 y+H*3/10 x+W*31/32 y+H*3/10",
      "line x+W*31/32 y+H*11/40 x+W*31/32 y+H*13/40",
      "line x+W-1 y+H*11/40 x+W-1 y+H*13/40",
      "line x+W*13/14 y+H*7/10 x+W*31/32 y+H*7/10",
      "line x+W*31/32 y+H*27/40 x+W*31/32 y+H*29/40",
      "line x+W-1 y+H*27/40 x+W-1 y+H*29/40",
  });
  // Rows 1..7 of the vessel include its erase box (three operations).
  return concat({slice(vessel, 1, 7), jacket, slice(vessel, 8, 13), jacket_nozzles});
}

// Evaporator/condenser 151.
Rows vessel_151() {
  // One mode 0 to mode 4 bracket holds two erase boxes, both starting at y+H/5 and both sized from
  // W; the second is W*1.1 wide, wider than the cell. The shell steps in at y+H/2 from the W/8.8
  // lines to the W/5 lines, and five rows at twelfths of W hatch the band from y+H/1.5 to
  // y+H*4.55/5.
  return rows({
      "circle x+W/2 y+H*3.8/10 H/3.4",
      "circle x+W/2 y+H*6.8/10 H/3.4",
      "mode 0",
      "erase x y+H/5 W W*1.18",
      "erase x y+H/5 W*1.1 W/2",
      "mode 4",
      "line x+W/8.8 y+H/5 x+W/8.8 y+H/2",
      "line x+W*7.8/8.8 y+H/5 x+W*7.8/8.8 y+H/2",
      "line x+W/8.8 y+H/2 x+W/5 y+H/1.8",
      "line x+W*7.8/8.8 y+H/2 x+W*4/5 y+H/1.8",
      "line x+W/5 y+H/1.8 x+W/5 y+H*4.5/5",
      "line x+W*4/5 y+H/1.8 x+W*4/5 y+H*4.5/5",
      "line x+W/2 y x+W/2 y+H/11.3",
      "line x+W/2 y+H*11/11.3 x+W/2 y+H-1",
      "line x+W/5 y+H/1.5 x+W*4/5 y+H/1.5",
      "line x+W/5 y+H*4.55/5 x+W*4/5 y+H*4.55/5",
      "line x+W*4/12 y+H/1.5 x+W*4/12 y+H*4.55/5",
      "line x+W*5/12 y+H/1.5 x+W*5/12 y+H*4.55/5",
      "line x+W*6/12 y+H/1.5 x+W*6/12 y+H*4.55/5",
      "line x+W*7/12 y+H/1.5 x+W*7/12 y+H*4.55/5",
      "line x+W*8/12 y+H/1.5 x+W*8/12 y+H*4.55/5",
      "line x+W/32 y+H*7/10 x+W/5 y+H*7/10",
      "line x+W/32 y+H*27/40 x+W/32 y+H*29/40",
      "line x y+H*27/40 x y+H*29/40",
      "line x+W*4/5 y+H*7/10 x+W*31/32 y+H*7/10",
      "line x+W*31/32 y+H*27/40 x+W*31/32 y+H*29/40",
      "line x+W-1 y+H*27/40 x+W-1 y+H*29/40",
      "line x+W/32 y+H*9/10 x+W/5 y+H*9/10",
      "line x+W/32 y+H*35/40 x+W/32 y+H*37/40",
      "line x y+H*35/40 x y+H*37/40",
      "line x+W*4/5 y+H*9/10 x+W*31/32 y+H*9/10",
      "line x+W*31/32 y+H*35/40 x+W*31/32 y+H*37/40",
      "line x+W-1 y+H*35/40 x+W-1 y+H*37/40",
  });
}

// Horizontal vessel 181: the capsule of 101 reflected in the diagonal, with its own nozzles.
Rows vessel_181() {
  // Reflecting with swap_sizes exchanges x with y and W with H in every argument, sizes included.
  // "circle x+W/2 y+H/10*3.8 H/3.4" becomes "circle x+W/10*3.8 y+H/2 W/3.4", and "erase x y+H/5 W
  // W" becomes "erase x+W/5 y H H".
  const Rows capsule = mirror_symbol_rows(slice(vessel_101(), 1, 7), true);
  // Three flanged nozzles on the top edge at W*3/10, W*5/10 and W*7/10, and two on the bottom edge
  // at W*3/10 and W*7/10. Each is a stub plus two flange lines.
  const Rows nozzles = rows({
      "line x+W*3/10 y+H/32 x+W*3/10 y+H/8.8",
      "line x+W*11/40 y+H/32 x+W*13/40 y+H/32",
      "line x+W*11/40 y x+W*13/40 y",
      "line x+W*5/10 y+H/32 x+W*5/10 y+H/8.8",
      "line x+W*19/40 y+H/32 x+W*21/40 y+H/32",
      "line x+W*19/40 y x+W*21/40 y",
      "line x+W*7/10 y+H/32 x+W*7/10 y+H/8.8",
      "line x+W*27/40 y+H/32 x+W*29/40 y+H/32",
      "line x+W*27/40 y x+W*29/40 y",
      "line x+W*3/10 y+H*7.8/8.8 x+W*3/10 y+H*31/32",
      "line x+W*11/40 y+H*31/32 x+W*13/40 y+H*31/32",
      "line x+W*11/40 y+H-1 x+W*13/40 y+H-1",
      "line x+W*7/10 y+H*7.8/8.8 x+W*7/10 y+H*31/32",
      "line x+W*27/40 y+H*31/32 x+W*29/40 y+H*31/32",
      "line x+W*27/40 y+H-1 x+W*29/40 y+H-1",
  });
  return concat({capsule, nozzles});
}

// ---------------------------------------------------------------------------------------------
// Heat exchangers, heaters, coolers
// ---------------------------------------------------------------------------------------------

Rows exchanger_201() {
  // The circle has radius W/3. The side connections meet the zigzag at W/4 and W*3/4; the top
  // connection ends one pixel above y+H/6 and the bottom one starts at y+H*5/6.
  return rows({
      "circle x+W/2 y+H/2 W/3",
      "line x y+H/2 x+W/4 y+H/2",
      "line x+W/4 y+H/2 x+W*3/8 y+H/3",
      "line x+W*3/8 y+H/3 x+W*5/8 y+H*2/3",
      "line x+W*5/8 y+H*2/3 x+W*3/4 y+H/2",
      "line x+W*3/4 y+H/2 x+W-1 y+H/2",
      "line x+W/2 y x+W/2 y+H/6-1",
      "line x+W/2 y+H*5/6 x+W/2 y+H-1",
  });
}

// The bundle outline is four separate lines between W/4 and W*3/4 rather than a box row. Two
// crossing lines carry the connections between W/3 and W*2/3.
Rows exchanger_221() {
  return rows({
      "line x y+H/4 x+W/3 y+H/4",
      "line x+W/4 y+H/8 x+W*3/4 y+H/8",
      "line x+W*3/4 y+H/8 x+W*3/4 y+H*7/8",
      "line x+W*3/4 y+H*7/8 x+W/4 y+H*7/8",
      "line x+W/4 y+H*7/8 x+W/4 y+H/8",
      "line x+W/3 y+H/4 x+W*2/3 y+H*3/4",
      "line x y+H*3/4 x+W/3 y+H*3/4",
      "line x+W/3 y+H*3/4 x+W*2/3 y+H/4",
      "line x+W*2/3 y+H/4 x+W-1 y+H/4",
      "line x+W*2/3 y+H*3/4 x+W-1 y+H*3/4",
      "line x+W/4 y+H*3/8 x+W*3/4 y+H*3/8",
      "line x+W/4 y+H/2 x+W*3/4 y+H/2",
      "line x+W/4 y+H*5/8 x+W*3/4 y+H*5/8",
  });
}

// Horizontal shell-and-tube exchanger 251, the reference of the pair 251/281.
Rows exchanger_251() {
  // Row numbers used by 281: 1-2 circles, 3-5 erase bracket, 6-7 shell, 8-9 connections, 10-11
  // tube sheets, 12-14 tubes, then four three-row nozzles at 15-17, 18-20, 21-23 and 24-26. This
  // erase spans the full height H.
  return rows({
      "circle x+W*0.39 y+H/2 W/3.4",
      "circle x+W*0.61 y+H/2 W/3.4",
      "mode 0",
      "erase x+W/7.1 y W*5.1/7.1 H",
      "mode 4",
      "line x+W/7 y+H/4 x+W*6/7 y+H/4",
      "line x+W/7 y+H*3/4 x+W*6/7 y+H*3/4",
      "line x y+H/2 x+W/11 y+H/2",
      "line x+W*10.2/11.3 y+H/2 x+W-1 y+H/2",
      "line x+W/5 y+H/4 x+W/5 y+H*3/4",
      "line x+W*4/5 y+H/4 x+W*4/5 y+H*3/4",
      "line x+W/5 y+H*3/8 x+W*4/5 y+H*3/8",
      "line x+W/5 y+H*4/8 x+W*4/5 y+H*4/8",
      "line x+W/5 y+H*5/8 x+W*4/5 y+H*5/8",
      // upper nozzle at W*3/10
      "line x+W*3/10 y+H/32 x+W*3/10 y+H/4",
      "line x+W*11/40 y+H/32 x+W*13/40 y+H/32",
      "line x+W*11/40 y x+W*13/40 y",
      // lower nozzle at W*3/10
      "line x+W*3/10 y+H*3/4 x+W*3/10 y+H*31/32",
      "line x+W*11/40 y+H*31/32 x+W*13/40 y+H*31/32",
      "line x+W*11/40 y+H-1 x+W*13/40 y+H-1",
      // upper nozzle at W*7/10
      "line x+W*7/10 y+H/32 x+W*7/10 y+H/4",
      "line x+W*27/40 y+H/32 x+W*29/40 y+H/32",
      "line x+W*27/40 y x+W*29/40 y",
      // lower nozzle at W*7/10
      "line x+W*7/10 y+H*3/4 x+W*7/10 y+H*31/32",
      "line x+W*27/40 y+H*31/32 x+W*29/40 y+H*31/32",
      "line x+W*27/40 y+H-1 x+W*29/40 y+H-1",
  });
}

// Vertical exchanger 281: 251 reflected in the diagonal, with its own connection lines on the
// long axis, and the nozzles left-upper, left-lower, right-upper, right-lower.
Rows exchanger_281() {
  // Reflection alone would make rows 8 and 9 vertical lines ending at y+H/11 and starting at
  // y+H*10.2/11.3. The replacements use y+H/11.3 and y+H*10.3/11.3 instead.
  const Rows r = with_rows(mirror_symbol_rows(exchanger_251(), true),
                           {
                               {8, "line x+W/2 y x+W/2 y+H/11.3"},
                               {9, "line x+W/2 y+H*10.3/11.3 x+W/2 y+H-1"},
                           });
  // After reflection, rows 15-17 sit on the left at H*3/10, 18-20 on the right at H*3/10, 21-23 on
  // the left at H*7/10 and 24-26 on the right at H*7/10. Taking 21-23 before 18-20 gives the order
  // described above.
  return concat({slice(r, 1, 17), slice(r, 21, 23), slice(r, 18, 20), slice(r, 24, 26)});
}

// Rows 2 and 14 are the left and right connections at y+H/2. Code 235 replaces exactly these two
// by number, so adding a row before row 14 would shift that replacement.
Rows heater_231() {
  return rows({
      "circle x+W/2 y+H/2 W/3",
      "line x y+H/2 x+W/6 y+H/2",
      "line x+W/7*3 y+H/7*2 x+W/21*12 y+H/7*2",
      "line x+W/21*12 y+H/7*2 x+W/21*10 y+H/2",
      "line x+W/21*10 y+H/2 x+W/21*13 y+H/2",
      "line x+W/21*13 y+H/2 x+W/21*11 y+H/14*9",
      "line x+W/21*11 y+H/14*9 x+W/21*13 y+H/14*9",
      "line x+W/21*13 y+H/14*9 x+W/2 y+H/15*11",
      "line x+W/2 y+H/15*11 x+W/21*8 y+H/14*9",
      "line x+W/21*8 y+H/14*9 x+W/21*10 y+H/14*9",
      "line x+W/21*10 y+H/14*9 x+W/2 y+H/2",
      "line x+W/2 y+H/2 x+W/21*8 y+H/2",
      "line x+W/21*8 y+H/2 x+W/7*3 y+H/7*2",
      "line x+W/6*5 y+H/2 x+W-1 y+H/2",
  });
}

// Rows 2 and 12 are the left and right connections, which code 245 replaces by number.
Rows cooler_241() {
  return rows({
      "circle x+W/2 y+H/2 W/3",
      "line x y+H/2 x+W/6 y+H/2",
      "line x+W/2 y+H/14*5 x+W/2 y+H/14*9",
      "line x+W/15*7 y+H/5*2 x+W/15*8 y+H/5*2",
      "line x+W/15*7 y+H/5*3 x+W/15*8 y+H/5*3",
      "line x+W/13*5 y+H/7*3 x+W/13*8 y+H/7*4",
      "line x+W/13*5 y+H/21*10 x+W/21*9 y+H/21*9",
      "line x+W/13*5 y+H/21*11 x+W/21*9 y+H/21*12",
      "line x+W/21*12 y+H/21*9 x+W/13*8 y+H/21*10",
      "line x+W/21*12 y+H/21*12 x+W/13*8 y+H/21*11",
      "line x+W/13*5 y+H/7*4 x+W/13*8 y+H/7*3",
      "line x+W/6*5 y+H/2 x+W-1 y+H/2",
  });
}

// ---------------------------------------------------------------------------------------------
// Pumps, fans, compressors (last digit: 1 right, 2 down, 3 left, 4 up)
// ---------------------------------------------------------------------------------------------

Rows centrifugal_pump_311() {
  // Row 2 runs the full width through the circle. Rows 3 and 4 are the triangle arms from the
  // right-hand point; their far ends are pulled one pixel inward. Codes 312 to 314 replace rows 2
  // to 4 by number.
  return rows({
      "circle x+W/2 y+H/2 W/3",
      "line x y+H/2 x+W-1 y+H/2",
      "line x+W*5/6 y+H/2 x+W/2 y+H*5/6-1",
      "line x+W*5/6 y+H/2 x+W/2 y+H/6+1",
  });
}

// The box is W/5 by W/5, so it stays square whatever H is. Rows 5 and 6 are the arms that 333 and
// 334 replace.
Rows displacement_pump_331() {
  return rows({
      "circle x+W/2 y+H/2 W/3",
      "box x+W/3 y+H*2/5 W/5 W/5",
      "line x y+H/2 x+W/6 y+H/2",
      "line x+W*5/6 y+H/2 x+W-1 y+H/2",
      "line x+W*5/6 y+H/2 x+W/2 y+H*5/6-1",
      "line x+W*5/6 y+H/2 x+W/2 y+H/6+1",
  });
}

// Rows 2 to 4 form the small arrow inside the circle, and rows 7 and 8 the two slanted outer
// lines. Codes 352 to 354 replace these rows by number.
Rows fan_351() {
  return rows({
      "circle x+W/2 y+H/2 W/3",
      "line x+W*3/7 y+H/2 x+W*4/7 y+H/2",
      "line x+W*7/19 y+H*11/18 x+W*3/7 y+H/2",
      "line x+W*7/19 y+H*7/18 x+W*3/7 y+H/2",
      "line x y+H/2 x+W/6 y+H/2",
      "line x+W*5/6 y+H/2 x+W-1 y+H/2",
      "line x+W*3/4 y+H*2/3 x+W*1/3 y+H*3/4",
      "line x+W*3/4 y+H*1/3 x+W*1/3 y+H*1/4",
  });
}

// The rows of 331 without its triangle arms: row 2 is the box, rows 3 and 4 the connections, rows
// 5 and 6 the slanted lines.
Rows compressor_371() {
  return rows({
      "circle x+W/2 y+H/2 W/3",
      "box x+W/3 y+H*2/5 W/5 W/5",
      "line x y+H/2 x+W/6 y+H/2",
      "line x+W*5/6 y+H/2 x+W-1 y+H/2",
      "line x+W*3/4 y+H*2/3 x+W*1/3 y+H*3/4",
      "line x+W*3/4 y+H*1/3 x+W*1/3 y+H*1/4",
  });
}

// ---------------------------------------------------------------------------------------------
// Valves (last digit: 1 horizontal, 2 vertical, 3 horizontal with actuator, 4 vertical with
// actuator)
// ---------------------------------------------------------------------------------------------

Rows valve_401() {
  // Rows 2 to 5 draw the two triangles of the body between W/3 and W*2/3. This list is reused by
  // 421 and 441 and by the reflected members.
  return rows({
      "line x y+H/2 x+W/3 y+H/2",
      "line x+W/3 y+H/18*7 x+W/3 y+H/18*11",
      "line x+W/3 y+H/18*7 x+W/3*2 y+H/18*11",
      "line x+W/3 y+H/18*11 x+W/3*2 y+H/18*7",
      "line x+W/3*2 y+H/18*7 x+W/3*2 y+H/18*11",
      "line x+W/3*2 y+H/2 x+W-1 y+H/2",
  });
}

// The triangle sides stop at W*4/9 and W*5/9, leaving the waist open. The circle of radius W/14 is
// drawn last, at the centre.
Rows ball_valve_411() {
  return rows({
      "line x y+H/2 x+W/3 y+H/2",
      "line x+W/3 y+H/18*7 x+W/3 y+H/18*11",
      "line x+W/3 y+H*7/18 x+W*4/9 y+H*4/9",
      "line x+W/3 y+H*11/18 x+W*4/9 y+H*5/9",
      "line x+W*5/9 y+H*4/9 x+W/3*2 y+H*7/18",
      "line x+W*5/9 y+H*5/9 x+W/3*2 y+H*11/18",
      "line x+W/3*2 y+H/18*7 x+W/3*2 y+H/18*11",
      "line x+W/3*2 y+H/2 x+W-1 y+H/2",
      "circle x+W/2 y+H/2 W/14",
  });
}

// The two boxes at x+W/2-1 (W/18 wide) and x+W/2 (W/36 wide) overlap. Both are W/5 tall and start
// at y+H*2/5.
Rows gate_valve_421() {
  return concat({valve_401(), rows({
                                  "box x+W/2-1 y+H*2/5 W/18 W/5",
                                  "box x+W/2 y+H*2/5 W/36 W/5",
                              })});
}

// The body is a box W/3 wide and W*4/18 tall at the centre, with one slanted line across it and a
// circle of radius W/32 at the centre.
Rows butterfly_valve_431() {
  return rows({
      "line x y+H/2 x+W/3 y+H/2",
      "line x+W/3*2 y+H/2 x+W-1 y+H/2",
      "line x+W*2/5 y+H*4/7 x+W*3/5 y+H*3/7",
      "box x+W/3 y+H*7/18 W/3 W*4/18",
      "circle x+W/2 y+H/2 W/32",
  });
}

// The vertical member: the horizontal one reflected in the diagonal, sizes kept.
Rows vertical_member(const Rows& horizontal) { return mirror_symbol_rows(horizontal, false); }

// Reflection without swap_sizes keeps the box sizes and the radius as written. It turns row 3 into
// a line from (x+W*4/7, y+H*2/5) to (x+W*3/7, y+H*3/5); the replacement swaps its two y values, so
// it slants the other way.
Rows butterfly_valve_432() {
  return with_rows(vertical_member(butterfly_valve_431()),
                   {{3, "line x+W*4/7 y+H*3/5 x+W*3/7 y+H*2/5"}});
}

// The actuator of a horizontal member (last digit 3): the stem up from the body, then the
// actuator circle above it.
Rows horizontal_actuator(std::string_view stem) {
  // The stem comes first and the circle of radius W/10 at y+H/4 second. vertical_actuator relies
  // on this order, because it edits the first row.
  return concat({rows({stem}), rows({"circle x+W/2 y+H/4 W/10"})});
}

// The actuator of a vertical member (last digit 4): the horizontal actuator reflected in the
// diagonal, its stem drawn from the outer end towards the body.
Rows vertical_actuator(std::string_view horizontal_stem) {
  // Reflected without swap_sizes, VALVE_STEM becomes a line from (x+W/2, y+H/2) to (x+W/3, y+H/2),
  // and the circle moves to x+W/4, y+H/2.
  Rows r = vertical_member(horizontal_actuator(horizontal_stem));
  SymbolPrimitive& stem = r[0];
  // Arguments 0-1 are the first end and 2-3 the second, so swapping both pairs reverses the line's
  // direction while keeping its two points.
  std::swap(stem.args[0], stem.args[2]);
  std::swap(stem.args[1], stem.args[3]);
  return r;
}

// The V of the valve with actuator, on the side of the waist away from the actuator.
Rows valve_403_v() {
  // Two short lines meeting at (x+W/2, y+H*17/26), below the centre. Code 404 uses their
  // reflection, which meets at x+W*17/26, to the right.
  return rows({
      "line x+W*3/7 y+H*4/7 x+W/2 y+H*17/26",
      "line x+W*4/7 y+H*4/7 x+W/2 y+H*17/26",
  });
}

// The stems of the horizontal members with actuator, by family.
constexpr std::string_view VALVE_STEM = "line x+W/2 y+H/2 x+W/2 y+H/3";
// Every stem ends at y+H/3. The ball and butterfly stems start above the centre, the butterfly one
// at y+H*7/18, the top of its body box.
constexpr std::string_view BALL_VALVE_STEM = "line x+W/2 y+H*15/36 x+W/2 y+H/3";
constexpr std::string_view GATE_VALVE_STEM = "line x+W/2 y+H/2 x+W/2 y+H/3";
constexpr std::string_view BUTTERFLY_VALVE_STEM = "line x+W/2 y+H*7/18 x+W/2 y+H/3";

// ---------------------------------------------------------------------------------------------
// Check valves, flaps, steam traps
// ---------------------------------------------------------------------------------------------

// The dot of a check valve or flap: three concentric circles around (cx, cy).
Rows check_valve_dot(std::string_view cx, std::string_view cy) {
  // The centre texts are joined with a space, and each radius text starts with one.
  // check_valve_dot("x+W/3", "y+H/18*7") parses "circle x+W/3 y+H/18*7 W/16", then W/24, then
  // W/32, largest first; all three radii depend on W only.
  const std::string c = std::string(cx) + " " + std::string(cy);
  Rows out;
  for (const char* radius : {" W/16", " W/24", " W/32"}) out.push_back(parse_symbol_row("circle " + c + radius));
  return out;
}

Rows check_valve_441() {
  // Six valve rows followed by the three dot circles as rows 7 to 9, the rows that with_dot
  // replaces for 443.
  return concat({valve_401(), check_valve_dot("x+W/3", "y+H/18*7")});
}

Rows check_valve_442() {
  // The vertical body is written out rather than reflected. Its dot is again rows 7 to 9, which
  // 444 replaces.
  return concat({rows({
                     "line x+W/2 y x+W/2 y+H/3",
                     "line x+W/18*7 y+H/3 x+W/18*11 y+H/3",
                     "line x+W/18*7 y+H/3 x+W/18*11 y+H/3*2",
                     "line x+W/18*11 y+H/3 x+W/18*7 y+H/3*2",
                     "line x+W/18*7 y+H/3*2 x+W/18*11 y+H/3*2",
                     "line x+W/2 y+H/3*2 x+W/2 y+H-1",
                 }),
                 check_valve_dot("x+W/18*7", "y+H/3")});
}

Rows check_flap_451() {
  // Four rows plus three dot circles, so the dot is rows 5 to 7. Code 453 replaces row 3 (the
  // slanted line) and rows 5 to 7.
  return concat({rows({
                     "line x y+H/2 x+W/3 y+H/2",
                     "line x+W/3*2 y+H/2 x+W-1 y+H/2",
                     "line x+W/3 y+H*7/18 x+W*1.9/3 y+H*10.5/18",
                     "box x+W/3 y+H*7/18 W/3 W*4/18",
                 }),
                 check_valve_dot("x+W/3", "y+H/18*7")});
}

Rows check_flap_452() {
  // Written out like 442. Code 454 replaces row 3 and dot rows 5 to 7, as 453 does.
  return concat({rows({
                     "line x+W/2 y x+W/2 y+H/3",
                     "line x+W/2 y+H/3*2 x+W/2 y+H-1",
                     "line x+W*7/18 y+H/3 x+W*10.5/18 y+H*1.9/3",
                     "box x+W*7/18 y+H/3 W*4/18 W/3",
                 }),
                 check_valve_dot("x+W/18*7", "y+H/3")});
}

// The dot rows (7..9 of a check valve, 5..7 of a flap) at another corner.
Rows with_dot(Rows r, int first_row, std::string_view cx, std::string_view cy) {
  // The three rows starting at first_row are overwritten in place, so the list keeps its length
  // and row order.
  const Rows dot = check_valve_dot(cx, cy);
  for (int i = 0; i < 3; ++i) r[first_row - 1 + i] = dot[i];
  return r;
}

// Rows 4 to 8 are five short slanted lines inside the circle of radius W/6. Codes 463 and 464
// replace those rows, and 462 and 464 replace connection rows 2 and 3.
Rows steam_trap_461() {
  return rows({
      "circle x+W/2 y+H/2 W/6",
      "line x y+H/2 x+W/3 y+H/2",
      "line x+W/3*2 y+H/2 x+W-1 y+H/2",
      "line x+W*21/50 y+H*31/50 x+W*31/50 y+H*21/50",
      "line x+W*22/50 y+H*32/50 x+W*32/50 y+H*22/50",
      "line x+W*24/50 y+H*32/50 x+W*32/50 y+H*24/50",
      "line x+W*25/50 y+H*33/50 x+W*33/50 y+H*25/50",
      "line x+W*26/50 y+H*33/50 x+W*33/50 y+H*26/50",
  });
}

// ---------------------------------------------------------------------------------------------
// Inlets and outlets: a block arrow through seven vertices and a pipe stub
// ---------------------------------------------------------------------------------------------

// A vertex x + W*px_num/px_den, y + H*py_num/py_den.
struct ArrowVertex {
  // Integer numerators and denominators keep turns and mirrors as exact fractions. Only
  // arrow_outline turns them into W and H terms.
  int px_num, px_den, py_num, py_den;
};
using Arrow = std::array<ArrowVertex, 7>;

// The arrow pointing right; vertex 1 is the tip.
constexpr Arrow ARROW_RIGHT = {{
    {2, 3, 1, 2},
    {1, 2, 1, 3},
    {1, 2, 5, 12},
    {1, 3, 5, 12},
    {1, 3, 7, 12},
    {1, 2, 7, 12},
    {1, 2, 2, 3},
}};

// Quarter turn clockwise: (p, q) becomes (1 - q, p).
Arrow turn_clockwise(const Arrow& a) {
  // Each vertex (px, py) becomes (1 - py, px), with 1 - py written over py's denominator. The tip
  // {2, 3, 1, 2}, that is (2/3, 1/2), becomes {1, 2, 2, 3}, (1/2, 2/3), below the centre, so the
  // right arrow becomes the down arrow.
  Arrow out{};
  for (std::size_t i = 0; i < a.size(); ++i)
    out[i] = {a[i].py_den - a[i].py_num, a[i].py_den, a[i].px_num, a[i].px_den};
  return out;
}

// Mirror left-right: p becomes 1 - p.
Arrow mirror_left_right(const Arrow& a) {
  // The tip (2/3, 1/2) becomes (1/3, 1/2). Turning this left arrow clockwise gives (1/2, 1/3), the
  // tip of the up arrow.
  Arrow out{};
  for (std::size_t i = 0; i < a.size(); ++i)
    out[i] = {a[i].px_den - a[i].px_num, a[i].px_den, a[i].py_num, a[i].py_den};
  return out;
}

// The closed outline: vertex 1 to 2, 2 to 3, ..., 7 back to 1.
Rows arrow_outline(const Arrow& a) {
  Rows out;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const ArrowVertex& from = a[i];
    const ArrowVertex& to = a[(i + 1) % a.size()];
    // Built directly rather than from text. arg_count must be set to 4, since only arg_count
    // arguments are scaled and drawn.
    SymbolPrimitive line;
    line.kind = SymbolPrimitiveKind::LINE;
    line.arg_count = 4;
    line.args[0] = fraction_expr('x', from.px_num, from.px_den);
    line.args[1] = fraction_expr('y', from.py_num, from.py_den);
    line.args[2] = fraction_expr('x', to.px_num, to.px_den);
    line.args[3] = fraction_expr('y', to.py_num, to.py_den);
    out.push_back(line);
  }
  return out;
}

// The stubs of the four sides, each drawn from the point nearer the top-left corner.
constexpr std::string_view STUB_RIGHT = "line x+W*2/3 y+H/2 x+W-1 y+H/2";
constexpr std::string_view STUB_BOTTOM = "line x+W/2 y+H*2/3 x+W/2 y+H-1";
constexpr std::string_view STUB_LEFT = "line x y+H/2 x+W/3 y+H/2";
constexpr std::string_view STUB_TOP = "line x+W/2 y x+W/2 y+H/3";

// ---------------------------------------------------------------------------------------------
// Data markers
// ---------------------------------------------------------------------------------------------

struct MarkerSpec {
  // Every code listed here gets this spec's marker index in build_symbol_library.
  std::initializer_list<int> codes;
  std::string_view x_pattern;  // '#' stands for the numerator
  // Substituted for '#' one at a time, giving the three x expressions.
  std::array<int, 3> numerators;
  // One y expression text shared by the three pixels.
  std::string_view y;
};

// Only the first '#' is replaced, and a pattern without one aborts. For "x+W/3*#/32+W*2/3" and 17
// the text becomes "x+W/3*17/32+W*2/3"; with W = 96 that is 96/3 = 32, *17 = 544, /32 = 17, plus
// 64, so x+81.
DataMarker make_marker(std::string_view x_pattern, const std::array<int, 3>& n, std::string_view y) {
  DataMarker m;
  for (int i = 0; i < 3; ++i) {
    std::string text(x_pattern);
    const std::size_t at = text.find('#');
    if (at == std::string::npos) std::abort();
    text.replace(at, 1, std::to_string(n[i]));
    m.x[i] = parse_symbol_expr(text);
  }
  m.y = parse_symbol_expr(y);
  return m;
}

}  // namespace

// Each code starts with no rows and marker -1. put overwrites, so a code put twice keeps its last
// rows.
SymbolLibrary build_symbol_library() {
  SymbolLibrary lib;
  lib.rows_by_code.assign(SYMBOL_CODE_LIMIT, Rows{});
  lib.marker_by_code.assign(SYMBOL_CODE_LIMIT, -1);
  auto put = [&lib](int code, Rows r) { lib.rows_by_code[code] = std::move(r); };

  // Vessels
  put(101, vessel_101());
  put(121, vessel_121());
  put(151, vessel_151());
  put(181, vessel_181());

  // Heat exchangers, heaters, coolers
  put(201, exchanger_201());
  put(221, exchanger_221());
  put(251, exchanger_251());
  put(281, exchanger_281());
  put(231, heater_231());
  // 235 and 245 replace the left and right connections (rows 2 and 14 of 231, rows 2 and 12 of
  // 241) with vertical lines from the top edge to y+H/6 and from y+H*5/6 to the bottom edge.
  put(235, with_rows(heater_231(), {{2, "line x+W/2 y x+W/2 y+H/6"},
                                    {14, "line x+W/2 y+H/6*5 x+W/2 y+H-1"}}));
  put(241, cooler_241());
  put(245, with_rows(cooler_241(), {{2, "line x+W/2 y x+W/2 y+H/6"},
                                    {12, "line x+W/2 y+H/6*5 x+W/2 y+H-1"}}));

  // Centrifugal pumps
  put(311, centrifugal_pump_311());
  // 312 and 314 make row 2 vertical and redraw the arms from the bottom or the top point. 313
  // keeps the horizontal row 2 and draws the arms from the left point.
  put(312, with_rows(centrifugal_pump_311(), {{2, "line x+W/2 y x+W/2 y+H-1"},
                                              {3, "line x+W/2 y+H*5/6 x+W*5/6 y+H/2-1"},
                                              {4, "line x+W/2 y+H*5/6 x+W/6 y+H/2+1"}}));
  put(313, with_rows(centrifugal_pump_311(), {{3, "line x+W/6 y+H/2 x+W/2 y+H*5/6-1"},
                                              {4, "line x+W/6 y+H/2 x+W/2 y+H/6+1"}}));
  put(314, with_rows(centrifugal_pump_311(), {{2, "line x+W/2 y x+W/2 y+H-1"},
                                              {3, "line x+W/2 y+H/6 x+W*5/6 y+H/2-1"},
                                              {4, "line x+W/2 y+H/6 x+W/6 y+H/2+1"}}));

  // Displacement pumps
  put(331, displacement_pump_331());
  // Row 2 moves the box. Rows 3 and 4 become vertical connections for 332 and 334, and rows 5 and
  // 6 are the arms. Code 333 keeps the horizontal connections.
  put(332, with_rows(displacement_pump_331(), {{2, "box x+W*2/5 y+H/3 W/5 W/5"},
                                               {3, "line x+W/2 y x+W/2 y+H/6-1"},
                                               {4, "line x+W/2 y+H*5/6 x+W/2 y+H-1"},
                                               {5, "line x+W/2 y+H*5/6 x+W*5/6 y+H/2-1"},
                                               {6, "line x+W/2 y+H*5/6 x+W/6 y+H/2+1"}}));
  put(333, with_rows(displacement_pump_331(), {{2, "box x+W*7/15 y+H*2/5 W/5 W/5"},
                                               {5, "line x+W/6 y+H/2 x+W/2 y+H*5/6-1"},
                                               {6, "line x+W/6 y+H/2 x+W/2 y+H/6+1"}}));
  put(334, with_rows(displacement_pump_331(), {{2, "box x+W*2/5 y+H*7/15 W/5 W/5"},
                                               {3, "line x+W/2 y x+W/2 y+H/6-1"},
                                               {4, "line x+W/2 y+H*5/6 x+W/2 y+H-1"},
                                               {5, "line x+W/2 y+H/6 x+W*5/6 y+H/2-1"},
                                               {6, "line x+W/2 y+H/6 x+W/6 y+H/2+1"}}));

  // Fans
  put(351, fan_351());
  // The fan variants replace the inner arrow (rows 2 to 4) and the slanted lines (rows 7 and 8).
  // Codes 352 and 354 also make rows 5 and 6 vertical; 353 keeps them horizontal.
  put(352, with_rows(fan_351(), {{2, "line x+W/2 y+H*3/7 x+W/2 y+H*4/7"},
                                 {3, "line x+W*7/18 y+H*7/19 x+W/2 y+H*3/7"},
                                 {4, "line x+W/2 y+H*3/7 x+W*11/18 y+H*7/19"},
                                 {5, "line x+W/2 y x+W/2 y+H/6-1"},
                                 {6, "line x+W/2 y+H*5/6 x+W/2 y+H-1"},
                                 {7, "line x+W*1/3 y+H*3/4 x+W*1/4 y+H*1/3"},
                                 {8, "line x+W*2/3 y+H*3/4 x+W*3/4 y+H*1/3"}}));
  put(353, with_rows(fan_351(), {{2, "line x+W*4/7 y+H/2 x+W*3/7 y+H/2"},
                                 {3, "line x+W*4/7 y+H/2 x+W*12/19 y+H*11/18"},
                                 {4, "line x+W*4/7 y+H/2 x+W*12/19 y+H*7/18"},
                                 {7, "line x+W*1/4 y+H*2/3 x+W*2/3 y+H*3/4"},
                                 {8, "line x+W*1/4 y+H*1/3 x+W*2/3 y+H*1/4+1"}}));
  put(354, with_rows(fan_351(), {{2, "line x+W/2 y+H*3/7 x+W/2 y+H*4/7"},
                                 {3, "line x+W*7/19 y+H*12/19 x+W/2 y+H*4/7"},
                                 {4, "line x+W/2 y+H*4/7 x+W*12/19 y+H*12/19"},
                                 {5, "line x+W/2 y x+W/2 y+H/6-1"},
                                 {6, "line x+W/2 y+H*5/6 x+W/2 y+H-1"},
                                 {7, "line x+W*1/4 y+H*2/3 x+W*1/3 y+H*1/4"},
                                 {8, "line x+W*3/4 y+H*2/3 x+W*2/3 y+H*1/4"}}));

  // Compressors
  put(371, compressor_371());
  // As for the fans: 372 and 374 make rows 3 and 4 vertical, and every variant moves the box in
  // row 2 and redraws rows 5 and 6.
  put(372, with_rows(compressor_371(), {{2, "box x+W*2/5 y+H/3 W/5 W/5"},
                                        {3, "line x+W/2 y x+W/2 y+H/6-1"},
                                        {4, "line x+W/2 y+H*5/6 x+W/2 y+H-1"},
                                        {5, "line x+W*1/3 y+H*3/4 x+W*1/4 y+H*1/3"},
                                        {6, "line x+W*2/3 y+H*3/4 x+W*3/4 y+H*1/3"}}));
  put(373, with_rows(compressor_371(), {{2, "box x+W*7/15 y+H*2/5 W/5 W/5"},
                                        {5, "line x+W*1/4 y+H*2/3 x+W*2/3 y+H*3/4"},
                                        {6, "line x+W*1/4 y+H*1/3 x+W*2/3 y+H*1/4+1"}}));
  put(374, with_rows(compressor_371(), {{2, "box x+W*2/5 y+H*7/15 W/5 W/5"},
                                        {3, "line x+W/2 y x+W/2 y+H/6-1"},
                                        {4, "line x+W/2 y+H*5/6 x+W/2 y+H-1"},
                                        {5, "line x+W*1/4 y+H*2/3 x+W*1/3 y+H*1/4"},
                                        {6, "line x+W*3/4 y+H*2/3 x+W*2/3 y+H*1/4"}}));

  // Valves: the four families, each with its vertical member and the two members with actuator.
  struct ValveFamily {
    // The first code of the family; the loop fills base + 1 to base + 3.
    int base;
    Rows horizontal;
    // The horizontal rows reflected without swap_sizes, except for the 431 family, which uses 432
    // with its own slanted line.
    Rows vertical;
    // The horizontal stem text; vertical_actuator reflects and reverses it.
    std::string_view stem;
  };
  const ValveFamily valves[] = {
      {401, valve_401(), vertical_member(valve_401()), VALVE_STEM},
      {411, ball_valve_411(), vertical_member(ball_valve_411()), BALL_VALVE_STEM},
      {421, gate_valve_421(), vertical_member(gate_valve_421()), GATE_VALVE_STEM},
      {431, butterfly_valve_431(), butterfly_valve_432(), BUTTERFLY_VALVE_STEM},
  };
  // For 401 the loop writes 401 (horizontal), 402 (vertical), 403 (horizontal with stem and
  // circle) and 404 (vertical with the reflected, reversed stem and circle).
  for (const ValveFamily& f : valves) {
    put(f.base, f.horizontal);
    put(f.base + 1, f.vertical);
    put(f.base + 2, concat({f.horizontal, horizontal_actuator(f.stem)}));
    put(f.base + 3, concat({f.vertical, vertical_actuator(f.stem)}));
  }
  // The valve with actuator adds a V below (403) or right of (404) the waist.
  put(403, concat({lib.rows_by_code[403], valve_403_v()}));
  put(404, concat({lib.rows_by_code[404], vertical_member(valve_403_v())}));

  // Check valves: the dot sits at the upstream corner of the body.
  put(441, check_valve_441());
  put(442, check_valve_442());
  // 443 and 444 move the dot to the opposite corner of the body by replacing rows 7 to 9.
  put(443, with_dot(check_valve_441(), 7, "x+W*2/3", "y+H/18*7"));
  put(444, with_dot(check_valve_442(), 7, "x+W/18*7", "y+H*2/3"));

  // Non-return flaps
  put(451, check_flap_451());
  put(452, check_flap_452());
  // Row 3 is reversed before the dot moves to rows 5 to 7. For 453, "x+W/3 ... x+W*1.9/3" becomes
  // "x+W*1.9/3 ... x+W/3", with the same y values.
  put(453, with_dot(with_rows(check_flap_451(), {{3, "line x+W*1.9/3 y+H*7/18 x+W/3 y+H*10.5/18"}}), 5,
                    "x+W*2/3", "y+H/18*7"));
  put(454, with_dot(with_rows(check_flap_452(), {{3, "line x+W*10/18 y+H/3 x+W*7.2/18 y+H*1.9/3"}}), 5,
                    "x+W/18*7", "y+H*2/3"));

  // Steam traps
  put(461, steam_trap_461());
  // 462 makes the connections vertical. 463 replaces the five short lines with lines slanting the
  // other way. 464 makes the connections vertical and draws its own five lines.
  put(462, with_rows(steam_trap_461(), {{2, "line x+W/2 y x+W/2 y+H/3"},
                                        {3, "line x+W/2 y+H/3*2 x+W/2 y+H-1"}}));
  put(463, with_rows(steam_trap_461(), {{4, "line x+W*19/50 y+H*21/50 x+W*29/50 y+H*31/50"},
                                        {5, "line x+W*18/50 y+H*22/50 x+W*28/50 y+H*32/50"},
                                        {6, "line x+W*18/50 y+H*23/50 x+W*27/50 y+H*32/50"},
                                        {7, "line x+W*17/50 y+H*24/50 x+W*25/50 y+H*32/50"},
                                        {8, "line x+W*17/50 y+H*26/50 x+W*24/50 y+H*32/50"}}));
  put(464, with_rows(steam_trap_461(), {{2, "line x+W/2 y x+W/2 y+H/3"},
                                        {3, "line x+W/2 y+H/3*2 x+W/2 y+H-1"},
                                        {4, "line x+W*19/50 y+H*29/50 x+W*29/50 y+H*19/50"},
                                        {5, "line x+W*18/50 y+H*28/50 x+W*28/50 y+H*18/50"},
                                        {6, "line x+W*17/50 y+H*27/50 x+W*27/50 y+H*17/50"},
                                        {7, "line x+W*17/50 y+H*25/50 x+W*25/50 y+H*17/50"},
                                        {8, "line x+W*17/50 y+H*23/50 x+W*23/50 y+H*17/50"}}));

  // Strainers and sight glasses
  put(471, rows({
               "line x y+H/2 x+W/3 y+H/2",
               "line x+W/3*2 y+H/2 x+W-1 y+H/2",
               "line x+W/2 y+H*7/18 x+W/2 y+H*8.5/18",
               "line x+W/2 y+H*9.5/18 x+W/2 y+H*10.5/18",
               "box x+W/3 y+H*7/18 W/3 W*4/18",
           }));
  // 472 and 482 are the vertical forms, written out. Their boxes are W*4/18 wide and W/3 tall, the
  // sizes of the horizontal boxes exchanged.
  put(472, rows({
               "line x+W/2 y x+W/2 y+H/3",
               "line x+W/2 y+H/3*2 x+W/2 y+H-1",
               "line x+W*7/18 y+H/2 x+W*8.5/18 y+H/2",
               "line x+W*9.5/18 y+H/2 x+W*10.5/18 y+H/2",
               "box x+W*7/18 y+H/3 W*4/18 W/3",
           }));
  put(481, rows({
               "line x y+H/2 x+W/3 y+H/2",
               "line x+W/3*2 y+H/2 x+W-1 y+H/2",
               "box x+W/3 y+H*7/18 W/3 W*4/18",
               "circle x+W/2 y+H/2 W/9.5",
           }));
  put(482, rows({
               "line x+W/2 y x+W/2 y+H/3",
               "line x+W/2 y+H/3*2 x+W/2 y+H-1",
               "box x+W*7/18 y+H/3 W*4/18 W/3",
               "circle x+W/2 y+H/2 W/9.5",
           }));

  // Pipes, crossings, tees, elbows
  put(501, rows({"line x y+H/2 x+W-1 y+H/2"}));
  // 503 and 504 interrupt the crossing line between one third and two thirds of the cell.
  put(502, rows({"line x+W/2 y x+W/2 y+H-1"}));
  put(503, rows({"line x y+H/2 x+W-1 y+H/2", "line x+W/2 y x+W/2 y+H/3", "line x+W/2 y+H*2/3 x+W/2 y+H-1"}));
  put(504, rows({"line x+W/2 y x+W/2 y+H-1", "line x y+H/2 x+W/3 y+H/2", "line x+W*2/3 y+H/2 x+W-1 y+H/2"}));
  // 511 to 514 are a through line plus a half line between the centre and one edge. 521 to 524 are
  // two half lines meeting at the centre.
  put(511, rows({"line x+W/2 y x+W/2 y+H-1", "line x+W/2 y+H/2 x+W-1 y+H/2"}));
  put(512, rows({"line x y+H/2 x+W-1 y+H/2", "line x+W/2 y+H-1 x+W/2 y+H/2"}));
  put(513, rows({"line x+W/2 y x+W/2 y+H-1", "line x y+H/2 x+W/2 y+H/2"}));
  put(514, rows({"line x y+H/2 x+W-1 y+H/2", "line x+W/2 y x+W/2 y+H/2"}));
  put(521, rows({"line x+W/2 y x+W/2 y+H/2", "line x+W/2 y+H/2 x+W-1 y+H/2"}));
  put(522, rows({"line x+W/2 y+H/2 x+W/2 y+H-1", "line x+W/2 y+H/2 x+W-1 y+H/2"}));
  put(523, rows({"line x y+H/2 x+W/2 y+H/2", "line x+W/2 y+H/2 x+W/2 y+H-1"}));
  put(524, rows({"line x y+H/2 x+W/2 y+H/2", "line x+W/2 y+H/2 x+W/2 y"}));

  // Inlets and outlets: the stub of their side, then the arrow of their direction.
  const Arrow right = ARROW_RIGHT;
  // Only ARROW_RIGHT is written out. The other three are derived from it, so all four keep the
  // same shape.
  const Arrow down = turn_clockwise(right);
  const Arrow left = mirror_left_right(right);
  const Arrow up = turn_clockwise(left);
  // 611 to 614 put the stub on the side the arrow points to; 621 to 624 put it on the opposite
  // side.
  put(611, concat({rows({STUB_RIGHT}), arrow_outline(right)}));
  put(612, concat({rows({STUB_BOTTOM}), arrow_outline(down)}));
  put(613, concat({rows({STUB_LEFT}), arrow_outline(left)}));
  put(614, concat({rows({STUB_TOP}), arrow_outline(up)}));
  put(621, concat({rows({STUB_LEFT}), arrow_outline(right)}));
  put(622, concat({rows({STUB_TOP}), arrow_outline(down)}));
  put(623, concat({rows({STUB_RIGHT}), arrow_outline(left)}));
  put(624, concat({rows({STUB_BOTTOM}), arrow_outline(up)}));

  // Data markers: three pixels in the bottom-right cell of a multi-cell footprint, or in the
  // lower right of a one-cell symbol.
  const MarkerSpec markers[] = {
      {{101, 121, 281}, "x+W/3*#/32+W*2/3", {17, 20, 23}, "y+H/5*11/16+H*4/5"},
      {{151}, "x+W/3*#/32+W*2/3", {18, 21, 24}, "y+H/5*14/16+H*4/5"},
      {{181, 251}, "x+W/5*#/32+W*4/5", {16, 19, 22}, "y+H/3*11/16+H*2/3"},
      {{201}, "x+W/3*#/32+W*2/3", {13, 16, 19}, "y+H/3*9/16+H*2/3"},
      {{221}, "x+W/2*#/32+W/2", {9, 12, 15}, "y+H/2*14/16+H/2"},
      {{231, 235, 241, 245, 311, 312, 313, 314, 331, 332, 333, 334, 351, 352, 353, 354, 371, 372, 373,
        374},
       "x+W*#/32",
       {23, 26, 29},
       "y+H*14/16"},
      {{401, 403, 411, 413, 421, 423, 431, 433, 441, 443, 451, 453, 461, 463, 471, 481},
       "x+W*#/32",
       {18, 21, 24},
       "y+H*13/16"},
      {{402, 404, 412, 414, 422, 424, 432, 434, 442, 444, 452, 454, 462, 464, 472, 482},
       "x+W*#/32",
       {19, 22, 25},
       "y+H*13/16"},
      {{501, 502, 511, 512, 513, 514}, "x+W*#/32", {20, 23, 26}, "y+H*12/16"},
      {{611, 613, 621, 623}, "x+W*#/32", {19, 22, 25}, "y+H*13/16"},
      {{612, 614, 622, 624}, "x+W*#/32", {20, 23, 26}, "y+H*13/16"},
  };
  // Markers are stored in spec order. Each code of a spec gets the index of the marker just
  // pushed, so a code listed in two specs keeps the later one, and a code in no spec keeps -1.
  for (const MarkerSpec& m : markers) {
    lib.markers.push_back(make_marker(m.x_pattern, m.numerators, m.y));
    for (int code : m.codes) lib.marker_by_code[code] = static_cast<int>(lib.markers.size()) - 1;
  }

  // The ascending loop keeps codes sorted, and it lists only codes with a non-empty row list.
  for (int code = 0; code < SYMBOL_CODE_LIMIT; ++code)
    if (!lib.rows_by_code[code].empty()) lib.codes.push_back(code);
  return lib;
}

// The function-local static is built on the first call and reused afterwards. C++ runs its
// initialisation once, even when first calls overlap.
const SymbolLibrary& symbol_library() {
  static const SymbolLibrary library = build_symbol_library();
  return library;
}

}  // namespace veskaro
