#pragma once
// The exchanger second-circuit walker: from a point on one circuit of a heat exchanger (or of the
// coil of an evaporator/condenser), finds the cell from which the values of the exchanger's other
// stream are searched.

#include <string>
#include <string_view>

namespace veskaro {

// Which line of the other circuit is wanted.
inline constexpr std::string_view EXCHANGER_PORT_INLET = "Eingang";
inline constexpr std::string_view EXCHANGER_PORT_OUTLET = "Ausgang";
// Which exchanger: the element at end 1 (reached against the flow) or at end 2 (with the flow).
inline constexpr std::string_view EXCHANGER_AT_END1 = "WT1";
inline constexpr std::string_view EXCHANGER_AT_END2 = "WT2";

// The direction leading out of the exchanger through the inlet port of the other circuit that
// the last walk found. Kept between calls.
extern std::string port_exit_direction;

// Walks from (x, y) (against the recorded flow for "WT1", with it for "WT2") to the exchanger
// anchored at wk_end1_kind_x/_y or wk_end2_kind_x/_y, takes the port of its other circuit where
// the medium enters, and from there walks out to the first pipe, inlet or outlet: straight out
// for "Eingang", through the other circuit and out of its outlet for "Ausgang"; any other side
// word answers the port cell itself. The answer is found_x, found_y; (0, 0) when the walk does not
// reach the exchanger or its other circuit carries no traced flow, or when the walk out of the
// port ends without reaching a pipe, inlet or outlet.
void find_exchanger_other_circuit_port(int x, int y, std::string_view side, std::string_view end);

}  // namespace veskaro
