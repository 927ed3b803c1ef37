#pragma once
// Fixture of the main-loop and command tests: a fresh program with its main window, canvas,
// sheet picture, menus, toolbar, status bar and palette at the start view (840 x 620, 40 pixels
// per cell, scroll 1522, 1654), the default settings in English, no redraw pause, the program's
// end simulated, and the preferences and sheet files in a folder of the test's own.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/commands.h"
#include "app/event_loop.h"
#include "app/language.h"
#include "app/menus.h"
#include "app/model/keys.h"
#include "app/model/model.h"
#include "app/settings.h"
#include "app/startup.h"
#include "editing/editing.h"
#include "files/save_question.h"
#include "platform/platform.h"
#include "test_support.h"
#include "view/view.h"

namespace veskaro {

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = start_test_program("veskaro_mainloop_");
    script_set_foreground(WIN_MAIN);
  }
  void TearDown() override {
    script_end();
    for (int w : {2, 7, WIN_SAVE_QUESTION, WIN_MAIN})
      if (window_exists(w)) window_close(w);
    program_ended = false;
    std::filesystem::remove_all(folder_);
  }

  // --- the sheet ------------------------------------------------------------------------------

  static void put(int x, int y, int code) { ASSERT_TRUE(write_component_footprint(x, y, code)); }
  static int code_at(int x, int y) { return flow_sheet_grid[x][y]; }
  std::string path_in_folder(const std::string& name) const { return (folder_ / name).string(); }
  static std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // --- scripted input -------------------------------------------------------------------------

  static ScriptEntry at(int code, int mx, int my, int window = WIN_MAIN) {
    ScriptEntry e;
    e.code = code;
    e.window = window;
    e.mouse_x = mx;
    e.mouse_y = my;
    return e;
  }
  static void push(int code, int mx = -1, int my = -1) { script_push(at(code, mx, my)); }
  static void push_menu(int id) {
    ScriptEntry e;
    e.code = EVENT_MENU;
    e.source_id = id;
    script_push(e);
  }
  static void push_control(int window, int id, int mx = -1, int my = -1) {
    ScriptEntry e = at(EVENT_CONTROL, mx, my, window);
    e.source_id = id;
    script_push(e);
  }
  static void answer_save_question(int button) { push_control(WIN_SAVE_QUESTION, button); }

  // The middle of cell (x, y) as the canvas shows it at the current view.
  static std::pair<int, int> mouse_in_cell(int x, int y) {
    return {static_cast<int>(x * cell_size_px + cell_size_px / 2) - scroll_x,
            static_cast<int>(y * cell_size_px + cell_size_px / 2) - scroll_y + CANVAS_TOP};
  }

  // The script of one click that places the carried component `code` with its anchor at (x, y),
  // as the carrying loop reads it: press, the event taken right after it, release, the event
  // passed over after it.
  static void push_placing_click(int code, int x, int y) {
    const int mx = static_cast<int>(x * cell_size_px + cell_size_px * footprint_columns(code) - 10) - scroll_x;
    const int my = static_cast<int>(y * cell_size_px + cell_size_px * footprint_rows(code) + 30) - scroll_y;
    push(EVENT_LEFT_DOWN, mx, my);
    push(EVENT_MOUSE_MOVE, mx, my);
    if (!is_multi_cell_code(code)) push(EVENT_LEFT_UP, mx, my);
    push(EVENT_MOUSE_MOVE, mx, my);
  }

  // Runs main-loop passes until the script is used up.
  static void run_script() {
    while (script_remaining() > 0) main_loop_pass();
  }

  std::filesystem::path folder_;
};

}  // namespace veskaro
