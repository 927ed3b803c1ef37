// The exit steppers of heaters, coolers, vessels and heat exchangers.

#include <string_view>

#include "sheet_fixture.h"
#include "topology/codes.h"
#include "topology/exit_steppers.h"

namespace veskaro {
namespace {

// Checks the exit steppers. Each takes an element's cell, reads the flow words written on the
// cells around it and, when a connection fits, writes that connection's cell into both
// found_x/found_y and walk_x/walk_y. Every case loads a sheet and its flows through
// load_with_flows, then seeds found, walk and walk_direction with markers. It calls the stepper
// and expects either the chosen connection or all five markers unchanged. The same flow word picks
// opposite connections for the upstream/inlet and downstream/outlet steppers. A second test puts
// elements on the grid border and expects the cells one step past it, such as x = -1, to be
// written.
struct Flow {
  int x, y;
  std::string_view word;
};

// stepper can be any exit stepper with the (x, y) signature; a found cell of (-1, -1) switches the
// loop to checking that every marker stayed.
struct ExitCase {
  const char* name;
  std::vector<Cell> sheet;
  std::vector<Flow> flows;
  void (*stepper)(int, int);
  int x, y;
  int found_x, found_y;  // (-1, -1): nothing written
};

// Each word lands in cell_flow_direction at its own cell whether or not an element is there, so
// the empty port and nozzle cells beside an element can carry flow.
void load_with_flows(const std::vector<Cell>& sheet, const std::vector<Flow>& flows) {
  load_sheet(sheet);
  for (const Flow& f : flows) set_mark(cell_flow_direction, f.x, f.y, f.word);
}

// A heater (or cooler) at (10, 10) between two pipes, with a crossing right of it.
const std::vector<Cell> HEATER_LINE = {{8, 10, 501}, {9, 10, 501}, {10, 10, 231}, {11, 10, 503}, {12, 10, 501}};
// Vertical counterpart of HEATER_LINE: cooler 245 is driven by the heater steppers, with its pipes
// above at (10, 9) and below at (10, 11).
const std::vector<Cell> COOLER_COLUMN = {{10, 9, 502}, {10, 10, 245}, {10, 11, 502}};
// Jacketed vessel at (10, 10) joined at its upper left and lower right jacket connections.
const std::vector<Cell> JACKET = {{10, 10, 121}, {9, 11, 501}, {13, 13, 501}};
// Coil of an evaporator/condenser joined at both left connections.
const std::vector<Cell> COIL = {{10, 10, 151}, {9, 13, 501}, {9, 14, 501}};
// Exchanger 201 at (10, 10) with a pipe at each of its four ports.
const std::vector<Cell> X201 = {{10, 10, 201}, {11, 9, 502}, {11, 13, 502}, {9, 11, 501}, {13, 11, 501}};
// Exchanger 221 at (10, 10) with a pipe at each port.
const std::vector<Cell> X221 = {{10, 10, 221}, {9, 10, 501}, {9, 11, 501}, {12, 10, 501}, {12, 11, 501}};
// Exchanger 251 at (10, 10): tube ports on both ends, shell nozzles upper left and lower right.
const std::vector<Cell> X251 = {{10, 10, 251}, {9, 11, 501}, {15, 11, 501}, {11, 9, 502}, {13, 13, 502}};
// Exchanger 281 at (10, 10): tube nozzles top and bottom, shell ports lower left and upper right.
const std::vector<Cell> X281 = {{10, 10, 281}, {11, 9, 502}, {11, 15, 502}, {9, 13, 501}, {13, 11, 501}};

// Flow right on the heater at (10, 10) gives (12, 10) downstream, past the crossing 503 at (11,
// 10), and (9, 10) upstream; flow left gives (9, 10) downstream.
TEST(ExitSteppers, LeaveThroughTheConnectionTheTracedFlowSelects) {
  const ExitCase cases[] = {
      {"heater downstream, flow right, past a crossing", HEATER_LINE, {{10, 10, DIR_RIGHT}},
       step_out_of_heater_downstream, 10, 10, 12, 10},
      {"heater upstream, flow right", HEATER_LINE, {{10, 10, DIR_RIGHT}}, step_out_of_heater_upstream, 10, 10, 9, 10},
      {"heater downstream, flow left", HEATER_LINE, {{10, 10, DIR_LEFT}}, step_out_of_heater_downstream, 10, 10, 9, 10},
      {"cooler 245 downstream, flow up", COOLER_COLUMN, {{10, 10, DIR_UP}}, step_out_of_heater_downstream, 10, 10,
       10, 9},
      {"cooler 245 upstream, flow up", COOLER_COLUMN, {{10, 10, DIR_UP}}, step_out_of_heater_upstream, 10, 10, 10, 11},
      {"jacket outlet, medium entering left", JACKET, {{10, 11, DIR_RIGHT}, {12, 13, DIR_RIGHT}},
       step_out_of_vessel_outlet, 10, 10, 13, 13},
      {"jacket inlet, medium entering left", JACKET, {{10, 11, DIR_RIGHT}, {12, 13, DIR_RIGHT}},
       step_out_of_vessel_inlet, 10, 10, 9, 11},
      {"coil: both left connections match, the upper one wins", COIL, {{10, 13, DIR_LEFT}, {10, 14, DIR_LEFT}},
       step_out_of_vessel_outlet, 10, 10, 9, 13},
      {"201 side circuit outlet, flow up", X201, {{11, 10, DIR_UP}}, step_out_of_exchanger_side_circuit_outlet, 10,
       10, 11, 9},
      {"201 side circuit inlet, flow up", X201, {{11, 10, DIR_UP}}, step_out_of_exchanger_side_circuit_inlet, 10, 10,
       11, 13},
      {"201 side circuit outlet, flow down", X201, {{11, 10, DIR_DOWN}}, step_out_of_exchanger_side_circuit_outlet,
       10, 10, 11, 13},
      {"201 through circuit outlet, flow right", X201, {{10, 11, DIR_RIGHT}},
       step_out_of_exchanger_through_circuit_outlet, 10, 10, 13, 11},
      {"201 through circuit inlet, flow right", X201, {{10, 11, DIR_RIGHT}},
       step_out_of_exchanger_through_circuit_inlet, 10, 10, 9, 11},
      {"221 side circuit outlet, flow right", X221, {{10, 10, DIR_RIGHT}}, step_out_of_exchanger_side_circuit_outlet,
       10, 10, 12, 11},
      {"221 side circuit inlet, flow right", X221, {{10, 10, DIR_RIGHT}}, step_out_of_exchanger_side_circuit_inlet,
       10, 10, 9, 10},
      {"221 through circuit outlet, flow left", X221, {{10, 11, DIR_LEFT}},
       step_out_of_exchanger_through_circuit_outlet, 10, 10, 9, 11},
      {"221 through circuit inlet, flow left", X221, {{10, 11, DIR_LEFT}}, step_out_of_exchanger_through_circuit_inlet,
       10, 10, 12, 10},
      {"251 shell outlet below", X251, {{11, 10, DIR_DOWN}, {13, 12, DIR_DOWN}},
       step_out_of_exchanger_side_circuit_outlet, 10, 10, 13, 13},
      {"251 shell inlet above", X251, {{11, 10, DIR_DOWN}, {13, 12, DIR_DOWN}},
       step_out_of_exchanger_side_circuit_inlet, 10, 10, 11, 9},
      {"251 tubes outlet, flow right", X251, {{10, 11, DIR_RIGHT}}, step_out_of_exchanger_through_circuit_outlet, 10,
       10, 15, 11},
      {"281 shell outlet right", X281, {{10, 13, DIR_RIGHT}, {12, 11, DIR_RIGHT}},
       step_out_of_exchanger_side_circuit_outlet, 10, 10, 13, 11},
      {"281 shell inlet left", X281, {{10, 13, DIR_RIGHT}, {12, 11, DIR_RIGHT}},
       step_out_of_exchanger_side_circuit_inlet, 10, 10, 9, 13},
      {"281 tubes inlet, flow down", X281, {{11, 10, DIR_DOWN}}, step_out_of_exchanger_through_circuit_inlet, 10, 10,
       11, 9},
      {"281 tubes outlet, flow down", X281, {{11, 10, DIR_DOWN}}, step_out_of_exchanger_through_circuit_outlet, 10,
       10, 11, 15},
      {"vessel top nozzle", {{10, 10, 101}, {11, 9, 502}, {11, 15, 502}}, {}, step_out_of_vessel_top, 10, 10, 11, 9},
      {"vessel bottom nozzle", {{10, 10, 101}, {11, 9, 502}, {11, 15, 502}}, {}, step_out_of_vessel_bottom, 10, 10,
       11, 15},
      // Nothing written at all.
      {"heater without traced flow", HEATER_LINE, {}, step_out_of_heater_downstream, 10, 10, -1, -1},
      {"heater with a word across its pass", HEATER_LINE, {{10, 10, DIR_UP}}, step_out_of_heater_downstream, 10, 10,
       -1, -1},
      {"jacket: outlet word on an unjoined connection", JACKET, {{12, 11, DIR_RIGHT}}, step_out_of_vessel_outlet, 10,
       10, -1, -1},
      {"vessel stepper on an exchanger", X201, {{11, 10, DIR_UP}}, step_out_of_vessel_outlet, 10, 10, -1, -1},
      {"heater stepper on a pipe", HEATER_LINE, {{9, 10, DIR_RIGHT}}, step_out_of_heater_downstream, 9, 10, -1, -1},
  };
  for (const ExitCase& c : cases) {
    load_with_flows(c.sheet, c.flows);
    // Markers that differ from every expected cell, so an unchanged marker proves the stepper
    // wrote nothing.
    found_x = 77;
    found_y = 78;
    walk_x = 5;
    walk_y = 6;
    walk_direction = "vorher";
    c.stepper(c.x, c.y);
    // A negative expected x selects the case where nothing may be written.
    if (c.found_x < 0) {
      EXPECT_EQ(found_x, 77) << c.name;
      EXPECT_EQ(found_y, 78) << c.name;
      EXPECT_EQ(walk_x, 5) << c.name;
      EXPECT_EQ(walk_y, 6) << c.name;
      EXPECT_EQ(walk_direction, "vorher") << c.name;
    } else {
      EXPECT_EQ(found_x, c.found_x) << c.name;
      EXPECT_EQ(found_y, c.found_y) << c.name;
      // A successful step also moves the walk to the found cell; walk_direction is not checked on
      // this branch.
      EXPECT_EQ(walk_x, found_x) << c.name;
      EXPECT_EQ(walk_y, found_y) << c.name;
    }
  }
}

// No clamping happens: an element on the left or top edge yields a cell with -1 on the axis of the
// step.
TEST(ExitSteppers, AStepperAtTheSheetBorderStaysOnTheGrid) {
  load_with_flows({{0, 0, 231}}, {{0, 0, DIR_LEFT}});
  step_out_of_heater_downstream(0, 0);
  // Flow left makes x - 1 the downstream side, so the heater at (0, 0) gives (-1, 0).
  EXPECT_EQ(found_x, -1);
  EXPECT_EQ(found_y, 0);
  load_with_flows({{198, 0, 101}}, {});
  step_out_of_vessel_top(198, 0);
  // The top nozzle of vessel 101 lies at (x + 1, y - 1), as (11, 9) does for the vessel at (10,
  // 10) in the cases above; from (198, 0) that is (199, -1).
  EXPECT_EQ(found_x, 199);
  EXPECT_EQ(found_y, -1);
}

}  // namespace
}  // namespace veskaro
