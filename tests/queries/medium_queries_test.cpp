// The medium and state queries and their tee continuations.

#include "queries/medium_queries.h"

#include "query_fixture.h"

namespace veskaro {
namespace {

// outlet (10,10) - start pipe (11,10) - tee T1 (12,10) - pipe - outlet (14,10); T1's bottom leg:
// pipe (12,11) to tee T2 (12,12), whose right leg ends at an inlet (14,12) and whose bottom leg
// at an outlet (12,14).
const std::vector<Cell> TWO_TEES = {{10, 10, 623}, {11, 10, 501}, {12, 10, 512}, {13, 10, 501}, {14, 10, 621},
                                    {12, 11, 502}, {12, 12, 511}, {13, 12, 501}, {14, 12, 613}, {12, 13, 502},
                                    {12, 14, 622}};

TEST(MediumQueries, ContinuationExploresTheNewTeeFirst) {
  load_query_sheet(TWO_TEES, {{14, 12, FIELD_MEDIUM, "1"}, {14, 10, FIELD_MEDIUM, "3"}});
  find_nearest_medium(11, 10);
  EXPECT_EQ(found(), (Found{"1", 14, 12}));
}

TEST(MediumQueries, LegEndsOnTheClickedCell) {
  load_query_sheet(TWO_TEES, {{14, 12, FIELD_MEDIUM, "1"}, {14, 10, FIELD_MEDIUM, "3"}});
  current_cell_x = 12;
  current_cell_y = 11;
  find_nearest_medium(11, 10);
  EXPECT_EQ(found(), (Found{"3", 14, 10}));
}

TEST(MediumQueries, NothingFoundGivesTheFirstPipeOfTheContinuation) {
  load_query_sheet(TWO_TEES);
  find_nearest_medium(11, 10);
  EXPECT_EQ(found(), (Found{"", 12, 11}));
  find_nearest_state(11, 10);  // its own row has no fallback; the continuation's pipes give it
  EXPECT_EQ(found(), (Found{"", 12, 11}));
}

TEST(MediumQueries, NozzlesEndThePathWithoutTheVesselsValue) {
  // inlet 612 (11,7) - pipes (11,8), (11,9) - top nozzle of the vessel anchored at (10,10).
  load_query_sheet({{11, 7, 612}, {11, 8, 502}, {11, 9, 502}, {10, 10, 101}}, {{10, 10, FIELD_MEDIUM, "1"}},
                   {{11, 10, DIR_UP}});
  find_nearest_medium(11, 9);
  EXPECT_EQ(found(), (Found{"", 11, 8}));
}

TEST(MediumQueries, ExchangersBetweenTees) {
  // T1's bottom leg runs through a heater (12,12) to an outlet (12,14) holding the value.
  const std::vector<Cell> sheet = {{10, 10, 623}, {11, 10, 501}, {12, 10, 512}, {13, 10, 501}, {14, 10, 621},
                                   {12, 11, 502}, {12, 12, 235}, {12, 13, 502}, {12, 14, 622}};
  load_query_sheet(sheet, {{12, 14, FIELD_MEDIUM, "4"}, {12, 14, FIELD_STATE, "9"}});
  find_nearest_medium(11, 10);
  EXPECT_EQ(found(), (Found{"4", 12, 14}));
  find_nearest_state(11, 10);  // the continuation ends its leg at the heater
  EXPECT_EQ(found(), (Found{"", 12, 11}));
  find_nearest_state_not_across_exchangers(11, 10);
  EXPECT_EQ(found(), (Found{"", 12, 11}));

  // Without a tee the state query itself crosses the heater, the other does not.
  const std::vector<Cell> line = {{10, 10, 623}, {11, 10, 501}, {12, 10, 231}, {13, 10, 501}, {14, 10, 621}};
  load_query_sheet(line, {{14, 10, FIELD_STATE, "5"}});
  find_nearest_state(11, 10);
  EXPECT_EQ(found(), (Found{"5", 14, 10}));
  find_nearest_state_not_across_exchangers(11, 10);
  EXPECT_EQ(found(), (Found{"", 10, 10}));  // the heater ends the first path; the outlet is the fallback
}

TEST(MediumQueries, LoopBetweenTwoTeesEnds) {
  // T1 (12,10) and T2 (12,12) joined by the pipe (12,11) and by a second line round the right;
  // T2's bottom leg ends at an outlet (12,14).
  const std::vector<Cell> sheet = {{10, 10, 623}, {11, 10, 501}, {12, 10, 512}, {13, 10, 523},
                                   {13, 11, 502}, {13, 12, 524}, {12, 11, 502}, {12, 12, 511},
                                   {12, 13, 502}, {12, 14, 622}};
  load_query_sheet(sheet);
  find_nearest_medium(11, 10);
  EXPECT_EQ(found(), (Found{"", 12, 11}));
  load_query_sheet(sheet, {{12, 14, FIELD_MEDIUM, "1"}});
  find_nearest_medium(11, 10);
  EXPECT_EQ(found(), (Found{"1", 12, 14}));
  find_nearest_state(11, 10);
  EXPECT_EQ(found(), (Found{"", 12, 11}));
}

TEST(MediumQueries, ContinuationCalledOnATee) {
  load_query_sheet(TWO_TEES, {{14, 12, FIELD_STATE, "8"}});
  clear_mark_layer(visited_marks);
  visited_marks[11][10] = KEY_VISITED;  // the leg the walker came by
  walk_x = 12;
  walk_y = 10;
  result_text.clear();
  found_x = found_y = 0;
  find_state_beyond_tee();
  EXPECT_EQ(found(), (Found{"8", 14, 12}));
  EXPECT_EQ(walk_x, 14);
  EXPECT_EQ(walk_y, 12);

  load_query_sheet(TWO_TEES);
  clear_mark_layer(visited_marks);
  walk_x = 12;
  walk_y = 10;
  result_text.clear();
  found_x = found_y = 0;
  find_state_beyond_tee_not_across_exchangers();
  EXPECT_EQ(found(), (Found{"", 12, 11}));
}

}  // namespace
}  // namespace veskaro

namespace veskaro {
namespace {

TEST(MediumQueries, TeeStackHoldsFiftyOneOpenTees) {
  // A header of `tees` adjacent tees, each with a branch down to an outlet, the medium at the
  // outlet at its far end. Every tee stays open on the stack while the next one is explored, so
  // the far end lies beyond the stack when there are more than 51 of them.
  for (const int tees : {40, 51, 52, 60}) {
    std::vector<Cell> cells = {{10, 10, 623}, {11, 10, 501}};
    for (int i = 0; i < tees; ++i) {
      cells.push_back({12 + i, 10, 512});
      cells.push_back({12 + i, 11, 622});
    }
    cells.push_back({12 + tees, 10, 621});
    load_query_sheet(cells, {{12 + tees, 10, FIELD_MEDIUM, "3"}});
    find_nearest_medium(11, 10);
    if (tees <= 51) EXPECT_EQ(found(), (Found{"3", 12 + tees, 10})) << tees;
    else EXPECT_EQ(found(), (Found{"", 11, 10})) << tees;  // the first tee's last leg runs back over the start
  }
}

}  // namespace
}  // namespace veskaro
