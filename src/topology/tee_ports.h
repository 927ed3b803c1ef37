#pragma once
// Tee port directions: for each tee, the direction of the medium at each of its three ports
// (tee_flow_top, tee_flow_right, tee_flow_left, tee_flow_bottom), and the rules that complete
// them during the flow-direction tracing.

#include <string_view>

namespace veskaro {

// Walks from the tee at (x, y) in `direction` to the next vessel, inlet, outlet or tee.
// result_text := "T-Stueck" when it ended on a tee (also the starting one, through a loop), else
// ""; the walker is left at the stop.
void walk_to_tee(std::string_view direction, int x, int y);

// From the tee at (x, y), through the port the medium leaves by in `direction`, writes the flow
// direction along the line up to the next tee (its arrival port), vessel nozzle or outlet.
void mark_directions_to_next_tee(std::string_view direction, int x, int y);

// From the tee at (x, y), through the port whose outward direction is `direction` but where the
// medium enters, writes the flow direction along that line from its upstream end (tee, vessel
// nozzle or inlet) down to the tee.
void mark_directions_to_next_tee_reversed(std::string_view direction, int x, int y);

// Carries every known port direction of every tee along its line (one scan).
void propagate_tee_port_directions();

// Completes the third port of every tee whose two other ports both enter or both leave.
void infer_third_tee_port_direction();

// Two tees joined by two lines: when the first tee's third port is known, both lines get their
// directions at both tees (one scan).
void apply_parallel_branch_rule();

// Arrival rule: a walker reaching the tee at (x, y) moving `moving` records it at the port it came
// in through. Leaving rule: a walker about to leave moving `moving` records it at the port it
// points to.
void record_tee_arrival(int x, int y, std::string_view moving);
void record_tee_leaving(int x, int y, std::string_view moving);

}  // namespace veskaro
