#pragma once
// Calculation-point walkers: from the clicked point, against or with the recorded flow to the
// element at end 1 or end 2 (the anchor stored in wk_end1_kind_x/_y or wk_end2_kind_x/_y), through
// it and out; the first cell beyond the element is left in found_x, found_y. Other elements of
// the same kinds on the way are passed.

namespace veskaro {

// Against the flow to the element at end 1. Returns 0 after passing it, 1 when the walk came
// back to (x, y) or stopped without meeting it; the found pair is then left as it was.
int walk_past_upstream_element(int x, int y);
// With the flow to the element at end 2; results as above.
int walk_past_downstream_element(int x, int y);

}  // namespace veskaro
