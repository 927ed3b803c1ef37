/*
 * Holds the stop rows that drive the medium and state searches and ties each public query to the
 * shared engine: a nearest-value query runs run_line_query with its row, and a continuation runs
 * run_tee_continuation with its tee row. Each row says, per cell kind, what a cell with an empty
 * field does to a path. The tee column of every query row is CONTINUE, which hands the walk to the
 * row's continuation, so a query and its continuation must be kept in step when either row
 * changes.
 */
#include "queries/medium_queries.h"

#include "app/model/model.h"
#include "queries/line_query_engine.h"
#include "topology/walker.h"

namespace veskaro {

namespace {

// One-letter aliases keep each row on one line, its entries in LineColumn order.
constexpr PathStop E = PathStop::END;
constexpr PathStop P = PathStop::PASS;
constexpr PathStop F = PathStop::FALLBACK;
constexpr PathStop FE = PathStop::FALLBACK_END;
constexpr PathStop C = PathStop::CONTINUE;

// Columns: vessel anchor, nozzle, jacket port, evap./cond. main cell, coil port, exchanger/heater/
// cooler, pump, fan/compressor, valve, steam trap, strainer/sight glass, pipe, inlet/outlet, tee,
// other cell. In a continuation END and a tee both end the leg.
constexpr ContinuationRow MEDIUM_BEYOND_TEE = {FIELD_MEDIUM, {E, E, P, E, P, P, P, P, P, P, P, F, E, E, P}};
// Unlike STATE_BEYOND_TEE, this row also ends a leg at jacket ports and coil ports; both end at
// exchangers and let the evaporator/condenser main cell pass.
constexpr ContinuationRow STATE_BEYOND_TEE_NOT_ACROSS_EXCHANGERS = {FIELD_STATE,
                                                                    {E, E, E, P, E, E, P, P, P, P, P, F, E, E, P}};
constexpr ContinuationRow STATE_BEYOND_TEE = {FIELD_STATE, {E, E, P, P, P, E, P, P, P, P, P, F, E, E, P}};

// A walk back at the start cell ends the whole query, and an exhausted start keeps the register as
// the search left it; pipes are the only fallback.
constexpr LineQueryRow MEDIUM = {FIELD_MEDIUM,
                                 0,
                                 {E, E, P, P, P, P, P, P, P, P, P, F, E, C, P},
                                 BackAtStart::QUERY_ENDS,
                                 NoExitLeft::AS_FOUND,
                                 false,
                                 &MEDIUM_BEYOND_TEE};
// Every heat-exchanging column ends the path here, and an inlet or outlet becomes the fallback and
// ends it; with no exit left the walker's cell is used.
constexpr LineQueryRow STATE_NOT_ACROSS_EXCHANGERS = {FIELD_STATE,
                                                      0,
                                                      {E, E, E, E, E, E, P, P, P, P, P, F, FE, C, P},
                                                      BackAtStart::PATH_ENDS,
                                                      NoExitLeft::WALKER_CELL,
                                                      false,
                                                      &STATE_BEYOND_TEE_NOT_ACROSS_EXCHANGERS};
// Pipes pass here instead of becoming the fallback, so this query itself records no fallback cell;
// its continuation still falls back on pipes.
constexpr LineQueryRow STATE = {FIELD_STATE,
                                0,
                                {E, E, P, E, P, P, P, P, P, P, P, P, E, C, P},
                                BackAtStart::PATH_ENDS,
                                NoExitLeft::AS_FOUND,
                                false,
                                &STATE_BEYOND_TEE};

}  // namespace

void find_nearest_medium(int x, int y) { run_line_query(MEDIUM, x, y); }
void find_nearest_state(int x, int y) { run_line_query(STATE, x, y); }
void find_nearest_state_not_across_exchangers(int x, int y) { run_line_query(STATE_NOT_ACROSS_EXCHANGERS, x, y); }

// Each continuation gets a fresh WalkGuard of its own and drops the boolean result; callers read
// result_text and the found pair instead.
void find_medium_beyond_tee() {
  WalkGuard guard;
  run_tee_continuation(MEDIUM_BEYOND_TEE, guard);
}
void find_state_beyond_tee() {
  WalkGuard guard;
  run_tee_continuation(STATE_BEYOND_TEE, guard);
}
void find_state_beyond_tee_not_across_exchangers() {
  WalkGuard guard;
  run_tee_continuation(STATE_BEYOND_TEE_NOT_ACROSS_EXCHANGERS, guard);
}

}  // namespace veskaro
