// Start-up, the main window with toolbar, status bar and palette, and the orderly end.
#include "app/startup.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/event_loop.h"
#include "app/dialogs.h"
#include "app/info_windows.h"
#include "app/language.h"
#include "app/menus.h"
#include "app/messages.h"
#include "app/model/model.h"
#include "app/resources.h"
#include "app/settings.h"
#include "files/flowsheet_file.h"
#include "files/save_question.h"
#include "platform/platform.h"
#include "queries/property_tables.h"
#include "view/view.h"

namespace veskaro {

const std::array<PaletteFamily, PALETTE_FAMILY_COUNT> palette_families = {{
    {&palette_show_vessels, {101, 121, 151, 181}},
    {&palette_show_exchangers, {201, 221, 251, 281}},
    {&palette_show_heaters_coolers, {231, 235, 241, 245}},
    {&palette_show_centrifugal_pumps, {311, 312, 313, 314}},
    {&palette_show_displacement_pumps, {331, 332, 333, 334}},
    {&palette_show_fans, {351, 352, 353, 354}},
    {&palette_show_compressors, {371, 372, 373, 374}},
    {&palette_show_valves, {401, 402, 403, 404}},
    {&palette_show_ball_valves, {411, 412, 413, 414}},
    {&palette_show_gate_valves, {421, 422, 423, 424}},
    {&palette_show_butterfly_valves, {431, 432, 433, 434}},
    {&palette_show_check_valves, {441, 442, 443, 444}},
    {&palette_show_check_flaps, {451, 452, 453, 454}},
    {&palette_show_steam_traps, {461, 462, 463, 464}},
    {&palette_show_strainers_sight_glasses, {471, 472, 481, 482}},
    {&palette_show_pipes, {501, 502, 503, 504}},
    {&palette_show_tees, {511, 512, 513, 514}},
    {&palette_show_elbows, {521, 522, 523, 524}},
    {&palette_show_inlets, {611, 612, 613, 614}},
    {&palette_show_outlets, {621, 622, 623, 624}},
}};

std::string program_path_override;
bool program_end_simulated = false;
bool program_ended = false;
int program_exit_code = 0;

namespace {

// The toolbar from left to right; a number 0 is a separator.
struct ToolbarButton {
  int number;
  int image;
  const char* german;
  const char* spanish;
  const char* english;
};

constexpr ToolbarButton TOOLBAR_BUTTONS[] = {
    {MENU_NEW, TOOLBAR_IMAGE_NEW, "Neues Fliessbild", "Nuevo diagrama de flujo", "New flow sheet"},
    {MENU_OPEN, TOOLBAR_IMAGE_OPEN, "Öffnen", "Abrir", "Open file"},
    {MENU_SAVE, TOOLBAR_IMAGE_SAVE, "Speichern", "Guardar", "Save"},
    {0, 0, nullptr, nullptr, nullptr},
    {MENU_POPUP_CUT_BLUE, TOOLBAR_IMAGE_CUT, "Blaue Bauteile ausschneiden", "Cortar partes azules", "Cut blue parts"},
    {MENU_POPUP_COPY_BLUE, TOOLBAR_IMAGE_COPY, "Blaue Bauteile kopieren", "Copiar partes azules", "Copy blue parts"},
    {MENU_POPUP_DELETE_BLUE, TOOLBAR_IMAGE_DELETE, "Blaue Bauteile löschen", "Borrar partes azules",
     "Delete blue parts"},
    {0, 0, nullptr, nullptr, nullptr},
    {MENU_TOOLBAR_PASTE, TOOLBAR_IMAGE_PASTE, "Bauteile Einfügen", "Insertar partes", "Insert parts"},
    {0, 0, nullptr, nullptr, nullptr},
    {MENU_UNDO, TOOLBAR_IMAGE_UNDO, "Undo", "Deshacer", "Undo"},
    {MENU_REDO, TOOLBAR_IMAGE_REDO, "Redo", "Rehacer", "Redo"},
    {0, 0, nullptr, nullptr, nullptr},
    {MENU_ITEM_LIST, TOOLBAR_IMAGE_PROPERTIES, "Bauteilliste lesen", "Leer lista de partes", "Read Item List"},
};

// The built-in pictures in the order they are decoded.
struct BuiltinPicture {
  int image;
  const char* file;
};

constexpr BuiltinPicture BUILTIN_PICTURES[] = {
    {IMAGE_ICON_SHEET, ICON_SHEET_FILE},
    {IMAGE_START_PICTURE, START_PICTURE_FILE},
    {IMAGE_OPTIONS_START, OPTIONS_START_FILE},
    {IMAGE_SAVE_QUESTION_GERMAN, SAVE_QUESTION_GERMAN_FILE},
    {IMAGE_SAVE_QUESTION_ENGLISH, SAVE_QUESTION_ENGLISH_FILE},
    {IMAGE_SAVE_QUESTION_SPANISH, SAVE_QUESTION_SPANISH_FILE},
};

// The saved window size, or 0 when the text is no whole number in the range of a window size.
int saved_window_size(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || value <= 0 || value > INT16_MAX) return 0;
  return value;
}

// The folder of a path, up to and with its last separator ("" when it has none).
std::string folder_with_separator(const std::string& path) {
  const std::size_t at = path.find_last_of("/\\");
  return at == std::string::npos ? std::string() : path.substr(0, at + 1);
}

bool family_shown(const PaletteFamily& family) { return *family.flag == KEY_SET; }

// Creates (create = true) or moves the buttons of the shown families, row by row from y = 30
// at the right edge of window 1. The palette does not scroll, so the window keeps the size at
// which every row shows, and the status bar's field beside the palette. Where the screen is too
// low for that, the rows that do not fit whole below the menu bar are left out from the bottom.
void lay_out_palette(bool create) {
  int rows = 0;
  for (const PaletteFamily& family : palette_families)
    if (family_shown(family)) ++rows;
  window_set_minimum_area(WIN_MAIN, PALETTE_MARGIN + STATUS_FIELD_WIDTH,
                          CANVAS_TOP + PALETTE_BUTTON_SIZE * std::max(rows, 1));
  const int w = window_inner_width;
  const int area_height = window_get_area_height(WIN_MAIN);
  for (int f = 0; f < PALETTE_FAMILY_COUNT; ++f) {
    const int y = palette_row_top(f);
    if (y < 0) continue;
    for (int i = 0; i < 4; ++i) {
      const int code = palette_families[f].codes[i];
      const int x = w - 4 * PALETTE_BUTTON_SIZE + i * PALETTE_BUTTON_SIZE;
      if (create)
        control_create_image_button(WIN_MAIN, code, x, y, PALETTE_BUTTON_SIZE, PALETTE_BUTTON_SIZE, code);
      else if (control_exists(code))
        control_move(code, x, y, PALETTE_BUTTON_SIZE, PALETTE_BUTTON_SIZE);
      control_set_hidden(code, y + PALETTE_BUTTON_SIZE > area_height);
    }
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Start-up
// ---------------------------------------------------------------------------------------------

void decode_builtin_pictures() {
  for (const BuiltinPicture& picture : BUILTIN_PICTURES) {
    const EmbeddedResource resource = find_embedded_resource(picture.file);
    if (resource.data) image_decode(picture.image, resource.data, resource.size);
  }
}

void init_main_view_geometry() {
  const int saved_width = saved_window_size(pref_window_width);
  const int saved_height = saved_window_size(pref_window_height);
  if (saved_width > 0 && saved_height > 0) {
    window_inner_width = static_cast<std::int16_t>(saved_width);
    window_inner_height = static_cast<std::int16_t>(saved_height);
  } else {
    window_inner_width = DEFAULT_WINDOW_WIDTH;
    window_inner_height = DEFAULT_WINDOW_HEIGHT;
  }
  cell_size_px = START_CELL_SIZE;
  footprint_width_px = START_CELL_SIZE;
  footprint_height_px = START_CELL_SIZE;
  pan_offset_x = 0;
  pan_offset_y = 0;
  // The view starts in the middle of the first hundred cells.
  centre_start_view();
  main_window_title = std::string(MAIN_WINDOW_TITLE);
}

namespace {

// The view takes the size the main window got, and the start view is centred on the canvas of that
// size: a screen too small for the size asked for opens the window smaller, and the palette's
// least size may make it larger.
void take_main_window_size() {
  window_inner_width = static_cast<std::int16_t>(window_get_inner_width(WIN_MAIN));
  window_inner_height = static_cast<std::int16_t>(window_get_inner_height(WIN_MAIN));
  centre_start_view();
}

}  // namespace

void open_main_window() {
  window_open(WIN_MAIN, 0, 0, window_inner_width, window_inner_height, "",
              WINDOW_CAPTION | WINDOW_CLOSE_BOX | WINDOW_SIZABLE | WINDOW_MINMAX_BOXES | WINDOW_CENTRED);
  take_main_window_size();
  screen_open_in_window(WIN_MAIN, CANVAS_LEFT, CANVAS_TOP, window_inner_width - PALETTE_MARGIN,
                        window_inner_height - CANVAS_HEIGHT_MARGIN);
  sprite_create(SHEET_PICTURE, SHEET_PICTURE_SIZE, SHEET_PICTURE_SIZE);
  window_set_title(WIN_MAIN, main_window_title);
}

void create_toolbar() {
  toolbar_create(WIN_MAIN, MAIN_TOOLBAR);
  for (const ToolbarButton& button : TOOLBAR_BUTTONS) {
    if (button.number == 0)
      toolbar_add_separator(MAIN_TOOLBAR);
    else
      toolbar_add_button(MAIN_TOOLBAR, button.number, button.image);
  }
}

void create_status_bar() {
  // The bar ends where the palette margin begins: the palette's last rows reach down beside it.
  statusbar_create(WIN_MAIN, MAIN_STATUS_BAR, {STATUS_FIELD_WIDTH}, PALETTE_MARGIN);
  statusbar_set_field_text(MAIN_STATUS_BAR, 0, "");
}

void cut_palette_icons() {
  for (int row = 0; row < PALETTE_FAMILY_COUNT; ++row) {
    for (int column = 0; column < 4; ++column) {
      image_cut(palette_families[row].codes[column], IMAGE_ICON_SHEET, 1 + ICON_PITCH * column, 1 + ICON_PITCH * row,
                ICON_SIZE, ICON_SIZE);
    }
  }
  image_cut(IMAGE_FLAG_ENGLISH, IMAGE_ICON_SHEET, FLAG_LEFT_ENGLISH, FLAG_TOP, FLAG_WIDTH, FLAG_HEIGHT);
  image_cut(IMAGE_FLAG_GERMAN, IMAGE_ICON_SHEET, FLAG_LEFT_GERMAN, FLAG_TOP, FLAG_WIDTH, FLAG_HEIGHT);
  image_cut(IMAGE_FLAG_SPANISH, IMAGE_ICON_SHEET, FLAG_LEFT_SPANISH, FLAG_TOP, FLAG_WIDTH, FLAG_HEIGHT);
}

int palette_row_top(int family) {
  if (family < 0 || family >= PALETTE_FAMILY_COUNT || !family_shown(palette_families[family])) return -1;
  int y = CANVAS_TOP;
  for (int f = 0; f < family; ++f)
    if (family_shown(palette_families[f])) y += PALETTE_BUTTON_SIZE;
  return y;
}

void create_palette_buttons() { lay_out_palette(true); }

void move_palette_buttons() { lay_out_palette(false); }

void set_palette_tooltips() {
  for (const PaletteFamily& family : palette_families) {
    if (!family_shown(family)) continue;
    for (int code : family.codes)
      if (control_exists(code)) control_set_tooltip(code, component_name(code));
  }
}

std::string toolbar_tooltip_text(int button) {
  for (const ToolbarButton& b : TOOLBAR_BUTTONS)
    if (b.number != 0 && b.number == button) return std::string(text_in_language(b.german, b.spanish, b.english));
  return "";
}

void set_toolbar_tooltips() {
  for (const ToolbarButton& button : TOOLBAR_BUTTONS)
    if (button.number != 0)
      toolbar_set_button_tooltip(MAIN_TOOLBAR, button.number, toolbar_tooltip_text(button.number));
}

bool start_up_program() {
  // 1-2. The program-wide state: scalars zeroed, every global array created empty.
  create_model();
  clear_settings();
  message_window_x = 0;
  message_window_y = 0;
  options_dialog_x = 0;
  options_dialog_y = 0;
  program_ended = false;

  // 3-4. The picture coders are part of the platform; the built-in pictures are decoded.
  decode_builtin_pictures();

  // 5. Where the program lives: the preferences file sits beside it.
  program_path = program_path_override.empty() ? platform_program_path() : program_path_override;
  program_directory = folder_with_separator(program_path);

  // 6-7. The settings; without a preferences file the disclaimer comes first.
  load_preferences();
  if (prefs_load_result == KEY_PREFS_NOT_LOADED) {
    show_disclaimer();
    if (program_ended) return false;
    set_default_preferences();
    prefs_load_result = "";
  }

  // 8. The start window.
  if (start_window_enabled == KEY_YES) show_start_picture();

  // 9-11. View geometry, language tables, property tables.
  init_main_view_geometry();
  fill_component_name_table();
  fill_field_name_table();
  fill_medium_name_table();
  fill_liquid_water_table();
  noop_after_water_table();
  fill_saturated_steam_table();
  noop_after_steam_table();

  // 12-13. The main window and its parts, in the starting menu state.
  build_main_window();

  // 14. A flow sheet named on the command line.
  start_argument = platform_first_parameter();
  if (!start_argument.empty()) open_flowsheet_from_path(start_argument);

  // 15-16. Show the canvas and accept dropped text and files.
  screen_present(WIN_MAIN);
  window_enable_drops(WIN_MAIN);
  return true;
}

void build_main_window() {
  open_main_window();
  build_main_menu();
  create_toolbar();
  create_status_bar();
  cut_palette_icons();
  create_palette_buttons();
  if (window_get_inner_width(WIN_MAIN) != window_inner_width ||
      window_get_inner_height(WIN_MAIN) != window_inner_height) {
    take_main_window_size();
    resize_canvas();
  }
  set_palette_tooltips();
  set_toolbar_tooltips();
  set_menu_state(MENU_STATE_INITIAL);
}

void main_program() {
  if (!start_up_program()) return;
  run_main_loop();
}

// ---------------------------------------------------------------------------------------------
// The end
// ---------------------------------------------------------------------------------------------

void shut_down_program() {
  if (sheet_unsaved == KEY_SHEET_UNSAVED) ask_save_unsaved_flowsheet();
  if (!sheet_unsaved.empty()) return;  // the user cancelled: the program goes on
  save_preferences();
  end_program(0);
}

void end_program(int exit_code) {
  program_ended = true;
  program_exit_code = exit_code;
  if (program_end_simulated) return;
  platform_shutdown();
  std::exit(exit_code);
}

}  // namespace veskaro
