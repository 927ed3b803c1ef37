// Sizable windows on a small screen: they open and are resized only as far as the screen's
// available area shows them whole, and their least size gives way to a screen lower than it.
// (The off-screen platform draws no frames: a window's frame is its inner area.)
#include <gtest/gtest.h>

#include <QMargins>
#include <QRect>
#include <QTest>
#include <QWidget>

#include <functional>
#include <string>

#include "platform/platform.h"
#include "platform/platform_testing.h"

namespace veskaro {
namespace {

constexpr int WINDOW = 1;
const QRect SCREEN(0, 0, 1024, 600);

QWidget* top() { return platform_testing::window_widget(WINDOW); }

// Lets the layer answer what the desktop did to the window.
void settle() { QTest::qWait(20); }

class ScreenFit : public ::testing::Test {
 protected:
  void SetUp() override { desktop_ = platform_testing::set_screen_area(SCREEN); }
  void TearDown() override {
    if (window_exists(WINDOW)) window_close(WINDOW);
    platform_testing::set_screen_area(desktop_);
  }

 private:
  QRect desktop_;
};

struct FitCase {
  const char* name;
  std::function<void()> act;
  QRect frame;  // where the window's frame ends up
};

constexpr int SIZABLE = WINDOW_CAPTION | WINDOW_CLOSE_BOX | WINDOW_SIZABLE;

// The off-screen platform draws a frame of 2 pixels around every window.
constexpr int FRAME = 2;

TEST_F(ScreenFit, ASizableWindowStaysWhollyOnTheScreen) {
  const FitCase cases[] = {
      {"opened centred and larger than the screen",
       [] { window_open(WINDOW, 0, 0, 840, 620, "", SIZABLE | WINDOW_CENTRED); }, QRect(90, 0, 844, 600)},
      {"opened reaching beyond the bottom right", [] { window_open(WINDOW, 500, 400, 600, 300, "", SIZABLE); },
       QRect(420, 296, 604, 304)},
      {"opened above and left of the screen", [] { window_open(WINDOW, -30, -20, 400, 300, "", SIZABLE); },
       QRect(0, 0, 404, 304)},
      {"resized by the program beyond the screen",
       [] {
         window_open(WINDOW, 100, 100, 400, 300, "", SIZABLE);
         window_resize(WINDOW, 1100, 700);
       },
       SCREEN},
      {"resized by the desktop beyond the bottom",
       [] {
         window_open(WINDOW, 100, 100, 400, 300, "", SIZABLE);
         top()->resize(900, 650);
       },
       QRect(100, 0, 904, 600)},
      {"moved partly off the screen and resized there",
       [] {
         window_open(WINDOW, 100, 100, 400, 300, "", SIZABLE);
         top()->move(800, 500);
         settle();
         top()->resize(500, 320);
       },
       QRect(520, 276, 504, 324)},
      // A dialog of fixed size stands where the program puts it.
      {"of fixed size, left where it was opened", [] { window_open(WINDOW, 500, 400, 600, 300, "", WINDOW_CAPTION); },
       QRect(500, 400, 604, 304)},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.act();
    settle();
    ASSERT_EQ(top()->geometry(), top()->frameGeometry().marginsRemoved(QMargins(FRAME, FRAME, FRAME, FRAME)));
    EXPECT_EQ(top()->frameGeometry(), c.frame);
    // The program reads the frame's position and the inner size.
    EXPECT_EQ(QRect(window_get_left(WINDOW), window_get_top(WINDOW), window_get_inner_width(WINDOW) + 2 * FRAME,
                    window_get_inner_height(WINDOW) + 2 * FRAME),
              c.frame);
    window_close(WINDOW);
  }
}

TEST_F(ScreenFit, TheLeastSizeGivesWayToALowScreen) {
  window_open(WINDOW, 100, 100, 500, 400, "", SIZABLE);
  window_set_minimum_area(WINDOW, 415, 700);
  settle();
  constexpr int LOWEST = 600 - 2 * FRAME;
  EXPECT_EQ(top()->minimumSize(), QSize(415, LOWEST)) << "as low as the screen";
  EXPECT_EQ(window_get_inner_height(WINDOW), LOWEST) << "grown to it";
  EXPECT_EQ(window_get_top(WINDOW), 0) << "and kept on the screen";

  // Where the screen is high enough, the least size is what the window asks for.
  window_set_minimum_area(WINDOW, 415, 300);
  top()->resize(300, 200);
  settle();
  EXPECT_EQ(top()->minimumSize(), QSize(415, 300));
  EXPECT_EQ(top()->size(), QSize(415, 300));
}

}  // namespace
}  // namespace veskaro
