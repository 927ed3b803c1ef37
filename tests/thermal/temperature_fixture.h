#pragma once
// The main window with the prompts, the message window and the temperature-direction question
// answered by script, and a fresh calculation workspace, for the tests of the temperature
// calculation and its stages.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/language.h"
#include "app/messages.h"
#include "app/settings.h"
#include "app/startup.h"
#include "datawindow/data_window.h"
#include "platform/platform.h"
#include "queries/property_tables.h"
#include "queries/query_fixture.h"
#include "queries/workspace.h"
#include "thermal/temperature.h"
#include "thermal/temperature_stages.h"
#include "thermal/thermal.h"
#include "topology/flow_tracing.h"
#include "topology/topology_check.h"
#include "values/number_text.h"
#include "view/view.h"

namespace veskaro {

class TemperatureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_program_state();
    redraw_pause_ms = 0;
    set_default_preferences();
    fill_component_name_table();
    fill_field_name_table();
    fill_medium_name_table();
    init_main_view_geometry();
    open_main_window();
    prompt_window_x = prompt_window_y = 0;
    direction_dialog_x = direction_dialog_y = 0;
    use_internal_units();
    reset_calc_working_set();
    reset_shown_messages();
    script_begin();
    script_set_foreground(1);
  }
  void TearDown() override {
    script_end();
    for (int w : {WIN_DIRECTION_QUESTION, WIN_PROMPT_REQUIRED, WIN_PROMPT_HELPFUL, WIN_MESSAGE, 1})
      if (window_exists(w)) window_close(w);
  }

  // A fresh sheet with these components and values whose flow the program traces itself, as a
  // calculation finds it after the flow-sheet test; the workspace is reset.
  static void traced_sheet(const std::vector<Cell>& cells, const std::vector<Value>& values = {}) {
    load_query_sheet(cells, values);
    set_default_preferences();
    use_internal_units();
    fill_liquid_water_table();
    fill_saturated_steam_table();
    script_begin();
    check_flowsheet_topology();
    ASSERT_EQ(sheet_test_state, KEY_SHEET_OK);
    trace_flow_directions();
    ASSERT_EQ(shown_message_count, 0);
    script_set_foreground(1);
    reset_calc_working_set();
  }

  // Prompts show and take values in the internal units.
  static void use_internal_units() {
    unit_pressure = "Pa abs";
    unit_temperature = "K";
    unit_volume_flow = "m³/s";
    unit_mass_flow = "kg/s";
    unit_density = "kg/m³";
    unit_heat_transfer_coefficient = "kW/m²/K";
    unit_heat_transfer_area = "m²";
    unit_heat_power = "kW";
    unit_specific_heat = "kJ/kg/K";
    unit_heat_of_evaporation = "kJ/kg";
    enter_prompted_values = std::string(KEY_NO);
  }

  // Prompt answers: a value typed and confirmed, "Weiss nicht", Cancel. `window` is
  // WIN_PROMPT_HELPFUL or WIN_PROMPT_REQUIRED.
  static void answer(int window, std::string_view text) {
    ScriptEntry e;
    e.code = EVENT_CONTROL;
    e.window = window;
    e.source_id = window * 1000 + 106;
    e.input_control = window * 1000 + 6;
    e.input_text = std::string(text);
    script_push(e);
  }
  static void press(int window, int control) {
    ScriptEntry e;
    e.code = EVENT_CONTROL;
    e.window = window;
    e.source_id = control;
    script_push(e);
  }
  static void dont_know(int window) { press(window, window * 1000 + 104); }
  static void cancel(int window) { press(window, window * 1000 + 102); }

  // Direction question answers besides OK (answer_direction): Cancel and the close box.
  static void cancel_direction() { press(WIN_DIRECTION_QUESTION, DIRECTION_CANCEL); }
  static void close_direction() {
    ScriptEntry e;
    e.code = EVENT_CLOSE;
    e.window = WIN_DIRECTION_QUESTION;
    script_push(e);
  }

  static const std::string& field(int x, int y, int k) { return component_data.get(x, y, k); }
  static double number(int x, int y, int k) { return read_decimal_number(field(x, y, k)); }
  static const std::string& direction(int x, int y) { return field(x, y, FIELD_TEMPERATURE_DIRECTION); }
};

}  // namespace veskaro
