// The path walker, the exit order and the pass direction.

#include <string>

#include "sheet_fixture.h"
#include "topology/codes.h"
#include "topology/exit_order.h"
#include "topology/walker.h"

namespace veskaro {
namespace {

// Sets the walker's position and direction, clears the visited layer, then takes one step. Each
// case therefore sees only the marks of that step. Without the clear, marks from an earlier case
// or sheet would show through visited().
void walk_from(int x, int y, std::string_view direction) {
  walk_x = static_cast<std::int16_t>(x);
  walk_y = static_cast<std::int16_t>(y);
  walk_direction = direction;
  clear_mark_layer(visited_marks);
  step_walker();
}

// The mark layer is indexed [x][y], with x first. Only the KEY_VISITED value counts as visited.
bool visited(int x, int y) { return visited_marks[x][y] == KEY_VISITED; }

// One step of the walker: the sheet to load, the start cell and direction, and the cell and
// direction expected once step_walker returns.
struct StepCase {
  const char* name;
  std::vector<Cell> sheet;
  int x, y;
  std::string_view direction;
  int end_x, end_y;
  std::string_view end_direction;
};

// A step runs on until it reaches a component. From "pump into three crossings" at x 10 it passes
// the cells at 11, 12 and 13 and ends on 14. Where the end equals the start ("pipe across does not
// move", "tee without that side"), a direction with no opening leaves both the position and the
// direction unchanged.
TEST(Walker, OneStepEndsOnTheNextComponent) {
  const StepCase cases[] = {
      {"pipe right", {{10, 10, 501}, {11, 10, 401}}, 10, 10, DIR_RIGHT, 11, 10, DIR_RIGHT},
      {"pipe across does not move", {{10, 10, 501}}, 10, 10, DIR_UP, 10, 10, DIR_UP},
      {"pump into three crossings", {{10, 10, 311}, {11, 10, 503}, {12, 10, 504}, {13, 10, 503}, {14, 10, 501}},
       10, 10, DIR_RIGHT, 14, 10, DIR_RIGHT},
      {"ring of crossing and elbows", {{10, 10, 503}, {11, 10, 523}, {11, 11, 524}, {10, 11, 521}},
       10, 10, DIR_RIGHT, 10, 10, DIR_UP},
      {"top nozzle into the vessel", {{10, 10, 101}, {11, 9, 502}, {11, 15, 502}}, 11, 10, DIR_DOWN, 10, 10, DIR_DOWN},
      {"vessel anchor out below", {{10, 10, 101}, {11, 9, 502}, {11, 15, 502}}, 10, 10, DIR_DOWN, 11, 15, DIR_DOWN},
      {"horizontal vessel middle nozzle", {{10, 10, 181}, {12, 9, 502}}, 10, 10, DIR_UP_MIDDLE, 12, 9, DIR_UP},
      {"horizontal vessel runter mitte", {{10, 10, 181}}, 10, 10, DIR_DOWN_MIDDLE, 10, 10, DIR_DOWN_MIDDLE},
      {"exchanger 221 right upper port", {{10, 10, 221}}, 10, 10, DIR_RIGHT_TOP, 12, 10, DIR_RIGHT},
      {"exchanger 221 diagonal", {{10, 10, 221}}, 10, 10, DIR_RIGHT, 11, 11, DIR_RIGHT},
      {"shell 281 lower left to upper left", {{10, 10, 281}, {9, 11, 501}, {9, 13, 501}}, 10, 13, DIR_RIGHT,
       10, 11, DIR_LEFT},
      {"inlet leaves by its port", {{10, 10, 613}}, 10, 10, DIR_UP, 9, 10, DIR_LEFT},
      {"outlet leaves by its port", {{10, 10, 622}}, 10, 10, DIR_LEFT, 10, 9, DIR_UP},
      {"tee without that side", {{10, 10, 512}}, 10, 10, DIR_UP, 10, 10, DIR_UP},
      {"shell nozzle 252 to 264", {{10, 10, 251}, {11, 9, 502}, {13, 13, 502}}, 11, 10, DIR_DOWN, 13, 12, DIR_DOWN},
  };
  for (const StepCase& c : cases) {
    // Loading replaces the whole sheet, so no case sees the components of another.
    load_sheet(c.sheet);
    walk_from(c.x, c.y, c.direction);
    EXPECT_EQ(walk_x, c.end_x) << c.name;
    EXPECT_EQ(walk_y, c.end_y) << c.name;
    EXPECT_EQ(walk_direction, c.end_direction) << c.name;
    // The end cell is expected to be marked even where the walker did not move.
    EXPECT_TRUE(visited(walk_x, walk_y)) << c.name;
  }
}

TEST(Walker, MarksCrossingsAndElbowsPassed) {
  load_sheet({{10, 10, 311}, {11, 10, 503}, {12, 10, 504}, {13, 10, 503}, {14, 10, 501}});
  walk_from(10, 10, DIR_RIGHT);
  // Every cell passed from 11 to 14 is marked, but the start cell at x 10 is not.
  for (int x = 11; x <= 14; ++x) EXPECT_TRUE(visited(x, 10)) << x;
  EXPECT_FALSE(visited(10, 10));

  // In the ring the walker comes back onto its start cell, so here the start is marked as well.
  load_sheet({{10, 10, 503}, {11, 10, 523}, {11, 11, 524}, {10, 11, 521}});
  walk_from(10, 10, DIR_RIGHT);
  EXPECT_TRUE(visited(10, 10) && visited(11, 10) && visited(11, 11) && visited(10, 11));
}

TEST(Walker, StepsOverTheBorderOntoNothing) {
  // A pipe at the edge with the walker leaving the sheet: it stands off the grid, on nothing,
  // and the next step does not move it.
  load_sheet({{200, 100, 501}, {0, 0, 521}});
  walk_from(200, 100, DIR_RIGHT);
  // The pipe at x 200 leaves the walker at x 201, a cell that holds no component.
  EXPECT_EQ(walk_x, 201);
  WalkGuard guard;
  // guarded_step reports false when a step leaves the walker where it stood.
  EXPECT_FALSE(guarded_step(guard));
  walk_from(0, 0, DIR_LEFT);  // the elbow turns the walker up, off the sheet
  EXPECT_EQ(walk_y, -1);
}

TEST(Walker, GuardEndsAWalkThatStandsStill) {
  load_sheet({{10, 10, 501}, {11, 10, 231}});
  // The state is set directly instead of through walk_from, so the visited layer is not cleared
  // before the guarded steps.
  walk_x = 10;
  walk_y = 10;
  walk_direction = DIR_RIGHT;
  WalkGuard guard;
  EXPECT_TRUE(guarded_step(guard));   // onto the heater
  EXPECT_TRUE(guarded_step(guard));   // off its open right port onto an empty cell
  EXPECT_FALSE(guarded_step(guard));  // nothing there moves it on
}

TEST(Walker, GuardEndsAWalkRoundARingAfterItsBudget) {
  // Four pipes and four elbows: a walk round it never meets a stop code.
  load_sheet({{10, 10, 522}, {11, 10, 501}, {12, 10, 523}, {12, 11, 524}, {11, 11, 501}, {10, 11, 521}});
  walk_x = 11;
  walk_y = 10;
  walk_direction = DIR_RIGHT;
  WalkGuard guard;
  // Counts the steps the guard lets through. With a budget of B, B - 1 steps return true and the
  // next one returns false, because the ring never stops the walk by itself.
  int steps = 0;
  while (guarded_step(guard)) ++steps;
  EXPECT_EQ(steps, WALK_STEP_BUDGET - 1);
}

// Plain directions swap with their opposites. DIR_RIGHT_TOP and DIR_LEFT_BOTTOM map to themselves,
// and the empty direction stays empty.
TEST(Walker, ReverseDirection) {
  const std::string_view pairs[][2] = {
      {DIR_RIGHT, DIR_LEFT},         {DIR_DOWN, DIR_UP},           {DIR_UP_LEFT, DIR_DOWN_LEFT},
      {DIR_UP_MIDDLE, DIR_DOWN_MIDDLE}, {DIR_UP_RIGHT, DIR_DOWN_RIGHT}, {DIR_RIGHT_TOP, DIR_RIGHT_TOP},
      {DIR_LEFT_BOTTOM, DIR_LEFT_BOTTOM}, {"", ""},
  };
  for (const auto& p : pairs) {
    walk_direction = p[0];
    reverse_walk_direction();
    EXPECT_EQ(walk_direction, p[1]) << p[0];
    // A second reversal must give back the first direction, for every pair.
    reverse_walk_direction();
    EXPECT_EQ(walk_direction, p[0]);
  }
}

TEST(ExitOrder, TeeOffersItsUnvisitedBranchesInOrder) {
  load_sheet({{10, 10, 511}});
  clear_mark_layer(visited_marks);
  // Finding an exit sets exit_found to 1 and writes that exit into walk_direction.
  find_next_unvisited_exit(10, 10);
  EXPECT_EQ(exit_found, 1);
  EXPECT_EQ(walk_direction, DIR_UP);
  // Marking the cell above as visited makes the next search skip up. The branches come in the
  // order up, down, right.
  visited_marks[10][9] = KEY_VISITED;
  find_next_unvisited_exit(10, 10);
  EXPECT_EQ(walk_direction, DIR_DOWN);
  visited_marks[10][11] = KEY_VISITED;
  find_next_unvisited_exit(10, 10);
  EXPECT_EQ(walk_direction, DIR_RIGHT);
  visited_marks[11][10] = KEY_VISITED;
  find_next_unvisited_exit(10, 10);
  // With every branch visited, exit_found is 0 and walk_direction keeps the last exit found.
  EXPECT_EQ(exit_found, 0);
  EXPECT_EQ(walk_direction, DIR_RIGHT);
}

TEST(ExitOrder, VesselNozzlesNeedALine) {
  load_sheet({{10, 10, 101}, {11, 15, 502}});
  // With a line only below, at (11,15), the upper nozzle is not offered and DIR_DOWN comes out.
  find_next_unvisited_exit(10, 10);
  EXPECT_EQ(walk_direction, DIR_DOWN);
  // Adding the line at (11,9) above makes DIR_UP come first, so a nozzle is offered only when a
  // line touches it.
  load_sheet({{10, 10, 101}, {11, 9, 502}, {11, 15, 502}});
  find_next_unvisited_exit(10, 10);
  EXPECT_EQ(walk_direction, DIR_UP);

  load_sheet({{10, 10, 181}, {12, 9, 502}, {13, 9, 502}});
  find_next_unvisited_exit(10, 10);
  EXPECT_EQ(walk_direction, DIR_UP_MIDDLE);
  // Once the middle nozzle's cell (12,9) is visited, the search moves on to the right nozzle at
  // (13,9).
  visited_marks[12][9] = KEY_VISITED;
  find_next_unvisited_exit(10, 10);
  EXPECT_EQ(walk_direction, DIR_UP_RIGHT);
}

TEST(ExitOrder, ExchangerInletAndActuatedValve) {
  load_sheet({{10, 10, 221}, {20, 10, 613}, {30, 10, 403}});
  find_next_unvisited_exit(10, 10);
  EXPECT_EQ(walk_direction, DIR_RIGHT_TOP);
  find_next_unvisited_exit(20, 10);
  // The inlet at (20,10) leaves left, into (19,10).
  EXPECT_EQ(walk_direction, DIR_LEFT);
  visited_marks[19][10] = KEY_VISITED;
  // With the only exit visited, the search writes nothing, so the preset value must survive.
  walk_direction = "";
  find_next_unvisited_exit(20, 10);
  EXPECT_EQ(exit_found, 0);
  EXPECT_EQ(walk_direction, "");
  // A valve with actuator is left like a plain valve.
  find_next_unvisited_exit(30, 10);
  EXPECT_EQ(walk_direction, DIR_RIGHT);
}

TEST(ExitOrder, ExitOffTheSheetIsNotOffered) {
  load_sheet({{0, 10, 613}});
  // The inlet at x 0 would leave left to x -1, which is off the sheet.
  find_next_unvisited_exit(0, 10);
  EXPECT_EQ(exit_found, 0);
}

TEST(PassDirection, OrientationAndClassification) {
  load_sheet({{10, 10, 623}, {11, 10, 401}, {12, 10, 354}, {13, 10, 311}, {14, 10, 621}});
  walk_direction = DIR_UP;
  // The orientation alone sets the direction: DIR_UP is overwritten with DIR_RIGHT for both
  // components.
  set_walk_direction_from_orientation(10, 10);
  EXPECT_EQ(walk_direction, DIR_RIGHT);
  set_walk_direction_from_orientation(11, 10);
  EXPECT_EQ(walk_direction, DIR_RIGHT);

  struct Case {
    int x;
    std::string_view direction, pass;
  };
  const Case cases[] = {
      {12, DIR_UP, PASS_WITH_COMPONENT}, {12, DIR_DOWN, PASS_AGAINST_COMPONENT}, {13, DIR_UP, ""},
      {14, DIR_RIGHT, PASS_WITH_COMPONENT}, {11, DIR_RIGHT, ""},
  };
  for (const Case& c : cases) {
    walk_direction = c.direction;
    // pass_direction is with or against the component. It is empty where the component at that
    // cell has no pass in the walk direction, as at x 13 going up and at x 11 going right.
    classify_flow_through_component(c.x, 10);
    EXPECT_EQ(pass_direction, c.pass) << c.x << " " << c.direction;
  }
}

}  // namespace
}  // namespace veskaro
