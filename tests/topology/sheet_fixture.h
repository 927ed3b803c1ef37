#pragma once
// Small flow sheets for the topology tests, written as cell lists.

#include <gtest/gtest.h>

#include <vector>

#include "app/messages.h"
#include "app/model/model.h"
#include "platform/platform.h"
#include "test_support.h"
#include "topology/side_maps.h"

namespace veskaro {

struct Cell {
  int x, y, code;
};

// Puts one component on the grid; a multi-cell anchor code fills its footprint.
inline void place_component(int x, int y, int code) {
  const int w = footprint_columns(code), h = footprint_rows(code);
  for (int dy = 0; dy < h; ++dy)
    for (int dx = 0; dx < w; ++dx)
      flow_sheet_grid[x + dx][y + dy] = static_cast<ComponentCode>(code + dy * w + dx);
}

// A fresh program state holding exactly these components, with the side maps built and the
// gate closed, as the calculation run leaves it before the check.
inline void load_sheet(const std::vector<Cell>& cells) {
  reset_program_state();
  reset_shown_messages();
  for (const Cell& c : cells) place_component(c.x, c.y, c.code);
  build_connection_maps();
  sheet_test_state = KEY_SHEET_NOT_TESTED;
}

// The message shown last, with its mark and cells.
struct ShownMessage {
  int number, mark, x1, y1, x2, y2;
  bool operator==(const ShownMessage&) const = default;
};
inline ShownMessage last_message() {
  return {last_shown_message_number, last_shown_message_mark, last_shown_message_x1,
          last_shown_message_y1,     last_shown_message_x2,   last_shown_message_y2};
}
inline void PrintTo(const ShownMessage& m, std::ostream* os) {
  *os << "message " << m.number << " mark " << m.mark << " (" << m.x1 << ", " << m.y1 << ") (" << m.x2 << ", "
      << m.y2 << ")";
}

}  // namespace veskaro
