// The sheet picture and its canvas: re-opening the canvas, the full redraw and the view reset.
#include <cassert>

#include "app/model/keys.h"
#include "app/model/model.h"
#include "app/startup.h"
#include "editing/editing.h"
#include "platform/platform.h"
#include "view/view.h"

namespace veskaro {

int redraw_pause_ms = REDRAW_PAUSE_MS;

namespace {

std::uint32_t rgb(const std::array<int, 3>& c) { return colour_compose(c[0], c[1], c[2]); }

// The pixel at which a cell's square begins at the current zoom.
int cell_pixel(int cell) { return round_half_even(static_cast<double>(cell) * cell_size_px); }

// Makes the sheet picture exist as a black 4096 x 4096 picture. The picture is kept from one
// redraw to the next and only re-created when it is missing or of another size; the caller clears
// it. Returns false when it cannot be created.
bool prepare_sheet_picture() {
  if (sprite_exists(SHEET_PICTURE) && sprite_get_width(SHEET_PICTURE) == SHEET_PICTURE_SIZE &&
      sprite_get_height(SHEET_PICTURE) == SHEET_PICTURE_SIZE)
    return true;
  return sprite_create(SHEET_PICTURE, SHEET_PICTURE_SIZE, SHEET_PICTURE_SIZE);
}

bool is_data_state(const std::string& s) {
  return s == KEY_STATIC_DATA || s == KEY_DYNAMIC_DATA || s == KEY_STATIC_AND_DYNAMIC_DATA;
}

}  // namespace

OccupiedArea find_occupied_area() {
  OccupiedArea a;
  auto occupied = [](int cx, int cy) { return flow_sheet_grid[cx][cy] > 0; };
  [&] {
    for (int cx = 0; cx <= GRID_MAX; ++cx)
      for (int cy = 0; cy <= GRID_MAX; ++cy)
        if (occupied(cx, cy)) {
          a.first_column = cx;
          return;
        }
  }();
  [&] {
    for (int cy = 0; cy <= GRID_MAX; ++cy)
      for (int cx = 0; cx <= GRID_MAX; ++cx)
        if (occupied(cx, cy)) {
          a.first_row = cy;
          return;
        }
  }();
  [&] {
    for (int cx = GRID_MAX; cx >= 0; --cx)
      for (int cy = GRID_MAX; cy >= 0; --cy)
        if (occupied(cx, cy)) {
          a.last_column = cx;
          return;
        }
  }();
  [&] {
    for (int cy = GRID_MAX; cy >= 0; --cy)
      for (int cx = GRID_MAX; cx >= 0; --cx)
        if (occupied(cx, cy)) {
          a.last_row = cy;
          return;
        }
  }();
  return a;
}

void present_sheet_picture() {
  sprite_blit(VIEW_MAIN_WINDOW, SHEET_PICTURE, -scroll_x, -scroll_y);
  screen_present(VIEW_MAIN_WINDOW);
}

void resize_canvas() {
  screen_open_in_window(VIEW_MAIN_WINDOW, CANVAS_LEFT, CANVAS_TOP, window_inner_width - PALETTE_MARGIN,
                        window_inner_height - CANVAS_HEIGHT_MARGIN);
  move_palette_buttons();
}

// Reads flow_sheet_grid and fields 50 and 60; writes field 60 of every occupied cell (through
// update_data_state), current_code and the footprint extent.
void redraw_flowsheet() {
  const OccupiedArea area = find_occupied_area();
  screen_fill(VIEW_MAIN_WINDOW, rgb(SHEET_BACKGROUND_RGB));

  if (prepare_sheet_picture()) {
    draw_begin(sprite_get_draw_target(SHEET_PICTURE));
    draw_set_mode(DRAW_MODE_FILLED);
    draw_box_colour(0, 0, SHEET_PICTURE_SIZE, SHEET_PICTURE_SIZE, rgb(SHEET_BACKGROUND_RGB));
    draw_set_mode(DRAW_MODE_OUTLINE);
    draw_set_colour(rgb(COMPONENT_RGB));
    for (int cy = area.first_row; cy <= area.last_row; ++cy) {
      for (int cx = area.first_column; cx <= area.last_column; ++cx) {
        const int code = flow_sheet_grid[cx][cy];
        if (code <= 0) continue;
        current_code = static_cast<std::int16_t>(code);
        set_component_extent(code);
        const bool selected = component_data.get(cx, cy, FIELD_SELECTION_MARK) == KEY_SELECTED;
        draw_set_colour(rgb(selected ? SELECTED_COMPONENT_RGB : COMPONENT_RGB));
        // A cell without a record has no data: its state stays "" and nothing is written.
        if (component_data.find(cx, cy) != nullptr) update_data_state(cx, cy);
        const std::string& state = component_data.get(cx, cy, FIELD_DATA_STATE);
        if (state.empty()) {
          draw_component_symbol(cell_pixel(cx), cell_pixel(cy), "");
        } else if (is_data_state(state)) {
          draw_component_symbol(cell_pixel(cx), cell_pixel(cy), KEY_WITH_DATA);
        }
      }
    }
    draw_end();
  }

  if (redraw_pause_ms > 0) platform_sleep(redraw_pause_ms);
  present_sheet_picture();
}

void centre_start_view() {
  scroll_x = static_cast<std::int16_t>(
      round_half_even((static_cast<double>(cell_size_px) * 100 - window_inner_width - PALETTE_MARGIN) / 2));
  scroll_y = static_cast<std::int16_t>(
      round_half_even((static_cast<double>(cell_size_px) * 100 - window_inner_height - CANVAS_HEIGHT_MARGIN) / 2));
}

// Writes field 50 of every cell, selection_exists, cell_size_px, scroll_x and scroll_y.
void reset_view() {
  for (int x = 0; x <= GRID_MAX; ++x)
    for (int y = 0; y <= GRID_MAX; ++y)
      if (component_data.find(x, y) != nullptr) component_data.set(x, y, FIELD_SELECTION_MARK, "");
  selection_exists.clear();
  cell_size_px = static_cast<float>(START_CELL_SIZE);
  centre_start_view();
  resize_canvas();
  redraw_flowsheet();
}

}  // namespace veskaro
