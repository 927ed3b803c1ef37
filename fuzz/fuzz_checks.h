#pragma once
// What must hold after any input has been read: row and column 0 stay free, every anchor's
// footprint lies on the grid, and every code inside a footprint has its anchor where it says.
#include <cstdlib>

#include "app/model/model.h"
#include "editing/editing.h"

namespace veskaro {

inline void check_loaded_sheet() {
  for (int x = 0; x < GRID_SIZE; ++x) {
    for (int y = 0; y < GRID_SIZE; ++y) {
      const int code = flow_sheet_grid[x][y];
      if (code == 0) continue;
      if (x == 0 || y == 0) std::abort();
      for (int base : MULTI_CELL_CODES) {
        const int w = footprint_columns(base);
        if (code == base && !footprint_on_grid(base, x, y)) std::abort();
        if (code > base && code < base + w * footprint_rows(base)) {
          const int ax = x - (code - base) % w;
          const int ay = y - (code - base) / w;
          if (!cell_on_grid(ax, ay) || flow_sheet_grid[ax][ay] != base) std::abort();
        }
      }
    }
  }
}

// Empties the sheet and the journal between two inputs, so that each input runs alone (creating
// the whole model once is enough).
inline void empty_sheet_for_next_input() {
  static const bool created = [] {
    create_model();
    return true;
  }();
  (void)created;
  clear_cell_grid(flow_sheet_grid);
  component_data.clear();
  reset_history_counters();
}

}  // namespace veskaro
