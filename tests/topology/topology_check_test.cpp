// The topology check on small sheets: the message it shows, the cells it frames, and the gate.

#include "sheet_fixture.h"
#include "topology/topology_check.h"

namespace veskaro {
namespace {

// Runs the check with room for `answers` message windows.
void run_check(int answers = 1) {
  answer_messages(answers);
  check_flowsheet_topology();
}

void expect_passes() {
  EXPECT_EQ(shown_message_count, 0) << "message " << last_shown_message_number;
  EXPECT_EQ(sheet_test_state, KEY_SHEET_OK);
}

void expect_stops(ShownMessage expected) {
  EXPECT_EQ(shown_message_count, 1);
  EXPECT_EQ(last_message(), expected);
  EXPECT_EQ(sheet_test_state, KEY_SHEET_NOT_TESTED);
}

struct StopCase {
  const char* name;
  std::vector<Cell> sheet;
  ShownMessage expected;
};

TEST(TopologyCheck, SoundSheetsOpenTheGate) {
  const std::pair<const char*, std::vector<Cell>> sheets[] = {
      {"empty", {}},
      {"inlet pipe outlet", {{10, 10, 611}, {11, 10, 501}, {12, 10, 621}}},
      {"tee with an outlet among its supplies",
       {{8, 10, 611}, {9, 10, 501}, {10, 10, 512}, {11, 10, 501}, {12, 10, 613}, {10, 11, 502}, {10, 12, 622}}},
      // A rectangular ring with a pump in it: flow is possible.
      {"ring with a pump",
       {{10, 10, 522}, {11, 10, 501}, {12, 10, 311}, {13, 10, 501}, {14, 10, 523}, {10, 11, 502}, {14, 11, 502},
        {10, 12, 521}, {11, 12, 501}, {12, 12, 501}, {13, 12, 501}, {14, 12, 524}}},
      // A pump between two vessels.
      {"pump between vessels",
       {{10, 10, 101}, {11, 15, 502}, {11, 16, 312}, {11, 17, 502}, {10, 18, 101}}},
      // Exchangers with a circuit that no line uses: their open ports are no open connection.
      {"3 x 3 exchanger with its shell unused",
       {{8, 11, 611}, {9, 11, 501}, {10, 10, 201}, {13, 11, 501}, {14, 11, 621}}},
      {"2 x 2 exchanger with one circuit unused",
       {{8, 10, 611}, {9, 10, 501}, {10, 10, 221}, {12, 11, 501}, {13, 11, 621}}},
  };
  for (const auto& [name, sheet] : sheets) {
    SCOPED_TRACE(name);
    load_sheet(sheet);
    run_check();
    expect_passes();
  }
}

TEST(TopologyCheck, FirstProblemInItsPassStopsTheCheck) {
  const StopCase cases[] = {
      // Open connections are found row by row: the upper row first, then the left one.
      {"open pipes, upper row first", {{20, 5, 501}, {5, 9, 501}}, {502, 1, 20, 5, 0, 0}},
      {"open pipes, same row, left first", {{20, 5, 501}, {8, 5, 501}}, {502, 1, 8, 5, 0, 0}},
      {"open compressor", {{20, 5, 371}}, {372, 1, 20, 5, 0, 0}},
      {"open tee at the bottom", {{9, 5, 611}, {10, 5, 512}, {11, 5, 621}}, {513, 1, 10, 5, 0, 0}},
      // Pass 5: the walker from the inlet meets the check valve moving left.
      {"check valve against the flow", {{10, 5, 623}, {11, 5, 501}, {12, 5, 441}, {13, 5, 613}},
       {9, 2, 13, 5, 12, 5}},
      {"two inlets joined", {{10, 5, 611}, {11, 5, 501}, {12, 5, 613}}, {9, 2, 10, 5, 12, 5}},
      {"two outlets joined", {{10, 5, 623}, {11, 5, 501}, {12, 5, 621}}, {9, 2, 10, 5, 12, 5}},
      // Pass 7: all three branches of the tee bring medium in.
      {"tee with three supplies",
       {{8, 10, 611}, {9, 10, 501}, {10, 10, 512}, {11, 10, 501}, {12, 10, 613}, {10, 11, 502}, {10, 12, 614}},
       {11, 1, 10, 10, 0, 0}},
      {"tee with three drains",
       {{8, 10, 623}, {9, 10, 501}, {10, 10, 512}, {11, 10, 501}, {12, 10, 621}, {10, 11, 502}, {10, 12, 622}},
       {10, 1, 10, 10, 0, 0}},
      // Pass 8: a ring holding only a valve; its 521 elbow is framed.
      {"closed ring without pump",
       {{10, 10, 522}, {11, 10, 501}, {12, 10, 401}, {13, 10, 501}, {14, 10, 523}, {10, 11, 502}, {14, 11, 502},
        {10, 12, 521}, {11, 12, 501}, {12, 12, 501}, {13, 12, 501}, {14, 12, 524}},
       {40, 1, 10, 12, 0, 0}},
      // Pass 9: two pumps against each other on one line.
      {"pumps against each other",
       {{10, 10, 101}, {11, 15, 502}, {11, 16, 312}, {11, 17, 502}, {11, 18, 314}, {11, 19, 502}, {10, 20, 101}},
       {9, 2, 11, 16, 11, 18}},
      {"jacket with three connections",
       {{10, 10, 121}, {8, 11, 611}, {9, 11, 501}, {8, 13, 611}, {9, 13, 501}, {13, 11, 501}, {14, 11, 621}},
       {88, 1, 10, 10, 0, 0}},
      {"evaporator open at the top",
       {{10, 10, 151}, {8, 13, 611}, {9, 13, 501}, {13, 13, 501}, {14, 13, 621}, {11, 15, 502}, {11, 16, 622}},
       {151, 1, 10, 10, 0, 0}},
      {"inlet straight into outlet", {{10, 10, 611}, {11, 10, 621}}, {18, 2, 10, 10, 11, 10}},
      {"heater with a valve at its port",
       {{8, 10, 611}, {9, 10, 401}, {10, 10, 231}, {11, 10, 501}, {12, 10, 621}}, {18, 2, 10, 10, 9, 10}},
      // Pass 16: the loop from the exchanger's left port, through a pump, comes back into its
      // right port; the left port is met first in the row.
      {"exchanger short circuit",
       {{10, 10, 201}, {11, 9, 502}, {11, 8, 612}, {11, 13, 502}, {11, 14, 622},
        {9, 11, 501}, {8, 11, 522}, {8, 12, 502}, {8, 13, 502}, {8, 14, 502}, {8, 15, 502}, {8, 16, 521},
        {9, 16, 501}, {10, 16, 311}, {11, 16, 501}, {12, 16, 501}, {13, 16, 501}, {14, 16, 524},
        {14, 15, 502}, {14, 14, 502}, {14, 13, 502}, {14, 12, 502}, {14, 11, 523}, {13, 11, 501}},
       {16, 1, 10, 11, 0, 0}},
      {"tee joined to a pump",
       {{8, 10, 611}, {9, 10, 501}, {10, 10, 512}, {11, 10, 311}, {12, 10, 501}, {13, 10, 621}, {10, 11, 502},
        {10, 12, 622}},
       {18, 2, 10, 10, 11, 10}},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.name);
    load_sheet(c.sheet);
    run_check();
    expect_stops(c.expected);
  }
}

TEST(TopologyCheck, PumpOnTheVapourSideOfAnEvaporator) {
  // Coil fed from the left and drained to the right; liquid fed from below, and a pump above the
  // top nozzle.
  load_sheet({{10, 20, 151}, {8, 23, 611}, {9, 23, 501}, {13, 23, 501}, {14, 23, 621},
              {11, 19, 502}, {11, 18, 314}, {11, 17, 502}, {11, 16, 624},
              {11, 25, 502}, {11, 26, 614}});
  run_check();
  expect_stops({109, 2, 10, 20, 11, 18});
}

TEST(TopologyCheck, PumpNextToASteamTrapIsOnlyAWarning) {
  load_sheet({{10, 10, 101}, {11, 15, 502}, {11, 16, 312}, {11, 17, 462}, {11, 18, 502}, {10, 19, 101}});
  run_check(2);
  EXPECT_EQ(shown_message_count, 1);
  EXPECT_EQ(last_message(), (ShownMessage{96, 2, 11, 16, 11, 17}));
  EXPECT_EQ(sheet_test_state, KEY_SHEET_OK);
}

// --- Sheets on which the check used to run for ever or overrun its work arrays -----------------

TEST(TopologyCheckMended, OpenPortOfAHeaterIsReported) {
  // The line from the inlet ends in the heater's open right port; the walk from the inlet would
  // stand on the empty cell beyond it.
  load_sheet({{8, 10, 611}, {9, 10, 501}, {10, 10, 231}});
  run_check();
  expect_stops({252, 1, 10, 10, 0, 0});

  // The same for each side of a 3 x 3 exchanger and a vertical cooler.
  load_sheet({{10, 10, 201}, {11, 9, 502}, {11, 8, 612}, {9, 11, 501}, {8, 11, 611}, {13, 11, 501}, {14, 11, 621}});
  run_check();
  expect_stops({282, 1, 11, 12, 0, 0});
  load_sheet({{10, 10, 245}, {10, 9, 502}, {10, 8, 612}});
  run_check();
  expect_stops({282, 1, 10, 10, 0, 0});
}

TEST(TopologyCheckMended, VapourSideTeeWalkEnds) {
  // The last branch of the tee above the evaporator/condenser turns upwards at an elbow, so the
  // walk is put back on the tee moving up, where the tee has no port.
  load_sheet({{10, 20, 151}, {8, 23, 611}, {9, 23, 501}, {13, 23, 501}, {14, 23, 621},
              {11, 19, 502}, {11, 18, 512},
              {12, 18, 501}, {13, 18, 613},
              {10, 18, 501}, {9, 18, 521}, {9, 17, 502}, {9, 16, 624},
              {11, 25, 502}, {11, 26, 622}});
  run_check();
  expect_passes();
}

TEST(TopologyCheckMended, VapourSideThroughAVesselWithoutFarLine) {
  // The vapour line runs into a vessel that has no line on its far side.
  load_sheet({{10, 20, 151}, {8, 23, 611}, {9, 23, 501}, {13, 23, 501}, {14, 23, 621},
              {11, 19, 502}, {10, 14, 101},
              {11, 25, 502}, {11, 26, 622}});
  run_check();
  expect_passes();
}

TEST(TopologyCheckMended, TeeNetworkDeeperThanTheTeeStack) {
  // Sixty tees in a row, each fed from below: the exploration from the first one nests deeper
  // than the stack holds. Every branch brings medium in, so the first tee misses an outlet.
  reset_program_state();
  reset_shown_messages();
  flow_sheet_grid[10][10] = 611;
  for (int x = 11; x <= 70; ++x) {
    flow_sheet_grid[x][10] = 512;
    flow_sheet_grid[x][11] = 614;
  }
  flow_sheet_grid[71][10] = 613;
  build_connection_maps();
  sheet_test_state = KEY_SHEET_NOT_TESTED;
  run_check();
  expect_stops({11, 1, 11, 10, 0, 0});
  EXPECT_LE(tee_stack_depth, TEE_STACK_SLOTS);
}

}  // namespace
}  // namespace veskaro
