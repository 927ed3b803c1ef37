// The conflicting-values check on small traced sheets.

#include <string>

#include "sheet_fixture.h"
#include "topology/conflicting_values.h"
#include "topology/flow_tracing.h"
#include "topology/topology_check.h"

namespace veskaro {
namespace {

// A field written straight into component_data as text; the test later compares the cell to this
// exact string, so formatting matters.
struct Value {
  int x, y, k;
  const char* text;
};

// inlet, two pipes, outlet
const std::vector<Cell> PIPES = {{10, 10, 611}, {11, 10, 501}, {12, 10, 501}, {13, 10, 621}};
// inlet, pipe, valve, pipe, outlet
const std::vector<Cell> VALVE_LINE = {{10, 10, 611}, {11, 10, 501}, {12, 10, 401}, {13, 10, 501}, {14, 10, 621}};

// Cases expecting no message use this; any other value is compared whole with last_message().
constexpr ShownMessage NONE = {0, 0, 0, 0, 0, 0};

TEST(ConflictingValues, Cases) {
  // The expected message is its number followed by further fields, whose two cell pairs are the
  // cells that carry the clashing values, e.g. {221, 2, 11, 10, 12, 10} names (11, 10) and (12,
  // 10).
  struct Case {
    const char* name;
    const std::vector<Cell>* sheet;
    std::vector<Value> values;
    ShownMessage expected;
  };
  // Values differing only in digits after the last significant one, or within a small bound (0.05
  // against 0.0500004, densities 1000.44 against 1000.46), raise nothing; 998.2 against 999.7
  // does. With two conflicts, only the diameter is reported.
  const Case cases[] = {
      {"a diameter typed and the same computed", &PIPES,
       {{11, 10, 1, "0.1000000000000000"}, {12, 10, 1, "0.1000000000"}}, NONE},
      {"diameters within a ten-thousandth of each other", &PIPES,
       {{11, 10, 1, "0.0500000000000000"}, {12, 10, 1, "0.0500004000000000"}}, NONE},
      {"temperatures 299.9999999 and 300.0", &PIPES,
       {{11, 10, 3, "299.9999999000000000"}, {12, 10, 3, "300.0000000000"}}, NONE},
      {"a small viscosity typed and computed to ten decimals", &PIPES,
       {{11, 10, 11, "0.0000001234560000"}, {12, 10, 11, "0.0000001235"}}, NONE},
      {"kinematic viscosities 1e-6 and 5e-5", &PIPES,
       {{11, 10, 11, "0.0000010000000000"}, {12, 10, 11, "0.0000500000000000"}}, {231, 2, 11, 10, 12, 10}},
      {"volume flows 0.00012 and 0.00018", &PIPES,
       {{11, 10, 4, "0.0001200000000000"}, {12, 10, 4, "0.0001800000000000"}}, {224, 2, 11, 10, 12, 10}},
      {"two diameters", &PIPES, {{11, 10, 1, "0.0500000000000000"}, {12, 10, 1, "0.0800000000000000"}},
       {221, 2, 11, 10, 12, 10}},
      {"densities 1000.44 and 1000.46", &PIPES,
       {{11, 10, 9, "1000.4400000000000000"}, {12, 10, 9, "1000.4600000000000000"}}, NONE},
      {"densities 998.2 and 999.7", &PIPES,
       {{11, 10, 9, "998.2000000000000000"}, {12, 10, 9, "999.7000000000000000"}}, {229, 2, 11, 10, 12, 10}},
      {"the only value on its line", &PIPES, {{12, 10, 1, "0.0500000000000000"}}, NONE},
      {"two media", &PIPES, {{11, 10, 30, "1"}, {12, 10, 30, "3"}}, {250, 2, 11, 10, 12, 10}},
      {"one medium", &PIPES, {{11, 10, 30, "1"}, {13, 10, 30, "1"}}, NONE},
      {"a diameter and a temperature conflict: the diameter is reported", &PIPES,
       {{11, 10, 3, "293.1500000000000000"}, {12, 10, 3, "300.0000000000000000"}, {11, 10, 1, "0.0500000000000000"},
        {12, 10, 1, "0.0800000000000000"}},
       {221, 2, 11, 10, 12, 10}},
      {"two temperatures", &PIPES, {{11, 10, 3, "293.1500000000000000"}, {12, 10, 3, "300.0000000000000000"}},
       {223, 2, 11, 10, 12, 10}},
      {"two mass flows across a valve", &VALVE_LINE, {{11, 10, 5, "1.0000000000"}, {13, 10, 5, "2.0000000000"}},
       {225, 2, 11, 10, 13, 10}},
      {"liquid volume flows are compared across a valve", &VALVE_LINE,
       {{11, 10, 9, "998.2"}, {12, 10, 7, "10"}, {11, 10, 4, "0.0100000000"}, {13, 10, 4, "0.0200000000"}},
       {224, 2, 11, 10, 13, 10}},
      {"gas volume flows only up to a valve with a kv value", &VALVE_LINE,
       {{11, 10, 9, "1.2"}, {12, 10, 7, "10"}, {11, 10, 4, "0.0100000000"}, {13, 10, 4, "0.0200000000"}}, NONE},
      {"a value on the outlet is found", &PIPES, {{11, 10, 18, "4.1800000000"}, {13, 10, 18, "4.2000000000"}},
       {238, 2, 11, 10, 13, 10}},
  };
  // Each case starts over from its own freshly loaded and traced sheet.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    load_sheet(*c.sheet);
    // Topology and tracing must pass silently first, so a message counted later comes from the
    // conflict check alone.
    check_flowsheet_topology();
    ASSERT_EQ(sheet_test_state, KEY_SHEET_OK) << "message " << last_shown_message_number;
    trace_flow_directions();
    ASSERT_EQ(shown_message_count, 0) << "message " << last_shown_message_number;
    // Values go in after tracing, so they are exactly the strings the case lists.
    for (const Value& v : c.values) component_data.set(v.x, v.y, v.k, v.text);
    // The gate is closed before the check; it must still be closed afterwards, whether or not a
    // conflict was found.
    sheet_test_state = KEY_SHEET_NOT_TESTED;
    // Queued before the check so that a message it shows is confirmed by script.
    answer_messages(1);
    check_conflicting_values();
    if (c.expected == NONE) {
      EXPECT_EQ(shown_message_count, 0) << "message " << last_shown_message_number;
    } else {
      // Exactly one message, even in the case where two kinds of value conflict.
      EXPECT_EQ(shown_message_count, 1);
      EXPECT_EQ(last_message(), c.expected);
    }
    // Every value is back in its cell, and the gate is untouched.
    for (const Value& v : c.values) EXPECT_EQ(component_data.get(v.x, v.y, v.k), v.text);
    EXPECT_EQ(sheet_test_state, KEY_SHEET_NOT_TESTED);
    // The next case starts with a new script.
    script_end();
    script_begin();
  }
}

}  // namespace
}  // namespace veskaro
