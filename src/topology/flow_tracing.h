#pragma once
// Flow-direction tracing: works out in which direction the medium moves through every cell of the
// sheet from the inlets, outlets and directional components (pumps, fans, compressors, check
// valves, flaps, steam traps), completes the tee ports, sets the mode of every
// evaporator/condenser and reports a tee or a pipe left without direction.

namespace veskaro {

// Rebuilds cell_flow_direction, the tee port maps and field 34 of every 151 vessel. May show
// message 101 (an untraced tee) or 8 (an untraced pipe) and then ends; sheet_test_state is not
// touched.
void trace_flow_directions();

}  // namespace veskaro
