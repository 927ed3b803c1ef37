// Repainting one component in a named colour.
#include "editing/component_colour.h"

#include "app/model/model.h"
#include "platform/platform.h"
#include "view/view.h"

namespace veskaro {

std::array<int, 3> component_colour_rgb(std::string_view colour_name) {
  for (const ComponentColour& c : COMPONENT_COLOURS)
    if (c.name == colour_name) return c.rgb;
  return {255, 255, 255};
}

// Reads flow_sheet_grid, field 60 of the anchor, cell_size_px, scroll_x, scroll_y; writes
// current_code, the footprint extent, found_code/found_x/found_y and the sheet picture.
int draw_component_in_colour(int x, int y, std::string_view colour_name) {
  find_component_anchor(x, y);
  current_code = found_code;
  set_component_extent(current_code);
  const int px = round_half_even(static_cast<double>(found_x) * cell_size_px);
  const int py = round_half_even(static_cast<double>(found_y) * cell_size_px);

  draw_begin(sprite_get_draw_target(SHEET_PICTURE));
  draw_set_mode(DRAW_MODE_FILLED);
  draw_box_colour(px, py, round_half_even(footprint_width_px), round_half_even(footprint_height_px),
                  colour_compose(0, 0, 0));
  draw_set_mode(DRAW_MODE_OUTLINE);
  const std::array<int, 3> c = component_colour_rgb(colour_name);
  draw_set_colour(colour_compose(c[0], c[1], c[2]));
  // A cell off the grid has no data to read; it counts as an empty cell.
  if (cell_on_grid(found_x, found_y)) {
    const std::string& state = component_data.get(found_x, found_y, FIELD_DATA_STATE);
    if (state.empty()) {
      draw_component_symbol(px, py, "");
    } else if (state == KEY_STATIC_DATA || state == KEY_DYNAMIC_DATA || state == KEY_STATIC_AND_DYNAMIC_DATA) {
      draw_component_symbol(px, py, KEY_WITH_DATA);
    }
  }
  draw_end();
  present_sheet_picture();
  return 0;
}

}  // namespace veskaro
