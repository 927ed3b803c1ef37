// Windows on a small screen: every window opens, and is resized, only where the screen's available
// area shows it whole, frame included; a sizable one also shrinks to it, and its least size gives
// way to a screen lower than it.
#include <gtest/gtest.h>

#include <QMargins>
#include <QRect>
#include <QTest>
#include <QWidget>

#include <functional>
#include <ostream>
#include <string>

#include "platform/platform.h"
#include "platform/platform_testing.h"
#include "test_support.h"

// A rectangle in failure messages as position and size.
static void PrintTo(const QRect& rect, std::ostream* out) {
  *out << "(" << rect.x() << ", " << rect.y() << ") " << rect.width() << " x " << rect.height();
}

namespace veskaro {
namespace {

constexpr int WINDOW = 1;
constexpr int OWNER = 2;
const QRect SCREEN(0, 0, 1024, 600);

QWidget* top() { return platform_testing::window_widget(WINDOW); }

// Lets the layer answer what the desktop did to the window.
void settle() { QTest::qWait(20); }

class ScreenFit : public ::testing::Test {
 protected:
  void SetUp() override {
    // No window of another test left open, no frame learnt from one.
    reset_program_state();
    desktop_ = platform_testing::set_screen_area(SCREEN);
  }
  void TearDown() override {
    for (int window : {WINDOW, OWNER})
      if (window_exists(window)) window_close(window);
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
constexpr int FIXED = WINDOW_CAPTION | WINDOW_CLOSE_BOX;

// The off-screen platform draws a frame of 2 pixels around every window.
constexpr int FRAME = 2;

// Runs each case on its own and checks where the window's frame ended up, as the toolkit and as
// the program see it.
template <std::size_t N>
void expect_frames(const FitCase (&cases)[N]) {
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
    for (int window : {WINDOW, OWNER})
      if (window_exists(window)) window_close(window);
  }
}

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
  };
  expect_frames(cases);
}

// A window of fixed size (a dialog, a message, the data window) is moved by the least amount that
// shows it whole; one larger than the screen shows its top-left corner. The user may still move it
// partly off the screen.
TEST_F(ScreenFit, AWindowOfFixedSizeOpensWhollyOnTheScreen) {
  const FitCase cases[] = {
      {"beyond the left edge", [] { window_open(WINDOW, -50, 100, 300, 200, "", FIXED); }, QRect(0, 100, 304, 204)},
      {"beyond the top edge", [] { window_open(WINDOW, 100, -30, 300, 200, "", FIXED); }, QRect(100, 0, 304, 204)},
      {"beyond the right edge", [] { window_open(WINDOW, 800, 100, 300, 200, "", FIXED); },
       QRect(720, 100, 304, 204)},
      {"beyond the bottom edge", [] { window_open(WINDOW, 100, 450, 300, 200, "", FIXED); },
       QRect(100, 396, 304, 204)},
      {"beyond the bottom right corner", [] { window_open(WINDOW, 500, 400, 600, 300, "", FIXED); },
       QRect(420, 296, 604, 304)},
      {"larger than the screen", [] { window_open(WINDOW, 200, 100, 1100, 700, "", FIXED); },
       QRect(0, 0, 1104, 704)},
      {"fitting exactly into the bottom right corner", [] { window_open(WINDOW, 720, 396, 300, 200, "", FIXED); },
       QRect(720, 396, 304, 204)},
      {"owned and centred on an owner at the edge",
       [] {
         window_open(OWNER, 0, 440, 200, 150, "", FIXED);
         window_open_owned(WINDOW, 0, 0, 300, 200, "", FIXED | WINDOW_CENTRED, OWNER);
       },
       QRect(0, 396, 304, 204)},
      {"opened before any frame was seen",
       [] {
         // The frame is assumed higher than the off-screen platform's until the window shows.
         platform_testing::forget_window_frame();
         window_open(WINDOW, 100, 450, 300, 200, "", FIXED);
       },
       QRect(100, 396, 304, 204)},
      {"reopened where it was read back",
       [] {
         window_open(WINDOW, 900, 500, 300, 200, "", FIXED);
         const int x = window_get_left(WINDOW), y = window_get_top(WINDOW);
         window_close(WINDOW);
         window_open(WINDOW, x, y, 300, 200, "", FIXED);
       },
       QRect(720, 396, 304, 204)},
      {"resized by the program beyond the right edge",
       [] {
         window_open(WINDOW, 600, 100, 300, 200, "", FIXED);
         window_resize(WINDOW, 500, 250);
       },
       QRect(520, 100, 504, 254)},
      {"moved partly off the screen by the user",
       [] {
         window_open(WINDOW, 100, 100, 300, 200, "", FIXED);
         settle();
         top()->move(900, 500);
       },
       QRect(900, 500, 304, 204)},
  };
  expect_frames(cases);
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
