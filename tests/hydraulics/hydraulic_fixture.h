#pragma once
// A main window with the prompt and message windows answered by script, the display units set to
// the internal units where the unit table has them (diameters in mm), and the line of the query
// tests: inlet (10,10), pipe (11,10), middle (12,10), pipe (13,10), second (14,10), pipe (15,10),
// outlet (16,10), flowing to the right.

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <string_view>
#include <vector>

#include "../queries/query_fixture.h"
#include "app/language.h"
#include "app/settings.h"
#include "app/startup.h"
#include "datawindow/data_window.h"
#include "hydraulics/hydraulics.h"
#include "platform/platform.h"
#include "queries/properties.h"
#include "queries/property_tables.h"
#include "queries/workspace.h"
#include "values/number_text.h"
#include "values/units.h"
#include "view/view.h"

namespace veskaro {

class HydraulicTest : public ::testing::Test {
 protected:
  static constexpr int PROMPT_CANCEL = 102;
  static constexpr int PROMPT_DONT_KNOW = 104;
  static constexpr int PROMPT_OK = 106;
  static constexpr int PROMPT_VALUE = 6;

  void SetUp() override {
    open_test_main_window();
    script_set_foreground(1);
  }
  void TearDown() override { close_test_windows(); }

  // A fresh line with these components and values; prompts store what they are answered with in
  // the sheet, so that a test sees where and for which field each one asked.
  static void sheet(int middle, int second, const std::vector<Value>& values = {}) {
    load_line(middle, second, values);
    prepare_run();
  }
  static void prepare_run() {
    set_default_preferences();
    unit_pressure = std::string(UNIT_PA_ABS);
    unit_temperature = std::string(UNIT_KELVIN);
    unit_volume_flow = std::string(UNIT_M3_PER_S);
    unit_mass_flow = std::string(UNIT_KG_PER_S);
    unit_dynamic_viscosity = std::string(UNIT_PA_S);
    enter_prompted_values = std::string(KEY_YES);
    fill_liquid_water_table();
    fill_saturated_steam_table();
    reset_shown_messages();
    script_begin();
    script_set_foreground(1);
  }
  static void press(int window, int button) {
    ScriptEntry e;
    e.code = EVENT_CONTROL;
    e.window = window;
    e.source_id = window * 1000 + button;
    script_push(e);
  }
  static void dont_know(int window) { press(window, PROMPT_DONT_KNOW); }
  static void cancel(int window) { press(window, PROMPT_CANCEL); }
  static void type_into(int window, std::string_view text) {
    ScriptEntry e;
    e.code = EVENT_CONTROL;
    e.window = window;
    e.source_id = window * 1000 + PROMPT_OK;
    e.input_control = window * 1000 + PROMPT_VALUE;
    e.input_text = std::string(text);
    script_push(e);
  }
  static const std::string& at(int x, int y, int k) { return component_data.get(x, y, k); }
  static double number_at(int x, int y, int k) { return read_decimal_number(at(x, y, k)); }
};

}  // namespace veskaro
