// The branches of the main loop that connect the sheet to the rest of the program: drops, keys
// (Shift marking, Delete), marking by dragging, and the right button (palette selection dialog,
// selection popup or data window).
#include <string>

#include "app/dialogs.h"
#include "app/event_loop.h"
#include "app/menus.h"
#include "app/model/keys.h"
#include "app/model/model.h"
#include "app/startup.h"
#include "datawindow/data_window.h"
#include "editing/component_colour.h"
#include "editing/editing.h"
#include "files/clipboard_records.h"
#include "files/flowsheet_file.h"
#include "platform/platform.h"
#include "view/view.h"

namespace veskaro {

namespace {

int mouse_x() { return window_get_cursor_x(WIN_MAIN); }
int mouse_y() { return window_get_cursor_y(WIN_MAIN); }

bool selection_is_on() { return selection_exists == KEY_SELECTION_EXISTS; }

// Events that end the data-window branch; after any other ending event (a right click on the
// main window, a palette button, a toolbar relayout) the component under the mouse gets its
// data window at once.
bool ends_data_window_branch(int event) {
  return event == EVENT_LEFT_UP || event == EVENT_CLOSE || event == EVENT_MIDDLE_DOWN;
}

// Marks components until the left button is released: every event taken, the release included,
// marks the component under the mouse.
void mark_until_left_release() {
  do {
    event_code = event_wait();
    select_component_under_mouse();
  } while (event_code != EVENT_LEFT_UP);
  set_menu_state(MENU_STATE_SELECTION_ON);
}

// Opens the data window of the component under the mouse, again for
// each right click on another component that ends it.
void open_data_windows_under_mouse() {
  for (;;) {
    const MouseCell cell = cell_under_mouse(mouse_x(), mouse_y());
    if (code_at_mouse_cell(cell) <= 0) return;
    find_component_anchor(cell.x, cell.y);
    current_code = found_code;
    current_cell_x = found_x;
    current_cell_y = found_y;
    run_component_data_window(current_cell_x, current_cell_y);
    if (ends_data_window_branch(event_code)) return;
  }
}

}  // namespace

void handle_drop() {
  const int format = drop_format();
  if (format == DROP_TEXT)
    import_components_from_text(SOURCE_DROP);
  else if (format == DROP_FILES)
    open_dropped_flowsheet();
}

void handle_key_down() {
  if (keyboard_is_key_down(KEY_SHIFT)) {
    // Marking with Shift held lasts until a key is released; that release is consumed. When
    // Shift is found up without its release (it was let go while another window had the
    // keyboard), the marking ends too and the event at hand is handled as the main loop would.
    for (;;) {
      event_code = event_wait();
      if (event_code == EVENT_KEY_UP) break;
      if (!keyboard_is_key_down(KEY_SHIFT)) {
        handle_main_loop_event();
        break;
      }
      if (event_code == EVENT_LEFT_DOWN) mark_until_left_release();
    }
  }
  if (keyboard_is_key_down(KEY_DELETE) && selection_is_on()) delete_selection();
}

void clear_selection_for_press() {
  if (!selection_is_on()) return;
  selection_exists.clear();
  set_menu_state(MENU_STATE_SELECTION_OFF);
  for (int x = 0; x <= GRID_MAX; ++x)
    for (int y = 0; y <= GRID_MAX; ++y)
      if (component_data.find(x, y) != nullptr) component_data.set(x, y, FIELD_SELECTION_MARK, "");
  redraw_flowsheet();
}

void drag_marking() {
  select_component_under_mouse();  // where the first move went
  mark_until_left_release();
}

void select_component_under_mouse() {
  const MouseCell cell = cell_under_mouse(mouse_x(), mouse_y());
  if (code_at_mouse_cell(cell) <= 0) return;
  find_component_anchor(cell.x, cell.y);
  current_code = found_code;
  current_cell_x = found_x;
  current_cell_y = found_y;
  set_component_extent(current_code);
  draw_component_in_colour(current_cell_x, current_cell_y, COLOUR_BLUE);
  mark_component_selected(current_cell_x, current_cell_y);
  selection_exists = std::string(KEY_SELECTION_EXISTS);
}

void handle_right_button() {
  if (in_palette_margin(mouse_x())) {
    show_palette_families_dialog();
    event_code = 0;
    return;
  }
  if (selection_is_on()) {
    // The chosen item arrives later as a menu event.
    menu_show_popup(SELECTION_POPUP_MENU, WIN_MAIN);
    event_code = 0;
    return;
  }
  open_data_windows_under_mouse();
}

}  // namespace veskaro
