// The event mapping from real toolkit events, nested waits, owners and enable state, and the
// geometry read back in the convention the windows were opened with.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QWheelEvent>

#include "platform/platform.h"
#include "platform/platform_testing.h"
#include "timed_answers.h"

namespace veskaro {
namespace {

// One queued event as drain records it, compared field by field.
struct Seen {
  int code, window, id, subkind;
  bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& s) {
  return out << "{" << s.code << ", window " << s.window << ", id " << s.id << ", sub " << s.subkind << "}";
}

QWidget* top_of(int window) { return reinterpret_cast<QWidget*>(window_get_handle(window)); }

// The widget at a point of the window's inner area (below the menu bar).
QWidget* widget_at(int window, int x, int y) {
  QWidget* top = top_of(window);
  // childAt takes coordinates of the top widget, which include the menu bar, while tests give
  // inner-area coordinates, so the bar's height (0 when there is none) is added.
  const int menu = top->findChild<QMenuBar*>() ? top->findChild<QMenuBar*>()->height() : 0;
  return top->childAt(x, y + menu);
}

// Everything queued, in order, with activation and size events left out.
std::vector<Seen> drain() {
  std::vector<Seen> seen;
  for (int code = event_poll(); code != EVENT_NONE; code = event_poll()) {
    // Activation and size events are skipped so the expected lists do not depend on when the
    // desktop activates or resizes the window.
    if (code == EVENT_ACTIVATE || code == EVENT_SIZE) continue;
    seen.push_back({code, event_get_source_window(), event_get_source_id(), event_get_subkind()});
  }
  return seen;
}

// Every code queued, in order, activation left out.
std::vector<int> drain_codes() {
  std::vector<int> codes;
  for (int code = event_poll(); code != EVENT_NONE; code = event_poll()) {
    // Unlike drain, size events are kept, because the size and window-state test looks for them.
    if (code != EVENT_ACTIVATE) codes.push_back(code);
  }
  return codes;
}

class RealEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fixture runs after script_end and puts script_begin back in TearDown.
    script_end();
    window_open(1, 40, 50, 400, 300, "main", WINDOW_CAPTION | WINDOW_CLOSE_BOX | WINDOW_SIZABLE);
    menu_bar_begin(1, 1);
    menu_title("File");
    menu_item(5, "Open");
    menu_item(6, "Save");
    menu_bar_end();
    toolbar_create(1, 1);
    toolbar_add_button(1, 5, TOOLBAR_IMAGE_OPEN);
    // The canvas starts at y 30 of the inner area, so canvas() at 10,40 lands on it.
    screen_open_in_window(1, 0, 30, 285, 229);
    ASSERT_TRUE(QTest::qWaitForWindowActive(top_of(1)));
    // Events from the window's setup are thrown away so each test starts with an empty queue.
    drain();
  }
  void TearDown() override {
    window_close(2);
    window_close(1);
    drain();
    script_begin();
  }
  QWidget* canvas() { return widget_at(1, 10, 40); }
};

// One event as the program takes it, with the mouse position and the Shift state read then.
struct Taken {
  int code, x, y;
  bool shift;
  bool operator==(const Taken&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Taken& t) {
  return out << "{" << t.code << " at " << t.x << ", " << t.y << (t.shift ? ", shift" : "") << "}";
}

std::vector<Taken> take_all() {
  std::vector<Taken> taken;
  for (int code = event_poll(); code != EVENT_NONE; code = event_poll()) {
    if (code == EVENT_ACTIVATE || code == EVENT_SIZE) continue;
    // Position and Shift are read right after each event is taken, so they show what the layer
    // reports at that point in the queue.
    taken.push_back({code, window_get_cursor_x(1), window_get_cursor_y(1), keyboard_is_key_down(KEY_SHIFT)});
  }
  return taken;
}

TEST_F(RealEvents, MouseOnTheCanvasGivesButtonCodesAndPositionsBelowTheMenuBar) {
  // The canvas is opened at y 30, so a press at 5,6 on it reads as 5,36 in window coordinates.
  QTest::mousePress(canvas(), Qt::LeftButton, {}, QPoint(5, 6));
  QTest::mouseRelease(canvas(), Qt::LeftButton, {}, QPoint(5, 6));
  QTest::mousePress(canvas(), Qt::RightButton, {}, QPoint(7, 7));
  QTest::mouseRelease(canvas(), Qt::RightButton, {}, QPoint(7, 7));
  QTest::mousePress(canvas(), Qt::MiddleButton, {}, QPoint(7, 7));
  QTest::mouseRelease(canvas(), Qt::MiddleButton, {}, QPoint(7, 7));
  QMouseEvent move(QEvent::MouseMove, QPointF(20, 21), canvas()->mapToGlobal(QPointF(20, 21)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(canvas(), &move);
  // Shift held during a click counts even when its press went to another program.
  QTest::mousePress(canvas(), Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 6));
  // Shift is held only on the press; the release comes without it.
  QTest::mouseRelease(canvas(), Qt::LeftButton, {}, QPoint(8, 9));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(top_of(1), &leave);
  // Each event is taken with the position and Shift state it came with while later input waits;
  // the last one, once nothing waits, with the mouse as it is now (gone from the window).
  const std::vector<Taken> expected = {
      {EVENT_LEFT_DOWN, 5, 36, false},   {EVENT_LEFT_UP, 5, 36, false},    {EVENT_RIGHT_DOWN, 7, 37, false},
      {EVENT_RIGHT_UP, 7, 37, false},    {EVENT_MIDDLE_DOWN, 7, 37, false}, {EVENT_MIDDLE_UP, 7, 37, false},
      {EVENT_MOUSE_MOVE, 20, 51, false}, {EVENT_LEFT_DOWN, 5, 36, true},    {EVENT_LEFT_UP, -1, -1, false}};
  EXPECT_EQ(take_all(), expected);
  // Window 2 is not open in this test, so its cursor reads -1.
  EXPECT_EQ(window_get_cursor_x(2), -1);
  // Once the program has caught up, the position is the mouse's latest.
  QApplication::sendEvent(canvas(), &move);
  QTest::mousePress(canvas(), Qt::LeftButton, {}, QPoint(30, 2));
  // The move was queued before the press, so taking it reports x 20 even though the press at 30
  // already waits.
  ASSERT_EQ(event_poll(), EVENT_MOUSE_MOVE);
  EXPECT_EQ(window_get_cursor_x(1), 20);
  ASSERT_EQ(event_poll(), EVENT_LEFT_DOWN);
  EXPECT_EQ(window_get_cursor_x(1), 30);
  EXPECT_TRUE(keyboard_is_key_down(KEY_LEFT_BUTTON));
  QTest::mouseRelease(canvas(), Qt::LeftButton, {}, QPoint(30, 2));
  EXPECT_TRUE(keyboard_is_key_down(KEY_LEFT_BUTTON)) << "still handling the press";
  ASSERT_EQ(event_poll(), EVENT_LEFT_UP);
  EXPECT_FALSE(keyboard_is_key_down(KEY_LEFT_BUTTON));
}

TEST_F(RealEvents, LabelsLetClicksThroughAndOtherControlsKeepThem) {
  // The label is at 300,40, so a click at 3,4 inside it reaches the window as 303,44. LEFT_DOWN is
  // taken here, and the matching LEFT_UP is the first entry in the expected list below.
  control_create_label(1, 30, 300, 40, 80, 20, "label");
  control_create_frame(1, 31, 300, 100, 90, 60, "frame");
  QTest::mouseClick(widget_at(1, 310, 45), Qt::LeftButton, {}, QPoint(3, 4));
  ASSERT_EQ(event_poll(), EVENT_LEFT_DOWN);
  EXPECT_EQ(window_get_cursor_x(1), 303);
  EXPECT_EQ(window_get_cursor_y(1), 44);
  QTest::mouseClick(widget_at(1, 310, 130), Qt::RightButton, {}, QPoint(5, 30));
  // One field 100 wide and one taking -1; the status bar is created just before it is clicked.
  statusbar_create(1, 1, {100, -1});
  QTest::mouseClick(widget_at(1, 200, 5), Qt::LeftButton);   // toolbar beside its buttons
  QTest::mouseClick(widget_at(1, 10, 270), Qt::LeftButton);  // status bar
  const std::vector<Seen> expected = {{EVENT_LEFT_UP, 1, 0, 0},
                                      {EVENT_RIGHT_DOWN, 1, 0, 0},
                                      {EVENT_RIGHT_UP, 1, 0, 0}};
  // Clicks on the empty part of the toolbar and on the status bar queue nothing.
  EXPECT_EQ(drain(), expected);
}

TEST_F(RealEvents, SizeAndWindowStateChanges) {
  window_resize(1, 420, 310);
  // A resize by the program queues exactly one EVENT_SIZE.
  EXPECT_EQ(drain_codes(), (std::vector<int>{EVENT_SIZE}));
  // State changes are made on the widget and delivered with processEvents; only the presence of
  // the matching code is checked, since other codes may come along with it.
  top_of(1)->showMaximized();
  QApplication::processEvents();
  std::vector<int> codes = drain_codes();
  EXPECT_NE(std::find(codes.begin(), codes.end(), EVENT_MAXIMIZE), codes.end());
  EXPECT_TRUE(window_is_maximised(1));
  top_of(1)->showNormal();
  QApplication::processEvents();
  codes = drain_codes();
  EXPECT_NE(std::find(codes.begin(), codes.end(), EVENT_RESTORE), codes.end());
  top_of(1)->showMinimized();
  QApplication::processEvents();
  codes = drain_codes();
  EXPECT_NE(std::find(codes.begin(), codes.end(), EVENT_MINIMIZE), codes.end());
  top_of(1)->showNormal();
}

TEST_F(RealEvents, WheelDeltaInTheSignedHighWord) {
  for (int delta : {120, -240}) {
    QWheelEvent wheel(QPointF(5, 5), canvas()->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(canvas(), &wheel);
    ASSERT_EQ(event_poll(), EVENT_WHEEL);
    EXPECT_EQ(event_get_wheel_delta(), delta);
    // The delta is also in the high 16 bits of the word parameter, read as signed: -240 is stored
    // as 0xFF10 and reads back as -240 through the int16 cast.
    EXPECT_EQ(static_cast<std::int16_t>((event_get_word_param() >> 16) & 0xFFFF), delta);
  }
}

// A key event as the program takes it, with the keys held at that moment.
struct Key {
  int code;
  std::int64_t key;
  bool shift, del, escape;
  bool operator==(const Key&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Key& k) {
  return out << "{code " << k.code << ", key " << k.key << ", shift " << k.shift << ", delete " << k.del
             << ", escape " << k.escape << "}";
}

TEST_F(RealEvents, KeysAreRecordedAndQueuedForTheMainWindow) {
  struct Case {
    const char* name;
    bool through_the_desktop;  // delivered to the window-system window first, as a person types
  };
  // Both ways of delivering the keys have to give the same result.
  for (const Case c : {Case{"straight to the widget", false}, Case{"through the desktop", true}}) {
    SCOPED_TRACE(c.name);
    auto press = [&](Qt::Key key) {
      c.through_the_desktop ? QTest::keyPress(top_of(1)->windowHandle(), key) : QTest::keyPress(top_of(1), key);
    };
    auto release = [&](Qt::Key key) {
      c.through_the_desktop ? QTest::keyRelease(top_of(1)->windowHandle(), key) : QTest::keyRelease(top_of(1), key);
    };
    // Reading the flag once first clears any Escape left from before.
    keyboard_escape_pressed_since_last_query();
    press(Qt::Key_Shift);
    release(Qt::Key_Shift);
    press(Qt::Key_Delete);
    release(Qt::Key_Delete);
    press(Qt::Key_Escape);
    release(Qt::Key_Escape);
    EXPECT_FALSE(keyboard_is_key_down(KEY_ESCAPE));
    // After the release the key is up, but the pressed-since flag stays set until it is read once,
    // and that read clears it.
    EXPECT_TRUE(keyboard_escape_pressed_since_last_query());
    EXPECT_FALSE(keyboard_escape_pressed_since_last_query());
    // Each key event is taken with the keys held at that moment.
    std::vector<Key> keys;
    for (int code = event_poll(); code != EVENT_NONE; code = event_poll()) {
      if (code == EVENT_KEY_DOWN || code == EVENT_KEY_UP)
        keys.push_back({code, event_get_word_param(), keyboard_is_key_down(KEY_SHIFT),
                        keyboard_is_key_down(KEY_DELETE), keyboard_is_key_down(KEY_ESCAPE)});
    }
    const std::vector<Key> expected = {
        {EVENT_KEY_DOWN, KEY_SHIFT, true, false, false},   {EVENT_KEY_UP, KEY_SHIFT, false, false, false},
        {EVENT_KEY_DOWN, KEY_DELETE, false, true, false},  {EVENT_KEY_UP, KEY_DELETE, false, false, false},
        {EVENT_KEY_DOWN, KEY_ESCAPE, false, false, true},  {EVENT_KEY_UP, KEY_ESCAPE, false, false, false}};
    EXPECT_EQ(keys, expected);
  }
}

TEST_F(RealEvents, WindowNotificationsNeverComeBetweenAPressAndWhatFollowsIt) {
  // Two right-aligned fields, so the focus can move from 10 to 12.
  control_create_string(1, 10, 300, 40, 80, 20, "1.5", true);
  control_create_string(1, 12, 300, 70, 80, 20, "", true);
  struct Case {
    const char* name;
    bool press_taken_first;  // the program took the press before the notification came
    bool resize;             // the notification is a size change instead of a focus loss
    std::vector<int> expected;
  };
  // When the press is still waiting, the focus loss (EVENT_CONTROL) and the repaint go ahead of
  // it. When the press was already taken, the notification waits until after the move and the
  // release that finish it.
  const Case cases[] = {
      {"focus loss while the press waits", false, false, {EVENT_CONTROL, EVENT_REPAINT, EVENT_LEFT_DOWN, EVENT_LEFT_UP}},
      {"focus loss after the press was taken", true, false, {EVENT_MOUSE_MOVE, EVENT_LEFT_UP, EVENT_CONTROL, EVENT_REPAINT}},
      {"size change after the press was taken", true, true, {EVENT_MOUSE_MOVE, EVENT_LEFT_UP, EVENT_SIZE}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    control_set_focus(10);
    drain();
    QTest::mousePress(canvas(), Qt::LeftButton, {}, QPoint(5, 6));
    if (c.press_taken_first) ASSERT_EQ(event_poll(), EVENT_LEFT_DOWN);
    if (c.resize) {
      // Only the third case resizes, to 410 + 3 = 413 wide, which differs from the 400 the window
      // was opened with.
      window_resize(1, 410 + static_cast<int>(c.expected.size()), 300);
    } else {
      control_set_focus(12);
    }
    QMouseEvent move(QEvent::MouseMove, QPointF(9, 9), canvas()->mapToGlobal(QPointF(9, 9)), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    // The move is sent only in the cases where the press was taken first, and those are the ones
    // whose expected codes start with EVENT_MOUSE_MOVE.
    if (c.press_taken_first) QApplication::sendEvent(canvas(), &move);
    QTest::mouseRelease(canvas(), Qt::LeftButton, {}, QPoint(9, 9));
    EXPECT_EQ(drain_codes(), c.expected);
  }
}

TEST_F(RealEvents, RightButtonAndWheelReachTheWindowThroughControlsThatDoNotUseThem) {
  control_create_button(1, 11, 300, 70, 80, 20, "OK");
  control_create_editor(1, 13, 300, 100, 90, 60, 0, false);
  control_create_string(1, 10, 300, 170, 80, 20, "", true);
  QWidget* button = widget_at(1, 310, 75);
  QWidget* editor = top_of(1)->findChild<QPlainTextEdit*>();
  ASSERT_NE(editor, nullptr);
  auto wheel_on = [](QWidget* widget) {
    const QPoint at = widget->mapTo(widget->window(), widget->rect().center());
    QWheelEvent wheel(at, widget->window()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // Marked spontaneous and sent to the QWindow, the wheel goes the way desktop input does
    // instead of straight to one widget.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(widget->window()->windowHandle(), &wheel);
  };
  auto click_on = [](QWidget* widget, Qt::MouseButton button) {
    QTest::mouseClick(widget->window()->windowHandle(), button, {}, widget->mapTo(widget->window(), widget->rect().center()));
  };
  click_on(button, Qt::RightButton);
  click_on(button, Qt::LeftButton);
  wheel_on(button);
  wheel_on(top_of(1)->findChild<QToolBar*>());
  click_on(editor, Qt::RightButton);
  // The right click on the button reaches the window with id 0, while the left click reports
  // button 11. The wheel reaches the window from both the button and the toolbar. The right click
  // on the editor also reaches the window.
  const std::vector<Seen> expected = {{EVENT_RIGHT_DOWN, 1, 0, 0}, {EVENT_RIGHT_UP, 1, 0, 0}, {EVENT_CONTROL, 1, 11, 0},
                                      {EVENT_WHEEL, 1, 0, 0},      {EVENT_WHEEL, 1, 0, 0},    {EVENT_RIGHT_DOWN, 1, 0, 0},
                                      {EVENT_RIGHT_UP, 1, 0, 0}};
  EXPECT_EQ(drain(), expected);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "no edit menu of the toolkit";
  // Escape typed into a text field of any window is queued for that window.
  control_set_focus(10);
  drain();
  // Escape in the focused field is queued once as KEY_DOWN of KEY_ESCAPE; its release and the 5,
  // which goes into the field, queue nothing.
  QTest::keyClick(top_of(1)->windowHandle(), Qt::Key_Escape);
  QTest::keyClick(top_of(1)->windowHandle(), Qt::Key_5);
  ASSERT_EQ(event_poll(), EVENT_KEY_DOWN);
  EXPECT_EQ(event_get_word_param(), KEY_ESCAPE);
  EXPECT_EQ(drain(), std::vector<Seen>{});
  EXPECT_EQ(control_get_text(10), "5");
}

TEST_F(RealEvents, CloseBoxIsReportedAndTheWindowStays) {
  QCloseEvent close;
  QApplication::sendEvent(top_of(1), &close);
  // The close event is left unaccepted, so the window stays open and EVENT_CLOSE is queued.
  EXPECT_FALSE(close.isAccepted());
  EXPECT_EQ(drain(), (std::vector<Seen>{{EVENT_CLOSE, 1, 0, 0}}));
  EXPECT_TRUE(window_exists(1));
  EXPECT_TRUE(top_of(1)->isVisible());
}

TEST_F(RealEvents, MenuItemAndToolbarButtonOfOneNumberSendTheSameEvent) {
  QMenuBar* bar = top_of(1)->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  // The first item of the first menu is Open, number 5, which is also the toolbar button's number.
  QAction* open = bar->actions().front()->menu()->actions().front();
  ASSERT_EQ(open->text(), QString("Open"));
  open->trigger();
  QToolBar* toolbar = top_of(1)->findChild<QToolBar*>();
  ASSERT_NE(toolbar, nullptr);
  toolbar->actions().front()->trigger();
  EXPECT_EQ(drain(), (std::vector<Seen>{{EVENT_MENU, 1, 5, 0}, {EVENT_MENU, 1, 5, 0}}));
}

TEST_F(RealEvents, FocusLossComesFirstThenRepaintThenTheClick) {
  control_create_string(1, 10, 300, 40, 80, 20, "1.5", true);
  control_create_button(1, 11, 300, 70, 80, 20, "OK");
  control_set_focus(10);
  EXPECT_EQ(control_get_focus(), 10);
  drain();
  QTest::mouseClick(widget_at(1, 310, 75), Qt::LeftButton);
  const std::vector<Seen> expected = {
      {EVENT_CONTROL, 1, 10, CONTROL_FOCUS_LOST}, {EVENT_REPAINT, 1, 0, 0}, {EVENT_CONTROL, 1, 11, 0}};
  EXPECT_EQ(drain(), expected);
  // A click on a control that does not take the focus moves nothing.
  control_set_focus(10);
  drain();
  QTest::mouseClick(canvas(), Qt::LeftButton);
  EXPECT_EQ(drain(), (std::vector<Seen>{{EVENT_LEFT_DOWN, 1, 0, 0}, {EVENT_LEFT_UP, 1, 0, 0}}));
  // Typing into the field sends no key events of the main window.
  QTest::keyClick(widget_at(1, 310, 45), Qt::Key_Delete);
  QTest::keyClick(widget_at(1, 310, 45), Qt::Key_5);
  EXPECT_EQ(drain(), std::vector<Seen>{});
  EXPECT_EQ(control_get_text(10), "1.55") << "the caret stands at the end of the text given the focus";
  // Removing the field with the focus sends nothing.
  control_remove(10);
  EXPECT_EQ(drain(), std::vector<Seen>{});
}

TEST_F(RealEvents, ControlClicksAndChoices) {
  control_create_checkbox(1, 20, 300, 100, 80, 20, "x");
  control_create_dropdown(1, 21, 300, 130, 80, 20);
  dropdown_add(21, "a");
  dropdown_add(21, "b");
  QTest::mouseClick(widget_at(1, 305, 110), Qt::LeftButton, {}, QPoint(5, 10));
  EXPECT_EQ(control_get_state(20), 1);
  auto* list = static_cast<QComboBox*>(widget_at(1, 305, 135));
  emit list->activated(1);
  const auto seen = drain();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], (Seen{EVENT_CONTROL, 1, 20, 0}));
  EXPECT_EQ(seen[1], (Seen{EVENT_CONTROL, 1, 21, 0}));
}

TEST_F(RealEvents, HyperlinkAndOptionClicks) {
  control_create_hyperlink(1, 40, 300, 40, 90, 20, "www.example.org");
  control_create_option(1, 41, 300, 70, 90, 20, "a", 1);
  QWidget* link = widget_at(1, 305, 45);
  EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_TRUE(link->font().underline());
  QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), link->mapToGlobal(QPointF(2, 2)));
  QApplication::sendEvent(link, &enter);
  EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(Qt::blue));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(link, &leave);
  EXPECT_NE(link->palette().color(QPalette::WindowText), QColor(Qt::blue));
  QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(3, 3));
  QTest::mouseClick(widget_at(1, 305, 75), Qt::LeftButton, {}, QPoint(5, 10));
  EXPECT_EQ(drain(), (std::vector<Seen>{{EVENT_CONTROL, 1, 40, 0}, {EVENT_CONTROL, 1, 41, 0}}));
  EXPECT_EQ(control_get_state(41), 1);
}

TEST_F(RealEvents, FileRequesterPatternsAndTheChosenOne) {
  {
    TimedAnswers answer("the save requester", [] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog || !dialog->isVisible()) return false;
      EXPECT_EQ(dialog->windowTitle(), QString("Save picture"));
      EXPECT_EQ(dialog->nameFilters(), (QStringList{"BMP (*.bmp)", "JPEG (*.jpg *.jpeg)", "PNG (*.png)"}));
      EXPECT_EQ(dialog->selectedNameFilter(), QString("JPEG (*.jpg *.jpeg)"));
      dialog->selectNameFilter("PNG (*.png)");
      dialog->selectFile("/tmp/veskaro_requester_test.png");
      static_cast<QDialog*>(dialog)->accept();
      return true;
    });
    EXPECT_EQ(requester_save_file("Save picture", "/tmp/", "BMP|*.bmp|JPEG|*.jpg;*.jpeg|PNG|*.png", 1),
              "/tmp/veskaro_requester_test.png");
    EXPECT_EQ(requester_selected_pattern(), 2);
  }
  TimedAnswers cancel("the open requester", [] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return false;
    dialog->close();
    return true;
  });
  EXPECT_EQ(requester_open_file("Open", "/tmp/", "Sheets|*.vsk", 0), "");
}

TEST_F(RealEvents, WaitBlocksUntilAnEventArrivesAndNestedWaitsShareTheQueue) {
  // The second item of the File menu is Save, number 6.
  QAction* save = top_of(1)->findChild<QMenuBar*>()->actions().front()->menu()->actions().at(1);
  // The trigger comes after 30 ms, so event_wait really has to block until then.
  QTimer::singleShot(30, [save] { save->trigger(); });
  EXPECT_EQ(event_wait(), EVENT_MENU);
  EXPECT_EQ(event_get_source_id(), 6);
  // An inner loop takes what it waits for; the outer loop goes on with what follows.
  save->trigger();
  QCloseEvent close;
  QApplication::sendEvent(top_of(1), &close);
  save->trigger();
  EXPECT_EQ(event_wait(), EVENT_MENU);  // outer
  int inner = 0;
  while ((inner = event_wait()) != EVENT_CLOSE) {
  }
  EXPECT_EQ(event_wait(), EVENT_MENU);  // outer again
  EXPECT_EQ(event_poll(), EVENT_NONE);
  // Once the queue is empty, the source id reads 0.
  EXPECT_EQ(event_get_source_id(), 0);
}

// What another program offers in a drag.
struct DragOffer {
  const char* name;
  std::function<void(QMimeData&)> fill;
  Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
};

// A drag enters the main window, moves and is dropped, as the desktop delivers it, with the
// source's preferred action Move; returns what the window told the source at the move and at
// the drop (IgnoreAction for a refusal).
std::pair<Qt::DropAction, Qt::DropAction> drag_onto_main_window(const DragOffer& offer) {
  QMimeData data;
  offer.fill(data);
  // The source proposes Move whenever it allows it, and otherwise Copy.
  const Qt::DropAction proposed = offer.actions & Qt::MoveAction ? Qt::MoveAction : Qt::CopyAction;
  QDragEnterEvent enter(QPoint(10, 40), offer.actions, &data, Qt::LeftButton, Qt::NoModifier);
  enter.setDropAction(proposed);
  QApplication::sendEvent(top_of(1), &enter);
  QDragMoveEvent move(QPoint(12, 42), offer.actions, &data, Qt::LeftButton, Qt::NoModifier);
  move.setDropAction(proposed);
  // The move starts out accepted if the enter was, as it does when the desktop delivers a drag.
  move.setAccepted(enter.isAccepted());
  QApplication::sendEvent(top_of(1), &move);
  QDropEvent drop(QPointF(12, 42), offer.actions, &data, Qt::LeftButton, Qt::NoModifier);
  drop.setDropAction(proposed);
  QApplication::sendEvent(top_of(1), &drop);
  return {move.isAccepted() ? move.dropAction() : Qt::IgnoreAction,
          drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction};
}

// When the drag comes: while the main loop waits (event_wait_taking_drops), while another loop
// waits (event_wait), or while the main loop waits with a click or a mouse move queued that it
// has not taken yet.
enum class DropTime { MAIN_LOOP_WAITS, OTHER_LOOP_WAITS, MAIN_LOOP_WAITS_CLICK_QUEUED, MAIN_LOOP_WAITS_MOVE_QUEUED };

// The main window takes a drop with the copy action whatever the source proposes, and only when
// the main loop's wait would take it next; a file list only when it names one file of this
// machine, as the file system names it; text as far as Windows-1252 holds it. Everything else
// is refused, and no EVENT_DROP is queued for it.
TEST_F(RealEvents, DropsAreCopiesTakenOnlyByTheMainLoopsWait) {
  // Drops have to be enabled for the window before any drag is accepted.
  window_enable_drops(1);
  auto text = [](const char* utf8) { return [utf8](QMimeData& d) { d.setText(QString::fromUtf8(utf8)); }; };
  auto urls = [](std::vector<const char*> encoded) {
    return [encoded](QMimeData& d) {
      QList<QUrl> list;
      for (const char* u : encoded) list.push_back(QUrl::fromEncoded(u));
      d.setUrls(list);
    };
  };
  struct Case {
    DragOffer offer;
    DropTime when;
    int format;  // 0: refused
    std::string text;
    // Text is judged by its format while the drag moves (it is read only when dropped), so empty
    // text looks taken until the drop.
    bool shown_taken_while_moving = false;
  };
  const DropTime MAIN = DropTime::MAIN_LOOP_WAITS;
  // Outside Windows-1252, the CJK character becomes '?' while the euro sign stays. Escaped UTF-8
  // in a file name is decoded, and escaped bytes that are not UTF-8 stay as raw bytes. A source
  // that forbids copying is refused, because the window always takes a copy. A drop is refused
  // when the other loop waits or a click is queued, but a queued move does not stop it.
  const std::vector<Case> cases = {
      {{"text", text("Fitting \u00B0C \u4E2D \u20AC")}, MAIN, DROP_TEXT, "Fitting \u00B0C ? \u20AC"},
      {{"text offered as copy only", text("Fitting"), Qt::CopyAction}, MAIN, DROP_TEXT, "Fitting"},
      {{"a file", urls({"file:///tmp/%C5%81%C3%B3d%C5%BA.txt"})}, MAIN, DROP_FILES, "/tmp/\u0141\u00F3d\u017A.txt"},
      {{"a file named in bytes that are no UTF-8", urls({"file:///tmp/%E9t%E9.txt"})}, MAIN, DROP_FILES,
       "/tmp/\xE9t\xE9.txt"},
      {{"a file of this host", urls({"file://localhost/tmp/a.txt"})}, MAIN, DROP_FILES, "/tmp/a.txt"},
      {{"two files", urls({"file:///tmp/a.txt", "file:///tmp/b.txt"})}, MAIN, 0, ""},
      {{"a web address", urls({"http://example.com/sheet.txt"})}, MAIN, 0, ""},
      {{"a file of another host", urls({"file://elsewhere.example/tmp/a.txt"})}, MAIN, 0, ""},
      {{"a picture", [](QMimeData& d) { d.setImageData(QImage(4, 4, QImage::Format_RGB32)); }}, MAIN, 0, ""},
      {{"no text", text("")}, MAIN, 0, "", true},
      {{"text that may only be moved", text("Fitting"), Qt::MoveAction}, MAIN, 0, ""},
      {{"text", text("Fitting")}, DropTime::OTHER_LOOP_WAITS, 0, ""},
      {{"text", text("Fitting")}, DropTime::MAIN_LOOP_WAITS_CLICK_QUEUED, 0, ""},
      {{"text", text("Fitting")}, DropTime::MAIN_LOOP_WAITS_MOVE_QUEUED, DROP_TEXT, "Fitting"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.offer.name) + " when " + std::to_string(static_cast<int>(c.when)));
    std::pair<Qt::DropAction, Qt::DropAction> told{};
    int step = 0;
    // The drag comes while the loop waits; the close box then ends the wait should the drop queue
    // nothing.
    platform_testing::set_idle_hook([&] {
      if (step++ == 0) {
        if (c.when == DropTime::MAIN_LOOP_WAITS_CLICK_QUEUED) QTest::mouseClick(canvas(), Qt::LeftButton);
        if (c.when == DropTime::MAIN_LOOP_WAITS_MOVE_QUEUED) QTest::mouseMove(canvas(), QPoint(20, 20));
        told = drag_onto_main_window(c.offer);
      } else {
        QCloseEvent close;
        QApplication::sendEvent(top_of(1), &close);
      }
    });
    std::vector<int> codes{c.when == DropTime::OTHER_LOOP_WAITS ? event_wait() : event_wait_taking_drops()};
    // The hook is removed before polling so no further drag or close is sent.
    platform_testing::set_idle_hook({});
    for (int code = event_poll(); code != EVENT_NONE; code = event_poll()) codes.push_back(code);
    const Qt::DropAction expected = c.format != 0 ? Qt::CopyAction : Qt::IgnoreAction;
    EXPECT_EQ(told.first, c.shown_taken_while_moving ? Qt::CopyAction : expected)
        << "told while the pointer is over the window";
    EXPECT_EQ(told.second, expected) << "told at the drop";
    // Exactly one EVENT_DROP is queued for a taken drop, and none for a refused one.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), EVENT_DROP), c.format != 0 ? 1 : 0);
    if (c.format == 0) continue;
    EXPECT_EQ(drop_format(), c.format);
    EXPECT_EQ(drop_get_text(), c.text);
    // A file drop lists the one path, which is also its text; a text drop lists no files.
    EXPECT_EQ(drop_get_files(), c.format == DROP_FILES ? std::vector<std::string>{c.text} : std::vector<std::string>{});
  }
}

TEST_F(RealEvents, DisabledWindowsTakeNoInputAndOwnedWindowsStayUsable) {
  // Window 2 is owned by window 1 and holds button 3002.
  window_open_owned(2, 0, 0, 200, 100, "message", WINDOW_CAPTION | WINDOW_CENTRED, 1);
  control_create_button(2, 3002, 10, 10, 60, 20, "OK");
  window_set_disabled(1, true);
  EXPECT_TRUE(window_is_disabled(1));
  EXPECT_FALSE(window_is_disabled(2));
  QCloseEvent close;
  QApplication::sendEvent(top_of(1), &close);
  QTest::mouseClick(canvas(), Qt::LeftButton);
  QTest::mouseClick(widget_at(2, 15, 15), Qt::LeftButton);
  // While window 1 is disabled, its close box and canvas queue nothing, but the button in owned
  // window 2 still reports.
  EXPECT_EQ(drain(), (std::vector<Seen>{{EVENT_CONTROL, 2, 3002, 0}}));
  window_set_disabled(1, false);
  EXPECT_FALSE(window_is_disabled(1));
  // An owned window goes with its owner.
  window_close(1);
  EXPECT_FALSE(window_exists(2));
  // The owned window's controls go along with it.
  EXPECT_FALSE(control_exists(3002));
}

TEST_F(RealEvents, ActivationAndForeground) {
  window_open(2, 500, 50, 200, 100, "second", WINDOW_CAPTION);
  window_activate(2);
  ASSERT_TRUE(QTest::qWaitForWindowActive(top_of(2)));
  EXPECT_EQ(window_get_foreground(), 2);
  window_activate(1);
  ASSERT_TRUE(QTest::qWaitForWindowActive(top_of(1)));
  EXPECT_EQ(window_get_foreground(), 1);
  bool activated = false;
  // Activation events are left in the queue by drain, so the test looks among them for the one for
  // window 1.
  for (int code = event_poll(); code != EVENT_NONE; code = event_poll()) {
    if (code == EVENT_ACTIVATE && event_get_source_window() == 1) activated = true;
  }
  EXPECT_TRUE(activated);
}

class Geometry : public ::testing::Test {
 protected:
  void TearDown() override {
    window_close(3);
    window_close(1);
  }
};

TEST_F(Geometry, AWindowReopenedAtItsReadBackPositionDoesNotCreep) {
  window_open(3, 120, 140, 320, 180, "data", WINDOW_CAPTION | WINDOW_CLOSE_BOX);
  EXPECT_EQ(window_get_left(3), 120);
  EXPECT_EQ(window_get_top(3), 140);
  EXPECT_EQ(window_get_inner_width(3), 320);
  EXPECT_EQ(window_get_inner_height(3), 180);
  // Three rounds of reading the position and inner size and reopening with them must give back the
  // first numbers each time, so the getters use the same convention as window_open.
  for (int round = 0; round < 3; ++round) {
    const int x = window_get_left(3), y = window_get_top(3);
    const int w = window_get_inner_width(3), h = window_get_inner_height(3);
    window_close(3);
    window_open(3, x, y, w, h, "data", WINDOW_CAPTION | WINDOW_CLOSE_BOX);
    EXPECT_EQ(window_get_left(3), 120);
    EXPECT_EQ(window_get_top(3), 140);
    EXPECT_EQ(window_get_inner_width(3), 320);
    EXPECT_EQ(window_get_inner_height(3), 180);
  }
}

TEST_F(Geometry, MainWindowHeightIncludesItsMenuBarAndCentring) {
  window_open(1, 10, 20, 840, 620, "main", WINDOW_CAPTION | WINDOW_SIZABLE);
  menu_bar_begin(1, 1);
  menu_title("File");
  menu_item(5, "Open");
  menu_bar_end();
  // The inner height is still 620 after the menu bar is added.
  EXPECT_EQ(window_get_inner_height(1), 620);
  EXPECT_EQ(window_get_inner_width(1), 840);
  window_resize(1, 900, 700);
  EXPECT_EQ(window_get_inner_height(1), 700);
  EXPECT_FALSE(window_is_maximised(1));
  window_open_owned(3, 0, 0, 100, 60, "centred", WINDOW_CAPTION | WINDOW_CENTRED, 1);
  // A centred owned window is placed in its owner: 10 + (900 - 100) / 2 = 410 and 20 + (700 - 60)
  // / 2 = 340.
  EXPECT_EQ(window_get_left(3), 10 + (900 - 100) / 2);
  EXPECT_EQ(window_get_top(3), 20 + (700 - 60) / 2);
  window_set_title(3, "T");
  EXPECT_EQ(top_of(3)->windowTitle(), QString("T"));
  EXPECT_NE(window_get_handle(3), 0u);
  // An unknown window has handle 0 and inner width 0.
  EXPECT_EQ(window_get_handle(99), 0u);
  EXPECT_EQ(window_get_inner_width(99), 0);
}

}  // namespace
}  // namespace veskaro
