#pragma once
// A main window with the prompt and message windows answered by script, the display units set to
// the internal units where the unit table has them (diameters in mm), and the line of the query
// tests: inlet (10,10), pipe (11,10), middle (12,10), pipe (13,10), second (14,10), pipe (15,10),
// outlet (16,10), flowing to the right.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <exception>

#include <string>
#include <string_view>
#include <vector>

#include "../queries/query_fixture.h"
#include "app/language.h"
#include "app/settings.h"
#include "app/startup.h"
#include "datawindow/calculation_run.h"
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

// One answer a test gives to a window a calculation opens: OK in a message window, or a value
// typed into a prompt ("" is "I do not know").
struct Reply {
  int window;
  std::string_view text;
};
inline constexpr Reply OK_IN_MESSAGE = {WIN_MESSAGE, ""};
constexpr Reply required(std::string_view text) { return {WIN_PROMPT_REQUIRED, text}; }
constexpr Reply helpful(std::string_view text) { return {WIN_PROMPT_HELPFUL, text}; }

// The cells of the line load_line lays: inlet (10,10), pipe, `middle` (12,10), pipe, `second`
// (14,10), pipe, outlet (16,10).
inline std::vector<Cell> line(int middle, int second = 501) {
  return {{10, 10, 611}, {11, 10, 501}, {12, 10, middle}, {13, 10, 501},
          {14, 10, second}, {15, 10, 501}, {16, 10, 621}};
}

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

  // Presses the button of field k of (x, y) through the calculation run, with `replies` queued
  // for the windows it opens, in that order. Returns how many of them were messages. A window the
  // replies did not foresee fails the test and is closed.
  static int press_with_replies(int x, int y, int k, const std::vector<Reply>& replies) {
    int messages = 0;
    for (const Reply& r : replies) {
      if (r.window == WIN_MESSAGE) {
        answer_messages(1);
        ++messages;
      } else if (r.text.empty()) {
        dont_know(r.window);
      } else {
        type_into(r.window, r.text);
      }
    }
    current_cell_x = static_cast<std::int16_t>(x);
    current_cell_y = static_cast<std::int16_t>(y);
    try {
      run_calculation(DATA_BUTTON_BASE + k);
    } catch (const std::exception& e) {
      // The script ran out under a window.
      ADD_FAILURE() << e.what() << "; last message " << last_shown_message_number;
      for (int w : {WIN_PROMPT_REQUIRED, WIN_PROMPT_HELPFUL, WIN_MESSAGE})
        if (window_exists(w)) window_close(w);
    }
    return messages;
  }
  static double number_at(int x, int y, int k) { return read_decimal_number(at(x, y, k)); }
};

}  // namespace veskaro
