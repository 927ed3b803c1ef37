#pragma once
// Fixture of the tests that drive the whole program with real toolkit input: the real main
// window (canvas, palette, toolbar, menu bar, status bar) at the start view (840 x 620, 40 pixels
// per cell, scroll 1522, 1654), the platform layer in its normal mode (no script), offscreen.
//
// Input goes in as the desktop delivers it: mouse and key events enter through the window-system
// window of a program window (QTest's QWindow overloads), so the toolkit routes them to the widget
// under the mouse or with the focus, through every event filter on the way. Input is given as
// bursts: everything in one burst happens before the program takes the next event, so a press
// and its release in one burst are a fast click (both queued together); the same two in two
// bursts are a slow one. `run` runs the main loop and hands the program the next burst whenever
// it waits for input (also inside a nested loop: a data window, a dialog, carrying); when no burst
// is left, the run stops right there, in whatever loop was waiting.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/commands.h"
#include "app/dialogs.h"
#include "app/event_loop.h"
#include "app/language.h"
#include "app/menus.h"
#include "app/messages.h"
#include "app/model/keys.h"
#include "app/model/model.h"
#include "app/settings.h"
#include "app/startup.h"
#include "datawindow/data_window.h"
#include "editing/editing.h"
#include "files/item_list.h"
#include "files/save_question.h"
#include "platform/platform.h"
#include "platform/platform_testing.h"
#include "test_support.h"
#include "view/view.h"

namespace veskaro {

// Input handed to the program while it waits: whatever one burst sends happens at once.
using Burst = std::function<void()>;

class RealInputTest : public ::testing::Test {
 public:
  // Thrown by the idle hook when every burst has been delivered and the program waits again.
  struct InputDrained {};

  void SetUp() override {
    folder_ = start_test_program("veskaro_realinput_", screen());
    data_window_x = data_window_y = 0;
    screen_present(WIN_MAIN);
    script_end();  // from here on only real input drives the program
    window_activate(WIN_MAIN);
    ASSERT_TRUE(QTest::qWaitForWindowActive(top(WIN_MAIN)));
    run({});  // what start-up queued
  }

  void TearDown() override {
    platform_testing::set_idle_hook({});
    for (int w : {WIN_ITEM_LIST, WIN_PALETTE_GROUPS, WIN_OPTIONS, WIN_MESSAGE, WIN_PROMPT_REQUIRED,
                  WIN_PROMPT_HELPFUL, WIN_DATA, WIN_SAVE_QUESTION, WIN_MAIN})
      if (window_exists(w)) window_close(w);
    for (int code = event_poll(); code != EVENT_NONE; code = event_poll()) {
    }
    // Every window, picture and menu goes while the toolkit is fully alive: a popup menu that
    // was shown has a native window that must not outlive the toolkit's end.
    platform_shutdown();
    program_ended = false;
    std::filesystem::remove_all(folder_);
  }

  // --- running the program ----------------------------------------------------------------------

  // Runs the main loop, handing over one burst each time the program waits with nothing queued,
  // until the program waits and no burst is left.
  static void run(std::vector<Burst> bursts) {
    std::deque<Burst> left(bursts.begin(), bursts.end());
    platform_testing::set_idle_hook([&left] {
      if (left.empty()) throw InputDrained{};
      Burst next = std::move(left.front());
      left.pop_front();
      next();
    });
    try {
      for (;;) main_loop_pass();
    } catch (const InputDrained&) {
    }
    platform_testing::set_idle_hook({});
  }

  // --- where things are -------------------------------------------------------------------------

  static QWidget* top(int window) { return platform_testing::window_widget(window); }
  static QWindow* handle(int window) { return platform_testing::window_handle(window); }

  // A point of a window's inner area (the program's mouse coordinates) in the coordinates of its
  // window-system window.
  static QPoint in_window(int window, QPoint inner) {
    QWidget* area = platform_testing::inner_widget(window);
    return area->mapTo(top(window), inner);
  }
  // The centre of a widget in the coordinates of its window-system window.
  static QPoint centre_of(QWidget* widget) { return widget->mapTo(widget->window(), widget->rect().center()); }

  // A point inside cell (x, y) of the sheet as it is drawn at the current view, in the main
  // window's inner area: the canvas starts 30 pixels below its top. The point lies a third of a
  // cell below the cell's top edge and in the middle across.
  static QPoint in_cell(int x, int y) {
    const double c = cell_size_px;
    return {static_cast<int>(x * c + c / 2) - scroll_x, static_cast<int>(y * c + c / 3) + CANVAS_TOP - scroll_y};
  }
  // A point of the palette margin in the narrow gap left of the palette buttons.
  static QPoint in_palette_margin() { return {window_inner_width - PALETTE_MARGIN + 1, 200}; }

  // --- input as the desktop delivers it (each call is one real event) -----------------------------

  static void press(int window, QPoint inner, Qt::MouseButton button = Qt::LeftButton,
                    Qt::KeyboardModifiers modifiers = {}) {
    QTest::mousePress(handle(window), button, modifiers, in_window(window, inner));
  }
  static void release(int window, QPoint inner, Qt::MouseButton button = Qt::LeftButton,
                      Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseRelease(handle(window), button, modifiers, in_window(window, inner));
  }
  static void move(int window, QPoint inner) { QTest::mouseMove(handle(window), in_window(window, inner)); }
  // Press and release on a widget's centre (a control, a palette button, a menu bar title).
  static void press_widget(QWidget* widget, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mousePress(widget->window()->windowHandle(), button, {}, centre_of(widget));
  }
  static void release_widget(QWidget* widget, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseRelease(widget->window()->windowHandle(), button, {}, centre_of(widget));
  }
  static void wheel(int window, QPoint inner, int delta) {
    const QPoint at = in_window(window, inner);
    QWheelEvent event(at, top(window)->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // As from the desktop (spontaneous): a widget that does not take it offers it to its parent.
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(handle(window), &event);
  }
  static void key_press(int window, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyPress(handle(window), key, modifiers);
  }
  static void key_release(int window, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyRelease(handle(window), key, modifiers);
  }
  // The window manager makes a window the active one (as it does on a click into it).
  static void activate(int window) {
    top(window)->activateWindow();
    QApplication::processEvents();
  }
  // A menu item chosen as a person does: a click on the menu's title in the menu bar, a click on
  // each submenu on the way, then a click on the item.
  static void choose_menu_item(int item) {
    QAction* action = platform_testing::menu_item_action(item);
    ASSERT_NE(action, nullptr);
    std::vector<QMenu*> chain;
    for (auto* menu = qobject_cast<QMenu*>(action->parent()); menu; menu = qobject_cast<QMenu*>(menu->parent()))
      chain.insert(chain.begin(), menu);
    ASSERT_FALSE(chain.empty());
    QWidget* bar = chain.front()->parentWidget();
    auto* menubar = qobject_cast<QMenuBar*>(bar);
    ASSERT_NE(menubar, nullptr);
    const QPoint title = menubar->actionGeometry(chain.front()->menuAction()).center();
    QTest::mouseClick(menubar->window()->windowHandle(), Qt::LeftButton, {}, menubar->mapTo(menubar->window(), title));
    for (std::size_t i = 0; i < chain.size(); ++i) {
      QMenu* menu = chain[i];
      ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
      QAction* next = i + 1 < chain.size() ? chain[i + 1]->menuAction() : action;
      QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {}, menu->actionGeometry(next).center());
    }
  }

  // --- bursts for the tables ----------------------------------------------------------------------

  static Burst click_at(QPoint inner, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {}) {
    return [=] {
      press(WIN_MAIN, inner, button, mods);
      release(WIN_MAIN, inner, button, mods);
    };
  }
  static Burst press_at(QPoint inner, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {}) {
    return [=] { press(WIN_MAIN, inner, button, mods); };
  }
  static Burst release_at(QPoint inner, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {}) {
    return [=] { release(WIN_MAIN, inner, button, mods); };
  }
  static Burst move_to(QPoint inner) {
    return [=] { move(WIN_MAIN, inner); };
  }
  // A click on the centre of a control (a palette button, a push button of a dialog).
  static Burst click_control(int control, Qt::MouseButton button = Qt::LeftButton) {
    return [control, button] {
      QWidget* widget = platform_testing::control_widget(control);
      ASSERT_NE(widget, nullptr) << "control " << control;
      press_widget(widget, button);
      release_widget(widget, button);
    };
  }
  // A key pressed and released in a window.
  static Burst key_click(int window, Qt::Key key) {
    return [window, key] {
      key_press(window, key);
      key_release(window, key);
    };
  }
  // A menu item chosen through its menus.
  static Burst menu(int item) {
    return [item] { choose_menu_item(item); };
  }
  // The window manager makes the main window the active one.
  static Burst activate_main() {
    return [] { activate(WIN_MAIN); };
  }

  // --- the sheet ----------------------------------------------------------------------------------

  static void put(int x, int y, int code) { ASSERT_TRUE(write_component_footprint(x, y, code)); }
  static int code_at(int x, int y) { return flow_sheet_grid[x][y]; }
  static bool selected(int x, int y) { return component_data.get(x, y, FIELD_SELECTION_MARK) == KEY_SELECTED; }

 protected:
  // The available area of the desktop the program starts on (empty: the tests' usual desktop).
  virtual QRect screen() const { return {}; }

  std::filesystem::path folder_;
};

}  // namespace veskaro
