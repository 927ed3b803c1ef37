// The mass-flow and zeta consistency checks on small traced sheets.

#include <string>

#include "queries/workspace.h"
#include "sheet_fixture.h"
#include "topology/consistency_checks.h"
#include "topology/flow_tracing.h"
#include "topology/topology_check.h"

namespace veskaro {
namespace {

// A field written straight into component_data as text.
struct Value {
  int x, y, k;
  const char* text;
};

// inlet, pipe, valve, pipe, outlet, left to right
const std::vector<Cell> VALVE_LINE = {{10, 10, 611}, {11, 10, 501}, {12, 10, 401}, {13, 10, 501}, {14, 10, 621}};

// Loads the valve line, traces it, enters the values and closes the gate as the run does.
void prepare(const std::vector<Value>& values) {
  // A failed ASSERT here returns from prepare only; the calling test goes on with the next line.
  load_sheet(VALVE_LINE);
  check_flowsheet_topology();
  ASSERT_EQ(sheet_test_state, KEY_SHEET_OK) << "message " << last_shown_message_number;
  trace_flow_directions();
  ASSERT_EQ(shown_message_count, 0) << "message " << last_shown_message_number;
  for (const Value& v : values) component_data.set(v.x, v.y, v.k, v.text);
  // Closed after the values are in: the mass-flow check sets it to KEY_SHEET_OK when nothing is
  // reported and leaves it closed on a report.
  sheet_test_state = KEY_SHEET_NOT_TESTED;
}

// Cases expecting no message use this.
constexpr ShownMessage NONE = {0, 0, 0, 0, 0, 0};

TEST(ConsistencyChecks, MassFlowAgainstVolumeFlowAndDensity) {
  struct Case {
    const char* name;
    std::vector<Value> values;
    ShownMessage expected;
  };
  // Liquid: the volume flow at the inlet, the density at the outlet, the mass flow on the pipe.
  auto liquid = [](const char* mass_flow) {
    // Volume flow 0.01 times density 1000 gives 10, so the ratio is the mass flow over 10: "9.71"
    // is 0.971.
    return std::vector<Value>{{11, 10, 5, mass_flow}, {10, 10, 4, "0.01"}, {14, 10, 9, "1000"}};
  };
  // Message 103 naming the pipe with the mass flow, (11, 10), and the inlet with the volume flow,
  // (10, 10).
  const ShownMessage mismatch = {103, 2, 11, 10, 10, 10};
  // Ratios 0.971 and 1.029 pass, while 0.97 and 1.03 are reported; a zero on either side is
  // reported; without a density or a volume flow on the line nothing is compared. Density 1.2 is
  // not compared past the kv valve but is compared up to it; density 1000 is compared across it.
  const Case cases[] = {
      {"no mass flow at all", {{10, 10, 4, "0.01"}, {14, 10, 9, "1000"}}, NONE},
      {"ratio 1", liquid("10"), NONE},
      {"ratio 0.971", liquid("9.71"), NONE},
      {"ratio 1.029", liquid("10.29"), NONE},
      {"ratio 1.04", liquid("10.4"), mismatch},
      {"ratio 0.97 falls just below the single-precision bound", liquid("9.7"), mismatch},
      {"ratio 1.03 falls just above the single-precision bound", liquid("10.3"), mismatch},
      {"zero mass flow", liquid("0"), mismatch},
      {"zero volume flow", {{11, 10, 5, "0"}, {10, 10, 4, "0"}, {14, 10, 9, "1000"}}, mismatch},
      {"no density on the line", {{11, 10, 5, "3"}, {10, 10, 4, "0.01"}}, NONE},
      {"no volume flow on the line", {{11, 10, 5, "3"}, {14, 10, 9, "1000"}}, NONE},
      {"a liquid is compared across a valve with a kv value",
       {{11, 10, 5, "3"}, {11, 10, 9, "1000"}, {12, 10, 7, "10"}, {13, 10, 4, "0.01"}}, {103, 2, 11, 10, 13, 10}},
      {"a gas is not compared across a valve with a kv value",
       {{11, 10, 5, "3"}, {11, 10, 9, "1.2"}, {12, 10, 7, "10"}, {13, 10, 4, "0.01"}}, NONE},
      {"a gas is compared up to the valve", {{11, 10, 5, "3"}, {11, 10, 9, "1.2"}, {12, 10, 7, "10"}, {10, 10, 4, "1"}},
       {103, 2, 11, 10, 10, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prepare(c.values);
    answer_messages(1);
    check_mass_flow_against_volume_flow();
    // The gate ends open only when no message was shown.
    if (c.expected == NONE) {
      EXPECT_EQ(shown_message_count, 0) << "message " << last_shown_message_number;
      EXPECT_EQ(sheet_test_state, KEY_SHEET_OK);
    } else {
      EXPECT_EQ(shown_message_count, 1);
      EXPECT_EQ(last_message(), c.expected);
      EXPECT_EQ(sheet_test_state, KEY_SHEET_NOT_TESTED);
    }
    script_end();
    script_begin();
  }
}

TEST(ConsistencyChecks, ZetaAgainstKv) {
  struct Case {
    const char* name;
    std::vector<Value> values;
    ShownMessage expected;
  };
  // kv 10 m³/h at 50 mm: the reference zeta is 50^4 / 635 / 100 = 98.43.
  auto valve = [](const char* zeta) {
    // kv on the valve (field 7), zeta on the valve (field 15), diameter 0.05 on the pipe upstream
    // (field 1).
    return std::vector<Value>{{12, 10, 7, "10"}, {12, 10, 15, zeta}, {11, 10, 1, "0.05"}};
  };
  // Message 34 naming the valve (12, 10) and the pipe that carries the diameter (11, 10).
  const ShownMessage mismatch = {34, 2, 12, 10, 11, 10};
  // Against the reference 98.43, zeta 100 and 98.43 pass while 110 and 88 are reported; a zero kv,
  // or a zero diameter with a zero zeta, is reported; a missing diameter or zeta raises nothing.
  const Case cases[] = {
      {"zeta 100", valve("100"), NONE},
      {"zeta 110", valve("110"), mismatch},
      {"zeta 88", valve("88"), mismatch},
      {"zeta 98.43", valve("98.43"), NONE},
      {"no diameter on the line", {{12, 10, 7, "10"}, {12, 10, 15, "300"}}, NONE},
      {"kv without zeta", {{12, 10, 7, "10"}, {11, 10, 1, "0.05"}}, NONE},
      {"zero kv", {{12, 10, 7, "0"}, {12, 10, 15, "100"}, {11, 10, 1, "0.05"}}, mismatch},
      {"zero diameter and zero zeta", {{12, 10, 7, "10"}, {12, 10, 15, "0"}, {11, 10, 1, "0"}}, mismatch},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prepare(c.values);
    answer_messages(1);
    check_zeta_against_kv();
    if (c.expected == NONE) {
      EXPECT_EQ(shown_message_count, 0) << "message " << last_shown_message_number;
    } else {
      EXPECT_EQ(shown_message_count, 1);
      EXPECT_EQ(last_message(), c.expected);
    }
    EXPECT_EQ(sheet_test_state, KEY_SHEET_NOT_TESTED);  // the zeta check never opens the gate
    script_end();
    script_begin();
  }
  // A run that shows no message, so no answer is queued; the values the check read are then in the
  // single-precision wk_ fields, hence the float comparisons.
  prepare(valve("100"));
  check_zeta_against_kv();
  EXPECT_FLOAT_EQ(wk_kv_value, 10.0f);
  EXPECT_FLOAT_EQ(wk_zeta_here_value, 100.0f);
  EXPECT_FLOAT_EQ(wk_diameter_value, 0.05f);
  // The diameter is taken from the pipe upstream of the valve.
  EXPECT_EQ(wk_diameter_x, 11);
  EXPECT_EQ(wk_diameter_y, 10);
}

}  // namespace
}  // namespace veskaro
