// Entry of every test program: the platform layer needs its application object before any
// window, image or clipboard call, and it runs in scripted mode so that no test waits for input.
#include <gtest/gtest.h>

#include "platform/platform.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  veskaro::platform_init(argc, argv);
  return RUN_ALL_TESTS();
}
