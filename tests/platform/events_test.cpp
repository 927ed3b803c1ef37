// The event mapping from real toolkit events, nested waits, owners and enable state, and the
// geometry read back in the convention the windows were opened with.
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QWheelEvent>

#include "platform/platform.h"

namespace veskaro {
namespace {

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
  const int menu = top->findChild<QMenuBar*>() ? top->findChild<QMenuBar*>()->height() : 0;
  return top->childAt(x, y + menu);
}

// Everything queued, in order, with activation and size events left out.
std::vector<Seen> drain() {
  std::vector<Seen> seen;
  for (int code = event_poll(); code != EVENT_NONE; code = event_poll()) {
    if (code == EVENT_ACTIVATE || code == EVENT_SIZE) continue;
    seen.push_back({code, event_get_source_window(), event_get_source_id(), event_get_subkind()});
  }
  return seen;
}

// Every code queued, in order, activation left out.
std::vector<int> drain_codes() {
  std::vector<int> codes;
  for (int code = event_poll(); code != EVENT_NONE; code = event_poll()) {
    if (code != EVENT_ACTIVATE) codes.push_back(code);
  }
  return codes;
}

class RealEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    script_end();
    window_open(1, 40, 50, 400, 300, "main", WINDOW_CAPTION | WINDOW_CLOSE_BOX | WINDOW_SIZABLE);
    menu_bar_begin(1, 1);
    menu_title("File");
    menu_item(5, "Open");
    menu_item(6, "Save");
    menu_bar_end();
    toolbar_create(1, 1);
    toolbar_add_button(1, 5, TOOLBAR_IMAGE_OPEN);
    screen_open_in_window(1, 0, 30, 285, 229);
    ASSERT_TRUE(QTest::qWaitForWindowActive(top_of(1)));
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

TEST_F(RealEvents, MouseOnTheCanvasGivesButtonCodesAndPositionsBelowTheMenuBar) {
  QTest::mousePress(canvas(), Qt::LeftButton, {}, QPoint(5, 6));
  EXPECT_EQ(window_get_cursor_x(1), 5);
  EXPECT_EQ(window_get_cursor_y(1), 36);
  EXPECT_EQ(window_get_cursor_x(2), -1);
  QTest::mouseRelease(canvas(), Qt::LeftButton, {}, QPoint(5, 6));
  QTest::mousePress(canvas(), Qt::RightButton, {}, QPoint(7, 7));
  QTest::mouseRelease(canvas(), Qt::RightButton, {}, QPoint(7, 7));
  QTest::mousePress(canvas(), Qt::MiddleButton, {}, QPoint(7, 7));
  QTest::mouseRelease(canvas(), Qt::MiddleButton, {}, QPoint(7, 7));
  QMouseEvent move(QEvent::MouseMove, QPointF(20, 21), canvas()->mapToGlobal(QPointF(20, 21)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(canvas(), &move);
  EXPECT_EQ(window_get_cursor_x(1), 20);
  EXPECT_EQ(window_get_cursor_y(1), 51);
  // Shift held during a click counts even when its press went to another program.
  QTest::mousePress(canvas(), Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 6));
  EXPECT_TRUE(keyboard_is_key_down(KEY_SHIFT));
  QTest::mouseRelease(canvas(), Qt::LeftButton, {}, QPoint(5, 6));
  EXPECT_FALSE(keyboard_is_key_down(KEY_SHIFT));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(top_of(1), &leave);
  EXPECT_EQ(window_get_cursor_x(1), -1);
  EXPECT_EQ(window_get_cursor_y(1), -1);
  const std::vector<Seen> expected = {{EVENT_LEFT_DOWN, 1, 0, 0},  {EVENT_LEFT_UP, 1, 0, 0},
                                      {EVENT_RIGHT_DOWN, 1, 0, 0}, {EVENT_RIGHT_UP, 1, 0, 0},
                                      {EVENT_MIDDLE_DOWN, 1, 0, 0}, {EVENT_MIDDLE_UP, 1, 0, 0},
                                      {EVENT_MOUSE_MOVE, 1, 0, 0}, {EVENT_LEFT_DOWN, 1, 0, 0},
                                      {EVENT_LEFT_UP, 1, 0, 0}};
  EXPECT_EQ(drain(), expected);
}

TEST_F(RealEvents, LabelsLetClicksThroughAndOtherControlsKeepThem) {
  control_create_label(1, 30, 300, 40, 80, 20, "label");
  control_create_frame(1, 31, 300, 100, 90, 60, "frame");
  QTest::mouseClick(widget_at(1, 310, 45), Qt::LeftButton, {}, QPoint(3, 4));
  EXPECT_EQ(window_get_cursor_x(1), 303);
  EXPECT_EQ(window_get_cursor_y(1), 44);
  QTest::mouseClick(widget_at(1, 310, 130), Qt::RightButton, {}, QPoint(5, 30));
  statusbar_create(1, 1, {100, -1});
  QTest::mouseClick(widget_at(1, 200, 5), Qt::LeftButton);   // toolbar beside its buttons
  QTest::mouseClick(widget_at(1, 10, 270), Qt::LeftButton);  // status bar
  const std::vector<Seen> expected = {{EVENT_LEFT_DOWN, 1, 0, 0},
                                      {EVENT_LEFT_UP, 1, 0, 0},
                                      {EVENT_RIGHT_DOWN, 1, 0, 0},
                                      {EVENT_RIGHT_UP, 1, 0, 0}};
  EXPECT_EQ(drain(), expected);
}

TEST_F(RealEvents, SizeAndWindowStateChanges) {
  window_resize(1, 420, 310);
  EXPECT_EQ(drain_codes(), (std::vector<int>{EVENT_SIZE}));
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
    EXPECT_EQ(static_cast<std::int16_t>((event_get_word_param() >> 16) & 0xFFFF), delta);
  }
}

TEST_F(RealEvents, KeysAreRecordedAndQueuedForTheMainWindow) {
  QTest::keyPress(top_of(1), Qt::Key_Shift);
  EXPECT_TRUE(keyboard_is_key_down(KEY_SHIFT));
  QTest::keyRelease(top_of(1), Qt::Key_Shift);
  EXPECT_FALSE(keyboard_is_key_down(KEY_SHIFT));
  QTest::keyPress(top_of(1), Qt::Key_Delete);
  EXPECT_TRUE(keyboard_is_key_down(KEY_DELETE));
  QTest::keyRelease(top_of(1), Qt::Key_Delete);
  keyboard_escape_pressed_since_last_query();
  QTest::keyClick(top_of(1), Qt::Key_Escape);
  EXPECT_FALSE(keyboard_is_key_down(KEY_ESCAPE));
  EXPECT_TRUE(keyboard_escape_pressed_since_last_query());
  EXPECT_FALSE(keyboard_escape_pressed_since_last_query());
  std::vector<std::pair<int, std::int64_t>> keys;
  for (int code = event_poll(); code != EVENT_NONE; code = event_poll()) {
    if (code == EVENT_KEY_DOWN || code == EVENT_KEY_UP) keys.emplace_back(code, event_get_word_param());
  }
  const std::vector<std::pair<int, std::int64_t>> expected = {
      {EVENT_KEY_DOWN, KEY_SHIFT}, {EVENT_KEY_UP, KEY_SHIFT},   {EVENT_KEY_DOWN, KEY_DELETE},
      {EVENT_KEY_UP, KEY_DELETE},  {EVENT_KEY_DOWN, KEY_ESCAPE}, {EVENT_KEY_UP, KEY_ESCAPE}};
  EXPECT_EQ(keys, expected);
}

TEST_F(RealEvents, CloseBoxIsReportedAndTheWindowStays) {
  QCloseEvent close;
  QApplication::sendEvent(top_of(1), &close);
  EXPECT_FALSE(close.isAccepted());
  EXPECT_EQ(drain(), (std::vector<Seen>{{EVENT_CLOSE, 1, 0, 0}}));
  EXPECT_TRUE(window_exists(1));
  EXPECT_TRUE(top_of(1)->isVisible());
}

TEST_F(RealEvents, MenuItemAndToolbarButtonOfOneNumberSendTheSameEvent) {
  QMenuBar* bar = top_of(1)->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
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
  QTimer::singleShot(50, [] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QString("Save picture"));
    EXPECT_EQ(dialog->nameFilters(),
              (QStringList{"BMP (*.bmp)", "JPEG (*.jpg *.jpeg)", "PNG (*.png)"}));
    EXPECT_EQ(dialog->selectedNameFilter(), QString("JPEG (*.jpg *.jpeg)"));
    dialog->selectNameFilter("PNG (*.png)");
    dialog->selectFile("/tmp/veskaro_requester_test.png");
    static_cast<QDialog*>(dialog)->accept();
  });
  EXPECT_EQ(requester_save_file("Save picture", "/tmp/", "BMP|*.bmp|JPEG|*.jpg;*.jpeg|PNG|*.png", 1),
            "/tmp/veskaro_requester_test.png");
  EXPECT_EQ(requester_selected_pattern(), 2);
  QTimer::singleShot(50, [] { QApplication::activeModalWidget()->close(); });
  EXPECT_EQ(requester_open_file("Open", "/tmp/", "Sheets|*.vsk", 0), "");
}

TEST_F(RealEvents, WaitBlocksUntilAnEventArrivesAndNestedWaitsShareTheQueue) {
  QAction* save = top_of(1)->findChild<QMenuBar*>()->actions().front()->menu()->actions().at(1);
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
  EXPECT_EQ(event_get_source_id(), 0);
}

// A drag enters the main window and is dropped, as the desktop delivers it.
void drop_on_main_window(QMimeData* data) {
  QDragEnterEvent enter(QPoint(10, 40), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(top_of(1), &enter);
  ASSERT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(10, 40), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(top_of(1), &drop);
}

TEST_F(RealEvents, DropsOfTextAndFiles) {
  window_enable_drops(1);
  QMimeData text;
  text.setText(QString::fromUtf8("Fitting \u00B0C \u4E2D"));
  drop_on_main_window(&text);
  EXPECT_EQ(drain(), (std::vector<Seen>{{EVENT_DROP, 1, 0, 0}}));
  EXPECT_EQ(drop_format(), DROP_TEXT);
  EXPECT_EQ(drop_get_text(), "Fitting \u00B0C ?");
  QMimeData files;
  files.setUrls({QUrl::fromLocalFile("/tmp/a.vsk"), QUrl::fromLocalFile("/tmp/b.vsk")});
  drop_on_main_window(&files);
  EXPECT_EQ(drain(), (std::vector<Seen>{{EVENT_DROP, 1, 0, 0}}));
  EXPECT_EQ(drop_format(), DROP_FILES);
  EXPECT_EQ(drop_get_files(), (std::vector<std::string>{"/tmp/a.vsk", "/tmp/b.vsk"}));
  EXPECT_EQ(drop_get_text(), "/tmp/a.vsk\n/tmp/b.vsk");
}

TEST_F(RealEvents, DisabledWindowsTakeNoInputAndOwnedWindowsStayUsable) {
  window_open_owned(2, 0, 0, 200, 100, "message", WINDOW_CAPTION | WINDOW_CENTRED, 1);
  control_create_button(2, 3002, 10, 10, 60, 20, "OK");
  window_set_disabled(1, true);
  EXPECT_TRUE(window_is_disabled(1));
  EXPECT_FALSE(window_is_disabled(2));
  QCloseEvent close;
  QApplication::sendEvent(top_of(1), &close);
  QTest::mouseClick(canvas(), Qt::LeftButton);
  QTest::mouseClick(widget_at(2, 15, 15), Qt::LeftButton);
  EXPECT_EQ(drain(), (std::vector<Seen>{{EVENT_CONTROL, 2, 3002, 0}}));
  window_set_disabled(1, false);
  EXPECT_FALSE(window_is_disabled(1));
  // An owned window goes with its owner.
  window_close(1);
  EXPECT_FALSE(window_exists(2));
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
  EXPECT_EQ(window_get_inner_height(1), 620);
  EXPECT_EQ(window_get_inner_width(1), 840);
  window_resize(1, 900, 700);
  EXPECT_EQ(window_get_inner_height(1), 700);
  EXPECT_FALSE(window_is_maximised(1));
  window_open_owned(3, 0, 0, 100, 60, "centred", WINDOW_CAPTION | WINDOW_CENTRED, 1);
  EXPECT_EQ(window_get_left(3), 10 + (900 - 100) / 2);
  EXPECT_EQ(window_get_top(3), 20 + (700 - 60) / 2);
  window_set_title(3, "T");
  EXPECT_EQ(top_of(3)->windowTitle(), QString("T"));
  EXPECT_NE(window_get_handle(3), 0u);
  EXPECT_EQ(window_get_handle(99), 0u);
  EXPECT_EQ(window_get_inner_width(99), 0);
}

}  // namespace
}  // namespace veskaro
