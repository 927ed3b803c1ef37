// The program-wide state, brought back to a fresh start between tests, so that every test
// program passes when all its cases run in one process.
//
// Every variable of the program that outlives a call is reset here, by the routine of its module
// where there is one (create_model: the model; clear_settings: the settings; script_begin and
// platform_shutdown: the platform layer); the few left alone are named below with the reason.
#include <QRect>
#include <QTest>

#include "app/dialogs.h"
#include "app/messages.h"
#include "app/model/model.h"
#include "app/settings.h"
#include "app/startup.h"
#include "datawindow/data_window.h"
#include "editing/editing.h"
#include "files/item_list.h"
#include "platform/platform.h"
#include "platform/platform_testing.h"
#include "queries/pressure_queries.h"
#include "queries/properties.h"
#include "queries/segment_queries.h"
#include "queries/workspace.h"
#include "test_support.h"
#include "thermal/temperature.h"
#include "topology/exchanger_walker.h"
#include "topology/exit_order.h"
#include "topology/topology_check.h"
#include "view/view.h"

namespace veskaro {

namespace {

// The tests' desktop has room for every window at the size it asks for (the off-screen
// platform's own 800 x 800 is smaller than the main window); the tests of small screens give
// theirs.
const QRect TEST_DESKTOP(0, 0, 1920, 1200);

void clear_workspace() {
  clear_calc_workspace();
  for (std::string* text : {&tee_segment_direction, &tee_segment_direction_back, &range_message_shown}) text->clear();
  range_message_value_x = range_message_value_y = 0;
  for (std::int16_t* cell :
       {&diameter_check_first_x, &diameter_check_first_y, &diameter_check_second_x, &diameter_check_second_y})
    *cell = 0;
}

}  // namespace

void reset_program_state() {
  // The platform layer: no window, picture or menu left, scripted input with an empty script and
  // no key or button held; none of the tests' hooks, the tests' desktop, no frame learnt.
  platform_shutdown();
  script_begin();
  platform_testing::set_in_place_write_hook({});
  platform_testing::set_idle_hook({});
  platform_testing::fail_text_reads_after(-1);
  platform_testing::set_screen_area(TEST_DESKTOP);
  platform_testing::forget_window_frame();
  // The toolkit's test input keeps its own record of the mouse buttons it pressed; a case that
  // ended with a button down would send every later press with that button still held.
  QTestPrivate::qtestMouseButtons = Qt::NoButton;

  // The model: sheet, data, marks, journal, view, registers, file state, tables.
  create_model();
  reset_history_counters();
  clear_settings();

  // Windows placed anew.
  data_window_x = data_window_y = 0;
  prompt_window_x = prompt_window_y = 0;
  direction_dialog_x = direction_dialog_y = 0;
  message_window_x = message_window_y = 0;
  options_dialog_x = options_dialog_y = 0;
  item_list_window_x = item_list_window_y = 0;
  item_list_window_width = item_list_window_height = 0;
  item_list_text.clear();

  // What messages showed.
  reset_shown_messages();
  message_file_name.clear();
  message_file_reason.clear();
  message_file_copy.clear();

  // The run of the program, whose end is only simulated: no test ends the test program.
  program_path_override.clear();
  program_end_simulated = true;
  program_ended = false;
  program_exit_code = 0;
  redraw_pause_ms = REDRAW_PAUSE_MS;

  // Calculations: the workspace and the walkers' registers.
  clear_workspace();
  exit_found = 0;
  pass_direction.clear();
  port_exit_direction.clear();
  tee_stack_x.fill(0);
  tee_stack_y.fill(0);
  tee_stack_depth = 0;
}

// Left alone: the constant tables palette_families and unit_labels; the registers of a gesture of
// the main loop (written by the press that starts it) and the Show's notes of typed values
// (cleared as each Show begins), which are no named variables of the program; caches of constant
// tables.

}  // namespace veskaro
