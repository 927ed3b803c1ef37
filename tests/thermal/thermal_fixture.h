#pragma once
// Small sheets with heat-transferring components for the thermal tests: the flow directions are
// traced by the program itself, values are written straight into the model, and prompts and
// messages are answered by script.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/language.h"
#include "app/menus.h"
#include "app/messages.h"
#include "app/settings.h"
#include "app/startup.h"
#include "datawindow/data_window.h"
#include "datawindow/units.h"
#include "platform/platform.h"
#include "queries/property_tables.h"
#include "queries/query_fixture.h"
#include "topology/flow_tracing.h"
#include "topology/topology_check.h"
#include "view/view.h"

namespace veskaro {

// The exchanger 201 anchored at (10, 10): stream 1 (side circuit) flows down from the inlet at
// (11, 7) to the outlet at (11, 15), stream 2 (through circuit) flows right from the inlet at
// (7, 11) to the outlet at (15, 11). Stream-1 pipes (11, 8) upstream and (11, 14) downstream,
// stream-2 pipes (8, 11) and (14, 11).
inline const std::vector<Cell> EXCHANGER_SHEET = {
    {10, 10, 201}, {11, 7, 612}, {11, 8, 502}, {11, 9, 502},  {11, 13, 502}, {11, 14, 502}, {11, 15, 622},
    {7, 11, 611},  {8, 11, 501}, {9, 11, 501}, {13, 11, 501}, {14, 11, 501}, {15, 11, 621}};
constexpr int XCH_X = 10, XCH_Y = 10;

// A heater 231 at (9, 20) on a line flowing right: inlet (7, 20), pipe (8, 20), heater, pipe
// (10, 20), outlet (11, 20).
inline const std::vector<Cell> HEATER_SHEET = {
    {7, 20, 611}, {8, 20, 501}, {9, 20, 231}, {10, 20, 501}, {11, 20, 621}};
constexpr int HEATER_X = 9, HEATER_Y = 20;

// The jacketed vessel 121 anchored at (10, 10): a line through the vessel from the inlet above
// to the outlet below; the jacket fed from the inlet at (7, 11) into its upper left connection
// and drained from its lower right connection to the outlet at (15, 13).
inline const std::vector<Cell> JACKET_SHEET = {
    {10, 10, 121}, {11, 8, 612}, {11, 9, 502}, {11, 15, 502}, {11, 16, 622}, {7, 11, 611},
    {8, 11, 501},  {9, 11, 501}, {13, 13, 501}, {14, 13, 501}, {15, 13, 621}};

// The evaporator 151 anchored at (10, 20): coil fed from the left at (8, 23) to the outlet at
// (14, 23); liquid enters below from (11, 26), vapour leaves above to (11, 18).
inline const std::vector<Cell> EVAPORATOR_SHEET = {
    {10, 20, 151}, {8, 23, 611},  {9, 23, 501},  {13, 23, 501}, {14, 23, 621},
    {11, 19, 502}, {11, 18, 624}, {11, 25, 502}, {11, 26, 614}};

class ThermalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    open_test_main_window();
  }
  void TearDown() override { close_test_windows(); }

  // A fresh sheet with these components and values, its flow traced; prompts are answered in
  // the internal units.
  static void sheet(const std::vector<Cell>& cells, const std::vector<Value>& values = {}) {
    load_query_sheet(cells, values);
    set_default_preferences();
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
    enter_prompted_values = "nein";
    fill_liquid_water_table();
    fill_saturated_steam_table();
    script_begin();
    check_flowsheet_topology();
    ASSERT_EQ(sheet_test_state, KEY_SHEET_OK);
    trace_flow_directions();
    ASSERT_EQ(shown_message_count, 0);
    script_set_foreground(1);
  }

  // Prompt answers: a value typed and confirmed (with the box ticked when `store`), "Weiss
  // nicht", Cancel. `window` is WIN_PROMPT_HELPFUL or WIN_PROMPT_REQUIRED; a prompt of the other
  // kind does not take the entry, so the script runs dry and the test fails.
  static void answer(int window, std::string_view text, bool store = false) {
    if (store) {
      ScriptEntry tick;
      tick.code = EVENT_CONTROL;
      tick.window = window;
      tick.source_id = window * 1000 + 110;
      tick.input_control = window * 1000 + 110;
      tick.input_state = 1;
      script_push(tick);
    }
    ScriptEntry e;
    e.code = EVENT_CONTROL;
    e.window = window;
    e.source_id = window * 1000 + 106;
    e.input_control = window * 1000 + 6;
    e.input_text = std::string(text);
    script_push(e);
  }
  static void press(int window, int button) {
    ScriptEntry e;
    e.code = EVENT_CONTROL;
    e.window = window;
    e.source_id = window * 1000 + button;
    script_push(e);
  }
  static void dont_know(int window) { press(window, 104); }
  static void cancel(int window) { press(window, 102); }
  static void ok_message() { answer_messages(1); }

  static const std::string& field(int x, int y, int k) { return component_data.get(x, y, k); }
  static double number(int x, int y, int k) { return read_decimal_number(field(x, y, k)); }
};

}  // namespace veskaro
