// The exchanger second-circuit walker.

#include <string_view>

#include "queries/workspace.h"
#include "sheet_fixture.h"
#include "topology/codes.h"
#include "topology/exchanger_walker.h"

namespace veskaro {
namespace {

// Checks find_exchanger_other_circuit_port, which starts from a cell on one circuit of an
// exchanger and looks for a port of the exchanger's other circuit. Given a side word and an end
// word, it walks out of that port and leaves the reached cell in found_x/found_y and a direction
// word in port_exit_direction. Each case loads a small sheet and writes its Flow records into
// cell_flow_direction. It then sets the workspace end-kind anchors the walker reads and plants a
// marker in port_exit_direction before the call. The second test covers runs that end with found
// at (0, 0): the exit word stays untouched when no port is found, and is set when a port is found
// but its way out reaches no pipe.
struct Flow {
  int x, y;
  std::string_view word;
};

// One walker run: the sheet and flows are applied in that order, the call gets (x, y), side and
// end unchanged, and found_x, found_y and exit are the expected results.
struct OtherCircuitCase {
  const char* name;
  std::vector<Cell> sheet;
  std::vector<Flow> flows;
  int x, y;
  std::string_view side, end;
  int found_x, found_y;
  std::string_view exit;  // port_exit_direction afterwards
};

// Exchanger 201 at (10, 10). Top-bottom circuit flowing down from (11, 8) to (11, 14); the other
// circuit enters at the left port 204 behind a valve and leaves right through a pump.
const std::vector<Cell> X201 = {{10, 10, 201}, {11, 8, 502},  {11, 9, 502},  {11, 13, 502}, {11, 14, 502},
                                {8, 11, 501},  {9, 11, 401},  {13, 11, 311}, {14, 11, 501}};
// Words are also given to the cells around the exchanger that X201 leaves empty, (11, 10), (11,
// 12), (10, 11) and (12, 11), so the walker can read a direction at every port.
const std::vector<Flow> X201_FLOWS = {{11, 8, DIR_DOWN},   {11, 9, DIR_DOWN},   {11, 10, DIR_DOWN},
                                      {11, 12, DIR_DOWN},  {11, 13, DIR_DOWN},  {11, 14, DIR_DOWN},
                                      {8, 11, DIR_RIGHT},  {9, 11, DIR_RIGHT},  {10, 11, DIR_RIGHT},
                                      {12, 11, DIR_RIGHT}, {13, 11, DIR_RIGHT}, {14, 11, DIR_RIGHT}};
// Exchanger 221 at (10, 10) with a pipe at each port; the walk comes from the right into 224.
const std::vector<Cell> X221 = {{10, 10, 221}, {9, 10, 501}, {9, 11, 501}, {12, 10, 501}, {12, 11, 501}};
// Exchanger 251 at (10, 10): tubes fed from the left, shell nozzles joined only below.
const std::vector<Cell> X251 = {{10, 10, 251}, {8, 11, 501}, {9, 11, 501}, {15, 11, 501}, {11, 13, 502},
                                {13, 13, 502}};
// Of the shell nozzle cells only (11, 12) and (13, 12) have pipes beyond them, at (11, 13) and
// (13, 13); the word at (11, 10) has no pipe behind it, and the first 251 case expects the walker
// to pass it over.
const std::vector<Flow> X251_FLOWS = {{8, 11, DIR_RIGHT},  {9, 11, DIR_RIGHT}, {10, 11, DIR_RIGHT},
                                      {11, 10, DIR_DOWN},  {11, 12, DIR_UP},   {13, 12, DIR_DOWN}};
// Exchanger 281 at (10, 10): tubes fed from above, shell ports joined lower left and upper right.
const std::vector<Cell> X281 = {{10, 10, 281}, {11, 8, 502}, {11, 9, 502}, {11, 15, 502}, {9, 13, 501},
                                {13, 11, 501}};
// The tube words run down from the top; the shell words sit on the port cells (10, 13) and (12,
// 11), next to the pipes at (9, 13) and (13, 11).
const std::vector<Flow> X281_FLOWS = {{11, 8, DIR_DOWN}, {11, 9, DIR_DOWN}, {11, 10, DIR_DOWN},
                                      {10, 13, DIR_RIGHT}, {12, 11, DIR_RIGHT}};

// `flows` is taken by value, so appending never changes a shared table such as X201_FLOWS.
std::vector<Flow> with(std::vector<Flow> flows, std::initializer_list<Flow> more) {
  flows.insert(flows.end(), more);
  return flows;
}

TEST(ExchangerWalker, FindsTheOtherCircuitsInletPortAndWalksOut) {
  const OtherCircuitCase cases[] = {
      {"201 at end 1, inlet line passes the valve", X201, X201_FLOWS, 11, 14, EXCHANGER_PORT_INLET, EXCHANGER_AT_END1,
       8, 11, DIR_LEFT},
      {"201 at end 1, outlet line through the exchanger and past the pump", X201, X201_FLOWS, 11, 14,
       EXCHANGER_PORT_OUTLET, EXCHANGER_AT_END1, 14, 11, DIR_LEFT},
      {"201 at end 2", X201, X201_FLOWS, 11, 8, EXCHANGER_PORT_INLET, EXCHANGER_AT_END2, 8, 11, DIR_LEFT},
      {"other side word: the port cell", X201, X201_FLOWS, 11, 14, "Mitte", EXCHANGER_AT_END1, 10, 11, DIR_LEFT},
      {"221 entered at 224: 222 is tested first", X221, {{12, 11, DIR_LEFT}, {11, 10, DIR_LEFT}, {10, 11, DIR_RIGHT}},
       12, 11, EXCHANGER_PORT_INLET, EXCHANGER_AT_END2, 12, 10, DIR_RIGHT},
      {"221 entered at 224: 223 when 222 is not an inlet", X221, {{12, 11, DIR_LEFT}, {10, 11, DIR_RIGHT}}, 12, 11,
       EXCHANGER_PORT_INLET, EXCHANGER_AT_END2, 9, 11, DIR_LEFT},
      {"251 tubes: unjoined upper nozzle skipped, lower left taken", X251, X251_FLOWS, 8, 11, EXCHANGER_PORT_INLET,
       EXCHANGER_AT_END2, 11, 13, DIR_DOWN},
      {"251 tubes: outlet line through the shell", X251, X251_FLOWS, 8, 11, EXCHANGER_PORT_OUTLET, EXCHANGER_AT_END2,
       13, 13, DIR_DOWN},
      {"281 tubes: shell inlet at the lower left port", X281, X281_FLOWS, 11, 8, EXCHANGER_PORT_INLET,
       EXCHANGER_AT_END2, 9, 13, DIR_LEFT},
      {"281 tubes: shell outlet line", X281, X281_FLOWS, 11, 8, EXCHANGER_PORT_OUTLET, EXCHANGER_AT_END2, 13, 11,
       DIR_LEFT},
  };
  for (const OtherCircuitCase& c : cases) {
    load_sheet(c.sheet);
    for (const Flow& f : c.flows) set_mark(cell_flow_direction, f.x, f.y, f.word);
    // Both end-kind anchors point at the exchanger cell (10, 10); the second test shows that an
    // end-2 anchor elsewhere leaves the walker without a port.
    wk_end1_kind_x = wk_end2_kind_x = 10;
    wk_end1_kind_y = wk_end2_kind_y = 10;
    // A marker value, so the last expectation tells whether the walker wrote the exit word.
    port_exit_direction = "old";
    find_exchanger_other_circuit_port(c.x, c.y, c.side, c.end);
    EXPECT_EQ(found_x, c.found_x) << c.name;
    EXPECT_EQ(found_y, c.found_y) << c.name;
    EXPECT_EQ(port_exit_direction, c.exit) << c.name;
  }
}

TEST(ExchangerWalker, EndsWithNoCellWhenThereIsNoInletPortToFind) {
  struct Case {
    const char* name;
    std::vector<Flow> flows;
    int anchor_x, anchor_y;
  };
  const Case cases[] = {
      {"other circuit not traced", with({{11, 8, DIR_DOWN}, {11, 9, DIR_DOWN}}, {}), 10, 10},
      {"exchanger not on the walk", X201_FLOWS, 50, 50},
      {"start without a recorded flow", {}, 10, 10},
  };
  for (const Case& c : cases) {
    load_sheet(X201);
    for (const Flow& f : c.flows) set_mark(cell_flow_direction, f.x, f.y, f.word);
    // Only the end-2 anchor is set, since every call in this test passes EXCHANGER_AT_END2; (50,
    // 50) holds no exchanger.
    wk_end2_kind_x = static_cast<std::int16_t>(c.anchor_x);
    wk_end2_kind_y = static_cast<std::int16_t>(c.anchor_y);
    port_exit_direction = "old";
    // Seeded nonzero so that the expectation of 0 shows the walker cleared found_x.
    found_x = 7;
    find_exchanger_other_circuit_port(11, 8, EXCHANGER_PORT_INLET, EXCHANGER_AT_END2);
    EXPECT_EQ(found_x, 0) << c.name;
    EXPECT_EQ(found_y, 0) << c.name;
    EXPECT_EQ(port_exit_direction, "old") << c.name;
  }

  // The port is found but the way out of it reaches no pipe, inlet or outlet.
  load_sheet({{10, 10, 201}, {11, 8, 502}, {11, 9, 502}, {9, 11, 401}});
  // Only the port cell (10, 11) of the other circuit carries a word, and the valve at (9, 11) has
  // nothing beyond it.
  for (const Flow& f : with({{11, 8, DIR_DOWN}, {11, 9, DIR_DOWN}}, {{10, 11, DIR_RIGHT}}))
    set_mark(cell_flow_direction, f.x, f.y, f.word);
  // port_exit_direction keeps its last value here; the DIR_LEFT expected below is still written by
  // this call, although found stays (0, 0).
  wk_end2_kind_x = wk_end2_kind_y = 10;
  find_exchanger_other_circuit_port(11, 8, EXCHANGER_PORT_INLET, EXCHANGER_AT_END2);
  EXPECT_EQ(found_x, 0);
  EXPECT_EQ(found_y, 0);
  EXPECT_EQ(port_exit_direction, DIR_LEFT);
}

}  // namespace
}  // namespace veskaro
