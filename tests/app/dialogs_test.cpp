// The options dialog and the palette selection dialog: presets, what OK applies, and that
// Cancel and the close box change nothing.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/dialogs.h"
#include "app/language.h"
#include "app/menus.h"
#include "app/model/model.h"
#include "app/settings.h"
#include "app/startup.h"
#include "platform/platform.h"
#include "test_support.h"

namespace veskaro {
namespace {

// Each test gets a main window with its menu, toolbar, status bar and palette, so the dialogs have
// a parent and a language change has tooltips and menus to rebuild.
class DialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_program_state();
    set_default_preferences();
    // The saved dialog position is zeroed so the placement test sees the first placement.
    options_dialog_x = 0;
    options_dialog_y = 0;
    init_main_view_geometry();
    fill_component_name_table();
    fill_field_name_table();
    fill_medium_name_table();
    open_main_window();
    build_main_menu();
    create_toolbar();
    create_status_bar();
    create_palette_buttons();
    set_palette_tooltips();
    set_toolbar_tooltips();
  }
  void TearDown() override {
    // Any dialog a failing test left open is closed together with the main window, so the next
    // test starts without them.
    for (int w : {WIN_OPTIONS, WIN_PALETTE_GROUPS, WIN_MAIN})
      if (window_exists(w)) window_close(w);
    // Sprite 100 is freed when it exists, so the next test starts without it.
    if (sprite_exists(100)) sprite_free(100);
    script_end();
  }

  // A click on `id` in `window`, after ticking or unticking `input` when given.
  static void push_click(int window, int id, int input = 0, int state = 1) {
    // The entry is a control event in `window`, with `id` as its source.
    ScriptEntry e;
    e.code = EVENT_CONTROL;
    e.window = window;
    e.source_id = id;
    // The input fields are filled only when a control is given, so input 0 means a plain button
    // click.
    if (input != 0) {
      e.input_control = input;
      e.input_state = state;
    }
    script_push(e);
  }
  // The user ticks `control` (a click on it), then presses `button`.
  static void choose_then_press(int window, const std::vector<std::pair<int, int>>& ticks, int button) {
    // Each tick is a click whose source is the control itself, carrying the state it sets: 1
    // ticks, 0 unticks.
    for (auto [control, state] : ticks) push_click(window, control, control, state);
    // The button is queued last, and it ends the dialog's loop.
    push_click(window, button);
  }
};

// ---------------------------------------------------------------------------------------------
// Options dialog
// ---------------------------------------------------------------------------------------------

struct OptionsCase {
  const char* name;
  // Settings before the dialog.
  const char* decimals;
  const char* carry;
  const char* start_window;
  const char* save_question;
  std::vector<std::pair<int, int>> ticks;  // what the user changes
  // Settings after OK.
  const char* expected_language;
  const char* expected_decimals;
  // The expected carry mode is compared with the KEY_ constants, so it is held as a string_view.
  std::string_view expected_carry;
  const char* expected_start_window;
  const char* expected_save_question;
};

TEST_F(DialogsTest, OptionsOkAppliesTheChoicesAndRepairsOddSettings) {
  // Decimals 7 is expected to come back as "2", an unknown carry mode as static data, and unknown
  // yes/no texts as "ja", while "0" decimals are kept; OPTIONS_DECIMALS + 4 picks four places, and
  // OPTIONS_CARRY_MODE + 2 picks static and dynamic data.
  const OptionsCase cases[] = {
      {"unchanged", "2", "mit statischen Daten", "ja", "nein", {}, "englisch", "2", KEY_STATIC_DATA, "ja", "nein"},
      {"decimals 7 presets two", "7", "mit statischen Daten", "ja", "ja", {}, "englisch", "2", KEY_STATIC_DATA, "ja",
       "ja"},
      {"odd carry mode and yes/no texts", "0", "irgendwas", "vielleicht", "", {}, "englisch", "0", KEY_STATIC_DATA,
       "ja", "ja"},
      {"German, four decimals, without data",
       "1",
       "mit statischen Daten",
       "ja",
       "ja",
       {{OPTIONS_GERMAN, 1}, {OPTIONS_DECIMALS + 4, 1}, {OPTIONS_CARRY_MODE, 1}},
       "deutsch",
       "4",
       KEY_WITHOUT_DATA,
       "ja",
       "ja"},
      {"Spanish, no decimals, static and dynamic, both boxes off",
       "3",
       "ohne Daten",
       "ja",
       "ja",
       {{OPTIONS_SPANISH, 1}, {OPTIONS_DECIMALS, 1}, {OPTIONS_CARRY_MODE + 2, 1}, {OPTIONS_START_WINDOW, 0},
        {OPTIONS_SAVE_QUESTION, 0}},
       "spanisch",
       "0",
       KEY_STATIC_AND_DYNAMIC_DATA,
       "nein",
       "nein"},
  };
  for (const OptionsCase& c : cases) {
    // Each case starts in English, so the expected language shows the effect of that case's ticks
    // alone.
    ui_language = "englisch";
    decimal_places = c.decimals;
    carry_mode = c.carry;
    start_window_enabled = c.start_window;
    save_question_enabled = c.save_question;
    // The clicks are queued before the dialog opens, because the dialog reads them from the script
    // in its own loop.
    choose_then_press(WIN_OPTIONS, c.ticks, OPTIONS_OK);
    show_options_dialog();
    // Nothing is left in the script, so the dialog took every queued click and then returned.
    EXPECT_EQ(script_remaining(), 0) << c.name;
    EXPECT_EQ(ui_language, c.expected_language) << c.name;
    EXPECT_EQ(decimal_places, c.expected_decimals) << c.name;
    EXPECT_EQ(carry_mode, c.expected_carry) << c.name;
    EXPECT_EQ(start_window_enabled, c.expected_start_window) << c.name;
    EXPECT_EQ(save_question_enabled, c.expected_save_question) << c.name;
    EXPECT_FALSE(window_exists(WIN_OPTIONS)) << c.name;
    // The dialog must enable the main window again when it closes.
    EXPECT_FALSE(window_is_disabled(WIN_MAIN)) << c.name;
  }
}

TEST_F(DialogsTest, OptionsLanguageChangeRefreshesTablesTooltipsAndMenus) {
  choose_then_press(WIN_OPTIONS, {{OPTIONS_GERMAN, 1}}, OPTIONS_OK);
  show_options_dialog();
  EXPECT_EQ(ui_language, "deutsch");
  // The name tables are filled again in German, as the component, field and tooltip texts show.
  EXPECT_EQ(component_name(501), "Rohrleitung");
  EXPECT_EQ(field_label(9), "Dichte im Betriebszust.");
  EXPECT_EQ(toolbar_get_button_tooltip(MAIN_TOOLBAR, 10), "Neues Fliessbild");
  EXPECT_EQ(toolbar_get_button_tooltip(MAIN_TOOLBAR, 88), "Bauteile Einfügen");
  EXPECT_TRUE(menu_item_exists(MENU_OPTIONS));

  // With a selection the selection commands are enabled again after the rebuild.
  selection_exists = KEY_SELECTION_EXISTS;
  push_click(WIN_OPTIONS, OPTIONS_OK);
  show_options_dialog();
  EXPECT_FALSE(toolbar_is_button_disabled(MAIN_TOOLBAR, MENU_POPUP_CUT_BLUE));
  selection_exists = "";
  push_click(WIN_OPTIONS, OPTIONS_OK);
  show_options_dialog();
  // Without a selection, the same rebuild leaves them disabled.
  EXPECT_TRUE(toolbar_is_button_disabled(MAIN_TOOLBAR, MENU_POPUP_CUT_BLUE));
}

TEST_F(DialogsTest, OptionsCancelAndCloseBoxChangeNothing) {
  // Ending 0 presses Cancel and ending 1 uses the close box; both must discard the ticks.
  for (int ending : {0, 1}) {
    decimal_places = "7";
    carry_mode = "irgendwas";
    start_window_enabled = "ja";
    for (auto [control, state] : std::vector<std::pair<int, int>>{
             {OPTIONS_SPANISH, 1}, {OPTIONS_DECIMALS + 1, 1}, {OPTIONS_START_WINDOW, 0}})
      push_click(WIN_OPTIONS, control, control, state);
    if (ending == 0) {
      push_click(WIN_OPTIONS, OPTIONS_CANCEL);
    } else {
      ScriptEntry close;
      close.code = EVENT_CLOSE;
      close.window = WIN_OPTIONS;
      script_push(close);
    }
    show_options_dialog();
    EXPECT_EQ(script_remaining(), 0);
    EXPECT_EQ(ui_language, "englisch");
    // Even the odd values stay as they were, because only OK repairs them.
    EXPECT_EQ(decimal_places, "7");
    EXPECT_EQ(carry_mode, "irgendwas");
    EXPECT_EQ(start_window_enabled, "ja");
    EXPECT_FALSE(window_exists(WIN_OPTIONS));
    EXPECT_FALSE(window_is_disabled(WIN_MAIN));
  }
}

TEST_F(DialogsTest, OptionsDialogIsPlacedOnceAndThenKeepsItsPlace) {
  push_click(WIN_OPTIONS, OPTIONS_CANCEL);
  show_options_dialog();
  // The first placement centres the dialog on the main window; for example, left 100 with inner
  // width 840 gives 100 + 420 - 250 = 270.
  EXPECT_EQ(options_dialog_x, window_get_left(WIN_MAIN) + window_get_inner_width(WIN_MAIN) / 2 - 250);
  EXPECT_EQ(options_dialog_y, window_get_top(WIN_MAIN) + window_get_inner_height(WIN_MAIN) / 2);
  // Non-zero values count as already placed and are kept on the next opening.
  options_dialog_x = 123;
  options_dialog_y = 45;
  push_click(WIN_OPTIONS, OPTIONS_CANCEL);
  show_options_dialog();
  EXPECT_EQ(options_dialog_x, 123);
  EXPECT_EQ(options_dialog_y, 45);
}

// ---------------------------------------------------------------------------------------------
// Palette selection dialog
// ---------------------------------------------------------------------------------------------

TEST_F(DialogsTest, PaletteOkWithoutChangesKeepsTheFlagsAndTurnsOddOnesOff) {
  palette_show_exchangers = KEY_NOT_SET;
  palette_show_heaters_coolers = KEY_SET;
  // "ja" is not one of the flag keys, and OK is expected to turn it off.
  palette_show_valves = "ja";
  // event_code is set beforehand to show that the dialog resets it to 0.
  event_code = 99;
  push_click(WIN_PALETTE_GROUPS, GROUPS_OK);
  show_palette_families_dialog();
  EXPECT_EQ(script_remaining(), 0);
  EXPECT_EQ(event_code, 0);
  EXPECT_EQ(palette_show_exchangers, KEY_NOT_SET);
  EXPECT_EQ(palette_show_heaters_coolers, KEY_SET);
  EXPECT_EQ(palette_show_valves, KEY_NOT_SET);
  // The palette is rebuilt from the flags, as the control checks show.
  EXPECT_FALSE(control_exists(201));
  EXPECT_FALSE(control_exists(401));
  EXPECT_TRUE(control_exists(231));
  EXPECT_FALSE(window_exists(WIN_PALETTE_GROUPS));
  EXPECT_FALSE(window_is_disabled(WIN_MAIN));
}

TEST_F(DialogsTest, PaletteOkBuildsThePaletteFromTheTickedBoxes) {
  // Each family entry points to its flag, so all families are cleared through the table.
  for (const PaletteFamily& family : palette_families) *family.flag = KEY_NOT_SET;
  palette_show_pipes = KEY_SET;
  // The icons do nothing; ticking vessels and unticking pipes does.
  push_click(WIN_PALETTE_GROUPS, GROUPS_ICON_BASE + 101);
  choose_then_press(WIN_PALETTE_GROUPS, {{7100, 1}, {7500, 0}, {7620, 1}}, GROUPS_OK);
  show_palette_families_dialog();
  EXPECT_EQ(script_remaining(), 0);
  EXPECT_EQ(palette_show_vessels, KEY_SET);
  EXPECT_EQ(palette_show_pipes, KEY_NOT_SET);
  EXPECT_EQ(palette_show_outlets, KEY_SET);
  EXPECT_TRUE(control_exists(101));
  EXPECT_TRUE(control_exists(624));
  EXPECT_FALSE(control_exists(501));
  // The row tops of the rebuilt palette start at 30.
  EXPECT_EQ(palette_row_top(0), 30);
  EXPECT_EQ(palette_row_top(19), 58);
}

TEST_F(DialogsTest, PaletteCancelAndCloseBoxChangeNothing) {
  for (int ending : {0, 1}) {
    // Every family is turned on first, then fans get an odd value and one box is unticked.
    for (const PaletteFamily& family : palette_families) *family.flag = KEY_SET;
    palette_show_fans = "ja";
    push_click(WIN_PALETTE_GROUPS, 7100, 7100, 0);
    if (ending == 0) {
      push_click(WIN_PALETTE_GROUPS, GROUPS_CANCEL);
    } else {
      ScriptEntry close;
      close.code = EVENT_CLOSE;
      close.window = WIN_PALETTE_GROUPS;
      script_push(close);
    }
    show_palette_families_dialog();
    EXPECT_EQ(script_remaining(), 0);
    EXPECT_EQ(event_code, 0);
    EXPECT_EQ(palette_show_vessels, KEY_SET);
    // The odd value stays, because Cancel and the close box repair nothing.
    EXPECT_EQ(palette_show_fans, "ja");
    // Control 101 still exists, so the palette was not rebuilt.
    EXPECT_TRUE(control_exists(101));
    EXPECT_FALSE(window_exists(WIN_PALETTE_GROUPS));
  }
}

}  // namespace
}  // namespace veskaro
