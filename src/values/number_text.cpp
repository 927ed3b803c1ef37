// Reading decimal and whole numbers from text, and writing them with a fixed number of decimals.

#include "values/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace veskaro {

namespace {

constexpr int STORED_DECIMALS = 16;
constexpr int COMPUTED_DECIMALS = 10;

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::size_t skip_blanks_and_sign(std::string_view text, bool& negative) {
  std::size_t i = 0;
  while (i < text.size() && is_blank(text[i])) ++i;
  negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  return i;
}

double read_decimal_number(std::string_view text) {
  bool negative = false;
  std::size_t i = skip_blanks_and_sign(text, negative);
  const std::size_t start = i;
  std::size_t digits = 0;
  while (i < text.size() && is_digit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && is_digit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  // The exponent counts only when at least one digit follows the e and its sign.
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < text.size() && is_digit(text[j])) {
      while (j < text.size() && is_digit(text[j])) ++j;
      i = j;
    }
  }
  double value = 0;
  const auto [end, error] = std::from_chars(text.data() + start, text.data() + i, value);
  (void)end;
  if (error == std::errc::result_out_of_range) {
    // Too large gives the largest double, too small gives 0, each with its sign below.
    std::size_t e = start;
    while (e < i && text[e] != 'e' && text[e] != 'E') ++e;
    const bool tiny = e < i && text.find('-', e) < i;
    value = tiny ? 0.0 : std::numeric_limits<double>::max();
  } else if (error != std::errc()) {
    value = 0;
  }
  return negative ? -value : value;
}

int read_whole_number(std::string_view text, int fallback) {
  bool negative = false;
  std::size_t i = skip_blanks_and_sign(text, negative);
  if (i >= text.size() || !is_digit(text[i])) return fallback;
  long long value = 0;
  while (i < text.size() && is_digit(text[i])) {
    if (value < 1000000000) value = value * 10 + (text[i] - '0');
    ++i;
  }
  return static_cast<int>(negative ? -value : value);
}

std::string fixed_decimals_text(double value, int decimals) {
  if (decimals < 0) decimals = 0;
  // The largest double in fixed notation has 309 digits before the point.
  char buffer[400];
  // The shortest text that reads back as the same double, padded with zeros, when it needs no
  // more decimals than asked for: 1.4 stays 1.4000000000000000 instead of the 1.3999999999999999
  // of its binary expansion, so that equal values typed and computed start with equal digits.
  const auto [short_end, short_error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (short_error == std::errc()) {
    std::string text(buffer, short_end);
    const std::size_t point = text.find('.');
    const int present = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
    if (present <= decimals) {
      if (decimals > 0) {
        if (point == std::string::npos) text += '.';
        text.append(static_cast<std::size_t>(decimals - present), '0');
      }
      return text;
    }
  }
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (error != std::errc()) return {};
  return std::string(buffer, end);
}

std::string stored_value_text(double value) { return fixed_decimals_text(value, STORED_DECIMALS); }

std::string computed_value_text(double value) {
  if (!std::isfinite(value)) return {};
  return fixed_decimals_text(value, COMPUTED_DECIMALS);
}

}  // namespace veskaro
