#pragma once
// The one search routine behind the nearest-value, medium and state queries, and the rows that
// tell it, per query, what each kind of component does to a path. Used only inside queries/.

#include <array>
#include <cstdint>
#include <string>

#include "topology/walker.h"

namespace veskaro {

// The kinds of cells a line query tells apart.
enum LineColumn : int {
  COL_VESSEL_ANCHOR,  // 101, 121, 181
  COL_VESSEL_NOZZLE,  // 102, 114, 122, 134, 182, 183, 184, 192, 194
  COL_JACKET_PORT,    // 124, 126, 130, 132
  COL_EVAP_MAIN,      // 151, 152, 164
  COL_COIL_PORT,      // 160, 162, 163, 165
  COL_EXCHANGER,      // 201..299: exchangers, heaters, coolers
  COL_PUMP,           // 311..334
  COL_FAN,            // 351..374
  COL_VALVE,          // 401..454
  COL_STEAM_TRAP,     // 461..464
  COL_STRAINER,       // 471, 472, 481, 482
  COL_PIPE,           // 501, 502
  COL_INLET_OUTLET,   // 611..614, 621..624
  COL_TEE,            // 511..514
  COL_OTHER,          // every other cell the walker stops on
  LINE_COLUMN_COUNT
};

int line_column(int code);

// What a cell does to a path when its field is not set.
enum class PathStop : std::uint8_t {
  END,             // the path ends
  PASS,            // the walk goes on
  FALLBACK,        // the cell becomes the fallback (if none yet) and the walk goes on
  FALLBACK_END,    // the cell becomes the fallback (if none yet) and the path ends
  KV_ZETA,         // the path ends when FIELD_KV or FIELD_ZETA is set at the cell
  NOZZLE,          // the vessel's value, unless the walker moves with the nozzle's flow
  NOZZLE_ANY,      // the vessel's value whatever the direction
  ELEMENT,         // ends only at a connection cell of the element being calculated
  CONTINUE,        // a tee: search its other legs (the row's continuation)
};

enum class BackAtStart : std::uint8_t { QUERY_ENDS, PATH_ENDS, START_CELL };
enum class NoExitLeft : std::uint8_t { AS_FOUND, START_CELL, WALKER_CELL };

constexpr int START_FB_PIPE = 1;
constexpr int START_FB_INLET = 2;
constexpr int START_FB_OUTLET = 4;
constexpr int START_FB_EVAPORATOR = 8;  // the evaporator/condenser anchor 151

// A tee continuation: the search of a tee network's legs (END and a tee end a leg; PASS and
// FALLBACK go on).
struct ContinuationRow {
  int field;
  std::array<PathStop, LINE_COLUMN_COUNT> stops;
};

struct LineQueryRow {
  int field;
  int start_fallback;  // START_FB_ bits
  std::array<PathStop, LINE_COLUMN_COUNT> stops;
  BackAtStart back_at_start;
  NoExitLeft no_exit_left;
  bool ends_at_element_anchors;           // paths end on the end-1 and end-2 element anchors
  const ContinuationRow* continuation;  // for CONTINUE entries
};

// Runs one query of the given row from (x, y).
void run_line_query(const LineQueryRow& row, int x, int y);

// Runs a continuation from the tee under the walker, inside a running query (its guard, marks and
// register). Returns true when it found a value (result_text and the found pair then hold it).
bool run_tee_continuation(const ContinuationRow& row, WalkGuard& guard);

// Field k at (x, y); "" off the grid.
const std::string& query_field_at(int x, int y, int k);

}  // namespace veskaro
