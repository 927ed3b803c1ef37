#pragma once
// Tee-leg walkers: from the clicked point to the tee at end 1 (against the recorded flow, anchor
// wk_end1_kind_x/_y) or at end 2 (with it, anchor wk_end2_kind_x/_y), then one step into the
// tee's leg a or leg b. The legs are the tee's two ports other than the one the walker came in
// by, leg a the first met clockwise (top, right, bottom, left) from it, leg b the second. The
// first cell of the leg is left in found_x, found_y. A walk that comes back to (x, y) or stops
// moving before it reaches the tee leaves the found pair as it was.

#include <string_view>

namespace veskaro {

// wk_tee_leg_a_relation, wk_tee_leg_b_relation: the medium flows from the tee into the leg, or
// from the leg into the tee.
inline constexpr std::string_view TEE_LEG_AWAY = "vom T-Stueck weg";
inline constexpr std::string_view TEE_LEG_TOWARDS = "zum T-Stueck hin";

// Against the flow to the tee at end 1, into leg a or leg b. Another tee on the way is passed
// through the port where the medium enters it (the later one in the tee's test order when it
// enters through both).
void follow_tee_first_leg_upstream(int x, int y);
void follow_tee_second_leg_upstream(int x, int y);

// With the flow to the tee at end 2, into leg a or leg b; also records in wk_tee_leg_a_relation
// or wk_tee_leg_b_relation which way the medium moves in that leg. The walk empties its slot
// first, so it stays "" when the leg's port has no traced direction or the tee is not reached.
void follow_tee_first_leg_downstream(int x, int y);
void follow_tee_second_leg_downstream(int x, int y);

}  // namespace veskaro
