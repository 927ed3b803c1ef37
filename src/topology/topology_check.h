#pragma once
// The topology check run before every calculation: open connections, jackets and shells, main
// connections, flow directions along every line, tee supply and drain, closed circuits, and the
// placement rules. The first problem is reported with one numbered message and ends the check;
// only a sheet that passes every pass opens the gate (sheet_test_state := "Fliessbild ist OK").

#include <array>
#include <cstdint>

namespace veskaro {

// Usable slots of the tee stack (levels 1..TEE_STACK_SLOTS).
constexpr int TEE_STACK_SLOTS = 51;

// The tee stack of the depth-first tee exploration; slot 0 is unused.
extern std::array<std::int16_t, TEE_STACK_SLOTS + 1> tee_stack_x;
extern std::array<std::int16_t, TEE_STACK_SLOTS + 1> tee_stack_y;
extern std::int16_t tee_stack_depth;

// Runs every pass over the whole sheet; reads the side maps, which the caller has rebuilt.
void check_flowsheet_topology();

}  // namespace veskaro
