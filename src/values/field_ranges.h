#pragma once
// The ranges of the numeric fields 1..29 of a component, in the internal unit of each field,
// bounds included. A typed value and a value read from a flow-sheet file or the clipboard are
// moved into the range of their field; a computed value is never moved: a calculation stores it
// as computed only when a save and an open give it back unchanged (field_keeps_number), and
// otherwise not at all.

namespace veskaro {

// True for the numeric fields 1..29, which have a range.
bool field_has_range(int k);
double field_lower_bound(int k);
double field_upper_bound(int k);
// Moves value into the range of field k: below the lower bound gives the lower bound, then above
// the upper bound the upper bound; a value that compares with neither (NaN) gives the lower bound.
double clamp_to_field_range(int k, double value);
// The number field k holds after loading `value` from a file, the clipboard or a drop: moved into
// the range of k with both bounds taken in single precision, then held in single precision (the
// same number as rounding first and clamping in single precision, since rounding keeps the
// order). A value that compares with neither bound (NaN) gives the lower bound.
float loaded_field_value(int k, double value);
// True when a save and an open give `value` back in field k as the calculations read it, in
// single precision: loaded_field_value moves it nowhere. False outside the range (beyond a bound
// by more than single-precision rounding), for a value that is not finite or too large for
// single precision, and for a field without a range.
bool field_keeps_number(int k, double value);

}  // namespace veskaro
