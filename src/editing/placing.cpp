// Carrying a component with the mouse and placing it with its footprint; removing a component
// and painting its place black.
#include <cmath>
#include <string>

#include "app/model/keys.h"
#include "app/model/model.h"
#include "editing/editing.h"
#include "platform/platform.h"
#include "app/startup.h"
#include "view/view.h"

namespace veskaro {

namespace {

const std::uint32_t BLACK = 0;

// Paints a filled black box of the given pixel extent at cell (x, y) of the sheet picture.
void blacken_sheet_area(int x, int y, float width_px, float height_px) {
  draw_begin(sprite_get_draw_target(SHEET_PICTURE));
  draw_set_mode(DRAW_MODE_FILLED);
  draw_box_colour(round_half_even(x * cell_size_px), round_half_even(y * cell_size_px), round_half_even(width_px),
                  round_half_even(height_px), BLACK);
  draw_end();
}

// How far above the mouse y (in canvas pixels) the carried picture's lower edge is drawn: while
// it waits for a click, and from the press on, when it is placed where it is shown.
constexpr int LIFT_WAITING = 35;
constexpr int LIFT_PLACING = 30;

// The sheet picture with the carried picture over it, its lower-right corner at the mouse x and
// `lift` pixels above the mouse y.
void show_carried_picture(int code, int lift) {
  const int mx = window_get_cursor_x(VIEW_MAIN_WINDOW);
  const int my = window_get_cursor_y(VIEW_MAIN_WINDOW);
  sprite_blit(VIEW_MAIN_WINDOW, SHEET_PICTURE, -scroll_x, -scroll_y);
  sprite_blit_keyed(VIEW_MAIN_WINDOW, carried_sprite(code), round_half_even(mx - footprint_width_px),
                    round_half_even(my - footprint_height_px - lift));
  screen_present(VIEW_MAIN_WINDOW);
}

// Places `code` with its anchor at (x, y): removes every component under the footprint, writes
// the footprint, gives it the carried data and journals the placement, which closes the action.
void place_component_at(int code, int x, int y) {
  if (is_multi_cell_code(code)) {
    const int columns = footprint_columns(code);
    const int rows = footprint_rows(code);
    for (int dy = 0; dy < rows; ++dy)
      for (int dx = 0; dx < columns; ++dx) delete_component_at(x + dx, y + dy);
  } else if (flow_sheet_grid[x][y] > 0) {
    delete_component_at(x, y);
  }
  write_component_footprint(x, y, code);
  copy_carry_buffer_to_component(x, y);
  record_history_step(x, y, 0, 0, code, HISTORY_INSTALLED, "");
}

bool is_end_of_carrying_event(int event) {
  return event == EVENT_RIGHT_DOWN || event == EVENT_TOOLBAR_RELAYOUT || event == EVENT_CLOSE;
}

}  // namespace

int nearest_cell(double sheet_px) { return static_cast<int>(std::floor(sheet_px / cell_size_px + 0.5)); }

int create_carried_component_sprite(int code, const std::string& data_state_text) {
  const int sprite = carried_sprite(code);
  sprite_create(sprite, round_half_even(footprint_width_px), round_half_even(footprint_height_px));
  if (!sprite_exists(sprite)) return 0;
  draw_begin(sprite_get_draw_target(sprite));
  draw_set_mode(DRAW_MODE_OUTLINE);
  draw_set_colour(colour_compose(255, 255, 255));
  draw_component_symbol(0, 0, data_state_text);
  draw_end();
  return 0;
}

int delete_component_at(int x, int y) {
  if (!cell_on_grid(x, y)) return 0;
  if (remove_component_at(x, y)) set_component_extent(found_code);
  const int anchor_x = found_x;
  const int anchor_y = found_y;
  // An empty cell or a code of no family: the cell's square with the extent in force is painted.
  blacken_sheet_area(anchor_x, anchor_y, footprint_width_px, footprint_height_px);
  present_sheet_picture();
  set_component_extent(0);
  return 0;
}

int place_carried_component(int code, const std::string& data_state_text) {
  int last_x = 0;
  int last_y = 0;
  bool over_sheet = false;
  int pending = 0;  // an event taken without waiting, to be handled next
  const std::uint32_t white = colour_compose(255, 255, 255);

  for (;;) {
    show_carried_picture(code, LIFT_WAITING);
    statusbar_set_field_text(CARRY_STATUS_BAR, 0, component_name(code));
    event_code = pending != 0 ? pending : event_wait();
    pending = 0;
    bool ended = false;
    if (event_code == EVENT_LEFT_DOWN) {
      mark_sheet_unsaved();
      event_code = event_poll();
      // A quick click delivers press and release together: the release taken right after the
      // press ends the click after one placement instead of painting until a release that has
      // already gone by.
      const bool released = event_code == EVENT_LEFT_UP;
      for (;;) {
        show_carried_picture(code, LIFT_PLACING);
        const int mx = window_get_cursor_x(VIEW_MAIN_WINDOW);
        const int my = window_get_cursor_y(VIEW_MAIN_WINDOW);
        // The anchor cell nearest to the top-left corner of the picture as it is shown: the
        // canvas shows sheet pixel (px + scroll_x, py + scroll_y) at its pixel (px, py).
        const int x = nearest_cell(mx - footprint_width_px + scroll_x);
        const int y = nearest_cell(my - footprint_height_px - LIFT_PLACING + scroll_y);
        current_cell_x = static_cast<std::int16_t>(x);
        current_cell_y = static_cast<std::int16_t>(y);
        // Outside 2..199, or a footprint that would leave the grid: carrying ends unplaced.
        if (x < 2 || x > 199 || y < 2 || y > 199 || !footprint_on_grid(code, x, y)) {
          ended = true;
          break;
        }
        if (x != last_x || y != last_y) {
          place_component_at(code, x, y);
          last_x = x;
          last_y = y;
        }
        set_component_extent(code);
        draw_begin(sprite_get_draw_target(SHEET_PICTURE));
        draw_set_mode(DRAW_MODE_OUTLINE);
        draw_set_colour(white);
        draw_component_symbol(round_half_even(x * cell_size_px), round_half_even(y * cell_size_px), data_state_text);
        draw_end();
        if (picked_from_sheet == KEY_PICKED_FROM_SHEET) {
          picked_from_sheet.clear();
          clear_carry_buffer();
          ended = true;
          break;
        }
        if (is_multi_cell_code(code) || released) break;
        event_code = event_wait();
        if (event_code == EVENT_LEFT_UP) break;
        if (is_end_of_carrying_event(event_code)) {
          ended = true;
          break;
        }
      }
    }
    if (ended) break;
    const int mx = window_get_cursor_x(VIEW_MAIN_WINDOW);
    if (mx > window_inner_width - PALETTE_MARGIN && over_sheet) {
      clear_carry_buffer();
      break;
    }
    if (mx < window_inner_width - PALETTE_MARGIN) over_sheet = true;
    if (is_end_of_carrying_event(event_code)) break;
    // One further pending event is taken: the release of a click is passed over; any other event
    // (a quick second click, a right click) is handled as the next one rather than lost.
    pending = event_poll();
    if (pending == EVENT_LEFT_UP) pending = 0;
  }

  present_sheet_picture();
  statusbar_set_field_text(CARRY_STATUS_BAR, 0, "");
  if (picked_from_sheet == KEY_PICKED_FROM_SHEET) {
    // The picked-up component was not placed: its removal is an action of its own.
    picked_from_sheet.clear();
    close_history_action();
  }
  return 0;
}

}  // namespace veskaro
