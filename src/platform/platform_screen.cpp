// Where windows may lie: the screen's available area, the frame a window manager draws around a
// window, and the fitting of windows to the screen when they open, when their frame becomes known
// and after every resize.

#include <QGuiApplication>
#include <QMargins>
#include <QRect>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

#include "platform/platform_internal.h"
#include "platform/platform_testing.h"

namespace veskaro {
namespace detail {

namespace {

// The available area that tests give in place of the desktop's (none: the desktop's own).
QRect given_screen_area;

// What a window manager draws around a window before it framed any of the program's windows: a
// title bar and a thin border of a usual size. Corrected once the window is framed.
const QMargins FRAME_GUESS(2, 24, 2, 2);
// The frame a window manager drew around the last window it framed (none yet).
QMargins last_frame_seen;


// The frame around a window as the toolkit knows it; none before a window manager framed it.
QMargins frame_of(const QWidget* top) {
  const QRect frame = top->frameGeometry();
  const QRect inner = top->geometry();
  return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
          frame.bottom() - inner.bottom()};
}

}  // namespace

// Notes the frame of a window once the toolkit knows it; true the first time.
bool learn_frame(WindowRecord& record) {
  if (record.frame_known || !record.top) return false;
  const QMargins frame = frame_of(record.top);
  if (frame.isNull()) return false;
  record.frame_known = true;
  last_frame_seen = frame;
  return true;
}

// Checks once the toolkit has delivered what it has now (not inside the event that changed the
// window, which the window manager may still be answering) that a window lies on its screen.
void keep_on_screen_soon(int number, bool just_framed) {
  WindowRecord* record = find_window(number);
  if (!record || !record->top) return;
  QTimer::singleShot(0, record->top.data(), [number, just_framed] {
    if (WindowRecord* later = find_window(number)) keep_on_screen(*later, just_framed);
  });
}

// The part of the screen that windows may take, without the desktop's panels: of the screen the
// window lies on, or of the main screen for a window not yet placed.
QRect screen_area(const QWidget* top) {
  if (given_screen_area.isValid()) return given_screen_area;
  QScreen* screen = top ? top->screen() : nullptr;
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// The frame expected around a window: its own once it is framed, else that of another framed
// window of the program, else the last one seen, else the usual one.
QMargins expected_frame(const QWidget* top) {
  if (top) {
    const QMargins own = frame_of(top);
    if (!own.isNull()) return own;
  }
  for (auto& [number, record] : windows) {
    if (!record.top || record.top.data() == top || !record.top->isVisible()) continue;
    const QMargins other = frame_of(record.top);
    if (!other.isNull()) return other;
  }
  return last_frame_seen.isNull() ? FRAME_GUESS : last_frame_seen;
}

// The largest inner size at which a window with that frame lies wholly inside the area.
QSize largest_inner_size(const QRect& area, const QMargins& frame) {
  return {std::max(1, area.width() - frame.left() - frame.right()),
          std::max(1, area.height() - frame.top() - frame.bottom())};
}

// Keeps a window wholly on its screen, frame included: a sizable one larger than the screen's
// available area shrinks to it; a window that reaches beyond an edge moves back inside by the
// least amount, and one of fixed size larger than the area goes to its top-left corner. A
// maximised, minimised or full-screen window is left to the window manager.
void keep_on_screen(WindowRecord& record, bool just_framed) {
  QWidget* top = record.top.data();
  if (!top) return;
  if (top->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) return;
  const QRect area = screen_area(top);
  const QMargins frame = expected_frame(top);
  if (record.flags & WINDOW_SIZABLE) {
    apply_least_size(record);
    // Opened with a frame assumed, the window gets the size it asked for as far as its real frame
    // lets it, unless its size was changed meanwhile.
    QSize wanted = top->size();
    if (just_framed && record.asked_size.isValid() && top->size() == record.fitted_size)
      wanted = record.asked_size.expandedTo(top->minimumSize());
    const QSize size = wanted.boundedTo(largest_inner_size(area, frame));
    if (size != top->size()) top->resize(size);
  }
  // Likewise its position: one moved with a frame assumed is moved from where the program asked
  // for it again, so that it moves no further than its real frame makes it.
  QPoint wanted = top->pos();
  if (just_framed && record.asked_position && top->pos() == record.fitted_position) wanted = *record.asked_position;
  if (just_framed) {
    record.asked_size = QSize();
    record.asked_position.reset();
  }
  // The position is the frame's top-left corner.
  const int frame_width = top->width() + frame.left() + frame.right();
  const int frame_height = top->height() + frame.top() + frame.bottom();
  const QPoint at(std::clamp(wanted.x(), area.left(), std::max(area.left(), area.left() + area.width() - frame_width)),
                  std::clamp(wanted.y(), area.top(), std::max(area.top(), area.top() + area.height() - frame_height)));
  if (at != top->pos()) top->move(at);
  if (!record.frame_known) {
    record.fitted_size = top->size();
    record.fitted_position = top->pos();
  }
}

int menubar_height(const WindowRecord& record) {
  if (!record.menubar) return 0;
  return std::clamp(record.menubar->sizeHint().height(), 18, 24);
}

void apply_least_size(WindowRecord& record) {
  if (!record.top || !(record.flags & WINDOW_SIZABLE) || !record.minimum_area.isValid()) return;
  // The inner area's least size plus the menu bar; a smaller window grows to it here. On a screen
  // too small for that, the least size gives way to the screen.
  const QSize asked(record.minimum_area.width(), record.minimum_area.height() + menubar_height(record));
  const QSize least = asked.boundedTo(largest_inner_size(screen_area(record.top), expected_frame(record.top)));
  if (record.top->minimumSize() != least) record.top->setMinimumSize(least);
}

}  // namespace detail

using namespace detail;

namespace platform_testing {

QRect set_screen_area(const QRect& area) {
  const QRect before = given_screen_area;
  given_screen_area = area;
  return before;
}

void forget_window_frame() { last_frame_seen = QMargins(); }

}  // namespace platform_testing

}  // namespace veskaro
