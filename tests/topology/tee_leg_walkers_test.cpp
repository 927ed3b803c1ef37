// The tee-leg walkers.

#include <string_view>

#include "queries/workspace.h"
#include "sheet_fixture.h"
#include "topology/codes.h"
#include "topology/tee_leg_walkers.h"

namespace veskaro {
namespace {

// A direction word to write into one mark layer, the cell flow directions or one of the per-port
// tee flow layers, at one cell.
struct Mark {
  CellMarkLayer* layer;
  int x, y;
  std::string_view word;
};

// The marks go in after load_sheet, which starts from a fresh program state.
void load(const std::vector<Cell>& sheet, const std::vector<Mark>& marks) {
  load_sheet(sheet);
  for (const Mark& m : marks) set_mark(*m.layer, m.x, m.y, m.word);
}

// One downstream walk: start cell, which leg, the cell the walker must end on and the text its
// relation slot must hold.
struct DownstreamCase {
  const char* name;
  std::vector<Cell> sheet;
  std::vector<Mark> marks;
  int x, y;
  bool leg_a;
  int found_x, found_y;
  std::string_view relation;  // the walker's relation slot afterwards
};

// Tee 511 at (10, 10) fed from above; its right leg runs over a crossing.
const std::vector<Cell> TEE_511 = {{10, 8, 502}, {10, 9, 502}, {10, 10, 511}, {11, 10, 503}, {12, 10, 501},
                                   {10, 11, 502}};
// The feeding pipe's top cell flows down; it is also the start cell the walkers get.
const std::vector<Mark> TEE_511_FED = {{&cell_flow_direction, 10, 8, DIR_DOWN}};
// Tee 512 at (10, 10) fed from the right.
const std::vector<Cell> TEE_512 = {{12, 10, 501}, {11, 10, 501}, {10, 10, 512}, {9, 10, 501}, {10, 11, 502}};

// Takes the base list by value, so shared lists such as TEE_511_FED stay as they are.
std::vector<Mark> with(std::vector<Mark> marks, std::initializer_list<Mark> more) {
  marks.insert(marks.end(), more);
  return marks;
}

TEST(TeeLegWalkers, DownstreamWalkersEnterTheLegAndRecordItsFlow) {
  const std::vector<Mark> fed_512 = {{&cell_flow_direction, 12, 10, DIR_LEFT}};
  const DownstreamCase cases[] = {
      // The leg's port has no recorded flow: no relation, not the one an earlier walk left.
      {"511 from the top, leg a right past a crossing", TEE_511, TEE_511_FED, 10, 8, true, 12, 10, ""},
      {"511 from the top, leg b leaving", TEE_511, with(TEE_511_FED, {{&tee_flow_bottom, 10, 10, DIR_DOWN}}), 10, 8,
       false, 10, 11, TEE_LEG_AWAY},
      {"511 from the top, leg b entering", TEE_511, with(TEE_511_FED, {{&tee_flow_bottom, 10, 10, DIR_UP}}), 10, 8,
       false, 10, 11, TEE_LEG_TOWARDS},
      {"512 from the right, leg a reads the bottom port", TEE_512,
       with(fed_512, {{&tee_flow_bottom, 10, 10, DIR_UP}, {&tee_flow_left, 10, 10, DIR_LEFT}}), 12, 10, true, 10, 11,
       TEE_LEG_TOWARDS},
      {"512 from the right, leg b reads the left port", TEE_512,
       with(fed_512, {{&tee_flow_bottom, 10, 10, DIR_UP}, {&tee_flow_left, 10, 10, DIR_LEFT}}), 12, 10, false, 9, 10,
       TEE_LEG_AWAY},
      {"512 leg b entering", TEE_512, with(fed_512, {{&tee_flow_left, 10, 10, DIR_RIGHT}}), 12, 10, false, 9, 10,
       TEE_LEG_TOWARDS},
  };
  for (const DownstreamCase& c : cases) {
    load(c.sheet, c.marks);
    // wk_end2_kind names the tee the downstream walk is meant to reach, here the tee at (10, 10).
    wk_end2_kind_x = 10;
    wk_end2_kind_y = 10;
    // The other leg's slot keeps old, showing each walker writes its own slot only.
    wk_tee_leg_a_relation = wk_tee_leg_b_relation = "old";
    found_x = found_y = 0;
    if (c.leg_a)
      follow_tee_first_leg_downstream(c.x, c.y);
    else
      follow_tee_second_leg_downstream(c.x, c.y);
    // On 511 from the top, leg a runs right past the 503 crossing to (12, 10) and leg b down to
    // (10, 11); on 512 from the right, leg a is the bottom port (10, 11) and leg b the left one
    // (9, 10).
    EXPECT_EQ(found_x, c.found_x) << c.name;
    EXPECT_EQ(found_y, c.found_y) << c.name;
    // A port mark pointing out of the tee (DIR_DOWN at the bottom, DIR_LEFT at the left) gives
    // TEE_LEG_AWAY, one pointing back in gives TEE_LEG_TOWARDS, and no mark an empty text.
    EXPECT_EQ(c.leg_a ? wk_tee_leg_a_relation : wk_tee_leg_b_relation, c.relation) << c.name;
    EXPECT_EQ(c.leg_a ? wk_tee_leg_b_relation : wk_tee_leg_a_relation, "old") << c.name;
  }
}

// Run one after the other on one load: the right port flowing left makes leg a towards, the bottom
// flowing down makes leg b away, and the second walk leaves the first slot alone.
TEST(TeeLegWalkers, BothDownstreamWalkersFillTheirOwnSlot) {
  load(TEE_511, with(TEE_511_FED, {{&tee_flow_right, 10, 10, DIR_LEFT}, {&tee_flow_bottom, 10, 10, DIR_DOWN}}));
  wk_end2_kind_x = wk_end2_kind_y = 10;
  follow_tee_first_leg_downstream(10, 8);
  follow_tee_second_leg_downstream(10, 8);
  EXPECT_EQ(wk_tee_leg_a_relation, TEE_LEG_TOWARDS);
  EXPECT_EQ(wk_tee_leg_b_relation, TEE_LEG_AWAY);
}

// Clicked pipe (5, 20) below tee 513 at (5, 19); tee 512 above it at (5, 17); left of 513 a pipe
// and tee 511 at (3, 19).
const std::vector<Cell> TWO_TEES_UP = {{5, 20, 502}, {5, 19, 513}, {5, 18, 502}, {5, 17, 512}, {4, 17, 501},
                                       {6, 17, 501}, {4, 19, 501}, {3, 19, 511}, {3, 18, 502}, {3, 20, 502}};

TEST(TeeLegWalkers, UpstreamWalkersTurnAgainstTheFlowAtTeesOnTheWay) {
  struct Case {
    const char* name;
    std::vector<Mark> marks;
    int tee_x, tee_y;
    bool leg_a;
    int found_x, found_y;
  };
  // The clicked pipe flows down, so walking upstream from it goes up into tee 513 at (5, 19).
  const std::vector<Mark> clicked = {{&cell_flow_direction, 5, 20, DIR_DOWN}};
  // Top and left ports both flow into 513; the walk leaves it by the left to reach 511 at (3, 19).
  const std::vector<Mark> mixing =
      with(clicked, {{&tee_flow_top, 5, 19, DIR_DOWN}, {&tee_flow_left, 5, 19, DIR_RIGHT}});
  // The left port flows out of 513, so the walk carries on up through the top port that feeds it,
  // to 512 at (5, 17).
  const std::vector<Mark> dividing =
      with(clicked, {{&tee_flow_top, 5, 19, DIR_DOWN}, {&tee_flow_left, 5, 19, DIR_LEFT}});
  const Case cases[] = {
      {"mixing tee on the way: the second test decides", mixing, 3, 19, true, 3, 20},
      {"mixing tee on the way, leg b", mixing, 3, 19, false, 3, 18},
      {"dividing tee on the way: on through its feeding port", dividing, 5, 17, true, 4, 17},
      {"dividing tee on the way, leg b", dividing, 5, 17, false, 6, 17},
      {"the first tee is the one sought", clicked, 5, 19, true, 4, 19},
      {"the first tee is the one sought, leg b", clicked, 5, 19, false, 5, 18},
  };
  for (const Case& c : cases) {
    load(TWO_TEES_UP, c.marks);
    // wk_end1_kind names the tee the upstream walk is looking for; the found cell is the chosen
    // leg's cell next to that tee.
    wk_end1_kind_x = static_cast<std::int16_t>(c.tee_x);
    wk_end1_kind_y = static_cast<std::int16_t>(c.tee_y);
    wk_tee_leg_a_relation = wk_tee_leg_b_relation = "old";
    if (c.leg_a)
      follow_tee_first_leg_upstream(5, 20);
    else
      follow_tee_second_leg_upstream(5, 20);
    EXPECT_EQ(found_x, c.found_x) << c.name;
    EXPECT_EQ(found_y, c.found_y) << c.name;
    // Upstream walkers record no relation in either slot.
    EXPECT_EQ(wk_tee_leg_a_relation, "old") << c.name;
    EXPECT_EQ(wk_tee_leg_b_relation, "old") << c.name;
  }
}

TEST(TeeLegWalkers, AWalkThatDoesNotMeetTheTeeEndsAndChangesNothing) {
  using Walker = void (*)(int, int);
  // The four walkers share one signature, so each runs on the same sheet and is told apart by
  // address below.
  const Walker walkers[] = {follow_tee_first_leg_upstream, follow_tee_second_leg_upstream,
                            follow_tee_first_leg_downstream, follow_tee_second_leg_downstream};
  for (Walker w : walkers) {
    // A ring of pipes and elbows with a tee on it, and an open line.
    load({{10, 10, 501}, {11, 10, 523}, {11, 11, 524}, {10, 11, 512}, {9, 11, 521}, {9, 10, 522}, {10, 12, 502}},
         {{&cell_flow_direction, 10, 10, DIR_RIGHT},
          {&tee_flow_right, 10, 11, DIR_LEFT},
          {&tee_flow_left, 10, 11, DIR_LEFT},
          {&tee_flow_bottom, 10, 11, DIR_DOWN}});
    // Tee 512 at (10, 11) sits on a ring with an open pipe below it; the tee sought is set to (50,
    // 50), which no walk meets.
    wk_end1_kind_x = wk_end2_kind_x = 50;
    wk_end1_kind_y = wk_end2_kind_y = 50;
    wk_tee_leg_a_relation = wk_tee_leg_b_relation = "old";
    // found is preset and must survive: a walk that never meets the tee writes no cell.
    found_x = 77;
    found_y = 78;
    w(10, 10);
    EXPECT_EQ(found_x, 77);
    EXPECT_EQ(found_y, 78);
    // A downstream walk empties its own slot; an upstream one records nothing.
    EXPECT_EQ(wk_tee_leg_a_relation, w == follow_tee_first_leg_downstream ? "" : "old");
    EXPECT_EQ(wk_tee_leg_b_relation, w == follow_tee_second_leg_downstream ? "" : "old");
  }
}

}  // namespace
}  // namespace veskaro
