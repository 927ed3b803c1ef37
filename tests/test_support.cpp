#include "test_support.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/language.h"
#include "app/messages.h"
#include "app/model/keys.h"
#include "app/model/model.h"
#include "app/settings.h"
#include "app/startup.h"
#include "datawindow/data_window.h"
#include "editing/editing.h"
#include "platform/platform.h"
#include "view/view.h"

namespace veskaro {

void reset_program_state() {
  create_model();
  clear_settings();
  reset_history_counters();
  script_begin();
}

std::filesystem::path start_test_program(const std::string& prefix) {
  reset_program_state();
  std::filesystem::path folder = make_test_folder(prefix);
  program_directory = folder.string() + "/";
  program_end_simulated = true;
  program_ended = false;
  redraw_pause_ms = 0;
  decode_builtin_pictures();
  set_default_preferences();
  ui_language = std::string(KEY_LANGUAGE_ENGLISH);
  init_main_view_geometry();
  fill_component_name_table();
  fill_field_name_table();
  fill_medium_name_table();
  build_main_window();
  clear_grid_and_history();
  set_component_extent(0);
  return folder;
}

void open_test_main_window() {
  reset_program_state();
  redraw_pause_ms = 0;
  set_default_preferences();
  fill_component_name_table();
  fill_field_name_table();
  fill_medium_name_table();
  init_main_view_geometry();
  open_main_window();
  data_window_x = data_window_y = 0;
  prompt_window_x = prompt_window_y = 0;
}

std::filesystem::path make_test_folder(const std::string& prefix) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      (prefix + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

int occupied_cells() {
  int n = 0;
  for (int x = 0; x < GRID_SIZE; ++x)
    for (int y = 0; y < GRID_SIZE; ++y) n += flow_sheet_grid[x][y] != 0;
  return n;
}

void close_test_windows() {
  script_end();
  for (int w : {WIN_PROMPT_REQUIRED, WIN_PROMPT_HELPFUL, WIN_MESSAGE, WIN_DATA, WIN_MAIN})
    if (window_exists(w)) window_close(w);
}

}  // namespace veskaro
