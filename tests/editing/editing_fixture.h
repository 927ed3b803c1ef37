#pragma once
// Shared fixture of the editing tests: a fresh program with its main window, canvas, sheet
// picture, toolbar, status bar and menus, the start view (40 pixels per cell, cell 47, 48 near
// the middle), no redraw pause, an empty journal; and helpers that drive the carrying and
// dragging loops through scripted input.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/menus.h"
#include "app/model/keys.h"
#include "app/model/model.h"
#include "app/settings.h"
#include "app/startup.h"
#include "editing/editing.h"
#include "platform/platform.h"
#include "test_support.h"
#include "view/view.h"

namespace veskaro {

class EditingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_program_state();
    redraw_pause_ms = 0;
    ui_language = "englisch";
    carry_mode = std::string(KEY_STATIC_DATA);
    save_question_enabled = "nein";
    init_main_view_geometry();
    open_main_window();
    create_toolbar();
    create_status_bar();
    build_main_menu();
    set_menu_state(MENU_STATE_INITIAL);
    clear_grid_and_history();
    set_component_extent(0);
  }
  void TearDown() override {
    script_end();
    window_close(1);
  }

  // --- the sheet --------------------------------------------------------------------------

  // Writes a component's footprint and gives its anchor the fields given (not journalled).
  static void put(int x, int y, int code, const std::vector<std::pair<int, std::string>>& fields = {}) {
    ASSERT_TRUE(write_component_footprint(x, y, code));
    for (const auto& [k, v] : fields) component_data.set(x, y, k, v);
  }
  static int code_at(int x, int y) { return flow_sheet_grid[x][y]; }
  static const std::string& field(int x, int y, int k) { return component_data.get(x, y, k); }
  static CellGrid grid_copy() { return flow_sheet_grid; }

  // --- the mouse ----------------------------------------------------------------------------

  // The mouse position whose carrying target is the anchor cell (x, y) of `code`: the carried
  // picture, whose lower-right corner is drawn at the mouse x and 30 canvas pixels above the
  // mouse y, then covers the footprint's cells but for 10 pixels to the left.
  static ScriptEntry carry_at(int event, int code, int x, int y) {
    ScriptEntry e;
    e.code = event;
    e.mouse_x = static_cast<int>(x * cell_size_px + cell_size_px * footprint_columns(code) - 10) - scroll_x;
    e.mouse_y = static_cast<int>(y * cell_size_px + cell_size_px * footprint_rows(code) + 30) - scroll_y;
    return e;
  }
  // The mouse position at which a dragged block's lower-right cell lands on (x, y): the block's
  // picture ends at the mouse x and 35 canvas pixels above the mouse y, here 5 pixels past the
  // cell's lower-right corner.
  static ScriptEntry drop_at(int event, int x, int y) {
    ScriptEntry e;
    e.code = event;
    e.mouse_x = static_cast<int>((x + 1) * cell_size_px + 5) - scroll_x;
    e.mouse_y = static_cast<int>((y + 1) * cell_size_px + 35 + 5) - scroll_y;
    return e;
  }
  static ScriptEntry event_with(ScriptEntry e, int event) {
    e.code = event;
    return e;
  }

  // Script of one click that places a carried component at (x, y): the press, the "current
  // event" the loop takes right after it, the release and the event passed over after it.
  static void push_click(int code, int x, int y) {
    const ScriptEntry at = carry_at(EVENT_LEFT_DOWN, code, x, y);
    script_push(at);
    script_push(event_with(at, EVENT_MOUSE_MOVE));
    if (!is_multi_cell_code(code)) script_push(event_with(at, EVENT_LEFT_UP));
    script_push(event_with(at, EVENT_MOUSE_MOVE));
  }
  // A right click over the sheet, which ends carrying.
  static void push_right_click() {
    ScriptEntry e;
    e.code = EVENT_RIGHT_DOWN;
    e.mouse_x = 300;
    e.mouse_y = 300;
    script_push(e);
  }

  // --- carrying, as the main loop starts it -----------------------------------------------

  // Takes `code` from the palette and runs the carrying loop on the script pushed before.
  static void carry_from_palette(int code) {
    current_code = static_cast<std::int16_t>(code);
    clear_carry_buffer();
    set_component_extent(current_code);
    create_carried_component_sprite(current_code, "");
    place_carried_component(current_code, "");
  }
  // Picks up the component covering (x, y) as a click on the sheet does, and carries it.
  static void pick_up_and_carry(int x, int y) {
    find_component_anchor(x, y);
    current_code = found_code;
    const int ax = found_x;
    const int ay = found_y;
    update_data_state(ax, ay);
    copy_component_data_to_carry_buffer(ax, ay);
    set_component_extent(current_code);
    record_history_step(ax, ay, 0, current_code, 0, HISTORY_PICKED_UP, KEY_JUMP_TO_NEXT_STEP);
    clear_component_footprint(ax, ay, current_code);
    carried_data_state = carried_marker_text(component_data.get(ax, ay, FIELD_DATA_STATE));
    component_data.clear_cell(ax, ay);
    picked_from_sheet = std::string(KEY_PICKED_FROM_SHEET);
    create_carried_component_sprite(current_code, carried_data_state);
    place_carried_component(current_code, carried_data_state);
  }

  // --- the journal --------------------------------------------------------------------------

  static bool undo_enabled() {
    return !menu_is_item_disabled(MENU_UNDO) && !toolbar_is_button_disabled(MAIN_TOOLBAR, MENU_UNDO);
  }
  static bool redo_enabled() {
    return !menu_is_item_disabled(MENU_REDO) && !toolbar_is_button_disabled(MAIN_TOOLBAR, MENU_REDO);
  }
  // The kinds of the steps before history_step, oldest first (before any wrap).
  static std::vector<std::string> recorded_kinds() {
    std::vector<std::string> kinds;
    for (int s = 0; s < history_step; ++s) kinds.push_back(history_kind[s]);
    return kinds;
  }
};

}  // namespace veskaro
