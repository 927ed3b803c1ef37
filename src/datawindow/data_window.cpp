// The data window of one component: layout, event loop and write-back.
#include "datawindow/data_window.h"

#include <algorithm>
#include <vector>

#include "app/commands.h"
#include "app/menus.h"
#include "app/model/model.h"
#include "app/settings.h"
#include "datawindow/calculation_run.h"
#include "editing/component_colour.h"
#include "editing/editing.h"
#include "platform/platform.h"
#include "values/units.h"

namespace veskaro {

int data_window_x = 0;
int data_window_y = 0;

namespace {

// Kinds of a row: a plain value, a Calculate button or a Show button. The medium row is a
// separate flag of the family.
enum RowKind { ROW_PLAIN, ROW_CALCULATE, ROW_SHOW };

struct Row {
  int field;
  RowKind kind;
};

struct Family {
  int first_code;
  int last_code;
  int width;
  int height;
  bool medium;
  std::vector<Row> rows;  // top to bottom
  bool keypad;
};

constexpr Row P(int k) { return {k, ROW_PLAIN}; }
constexpr Row C(int k) { return {k, ROW_CALCULATE}; }
constexpr Row S(int k) { return {k, ROW_SHOW}; }

// The families of the data window, tested in this order; the first match wins.
const std::vector<Family>& families() {
  static const std::vector<Family> table = {
      {101, 101, 420, 160, false, {P(2), P(3), P(9), P(11), P(12), P(18)}, true},
      {121, 121, 610, 220, false, {P(2), P(3), P(9), P(11), P(12), P(18), C(13), C(10), C(14)}, true},
      {151, 151, 610, 120, false, {C(13), C(10), C(14), P(20)}, true},
      {181, 181, 420, 160, false, {P(2), P(3), P(9), P(11), P(12), P(18)}, true},
      {201, 230, 610, 110, false, {C(13), C(10), C(14)}, true},
      {231, 235, 610, 110, false, {C(14)}, true},
      {241, 245, 610, 110, false, {C(14)}, true},
      {250, 299, 610, 110, false, {C(13), C(10), C(14)}, true},
      {311, 314, 610, 120, true, {P(4), C(21), C(22)}, true},
      {331, 334, 610, 120, true, {P(4), C(21), C(22)}, true},
      {351, 354, 610, 140, true, {P(24), P(25), C(21), C(22)}, true},
      {371, 374, 610, 140, true, {P(24), P(25), C(21), C(22)}, true},
      {401, 404, 610, 120, false, {C(7), C(15)}, true},
      {411, 416, 610, 120, false, {C(7), C(15)}, true},
      {421, 424, 610, 120, false, {C(7), C(15)}, true},
      {431, 434, 610, 120, false, {C(7), C(15)}, true},
      {441, 444, 610, 120, false, {C(7), C(15)}, true},
      {451, 454, 610, 120, false, {C(7), C(15)}, true},
      {461, 464, 420, 120, false, {P(26), P(27)}, true},
      {471, 472, 420, 40, false, {}, false},
      {481, 482, 420, 40, false, {}, false},
      {501, 502, 610, 300, true,
       {C(1), C(3), C(4), C(5), C(6), P(8), P(9), P(11), P(12), P(18), P(15), P(16)}, true},
      {511, 514, 610, 120, false, {C(2)}, true},
      {611, 614, 610, 280, true, {C(2), C(3), C(4), C(5), S(9), S(11), S(12), S(17), S(18), S(19), S(20)}, true},
      {621, 624, 610, 280, true, {C(2), C(3), C(4), C(5), S(9), S(11), S(12), S(17), S(18), S(19), S(20)}, true},
  };
  return table;
}

const Family* family_of(int code) {
  for (const Family& f : families())
    if (code >= f.first_code && code <= f.last_code) return &f;
  return nullptr;
}

// The pairs of fields 30 and 31 that the medium list entries 0..5 stand for.
struct MediumEntry {
  std::string_view medium;
  std::string_view state;
};
constexpr MediumEntry MEDIUM_ENTRIES[] = {
    {"", ""},
    {MEDIUM_WATER, STATE_WATER},
    {MEDIUM_WATER, STATE_CONDENSATE},
    {MEDIUM_WATER, STATE_SATURATED_STEAM},
    {MEDIUM_THERMAL_OIL, STATE_WATER},
    {MEDIUM_AIR, STATE_GAS},
};
constexpr int MEDIUM_ENTRY_COUNT = 6;

// Codes that have a data window at all: the pipe crossings, elbows and measuring points have
// none.
bool code_has_data_window(int code) {
  return (code >= 100 && code <= 499) || (code >= 501 && code <= 502) || (code >= 511 && code <= 514) ||
         (code >= 611 && code <= 624);
}

std::string_view calculate_word() {
  if (ui_language == KEY_LANGUAGE_GERMAN) return "Berechne ";
  if (ui_language == KEY_LANGUAGE_SPANISH) return "Calcular ";
  return "Calculate ";
}

std::string_view show_word() {
  if (ui_language == KEY_LANGUAGE_GERMAN) return "Zeige ";
  if (ui_language == KEY_LANGUAGE_SPANISH) return "Mostrar ";
  return "Show ";
}

std::string replace_commas(std::string text) {
  std::replace(text.begin(), text.end(), ',', '.');
  return text;
}

void remember_data_window_position() {
  if (!window_exists(WIN_DATA)) return;
  data_window_x = window_get_left(WIN_DATA);
  data_window_y = window_get_top(WIN_DATA);
}

// Stores the medium pair of list entry `entry` into the component at (x, y).
void store_medium_entry(int x, int y, int entry) {
  if (entry < 0 || entry >= MEDIUM_ENTRY_COUNT) return;
  store_entered_field(x, y, FIELD_MEDIUM, MEDIUM_ENTRIES[entry].medium);
  store_entered_field(x, y, FIELD_STATE, MEDIUM_ENTRIES[entry].state);
}

// Applies a keypad key to the value field the keypad edits and gives that field the focus.
void press_keypad_key(int field_control, int button) {
  control_set_text(field_control, apply_keypad_key(control_get_text(field_control), button));
  control_set_focus(field_control);
}

// Input from the main window means the user is there, also while the desktop has not yet
// reported the main window as the active one (that report may come after the click).
bool main_window_in_front() {
  return window_get_foreground() == 1 || event_get_source_window() == 1;
}

bool escape_pressed() {
  // Read the latch every time so that a press seen while held does not count again later.
  const bool latched = keyboard_escape_pressed_since_last_query();
  return keyboard_is_key_down(KEY_ESCAPE) || latched;
}

// A Calculate or Show button: the window's values are stored, then the calculation run tests
// the sheet and calls the routine of the pressed row.
void run_calculation_button(int x, int y, int button) {
  store_component_data_window(x, y);
  run_calculation(button);
}

}  // namespace

std::string apply_keypad_key(const std::string& text, int button) {
  if (button >= KEYPAD_FIRST && button <= KEYPAD_FIRST + 9) return text + static_cast<char>('0' + button - KEYPAD_FIRST);
  switch (button) {
    case KEYPAD_POINT: return text + ".";
    case KEYPAD_MINUS: return text + "-";
    case KEYPAD_CLEAR: return "";
    case KEYPAD_BACK: return text.empty() ? text : text.substr(0, text.size() - 1);
    default: return text;
  }
}

std::string data_window_unit_label(int k) {
  switch (k) {
    case FIELD_ZETA: return unit_zeta;
    case FIELD_PIPE_ROUGHNESS: return unit_roughness;
    case FIELD_ADIABATIC_EXPONENT: return unit_adiabatic_exponent;
    default: break;
  }
  const UnitGroup group = field_unit_group(k);
  return group == UNIT_GROUP_NONE ? std::string() : unit_label_setting(group);
}

void create_number_keypad(int window, int first, int dx) {
  struct Key {
    int number;
    const char* caption;
    int x, y, w;
  };
  static const Key keys[] = {
      {2812, "del", 320, 4, 37}, {2813, "<--", 357, 4, 38}, {2807, "7", 320, 24, 25}, {2808, "8", 345, 24, 25},
      {2809, "9", 370, 24, 25},  {2804, "4", 320, 44, 25},  {2805, "5", 345, 44, 25}, {2806, "6", 370, 44, 25},
      {2801, "1", 320, 64, 25},  {2802, "2", 345, 64, 25},  {2803, "3", 370, 64, 25}, {2800, "0", 320, 84, 25},
      {2810, ".", 345, 84, 25},  {2811, "--", 370, 84, 25},
  };
  for (const Key& key : keys)
    control_create_button(window, first + key.number - KEYPAD_FIRST, dx + key.x, key.y, key.w, 20, key.caption);
}

void add_medium_combo_box() {
  control_create_label(WIN_DATA, DATA_MEDIUM_LABEL, 10, 28, 130, 20, field_label(FIELD_MEDIUM));
  control_create_dropdown(WIN_DATA, DATA_MEDIUM_LIST, 140, 24, 100, 20);
  dropdown_add(DATA_MEDIUM_LIST, "");
  for (int entry = 1; entry < MEDIUM_ENTRY_COUNT; ++entry)
    dropdown_add(DATA_MEDIUM_LIST,
                 medium_name(std::string(MEDIUM_ENTRIES[entry].medium), std::string(MEDIUM_ENTRIES[entry].state)));

  const std::string& medium = component_data.get(current_cell_x, current_cell_y, FIELD_MEDIUM);
  const std::string& state = component_data.get(current_cell_x, current_cell_y, FIELD_STATE);
  int selected = -1;
  if (medium.empty()) {
    selected = 0;
  } else {
    for (int entry = 1; entry < MEDIUM_ENTRY_COUNT; ++entry)
      if (medium == MEDIUM_ENTRIES[entry].medium && state == MEDIUM_ENTRIES[entry].state) selected = entry;
  }
  dropdown_select(DATA_MEDIUM_LIST, selected);
}

void build_component_data_window(int x, int y) {
  current_code = flow_sheet_grid[x][y];
  const Family* family = family_of(current_code);
  if (family) {
    window_open_owned(WIN_DATA, data_window_x, data_window_y, family->width, family->height,
                      component_name(current_code), WINDOW_CAPTION | WINDOW_CLOSE_BOX, 1);
    control_create_label(WIN_DATA, DATA_LABEL_BASE, 10, 8, 130, 20, field_label(FIELD_ITEM_NUMBER));
    control_create_string(WIN_DATA, DATA_VALUE_BASE, 140, 4, 160, 20, component_data.get(x, y, FIELD_ITEM_NUMBER));
    int row_y = 24;
    if (family->medium) {
      add_medium_combo_box();
      row_y = 44;
    }
    for (const Row& row : family->rows) {
      const int k = row.field;
      control_create_label(WIN_DATA, DATA_LABEL_BASE + k, 10, row_y + 4, 130, 20, field_label(k));
      format_field_in_display_unit(x, y, k);
      control_create_string(WIN_DATA, DATA_VALUE_BASE + k, 140, row_y, 80, 20, result_text, true);
      control_create_label(WIN_DATA, DATA_UNIT_BASE + k, 230, row_y + 4, 120, 20, data_window_unit_label(k));
      if (row.kind != ROW_PLAIN) {
        const std::string_view word = row.kind == ROW_CALCULATE ? calculate_word() : show_word();
        control_create_button(WIN_DATA, DATA_BUTTON_BASE + k, 420, row_y, 180, 20, std::string(word) + field_label(k),
                              true);
      }
      row_y += 20;
    }
    if (family->keypad) create_number_keypad(WIN_DATA, KEYPAD_FIRST, 0);
  }
  data_window_field = 0;
}

void store_component_data_window(int x, int y) {
  const Family* family = family_of(flow_sheet_grid[x][y]);
  if (!family || !window_exists(WIN_DATA)) return;
  store_entered_field(x, y, FIELD_ITEM_NUMBER, control_get_text(DATA_VALUE_BASE));
  const bool pipe = flow_sheet_grid[x][y] == 501 || flow_sheet_grid[x][y] == 502;
  for (const Row& row : family->rows) {
    const int k = row.field;
    const std::string text = replace_commas(control_get_text(DATA_VALUE_BASE + k));
    format_field_in_display_unit(x, y, k);
    if (text == result_text) continue;
    parse_value_in_display_unit(k, text);
    store_entered_field(x, y, k, result_text);
    if (pipe) data_window_changed = KEY_DATA_CHANGED;
  }
}

void store_entered_field(int x, int y, int k, std::string_view value) {
  if (component_data.get(x, y, k) == value) return;
  component_data.set(x, y, k, value);
  mark_sheet_unsaved();
}

void snapshot_component_fields(int x, int y) {
  for (int k : TRANSFER_FIELDS) data_window_snapshot[k] = component_data.get(x, y, k);
}

void run_component_data_window(int x, int y) {
  data_window_changed = KEY_DATA_UNCHANGED;
  current_cell_x = static_cast<std::int16_t>(x);
  current_cell_y = static_cast<std::int16_t>(y);
  current_code = flow_sheet_grid[x][y];
  if (!code_has_data_window(current_code)) {
    if (window_exists(WIN_DATA)) window_close(WIN_DATA);
    event_code = EVENT_LEFT_UP;
    return;
  }
  update_data_state(x, y);
  draw_component_in_colour(x, y, COLOUR_RED);
  if (data_window_x == 0 && data_window_y == 0) {
    data_window_x = window_get_left(1) + window_get_inner_width(1) / 2 - 160;
    data_window_y = window_get_top(1) + window_get_inner_height(1) - 240;
  }
  snapshot_component_fields(x, y);
  set_menu_state(MENU_STATE_DATA_WINDOW_OPENED);
  build_component_data_window(x, y);
  // Only an Escape pressed while the window is open ends it, not one pressed before on the main
  // window, in a menu or in a question.
  keyboard_forget_escape();

  // A click on a control of this window that arrives right after a focus loss (when no repaint
  // came between them) is kept for the next pass instead of being lost.
  bool click_pending = false;
  for (;;) {
    if (!click_pending) event_code = event_wait();
    click_pending = false;
    const int source = event_get_source_id();
    const bool focus_lost = event_code == EVENT_CONTROL && event_get_subkind() == CONTROL_FOCUS_LOST;
    if (event_code == EVENT_CONTROL && !focus_lost) {
      if (source == DATA_MEDIUM_LIST) {
        store_medium_entry(x, y, dropdown_get_selected(DATA_MEDIUM_LIST));
        event_code = 0;
      } else if (source >= 2601 && source <= 2698) {
        run_calculation_button(x, y, source);
      } else if (source >= KEYPAD_FIRST && source <= KEYPAD_BACK) {
        press_keypad_key(DATA_VALUE_BASE + data_window_field, source);
      }
    }
    if (escape_pressed()) {
      store_component_data_window(x, y);
      event_code = EVENT_LEFT_UP;
      break;
    }
    if (event_code == EVENT_CLOSE) {
      store_component_data_window(x, y);
      break;
    }
    int examined_source = source;
    if (focus_lost) {
      data_window_field = static_cast<std::int16_t>(source - DATA_VALUE_BASE);
      store_component_data_window(x, y);
      event_code = event_wait();
      examined_source = event_get_source_id();
      if (event_code == EVENT_CONTROL && event_get_subkind() != CONTROL_FOCUS_LOST &&
          event_get_source_window() == WIN_DATA) {
        click_pending = true;
        continue;
      }
      // The repaint that follows every focus loss only makes room for the click that moved the
      // focus: that click comes next and decides. Other input in its place counts as a click
      // elsewhere.
      if (event_code == EVENT_TIMER || event_code == EVENT_MOUSE_MOVE || event_code == EVENT_RIGHT_UP)
        event_code = EVENT_RIGHT_DOWN;
    }
    if (!main_window_in_front()) continue;
    if (event_code == EVENT_MENU) {
      store_component_data_window(x, y);
      dispatch_menu_command();
      remember_data_window_position();
      build_component_data_window(x, y);
      draw_component_in_colour(x, y, COLOUR_RED);
      continue;
    }
    if (event_code == EVENT_LEFT_UP || event_code == EVENT_RIGHT_DOWN || event_code == EVENT_MIDDLE_DOWN ||
        event_code == EVENT_TOOLBAR_RELAYOUT)
      break;
    if (event_code == EVENT_CONTROL && examined_source >= 101 && examined_source <= 998) break;
  }

  remember_data_window_position();
  update_data_state(x, y);
  if (data_window_changed == KEY_DATA_CHANGED)
    record_history_step(x, y, 0, 0, 0, std::string(HISTORY_DATA_WINDOW_CHANGED), "");
  draw_component_in_colour(x, y, COLOUR_WHITE);
  window_close(WIN_DATA);
  set_menu_state(MENU_STATE_DATA_WINDOW_CLOSED);
  screen_present(1);
}

}  // namespace veskaro
