#pragma once
// Numbers as text: how every stored, typed, loaded or computed value is read from its decimal
// text, and the two text forms in which numbers stand in the component data (typed and loaded
// values with sixteen decimals, computed values with ten). Reads and writes no program state.

#include <string>
#include <string_view>

namespace veskaro {

// Reads a decimal number the way every stored or typed value is read: leading blanks, an optional
// sign, digits with a decimal point (a comma ends the number), an optional exponent; reading stops
// at the first other character; a text without a number reads as 0. Never gives inf or NaN (a
// number too large for a double reads as the largest double of its sign).
double read_decimal_number(std::string_view text);
// Reads a whole number: leading blanks, optional sign, digits; `fallback` when there are no digits.
int read_whole_number(std::string_view text, int fallback);
// The start of every number: leading blanks and tabs and an optional sign. Returns the position
// after them and whether the sign was a minus.
std::size_t skip_blanks_and_sign(std::string_view text, bool& negative);
// Fixed-point text with exactly `decimals` digits after the point (no point for 0), no exponent,
// no separators, "-" before a negative value also when it rounds to zero.
std::string fixed_decimals_text(double value, int decimals);
// The form of typed and loaded values in the component data: sixteen decimals.
std::string stored_value_text(double value);
// The form of computed values in the component data: ten decimals; "" (no value) for a value
// that is not a finite number, so that no inf or NaN is ever stored.
std::string computed_value_text(double value);

}  // namespace veskaro
