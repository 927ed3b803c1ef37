#pragma once
// Segment queries: each walks once along the clicked line section, from the upstream calculation
// point (x1, y1) towards the downstream one (x2, y2), leaving (x1, y1) in segment_direction, and
// gathers one thing about what lies on it. (x1, y1) itself is not examined (except by the
// volume-flow query); (x2, y2) is. A walk that comes back to (x1, y1) or stops moving before it
// reaches (x2, y2) gives the query's answer for "nothing on the section". Answers are in
// result_text and, where stated, found_x, found_y; no query shows a message.

#include <cstdint>
#include <string_view>

namespace veskaro {

// The answer of find_nominal_diameter_on_segment when the section carries two different diameters.
inline constexpr std::string_view DIAMETER_CONFLICT = "zwei unterschiedliche Nennweiten gefunden";

// The cells of the first diameter met and of the first one that differs from it.
extern std::int16_t diameter_check_first_x, diameter_check_first_y;
extern std::int16_t diameter_check_second_x, diameter_check_second_y;

// The roughness of the first cell that has one, with its cell; else "" with the first pipe of the
// section (or (0, 0)). Empties the visited marks first.
void find_pipe_roughness_on_segment(int x1, int y1, int x2, int y2);

// The nominal diameter of the section with the last cell that carries it, or DIAMETER_CONFLICT
// when a different value follows the first one (compared as numbers by same_line_value, so that
// a typed and a computed text of one diameter agree); "" when there is none, with
// (px, py) when that cell is a pipe, else the first pipe of the section, as fallback cell.
void find_nominal_diameter_on_segment(int x1, int y1, int x2, int y2, int px, int py);

// "ja" with the first pipe's cell, or "nein" with (0, 0). Empties wk_pipe_present and the
// visited marks first.
void segment_has_pipe(int x1, int y1, int x2, int y2);

// The first volume flow from (x1, y1) on, with its cell; "" with a fallback cell (the first pipe,
// inlet or outlet) when a vessel, exchanger, heater, cooler, machine, throttling fitting (kv or
// zeta set) or tee comes first, or the section ends.
void find_volume_flow_on_segment(int x1, int y1, int x2, int y2);

// The kv of the section's valves in series, 1 / sqrt(sum of 1 / kv^2) over the valves with a kv,
// in single precision, with ten decimals; "" when no valve has one.
void find_combined_kv_on_segment(int x1, int y1, int x2, int y2);

// found pair := the first valve of the section, or (0, 0).
void find_first_valve_on_segment(int x1, int y1, int x2, int y2);

// found pair := the component coded 401 to 498 with the smallest positive kv (the first of
// equals); unchanged when there is none. Empties the visited marks first.
void find_smallest_kv_valve_on_segment(int x1, int y1, int x2, int y2);

// "ja" when the section holds a valve, else "nein".
void segment_has_valve(int x1, int y1, int x2, int y2);

// The number of valves with a kv, with ten decimals ("2.0000000000"); "" when the walk does not
// reach (x2, y2).
void count_valves_with_kv_on_segment(int x1, int y1, int x2, int y2);

}  // namespace veskaro
