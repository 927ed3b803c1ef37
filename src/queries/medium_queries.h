#pragma once
// The medium and state queries. They follow the nearest-value search (queries/line_queries.h)
// with one difference: a path that reaches a tee does not simply end there. A continuation
// searches that tee's other legs, and the legs of every further tee it meets, depth first, before
// the query goes on with the next exit of its start component, so that a medium or state entered
// once for a network of branches is found from any of them.
//
// Results in result_text (the digit text as stored in FIELD_MEDIUM or FIELD_STATE, or "") and
// found_x/found_y (the cell of the value, else the first fallback cell met, else (0, 0)).

namespace veskaro {

// FIELD_MEDIUM, across tees, heat exchangers and machines.
void find_nearest_medium(int x, int y);
// FIELD_STATE, across heat exchangers; its tee continuation does not cross them.
void find_nearest_state(int x, int y);
// FIELD_STATE without crossing any heat-exchanging element.
void find_nearest_state_not_across_exchangers(int x, int y);

// The continuations, for a walker that has just stepped onto a tee inside a running query: they
// search from the tee at (walk_x, walk_y) with the query's visited marks, ending a leg also when
// it passes onto the clicked cell (current_cell_x, current_cell_y). On success result_text and
// the found pair hold the value and its cell; otherwise result_text is left as it was and the
// found pair too, unless a pipe became the fallback on the way. The walker stays where the search
// left it.
void find_medium_beyond_tee();
void find_state_beyond_tee();
void find_state_beyond_tee_not_across_exchangers();

}  // namespace veskaro
