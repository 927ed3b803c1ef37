#pragma once
// Exit order and pass direction: where a walk leaves a component next, which way a trace starts
// at a directional component, and whether a walker passes a directional component with or
// against the component's own flow direction.

#include <cstdint>
#include <string>

namespace veskaro {

// 1 when the last find_next_unvisited_exit chose an exit, 0 when none was left.
extern std::int16_t exit_found;
// PASS_WITH_COMPONENT, PASS_AGAINST_COMPONENT or "" (set by classify_flow_through_component).
extern std::string pass_direction;

// Picks the first connection of the component at (x, y), in the fixed order of its code, whose
// neighbour cell is not yet visited (vessel nozzles also need the neighbour's facing port mark),
// and sets walk_direction to the word that leaves through it. exit_found := 1 then, else 0 with
// walk_direction unchanged. Moves nothing and marks nothing.
void find_next_unvisited_exit(int x, int y);

// Sets walk_direction from the orientation digit of the pump, fan, compressor, check valve,
// flap, steam trap, inlet (the flow direction) or outlet (out through its port) at (x, y); any
// other code leaves walk_direction as it was.
void set_walk_direction_from_orientation(int x, int y);

// Sets pass_direction from the code at (x, y) and walk_direction.
void classify_flow_through_component(int x, int y);

}  // namespace veskaro
