#pragma once
// The body of every test program's main.

#include <functional>

namespace veskaro {

// Reads GoogleTest's flags, then runs `prepare` (when given; a non-zero result ends the program
// with it), starts the platform layer in scripted mode with a configuration folder of the run's
// own, and runs the cases, each for at most CASE_SECONDS. Listing the cases starts nothing.
int run_test_program(int argc, char** argv, const std::function<int()>& prepare = {});

}  // namespace veskaro
