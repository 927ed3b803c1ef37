/*
 * Answers three questions about the component under the walker, driven by tables keyed on its grid
 * code. Which neighbour to leave to next: find_next_unvisited_exit tries that code's exits in
 * order and skips visited or off-sheet cells. Which way a trace starts:
 * set_walk_direction_from_orientation reads the last digit of the code. Whether the walker passes
 * with or against the component's flow: classify_flow_through_component uses the same digit.
 * Results go only into the shared globals exit_found, walk_direction and pass_direction.
 */
#include "topology/exit_order.h"

#include <string_view>

#include "topology/codes.h"

namespace veskaro {

std::int16_t exit_found = 0;
std::string pass_direction;

namespace {

// How an exit is tested beyond the visited mark of its neighbour.
enum ExitTest { FREE, WITH_BOTTOM_MARK, WITH_TOP_MARK };

// dx, dy are offsets from the component's anchor cell (x, y), not from a one-cell neighbour. For
// example, 181's up-middle exit tests (x+2, y-1).
struct Exit {
  std::string_view word;
  int dx, dy;
  ExitTest test;
};

// Only the first count entries of exits are read. The unused rest stay value-initialised.
struct ExitList {
  int count;
  Exit exits[5];
};

constexpr ExitList HORIZONTAL = {2, {{DIR_RIGHT, 1, 0, FREE}, {DIR_LEFT, -1, 0, FREE}}};
constexpr ExitList VERTICAL = {2, {{DIR_UP, 0, -1, FREE}, {DIR_DOWN, 0, 1, FREE}}};
constexpr ExitList NONE = {0, {}};

// The exits of the component at a cell, in the order they are offered.
ExitList exits_of(int c) {
  switch (c) {
    case 101: case 121:
      // Both exits lie in column x+1: one just above the anchor row and one five rows below it.
      return {2, {{DIR_UP, 1, -1, WITH_BOTTOM_MARK}, {DIR_DOWN, 1, 5, WITH_TOP_MARK}}};
    case 102: case 122: case 182: case 183: case 184:
      return {1, {{DIR_UP, 0, -1, WITH_BOTTOM_MARK}}};
    case 114: case 134: case 192: case 194:
      return {1, {{DIR_DOWN, 0, 1, WITH_TOP_MARK}}};
    case 151:
      return {2, {{DIR_UP, 1, -1, FREE}, {DIR_DOWN, 1, 5, FREE}}};
    case 181:
      return {5,
              {{DIR_UP_LEFT, 1, -1, WITH_BOTTOM_MARK},
               {DIR_UP_MIDDLE, 2, -1, WITH_BOTTOM_MARK},
               {DIR_UP_RIGHT, 3, -1, WITH_BOTTOM_MARK},
               {DIR_DOWN_LEFT, 1, 3, WITH_TOP_MARK},
               {DIR_DOWN_RIGHT, 3, 3, WITH_TOP_MARK}}};
    case 201:
      return {4, {{DIR_UP, 1, -1, FREE}, {DIR_RIGHT, 3, 1, FREE}, {DIR_DOWN, 1, 3, FREE}, {DIR_LEFT, -1, 1, FREE}}};
    case 221:
      return {4,
              {{DIR_RIGHT_TOP, 2, 0, FREE},
               {DIR_RIGHT_BOTTOM, 2, 1, FREE},
               {DIR_LEFT_TOP, -1, 0, FREE},
               {DIR_LEFT_BOTTOM, -1, 1, FREE}}};
    // The heaters, coolers and valves with actuator are offered the exits of the one-cell parts
    // of their orientation, since the walker passes them exactly like those.
    case 231: case 241:
    case 311: case 313: case 331: case 333: case 351: case 353: case 371: case 373:
    case 401: case 403: case 411: case 413: case 421: case 423: case 431: case 433:
    case 441: case 443: case 451: case 453: case 461: case 463: case 471: case 481: case 501:
      return HORIZONTAL;
    case 235: case 245:
    case 312: case 314: case 332: case 334: case 352: case 354: case 372: case 374:
    case 402: case 404: case 412: case 414: case 422: case 424: case 432: case 434:
    case 442: case 444: case 452: case 454: case 462: case 464: case 472: case 482: case 502:
      return VERTICAL;
    case 511:
      return {3, {{DIR_UP, 0, -1, FREE}, {DIR_DOWN, 0, 1, FREE}, {DIR_RIGHT, 1, 0, FREE}}};
    case 512:
      return {3, {{DIR_DOWN, 0, 1, FREE}, {DIR_RIGHT, 1, 0, FREE}, {DIR_LEFT, -1, 0, FREE}}};
    case 513:
      return {3, {{DIR_UP, 0, -1, FREE}, {DIR_DOWN, 0, 1, FREE}, {DIR_LEFT, -1, 0, FREE}}};
    case 514:
      return {3, {{DIR_UP, 0, -1, FREE}, {DIR_RIGHT, 1, 0, FREE}, {DIR_LEFT, -1, 0, FREE}}};
    case 611: case 623:
      return {1, {{DIR_RIGHT, 1, 0, FREE}}};
    case 612: case 624:
      return {1, {{DIR_DOWN, 0, 1, FREE}}};
    case 613: case 621:
      return {1, {{DIR_LEFT, -1, 0, FREE}}};
    case 614: case 622:
      return {1, {{DIR_UP, 0, -1, FREE}}};
    // Any unlisted code offers no exit, so find_next_unvisited_exit leaves exit_found at 0.
    default:
      return NONE;
  }
}

// The orientation digit of a directional component, inlet or outlet; 0 for other codes.
int orientation_digit(int c) {
  // Only the orientation groups, inlets and outlets have a digit. For example, 353 gives 3 and 221
  // gives 0.
  if ((c >= 311 && c <= 314) || (c >= 331 && c <= 334) || (c >= 351 && c <= 354) || (c >= 371 && c <= 374) ||
      (c >= 441 && c <= 444) || (c >= 451 && c <= 454) || (c >= 461 && c <= 464) || is_inlet(c) || is_outlet(c))
    return c % 10;
  return 0;
}

// Indexed by digit 1 to 4. DIGIT_AGAINST holds the opposite word at each index. Index 0 is never
// read because callers reject digits outside 1 to 4.
constexpr std::string_view DIGIT_DIRECTION[5] = {"", DIR_RIGHT, DIR_DOWN, DIR_LEFT, DIR_UP};
constexpr std::string_view DIGIT_AGAINST[5] = {"", DIR_LEFT, DIR_UP, DIR_RIGHT, DIR_DOWN};

}  // namespace

void find_next_unvisited_exit(int x, int y) {
  // Reset before the search, so a failed search reports 0 while walk_direction keeps its previous
  // word.
  exit_found = 0;
  const ExitList list = exits_of(code_at(x, y));
  for (int i = 0; i < list.count; ++i) {
    const Exit& e = list.exits[i];
    const int nx = x + e.dx, ny = y + e.dy;
    // A neighbour off the sheet is no way out.
    if (!cell_on_grid(nx, ny) || has_mark(visited_marks, nx, ny)) continue;
    // An up exit needs the neighbour above to carry a bottom port, and a down exit needs a top
    // port.
    if (e.test == WITH_BOTTOM_MARK && !port_bottom(nx, ny)) continue;
    if (e.test == WITH_TOP_MARK && !port_top(nx, ny)) continue;
    exit_found = 1;
    walk_direction = e.word;
    return;
  }
}

void set_walk_direction_from_orientation(int x, int y) {
  const int c = code_at(x, y);
  const int digit = orientation_digit(c);
  if (digit < 1 || digit > 4) return;
  // An outlet is started against its digit, out through its port. For example, digit 1 gives
  // DIR_LEFT.
  walk_direction = is_outlet(c) ? DIGIT_AGAINST[digit] : DIGIT_DIRECTION[digit];
}

void classify_flow_through_component(int x, int y) {
  // Cleared first, so a non-directional code or a walk across the component's axis leaves "".
  pass_direction.clear();
  const int digit = orientation_digit(code_at(x, y));
  if (digit < 1 || digit > 4) return;
  // For pump 311 (digit 1), DIR_RIGHT gives with, DIR_LEFT gives against, and DIR_UP leaves "".
  if (walk_direction == DIGIT_DIRECTION[digit]) pass_direction = PASS_WITH_COMPONENT;
  else if (walk_direction == DIGIT_AGAINST[digit]) pass_direction = PASS_AGAINST_COMPONENT;
}

}  // namespace veskaro
