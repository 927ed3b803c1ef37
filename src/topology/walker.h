#pragma once
// The path walker: the one mechanism that follows a line of the flow sheet. The shared walker
// state (walk_x, walk_y, walk_direction, declared with the model) is moved one component per
// step_walker call: out of or through the component under it, then on through pipe crossings and
// elbows, onto the next cell holding anything else. Every cell a step ends on or passes in its
// crossing-and-elbow phase is marked "schon gewesen" in visited_marks.

#include "app/model/model.h"

namespace veskaro {

// Moves the walker one component along its line (see above). Never reads or writes outside the
// grid: a cell off the sheet is an empty cell that ends the step.
void step_walker();

// Replaces walk_direction by its opposite ("rauf" <-> "runter", also inside the nozzle words of
// the horizontal vessel, "links" <-> "rechts"); the port words of the 2 x 2 exchanger stay.
void reverse_walk_direction();

// Upper bound on the steps of one walk. A walk across a real sheet passes each cell at most a
// few times; a walk that gets this far goes round a ring that none of its stop codes ends.
constexpr int WALK_STEP_BUDGET = 4 * GRID_SIZE * GRID_SIZE;

// The one guard of every walk loop. A walk declares a guard before its first step and steps
// through guarded_step; when that answers false the walk ends as "nothing found".
struct WalkGuard {
  int steps = 0;
};

// One step_walker call under the guard. Returns false when the walker did not move (the
// component under it does not pass it on in its direction, or it stands on an empty cell: the
// next step would do the same again) or when the walk has used up WALK_STEP_BUDGET steps.
bool guarded_step(WalkGuard& guard);

}  // namespace veskaro
