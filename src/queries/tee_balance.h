#pragma once
// Tee-balance flow queries: the flow of a line that carries none, from the balance at the tees
// that join it to other lines. From the start cell the walk goes up- or downstream to the next
// tee, explores every other leg of it and of the tees beyond (depth first), adds up the first
// known flow of each leg (positive when the medium flows towards the junction, negative when away
// from it) and answers the magnitude of the sum. result_text holds it with ten decimals in the
// field's internal unit, or "" when the balance cannot be made: the approach reaches a vessel,
// inlet, outlet (for the volume flow also an evaporator/condenser's main side) or its start before
// a tee; a leg reaches a vessel, inlet or outlet, or ends without moving on, before a known flow;
// the last leg walked found no flow; or more tees than the stack holds are open at once.
// found_x, found_y are neither read nor written; the visited marks are reset and marked.

#include <string_view>

namespace veskaro {

// The flag of a leg that has found its flow.
inline constexpr std::string_view LEG_FOUND_VOLUME_FLOW = "volumenstrom gefunden";
inline constexpr std::string_view LEG_FOUND_MASS_FLOW = "massenstrom gefunden";

// The most tees open on the stack of one balance.
constexpr int TEE_STACK_SIZE = 51;

// sense "bergauf" walks against the recorded flow to the first tee, any other text with it.
void find_volume_flow_by_tee_balance(int x, int y, std::string_view sense);
void find_mass_flow_by_tee_balance(int x, int y, std::string_view sense);

}  // namespace veskaro
