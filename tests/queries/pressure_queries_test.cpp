// The pressure-source queries: nearest pressure up- and downstream and the tee branch search.

#include <string_view>

#include "queries/pressure_queries.h"
#include "queries/workspace.h"
#include "topology/codes.h"
#include "topology/sheet_fixture.h"

namespace veskaro {
namespace {

// One component field to write before a query runs: the cell, the field key and its text.
struct Value {
  int x, y, field;
  std::string_view text;
};
// One recorded mark: the layer is held by pointer, so a single list can mix the cell flow layer
// with the separate tee port layers.
struct Flow {
  CellMarkLayer* layer;
  int x, y;
  std::string_view word;
};

// Values and marks are written only after load_sheet has replaced the sheet, so each case runs on
// a fresh sheet plus exactly the data it lists.
void load(const std::vector<Cell>& sheet, const std::vector<Value>& values, const std::vector<Flow>& flows) {
  load_sheet(sheet);
  for (const Value& v : values) component_data.set(v.x, v.y, v.field, v.text);
  for (const Flow& f : flows) set_mark(*f.layer, f.x, f.y, f.word);
}

// A case with kind "" and found cell (0, 0) expects no answer; any other case names the text, the
// kind of pressure and the cell it was read from.
struct NearestCase {
  const char* name;
  std::vector<Cell> sheet;
  std::vector<Value> values;
  std::vector<Flow> flows;
  int x, y;
  bool upstream;
  std::string_view result, kind;
  int found_x, found_y;
};

// The component at (10, 10) holds a different number in each pressure field, so the expected text
// shows which field a query read. For example, "300000" can only come from FIELD_OUTLET_PRESSURE
// and "200000" only from FIELD_TRAP_OUTLET_PRESSURE. The outlet end holds 120000 and the inlet end
// 180000. No case expects the plain "1".
const std::vector<Value> OWN_VALUES = {{10, 10, FIELD_PRESSURE, "1"},
                                       {10, 10, FIELD_INLET_PRESSURE, "100000"},
                                       {10, 10, FIELD_OUTLET_PRESSURE, "300000"},
                                       {10, 10, FIELD_TRAP_INLET_PRESSURE, "500000"},
                                       {10, 10, FIELD_TRAP_OUTLET_PRESSURE, "200000"},
                                       {12, 10, FIELD_PRESSURE, "120000"},
                                       {8, 10, FIELD_PRESSURE, "180000"}};
// Inlet (8, 10), pipe, component at (10, 10), pipe, outlet (12, 10), all flowing right.
std::vector<Cell> line_through(int code) {
  // Only the code of the middle cell changes between cases; the two ends and the pipes stay the
  // same.
  return {{8, 10, 611}, {9, 10, 501}, {10, 10, code}, {11, 10, 501}, {12, 10, 621}};
}
// With every cell marked DIR_RIGHT, upstream means a walk left toward (8, 10) and downstream a
// walk right toward (12, 10).
const std::vector<Flow> FLOW_RIGHT = {{&cell_flow_direction, 8, 10, DIR_RIGHT},  {&cell_flow_direction, 9, 10, DIR_RIGHT},
                                      {&cell_flow_direction, 10, 10, DIR_RIGHT}, {&cell_flow_direction, 11, 10, DIR_RIGHT},
                                      {&cell_flow_direction, 12, 10, DIR_RIGHT}};

TEST(PressureQueries, NearestPressureFollowsTheRecordedFlow) {
  // The same trap code 461 answers from its own outlet field when searching upstream, but walks on
  // to the line's end when searching downstream. The case with empty values still reports the
  // outlet cell (12, 10), just with an empty text. Without recorded flow there is no answer at
  // all.
  const NearestCase cases[] = {
      {"upstream on a pump: own discharge, no walk", line_through(311), OWN_VALUES, FLOW_RIGHT, 10, 10, true,
       "300000", PRESSURE_PUMP_DISCHARGE, 10, 10},
      {"downstream on a fan: own suction, no walk", line_through(351), OWN_VALUES, FLOW_RIGHT, 10, 10, false,
       "100000", PRESSURE_PUMP_SUCTION, 10, 10},
      {"upstream on a steam trap: own outlet", line_through(461), OWN_VALUES, FLOW_RIGHT, 10, 10, true, "200000",
       PRESSURE_TRAP_OUTLET, 10, 10},
      {"downstream on a steam trap walks to the outlet", line_through(461), OWN_VALUES, FLOW_RIGHT, 10, 10, false,
       "120000", PRESSURE_NORMAL, 12, 10},
      {"upstream on an outlet walks to the inlet", line_through(401), OWN_VALUES, FLOW_RIGHT, 12, 10, true, "180000",
       PRESSURE_NORMAL, 8, 10},
      {"downstream on an inlet walks to the outlet", line_through(401), OWN_VALUES, FLOW_RIGHT, 8, 10, false,
       "120000", PRESSURE_NORMAL, 12, 10},
      {"upstream on an inlet: its own pressure", line_through(401), OWN_VALUES, FLOW_RIGHT, 8, 10, true, "180000",
       PRESSURE_NORMAL, 8, 10},
      {"upstream from a pipe reaches the pump's discharge", line_through(311), OWN_VALUES, FLOW_RIGHT, 11, 10, true,
       "300000", PRESSURE_PUMP_DISCHARGE, 10, 10},
      {"downstream from a pipe reaches the trap's inlet", line_through(463), OWN_VALUES, FLOW_RIGHT, 9, 10, false,
       "500000", PRESSURE_TRAP_INLET, 10, 10},
      {"outlet with an empty pressure: empty with its cell", line_through(401), {}, FLOW_RIGHT, 9, 10, false, "",
       PRESSURE_NORMAL, 12, 10},
      {"horizontal vessel by its right bottom nozzle: the anchor",
       {{10, 10, 181}, {13, 13, 502}, {13, 14, 502}},
       {{10, 10, FIELD_PRESSURE, "400000"}},
       {{&cell_flow_direction, 13, 14, DIR_DOWN}},
       13, 14, true, "400000", PRESSURE_NORMAL, 10, 10},
      {"start without a recorded flow", line_through(401), OWN_VALUES, {}, 9, 10, false, "", "", 0, 0},
      {"steam trap without a recorded flow is not its own answer downstream", line_through(461), OWN_VALUES, {}, 10,
       10, false, "", "", 0, 0},
  };
  for (const NearestCase& c : cases) {
    load(c.sheet, c.values, c.flows);
    // "old" is not a valid kind, so each expectation proves the query wrote the kind itself; the
    // no-flow cases expect "", which shows the query clears it.
    found_pressure_kind = "old";
    if (c.upstream)
      find_nearest_pressure_upstream(c.x, c.y);
    else
      find_nearest_pressure_downstream(c.x, c.y);
    // result_text and found_x/found_y are not reset between cases, so a (0, 0) expectation after
    // an earlier answer at (10, 10) shows the query resets them itself.
    EXPECT_EQ(result_text, c.result) << c.name;
    EXPECT_EQ(found_pressure_kind, c.kind) << c.name;
    EXPECT_EQ(found_x, c.found_x) << c.name;
    EXPECT_EQ(found_y, c.found_y) << c.name;
  }
}

// One expected tee leg: the pressure found along it, the cell it was read from, and the side of
// the tee the leg lies on.
struct Branch {
  std::string_view pressure;
  int x, y;
  std::string_view side;
};

// The three workspace branch slots are compared with b in slot order, and failures are labelled by
// branch number 1 to 3. The array reference makes any other count a compile error.
void expect_branches(const Branch (&b)[3], const char* name) {
  const Branch got[3] = {
      {wk_tee_branch1_pressure, wk_tee_branch1_pressure_x, wk_tee_branch1_pressure_y, wk_tee_branch1_side},
      {wk_tee_branch2_pressure, wk_tee_branch2_pressure_x, wk_tee_branch2_pressure_y, wk_tee_branch2_side},
      {wk_tee_branch3_pressure, wk_tee_branch3_pressure_x, wk_tee_branch3_pressure_y, wk_tee_branch3_side},
  };
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(got[i].pressure, b[i].pressure) << name << " branch " << i + 1;
    EXPECT_EQ(got[i].x, b[i].x) << name << " branch " << i + 1;
    EXPECT_EQ(got[i].y, b[i].y) << name << " branch " << i + 1;
    EXPECT_EQ(got[i].side, b[i].side) << name << " branch " << i + 1;
  }
}

// A side or section slot that still reads "old" after a search was not written by it. The pressure
// and coordinate slots are not preset here.
void mark_old_tee_slots() {
  wk_tee_pressure_end = "old";
  tee_segment_direction = "old";
  tee_segment_direction_back = "old";
  wk_tee_branch1_side = wk_tee_branch2_side = wk_tee_branch3_side = "old";
}

// Tee 513 at (10, 10): an inlet above feeds it, its left and bottom legs run to outlets.
const std::vector<Cell> TEE_513 = {{10, 8, 612}, {10, 9, 502}, {10, 10, 513}, {9, 10, 501},
                                   {8, 10, 623}, {10, 11, 502}, {10, 12, 622}};
// Each port of the tee gets its own layer, all marked at the tee's cell (10, 10).
const std::vector<Flow> TEE_513_PORTS = {{&tee_flow_top, 10, 10, DIR_DOWN},
                                         {&tee_flow_left, 10, 10, DIR_LEFT},
                                         {&tee_flow_bottom, 10, 10, DIR_DOWN}};

TEST(PressureQueries, TeeBranchWithTheOnlyPressureAnswersAndSetsTheSection) {
  // The tee has a single pressure, on the inlet above it, so that value is the only possible
  // answer.
  load(TEE_513, {{10, 8, FIELD_PRESSURE, "300000"}}, TEE_513_PORTS);
  mark_old_tee_slots();
  find_tee_branch_pressure(10, 10);
  EXPECT_EQ(result_text, "300000");
  EXPECT_EQ(found_x, 10);
  EXPECT_EQ(found_y, 8);
  EXPECT_EQ(found_pressure_kind, PRESSURE_NORMAL);
  // The slot order follows the search rather than the sheet: bottom leg, then top, then left. The
  // top leg feeds the tee, so it is the one upstream.
  expect_branches({{"", 10, 12, SENSE_DOWNSTREAM}, {"300000", 10, 8, SENSE_UPSTREAM}, {"", 8, 10, SENSE_DOWNSTREAM}},
                  "513");
  // The answer lay upstream, above the tee. So the section runs DIR_DOWN from the answer toward
  // the tee, and the back direction is DIR_UP.
  EXPECT_EQ(wk_tee_pressure_end, TEE_PRESSURE_UPSTREAM);
  EXPECT_EQ(tee_segment_direction, DIR_DOWN);
  EXPECT_EQ(tee_segment_direction_back, DIR_UP);

  // Tee 514 at (10, 10): its right leg leads with the flow to an outlet with a pressure.
  load({{8, 10, 611}, {9, 10, 501}, {10, 10, 514}, {11, 10, 501}, {12, 10, 621}, {10, 9, 502}, {10, 8, 624}},
       {{12, 10, FIELD_PRESSURE, "150000"}},
       {{&tee_flow_left, 10, 10, DIR_RIGHT}, {&tee_flow_right, 10, 10, DIR_RIGHT}, {&tee_flow_top, 10, 10, DIR_UP}});
  // The slots are marked again so that nothing left from the tee 513 search can pass for a result.
  mark_old_tee_slots();
  find_tee_branch_pressure(10, 10);
  EXPECT_EQ(result_text, "150000");
  // For tee 514 the right leg fills the first slot; the left leg carries the flow into the tee and
  // is the upstream one.
  expect_branches({{"150000", 12, 10, SENSE_DOWNSTREAM}, {"", 10, 8, SENSE_DOWNSTREAM}, {"", 8, 10, SENSE_UPSTREAM}},
                  "514");
  // Here the answer lies downstream, to the right, so the section runs DIR_RIGHT and back
  // DIR_LEFT.
  EXPECT_EQ(wk_tee_pressure_end, TEE_PRESSURE_DOWNSTREAM);
  EXPECT_EQ(tee_segment_direction, DIR_RIGHT);
  EXPECT_EQ(tee_segment_direction_back, DIR_LEFT);
}

TEST(PressureQueries, TeeWithSeveralOrNoBranchPressuresGivesNoSingleAnswer) {
  // Two legs now carry a pressure, 300000 above and 100000 below.
  load(TEE_513, {{10, 8, FIELD_PRESSURE, "300000"}, {10, 12, FIELD_PRESSURE, "100000"}}, TEE_513_PORTS);
  mark_old_tee_slots();
  find_tee_branch_pressure(10, 10);
  // With more than one branch pressure there is no single answer, so the result and the found cell
  // are cleared even though each leg's own slot still records its pressure.
  EXPECT_EQ(result_text, "");
  EXPECT_EQ(found_x, 0);
  EXPECT_EQ(found_y, 0);
  expect_branches(
      {{"100000", 10, 12, SENSE_DOWNSTREAM}, {"300000", 10, 8, SENSE_UPSTREAM}, {"", 8, 10, SENSE_DOWNSTREAM}},
      "two pressures");
  // Without a single answer the search writes neither the pressure end nor either section
  // direction; all three keep the preset "old".
  EXPECT_EQ(wk_tee_pressure_end, "old");
  EXPECT_EQ(tee_segment_direction, "old");
  EXPECT_EQ(tee_segment_direction_back, "old");

  // A leg whose port is not traced is not searched, though a pressure lies beyond it.
  load(TEE_513, {{10, 8, FIELD_PRESSURE, "300000"}},
       {{&tee_flow_left, 10, 10, DIR_LEFT}, {&tee_flow_bottom, 10, 10, DIR_DOWN}});
  // No tee_flow_top mark is set in this load, so the top leg is untraced even though 300000 sits
  // at its end.
  mark_old_tee_slots();
  // These stale values test whether the untraced slot is cleared. After the search its pressure
  // and both coordinates read empty or 0 (y also drops from the earlier 8), but its side keeps
  // "old".
  wk_tee_branch2_pressure = "stale";
  wk_tee_branch2_pressure_x = 3;
  find_tee_branch_pressure(10, 10);
  EXPECT_EQ(result_text, "");
  expect_branches({{"", 10, 12, SENSE_DOWNSTREAM}, {"", 0, 0, "old"}, {"", 8, 10, SENSE_DOWNSTREAM}}, "untraced leg");
  EXPECT_EQ(wk_tee_pressure_end, "old");
}

}  // namespace
}  // namespace veskaro
