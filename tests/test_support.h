#pragma once
// Shared fixtures of the test programs.

namespace veskaro {

// Brings the program-wide state back to a fresh start: model created empty, settings cleared,
// scripted input switched on with an empty script.
void reset_program_state();

}  // namespace veskaro
