// The flow-direction tracing and the tee port directions on small sheets.

#include "sheet_fixture.h"
#include "topology/codes.h"
#include "topology/flow_tracing.h"
#include "topology/tee_ports.h"
#include "topology/topology_check.h"

namespace veskaro {
namespace {

const std::string& flow(int x, int y) { return cell_flow_direction[x][y]; }

struct TeePorts {
  std::string_view top, right, left, bottom;
  bool operator==(const TeePorts&) const = default;
};
TeePorts ports(int x, int y) { return {tee_flow_top[x][y], tee_flow_right[x][y], tee_flow_left[x][y], tee_flow_bottom[x][y]}; }
void PrintTo(const TeePorts& p, std::ostream* os) {
  *os << "top '" << p.top << "' right '" << p.right << "' left '" << p.left << "' bottom '" << p.bottom << "'";
}

void trace(int answers = 1) {
  answer_messages(answers);
  trace_flow_directions();
}

TEST(FlowTracing, InletToOutletFollowsTheLineRoundAnElbow) {
  load_sheet({{10, 10, 611}, {11, 10, 501}, {12, 10, 523}, {12, 11, 502}, {12, 12, 622}});
  trace();
  EXPECT_EQ(shown_message_count, 0);
  EXPECT_EQ(flow(10, 10), DIR_RIGHT);
  EXPECT_EQ(flow(11, 10), DIR_RIGHT);
  EXPECT_EQ(flow(12, 10), "");  // elbows get no word
  EXPECT_EQ(flow(12, 11), DIR_DOWN);
  EXPECT_EQ(flow(12, 12), DIR_DOWN);
}

TEST(FlowTracing, MixingTee) {
  load_sheet({{8, 10, 611}, {9, 10, 501}, {10, 10, 512}, {11, 10, 501}, {12, 10, 613}, {10, 11, 502}, {10, 12, 622}});
  trace();
  EXPECT_EQ(shown_message_count, 0);
  EXPECT_EQ(ports(10, 10), (TeePorts{"", DIR_LEFT, DIR_RIGHT, DIR_DOWN}));
  EXPECT_EQ(flow(9, 10), DIR_RIGHT);
  EXPECT_EQ(flow(11, 10), DIR_LEFT);
  EXPECT_EQ(flow(10, 11), DIR_DOWN);
  EXPECT_EQ(flow(10, 12), DIR_DOWN);
}

TEST(FlowTracing, DividingTee) {
  load_sheet({{8, 10, 611}, {9, 10, 501}, {10, 10, 512}, {11, 10, 501}, {12, 10, 621}, {10, 11, 502}, {10, 12, 622}});
  trace();
  EXPECT_EQ(shown_message_count, 0);
  EXPECT_EQ(ports(10, 10), (TeePorts{"", DIR_RIGHT, DIR_RIGHT, DIR_DOWN}));
  EXPECT_EQ(flow(11, 10), DIR_RIGHT);
  EXPECT_EQ(flow(12, 10), DIR_RIGHT);
  EXPECT_EQ(flow(10, 11), DIR_DOWN);
}

TEST(FlowTracing, PumpBetweenTwoVesselsIsTracedThroughBothNozzles) {
  load_sheet({{10, 10, 101}, {11, 15, 502}, {11, 16, 312}, {11, 17, 502}, {10, 18, 101}});
  trace();
  EXPECT_EQ(shown_message_count, 0);
  for (int y = 14; y <= 18; ++y) EXPECT_EQ(flow(11, y), DIR_DOWN) << "row " << y;
  EXPECT_EQ(flow(11, 13), "");
  EXPECT_EQ(flow(11, 19), "");
}

TEST(FlowTracing, ParallelBranchesBetweenTwoTees) {
  // Tee A (512) fed from below splits into two lines that join again at tee B (514), which
  // drains upwards.
  load_sheet({{10, 12, 614}, {10, 11, 502}, {10, 10, 512},
              {9, 10, 501}, {8, 10, 521}, {8, 9, 502}, {8, 8, 502}, {8, 7, 522}, {9, 7, 501},
              {11, 10, 501}, {12, 10, 524}, {12, 9, 502}, {12, 8, 502}, {12, 7, 523}, {11, 7, 501},
              {10, 7, 514}, {10, 6, 502}, {10, 5, 624}});
  trace();
  EXPECT_EQ(shown_message_count, 0);
  EXPECT_EQ(ports(10, 10), (TeePorts{"", DIR_RIGHT, DIR_LEFT, DIR_UP}));
  EXPECT_EQ(ports(10, 7), (TeePorts{DIR_UP, DIR_LEFT, DIR_RIGHT, ""}));
  EXPECT_EQ(flow(9, 10), DIR_LEFT);
  EXPECT_EQ(flow(8, 8), DIR_UP);
  EXPECT_EQ(flow(9, 7), DIR_RIGHT);
  EXPECT_EQ(flow(11, 10), DIR_RIGHT);
  EXPECT_EQ(flow(12, 8), DIR_UP);
  EXPECT_EQ(flow(11, 7), DIR_LEFT);
}

TEST(FlowTracing, EvaporatorCondenserMode) {
  // Liquid fed from below, vapour leaves upwards: an evaporator. Fed from above and drained below:
  // a condenser.
  const std::vector<Cell> coil = {{8, 23, 611}, {9, 23, 501}, {13, 23, 501}, {14, 23, 621}};
  std::vector<Cell> sheet = coil;
  sheet.insert(sheet.end(), {{10, 20, 151}, {11, 19, 502}, {11, 18, 624}, {11, 25, 502}, {11, 26, 614}});
  load_sheet(sheet);
  trace();
  EXPECT_EQ(component_data.get(10, 20, FIELD_EVAPORATOR_CONDENSER_MODE), MODE_EVAPORATOR);

  sheet = coil;
  sheet.insert(sheet.end(), {{10, 20, 151}, {11, 19, 502}, {11, 18, 612}, {11, 25, 502}, {11, 26, 622}});
  load_sheet(sheet);
  trace();
  EXPECT_EQ(component_data.get(10, 20, FIELD_EVAPORATOR_CONDENSER_MODE), MODE_CONDENSER);
  EXPECT_EQ(flow(11, 20), DIR_DOWN);  // the nozzle of entry and the anchor carry the line's word
  EXPECT_EQ(flow(10, 20), DIR_DOWN);
}

TEST(FlowTracing, UntracedPipeAndTee) {
  // Two vessels joined by a pipe and nothing that sets a direction.
  load_sheet({{10, 10, 101}, {11, 15, 502}, {10, 16, 101}});
  trace();
  EXPECT_EQ(last_message(), (ShownMessage{8, 1, 11, 15, 0, 0}));
  EXPECT_EQ(shown_message_count, 1);

  load_sheet({{10, 10, 101}, {11, 15, 502}, {11, 16, 511}, {11, 17, 502}, {10, 18, 101}, {12, 16, 501}, {13, 16, 621}});
  // The outlet walk reaches the tee and gives its right port; no untraced tee remains, but the
  // pipes between the vessels stay without direction.
  trace();
  EXPECT_EQ(last_message(), (ShownMessage{8, 1, 11, 15, 0, 0}));

  load_sheet({{10, 10, 101}, {11, 15, 502}, {11, 16, 511}, {11, 17, 502}, {10, 18, 101}, {12, 16, 501}, {13, 16, 523},
              {13, 17, 502}, {13, 18, 521}, {14, 18, 501}, {15, 18, 101}});
  trace();
  EXPECT_EQ(last_message(), (ShownMessage{101, 1, 11, 16, 0, 0}));
}

TEST(FlowTracing, FullSheetOfLinesWithPumpsBetweenTees) {
  // Rows across the whole grid: inlet, twenty tees each with a branch down to an outlet, a pump
  // between every two tees, an outlet at the far end. Every pipe is traced.
  reset_program_state();
  reset_shown_messages();
  for (int y = 0; y + 2 <= GRID_MAX; y += 3) {
    flow_sheet_grid[0][y] = 611;
    for (int x = 1; x < GRID_MAX; ++x) {
      ComponentCode code = 501;
      if (x % 10 == 2 && x <= 192) {
        code = 512;
        flow_sheet_grid[x][y + 1] = 502;
        flow_sheet_grid[x][y + 2] = 622;
      } else if (x % 10 == 7 && x < 192) {
        code = 311;
      }
      flow_sheet_grid[x][y] = code;
    }
    flow_sheet_grid[GRID_MAX][y] = 621;
  }
  build_connection_maps();
  sheet_test_state = KEY_SHEET_NOT_TESTED;
  check_flowsheet_topology();
  EXPECT_EQ(sheet_test_state, KEY_SHEET_OK);
  trace_flow_directions();
  EXPECT_EQ(shown_message_count, 0);
  EXPECT_EQ(ports(192, 198), (TeePorts{"", DIR_RIGHT, DIR_RIGHT, DIR_DOWN}));
  // Tee cells carry their directions in the port maps only.
  for (int x = 0; x <= GRID_MAX; ++x) EXPECT_EQ(flow(x, 99), flow_sheet_grid[x][99] == 512 ? "" : DIR_RIGHT) << x;
}

TEST(TeePorts, ThirdPortFromTwoOthers) {
  struct Case {
    int tee;
    TeePorts given, inferred;
  };
  const Case cases[] = {
      {511, {DIR_DOWN, DIR_LEFT, "", ""}, {DIR_DOWN, DIR_LEFT, "", DIR_DOWN}},
      {511, {DIR_DOWN, DIR_LEFT, "", DIR_UP}, {DIR_DOWN, DIR_LEFT, "", DIR_DOWN}},  // first matching rule wins
      {512, {"", DIR_RIGHT, "", DIR_DOWN}, {"", DIR_RIGHT, DIR_RIGHT, DIR_DOWN}},
      {513, {DIR_UP, "", DIR_LEFT, ""}, {DIR_UP, "", DIR_LEFT, DIR_UP}},
      {514, {DIR_DOWN, DIR_LEFT, "", ""}, {DIR_DOWN, DIR_LEFT, DIR_LEFT, ""}},
      {512, {"", DIR_LEFT, DIR_LEFT, ""}, {"", DIR_LEFT, DIR_LEFT, ""}},  // one in, one out: no rule
  };
  for (const Case& c : cases) {
    load_sheet({{10, 10, c.tee}});
    tee_flow_top[10][10] = c.given.top;
    tee_flow_right[10][10] = c.given.right;
    tee_flow_left[10][10] = c.given.left;
    tee_flow_bottom[10][10] = c.given.bottom;
    infer_third_tee_port_direction();
    EXPECT_EQ(ports(10, 10), c.inferred) << c.tee;
  }
}

TEST(TeePorts, PropagationWritesTheLineBeyondAKnownPort) {
  // Leaving port: the line to the vessel nozzle below. Entering port: the line from the inlet.
  load_sheet({{8, 10, 611}, {9, 10, 501}, {10, 10, 512}, {11, 10, 501}, {12, 10, 621}, {10, 11, 502}, {9, 12, 101}});
  tee_flow_bottom[10][10] = DIR_DOWN;
  tee_flow_left[10][10] = DIR_RIGHT;
  propagate_tee_port_directions();
  EXPECT_EQ(flow(10, 11), DIR_DOWN);
  EXPECT_EQ(flow(10, 12), DIR_DOWN);
  EXPECT_EQ(flow(9, 10), DIR_RIGHT);
  EXPECT_EQ(flow(8, 10), DIR_RIGHT);
  EXPECT_EQ(flow(11, 10), "");

  walk_to_tee(DIR_RIGHT, 10, 10);
  EXPECT_EQ(result_text, "");
  EXPECT_EQ(walk_x, 12);
}

}  // namespace
}  // namespace veskaro
