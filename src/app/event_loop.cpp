// The main event loop with the branches that work on the sheet and the window directly: choosing
// a component on the palette, picking one up with a click, panning, zooming, resizing and closing.
#include "app/event_loop.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "app/commands.h"
#include "app/menus.h"
#include "app/model/keys.h"
#include "app/model/model.h"
#include "app/startup.h"
#include "editing/editing.h"
#include "platform/platform.h"
#include "view/view.h"

namespace veskaro {

namespace {

// Where the mouse was when the pan began, and the offsets of the pan's previous step.
int press_mouse_x = 0;
int press_mouse_y = 0;
int pan_previous_offset_x = 0;
int pan_previous_offset_y = 0;

int mouse_x() { return window_get_cursor_x(WIN_MAIN); }
int mouse_y() { return window_get_cursor_y(WIN_MAIN); }

// A control event from one of the palette's buttons.
bool is_palette_event() {
  if (event_code != EVENT_CONTROL || event_get_subkind() == CONTROL_FOCUS_LOST) return false;
  if (event_get_source_window() != WIN_MAIN) return false;
  const int id = event_get_source_id();
  return id >= PALETTE_CODE_FIRST && id <= PALETTE_CODE_LAST;
}

bool mouse_button_held() {
  return keyboard_is_key_down(KEY_LEFT_BUTTON) || keyboard_is_key_down(KEY_RIGHT_BUTTON) ||
         keyboard_is_key_down(KEY_MIDDLE_BUTTON);
}

bool is_main_window_close() { return event_code == EVENT_CLOSE && event_get_source_window() == WIN_MAIN; }

// The events whose branches may run a loop of their own (a dialog, carrying, drag marking, a
// pan, the data window, a dragged block), which takes the main window's size events and drops
// them.
bool may_run_nested_loop(int code) {
  switch (code) {
    case EVENT_DROP:
    case EVENT_MENU:
    case EVENT_CONTROL:
    case EVENT_KEY_DOWN:
    case EVENT_LEFT_DOWN:
    case EVENT_RIGHT_DOWN:
    case EVENT_MIDDLE_DOWN:
    case EVENT_CLOSE:
      return true;
    default:
      return false;
  }
}

// The left press in the sheet area: ends a selection; a move right after the press marks by
// dragging, a release right after it is a click that picks up the component under the mouse.
// Returns true when a picked-up component was carried.
bool handle_left_press() {
  clear_selection_for_press();
  event_code = event_wait();
  if (event_code == EVENT_MOUSE_MOVE) {
    drag_marking();
    event_code = 0;
    return false;
  }
  if (event_code == EVENT_LEFT_UP) return pick_up_component_under_mouse();
  return false;
}

// One zoom step's picture: the sheet picture cleared and every occupied cell drawn at the new
// cell size, selected components in the selection colour.
void draw_sheet_at_zoom() {
  const std::uint32_t white = colour_compose(COMPONENT_RGB[0], COMPONENT_RGB[1], COMPONENT_RGB[2]);
  const std::uint32_t blue =
      colour_compose(SELECTED_COMPONENT_RGB[0], SELECTED_COMPONENT_RGB[1], SELECTED_COMPONENT_RGB[2]);
  const int side = round_half_even(static_cast<double>(cell_size_px) * 200);
  draw_begin(sprite_get_draw_target(SHEET_PICTURE));
  draw_set_mode(DRAW_MODE_FILLED);
  draw_box_colour(0, 0, side, side, colour_compose(0, 0, 0));
  for (int y = 0; y <= GRID_MAX; ++y)
    for (int x = 0; x <= GRID_MAX; ++x) {
      const int code = flow_sheet_grid[x][y];
      if (code <= 0) continue;
      current_code = static_cast<std::int16_t>(code);
      draw_set_mode(DRAW_MODE_OUTLINE);
      draw_set_colour(component_data.get(x, y, FIELD_SELECTION_MARK) == KEY_SELECTED ? blue : white);
      set_component_extent(current_code);
      update_data_state(x, y);
      const bool with_data = !component_data.get(x, y, FIELD_DATA_STATE).empty();
      draw_component_symbol(round_half_even(x * static_cast<double>(cell_size_px)),
                            round_half_even(y * static_cast<double>(cell_size_px)),
                            with_data ? KEY_WITH_DATA : std::string_view());
    }
  draw_end();
}

// The first column and row the pan would show, from the offsets as they stand.
double pan_first_column() { return (-scroll_x + pan_offset_x) / static_cast<double>(cell_size_px); }
double pan_first_row() { return (-scroll_y + pan_offset_y) / static_cast<double>(cell_size_px); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Mouse positions and cells
// ---------------------------------------------------------------------------------------------

bool in_sheet_area(int mouse_x, int mouse_y) {
  return mouse_x < window_inner_width - PALETTE_MARGIN && mouse_y > SHEET_AREA_TOP;
}

bool in_palette_margin(int mouse_x) { return mouse_x >= window_inner_width - PALETTE_MARGIN; }

MouseCell cell_under_mouse(int mouse_x, int mouse_y) {
  const double cell = cell_size_px;
  return {static_cast<int>(std::floor((mouse_x + scroll_x) / cell)),
          static_cast<int>(std::floor((mouse_y - CANVAS_TOP + scroll_y) / cell))};
}

int code_at_mouse_cell(const MouseCell& cell) {
  return cell_on_grid(cell.x, cell.y) ? flow_sheet_grid[cell.x][cell.y] : 0;
}

// ---------------------------------------------------------------------------------------------
// The loop
// ---------------------------------------------------------------------------------------------

void run_main_loop() {
  while (!program_ended) main_loop_pass();
}

void main_loop_pass() {
  // Only this wait carries out drops: one that comes while a branch runs a loop of its own (a
  // dialog, the data window, carrying) is refused, not accepted and then forgotten.
  event_code = event_wait_taking_drops();
  handle_main_loop_event();
}

void handle_main_loop_event() {
  for (;;) {
    const int taken = event_code;
    const bool carried = handle_event_in_test_order();
    if (may_run_nested_loop(taken)) take_window_size_after_nested_loop();
    // Carrying ended by a click on another palette button leaves that click in event_code: the
    // tests run again so that the new component is taken into hand. Carrying ended by the main
    // window's close box leaves the close for the loop, which asks whether to end the program.
    // Every other event a branch leaves (the press that dropped a block or placed a component,
    // the right click that ended carrying or a data window) has done its work.
    if (is_palette_event()) continue;
    if (carried && is_main_window_close()) continue;
    return;
  }
}

bool handle_event_in_test_order() {
  if (event_code == EVENT_DROP) {
    handle_drop();
    event_code = 0;
  } else if (event_code == EVENT_ACTIVATE) {
    set_menu_state(MENU_STATE_MAIN_WINDOW_FOCUSED);
    event_code = 0;
  } else if (event_code == EVENT_MAXIMIZE || event_code == EVENT_RESTORE) {
    apply_window_size();
    event_code = 0;
  } else if (event_code == EVENT_MINIMIZE) {
    event_code = 0;
  } else if (event_code == EVENT_SIZE) {
    resize_pending = std::string(KEY_RESIZE_PENDING);
    // A size set by the window manager arrives with no button held (a frame drag's release
    // never reaches the program): apply it at once; otherwise at the next left release.
    if (!mouse_button_held()) apply_pending_resize();
    event_code = 0;
  } else if (event_code == EVENT_MENU) {
    // A command may run a nested loop (a dragged block, a dialog); its last event stays.
    dispatch_menu_command();
  } else if (is_palette_event()) {
    // Carries the chosen component, or leaves the close box that ended the choice in event_code.
    choose_palette_component();
    return true;
  } else if (event_code == EVENT_KEY_DOWN) {
    handle_key_down();
    event_code = 0;
  } else if (event_code == EVENT_LEFT_DOWN) {
    if (in_sheet_area(mouse_x(), mouse_y())) return handle_left_press();
  } else if (event_code == EVENT_LEFT_UP) {
    apply_pending_resize();
    event_code = 0;
  } else if (event_code == EVENT_RIGHT_DOWN) {
    handle_right_button();
  } else if (event_code == EVENT_MIDDLE_DOWN) {
    if (mouse_x() < window_inner_width - PALETTE_MARGIN) {
      pan_sheet();
      event_code = 0;
    }
  } else if (event_code == EVENT_WHEEL) {
    zoom_sheet(event_get_wheel_delta());
    event_code = 0;
  } else if (is_main_window_close()) {
    // Only the main window's close box ends the program; dialogs handle their own.
    shut_down_program();
    event_code = 0;
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// Window size
// ---------------------------------------------------------------------------------------------

void apply_window_size() {
  window_inner_width = static_cast<std::int16_t>(window_get_inner_width(WIN_MAIN));
  window_inner_height = static_cast<std::int16_t>(window_get_inner_height(WIN_MAIN));
  resize_canvas();
  redraw_flowsheet();
}

void apply_pending_resize() {
  if (resize_pending != KEY_RESIZE_PENDING) return;
  resize_pending.clear();
  const int width = window_get_inner_width(WIN_MAIN);
  const int height = window_get_inner_height(WIN_MAIN);
  if (width == window_inner_width && height == window_inner_height) return;
  window_inner_width = static_cast<std::int16_t>(width);
  window_inner_height = static_cast<std::int16_t>(height);
  resize_canvas();
  redraw_flowsheet();
}

// A size change made while another loop ran is not lost with the size events that loop dropped:
// once it returns, the canvas and the palette follow the window at once, as at the release that
// a size event waits for.
void take_window_size_after_nested_loop() {
  if (program_ended || !window_exists(WIN_MAIN)) return;
  resize_pending = std::string(KEY_RESIZE_PENDING);
  apply_pending_resize();
}

// ---------------------------------------------------------------------------------------------
// Palette and pick-up
// ---------------------------------------------------------------------------------------------

void choose_palette_component() {
  current_code = static_cast<std::int16_t>(event_get_source_id());
  // The component is taken into hand once the mouse reaches the sheet; until then another
  // palette button may replace it. The close box is not lost meanwhile: it stays in event_code.
  while (!in_sheet_area(mouse_x(), mouse_y())) {
    event_code = event_wait();
    if (is_main_window_close()) return;
    if (is_palette_event()) current_code = static_cast<std::int16_t>(event_get_source_id());
  }
  clear_carry_buffer();
  set_component_extent(current_code);
  create_carried_component_sprite(current_code, "");
  place_carried_component(current_code, "");
}

bool pick_up_component_under_mouse() {
  mark_sheet_unsaved();
  const MouseCell cell = cell_under_mouse(mouse_x(), mouse_y());
  if (code_at_mouse_cell(cell) <= 0) return false;
  find_component_anchor(cell.x, cell.y);
  current_code = found_code;
  current_cell_x = found_x;
  current_cell_y = found_y;
  const int x = current_cell_x;
  const int y = current_cell_y;

  update_data_state(x, y);
  copy_component_data_to_carry_buffer(x, y);
  set_component_extent(current_code);
  // The pick-up and the placement that follows are one user action.
  record_history_step(x, y, 0, current_code, 0, HISTORY_PICKED_UP, KEY_JUMP_TO_NEXT_STEP);
  clear_component_footprint(x, y, current_code);
  carried_data_state = carried_marker_text(component_data.get(x, y, FIELD_DATA_STATE));
  component_data.clear_cell(x, y);

  draw_begin(sprite_get_draw_target(SHEET_PICTURE));
  draw_set_mode(DRAW_MODE_FILLED);
  draw_box_colour(round_half_even(x * static_cast<double>(cell_size_px)),
                  round_half_even(y * static_cast<double>(cell_size_px)), round_half_even(footprint_width_px),
                  round_half_even(footprint_height_px), colour_compose(0, 0, 0));
  draw_end();
  present_sheet_picture();

  picked_from_sheet = std::string(KEY_PICKED_FROM_SHEET);
  create_carried_component_sprite(current_code, carried_data_state);
  place_carried_component(current_code, carried_data_state);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Pan and zoom
// ---------------------------------------------------------------------------------------------

void pan_sheet() {
  press_mouse_x = mouse_x();
  press_mouse_y = mouse_y();
  event_code = event_wait();
  if (event_code != EVENT_MOUSE_MOVE) return;  // no move: no pan
  pan_offset_x = 0;
  pan_offset_y = 0;
  for (;;) {
    event_code = event_wait();
    pan_previous_offset_x = round_half_even(pan_offset_x);
    pan_previous_offset_y = round_half_even(pan_offset_y);
    pan_offset_x = static_cast<float>(mouse_x() - press_mouse_x);
    pan_offset_y = static_cast<float>(mouse_y() - press_mouse_y);
    if (pan_first_column() < -PAN_FIRST_SHOWN_MAX) pan_offset_x = static_cast<float>(pan_previous_offset_x);
    if (pan_first_row() < -PAN_FIRST_SHOWN_MAX) pan_offset_y = static_cast<float>(pan_previous_offset_y);
    if (pan_first_column() > -PAN_FIRST_COLUMN_MIN) pan_offset_x = static_cast<float>(pan_previous_offset_x);
    if (pan_first_row() > -PAN_FIRST_ROW_MIN) pan_offset_y = static_cast<float>(pan_previous_offset_y);
    sprite_blit(WIN_MAIN, SHEET_PICTURE, round_half_even(-scroll_x + pan_offset_x),
                round_half_even(-scroll_y + pan_offset_y));
    screen_present(WIN_MAIN);
    if (event_code == EVENT_LEFT_DOWN || event_code == EVENT_RIGHT_DOWN || event_code == EVENT_MIDDLE_UP) break;
  }
  scroll_x = static_cast<std::int16_t>(round_half_even(scroll_x - pan_offset_x));
  scroll_y = static_cast<std::int16_t>(round_half_even(scroll_y - pan_offset_y));
}

void zoom_sheet(int wheel_delta) {
  const int half_width = window_inner_width / 2;
  const int half_height = window_inner_height / 2;
  for (int step = 0; step < ZOOM_STEPS; ++step) {
    const int old_cell_size = round_half_even(cell_size_px);
    cell_size_px += static_cast<float>(wheel_delta) / WHEEL_NOTCH;
    if (cell_size_px < ZOOM_MIN_CELL_SIZE) cell_size_px = ZOOM_MIN_CELL_SIZE;
    if (cell_size_px > ZOOM_MAX_CELL_SIZE) cell_size_px = ZOOM_MAX_CELL_SIZE;
    draw_sheet_at_zoom();
    // The sheet point at the middle of the window stays in place.
    const double cell = cell_size_px;
    scroll_x = static_cast<std::int16_t>(
        round_half_even((scroll_x + half_width) * cell / old_cell_size - window_inner_width / 2.0));
    scroll_y = static_cast<std::int16_t>(
        round_half_even((scroll_y + half_height) * cell / old_cell_size - window_inner_height / 2.0));
    present_sheet_picture();
  }
}

}  // namespace veskaro
