// The load checks: which cell codes and field values a loaded record may bring into the sheet.
#include "files/load_checks.h"

#include <algorithm>
#include <array>
#include <climits>
#include <iterator>

#include "app/model/model.h"
#include "editing/editing.h"
#include "values/field_ranges.h"
#include "values/number_text.h"

namespace veskaro {

namespace {

// The accepted cell codes as inclusive ranges (175 codes in all).
struct CodeRange {
  int first;
  int last;
};
constexpr CodeRange ACCEPTED_CODE_RANGES[] = {
    {101, 115}, {121, 135}, {151, 165}, {181, 195},  // vessels, evaporator/condenser
    {201, 209}, {221, 224},                          // heat exchangers 3 x 3 and 2 x 2
    {231, 231}, {235, 235}, {241, 241}, {245, 245},  // heaters and coolers
    {251, 265}, {281, 295},                          // heat exchangers 5 x 3 and 3 x 5
    {311, 314}, {331, 334}, {351, 354}, {371, 374},  // pumps, fans, compressors
    {401, 404}, {411, 414}, {421, 424}, {431, 434},  // valves
    {441, 444}, {451, 454}, {461, 464},              // check valves, flaps, steam traps
    {471, 472}, {481, 482},                          // strainers, sight glasses
    {501, 504}, {511, 514}, {521, 524},              // pipes and crossings, tees, elbows
    {611, 614}, {621, 624},                          // inlets, outlets
};

// The accepted medium (field 30) and state (field 31) codes, compared as exact texts.
constexpr std::array<std::string_view, 9> ACCEPTED_MEDIUM_CODES = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
constexpr std::array<std::string_view, 6> ACCEPTED_STATE_CODES = {"4", "5", "6", "7", "8", "9"};

template <std::size_t N>
bool text_in(const std::array<std::string_view, N>& set, std::string_view text) {
  return std::find(set.begin(), set.end(), text) != set.end();
}

// The codes of the multi-cell footprints, from the first anchor to the last footprint cell.
struct FootprintCodes {
  int first = 0;
  int last = 0;
};
const FootprintCodes& footprint_codes() {
  static const FootprintCodes codes = [] {
    FootprintCodes c{MULTI_CELL_CODES.front(), 0};
    for (int base : MULTI_CELL_CODES) {
      c.first = std::min(c.first, base);
      c.last = std::max(c.last, base + footprint_columns(base) * footprint_rows(base) - 1);
    }
    return c;
  }();
  return codes;
}

// The anchor code of the multi-cell family whose footprint contains `code` (anchor included),
// or 0 for a one-cell code.
int multi_cell_base(int code) {
  if (code < footprint_codes().first || code > footprint_codes().last) return 0;
  for (int base : MULTI_CELL_CODES) {
    if (code >= base && code < base + footprint_columns(base) * footprint_rows(base)) return base;
  }
  return 0;
}

bool is_utf8_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

bool is_accepted_cell_code(int code) {
  if (code < ACCEPTED_CODE_RANGES[0].first || code > std::end(ACCEPTED_CODE_RANGES)[-1].last) return false;
  for (const CodeRange& r : ACCEPTED_CODE_RANGES)
    if (code >= r.first && code <= r.last) return true;
  return false;
}

bool loaded_component_fits(int x, int y, int code) {
  if (!loaded_position_accepted(x, y) || !is_accepted_cell_code(code)) return false;
  const int base = multi_cell_base(code);
  if (base == 0) return true;  // a one-cell component
  const int columns = footprint_columns(base);
  const int offset = code - base;
  const int anchor_x = x - offset % columns;
  const int anchor_y = y - offset / columns;
  // The whole footprint must lie on the grid, seen from its anchor.
  if (!footprint_on_grid(base, anchor_x, anchor_y)) return false;
  if (offset == 0) return true;
  // A cell inside a footprint comes after its anchor in every record order; without that anchor
  // it would stand for a component that is not there.
  return flow_sheet_grid[anchor_x][anchor_y] == base;
}

void place_loaded_component(int x, int y, int code) {
  if (!loaded_component_fits(x, y, code)) return;
  // What the cell holds is removed without painting: a reader redraws the whole sheet once after
  // the last record. The removal may have taken the anchor with it (a second record for a cell
  // of the same component): a footprint cell is then no longer written.
  if (flow_sheet_grid[x][y] != 0 && remove_component_at(x, y) && !loaded_component_fits(x, y, code)) return;
  flow_sheet_grid[x][y] = static_cast<ComponentCode>(code);
}

std::string loaded_number_text(int k, std::string_view text) {
  return stored_value_text(loaded_field_value(k, read_decimal_number(text)));
}

void store_loaded_field(int x, int y, int k, const std::string& value) {
  if (k < 0 || k >= FIELD_COUNT || !cell_on_grid(x, y)) return;
  store_loaded_field_value(x, y, k, value);
  update_data_state(x, y);
}

void store_loaded_field_value(int x, int y, int k, const std::string& value) {
  if (k < 0 || k >= FIELD_COUNT || !cell_on_grid(x, y)) return;
  if (k == FIELD_ITEM_NUMBER) {
    component_data.set(x, y, k, value);
  } else if (k <= FIELD_VDW_B) {
    component_data.set(x, y, k, loaded_number_text(k, value));
  } else if (k == FIELD_MEDIUM) {
    if (text_in(ACCEPTED_MEDIUM_CODES, value)) {
      component_data.set(x, y, FIELD_MEDIUM, value);
    } else {
      component_data.set(x, y, FIELD_MEDIUM, "");
      component_data.set(x, y, FIELD_STATE, "");
    }
  } else if (k == FIELD_STATE) {
    if (text_in(ACCEPTED_STATE_CODES, value)) {
      component_data.set(x, y, FIELD_STATE, value);
    } else {
      component_data.set(x, y, FIELD_STATE, "");
      component_data.set(x, y, FIELD_MEDIUM, "");
    }
  } else {
    // The temperature direction, the evaporator/condenser mode, the selection mark, the data
    // state and the spare fields are never taken over from outside.
    component_data.set(x, y, k, "");
  }
}

int read_record_integer(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > INT_MAX) value = INT_MAX;
  }
  return static_cast<int>(negative ? -value : value);
}

std::string_view last_characters(std::string_view text, int n) {
  std::size_t start = text.size();
  for (int counted = 0; counted < n && start > 0; ++counted) {
    --start;
    while (start > 0 && is_utf8_continuation(text[start])) --start;
  }
  return text.substr(start);
}

}  // namespace veskaro
