// Entry of every test program: the platform layer needs its application object before any
// window, image or clipboard call, and it runs in scripted mode so that no test waits for input.
#include <gtest/gtest.h>

#include <QRect>

#include "platform/platform.h"
#include "platform/platform_testing.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  veskaro::platform_init(argc, argv);
  // The tests' desktop has room for every window at the size it asks for; the tests of small
  // screens give theirs.
  veskaro::platform_testing::set_screen_area(QRect(0, 0, 1920, 1200));
  return RUN_ALL_TESTS();
}
