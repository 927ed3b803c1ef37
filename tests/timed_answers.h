#pragma once
// Answers to a window that a call opens and then waits on (a file requester, a dialog's own
// loop), given from the toolkit's timers while the call waits. Each answer is tried until its
// window is there; when it is not there within a few seconds the test fails and whatever window
// waits is closed, so that the call returns and no test waits for ever.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace veskaro {

constexpr int ANSWER_WAIT_MS = 5000;

// Closes the window that waits for input as a modal one, if any.
inline void close_waiting_window() {
  if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
}

// While it lives, tries the next of `steps` each time the toolkit's loop that waits runs (from a
// timer of no delay); a step returns true once its window was there and it did its part, and the
// next step follows. When the steps have not all been done within ANSWER_WAIT_MS, the test fails
// naming `what`, and from then on `give_up` is called at each try instead (by default it closes
// the waiting window), so that the call that waits returns. Create it before the call that opens
// the window.
class TimedAnswers {
 public:
  TimedAnswers(std::string what, std::vector<std::function<bool()>> steps,
               std::function<void()> give_up = close_waiting_window)
      : what_(std::move(what)), steps_(std::move(steps)), give_up_(std::move(give_up)) {
    clock_.start();
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [this] { try_next(); });
    timer_.start();
  }
  TimedAnswers(std::string what, std::function<bool()> step, std::function<void()> give_up = close_waiting_window)
      : TimedAnswers(std::move(what), std::vector<std::function<bool()>>{std::move(step)}, std::move(give_up)) {}
  TimedAnswers(const TimedAnswers&) = delete;
  TimedAnswers& operator=(const TimedAnswers&) = delete;
  ~TimedAnswers() { timer_.stop(); }

  // True once every step was done.
  bool done() const { return next_ == steps_.size(); }

 private:
  void try_next() {
    if (done()) {
      timer_.stop();
      return;
    }
    if (timed_out_ || clock_.elapsed() > ANSWER_WAIT_MS) {
      if (!timed_out_) ADD_FAILURE() << what_ << ": no window to answer within " << ANSWER_WAIT_MS << " ms (step "
                                     << next_ + 1 << " of " << steps_.size() << ")";
      timed_out_ = true;
      give_up_();
      return;
    }
    if (steps_[next_]()) ++next_;
  }

  std::string what_;
  std::vector<std::function<bool()>> steps_;
  std::function<void()> give_up_;
  std::size_t next_ = 0;
  bool timed_out_ = false;
  QTimer timer_;
  QElapsedTimer clock_;
};

}  // namespace veskaro
