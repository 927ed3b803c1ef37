#pragma once
// The conflicting-values check, the first plausibility check of every calculation: a quantity
// that belongs to a whole line (diameter, temperature, flows, velocity, density, the medium's
// properties, the medium itself) may be entered at several components of the line, and a
// calculation that met two different values would not know which to use.

namespace veskaro {

// For each such quantity in its fixed order, one scan x = 0..200 outer, y = 0..200 inner: at every
// cell that carries a value, the value is briefly emptied, the nearest-value query of the
// quantity is asked from the cell, and the value is put back. The two values must agree as
// numbers (same_line_value; the medium as whole text); the first pair that does not is reported
// with message 220 + field (250 for the medium), framing both cells, and ends the check. The component
// data are left as found; the temperature scan leaves the elements it looked for in wk_end1_kind,
// wk_end2_kind and their cells.
void check_conflicting_values();

}  // namespace veskaro
