// The medium, phase and range checks on small traced sheets.

#include <string>

#include "queries/property_tables.h"
#include "queries/workspace.h"
#include "sheet_fixture.h"
#include "topology/flow_tracing.h"
#include "topology/medium_checks.h"
#include "topology/topology_check.h"

namespace veskaro {
namespace {

// Checks the medium checks: evaporator/condenser temperatures, phase at machines, water and steam
// ranges, and steam pressure against temperature. prepare loads a sheet, fills the water and steam
// tables, requires the topology check to pass, traces flow directions and only then enters the
// component values, so every check runs on a traced sheet. run_cases repeats this for each case,
// allows one message and compares the single message shown with the expected ShownMessage, or
// expects none. Cases key values by cell and field number; field 3 takes temperatures in K and
// field 2 pressures. Each case ends with script_end and script_begin before the next.
struct Value {
  int x, y, k;
  const char* text;
};

// Loads a sound sheet, traces it and enters the values; the property tables are filled.
void prepare(const std::vector<Cell>& sheet, const std::vector<Value>& values) {
  load_sheet(sheet);
  fill_liquid_water_table();
  fill_saturated_steam_table();
  answer_messages(1);  // the warning about a pump next to a fan
  check_flowsheet_topology();
  // ASSERT_* returns only from prepare, so the caller still runs its check after a failed topology
  // check; the message number in the output tells which one stopped it.
  ASSERT_EQ(sheet_test_state, KEY_SHEET_OK) << "message " << last_shown_message_number;
  // Besides a run with no messages, only message 96 is accepted here.
  ASSERT_TRUE(shown_message_count == 0 || last_shown_message_number == 96);
  // Restarting the script and clearing the shown messages lets the assertion after the trace count
  // only messages from tracing.
  script_end();
  script_begin();
  reset_shown_messages();
  trace_flow_directions();
  ASSERT_EQ(shown_message_count, 0) << "message " << last_shown_message_number;
  // Values are entered after tracing, on top of whatever component data the sheet and the trace
  // already hold.
  for (const Value& v : values) component_data.set(v.x, v.y, v.k, v.text);
}

// A case whose expected message equals NONE must show no message at all.
constexpr ShownMessage NONE = {0, 0, 0, 0, 0, 0};

// The sheet is held by pointer so the shared sheet tables are not copied into every case.
struct Case {
  const char* name;
  const std::vector<Cell>* sheet;
  std::vector<Value> values;
  ShownMessage expected;
};

// Runs `check` on each case with room for one message.
template <typename Check>
void run_cases(const std::vector<Case>& cases, Check check) {
  for (const Case& c : cases) {
    // Labels every failure inside this iteration with the case name.
    SCOPED_TRACE(c.name);
    prepare(*c.sheet, c.values);
    // A fresh allowance of one message, given after prepare so the check under test gets its own.
    answer_messages(1);
    check();
    if (c.expected == NONE) {
      EXPECT_EQ(shown_message_count, 0) << "message " << last_shown_message_number;
    } else {
      EXPECT_EQ(shown_message_count, 1);
      EXPECT_EQ(last_message(), c.expected);
    }
    // Closes the script the case ran in, so the next prepare starts from a new one.
    script_end();
    script_begin();
  }
}

// An evaporator/condenser at (10, 20) whose coil is fed from the left along row 23 (coil inlet
// line (9, 23), outlet line (13, 23)); the vessel line above it is (11, 19), below it (11, 25).
// Fed from below and drained above it is an evaporator, the other way round a condenser.
const std::vector<Cell> EVAPORATOR = {{8, 23, 611},  {9, 23, 501},  {13, 23, 501}, {14, 23, 621}, {10, 20, 151},
                                      {11, 19, 502}, {11, 18, 624}, {11, 25, 502}, {11, 26, 614}};
// Same as EVAPORATOR except at the vessel line ends, 612 above and 622 below instead of 624 and
// 614, which the trace turns into condenser mode.
const std::vector<Cell> CONDENSER = {{8, 23, 611},  {9, 23, 501},  {13, 23, 501}, {14, 23, 621}, {10, 20, 151},
                                     {11, 19, 502}, {11, 18, 612}, {11, 25, 502}, {11, 26, 622}};

// Temperatures in K.
constexpr const char* C90 = "363.15";
constexpr const char* C100 = "373.15";
constexpr const char* C120 = "393.15";
constexpr const char* C130 = "403.15";
constexpr const char* C150 = "423.15";

// By the cases, an evaporator coil must not be colder than the vessel at either end (210) nor warm
// up from inlet to outlet (211), and a condenser mirrors this (212, 213). For example, an outlet
// at 393.15 K under a vessel at 403.15 K gives 210 naming (13, 23) and (11, 19). The vessel
// temperature comes from (11, 19), else from (11, 25).
TEST(MediumChecks, EvaporatorCondenserTemperatures) {
  run_cases(
      {
          {"evaporator outlet colder than the vessel", &EVAPORATOR,
           {{9, 23, 3, C150}, {13, 23, 3, C120}, {11, 19, 3, C130}}, {210, 2, 13, 23, 11, 19}},
          {"evaporator inlet colder than the vessel", &EVAPORATOR,
           {{9, 23, 3, C120}, {13, 23, 3, C150}, {11, 19, 3, C130}}, {210, 2, 9, 23, 11, 19}},
          {"evaporator coil warming up", &EVAPORATOR, {{9, 23, 3, C130}, {13, 23, 3, C150}, {11, 19, 3, C120}},
           {211, 2, 9, 23, 13, 23}},
          {"evaporator in order", &EVAPORATOR, {{9, 23, 3, C150}, {13, 23, 3, C130}, {11, 19, 3, C120}}, NONE},
          {"equal temperatures pass", &EVAPORATOR, {{9, 23, 3, C130}, {13, 23, 3, C130}, {11, 19, 3, C130}},
           NONE},
          {"vessel temperature taken from below when none is above", &EVAPORATOR,
           {{9, 23, 3, C120}, {11, 25, 3, C130}}, {210, 2, 9, 23, 11, 25}},
          {"a missing vessel temperature skips those comparisons", &EVAPORATOR,
           {{9, 23, 3, C150}, {13, 23, 3, C120}}, NONE},
          {"condenser inlet warmer than the vessel", &CONDENSER,
           {{9, 23, 3, C150}, {13, 23, 3, C100}, {11, 19, 3, C130}}, {212, 2, 9, 23, 11, 19}},
          {"condenser outlet warmer than the vessel", &CONDENSER,
           {{9, 23, 3, C100}, {13, 23, 3, C150}, {11, 19, 3, C130}}, {212, 2, 13, 23, 11, 19}},
          {"condenser coil cooling down", &CONDENSER, {{9, 23, 3, C100}, {13, 23, 3, C90}, {11, 19, 3, C130}},
           {213, 2, 9, 23, 13, 23}},
      },
      check_evaporator_condenser_temperatures);
}

// Clearing the mode after tracing makes the check skip the vessel, yet the vessel temperature is
// still read into wk_temperature_vessel.
TEST(MediumChecks, AVesselWithoutModeIsPassedOver) {
  prepare(EVAPORATOR, {{9, 23, 3, C120}, {11, 19, 3, C130}});
  component_data.set(10, 20, FIELD_EVAPORATOR_CONDENSER_MODE, "");
  check_evaporator_condenser_temperatures();
  EXPECT_EQ(shown_message_count, 0);
  EXPECT_EQ(wk_temperature_vessel, C130);
}

// inlet, pipe, machine, pipe, outlet, left to right
std::vector<Cell> line_through(int code) {
  // The machine sits at (12, 10) with pipe cells (11, 10) and (13, 10) on either side, which the
  // phase cases fill.
  return {{10, 10, 611}, {11, 10, 501}, {12, 10, code}, {13, 10, 501}, {14, 10, 621}};
}
const std::vector<Cell> FAN_LINE = line_through(351);
const std::vector<Cell> COMPRESSOR_LINE = line_through(371);
const std::vector<Cell> PUMP_LINE = line_through(311);
// inlet, pipe, heater, pipe, pump, pipe, outlet
const std::vector<Cell> HEATER_BEFORE_PUMP = {{10, 10, 611}, {11, 10, 501}, {12, 10, 231}, {13, 10, 501},
                                              {14, 10, 311}, {15, 10, 501}, {16, 10, 621}};
// inlet, pipe, fan, pipe, pump, pipe, outlet
const std::vector<Cell> FAN_BEFORE_PUMP = {{10, 10, 611}, {11, 10, 501}, {12, 10, 351}, {13, 10, 501},
                                           {14, 10, 311}, {15, 10, 501}, {16, 10, 621}};

// A message names the machine and the line cell whose state was read: steam at (13, 10) before the
// pump at (14, 10) gives 109 with (14, 10) and (13, 10), while steam at (11, 10), on the other
// side of the heater at (12, 10), is not reached.
TEST(MediumChecks, PhaseAtMachines) {
  run_cases(
      {
          {"fan with water", &FAN_LINE, {{11, 10, 31, "5"}}, {111, 2, 12, 10, 11, 10}},
          {"fan with condensate", &FAN_LINE, {{13, 10, 31, "6"}}, {111, 2, 12, 10, 13, 10}},
          {"fan with state 4", &FAN_LINE, {{11, 10, 31, "4"}}, {111, 2, 12, 10, 11, 10}},
          {"fan with air", &FAN_LINE, {{11, 10, 31, "9"}}, NONE},
          {"compressor with gas", &COMPRESSOR_LINE, {{11, 10, 31, "9"}}, NONE},
          {"compressor with water", &COMPRESSOR_LINE, {{11, 10, 31, "5"}}, {112, 2, 12, 10, 11, 10}},
          {"pump with steam", &PUMP_LINE, {{11, 10, 31, "8"}}, {109, 2, 12, 10, 11, 10}},
          {"pump with gas", &PUMP_LINE, {{13, 10, 31, "9"}}, {110, 2, 12, 10, 13, 10}},
          {"pump with water", &PUMP_LINE, {{13, 10, 31, "5"}}, NONE},
          {"steam only beyond a heater does not count", &HEATER_BEFORE_PUMP, {{11, 10, 31, "8"}}, NONE},
          {"steam before the pump", &HEATER_BEFORE_PUMP, {{13, 10, 31, "8"}}, {109, 2, 14, 10, 13, 10}},
          {"pump with steam behind a fan", &FAN_BEFORE_PUMP, {{12, 10, 31, "9"}, {15, 10, 31, "8"}},
           {109, 2, 14, 10, 15, 10}},
          // Water right behind a fan has no message of its own and hides none of the later ones.
          {"water behind a fan is passed over", &FAN_BEFORE_PUMP,
           {{12, 10, 31, "9"}, {13, 10, 31, "5"}, {15, 10, 31, "8"}}, {109, 2, 14, 10, 15, 10}},
          {"condensate above an evaporator", &EVAPORATOR, {{11, 19, 31, "6"}}, {228, 1, 11, 19, 0, 0}},
          {"steam below an evaporator", &EVAPORATOR, {{11, 25, 31, "8"}}, {227, 1, 11, 25, 0, 0}},
          {"steam above, condensate below", &EVAPORATOR, {{11, 19, 31, "8"}, {11, 25, 31, "6"}}, NONE},
      },
      check_phase_at_machines);
}

const std::vector<Cell> LINE = {{10, 10, 611}, {11, 10, 501}, {12, 10, 621}};

// A range message names the line cell with the state and the cell holding the offending value, or
// only one cell when both are the same, as in the 195 case; with two temperatures on the line, the
// higher one is the one checked.
TEST(MediumChecks, WaterAndSteamRanges) {
  run_cases(
      {
          {"water without a temperature", &LINE, {{11, 10, 30, "1"}, {11, 10, 31, "5"}}, NONE},
          {"water too cold", &LINE, {{11, 10, 30, "1"}, {11, 10, 31, "5"}, {10, 10, 3, "200"}},
           {194, 2, 11, 10, 10, 10}},
          {"water too hot, the point's own temperature", &LINE,
           {{10, 10, 30, "1"}, {10, 10, 31, "5"}, {10, 10, 3, "700"}}, {195, 1, 10, 10, 0, 0}},
          {"water in range", &LINE, {{11, 10, 30, "1"}, {11, 10, 31, "5"}, {10, 10, 3, C90}}, NONE},
          {"condensate: the higher of the two temperatures is looked up", &LINE,
           {{11, 10, 30, "1"}, {11, 10, 31, "6"}, {10, 10, 3, C100}, {12, 10, 3, "973.15"}},
           {202, 2, 11, 10, 12, 10}},
          {"condensate too cold", &LINE, {{11, 10, 30, "1"}, {11, 10, 31, "6"}, {12, 10, 3, "275"}},
           {201, 2, 11, 10, 12, 10}},
          {"thermal oil is not looked at", &LINE, {{11, 10, 30, "3"}, {11, 10, 31, "5"}, {10, 10, 3, "200"}},
           NONE},
          {"steam pressure too low", &LINE, {{11, 10, 30, "1"}, {11, 10, 31, "8"}, {10, 10, 2, "500"}},
           {198, 2, 11, 10, 10, 10}},
          {"steam pressure too high: the higher pressure", &LINE,
           {{11, 10, 30, "1"}, {11, 10, 31, "8"}, {10, 10, 2, "100000"}, {12, 10, 2, "30000000"}},
           {199, 2, 11, 10, 12, 10}},
          {"steam too cold", &LINE, {{11, 10, 30, "1"}, {11, 10, 31, "8"}, {12, 10, 3, "275"}},
           {196, 2, 11, 10, 12, 10}},
          {"steam too hot", &LINE, {{11, 10, 30, "1"}, {11, 10, 31, "8"}, {12, 10, 3, "700"}},
           {197, 2, 11, 10, 12, 10}},
          {"steam in range", &LINE,
           {{11, 10, 30, "1"}, {11, 10, 31, "8"}, {10, 10, 2, "100000"}, {12, 10, 3, C100}}, NONE},
      },
      check_water_steam_ranges);
}

// At 100000 the value 372.8 K passes while both 368.15 K and 473.15 K give 102, so temperatures on
// either side of it are reported; condensate is held to the same comparison and water is not
// compared.
TEST(MediumChecks, SteamPressureAgainstTemperature) {
  run_cases(
      {
          {"1 bar at 200 C", &LINE, {{11, 10, 30, "1"}, {11, 10, 31, "8"}, {10, 10, 2, "100000"}, {12, 10, 3, "473.15"}},
           {102, 2, 10, 10, 12, 10}},
          {"1 bar at 95 C", &LINE, {{11, 10, 30, "1"}, {11, 10, 31, "8"}, {10, 10, 2, "100000"}, {12, 10, 3, "368.15"}},
           {102, 2, 10, 10, 12, 10}},
          {"1 bar at the saturation temperature", &LINE,
           {{11, 10, 30, "1"}, {11, 10, 31, "8"}, {10, 10, 2, "100000"}, {12, 10, 3, "372.8"}}, NONE},
          {"condensate at 1 bar and 200 C", &LINE,
           {{11, 10, 30, "1"}, {11, 10, 31, "6"}, {10, 10, 2, "100000"}, {12, 10, 3, "473.15"}},
           {102, 2, 10, 10, 12, 10}},
          {"water is not compared", &LINE,
           {{11, 10, 30, "1"}, {11, 10, 31, "5"}, {10, 10, 2, "100000"}, {12, 10, 3, "473.15"}}, NONE},
          {"no temperature on the line", &LINE, {{11, 10, 30, "1"}, {11, 10, 31, "8"}, {10, 10, 2, "100000"}}, NONE},
          {"a pressure outside the table is left to the range check", &LINE,
           {{11, 10, 30, "1"}, {11, 10, 31, "8"}, {10, 10, 2, "500"}, {12, 10, 3, "280.5"}}, NONE},
      },
      check_steam_pressure_temperature);
}

TEST(MediumChecks, ATemperatureSearchEndsAtTheElementsOfItsOwnCell) {
  // Steam at 1 bar on the inlet and 200 C only behind the throttling valve: the search from the
  // inlet ends at the valve and finds no temperature, whatever element cells an earlier search
  // of another cell left behind (none, this line's outlet, a cell of another line).
  const std::vector<Cell> valve_line = {{10, 10, 611}, {11, 10, 501}, {12, 10, 401},
                                        {13, 10, 501}, {14, 10, 501}, {15, 10, 621}};
  const std::vector<Value> steam = {{10, 10, 30, "1"}, {10, 10, 31, "8"},       {10, 10, 2, "100000"},
                                    {12, 10, 7, "10"}, {14, 10, 3, "473.15"}};
  // End-kind cells an earlier search might leave behind: none set, this line's own outlet, and a
  // cell off this line.
  const int left_behind[][2] = {{0, 0}, {15, 10}, {40, 40}};
  for (const auto& cell : left_behind) {
    SCOPED_TRACE(cell[0]);
    prepare(valve_line, steam);
    // Both end anchors are planted before the check, as a previous search would leave them.
    wk_end1_kind_x = wk_end2_kind_x = static_cast<std::int16_t>(cell[0]);
    wk_end1_kind_y = wk_end2_kind_y = static_cast<std::int16_t>(cell[1]);
    answer_messages(1);
    check_steam_pressure_temperature();
    EXPECT_EQ(shown_message_count, 0) << "message " << last_shown_message_number;
    script_end();
    script_begin();
  }
  // The same temperature before the valve is compared.
  prepare(valve_line,
          {{10, 10, 30, "1"}, {10, 10, 31, "8"}, {10, 10, 2, "100000"}, {12, 10, 7, "10"}, {11, 10, 3, "473.15"}});
  answer_messages(1);
  check_steam_pressure_temperature();
  EXPECT_EQ(last_message(), (ShownMessage{102, 2, 10, 10, 11, 10}));
}

TEST(MediumChecks, SteamStateFromTheEvaporatorUpstream) {
  // No state anywhere: the line above an evaporator carries steam, so 1 bar at 200 C is reported.
  prepare(EVAPORATOR, {{11, 18, 30, "1"}, {11, 18, 2, "100000"}, {11, 19, 3, "473.15"}});
  answer_messages(1);
  check_steam_pressure_temperature();
  EXPECT_EQ(last_message(), (ShownMessage{102, 2, 11, 18, 11, 19}));
  EXPECT_EQ(wk_state, STATE_SATURATED_STEAM);
}

}  // namespace
}  // namespace veskaro
