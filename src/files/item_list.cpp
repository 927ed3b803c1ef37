// The item list: building the report, its window and saving it.
#include "files/item_list.h"

#include <array>
#include <vector>

#include "app/language.h"
#include "app/messages.h"
#include "app/model/model.h"
#include "app/settings.h"
#include "files/load_checks.h"
#include "platform/platform.h"
#include "values/units.h"

namespace veskaro {

// Set by build_item_list_text as two line ends followed by one block per listed component;
// show_item_list_window puts it into the editor again after each size change, and save_item_list
// writes it as the last element of the file.
std::string item_list_text;
// show_item_list_window reads x and y both being 0 as "not yet placed" and then uses the main
// window's top-left corner; remember_item_list_geometry overwrites all four values after every
// event of the window.
std::int16_t item_list_window_x = 0;
std::int16_t item_list_window_y = 0;
std::int16_t item_list_window_width = 0;
std::int16_t item_list_window_height = 0;

namespace {

// The owner of the item-list window, disabled while the list is open and enabled again before the
// list window closes.
constexpr int MAIN_WINDOW_NUMBER = 1;
constexpr std::string_view LINE_END = "\r\n";
constexpr std::string_view INDENT = "        ";  // eight blanks in front of every report line
// Labels are padded with blanks to 30 characters and values to 15, so values end in one column;
// for example the label "Pressure" (8 characters) gets 22 blanks, and the value "1.5" gets 12
// blanks in front of it.
constexpr int NAME_WIDTH = 30;
constexpr int VALUE_WIDTH = 15;
// The rule under each heading, and the rule in the saved file, is this many dashes after INDENT.
constexpr int RULE_LENGTH = 52;
constexpr std::string_view NUMBER_MARK = " Nr   ";
// The medium name follows this separator directly, left-aligned, while field values are
// right-aligned after VALUE_SEPARATOR.
constexpr std::string_view MEDIUM_SEPARATOR = " :     ";
constexpr std::string_view VALUE_SEPARATOR = " :";
constexpr std::string_view UNIT_SEPARATOR = "  ";
// The unit column of zeta of pipes and of the adiabatic exponent of inlets and outlets.
constexpr std::string_view NO_UNIT_DASH = "-";
// Marks the end of ItemListRow::fields; item_block stops at the first one.
constexpr int NO_FIELD = -1;

// One listed family: the cell codes it covers, the code whose name it carries, whether a medium
// line comes first, its quantities in order, and whether the unit-less quantities show "-".
struct ItemListRow {
  // first_code and last_code bound an inclusive range of cell codes; codes outside every range are
  // not listed.
  int first_code;
  int last_code;
  // May differ from first_code, for example 221 is listed under the name of 201 and 281 under that
  // of 251.
  int name_code;
  bool medium_line;
  // Affects only the unit shown for FIELD_ZETA; FIELD_ADIABATIC_EXPONENT shows "-" either way.
  bool unitless_dash;
  // When all 12 slots are used, as in the 501 row, there is no NO_FIELD and the loop ends with the
  // array.
  std::array<int, 12> fields;  // NO_FIELD after the last
};

#define Q(...) std::array<int, 12>{__VA_ARGS__}
constexpr int N = NO_FIELD;
// No two ranges overlap, so a code matches at most one row; the 471 and 481 rows have no
// quantities and produce only a heading and a rule.
constexpr ItemListRow ITEM_LIST_ROWS[] = {
    {101, 101, 101, false, false, Q(2, 3, 9, 11, 12, 18, N, N, N, N, N, N)},
    {121, 121, 121, false, false, Q(2, 3, 9, 11, 12, 18, 13, 10, 14, N, N, N)},
    {151, 151, 151, false, false, Q(13, 10, 14, 20, N, N, N, N, N, N, N, N)},
    {181, 181, 181, false, false, Q(2, 3, 9, 11, 12, 18, N, N, N, N, N, N)},
    {201, 201, 201, false, false, Q(13, 10, 14, N, N, N, N, N, N, N, N, N)},
    {221, 221, 201, false, false, Q(13, 10, 14, N, N, N, N, N, N, N, N, N)},
    {231, 235, 231, false, false, Q(14, N, N, N, N, N, N, N, N, N, N, N)},
    {241, 245, 241, false, false, Q(14, N, N, N, N, N, N, N, N, N, N, N)},
    {251, 251, 251, false, false, Q(13, 10, 14, 20, N, N, N, N, N, N, N, N)},
    {281, 281, 251, false, false, Q(13, 10, 14, 20, N, N, N, N, N, N, N, N)},
    {311, 314, 311, true, false, Q(4, 21, 22, N, N, N, N, N, N, N, N, N)},
    {331, 334, 331, true, false, Q(4, 21, 22, N, N, N, N, N, N, N, N, N)},
    {351, 354, 351, true, false, Q(24, 25, 21, 22, N, N, N, N, N, N, N, N)},
    {371, 374, 371, true, false, Q(24, 25, 21, 22, N, N, N, N, N, N, N, N)},
    {401, 404, 401, false, false, Q(7, 15, N, N, N, N, N, N, N, N, N, N)},
    {411, 416, 411, false, false, Q(7, 15, N, N, N, N, N, N, N, N, N, N)},
    {421, 424, 421, false, false, Q(7, 15, N, N, N, N, N, N, N, N, N, N)},
    {431, 434, 431, false, false, Q(7, 15, N, N, N, N, N, N, N, N, N, N)},
    {441, 444, 441, false, false, Q(7, 15, N, N, N, N, N, N, N, N, N, N)},
    {451, 454, 451, false, false, Q(7, 15, N, N, N, N, N, N, N, N, N, N)},
    {461, 464, 461, false, false, Q(26, 27, N, N, N, N, N, N, N, N, N, N)},
    {471, 472, 471, false, false, Q(N, N, N, N, N, N, N, N, N, N, N, N)},
    {481, 482, 481, false, false, Q(N, N, N, N, N, N, N, N, N, N, N, N)},
    {501, 502, 501, true, true, Q(1, 3, 4, 5, 6, 8, 9, 11, 12, 18, 15, 16)},
    {511, 514, 511, false, false, Q(2, N, N, N, N, N, N, N, N, N, N, N)},
    {611, 614, 611, true, true, Q(2, 3, 4, 5, 9, 11, 12, 17, 18, 19, 20, N)},
    {621, 624, 621, true, true, Q(2, 3, 4, 5, 9, 11, 12, 17, 18, 19, 20, N)},
};
#undef Q

// A linear search over the table; for example code 413 returns the 411–416 row, and code 300
// returns nullptr.
const ItemListRow* item_list_row(int code) {
  for (const ItemListRow& row : ITEM_LIST_ROWS)
    if (code >= row.first_code && code <= row.last_code) return &row;
  return nullptr;
}

// The pipes of the list are those that carry data in fields 0 to 30.
bool is_pipe_code(int code) { return code == 501 || code == 502; }
// Any non-empty field from 0 up to and including FIELD_MEDIUM counts as data; a pipe whose fields
// there are all empty is left out of the list.
bool pipe_has_data(int x, int y) {
  for (int k = 0; k <= FIELD_MEDIUM; ++k)
    if (!component_data.get(x, y, k).empty()) return true;
  return false;
}

// The unit label shown after field k.
std::string unit_text(int k, bool unitless_dash) {
  // Fields without a case return "", so their line still ends with the two blanks of
  // UNIT_SEPARATOR.
  switch (k) {
    case FIELD_NOMINAL_DIAMETER: return unit_diameter;
    case FIELD_PRESSURE:
    case FIELD_INLET_PRESSURE:
    case FIELD_OUTLET_PRESSURE:
    case FIELD_TRAP_INLET_PRESSURE:
    case FIELD_TRAP_OUTLET_PRESSURE: return unit_pressure;
    case FIELD_TEMPERATURE: return unit_temperature;
    case FIELD_VOLUME_FLOW:
    case FIELD_INLET_VOLUME_FLOW:
    case FIELD_OUTLET_VOLUME_FLOW: return unit_volume_flow;
    case FIELD_MASS_FLOW: return unit_mass_flow;
    case FIELD_VELOCITY: return unit_velocity;
    case FIELD_KV: return unit_kv;
    case FIELD_PIPE_LENGTH: return unit_pipe_length;
    case FIELD_DENSITY: return unit_density;
    case FIELD_HEAT_TRANSFER_COEFFICIENT: return unit_heat_transfer_coefficient;
    case FIELD_KINEMATIC_VISCOSITY: return unit_kinematic_viscosity;
    case FIELD_DYNAMIC_VISCOSITY: return unit_dynamic_viscosity;
    case FIELD_HEAT_TRANSFER_AREA: return unit_heat_transfer_area;
    case FIELD_HEAT_DUTY: return unit_heat_power;
    case FIELD_PIPE_ROUGHNESS: return unit_roughness;
    case FIELD_SPECIFIC_HEAT: return unit_specific_heat;
    case FIELD_STANDARD_DENSITY: return unit_normal_density;
    case FIELD_HEAT_OF_EVAPORATION: return unit_heat_of_evaporation;
    // Rows with unitless_dash set (501, 611 and 621 families) show "-"; all other rows show
    // unit_zeta.
    case FIELD_ZETA: return unitless_dash ? std::string(NO_UNIT_DASH) : unit_zeta;
    case FIELD_ADIABATIC_EXPONENT: return std::string(NO_UNIT_DASH);
    default: return "";
  }
}

// Length in characters (the report is Windows-1252 on disk: one byte per character there).
int character_count(std::string_view text) {
  // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so a UTF-8 "ö" adds one
  // character and "Löschen" counts 7 although it takes 8 bytes.
  int count = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}
// A text already at or past the width gets no blanks, so a label of 31 characters pushes its colon
// one column right.
std::string blanks_to(std::string_view text, int width) {
  const int count = character_count(text);
  return std::string(count < width ? width - count : 0, ' ');
}

// The evaporator/condenser is listed under the name of its mode once a calculation has set it.
constexpr int EVAPORATOR_CONDENSER_CODE = 151;
constexpr int EVAPORATOR_NAME_SLOT = 152;
constexpr int CONDENSER_NAME_SLOT = 153;

// Only a row named by code 151 can change its name: a mode field equal to MODE_EVAPORATOR or
// MODE_CONDENSER selects name slot 152 or 153, and any other value, empty included, keeps the name
// of 151.
const std::string& listed_name(const ItemListRow& row, int x, int y) {
  if (row.name_code == EVAPORATOR_CONDENSER_CODE) {
    const std::string& mode = component_data.get(x, y, FIELD_EVAPORATOR_CONDENSER_MODE);
    if (mode == MODE_EVAPORATOR) return component_name(EVAPORATOR_NAME_SLOT);
    if (mode == MODE_CONDENSER) return component_name(CONDENSER_NAME_SLOT);
  }
  return component_name(row.name_code);
}

// The whole-number value of a medium or state digit text (an empty text counts 0).
int code_digit_value(const std::string& text) { return read_record_integer(text); }

// Builds one block: a heading of the padded name, NUMBER_MARK and the stored item number as it
// stands, then the rule, the optional medium line and one line per quantity, joined by CR LF.
std::string item_block(const ItemListRow& row, int x, int y) {
  std::vector<std::string> lines;
  const std::string& name = listed_name(row, x, y);
  lines.push_back(std::string(INDENT) + name + blanks_to(name, NAME_WIDTH) + std::string(NUMBER_MARK) +
                  component_data.get(x, y, FIELD_ITEM_NUMBER));
  lines.push_back(std::string(INDENT) + std::string(RULE_LENGTH, '-'));
  if (row.medium_line) {
    const std::string& label = field_label(FIELD_MEDIUM);
    // Medium and state are read as whole numbers and handed to medium_name together.
    lines.push_back(std::string(INDENT) + label + blanks_to(label, NAME_WIDTH) + std::string(MEDIUM_SEPARATOR) +
                    medium_name(code_digit_value(component_data.get(x, y, FIELD_MEDIUM)),
                                code_digit_value(component_data.get(x, y, FIELD_STATE))));
  }
  for (int k : row.fields) {
    if (k == NO_FIELD) break;
    // format_field_in_display_unit leaves its text in result_text, which is copied into value
    // before the next field overwrites it.
    format_field_in_display_unit(x, y, k);
    const std::string value = result_text;
    const std::string& label = field_label(k);
    lines.push_back(std::string(INDENT) + label + blanks_to(label, NAME_WIDTH) + std::string(VALUE_SEPARATOR) +
                    blanks_to(value, VALUE_WIDTH) + value + std::string(UNIT_SEPARATOR) +
                    unit_text(k, row.unitless_dash));
  }
  std::string block;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) block += LINE_END;
    block += lines[i];
  }
  // The rule of a block is always closed by a line end of its own.
  if (lines.size() == 2) block += LINE_END;
  // Four line ends close every block, leaving three empty lines before the next heading, or four
  // after a block of heading and rule only, since that one already got an extra line end.
  for (int i = 0; i < 4; ++i) block += LINE_END;
  return block;
}

// Picks the text of the current language from the three and returns it as its own string.
std::string in_language(std::string_view german, std::string_view spanish, std::string_view english) {
  return std::string(text_in_language(german, spanish, english));
}

// Stores left, top and inner size of window 10 narrowed to 16 bits; the size is what the editor
// layout uses on a size change.
void remember_item_list_geometry() {
  item_list_window_x = static_cast<std::int16_t>(window_get_left(WIN_ITEM_LIST));
  item_list_window_y = static_cast<std::int16_t>(window_get_top(WIN_ITEM_LIST));
  item_list_window_width = static_cast<std::int16_t>(window_get_inner_width(WIN_ITEM_LIST));
  item_list_window_height = static_cast<std::int16_t>(window_get_inner_height(WIN_ITEM_LIST));
}

}  // namespace

// Replaces any earlier report. Cells are visited row by row (y outer), skipping empty cells, codes
// without a table row and pipes without data; current_code holds the cell's code while its block
// is built and keeps the last listed code afterwards.
void build_item_list_text() {
  item_list_text = std::string(LINE_END) + std::string(LINE_END);
  for (int y = 0; y < GRID_SIZE; ++y) {
    for (int x = 0; x < GRID_SIZE; ++x) {
      const int code = flow_sheet_grid[x][y];
      if (code < 1) continue;
      const ItemListRow* row = item_list_row(code);
      if (row == nullptr) continue;
      if (is_pipe_code(code) && !pipe_has_data(x, y)) continue;
      current_code = static_cast<std::int16_t>(code);
      item_list_text += item_block(*row, x, y);
    }
  }
}

void show_item_list_window() {
  // The first opening in a run puts the window at the main window's top-left corner; later
  // openings reuse the position kept by remember_item_list_geometry.
  if (item_list_window_x == 0 && item_list_window_y == 0) {
    item_list_window_x = static_cast<std::int16_t>(window_get_left(MAIN_WINDOW_NUMBER));
    item_list_window_y = static_cast<std::int16_t>(window_get_top(MAIN_WINDOW_NUMBER));
  }
  window_open_owned(WIN_ITEM_LIST, item_list_window_x, item_list_window_y, 620, 720,
                    in_language(ITEM_LIST_TITLE_GERMAN, ITEM_LIST_TITLE_SPANISH, ITEM_LIST_TITLE_ENGLISH),
                    WINDOW_CAPTION | WINDOW_CLOSE_BOX | WINDOW_SIZABLE, MAIN_WINDOW_NUMBER);
  // The editor fills the window as it does after a size change, so that its scroll bar shows
  // (a fixed 628 pixels would reach past the 620-pixel window).
  item_list_window_width = static_cast<std::int16_t>(window_get_inner_width(WIN_ITEM_LIST));
  item_list_window_height = static_cast<std::int16_t>(window_get_inner_height(WIN_ITEM_LIST));
  // The editor is inset 6 pixels at left, top and right and ends 26 pixels above the bottom of the
  // inner area.
  control_create_editor(WIN_ITEM_LIST, ITEM_LIST_EDITOR, 6, 6, item_list_window_width - 12,
                        item_list_window_height - 32, 9, true);
  control_set_text(ITEM_LIST_EDITOR, item_list_text);
  // Escape closes the window as its close box does; Enter belongs to the editor.
  window_set_cancel_button(WIN_ITEM_LIST, WINDOW_KEY_CLOSE);
  // The list is modal: the main window takes no input until the loop below ends.
  window_set_disabled(MAIN_WINDOW_NUMBER, true);

  // Built once and used by both the menu-bar item and the popup item, which both call
  // save_item_list.
  const std::string save_text = in_language(ITEM_LIST_SAVE_GERMAN, ITEM_LIST_SAVE_SPANISH, ITEM_LIST_SAVE_ENGLISH);
  menu_bar_begin(WIN_ITEM_LIST, ITEM_LIST_MENU_BAR);
  menu_title(in_language(ITEM_LIST_MENU_GERMAN, ITEM_LIST_MENU_SPANISH, ITEM_LIST_MENU_ENGLISH));
  menu_item(LIST_MENU_SAVE, save_text);
  menu_item(LIST_MENU_CLOSE, in_language(ITEM_LIST_CLOSE_GERMAN, ITEM_LIST_CLOSE_SPANISH, ITEM_LIST_CLOSE_ENGLISH));
  menu_bar_end();
  menu_popup_begin(ITEM_LIST_POPUP);
  menu_item(LIST_POPUP_CUT, in_language(ITEM_LIST_CUT_GERMAN, ITEM_LIST_CUT_SPANISH, ITEM_LIST_CUT_ENGLISH));
  menu_item(LIST_POPUP_COPY, in_language(ITEM_LIST_COPY_GERMAN, ITEM_LIST_COPY_SPANISH, ITEM_LIST_COPY_ENGLISH));
  menu_item(LIST_POPUP_PASTE, in_language(ITEM_LIST_PASTE_GERMAN, ITEM_LIST_PASTE_SPANISH, ITEM_LIST_PASTE_ENGLISH));
  menu_item(LIST_POPUP_DELETE,
            in_language(ITEM_LIST_DELETE_GERMAN, ITEM_LIST_DELETE_SPANISH, ITEM_LIST_DELETE_ENGLISH));
  menu_separator();
  menu_item(LIST_POPUP_SAVE, save_text);
  menu_popup_end();

  // Waits for events until the window's close box, Escape or the Close menu item ends it; the
  // geometry is recorded before each event is handled, so the position of the last event is kept
  // for the next opening.
  for (;;) {
    const int code = event_wait();
    remember_item_list_geometry();
    // A close event from another window does not end the loop.
    if (code == EVENT_CLOSE && event_get_source_window() == WIN_ITEM_LIST) break;
    if (code == EVENT_SIZE) {
      // The editor follows the window; it shows the built text again (typed changes are lost).
      control_move(ITEM_LIST_EDITOR, 6, 6, item_list_window_width - 12, item_list_window_height - 32);
      control_set_text(ITEM_LIST_EDITOR, item_list_text);
    } else if (code == EVENT_RIGHT_DOWN) {
      menu_show_popup(ITEM_LIST_POPUP, WIN_ITEM_LIST);
    } else if (code == EVENT_MENU) {
      const int item = event_get_source_id();
      // Saving leaves the window open, and what is saved is item_list_text, not the editor's
      // edited text.
      if (item == LIST_MENU_SAVE || item == LIST_POPUP_SAVE) save_item_list();
      if (item == LIST_MENU_CLOSE) break;
      if (item == LIST_POPUP_CUT) editor_cut(ITEM_LIST_EDITOR);
      if (item == LIST_POPUP_COPY) editor_copy(ITEM_LIST_EDITOR);
      if (item == LIST_POPUP_PASTE) editor_paste(ITEM_LIST_EDITOR);
      // Delete removes the selection by replacing it with an empty text.
      if (item == LIST_POPUP_DELETE) editor_replace_selection(ITEM_LIST_EDITOR, "");
    }
  }
  event_code = 0;
  // The main window is enabled again before the list window is closed.
  window_set_disabled(MAIN_WINDOW_NUMBER, false);
  window_close(WIN_ITEM_LIST);
  screen_present(MAIN_WINDOW_NUMBER);
  screen_present(MAIN_WINDOW_NUMBER);
}

// Proposes a file in program_directory named in the current language; an empty path means the user
// cancelled.
void save_item_list() {
  const std::string path = requester_save_file(
      in_language(ITEM_LIST_SAVE_TITLE_GERMAN, ITEM_LIST_SAVE_TITLE_SPANISH, ITEM_LIST_SAVE_TITLE_ENGLISH),
      program_directory + in_language(ITEM_LIST_FILE_GERMAN, ITEM_LIST_FILE_SPANISH, ITEM_LIST_FILE_ENGLISH), "", 0);
  if (path.empty()) return;
  const std::string rule = std::string(INDENT) + std::string(RULE_LENGTH, '-');
  // Writes two empty lines, the heading, a rule and three empty lines, then the whole report as
  // one element, which itself begins with two line ends.
  if (!text_file_write_lines(path, {"", "", std::string(ITEM_LIST_FILE_HEADING), rule, "", "", "", item_list_text}))
    show_file_not_saved(path);
}

}  // namespace veskaro
