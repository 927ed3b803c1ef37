#pragma once
// Pressure-source queries: the nearest component up- or downstream of a cell (following the
// recorded flow) that can carry a pressure, and the one leg of a tee that ends at a known
// pressure. Results go to the query result register (result_text, found_x, found_y,
// found_pressure_kind); a pressure point whose field is empty answers "" with its cell.

#include <cstdint>
#include <string>
#include <string_view>

namespace veskaro {

// wk_tee_pressure_end: the single branch pressure lies upstream ("P1") or downstream ("P2") of the tee.
inline constexpr std::string_view TEE_PRESSURE_UPSTREAM = "P1";
inline constexpr std::string_view TEE_PRESSURE_DOWNSTREAM = "P2";

// Walk directions along the section between the single branch pressure point and the tee, from
// the section's upstream end towards its downstream end, and back. Kept between calls.
extern std::string tee_segment_direction;
extern std::string tee_segment_direction_back;

// From (x, y) against the recorded flow. A pump, fan, compressor or steam trap at (x, y) answers
// its own outlet pressure, an inlet its own pressure, without a walk. A vessel is reported by its
// anchor cell.
void find_nearest_pressure_upstream(int x, int y);
// From (x, y) with the recorded flow. A pump, fan or compressor at (x, y) answers its own inlet
// pressure, an outlet its own pressure, without a walk.
void find_nearest_pressure_downstream(int x, int y);

// (x, y) is a tee. Searches each of its three legs whose port direction is recorded, against the
// flow where the medium enters the tee and with it where it leaves, and fills the tee-branch slots
// (wk_tee_branch1_pressure ... with cells and sides). When exactly one leg holds a pressure, that
// is the answer, and wk_tee_pressure_end and the two tee segment directions are set.
void find_tee_branch_pressure(int x, int y);

}  // namespace veskaro
