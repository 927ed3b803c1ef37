// The temperature-direction question over the data window, with real toolkit input: the windows
// beneath it wait for the answer, a click on one of them leaves the question in front, and the
// question sleeps until the next input comes.
#include "real_input_fixture.h"

#include <QTimer>

#include <ctime>

#include "thermal/temperature.h"

namespace veskaro {
namespace {

using T = RealInputTest;

// The heat exchanger template: water of 20 °C and 10 m³/h enters on the left, the exchanger takes
// up 100 kW. Nothing tells whether the water leaving on the right is warmer or cooler.
constexpr int INLET_X = 43, OUTLET_X = 49, LINE_Y = 47;
constexpr int EXCHANGER_X = 45, EXCHANGER_Y = 46;

void exchanger_with_water() {
  insert_example_flowsheet(TEMPLATE_HEAT_EXCHANGER);
  component_data.set(INLET_X, LINE_Y, FIELD_MEDIUM, "1");
  component_data.set(INLET_X, LINE_Y, FIELD_STATE, "5");
  component_data.set(INLET_X, LINE_Y, FIELD_TEMPERATURE, "293.15");
  component_data.set(INLET_X, LINE_Y, FIELD_VOLUME_FLOW, "0.00277777777777778");
  component_data.set(EXCHANGER_X, EXCHANGER_Y, FIELD_HEAT_DUTY, "100");
  for (int x : {INLET_X, EXCHANGER_X}) update_data_state(x, x == INLET_X ? LINE_Y : EXCHANGER_Y);
  redraw_flowsheet();
}

// A point of the data window's background, clear of its controls.
QPoint data_window_background() { return {2, T::top(WIN_DATA)->height() - 3}; }

// The question asks about the outlet's temperature; its answer is confirmed with OK. A question
// still open after a few seconds (a loop that never asks for the next input) is closed through
// the desktop, and the run fails on what follows.
TEST_F(RealInputTest, TheDirectionQuestionKeepsTheDataWindowWaitingAndStaysInFront) {
  exchanger_with_water();
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [] {
    if (window_exists(WIN_DIRECTION_QUESTION)) T::top(WIN_DIRECTION_QUESTION)->close();
  });
  watchdog.start(8000);
  bool asked = false;
  run({T::click_at(T::in_cell(OUTLET_X, LINE_Y), Qt::RightButton),
       T::click_control(DATA_BUTTON_BASE + FIELD_TEMPERATURE),
       [&asked] {
         ASSERT_TRUE(window_exists(WIN_DIRECTION_QUESTION)) << "the direction is asked";
         asked = true;
         EXPECT_TRUE(window_is_disabled(WIN_MAIN));
         EXPECT_TRUE(window_is_disabled(WIN_DATA));
         // A person clicks on the data window: the window manager brings it to the front.
         T::press(WIN_DATA, data_window_background());
         T::activate(WIN_DATA);
         T::release(WIN_DATA, data_window_background());
       },
       [] {
         ASSERT_TRUE(window_exists(WIN_DIRECTION_QUESTION));
         EXPECT_EQ(QApplication::activeWindow(), T::top(WIN_DIRECTION_QUESTION)) << "the question is in front";
         EXPECT_TRUE(window_exists(WIN_DATA));
       },
       [] {
         // Its keyboard and its buttons still answer it.
         ASSERT_TRUE(window_exists(WIN_DIRECTION_QUESTION));
         QTest::keyClick(QApplication::activeWindow(), Qt::Key_Return);
       }});
  EXPECT_TRUE(asked);
  EXPECT_FALSE(window_exists(WIN_DIRECTION_QUESTION));
  ASSERT_TRUE(window_exists(WIN_DATA)) << "the data window stays open";
  EXPECT_FALSE(window_is_disabled(WIN_DATA));
  EXPECT_FALSE(window_is_disabled(WIN_MAIN));
  EXPECT_EQ(current_cell_x, OUTLET_X);
  // Heated by 100 kW: the water leaves warmer than it came.
  const std::string temperature = component_data.get(OUTLET_X, LINE_Y, FIELD_TEMPERATURE);
  ASSERT_FALSE(temperature.empty());
  EXPECT_GT(std::stod(temperature), 293.15);
}

// The processor time the program's thread has used.
double thread_seconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// While the question waits for the user, the program sleeps: over half a second it uses far less
// than a tenth of it.
TEST_F(RealInputTest, TheDirectionQuestionSleepsWhileItWaits) {
  constexpr int WATCHED_MS = 500;
  double start = -1;
  double used = -1;
  // Timers of the test's own, so that none fires after it; the question is open while they run
  // (it opens before its loop waits), and its Cancel ends it.
  QTimer begin;
  QTimer end;
  begin.setSingleShot(true);
  end.setSingleShot(true);
  QObject::connect(&begin, &QTimer::timeout, [&start] { start = thread_seconds(); });
  QObject::connect(&end, &QTimer::timeout, [&start, &used] {
    used = thread_seconds() - start;
    EXPECT_TRUE(window_exists(WIN_DIRECTION_QUESTION));
    if (window_exists(WIN_DIRECTION_QUESTION))
      QTest::mouseClick(T::handle(WIN_DIRECTION_QUESTION), Qt::LeftButton, {},
                        T::centre_of(platform_testing::control_widget(DIRECTION_CANCEL)));
  });
  begin.start(100);
  end.start(100 + WATCHED_MS);
  ask_temperature_direction(44, 47, SEARCHED_OUTLET_TEMPERATURE);
  EXPECT_EQ(result_text, ANSWER_DIRECTION_CANCEL);
  ASSERT_GE(start, 0);
  EXPECT_LT(used, WATCHED_MS / 1000.0 / 10) << "seconds of processor time while the question waited";
}

}  // namespace
}  // namespace veskaro
