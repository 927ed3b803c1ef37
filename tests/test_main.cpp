// Entry of every test program: the platform layer needs its application object before any
// window, image or clipboard call, and it runs in scripted mode so that no test waits for input.
// The user's configuration folder is one of the run's own, removed at its end; the program
// starts from a fresh state, and its end is only simulated.
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "test_support.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  veskaro::use_config_home({});
  veskaro::platform_init(argc, argv);
  veskaro::reset_program_state();
  const int result = RUN_ALL_TESTS();
  veskaro::remove_own_config_home();
  return result;
}
