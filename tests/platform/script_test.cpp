// Scripted input: entries drive the waits, the mouse and the keys; an empty script fails at
// once instead of hanging; requesters, popups and drops answer from the script.
#include <gtest/gtest.h>

#include "platform/platform.h"

namespace veskaro {
namespace {

// Each test starts a fresh script with window 1 open, so the event calls take their answers from
// pushed entries rather than from the toolkit.
class Scripted : public ::testing::Test {
 protected:
  void SetUp() override {
    script_begin();
    window_open(1, 0, 0, 400, 300, "main", WINDOW_CAPTION);
  }
  // Window 2 is closed too because several tests open it. The script is begun again so that the
  // next test also starts from a fresh script.
  void TearDown() override {
    window_close(2);
    window_close(1);
    script_begin();
  }
};

// The second entry holds delete but not shift, so shift reads up again: each entry sets the whole
// key state rather than adding to it.
TEST_F(Scripted, EntriesAreTakenInOrderWithTheirMouseAndKeys) {
  script_push({.code = EVENT_LEFT_DOWN, .window = 1, .mouse_x = 12, .mouse_y = 34, .shift = true});
  script_push({.code = EVENT_CONTROL, .window = 2, .source_id = 2201, .subkind = CONTROL_FOCUS_LOST,
               .mouse_window = 2, .mouse_x = 5, .mouse_y = 6, .del = true});
  // The wheel delta sits in the high word: 0xFF88 shifted up by 16 and read back as a signed
  // 16-bit value gives -120.
  script_push({.code = EVENT_WHEEL, .word_param = std::int64_t{0xFF88} << 16});
  // Entries are counted as they are pushed. Window 2 opens only afterwards, so an entry may name a
  // window that is not open yet.
  EXPECT_EQ(script_remaining(), 3);
  window_open(2, 0, 0, 100, 100, "data", WINDOW_CAPTION);

  ASSERT_EQ(event_wait(), EVENT_LEFT_DOWN);
  EXPECT_EQ(event_get_source_window(), 1);
  EXPECT_EQ(window_get_cursor_x(1), 12);
  EXPECT_EQ(window_get_cursor_y(1), 34);
  // A window the entry's mouse is not over reads its cursor as -1.
  EXPECT_EQ(window_get_cursor_x(2), -1);
  EXPECT_TRUE(keyboard_is_key_down(KEY_SHIFT));
  EXPECT_FALSE(keyboard_is_key_down(KEY_DELETE));

  // A poll takes the next entry just as a wait does.
  ASSERT_EQ(event_poll(), EVENT_CONTROL);
  EXPECT_EQ(event_get_source_window(), 2);
  EXPECT_EQ(event_get_source_id(), 2201);
  EXPECT_EQ(event_get_subkind(), CONTROL_FOCUS_LOST);
  EXPECT_EQ(window_get_cursor_x(1), -1);
  EXPECT_EQ(window_get_cursor_y(2), 6);
  EXPECT_FALSE(keyboard_is_key_down(KEY_SHIFT));
  EXPECT_TRUE(keyboard_is_key_down(KEY_DELETE));

  ASSERT_EQ(event_wait(), EVENT_WHEEL);
  EXPECT_EQ(event_get_wheel_delta(), -120);
  EXPECT_EQ(script_remaining(), 0);
  EXPECT_EQ(event_poll(), EVENT_NONE);  // an empty script is no failure for a poll
  // A poll that finds nothing also clears the source window to 0.
  EXPECT_EQ(event_get_source_window(), 0);
}

// A wait on an empty script throws ScriptExhausted instead of blocking. Its message names the
// call, the count of entries taken so far and the source id of the last one, here 3002.
TEST_F(Scripted, WaitOnAnEmptyScriptFailsAtOnceWithAClearMessage) {
  EXPECT_THROW(event_wait(), ScriptExhausted);
  script_push({.code = EVENT_CONTROL, .window = 3, .source_id = 3002});
  event_wait();
  try {
    event_wait();
    FAIL() << "no failure";
  } catch (const ScriptExhausted& failure) {
    const std::string message = failure.what();
    EXPECT_NE(message.find("event_wait"), std::string::npos) << message;
    EXPECT_NE(message.find("after 1 entry"), std::string::npos) << message;
    EXPECT_NE(message.find("3002"), std::string::npos) << message;
  }
}

// Polls on an empty script return EVENT_NONE for at least 1000 calls. Taking an entry resets that
// count, and endless polling still ends in ScriptExhausted, so a polling loop cannot hang the
// test.
TEST_F(Scripted, PollingAnEmptyScriptForEverFails) {
  for (int i = 0; i < 1000; ++i) EXPECT_EQ(event_poll(), EVENT_NONE);
  script_push({.code = EVENT_REPAINT});
  EXPECT_EQ(event_poll(), EVENT_REPAINT);  // an entry resets the count
  EXPECT_THROW(
      {
        for (;;) event_poll();
      },
      ScriptExhausted);
}

// Focus changes and enabling the window from code queue no real events while a script runs, so the
// poll finds nothing.
TEST_F(Scripted, RealInputIsNotQueuedWhileScripted) {
  control_create_string(1, 10, 10, 10, 80, 20, "a");
  control_create_button(1, 11, 10, 40, 80, 20, "b");
  control_set_focus(10);
  control_set_focus(11);
  window_set_disabled(1, true);
  window_set_disabled(1, false);
  EXPECT_EQ(event_poll(), EVENT_NONE);
}

// script_set_input sets a window's cursor and the keys directly, without an entry; here the last
// flag holds delete. Escape pressed in one entry reads as up once the next entry is taken, but it
// stays latched until the first query.
TEST_F(Scripted, SetInputAndTheEscapeLatch) {
  script_set_input(1, 7, 8, false, false, true);
  EXPECT_EQ(window_get_cursor_x(1), 7);
  EXPECT_TRUE(keyboard_is_key_down(KEY_DELETE));
  EXPECT_FALSE(keyboard_escape_pressed_since_last_query());
  script_push({.code = EVENT_MOUSE_MOVE, .escape = true});
  script_push({.code = EVENT_MOUSE_MOVE});
  event_wait();
  EXPECT_TRUE(keyboard_is_key_down(KEY_ESCAPE));
  event_wait();
  EXPECT_FALSE(keyboard_is_key_down(KEY_ESCAPE));
  EXPECT_TRUE(keyboard_escape_pressed_since_last_query());  // pressed since the last query
  EXPECT_FALSE(keyboard_escape_pressed_since_last_query());
  // The cursor of a window that does not exist reads -1.
  script_set_input(7, 1, 1, false, false, false);
  EXPECT_EQ(window_get_cursor_x(7), -1);
}

// Answers are taken in the order pushed, each as a path and a pattern index that
// requester_selected_pattern then reports. Once they run out, a requester throws like an empty
// wait.
TEST_F(Scripted, RequestersAnswerFromTheScript) {
  script_push_requester_answer("/tmp/sheet.vsk", 1);
  script_push_requester_answer("", 0);
  EXPECT_EQ(requester_open_file("Open", "/tmp/", "Sheets|*.vsk|All|*.*", 0), "/tmp/sheet.vsk");
  EXPECT_EQ(requester_selected_pattern(), 1);
  EXPECT_EQ(requester_save_file("Save", "/tmp/x.bmp", "BMP|*.bmp|JPEG|*.jpg;*.jpeg", 1), "");
  EXPECT_EQ(requester_selected_pattern(), 0);
  EXPECT_THROW(requester_open_file("Open", "", "All|*.*", 0), ScriptExhausted);
}

// menu_show_popup returns without taking the entry: the count stays at 1 and the choice arrives as
// the next EVENT_MENU.
TEST_F(Scripted, APopupDoesNotBlockAndItsChoiceIsTheNextEntry) {
  menu_popup_begin(8);
  menu_item(81, "Cut blue parts");
  menu_separator();
  menu_item(86, "Delete blue parts");
  menu_popup_end();
  script_push({.code = EVENT_MENU, .window = 1, .source_id = 86});
  menu_show_popup(8, 1);
  EXPECT_EQ(script_remaining(), 1);
  ASSERT_EQ(event_wait(), EVENT_MENU);
  EXPECT_EQ(event_get_source_id(), 86);
  EXPECT_EQ(menu_get_item_text(81), "Cut blue parts");
}

// The input fields of an entry change the named control only when the entry is taken. They carry
// typed text, a checkbox state and a dropdown index.
TEST_F(Scripted, AnEntryCarriesWhatTheUserDidToAControl) {
  window_open(2, 0, 0, 300, 200, "data", WINDOW_CAPTION);
  control_create_string(2, 2201, 10, 10, 80, 20, "1.0");
  control_create_checkbox(2, 2300, 10, 40, 80, 20, "x");
  control_create_dropdown(2, 2400, 10, 70, 80, 20);
  dropdown_add(2400, "Wasser");
  dropdown_add(2400, "Luft");
  ScriptEntry typed{.code = EVENT_CONTROL, .window = 2, .source_id = 2201, .subkind = CONTROL_FOCUS_LOST};
  typed.input_control = 2201;
  typed.input_text = "2,5";
  ScriptEntry ticked{.code = EVENT_CONTROL, .window = 2, .source_id = 2300};
  ticked.input_control = 2300;
  ticked.input_state = 1;
  ScriptEntry chosen{.code = EVENT_CONTROL, .window = 2, .source_id = 2400};
  chosen.input_control = 2400;
  chosen.input_selection = 1;
  for (const ScriptEntry& entry : {typed, ticked, chosen}) script_push(entry);
  EXPECT_EQ(control_get_text(2201), "1.0") << "nothing changes before the entry is taken";
  event_wait();
  EXPECT_EQ(control_get_text(2201), "2,5");
  event_wait();
  EXPECT_EQ(control_get_state(2300), 1);
  event_wait();
  EXPECT_EQ(dropdown_get_selected(2400), 1);
}

// script_set_foreground decides what window_get_foreground reports. After script_begin the toolkit
// answers again, and with no window open that is 0.
TEST_F(Scripted, ForegroundChosenByTheTest) {
  window_open(2, 0, 0, 300, 200, "data", WINDOW_CAPTION);
  script_set_foreground(1);
  EXPECT_EQ(window_get_foreground(), 1);
  script_set_foreground(2);
  EXPECT_EQ(window_get_foreground(), 2);
  script_begin();  // back to what the toolkit reports
  window_close(2);
  window_close(1);
  EXPECT_EQ(window_get_foreground(), 0);
}

// The drop is split at newlines into files, keeping spaces inside a path; a text drop leaves the
// file list empty. platform_open_url is recorded for script_last_url.
TEST_F(Scripted, DropsUrlsAndTheSwitch) {
  script_set_drop(DROP_FILES, "/tmp/a.vsk\n/tmp/b c.vsk");
  EXPECT_EQ(drop_format(), DROP_FILES);
  EXPECT_EQ(drop_get_files(), (std::vector<std::string>{"/tmp/a.vsk", "/tmp/b c.vsk"}));
  script_set_drop(DROP_TEXT, "Fitting");
  EXPECT_EQ(drop_format(), DROP_TEXT);
  EXPECT_EQ(drop_get_text(), "Fitting");
  EXPECT_TRUE(drop_get_files().empty());
  platform_open_url("https://example.org/");
  EXPECT_EQ(script_last_url(), "https://example.org/");
  EXPECT_TRUE(script_active());
  script_end();
  EXPECT_FALSE(script_active());
}

// The test binary's own path contains "test_". The first parameter is either a gtest flag or
// empty, depending on how the runner was started.
TEST(Program, PathAndParameter) {
  EXPECT_NE(platform_program_path().find("test_"), std::string::npos);
  EXPECT_EQ(platform_first_parameter().rfind("--gtest", 0) == 0 || platform_first_parameter().empty(), true);
  platform_sleep(5);
}

}  // namespace
}  // namespace veskaro

namespace veskaro {
namespace {

// platform_shutdown removes owned and owning windows, controls, sprites and menu items. A window
// opened afterwards works again.
TEST(Shutdown, ReleasesEverythingAndTheLayerStaysUsable) {
  script_begin();
  window_open(1, 0, 0, 200, 100, "main", WINDOW_CAPTION);
  window_open_owned(2, 0, 0, 100, 50, "owned", WINDOW_CAPTION, 1);
  control_create_button(2, 7, 0, 0, 50, 20, "OK");
  ASSERT_TRUE(sprite_create(970, 10, 10));
  menu_popup_begin(8);
  menu_item(81, "x");
  menu_popup_end();
  platform_shutdown();
  EXPECT_FALSE(window_exists(1));
  EXPECT_FALSE(window_exists(2));
  EXPECT_FALSE(control_exists(7));
  EXPECT_FALSE(sprite_exists(970));
  EXPECT_FALSE(menu_item_exists(81));
  window_open(1, 0, 0, 200, 100, "again", WINDOW_CAPTION);
  EXPECT_TRUE(window_exists(1));
  window_close(1);
}

}  // namespace
}  // namespace veskaro
