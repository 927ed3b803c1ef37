// The picture of the used area of the sheet, drawn into image 1 for the picture export.
#include "app/model/keys.h"
#include "app/model/model.h"
#include "editing/editing.h"
#include "platform/platform.h"
#include "view/view.h"

namespace veskaro {

// Reads flow_sheet_grid, field 60 (as stored), carry_mode (through the carried-marker rule) and
// cell_size_px; writes current_code and the footprint extent (those of the rectangle's
// bottom-right cell afterwards) and image 1.
bool draw_flowsheet_picture() {
  OccupiedArea a = find_occupied_area();
  // One cell of margin where the grid allows it.
  if (a.first_column > 2) --a.first_column;
  if (a.first_row > 2) --a.first_row;
  if (a.last_column < 199) ++a.last_column;
  if (a.last_row < 199) ++a.last_row;

  const int columns = a.last_column - a.first_column + 1;
  const int rows = a.last_row - a.first_row + 1;
  const int width = round_half_even(static_cast<double>(columns) * cell_size_px);
  const int height = round_half_even(static_cast<double>(rows) * cell_size_px);
  // A picture too large to allocate leaves no image 1: nothing is exported.
  if (!image_create(EXPORT_PICTURE, width, height)) return false;

  draw_begin(image_get_draw_target(EXPORT_PICTURE));
  draw_set_mode(DRAW_MODE_OUTLINE);
  draw_set_colour(colour_compose(255, 255, 255));
  for (int cy = a.first_row; cy <= a.last_row; ++cy) {
    for (int cx = a.first_column; cx <= a.last_column; ++cx) {
      current_code = flow_sheet_grid[cx][cy];
      set_component_extent(current_code);
      const std::string text = carried_marker_text(component_data.get(cx, cy, FIELD_DATA_STATE));
      draw_component_symbol(round_half_even(static_cast<double>(cx - a.first_column) * cell_size_px),
                            round_half_even(static_cast<double>(cy - a.first_row) * cell_size_px), text);
    }
  }
  draw_end();
  return true;
}

}  // namespace veskaro
