#pragma once
// The ranges of the numeric fields 1..29 of a component, in the internal unit of each field,
// bounds included. A typed value and a value read from a flow-sheet file or the clipboard are
// moved into the range of their field; a computed value is never moved: a calculation stores it
// as computed, or not at all when it lies below the lower bound of its field.

namespace veskaro {

// True for the numeric fields 1..29, which have a range.
bool field_has_range(int k);
double field_lower_bound(int k);
double field_upper_bound(int k);
// Moves value into the range of field k: below the lower bound gives the lower bound, then above
// the upper bound the upper bound; a value that compares with neither (NaN) gives the lower bound.
double clamp_to_field_range(int k, double value);

}  // namespace veskaro
