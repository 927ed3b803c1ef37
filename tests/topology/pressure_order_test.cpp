// The pressure-order check on small traced sheets.

#include <string>

#include "sheet_fixture.h"
#include "topology/flow_tracing.h"
#include "topology/pressure_order.h"
#include "topology/topology_check.h"

namespace veskaro {
namespace {

struct Value {
  int x, y, k;
  const char* text;
};

// Loads a sound sheet, traces it, enters the values and runs the check with room for one message.
void run_pressure_check(const std::vector<Cell>& sheet, const std::vector<Value>& values) {
  load_sheet(sheet);
  answer_messages(1);  // the warning about a pump next to a steam trap
  check_flowsheet_topology();
  ASSERT_EQ(sheet_test_state, KEY_SHEET_OK) << "message " << last_shown_message_number;
  ASSERT_TRUE(shown_message_count == 0 || last_shown_message_number == 96);
  script_end();
  script_begin();
  reset_shown_messages();
  trace_flow_directions();
  ASSERT_EQ(shown_message_count, 0) << "message " << last_shown_message_number;
  for (const Value& v : values) component_data.set(v.x, v.y, v.k, v.text);
  answer_messages(1);
  check_pressure_order();
}

// inlet, pipe, outlet
const std::vector<Cell> LINE = {{10, 10, 611}, {11, 10, 501}, {12, 10, 621}};
// vessel, pump running down, vessel
const std::vector<Cell> PUMP_BETWEEN_VESSELS = {{10, 10, 101}, {11, 15, 502}, {11, 16, 312}, {11, 17, 502}, {10, 18, 101}};
const std::vector<Cell> FAN_BETWEEN_VESSELS = {{10, 10, 101}, {11, 15, 502}, {11, 16, 352}, {11, 17, 502}, {10, 18, 101}};
const std::vector<Cell> TRAP_BETWEEN_VESSELS = {{10, 10, 101}, {11, 15, 502}, {11, 16, 462}, {11, 17, 502}, {10, 18, 101}};
// vessel, pump running down, tee with an outlet below and one to the right
const std::vector<Cell> PUMP_FEEDS_TEE = {{10, 10, 101}, {11, 15, 502}, {11, 16, 312}, {11, 17, 502}, {11, 18, 511},
                                          {11, 19, 502}, {11, 20, 622}, {12, 18, 501}, {13, 18, 621}};
// vessel draining round an elbow into a tee in a lower column, with an outlet below the tee and
// one to its left
const std::vector<Cell> VESSEL_FEEDS_TEE = {{10, 10, 101}, {11, 15, 502}, {11, 16, 524}, {10, 16, 501},
                                           {9, 16, 512},   {8, 16, 501},  {7, 16, 623},  {9, 17, 502},
                                           {9, 18, 622}};
// inlet below, pump running up into the bottom nozzle of a vertical vessel, outlet above it
const std::vector<Cell> PUMP_FEEDS_VESSEL_FROM_BELOW = {{11, 22, 614}, {11, 21, 502}, {11, 20, 314}, {11, 19, 502},
                                                        {10, 14, 101}, {11, 13, 502}, {11, 12, 624}};
// inlet below, pump running up into the left bottom nozzle of a horizontal vessel, outlet above
// its middle top nozzle
const std::vector<Cell> PUMP_FEEDS_HORIZONTAL_VESSEL = {{11, 16, 614}, {11, 15, 502}, {11, 14, 314}, {11, 13, 502},
                                                        {10, 10, 181}, {12, 9, 502},  {12, 8, 624}};
// inlet, steam trap, pump, outlet, left to right
const std::vector<Cell> TRAP_DRAINS_INTO_PUMP = {{10, 10, 611}, {11, 10, 501}, {12, 10, 461}, {13, 10, 501},
                                                 {14, 10, 311}, {15, 10, 501}, {16, 10, 621}};
const std::vector<Cell> TRAP_DRAINS_INTO_OUTLET = {{10, 10, 611}, {11, 10, 501}, {12, 10, 461}, {13, 10, 501},
                                                   {14, 10, 621}};

constexpr ShownMessage NONE = {0, 0, 0, 0, 0, 0};

TEST(PressureOrder, CasesAlongTheFlow) {
  struct Case {
    const char* name;
    const std::vector<Cell>* sheet;
    std::vector<Value> values;
    ShownMessage expected;
  };
  const Case cases[] = {
      {"equal pressures pass", &LINE, {{10, 10, 2, "200000"}, {12, 10, 2, "200000"}}, NONE},
      {"falling along the flow passes", &LINE, {{10, 10, 2, "200000"}, {12, 10, 2, "150000"}}, NONE},
      {"rising along the flow: the inlet is met first", &LINE, {{10, 10, 2, "200000"}, {12, 10, 2, "200000.1"}},
       {222, 2, 10, 10, 12, 10}},
      {"a lone pressure compares nothing", &LINE, {{12, 10, 2, "200000"}}, NONE},
      {"pump losing pressure", &PUMP_BETWEEN_VESSELS, {{11, 16, 21, "300000"}, {11, 16, 22, "200000"}},
       {241, 1, 11, 16, 0, 0}},
      {"pump gaining pressure", &PUMP_BETWEEN_VESSELS, {{11, 16, 21, "200000"}, {11, 16, 22, "300000"}}, NONE},
      {"fan losing pressure", &FAN_BETWEEN_VESSELS, {{11, 16, 21, "300000"}, {11, 16, 22, "200000"}},
       {242, 1, 11, 16, 0, 0}},
      {"steam trap losing pressure", &TRAP_BETWEEN_VESSELS, {{11, 16, 26, "500000"}, {11, 16, 27, "100000"}}, NONE},
      {"steam trap gaining pressure", &TRAP_BETWEEN_VESSELS, {{11, 16, 26, "100000"}, {11, 16, 27, "500000"}},
       {243, 1, 11, 16, 0, 0}},
      {"tee above the discharge of the pump feeding it", &PUMP_FEEDS_TEE,
       {{11, 18, 2, "200000"}, {11, 16, 22, "150000"}}, {222, 2, 11, 18, 11, 16}},
      {"tee below the discharge of the pump feeding it", &PUMP_FEEDS_TEE,
       {{11, 18, 2, "140000"}, {11, 16, 22, "150000"}}, NONE},
      {"tee below an outlet it feeds", &PUMP_FEEDS_TEE, {{11, 18, 2, "140000"}, {13, 18, 2, "150000"}},
       {222, 2, 11, 18, 13, 18}},
      {"tee above the vessel feeding it: the vessel's own pressure counts", &VESSEL_FEEDS_TEE,
       {{9, 16, 2, "200000"}, {10, 10, 2, "100000"}}, {222, 2, 9, 16, 10, 10}},
      {"vertical vessel above the discharge of the pump below", &PUMP_FEEDS_VESSEL_FROM_BELOW,
       {{10, 14, 2, "200000"}, {11, 20, 22, "100000"}}, {222, 2, 10, 14, 11, 20}},
      {"vertical vessel below its outlet above", &PUMP_FEEDS_VESSEL_FROM_BELOW,
       {{10, 14, 2, "200000"}, {11, 12, 2, "300000"}}, {222, 2, 10, 14, 11, 12}},
      {"horizontal vessel fed through a bottom nozzle", &PUMP_FEEDS_HORIZONTAL_VESSEL,
       {{10, 10, 2, "200000"}, {11, 14, 22, "100000"}}, {222, 2, 10, 10, 11, 14}},
      {"horizontal vessel below the pump's discharge", &PUMP_FEEDS_HORIZONTAL_VESSEL,
       {{10, 10, 2, "200000"}, {11, 14, 22, "250000"}}, NONE},
      {"horizontal vessel below its outlet above", &PUMP_FEEDS_HORIZONTAL_VESSEL,
       {{10, 10, 2, "200000"}, {12, 8, 2, "250000"}}, {222, 2, 10, 10, 12, 8}},
      {"steam trap draining into a pump's suction side above its outlet pressure", &TRAP_DRAINS_INTO_PUMP,
       {{12, 10, 26, "500000"}, {12, 10, 27, "100000"}, {14, 10, 21, "150000"}, {14, 10, 22, "400000"}},
       {222, 2, 12, 10, 14, 10}},
      {"steam trap draining into an outlet above its outlet pressure", &TRAP_DRAINS_INTO_OUTLET,
       {{12, 10, 26, "500000"}, {12, 10, 27, "100000"}, {14, 10, 2, "200000"}}, {222, 2, 14, 10, 12, 10}},
      {"inlet below the steam trap's inlet pressure", &TRAP_DRAINS_INTO_PUMP,
       {{10, 10, 2, "100000"}, {12, 10, 26, "500000"}}, {222, 2, 10, 10, 12, 10}},
      {"a machine's inlet is compared with its own outlet only", &TRAP_DRAINS_INTO_PUMP,
       {{10, 10, 2, "100000"}, {14, 10, 21, "150000"}}, NONE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run_pressure_check(*c.sheet, c.values);
    if (c.expected == NONE) {
      EXPECT_EQ(shown_message_count, 0) << "message " << last_shown_message_number;
    } else {
      EXPECT_EQ(shown_message_count, 1);
      EXPECT_EQ(last_message(), c.expected);
    }
    script_end();
    script_begin();
  }
}

TEST(PressureOrder, AnEarlierPassAndALowerColumnAreReportedFirst) {
  // Two pumps losing pressure on two lines: the one in the lower column is reported.
  const std::vector<Cell> two_lines = {{10, 10, 611}, {11, 10, 501}, {12, 10, 501}, {13, 10, 501}, {14, 10, 311},
                                       {15, 10, 621}, {10, 20, 611}, {11, 20, 501}, {12, 20, 311}, {13, 20, 501},
                                       {14, 20, 501}, {15, 20, 621}};
  run_pressure_check(two_lines, {{14, 10, 21, "300000"}, {14, 10, 22, "200000"}, {12, 20, 21, "300000"},
                                 {12, 20, 22, "200000"}});
  EXPECT_EQ(last_message(), (ShownMessage{241, 1, 12, 20, 0, 0}));
  script_end();
  script_begin();
  // A pressure out of order (pass 1) in a higher column comes before a pump losing pressure.
  run_pressure_check(two_lines, {{14, 10, 21, "300000"}, {14, 10, 22, "200000"}, {15, 20, 2, "900000"},
                                 {12, 20, 22, "100000"}});
  EXPECT_EQ(last_message(), (ShownMessage{222, 2, 15, 20, 12, 20}));
  EXPECT_EQ(shown_message_count, 1);
}

TEST(PressureOrder, AHorizontalVesselNozzleWithoutDirectionEndsTheExitLoop) {
  // The vessel's line above has no traced direction: its exit is passed over and the check ends.
  load_sheet({{11, 16, 614}, {11, 15, 502}, {11, 14, 314}, {11, 13, 502}, {10, 10, 181}, {12, 9, 502}, {12, 8, 624}});
  check_flowsheet_topology();
  ASSERT_EQ(sheet_test_state, KEY_SHEET_OK);
  trace_flow_directions();
  cell_flow_direction[12][10].clear();
  cell_flow_direction[11][12].clear();
  component_data.set(10, 10, FIELD_PRESSURE, "200000");
  component_data.set(11, 14, FIELD_OUTLET_PRESSURE, "100000");
  check_pressure_order();
  EXPECT_EQ(shown_message_count, 0);
}

}  // namespace
}  // namespace veskaro
