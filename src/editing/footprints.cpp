// Footprints in the grid: writing and clearing the codes of a component, and removing a
// component with its data and a journal step. Nothing here draws, so the file readers use these
// too and redraw the sheet once when they are done.
#include <cstdint>

#include "app/model/keys.h"
#include "app/model/model.h"
#include "editing/editing.h"

namespace veskaro {

bool is_one_cell_code(int code) { return (code >= 231 && code <= 245) || (code >= 300 && code <= 800); }

int clear_component_footprint(int x, int y, int code) {
  if (!is_multi_cell_code(code) && !is_one_cell_code(code)) return 0;
  const int columns = footprint_columns(code);
  const int rows = footprint_rows(code);
  for (int dy = 0; dy < rows; ++dy)
    for (int dx = 0; dx < columns; ++dx)
      if (cell_on_grid(x + dx, y + dy)) flow_sheet_grid[x + dx][y + dy] = 0;
  return 0;
}

bool write_component_footprint(int x, int y, int code) {
  if (!is_multi_cell_code(code) && !is_one_cell_code(code)) return true;  // nothing to write
  if (!footprint_on_grid(code, x, y)) return false;
  const int columns = footprint_columns(code);
  const int rows = footprint_rows(code);
  for (int dy = 0; dy < rows; ++dy)
    for (int dx = 0; dx < columns; ++dx)
      flow_sheet_grid[x + dx][y + dy] = static_cast<ComponentCode>(code + dy * columns + dx);
  return true;
}

bool remove_component_at(int x, int y) {
  if (!cell_on_grid(x, y)) return false;
  find_component_anchor(x, y);
  const int base = found_code;
  const int anchor_x = found_x;
  const int anchor_y = found_y;
  if (!is_multi_cell_code(base) && !is_one_cell_code(base)) return false;
  record_history_step(anchor_x, anchor_y, 0, base, 0, HISTORY_REMOVED, KEY_JUMP_TO_NEXT_STEP);
  clear_component_footprint(anchor_x, anchor_y, base);
  component_data.clear_cell(anchor_x, anchor_y);
  // The register still names the removed component for the caller.
  found_code = static_cast<std::int16_t>(base);
  found_x = static_cast<std::int16_t>(anchor_x);
  found_y = static_cast<std::int16_t>(anchor_y);
  return true;
}

}  // namespace veskaro
