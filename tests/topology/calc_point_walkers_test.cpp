// The calculation-point walkers: through the element at end 1 or end 2 and out.

#include <string_view>

#include "queries/workspace.h"
#include "sheet_fixture.h"
#include "topology/calc_point_walkers.h"
#include "topology/codes.h"

namespace veskaro {
namespace {

// Every cell of the sheet gets the same recorded flow word.
void load_flowing(const std::vector<Cell>& sheet, std::string_view word) {
  // Only occupied cells (a nonzero grid entry) get the word; empty cells keep whatever load_sheet
  // left, so the walkers see a flow only where a component stands.
  load_sheet(sheet);
  for (int x = 0; x < GRID_SIZE; ++x)
    for (int y = 0; y < GRID_SIZE; ++y)
      if (flow_sheet_grid[x][y] != 0) cell_flow_direction[x][y] = word;
}

// One call of a walker: the sheet and the flow word of all its cells, which walker to call, the
// start cell, the anchor written into both end kinds, and the expected return value and found
// pair.
struct PastCase {
  const char* name;
  std::vector<Cell> sheet;
  std::string_view flow;
  bool upstream;
  int x, y;
  int anchor_x, anchor_y;
  int result;
  int found_x, found_y;  // expected found pair (77, 78 when untouched)
};

// Heater 231 at (10, 10) with two pipes each side, so walking upstream from (12, 10) passes it and
// reports (9, 10), and walking downstream from (8, 10) reports (11, 10).
const std::vector<Cell> HEATER_LINE = {{8, 10, 501}, {9, 10, 501}, {10, 10, 231}, {11, 10, 501}, {12, 10, 501}};

TEST(CalcPointWalkers, WalkThroughTheElementSoughtAndReportTheCellBeyond) {
  // A result of 0 comes with the cell just beyond the element in the found pair; a result of 1
  // leaves the pair as it was set before the call.
  const PastCase cases[] = {
      {"upstream past a heater", HEATER_LINE, DIR_RIGHT, true, 12, 10, 10, 10, 0, 9, 10},
      {"downstream past a heater", HEATER_LINE, DIR_RIGHT, false, 8, 10, 10, 10, 0, 11, 10},
      {"downstream through 201 from its top port",
       {{10, 10, 201}, {11, 8, 502}, {11, 9, 502}, {11, 13, 502}, {11, 14, 502}}, DIR_DOWN, false, 11, 8, 10, 10, 0,
       11, 13},
      {"downstream through 251 from its left port",
       {{10, 10, 251}, {8, 11, 501}, {9, 11, 501}, {15, 11, 501}, {16, 11, 501}}, DIR_RIGHT, false, 8, 11, 10, 10, 0,
       15, 11},
      {"ball valve at end 2", {{10, 9, 502}, {10, 10, 412}, {10, 11, 502}, {10, 12, 502}}, DIR_DOWN, false, 10, 9, 10,
       10, 0, 10, 11},
      {"an exchanger before the element is passed",
       {{6, 11, 501}, {7, 10, 201}, {10, 11, 501}, {11, 11, 231}, {12, 11, 501}}, DIR_RIGHT, false, 6, 11, 11, 11, 0,
       12, 11},
      {"a valve that is not the element is passed",
       {{6, 10, 501}, {7, 10, 401}, {8, 10, 501}, {9, 10, 401}, {10, 10, 501}}, DIR_RIGHT, false, 6, 10, 9, 10, 0,
       10, 10},
      {"281 tube nozzle: the second step goes one component further",
       {{10, 10, 281}, {11, 8, 502}, {11, 9, 502}, {11, 15, 502}, {11, 16, 502}}, DIR_DOWN, false, 11, 8, 10, 10, 0,
       11, 16},
      {"jacket entered at its upper left port",
       {{10, 10, 121}, {8, 11, 501}, {9, 11, 501}, {13, 13, 501}, {14, 13, 501}}, DIR_RIGHT, false, 8, 11, 10, 10, 0,
       13, 13},
      // The element is not met: the found pair stays.
      {"anchor elsewhere, open line", HEATER_LINE, DIR_RIGHT, true, 12, 10, 50, 50, 1, 77, 78},
      {"anchor elsewhere, back at the start through an outlet", {{8, 10, 611}, {9, 10, 501}, {10, 10, 621}},
       DIR_RIGHT, false, 9, 10, 50, 50, 1, 77, 78},
      {"start without a recorded flow", HEATER_LINE, "", false, 8, 10, 10, 10, 1, 77, 78},
  };
  for (const PastCase& c : cases) {
    load_flowing(c.sheet, c.flow);
    // End 1 and end 2 get the same anchor, so the element matches whichever end the walker
    // compares; the anchors used here (10 to 50) fit the 16-bit fields.
    wk_end1_kind_x = wk_end2_kind_x = static_cast<std::int16_t>(c.anchor_x);
    wk_end1_kind_y = wk_end2_kind_y = static_cast<std::int16_t>(c.anchor_y);
    // Sentinel values no walker is expected to produce: a case with result 1 fails if either is
    // overwritten.
    found_x = 77;
    found_y = 78;
    const int r = c.upstream ? walk_past_upstream_element(c.x, c.y) : walk_past_downstream_element(c.x, c.y);
    // No SCOPED_TRACE here, so each expectation names its own case.
    EXPECT_EQ(r, c.result) << c.name;
    EXPECT_EQ(found_x, c.found_x) << c.name;
    EXPECT_EQ(found_y, c.found_y) << c.name;
  }
}

}  // namespace
}  // namespace veskaro
