// The blue selection and the block operations on it: mark all, delete the data of the blue
// components, cut and drag, copy and drag, delete; and setting a dragged block down.
#include <algorithm>
#include <string>
#include <vector>

#include "app/menus.h"
#include "app/model/keys.h"
#include "app/model/model.h"
#include "editing/editing.h"
#include "files/clipboard_records.h"
#include "platform/platform.h"
#include "app/startup.h"
#include "view/view.h"

namespace veskaro {

namespace {

// The bound a dropped block must keep: every cell it writes satisfies 1 <= cx, cx + w <= limit,
// 1 <= cy and cy + h <= limit.
constexpr int BLOCK_BOUND_LIMIT = 191;
// The dragged block's lower edge is drawn this many canvas pixels above the mouse y.
constexpr int BLOCK_LIFT = 35;

// The rectangle enclosing every blue cell: columns x0..x1, rows y0..y1.
struct SelectionRectangle {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
  int w() const { return x1 - x0 + 1; }
  int h() const { return y1 - y0 + 1; }
};

bool is_blue(int x, int y) { return component_data.get(x, y, FIELD_SELECTION_MARK) == KEY_SELECTED; }

// How far a lone anchor mark at the far edge widens the rectangle.
int extra_columns(int code) {
  return is_multi_cell_code(code) ? footprint_columns(code) - 1 : 0;
}
int extra_rows(int code) { return is_multi_cell_code(code) ? footprint_rows(code) - 1 : 0; }

SelectionRectangle selection_rectangle() {
  SelectionRectangle r;
  auto first_blue_column = [](bool from_left, int& hit_x, int& hit_y) {
    for (int n = 0; n <= GRID_MAX; ++n) {
      const int x = from_left ? n : GRID_MAX - n;
      for (int m = 0; m <= GRID_MAX; ++m) {
        const int y = from_left ? m : GRID_MAX - m;
        if (is_blue(x, y)) {
          hit_x = x;
          hit_y = y;
          return true;
        }
      }
    }
    return false;
  };
  auto first_blue_row = [](bool from_top, int& hit_x, int& hit_y) {
    for (int n = 0; n <= GRID_MAX; ++n) {
      const int y = from_top ? n : GRID_MAX - n;
      for (int m = 0; m <= GRID_MAX; ++m) {
        const int x = from_top ? m : GRID_MAX - m;
        if (is_blue(x, y)) {
          hit_x = x;
          hit_y = y;
          return true;
        }
      }
    }
    return false;
  };
  int hx = 0;
  int hy = 0;
  if (first_blue_column(true, hx, hy)) r.x0 = hx;
  if (first_blue_row(true, hx, hy)) r.y0 = hy;
  if (first_blue_column(false, hx, hy)) r.x1 = hx + extra_columns(flow_sheet_grid[hx][hy]);
  if (first_blue_row(false, hx, hy)) r.y1 = hy + extra_rows(flow_sheet_grid[hx][hy]);
  // The rectangle stays on the grid and within the block grid's offsets 1..200.
  r.x1 = std::min(std::max(r.x1, r.x0), std::min(GRID_MAX, r.x0 + GRID_MAX - 1));
  r.y1 = std::min(std::max(r.y1, r.y0), std::min(GRID_MAX, r.y0 + GRID_MAX - 1));
  return r;
}

// The data-state text the symbol of a cell is drawn with on the sheet: "mit Daten" for any of the
// three data states, "" for none; false (no symbol) for any other text.
bool sheet_marker_text(const std::string& state, std::string& text) {
  if (state.empty()) {
    text.clear();
    return true;
  }
  if (state == KEY_STATIC_DATA || state == KEY_DYNAMIC_DATA || state == KEY_STATIC_AND_DYNAMIC_DATA) {
    text = std::string(KEY_WITH_DATA);
    return true;
  }
  return false;
}

// Sprite 800: the blue symbols of the selected components of the rectangle.
void create_block_picture(const SelectionRectangle& r) {
  sprite_create(BLOCK_PICTURE_SPRITE, round_half_even(r.w() * cell_size_px), round_half_even(r.h() * cell_size_px));
  if (!sprite_exists(BLOCK_PICTURE_SPRITE)) return;
  draw_begin(sprite_get_draw_target(BLOCK_PICTURE_SPRITE));
  draw_set_mode(DRAW_MODE_OUTLINE);
  draw_set_colour(colour_compose(60, 80, 255));
  for (int y = r.y0; y <= r.y1; ++y)
    for (int x = r.x0; x <= r.x1; ++x) {
      if (!is_blue(x, y)) continue;
      const int code = flow_sheet_grid[x][y];
      if (!is_multi_cell_code(code) && !is_one_cell_code(code)) continue;  // no symbol of its own
      current_code = static_cast<std::int16_t>(code);
      set_component_extent(current_code);
      draw_component_symbol(round_half_even((x - r.x0) * cell_size_px), round_half_even((y - r.y0) * cell_size_px),
                            carried_marker_text(component_data.get(x, y, FIELD_DATA_STATE)));
    }
  draw_end();
}

void end_selection_menu() {
  if (selection_exists == KEY_SELECTION_EXISTS) {
    selection_exists.clear();
    set_menu_state(MENU_STATE_SELECTION_OFF);
  }
}

bool block_offset_valid(int i, int j) { return i >= 1 && i <= GRID_MAX && j >= 1 && j <= GRID_MAX; }

// Calls f(cx, cy) for every cell a component of block code `code` set down at (cx, cy) writes.
template <typename F>
void for_each_written_cell(int cx, int cy, int code, F f) {
  const int columns = is_multi_cell_code(code) ? footprint_columns(code) : 1;
  const int rows = is_multi_cell_code(code) ? footprint_rows(code) : 1;
  for (int dy = 0; dy < rows; ++dy)
    for (int dx = 0; dx < columns; ++dx) f(cx + dx, cy + dy);
}

// The full records of the cut cells by block offset, for putting a cancelled cut back unchanged.
struct CutRecord {
  int i;
  int j;
  ComponentRecord record;
};

// Sets the block down at (x, y): removals under every cell it writes, codes, data, journal.
// `saved` (a put-back) gives the full records to restore; otherwise the carry store gives them by
// the carry mode. The caller has made sure that every cell written lies on the grid.
void set_block_down(int x, int y, int w, int h, const std::vector<CutRecord>* saved) {
  mark_sheet_unsaved();
  struct Target {
    int cx;
    int cy;
    int code;
  };
  std::vector<Target> targets;
  for (int i = 1; i <= w; ++i)
    for (int j = 1; j <= h; ++j) {
      if (!block_offset_valid(i, j)) continue;
      const int b = block_code_grid[i][j];
      if (b > 0) targets.push_back({x + i - 1, y + j - 1, b});
    }
  // Removals: whatever covers a cell the block writes goes whole, journalled, unpainted.
  for (const Target& t : targets)
    for_each_written_cell(t.cx, t.cy, t.code, [](int cx, int cy) {
      if (cell_on_grid(cx, cy) && flow_sheet_grid[cx][cy] != 0) remove_component_at(cx, cy);
    });
  for (const Target& t : targets) write_component_footprint(t.cx, t.cy, t.code);
  if (saved) {
    for (const Target& t : targets) component_data.clear_cell(t.cx, t.cy);
    for (const CutRecord& c : *saved) {
      const int cx = x + c.i - 1;
      const int cy = y + c.j - 1;
      if (!cell_on_grid(cx, cy)) continue;
      for (int k = 0; k < FIELD_COUNT; ++k)
        if (k != FIELD_SELECTION_MARK) component_data.set(cx, cy, k, c.record[k]);
    }
  } else {
    copy_carry_buffer_to_block(x, y, w, h);
  }
  for (const Target& t : targets)
    record_history_step(t.cx, t.cy, 0, 0, t.code, HISTORY_INSTALLED, KEY_JUMP_TO_NEXT_STEP);
}

// The drag loop of a w x h block: sprite 800 follows the mouse until a left click drops the block
// where it fits the bound, or a right click, event 1057, Escape or the palette margin cancels.
// Returns true when the block was dropped.
bool drag_block(int w, int h) {
  for (;;) {
    const int mx = window_get_cursor_x(VIEW_MAIN_WINDOW);
    const int my = window_get_cursor_y(VIEW_MAIN_WINDOW);
    sprite_blit(VIEW_MAIN_WINDOW, SHEET_PICTURE, -scroll_x, -scroll_y);
    sprite_blit_keyed(VIEW_MAIN_WINDOW, BLOCK_PICTURE_SPRITE, round_half_even(mx - w * cell_size_px),
                      round_half_even(my - h * cell_size_px - BLOCK_LIFT));
    screen_present(VIEW_MAIN_WINDOW);
    if (event_code == EVENT_RIGHT_DOWN || event_code == EVENT_TOOLBAR_RELAYOUT || keyboard_is_key_down(KEY_ESCAPE) ||
        mx > window_inner_width - PALETTE_MARGIN)
      return false;
    if (event_code == EVENT_LEFT_DOWN) {
      // The block lands on the cells its picture covers where it is shown: its top-left cell is
      // the one nearest to the picture's top-left corner on the sheet. A block that does not
      // fit the bound as a whole is not dropped; the drag goes on.
      const int x = nearest_cell(mx - w * cell_size_px + scroll_x);
      const int y = nearest_cell(my - h * cell_size_px - BLOCK_LIFT + scroll_y);
      if (block_fits_bound(x, y, w, h)) {
        place_block(x, y, w, h);
        return true;
      }
    }
    event_code = event_wait();
  }
}

}  // namespace

bool block_fits_bound(int x, int y, int w, int h) {
  bool fits = true;
  for (int i = 1; i <= w && fits; ++i)
    for (int j = 1; j <= h && fits; ++j) {
      if (!block_offset_valid(i, j)) continue;
      const int b = block_code_grid[i][j];
      if (b <= 0) continue;
      for_each_written_cell(x + i - 1, y + j - 1, b, [&](int cx, int cy) {
        if (cx < 1 || cx + w > BLOCK_BOUND_LIMIT || cy < 1 || cy + h > BLOCK_BOUND_LIMIT) fits = false;
      });
    }
  return fits;
}

int place_block(int x, int y, int w, int h) {
  if (!block_fits_bound(x, y, w, h)) return 0;
  set_block_down(x, y, w, h, nullptr);
  return 0;
}

int mark_component_selected(int x, int y) {
  if (!cell_on_grid(x, y)) return 0;
  const int code = flow_sheet_grid[x][y];
  if (!is_multi_cell_code(code) && !is_one_cell_code(code)) return 0;
  const int columns = footprint_columns(code);
  const int rows = footprint_rows(code);
  for (int dy = 0; dy < rows; ++dy)
    for (int dx = 0; dx < columns; ++dx)
      if (cell_on_grid(x + dx, y + dy)) component_data.set(x + dx, y + dy, FIELD_SELECTION_MARK, KEY_SELECTED);
  return 0;
}

int select_all_components() {
  auto occupied = [](int x, int y) { return flow_sheet_grid[x][y] > 0; };
  int low_x = 0, low_y = 0, high_x = 0, high_y = 0;
  auto scan = [&](bool columns_first, bool forward) {
    for (int n = 0; n <= GRID_MAX; ++n)
      for (int m = 0; m <= GRID_MAX; ++m) {
        const int a = forward ? n : GRID_MAX - n;
        const int b = forward ? m : GRID_MAX - m;
        const int x = columns_first ? a : b;
        const int y = columns_first ? b : a;
        if (occupied(x, y)) return columns_first ? x : y;
      }
    return 0;
  };
  low_x = scan(true, true);
  low_y = scan(false, true);
  high_x = scan(true, false);
  high_y = scan(false, false);
  if (high_x > 0 && high_y > 0) {
    selection_exists = std::string(KEY_SELECTION_EXISTS);
    set_menu_state(MENU_STATE_SELECTION_ON);
  }
  draw_begin(sprite_get_draw_target(SHEET_PICTURE));
  draw_set_mode(DRAW_MODE_OUTLINE);
  draw_set_colour(colour_compose(100, 100, 255));
  for (int y = low_y; y <= high_y; ++y)
    for (int x = low_x; x <= high_x; ++x) {
      if (!occupied(x, y)) continue;
      find_component_anchor(x, y);
      current_code = found_code;
      set_component_extent(current_code);
      std::string text;
      if (sheet_marker_text(component_data.get(found_x, found_y, FIELD_DATA_STATE), text))
        draw_component_symbol(round_half_even(found_x * cell_size_px), round_half_even(found_y * cell_size_px), text);
      mark_component_selected(x, y);
    }
  draw_end();
  present_sheet_picture();
  return 0;
}

int delete_data_of_selection() {
  const SelectionRectangle r = selection_rectangle();
  end_selection_menu();
  // Emptied values are work a save would have kept; the blue mark alone is not.
  bool emptied = false;
  for (int y = r.y0; y <= r.y1; ++y)
    for (int x = r.x0; x <= r.x1; ++x) {
      if (!is_blue(x, y)) continue;
      for (int k = 0; k < FIELD_COUNT; ++k)
        if (k != FIELD_SELECTION_MARK && !component_data.get(x, y, k).empty()) emptied = true;
      component_data.clear_cell(x, y);
    }
  if (emptied) mark_sheet_unsaved();
  redraw_flowsheet();
  return 0;
}

int move_selection() {
  const SelectionRectangle r = selection_rectangle();
  create_block_picture(r);
  end_selection_menu();
  transfer_store.clear();
  copy_block_data_to_carry_buffer(r.x0, r.y0, r.w(), r.h());

  clear_cell_grid(block_code_grid);
  struct CutCell {
    int x;
    int y;
    int code;
  };
  std::vector<CutCell> cut;
  std::vector<CutRecord> saved;
  for (int y = r.y0; y <= r.y1; ++y)
    for (int x = r.x0; x <= r.x1; ++x) {
      if (!is_blue(x, y)) continue;
      const int code = flow_sheet_grid[x][y];
      record_history_step(x, y, 0, code, 0, HISTORY_PICKED_UP, KEY_JUMP_TO_NEXT_STEP);
      block_code_grid[x - r.x0 + 1][y - r.y0 + 1] = static_cast<ComponentCode>(code);
      cut.push_back({x, y, code});
      if (const ComponentRecord* record = component_data.find(x, y))
        saved.push_back({x - r.x0 + 1, y - r.y0 + 1, *record});
    }
  for (const CutCell& c : cut) {
    clear_component_footprint(c.x, c.y, c.code);
    component_data.clear_cell(c.x, c.y);
  }
  redraw_flowsheet();

  if (!drag_block(r.w(), r.h())) {
    // Cancelled: the block goes back where it came from, whole and with its full records.
    set_block_down(r.x0, r.y0, r.w(), r.h(), &saved);
  }
  selection_exists.clear();
  redraw_flowsheet();
  close_history_action();
  return 0;
}

int copy_selection() {
  const SelectionRectangle r = selection_rectangle();
  create_block_picture(r);
  transfer_store.clear();
  copy_block_data_to_carry_buffer(r.x0, r.y0, r.w(), r.h());

  clear_cell_grid(block_code_grid);
  for (int y = r.y0; y <= r.y1; ++y)
    for (int x = r.x0; x <= r.x1; ++x) {
      if (!is_blue(x, y)) continue;
      block_code_grid[x - r.x0 + 1][y - r.y0 + 1] = flow_sheet_grid[x][y];
      component_data.set(x, y, FIELD_SELECTION_MARK, "");
    }
  copy_block_to_clipboard(r.x0, r.y0, r.x1, r.y1);
  // The blue commands are greyed once the clipboard holds the records, so that the menu state,
  // which reads the clipboard, enables Paste at once.
  end_selection_menu();

  drag_block(r.w(), r.h());  // cancelled: nothing is placed
  selection_exists.clear();
  redraw_flowsheet();
  close_history_action();
  return 0;
}

int delete_selection() {
  const SelectionRectangle r = selection_rectangle();
  mark_sheet_unsaved();
  for (int y = r.y0; y <= r.y1; ++y)
    for (int x = r.x0; x <= r.x1; ++x) {
      if (!is_blue(x, y)) continue;
      const int code = flow_sheet_grid[x][y];
      record_history_step(x, y, 0, code, 0, HISTORY_PICKED_UP, KEY_JUMP_TO_NEXT_STEP);
      clear_component_footprint(x, y, code);
      component_data.clear_cell(x, y);
    }
  redraw_flowsheet();
  close_history_action();
  toolbar_set_button_disabled(MAIN_TOOLBAR, MENU_UNDO, false);
  selection_exists.clear();
  set_menu_state(MENU_STATE_SELECTION_OFF);
  return 0;
}

}  // namespace veskaro
