// Start-up in its order, the main window's geometry, toolbar and palette, the small windows
// that inform, and the orderly end.
#include <gtest/gtest.h>

#include <QRect>
#include <QSize>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/info_windows.h"
#include "app/language.h"
#include "app/model/model.h"
#include "app/settings.h"
#include "app/startup.h"
#include "platform/platform.h"
#include "platform/platform_testing.h"
#include "test_support.h"

namespace veskaro {
namespace {

namespace fs = std::filesystem;

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = make_test_folder("veskaro_startup_");
    fresh_program();
    // The user's configuration folder lies in the test's folder too: preferences found there
    // would spare the disclaimer.
    use_config_home(folder_ / "config");
  }
  void TearDown() override {
    use_config_home({});
    for (int w : {WIN_ABOUT, WIN_DISCLAIMER, WIN_START, 8, WIN_MAIN})
      if (window_exists(w)) window_close(w);
    if (sprite_exists(100)) sprite_free(100);
    script_end();
    program_path_override.clear();
    fs::remove_all(folder_);
  }

  // A program that has not started yet, as a run of the program file in the test's folder.
  void fresh_program() {
    reset_program_state();
    program_path_override = (folder_ / "veskaro").string();
  }

  fs::path preferences_file() const { return folder_ / "VESKARO Preferences.txt"; }

  // Writes a preferences file with the defaults and the given window size and start window.
  void write_preferences(const char* width, const char* height, const char* start_window) {
    program_directory = folder_.string() + "/";
    set_default_preferences();
    start_window_enabled = start_window;
    window_inner_width = static_cast<std::int16_t>(std::stoi(width));
    window_inner_height = static_cast<std::int16_t>(std::stoi(height));
    fill_field_name_table();
    save_preferences();
    ASSERT_TRUE(fs::exists(preferences_file()));
  }

  static void push_control(int window, int id) {
    ScriptEntry e;
    e.code = EVENT_CONTROL;
    e.window = window;
    e.source_id = id;
    script_push(e);
  }
  static void push_event(int code, int window) {
    ScriptEntry e;
    e.code = code;
    e.window = window;
    script_push(e);
  }

  fs::path folder_;
};

// ---------------------------------------------------------------------------------------------
// Start-up
// ---------------------------------------------------------------------------------------------

TEST_F(StartupTest, FirstStartShowsTheDisclaimerThenTheStartWindowThenAnEnglishMainWindow) {
  // The disclaimer's accept button must be the first entry any window takes, the mouse release
  // the second: a window waiting out of order would find the script empty and fail the test.
  push_control(WIN_DISCLAIMER, DISCLAIMER_ACCEPT_ENGLISH);
  push_event(EVENT_LEFT_UP, WIN_START);

  ASSERT_TRUE(start_up_program());
  EXPECT_EQ(script_remaining(), 0);
  EXPECT_FALSE(window_exists(WIN_DISCLAIMER));
  EXPECT_FALSE(window_exists(WIN_START));
  EXPECT_EQ(prefs_load_result, "");
  EXPECT_FALSE(fs::exists(preferences_file())) << "nothing is written at start";

  ASSERT_TRUE(window_exists(WIN_MAIN));
  EXPECT_EQ(window_get_inner_width(WIN_MAIN), 840);
  EXPECT_EQ(window_get_inner_height(WIN_MAIN), 620);
  EXPECT_EQ(window_inner_width, 840);
  EXPECT_EQ(window_inner_height, 620);
  EXPECT_EQ(scroll_x, 1522);
  EXPECT_EQ(scroll_y, 1654);
  EXPECT_EQ(cell_size_px, 40.0f);
  EXPECT_EQ(main_window_title, "VESKARO 5.0 - process engineering software");
  EXPECT_EQ(screen_get_width(WIN_MAIN), 725);
  EXPECT_EQ(screen_get_height(WIN_MAIN), 549);
  EXPECT_EQ(sprite_get_width(100), 4096);

  EXPECT_EQ(ui_language, "englisch");
  EXPECT_EQ(toolbar_get_button_tooltip(1, 10), "New flow sheet");
  EXPECT_EQ(toolbar_get_button_tooltip(1, 11), "Open file");
  EXPECT_EQ(toolbar_get_button_tooltip(1, 54), "Read Item List");
  EXPECT_EQ(statusbar_get_field_text(MAIN_STATUS_BAR, 0), "");
  // Every family is shown by default, each button with its component's name.
  for (const PaletteFamily& family : palette_families)
    for (int code : family.codes) EXPECT_TRUE(control_exists(code)) << code;
  EXPECT_EQ(palette_row_top(19), 562);
  EXPECT_TRUE(menu_item_exists(19)) << "the menu bar is built";
}

TEST_F(StartupTest, DisclaimerCancelEndsTheProgramBeforeAnyMainWindowAndWritesNothing) {
  // 0 stands for a close box that a window manager draws although the window asks for none.
  for (int cancel : {DISCLAIMER_CANCEL_ENGLISH, DISCLAIMER_CANCEL_GERMAN, DISCLAIMER_CANCEL_SPANISH, 0}) {
    program_ended = false;
    ScriptEntry click_elsewhere;
    click_elsewhere.code = EVENT_LEFT_UP;
    click_elsewhere.window = WIN_DISCLAIMER;
    script_push(click_elsewhere);  // dropped
    if (cancel == 0)
      push_event(EVENT_CLOSE, WIN_DISCLAIMER);
    else
      push_control(WIN_DISCLAIMER, cancel);

    EXPECT_FALSE(start_up_program());
    EXPECT_EQ(script_remaining(), 0);
    EXPECT_TRUE(program_ended);
    EXPECT_EQ(program_exit_code, 0);
    EXPECT_FALSE(window_exists(WIN_DISCLAIMER));
    EXPECT_FALSE(window_exists(WIN_MAIN));
    EXPECT_FALSE(fs::exists(preferences_file()));
  }
}

TEST_F(StartupTest, EveryAcceptButtonContinuesWithTheDefaults) {
  for (int accept : {DISCLAIMER_ACCEPT_GERMAN, DISCLAIMER_ACCEPT_SPANISH}) {
    push_control(WIN_DISCLAIMER, accept);
    push_event(EVENT_RIGHT_UP, WIN_START);
    ASSERT_TRUE(start_up_program());
    EXPECT_EQ(script_remaining(), 0);
    EXPECT_EQ(ui_language, "englisch");
    window_close(WIN_MAIN);
  }
}

// The view is centred on the canvas of the size the window got: on a screen smaller than the
// saved size, the one the screen lets it have (the off-screen platform's frame is 2 pixels wide);
// below the height every palette row needs, that height.
TEST_F(StartupTest, SavedWindowSizeSetsTheWindowAndCentresTheView) {
  const struct {
    const char* name;
    const char* width;
    const char* height;
    QRect screen;  // empty: the tests' desktop, with room for any size
    QSize window;
    int scroll_x, scroll_y;
  } cases[] = {
      {"room for the saved size", "1024", "768", QRect(), QSize(1024, 768), 1430, 1580},
      {"on a smaller screen", "1200", "900", QRect(0, 0, 800, 600), QSize(796, 596), 1544, 1666},
      {"lower than the palette needs", "480", "480", QRect(), QSize(480, 608), 1702, 1660},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    write_preferences(c.width, c.height, "nein");
    fresh_program();
    if (c.screen.isValid()) platform_testing::set_screen_area(c.screen);

    ASSERT_TRUE(start_up_program());  // no disclaimer, no start window: the script stays empty
    EXPECT_EQ(QSize(window_get_inner_width(WIN_MAIN), window_get_inner_height(WIN_MAIN)), c.window);
    EXPECT_EQ(scroll_x, c.scroll_x);
    EXPECT_EQ(scroll_y, c.scroll_y);
    // The middle of the canvas shows the same point of the sheet at every size, give or take the
    // rounding.
    EXPECT_NEAR(scroll_x + screen_get_width(WIN_MAIN) / 2, 1885, 1);
    EXPECT_NEAR(scroll_y + screen_get_height(WIN_MAIN) / 2, 1929, 1);
    EXPECT_EQ(prefs_load_result, "konnte geladen werden");
  }
}

TEST_F(StartupTest, GeometryFallsBackToTheDefaultSizeWithoutASavedOne) {
  const struct {
    const char* width;
    const char* height;
    int expected_width, expected_height;
  } cases[] = {
      {"", "", 840, 620}, {"1024", "", 840, 620}, {"", "768", 840, 620}, {"x", "768", 840, 620},
      {"1024", "768", 1024, 768}, {"480", "400", 480, 400},
  };
  for (const auto& c : cases) {
    pref_window_width = c.width;
    pref_window_height = c.height;
    init_main_view_geometry();
    EXPECT_EQ(window_inner_width, c.expected_width) << c.width << " x " << c.height;
    EXPECT_EQ(window_inner_height, c.expected_height) << c.width << " x " << c.height;
  }
}

TEST_F(StartupTest, BuiltInPicturesAreDecodedAndTheIconSheetIsCutByPosition) {
  decode_builtin_pictures();
  const struct {
    int image, width, height;
  } sizes[] = {{IMAGE_ICON_SHEET, 454, 668}, {IMAGE_START_PICTURE, 552, 361}, {IMAGE_OPTIONS_START, 132, 94},
               {IMAGE_SAVE_QUESTION_GERMAN, 182, 63}, {IMAGE_SAVE_QUESTION_ENGLISH, 182, 63},
               {IMAGE_SAVE_QUESTION_SPANISH, 182, 63}};
  for (const auto& s : sizes) {
    ASSERT_TRUE(image_exists(s.image)) << s.image;
    EXPECT_EQ(image_get_width(s.image), s.width) << s.image;
    EXPECT_EQ(image_get_height(s.image), s.height) << s.image;
  }
  cut_palette_icons();
  for (const PaletteFamily& family : palette_families)
    for (int code : family.codes) {
      EXPECT_EQ(image_get_width(code), 25) << code;
      EXPECT_EQ(image_get_height(code), 25) << code;
    }
  // The German flag: black, red and gold bands, exactly where the sheet keeps them.
  EXPECT_EQ(image_get_width(IMAGE_FLAG_GERMAN), 22);
  EXPECT_EQ(image_get_pixel(IMAGE_FLAG_GERMAN, 0, 0), colour_compose(0, 0, 0));
  EXPECT_EQ(image_get_pixel(IMAGE_FLAG_GERMAN, 21, 5), colour_compose(255, 0, 0));
  EXPECT_EQ(image_get_pixel(IMAGE_FLAG_GERMAN, 0, 11), colour_compose(255, 255, 0));
  EXPECT_EQ(image_get_pixel(IMAGE_FLAG_SPANISH, 10, 0), colour_compose(255, 0, 0));
  EXPECT_EQ(image_get_pixel(IMAGE_FLAG_SPANISH, 10, 6), colour_compose(255, 255, 0));
  // An icon's corner is the sheet's button face, not the grey between the icons.
  EXPECT_EQ(image_get_pixel(501, 0, 0), colour_compose(192, 192, 192));
  EXPECT_EQ(image_get_pixel(501, 24, 24), colour_compose(192, 192, 192));
}

// ---------------------------------------------------------------------------------------------
// Palette and toolbar
// ---------------------------------------------------------------------------------------------

TEST_F(StartupTest, PaletteRowsFollowTheFlags) {
  struct Case {
    std::vector<std::string*> shown;
    std::vector<std::pair<int, int>> rows;  // family index, expected top
  };
  const Case cases[] = {
      {{&palette_show_pipes, &palette_show_tees}, {{15, 30}, {16, 58}, {0, -1}, {17, -1}}},
      {{&palette_show_vessels, &palette_show_outlets}, {{0, 30}, {19, 58}, {1, -1}}},
      {{}, {{0, -1}, {19, -1}}},
  };
  for (const Case& c : cases) {
    for (const PaletteFamily& family : palette_families) *family.flag = KEY_NOT_SET;
    for (std::string* flag : c.shown) *flag = KEY_SET;
    for (auto [family, top] : c.rows) EXPECT_EQ(palette_row_top(family), top) << family;
  }
  // A flag with any other text hides its row.
  palette_show_pipes = "ja";
  palette_show_tees = KEY_SET;
  EXPECT_EQ(palette_row_top(15), -1);
  EXPECT_EQ(palette_row_top(16), 30);
}

TEST_F(StartupTest, PaletteButtonsExistOnlyForShownFamiliesAndSurviveAMove) {
  ui_language = "deutsch";
  fill_component_name_table();
  window_inner_width = 840;
  window_inner_height = 620;
  window_open(WIN_MAIN, 0, 0, 840, 620, "", WINDOW_CAPTION | WINDOW_SIZABLE);
  for (const PaletteFamily& family : palette_families) *family.flag = KEY_NOT_SET;
  palette_show_pipes = KEY_SET;
  palette_show_tees = KEY_SET;
  create_palette_buttons();
  set_palette_tooltips();
  for (int code : {501, 502, 503, 504, 511, 512, 513, 514}) EXPECT_TRUE(control_exists(code)) << code;
  for (int code : {101, 401, 521, 621}) EXPECT_FALSE(control_exists(code)) << code;

  window_inner_width = 1000;
  move_palette_buttons();
  for (int code : {501, 514}) EXPECT_TRUE(control_exists(code)) << code;
}

TEST_F(StartupTest, ToolbarTooltipsFollowTheLanguage) {
  const struct {
    const char* language;
    int button;
    const char* tooltip;
  } cases[] = {
      {"englisch", 10, "New flow sheet"}, {"englisch", 11, "Open file"},
      {"deutsch", 85, "Blaue Bauteile löschen"}, {"spanisch", 88, "Insertar partes"},
      {"", 22, "Redo"}, {"spanisch", 22, "Rehacer"}, {"deutsch", 99, ""},
  };
  for (const auto& c : cases) {
    ui_language = c.language;
    EXPECT_EQ(toolbar_tooltip_text(c.button), c.tooltip) << c.language << " " << c.button;
  }
}

// ---------------------------------------------------------------------------------------------
// Small windows
// ---------------------------------------------------------------------------------------------

TEST_F(StartupTest, StartWindowEndsAtAButtonReleaseNotAtAPress) {
  push_event(EVENT_LEFT_DOWN, WIN_START);
  push_event(EVENT_RIGHT_DOWN, WIN_START);
  push_event(EVENT_RIGHT_UP, WIN_MAIN);  // released anywhere
  show_start_picture();
  EXPECT_EQ(script_remaining(), 0);
  EXPECT_EQ(event_code, EVENT_RIGHT_UP);
  EXPECT_FALSE(window_exists(WIN_START));
}

TEST_F(StartupTest, AboutBoxLinkOpensTheAddressAndKeepsTheBoxOpen) {
  window_open(WIN_MAIN, 0, 0, 840, 620, "", WINDOW_CAPTION);
  push_control(WIN_ABOUT, ABOUT_LINK);
  push_control(WIN_ABOUT, ABOUT_LINK);
  push_control(WIN_ABOUT, ABOUT_OK);
  show_about_box();
  EXPECT_EQ(script_remaining(), 0);
  EXPECT_EQ(script_last_url(), "https://veskaro.example.org/");
  EXPECT_FALSE(window_exists(WIN_ABOUT));
  EXPECT_FALSE(window_is_disabled(WIN_MAIN));

  push_event(EVENT_CLOSE, WIN_ABOUT);
  show_about_box();
  EXPECT_EQ(script_remaining(), 0);
  EXPECT_FALSE(window_exists(WIN_ABOUT));
}

TEST_F(StartupTest, SettingsOnlyInTheConfigurationFolderAreUsedAndKeptThere) {
  // Written there once while the program's folder could not be written; the folder can be now.
  write_preferences("1024", "768", "nein");
  const fs::path config = preferences_config_path();
  fs::create_directories(config.parent_path());
  fs::rename(preferences_file(), config);
  fresh_program();

  ASSERT_TRUE(start_up_program());  // no disclaimer, no start window: the script stays empty
  EXPECT_EQ(prefs_load_result, "konnte geladen werden");
  EXPECT_EQ(window_get_inner_width(WIN_MAIN), 1024);
  window_inner_width = 900;  // the user made the window wider
  shut_down_program();
  EXPECT_TRUE(program_ended);
  EXPECT_FALSE(fs::exists(preferences_file())) << "no new file beside the program";
  EXPECT_NE(file_bytes(config).find("\r\n900\r\n"), std::string::npos) << "written back where it was read";
}

// ---------------------------------------------------------------------------------------------
// The end
// ---------------------------------------------------------------------------------------------

TEST_F(StartupTest, ShutDownWritesThePreferencesOnlyWhenTheProgramReallyEnds) {
  push_control(WIN_DISCLAIMER, DISCLAIMER_ACCEPT_ENGLISH);
  push_event(EVENT_LEFT_UP, WIN_START);
  ASSERT_TRUE(start_up_program());

  // Unsaved changes and Cancel in the question: the program goes on, nothing is written.
  flow_sheet_grid[50][50] = 501;
  sheet_unsaved = KEY_SHEET_UNSAVED;
  push_control(8, 8060);
  shut_down_program();
  EXPECT_EQ(script_remaining(), 0);
  EXPECT_FALSE(program_ended);
  EXPECT_EQ(sheet_unsaved, KEY_SHEET_UNSAVED);
  EXPECT_FALSE(fs::exists(preferences_file()));

  // Do not save: the preferences are written and the program ends with 0.
  push_control(8, 8040);
  shut_down_program();
  EXPECT_TRUE(program_ended);
  EXPECT_EQ(program_exit_code, 0);
  EXPECT_TRUE(fs::exists(preferences_file()));
}

}  // namespace
}  // namespace veskaro
