// The options dialog and the palette selection dialog.
#include "app/dialogs.h"

#include <string>

#include "app/info_windows.h"
#include "app/language.h"
#include "app/menus.h"
#include "app/model/model.h"
#include "app/settings.h"
#include "app/startup.h"
#include "platform/platform.h"

namespace veskaro {

// The dialog's position is kept across openings; (0,0) makes show_options_dialog compute a start
// position from the main window.
std::int16_t options_dialog_x = 0;
std::int16_t options_dialog_y = 0;

namespace {

// Option-button groups of the options dialog.
constexpr int GROUP_LANGUAGE = 1;
// Option buttons created with the same group number form one choice.
constexpr int GROUP_DECIMALS = 2;
constexpr int GROUP_CARRY_MODE = 3;

// Entry i is shown as the sample, stored as the setting and used as control OPTIONS_DECIMALS + i.
// For example, index 2 shows "1234,56" and stores "2".
constexpr const char* DECIMAL_SAMPLES[5] = {"1234", "1234,5", "1234,56", "1234,567", "1234,5678"};
constexpr const char* DECIMAL_SETTINGS[5] = {"0", "1", "2", "3", "4"};
// This index is used when decimal_places matches none of the settings.
constexpr int DEFAULT_DECIMALS_INDEX = 2;

// The carry modes in the order of their option buttons, with their texts.
struct CarryModeOption {
  std::string_view mode;
  const char* german;
  const char* spanish;
  const char* english;
};
// Entry i belongs to control OPTIONS_CARRY_MODE + i. preset_options and apply_options rely on this
// order when they map between the mode and the button.
constexpr CarryModeOption CARRY_MODE_OPTIONS[3] = {
    {KEY_WITHOUT_DATA, " ohne Daten", " sin datos", " without data"},
    {KEY_STATIC_DATA, " mit statischen Daten", " con datos estáticos", " with static data"},
    {KEY_STATIC_AND_DYNAMIC_DATA, " mit statischen und dynamischen Daten", " con datos estáticos und dinámicos",
     " with static and dynamic data"},
};
// The middle entry, static data, is preset when carry_mode matches no mode.
constexpr int DEFAULT_CARRY_MODE_INDEX = 1;

std::string in_language(const char* german, const char* spanish, const char* english) {
  // The chosen text is copied into an owned string for the control calls.
  return std::string(text_in_language(german, spanish, english));
}

std::string cancel_text() { return in_language("Abbrechen", "Cancelar", "Cancel"); }

// A yes/no setting shows ticked unless it is "nein".
int tick_of(const std::string& setting) { return setting == KEY_NO ? 0 : 1; }

void create_options_controls() {
  const int w = WIN_OPTIONS;
  // Frames first, so that the buttons inside them lie above them.
  control_create_frame(w, OPTIONS_LANGUAGE_FRAME, 19, 18, 110, 114, "");
  // The decimals frame spans y 150 to 333, which holds the five option rows below.
  control_create_frame(w, OPTIONS_DECIMALS_FRAME, 19, 150, 110, 183, "");
  // Only the carry frame has a caption; the language and decimals frames are left blank.
  control_create_frame(w, OPTIONS_CARRY_FRAME, 184, 218, 240, 115,
                       in_language(" Bauteile verschieben ", " Mover partes ", " Move fittings "));

  // Each language option has no text; the flag image beside it serves as its label.
  control_create_option(w, OPTIONS_ENGLISH, 36, 37, 20, 20, "", GROUP_LANGUAGE);
  control_create_image(w, OPTIONS_FLAG_ENGLISH, 65, 40, FLAG_WIDTH, FLAG_HEIGHT, IMAGE_FLAG_ENGLISH);
  control_create_option(w, OPTIONS_GERMAN, 36, 67, 20, 20, "", GROUP_LANGUAGE);
  control_create_image(w, OPTIONS_FLAG_GERMAN, 65, 70, FLAG_WIDTH, FLAG_HEIGHT, IMAGE_FLAG_GERMAN);
  control_create_option(w, OPTIONS_SPANISH, 36, 97, 20, 20, "", GROUP_LANGUAGE);
  control_create_image(w, OPTIONS_FLAG_SPANISH, 65, 100, FLAG_WIDTH, FLAG_HEIGHT, IMAGE_FLAG_SPANISH);

  // The five rows are 30 px apart, at y 172, 202, 232, 262 and 292.
  for (int i = 0; i < 5; ++i)
    control_create_option(w, OPTIONS_DECIMALS + i, 36, 172 + 30 * i, 80, 20, DECIMAL_SAMPLES[i], GROUP_DECIMALS);

  // The three carry rows sit at y 238, 268 and 298, inside the carry frame that starts at y 218.
  for (int i = 0; i < 3; ++i) {
    const CarryModeOption& o = CARRY_MODE_OPTIONS[i];
    control_create_option(w, OPTIONS_CARRY_MODE + i, 200, 238 + 30 * i, 210, 20,
                          in_language(o.german, o.spanish, o.english), GROUP_CARRY_MODE);
  }

  control_create_checkbox(w, OPTIONS_START_WINDOW, 200, 62, 20, 20, "");
  control_create_image(w, OPTIONS_START_PICTURE, 240, 20, 132, 94, IMAGE_OPTIONS_START);
  control_create_checkbox(w, OPTIONS_SAVE_QUESTION, 200, 152, 20, 20, "");
  const Language language = interface_language();
  // The picture of the save question matches the interface language, and any language other than
  // German or Spanish uses the English one.
  const int save_picture = language == Language::German    ? IMAGE_SAVE_QUESTION_GERMAN
                           : language == Language::Spanish ? IMAGE_SAVE_QUESTION_SPANISH
                                                           : IMAGE_SAVE_QUESTION_ENGLISH;
  control_create_image(w, OPTIONS_SAVE_PICTURE, 240, 130, 182, 63, save_picture);

  control_create_button(w, OPTIONS_CANCEL, 240, 350, 100, 24, cancel_text());
  control_create_button(w, OPTIONS_OK, 340, 350, 100, 24, "OK");
  // This marks OK as the window's default button and Cancel as its cancel button.
  window_set_default_button(w, OPTIONS_OK);
  window_set_cancel_button(w, OPTIONS_CANCEL);
}

void preset_options() {
  const Language language = interface_language();
  // A language other than German or Spanish presets the English option.
  control_set_state(language == Language::German    ? OPTIONS_GERMAN
                    : language == Language::Spanish ? OPTIONS_SPANISH
                                                    : OPTIONS_ENGLISH,
                    1);
  int decimals = DEFAULT_DECIMALS_INDEX;
  // The last matching index wins; when none matches, index 2 stays preset.
  for (int i = 0; i < 5; ++i)
    if (decimal_places == DECIMAL_SETTINGS[i]) decimals = i;
  control_set_state(OPTIONS_DECIMALS + decimals, 1);
  int carry = DEFAULT_CARRY_MODE_INDEX;
  for (int i = 0; i < 3; ++i)
    if (carry_mode == CARRY_MODE_OPTIONS[i].mode) carry = i;
  control_set_state(OPTIONS_CARRY_MODE + carry, 1);
  // Any value other than KEY_NO shows ticked.
  control_set_state(OPTIONS_START_WINDOW, tick_of(start_window_enabled));
  control_set_state(OPTIONS_SAVE_QUESTION, tick_of(save_question_enabled));
}

// Takes the dialog's choices into the settings and refreshes every text of the main window that
// depends on the language.
void apply_options() {
  // The German option is checked first, then the Spanish one; anything else stores English.
  if (control_get_state(OPTIONS_GERMAN) == 1)
    ui_language = KEY_LANGUAGE_GERMAN;
  else if (control_get_state(OPTIONS_SPANISH) == 1)
    ui_language = KEY_LANGUAGE_SPANISH;
  else
    ui_language = KEY_LANGUAGE_ENGLISH;
  // A setting changes only if one of its buttons is on; preset_options always turns one on.
  for (int i = 0; i < 5; ++i)
    if (control_get_state(OPTIONS_DECIMALS + i) == 1) decimal_places = DECIMAL_SETTINGS[i];
  for (int i = 0; i < 3; ++i)
    if (control_get_state(OPTIONS_CARRY_MODE + i) == 1) carry_mode = CARRY_MODE_OPTIONS[i].mode;
  // Each check box is stored as KEY_YES or KEY_NO.
  start_window_enabled = control_get_state(OPTIONS_START_WINDOW) == 1 ? KEY_YES : KEY_NO;
  save_question_enabled = control_get_state(OPTIONS_SAVE_QUESTION) == 1 ? KEY_YES : KEY_NO;

  // The name tables, tooltips and menu are rebuilt after ui_language has been stored, so that they
  // take the new language.
  fill_component_name_table();
  fill_field_name_table();
  fill_medium_name_table();
  set_palette_tooltips();
  set_toolbar_tooltips();
  build_main_menu();
  // The initial menu state is applied first, then the selection state read from selection_exists.
  set_menu_state(MENU_STATE_INITIAL);
  set_menu_state(selection_exists == KEY_SELECTION_EXISTS ? MENU_STATE_SELECTION_ON : MENU_STATE_SELECTION_OFF);
}

// The label of a family's check box: the name of its first code; the heaters-and-coolers row
// names both kinds, and the strainer row names strainers and sight glasses.
std::string family_label(int family) {
  const PaletteFamily& f = palette_families[family];
  if (f.flag == &palette_show_heaters_coolers) return component_name(231) + " / " + component_name(241);
  if (f.flag == &palette_show_strainers_sight_glasses) return component_name(471) + " and " + component_name(481);
  return component_name(f.codes[0]);
}

// The families of the left column are 0..10, those of the right column 11..19.
constexpr int LEFT_COLUMN_ROWS = 11;

void create_palette_dialog_controls() {
  const int w = WIN_PALETTE_GROUPS;
  // Families below 11 go in the left column with row = family; the rest go right with row = family
  // - 11. For example, family 15 lands in the right column at row 4, with icons at y 10 + 28 * 4 =
  // 122 and the box at y 127.
  for (int family = 0; family < PALETTE_FAMILY_COUNT; ++family) {
    const bool left = family < LEFT_COLUMN_ROWS;
    const int row = left ? family : family - LEFT_COLUMN_ROWS;
    const int icons_x = left ? 10 : 300;
    const int box_x = left ? 130 : 420;
    // The right column's boxes reach further towards the window's edge: its longest label
    // (strainers and sight glasses) needs more than 160 pixels to stay readable.
    const int box_width = left ? 160 : 200;
    // Each family shows four icons in a row, each with control id GROUPS_ICON_BASE plus its
    // component code.
    for (int i = 0; i < 4; ++i) {
      const int code = palette_families[family].codes[i];
      control_create_image_button(w, GROUPS_ICON_BASE + code, icons_x + PALETTE_BUTTON_SIZE * i, 10 + 28 * row,
                                  PALETTE_BUTTON_SIZE, PALETTE_BUTTON_SIZE, code);
    }
    control_create_checkbox(w, GROUPS_CHECK_BOXES[family], box_x, 15 + 28 * row, box_width, 20,
                            family_label(family));
    // The check box is preset from the family's flag, ticked only when the flag equals KEY_SET.
    control_set_state(GROUPS_CHECK_BOXES[family], *palette_families[family].flag == KEY_SET ? 1 : 0);
  }
  control_create_button(w, GROUPS_CANCEL, 428, 310, 100, 24, cancel_text());
  control_create_button(w, GROUPS_OK, 528, 310, 100, 24, "OK");
  window_set_default_button(w, GROUPS_OK);
  window_set_cancel_button(w, GROUPS_CANCEL);
}

}  // namespace

void show_options_dialog() {
  if (options_dialog_x == 0 && options_dialog_y == 0) {
    // On first use, the dialog is placed 250 px left of the main window's inner centre, with its
    // top at the window's vertical middle.
    options_dialog_x = static_cast<std::int16_t>(window_get_left(WIN_MAIN) + window_get_inner_width(WIN_MAIN) / 2 - 250);
    options_dialog_y = static_cast<std::int16_t>(window_get_top(WIN_MAIN) + window_get_inner_height(WIN_MAIN) / 2);
  }
  window_open_owned(WIN_OPTIONS, options_dialog_x, options_dialog_y, 460, 380, std::string(SMALL_WINDOW_TITLE),
                    WINDOW_CAPTION | WINDOW_CLOSE_BOX, WIN_MAIN);
  create_options_controls();
  preset_options();
  // The main window stays disabled until the loop ends, so only the dialog takes input; it is
  // enabled again before the dialog closes.
  window_set_disabled(WIN_MAIN, true);

  for (;;) {
    event_code = event_wait();
    // The position is stored on every event, so the place where the user leaves the frame is
    // reused next time.
    options_dialog_x = static_cast<std::int16_t>(window_get_left(WIN_OPTIONS));
    options_dialog_y = static_cast<std::int16_t>(window_get_top(WIN_OPTIONS));
    // Close events from other windows are ignored.
    if (event_code == EVENT_CLOSE && event_get_source_window() == WIN_OPTIONS) break;
    if (event_code != EVENT_CONTROL) continue;
    const int id = event_get_source_id();
    if (id == OPTIONS_CANCEL) break;
    if (id == OPTIONS_OK) {
      // apply_options reads the control states, so it must run before window_close.
      apply_options();
      break;
    }
  }

  window_set_disabled(WIN_MAIN, false);
  window_close(WIN_OPTIONS);
  screen_present(WIN_MAIN);
}

void show_palette_families_dialog() {
  const std::string title = in_language("VESKARO 5.0 ...  wählen Sie die zu nutzenden Bauteile",
                                        "VESKARO 5.0 ...  seleccione los componentes que se utilizarán",
                                        "VESKARO 5.0 ...  please select the buttons you will see");
  window_open_owned(WIN_PALETTE_GROUPS, 0, 0, 630, 336, title, WINDOW_CAPTION | WINDOW_CLOSE_BOX | WINDOW_CENTRED,
                    WIN_MAIN);
  create_palette_dialog_controls();
  window_set_disabled(WIN_MAIN, true);

  bool apply = false;
  for (;;) {
    event_code = event_wait();
    if (event_code == EVENT_CLOSE && event_get_source_window() == WIN_PALETTE_GROUPS) break;
    if (event_code != EVENT_CONTROL) continue;
    const int id = event_get_source_id();
    if (id == GROUPS_CANCEL) break;
    if (id == GROUPS_OK) {
      apply = true;
      break;
    }
  }

  if (!apply) {
    window_set_disabled(WIN_MAIN, false);
    window_close(WIN_PALETTE_GROUPS);
    // On Cancel or close, no event is left in event_code.
    event_code = 0;
    return;
  }

  // Every family off and its buttons removed, then on again where ticked.
  for (const PaletteFamily& family : palette_families) {
    *family.flag = KEY_NOT_SET;
    // Palette buttons carry the bare component code as their id and are removed only where they
    // exist.
    for (int code : family.codes)
      if (control_exists(code)) control_remove(code);
  }
  // The check boxes are read while the dialog is still open, before window_close.
  for (int family = 0; family < PALETTE_FAMILY_COUNT; ++family)
    if (control_get_state(GROUPS_CHECK_BOXES[family]) == 1) *palette_families[family].flag = KEY_SET;

  window_set_disabled(WIN_MAIN, false);
  window_close(WIN_PALETTE_GROUPS);
  event_code = 0;
  // The palette is rebuilt from the new flags, and its tooltips are set again for the new buttons.
  create_palette_buttons();
  set_palette_tooltips();
  screen_present(WIN_MAIN);
}

}  // namespace veskaro
