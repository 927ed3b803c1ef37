#pragma once
// What the line tells about the medium at a cell: its phase, and everything a property lookup at
// a clicked cell needs.

#include <string_view>

namespace veskaro {

// result_text := "fluessig" or "gasfoermig", or "" when nothing tells the phase. Tries in turn a
// density at the same conditions, any density (a whole part above 200 is a liquid, 1 to 199 a
// gas), the state without crossing exchangers ("5", "6" liquid, "8", "9" gas), the next
// component upstream and then downstream. found_x/found_y are left as the last query set them.
void find_phase_at_cell(int x, int y);

// Fills wk_pressure_here (the clicked component's own pressure, never searched) with the cell
// (x, y); wk_temperature_here with the cell the temperature query reports; wk_medium; wk_state;
// wk_end1_kind and wk_end2_kind with their anchor cells (the heat-exchanging elements upstream and
// downstream). A state not found on the line is taken from the search across exchangers only
// when it is "5" or "9", else inferred from an evaporator/condenser upstream ("8") or downstream
// ("6"). Shows no message; what is not found stays empty.
void gather_medium_context(int x, int y);

// Bounds the temperature search from (x, y) to the stretch between the nearest
// temperature-changing elements up- and downstream of it, for the phase at (x, y):
// wk_end1_kind, wk_end1_kind_x/_y := the element upstream, wk_end2_kind and its cell the one
// downstream ("" and (0, 0) for none), the cells at which find_nearest_temperature ends its
// paths. Every temperature search of the checks is prepared so for its own start cell.
void bound_temperature_search(int x, int y);

// The whole part of a decimal text as the phase rule reads it: the digits before the first other
// character, after an optional sign; 0 for a text without digits.
long long whole_part_of_text(std::string_view text);

}  // namespace veskaro
