// The pressure-point walkers.

#include <string_view>

#include "queries/workspace.h"
#include "sheet_fixture.h"
#include "topology/codes.h"
#include "topology/pressure_walkers.h"

namespace veskaro {
namespace {

// One entry written into component_data before a walk: the cell, the field number and the text
// stored there.
struct Value {
  int x, y, field;
  std::string_view text;
};

// One walk: the sheet and its values, the start cell and direction, which walker runs, and what it
// must leave behind: the text read, the kind of pressure point, the cell it stopped on and the
// direction afterwards. A found cell of (0, 0) marks a walk that found nothing.
struct PressureWalkCase {
  const char* name;
  std::vector<Cell> sheet;
  std::vector<Value> values;
  int x, y;
  std::string_view direction;
  bool upstream;
  // Empty both when nothing is found and when the stop point's field holds no text, as in the case
  // of the tee with an empty pressure.
  std::string_view result;
  std::string_view kind;  // not checked when nothing is found
  int found_x, found_y;
  std::string_view direction_after;  // not checked when nothing is found
};

// Tee 512 at (10, 10), a pipe right of it and a machine or trap at (12, 10).
std::vector<Cell> tee_pipe_and(int code) { return {{10, 10, 512}, {11, 10, 501}, {12, 10, code}, {13, 10, 501}}; }
// All five fields are filled on the one machine or trap cell, so each case shows which one its
// walker reads: a pump gives its inlet 100000 downstream and its outlet 300000 upstream, a trap
// 500000 and 200000, and the plain pressure 1 is never the answer.
const std::vector<Value> MACHINE_VALUES = {{12, 10, FIELD_PRESSURE, "1"},
                                           {12, 10, FIELD_INLET_PRESSURE, "100000"},
                                           {12, 10, FIELD_OUTLET_PRESSURE, "300000"},
                                           {12, 10, FIELD_TRAP_INLET_PRESSURE, "500000"},
                                           {12, 10, FIELD_TRAP_OUTLET_PRESSURE, "200000"}};
// Vertical vessel at (10, 10) with two pipes above its top nozzle.
const std::vector<Cell> VESSEL_BELOW = {{10, 10, 101}, {11, 8, 502}, {11, 9, 502}};
// Horizontal vessel at (10, 10) with two pipes below its right bottom nozzle (13, 12).
const std::vector<Cell> HORIZONTAL_VESSEL_ABOVE = {{10, 10, 181}, {13, 13, 502}, {13, 14, 502}};
// Evaporator/condenser at (10, 10) between a pipe above and an outlet below.
const std::vector<Cell> EVAPORATOR_LINE = {{11, 9, 502}, {10, 10, 151}, {11, 15, 502}, {11, 16, 622}};
// An inlet feeding a pipe.
const std::vector<Cell> INLET_LINE = {{9, 10, 611}, {10, 10, 501}};
// A ring of two pipes and four elbows.
const std::vector<Cell> RING = {{10, 10, 501}, {11, 10, 523}, {11, 11, 524}, {10, 11, 501}, {9, 11, 521}, {9, 10, 522}};

TEST(PressureWalkers, StopAtTheFirstPressurePointAndReadTheSideFacingTheWalk) {
  const PressureWalkCase cases[] = {
      {"pump downstream: suction side", tee_pipe_and(311), MACHINE_VALUES, 10, 10, DIR_RIGHT, false, "100000",
       PRESSURE_PUMP_SUCTION, 12, 10, DIR_LEFT},
      {"pump upstream: discharge side", tee_pipe_and(311), MACHINE_VALUES, 10, 10, DIR_RIGHT, true, "300000",
       PRESSURE_PUMP_DISCHARGE, 12, 10, DIR_LEFT},
      {"compressor downstream", tee_pipe_and(373), MACHINE_VALUES, 10, 10, DIR_RIGHT, false, "100000",
       PRESSURE_PUMP_SUCTION, 12, 10, DIR_LEFT},
      {"steam trap downstream: inlet", tee_pipe_and(461), MACHINE_VALUES, 10, 10, DIR_RIGHT, false, "500000",
       PRESSURE_TRAP_INLET, 12, 10, DIR_LEFT},
      {"steam trap upstream: outlet", tee_pipe_and(463), MACHINE_VALUES, 10, 10, DIR_RIGHT, true, "200000",
       PRESSURE_TRAP_OUTLET, 12, 10, DIR_LEFT},
      {"valve is passed, outlet behind it", tee_pipe_and(401), {{14, 10, FIELD_PRESSURE, "7"}}, 10, 10, DIR_RIGHT,
       false, "", PRESSURE_NORMAL, 0, 0, ""},
      {"vessel at its top nozzle", VESSEL_BELOW, {{10, 10, FIELD_PRESSURE, "250000"}}, 11, 8, DIR_DOWN, false,
       "250000", PRESSURE_NORMAL, 11, 10, DIR_UP},
      {"horizontal vessel at its right bottom nozzle", HORIZONTAL_VESSEL_ABOVE, {{10, 10, FIELD_PRESSURE, "9"}}, 13,
       14, DIR_UP, true, "9", PRESSURE_NORMAL, 13, 12, DIR_DOWN},
      {"start at a nozzle pointing into the vessel", VESSEL_BELOW, {{10, 10, FIELD_PRESSURE, "250000"}}, 11, 10,
       DIR_DOWN, false, "250000", PRESSURE_NORMAL, 10, 10, DIR_UP},
      {"evaporator/condenser is passed", EVAPORATOR_LINE,
       {{10, 10, FIELD_PRESSURE, "3"}, {11, 16, FIELD_PRESSURE, "4"}}, 11, 9, DIR_DOWN, false, "4", PRESSURE_NORMAL,
       11, 16, DIR_UP},
      {"tee with an empty pressure ends the walk", {{8, 10, 501}, {9, 10, 501}, {10, 10, 512}, {11, 10, 501}}, {},
       8, 10, DIR_RIGHT, false, "", PRESSURE_NORMAL, 10, 10, DIR_LEFT},
      {"upstream walker stops at an inlet", INLET_LINE, {{9, 10, FIELD_PRESSURE, "110000"}}, 10, 10, DIR_LEFT, true,
       "110000", PRESSURE_NORMAL, 9, 10, DIR_RIGHT},
      {"downstream walker passes an inlet back to its start", INLET_LINE, {{9, 10, FIELD_PRESSURE, "110000"}}, 10,
       10, DIR_LEFT, false, "", "", 0, 0, ""},
      {"ring without a pressure point", RING, {}, 10, 10, DIR_RIGHT, false, "", "", 0, 0, ""},
      {"open line ends with nothing", {{10, 10, 501}, {11, 10, 501}}, {}, 10, 10, DIR_RIGHT, true, "", "", 0, 0, ""},
      {"line over the sheet border", {{199, 10, 501}, {200, 10, 501}}, {}, 199, 10, DIR_RIGHT, false, "", "", 0, 0,
       ""},
      {"a tee that cannot be left that way is not its own answer", {{10, 10, 512}, {10, 11, 502}, {10, 12, 622}},
       {{10, 10, FIELD_PRESSURE, "5"}}, 10, 10, DIR_UP, true, "", "", 0, 0, ""},
      {"direction the start cell does not leave by", {{10, 10, 501}, {10, 11, 622}}, {}, 10, 10, DIR_DOWN, false, "",
       "", 0, 0, ""},
  };
  for (const PressureWalkCase& c : cases) {
    load_sheet(c.sheet);
    for (const Value& v : c.values) component_data.set(v.x, v.y, v.field, v.text);
    // Sentinels, so the checks below can tell written from untouched: when nothing is found the
    // walker puts back an empty text and (0, 0) but leaves segment_direction at old.
    result_text = "old";
    found_x = 5;
    found_y = 5;
    segment_direction = "old";
    // Both walkers take the start cell and a direction word; the upstream one reads the side a
    // point gives out of, the downstream one the side it takes in.
    if (c.upstream)
      find_pressure_by_direction_upstream(c.x, c.y, c.direction);
    else
      find_pressure_by_direction_downstream(c.x, c.y, c.direction);
    EXPECT_EQ(result_text, c.result) << c.name;
    EXPECT_EQ(found_x, c.found_x) << c.name;
    EXPECT_EQ(found_y, c.found_y) << c.name;
    // A found x of 0 stands for no stop point; kind and walk direction are then not compared.
    if (c.found_x == 0) {
      EXPECT_EQ(segment_direction, "old") << c.name;
      continue;
    }
    // walk_direction points from the stop cell back the way the walk came, e.g. DIR_LEFT after
    // walking right from (10, 10) to the pump at (12, 10); only the upstream walker copies it into
    // segment_direction.
    EXPECT_EQ(found_pressure_kind, c.kind) << c.name;
    EXPECT_EQ(walk_direction, c.direction_after) << c.name;
    EXPECT_EQ(segment_direction, c.upstream ? c.direction_after : std::string_view("old")) << c.name;
  }
}

// pressure_point_of tells, for a code and whether the walk runs with the flow, if the walk stops
// there; on a stop it fills the field to read and an anchor offset. Outlet 621 stops only with the
// flow and inlet 614 only against it; 354 gives the outlet field against the flow and 334 the
// inlet field with it; 151, 152, 124, 315, 471 and 0 are passed in the direction listed.
TEST(PressureWalkers, PressurePointTableTellsStopsFromPassedCodes) {
  struct Row {
    int code;
    bool with_flow;
    bool stop;
    int field, dx, dy;
  };
  const Row rows[] = {
      {183, true, true, FIELD_PRESSURE, 2, 0},       {114, false, true, FIELD_PRESSURE, 1, 4},
      {134, true, true, FIELD_PRESSURE, 1, 4},       {192, true, true, FIELD_PRESSURE, 1, 2},
      {354, false, true, FIELD_OUTLET_PRESSURE, 0, 0}, {334, true, true, FIELD_INLET_PRESSURE, 0, 0},
      {621, true, true, FIELD_PRESSURE, 0, 0},       {621, false, false, 0, 0, 0},
      {614, false, true, FIELD_PRESSURE, 0, 0},      {614, true, false, 0, 0, 0},
      {151, true, false, 0, 0, 0},                   {152, false, false, 0, 0, 0},
      {124, true, false, 0, 0, 0},                   {315, true, false, 0, 0, 0},
      {471, true, false, 0, 0, 0},                   {0, true, false, 0, 0, 0},
  };
  for (const Row& r : rows) {
    PressurePoint p;
    // ASSERT ends the test on a wrong stop answer, so p is never read when it was not filled.
    ASSERT_EQ(pressure_point_of(r.code, r.with_flow, p), r.stop) << r.code;
    if (!r.stop) continue;
    EXPECT_EQ(p.field, r.field) << r.code;
    EXPECT_EQ(p.anchor_dx, r.dx) << r.code;
    EXPECT_EQ(p.anchor_dy, r.dy) << r.code;
  }
}

}  // namespace
}  // namespace veskaro
