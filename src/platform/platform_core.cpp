// Start and end, the event queue, scripted input, keyboard and mouse state, windows.

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QFont>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMargins>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSysInfo>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>

#include "platform/platform_internal.h"
#include "platform/platform_testing.h"

namespace veskaro {
namespace detail {

std::map<int, WindowRecord> windows;
bool shutting_down = false;
bool closing_window = false;

namespace {

struct Event {
  int code = 0;
  int window = 0;
  int source_id = 0;
  int subkind = 0;
  std::int64_t word = 0;
  QPoint mouse;  // where the mouse was when the event happened (screen coordinates)
  int keys = 0;  // the keys and buttons held then (KeyState bits)
  int escape_press = 0;  // the press of Escape held then (its number), 0 when none
};

QApplication* application = nullptr;
int saved_argc = 0;
std::vector<std::string> saved_args;
std::vector<char*> saved_argv;
std::string first_parameter;

std::deque<Event> queue;
Event current;

// The program's main window: every other window opened while it exists stays above it.
constexpr int MAIN_WINDOW = 1;

// Keys from the layer's own record of presses and releases.
bool shift_down = false;
bool escape_down = false;
bool delete_down = false;
bool escape_latch = false;
// Presses of Escape are numbered; those up to escape_forgotten do not count as held (an Escape
// that closed a menu or pressed a dialog's button, or one the program chose to forget).
int escape_presses = 0;
int escape_forgotten = 0;
constexpr QPoint MOUSE_OUTSIDE(-100000, -100000);
QPoint last_mouse_global = MOUSE_OUTSIDE;
Qt::MouseButtons buttons_held;  // as the last mouse event said

// The keys and buttons held, as bits.
enum KeyState { HELD_SHIFT = 1, HELD_DELETE = 4, HELD_LEFT = 8, HELD_RIGHT = 16, HELD_MIDDLE = 32 };

int keys_held_now() {
  return (shift_down ? HELD_SHIFT : 0) | (delete_down ? HELD_DELETE : 0) |
         (buttons_held.testFlag(Qt::LeftButton) ? HELD_LEFT : 0) |
         (buttons_held.testFlag(Qt::RightButton) ? HELD_RIGHT : 0) |
         (buttons_held.testFlag(Qt::MiddleButton) ? HELD_MIDDLE : 0);
}

// A press of the program's mouse codes whose release has not been queued yet (0 when none).
int held_press = 0;
// Window notifications that came while such a press was already taken; queued after its release.
std::deque<Event> held_back;

// Scripted mode.
bool scripted = false;
std::deque<ScriptEntry> script;
int script_taken = 0;
ScriptEntry script_input;  // the entry taken last; holds mouse and keys
int scripted_foreground = 0;  // see script_set_foreground
constexpr int DIALOG_FONT_POINTS = 8;
int empty_script_polls = 0;    // event_poll calls on an empty script in a row
constexpr int MAX_EMPTY_SCRIPT_POLLS = 100000;
std::deque<std::pair<std::string, int>> requester_answers;
std::string last_url;
std::function<void()> idle_hook;  // tests: feeds input when the queue runs empty

// Drops.
int last_drop_format = 0;
std::string last_drop_text;
std::vector<std::string> last_drop_files;
// True while the program waits in event_wait_taking_drops: only then is a drop carried out.
bool taking_drops = false;

int windows_key_code(int qt_key) {
  if (qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) return qt_key;
  if (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9) return qt_key;
  if (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F24) return 112 + (qt_key - Qt::Key_F1);
  switch (qt_key) {
    case Qt::Key_Shift: return KEY_SHIFT;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return KEY_ESCAPE;
    case Qt::Key_Delete: return KEY_DELETE;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return: return 13;
    case Qt::Key_Enter: return 13;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Minus: return 109;
    default: return 0;
  }
}

// The control of the inner area under a position of it (nullptr over the canvas or nothing).
QWidget* control_at(WindowRecord& record, QPoint position) {
  QWidget* hit = record.client->childAt(position);
  while (hit && hit->parentWidget() != record.client.data()) hit = hit->parentWidget();
  return hit == record.canvas.data() ? nullptr : hit;
}

// The multi-line editor control that an object is, or whose viewport it is.
QPlainTextEdit* editor_of(QObject* object) {
  if (!object->isWidgetType()) return nullptr;
  auto* editor = qobject_cast<QPlainTextEdit*>(object);
  if (!editor) editor = qobject_cast<QPlainTextEdit*>(object->parent());
  return editor && control_number_of(editor) != 0 ? editor : nullptr;
}

// True for the widgets whose mouse input is the window's own: the inner area and the canvas.
// (The inner area covers the whole window below the menu bar, so what reaches the top-level
// widget itself was passed on by a child that did not take it.)
bool is_background(QObject* object, WindowRecord& record) {
  return object == record.client.data() || object == record.canvas.data();
}

// True when a mouse event reached the inner area only because the control under the mouse
// did not take it, so that it is not the window's. Labels and frames let clicks through to the
// window, as static controls do. Buttons use the left button only; the right and middle buttons
// reach the window through them (a right click on a palette button is a right click into the
// palette margin). Every other control (toolbar and status bar among them) keeps its clicks.
bool passed_on_by_a_control(QObject* object, WindowRecord& record, const QMouseEvent* event) {
  if (object != record.client.data()) return false;
  QWidget* hit = control_at(record, event->position().toPoint());
  if (!hit || qobject_cast<QLabel*>(hit) || qobject_cast<QGroupBox*>(hit)) return false;
  return !(qobject_cast<QAbstractButton*>(hit) && event->type() != QEvent::MouseMove &&
           event->button() != Qt::LeftButton);
}

std::pair<int, WindowRecord*> window_of_object(QObject* object) {
  if (!object->isWidgetType()) return {0, nullptr};
  QWidget* top = static_cast<QWidget*>(object)->window();
  const int number = window_number_of(top);
  if (number == 0) return {0, nullptr};
  return {number, find_window(number)};
}

// True for the top-level widget of one of the program's windows.
bool is_program_window(QObject* object) {
  return object->isWidgetType() && static_cast<QWidget*>(object)->isWindow() && window_of_object(object).first;
}

int mouse_code(QEvent::Type type, Qt::MouseButton button) {
  const bool down = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
  switch (button) {
    case Qt::LeftButton: return down ? EVENT_LEFT_DOWN : EVENT_LEFT_UP;
    case Qt::RightButton: return down ? EVENT_RIGHT_DOWN : EVENT_RIGHT_UP;
    case Qt::MiddleButton: return down ? EVENT_MIDDLE_DOWN : EVENT_MIDDLE_UP;
    default: return 0;
  }
}

// The number of the Escape press held now, 0 when Escape is up.
int escape_press_now() { return escape_down ? escape_presses : 0; }

// Notes a key's press or release. A new press of Escape latches when it counts for the program;
// one that does not count is forgotten at once.
void record_key(int key, bool down, bool counts) {
  if (key == KEY_SHIFT) shift_down = down;
  if (key == KEY_DELETE) delete_down = down;
  if (key == KEY_ESCAPE) {
    if (down && !escape_down) {
      ++escape_presses;
      if (counts) {
        escape_latch = true;
      } else {
        escape_forgotten = escape_presses;
      }
    }
    escape_down = down;
  }
}

void end_press_without_release(int release);

// What a drop on a window gives the program: DROP_FILES with the paths of the files, DROP_TEXT
// with the text, or format 0 when the program does not take it.
struct TakenDrop {
  int format = 0;
  std::string text;
  std::vector<std::string> files;
};
TakenDrop taken_drop(const WindowRecord& record, const QDropEvent* event, bool dropped);

// Turns the toolkit's events into the program's events.
class EventMapper : public QObject {
 public:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (shutting_down) return false;
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove: return mouse(object, static_cast<QMouseEvent*>(event));
      case QEvent::Wheel: return wheel(object, static_cast<QWheelEvent*>(event));
      case QEvent::KeyPress:
      case QEvent::KeyRelease: return key(object, static_cast<QKeyEvent*>(event));
      case QEvent::FocusOut: focus_out(object, static_cast<QFocusEvent*>(event)); return false;
      case QEvent::Close: return close(object, event);
      case QEvent::Resize: resize(object); return false;
      case QEvent::Move: moved(object); return false;
      case QEvent::WindowStateChange: state_change(object, static_cast<QWindowStateChangeEvent*>(event)); return false;
      case QEvent::WindowActivate: activate(object); return false;
      case QEvent::WindowDeactivate:
        // The window lost the keyboard: releases typed elsewhere never reach it.
        if (is_program_window(object)) shift_down = escape_down = delete_down = false;
        return false;
      case QEvent::ContextMenu: return editor_of(object) != nullptr;
      case QEvent::DragEnter:
      case QEvent::DragMove: return drag(object, static_cast<QDragMoveEvent*>(event));
      case QEvent::Drop: return drop(object, static_cast<QDropEvent*>(event));
      case QEvent::Enter:
        // Where the mouse came in, also over a control: a move that a control reports for its
        // window on entering takes its position from here.
        if (window_of_object(object).first)
          last_mouse_global = static_cast<QEnterEvent*>(event)->globalPosition().toPoint();
        return false;
      case QEvent::Leave:
        // The mouse left one of the windows: it is outside every inner area until it comes back.
        if (is_program_window(object)) last_mouse_global = MOUSE_OUTSIDE;
        return false;
      case QEvent::ApplicationDeactivate:
        // Releases that happen while another program has the keyboard never reach us.
        shift_down = escape_down = delete_down = false;
        return false;
      default: return false;
    }
  }

 private:
  const QEvent* last_key_event = nullptr;
  std::uint64_t last_key_stamp = 0;
  int last_key_type = 0;
  int last_key_code = 0;

  bool mouse(QObject* object, QMouseEvent* event) {
    // Menus and dialogs of the toolkit see releases of presses made on the program's windows.
    buttons_held = event->buttons();
    auto [number, record] = window_of_object(object);
    if (!record) return false;
    last_mouse_global = event->globalPosition().toPoint();
    shift_down = event->modifiers().testFlag(Qt::ShiftModifier);
    if (!record->top->isEnabled() && is_background(object, *record)) {
      // A disabled window sends no mouse codes; a release dropped here still ends its press.
      if (event->type() == QEvent::MouseButtonRelease)
        end_press_without_release(mouse_code(event->type(), event->button()));
      return true;
    }
    if (editor_right_button(object, event, number)) return true;
    if (!is_background(object, *record)) return false;
    if (passed_on_by_a_control(object, *record, event)) return false;
    int code = EVENT_MOUSE_MOVE;
    if (event->type() != QEvent::MouseMove) code = mouse_code(event->type(), event->button());
    if (code != 0) queue_event(code, number);
    return true;
  }

  // The right button in a multi-line editor belongs to the window (which shows its own popup
  // menu); the editor neither moves its caret nor shows the toolkit's edit menu for it.
  bool editor_right_button(QObject* object, QMouseEvent* event, int number) {
    if (event->type() == QEvent::MouseMove || event->button() != Qt::RightButton) return false;
    if (!editor_of(object)) return false;
    queue_event(event->type() == QEvent::MouseButtonRelease ? EVENT_RIGHT_UP : EVENT_RIGHT_DOWN, number);
    return true;
  }

  // Wheel turns that no control takes (buttons, the toolbar and the status bar let them through)
  // reach the window wherever the mouse is over it.
  bool wheel(QObject* object, QWheelEvent* event) {
    auto [number, record] = window_of_object(object);
    if (!record || !is_background(object, *record)) return false;
    last_mouse_global = event->globalPosition().toPoint();
    const int delta = event->angleDelta().y();
    if (delta == 0) return true;
    const std::uint16_t high = static_cast<std::uint16_t>(static_cast<std::int16_t>(delta));
    queue_event(EVENT_WHEEL, number, 0, 0, static_cast<std::int64_t>(high) << 16);
    return true;
  }

  // Returns true when the key was a dialog key of its window, which then takes it.
  bool key(QObject* object, QKeyEvent* event) {
    // The desktop hands a key event to the toolkit's window object first, which passes the same
    // event on to the widget with the focus: only what reaches a widget counts.
    if (!object->isWidgetType()) return false;
    // A key event that no widget takes is offered to the parents again; count it once.
    if (event == last_key_event && event->timestamp() == last_key_stamp && event->type() == last_key_type &&
        event->key() == last_key_code)
      return false;
    last_key_event = event;
    last_key_stamp = event->timestamp();
    last_key_type = event->type();
    last_key_code = event->key();
    const int code = windows_key_code(event->key());
    const bool down = event->type() == QEvent::KeyPress;
    if (event->isAutoRepeat() && !down) return false;
    auto [number, record] = window_of_object(object);
    // A dialog key presses its button; an Escape that did so is the dialog's, as one that closes
    // one of the toolkit's menus or dialogs is theirs: neither is "pressed" for the program's loops.
    const bool dialog_key = down && record && press_dialog_key(number, *record, event);
    record_key(code, down, number != 0 && !dialog_key);
    // Every other key tells whether Shift is held (its release may have gone to another program).
    if (code != KEY_SHIFT) shift_down = event->modifiers().testFlag(Qt::ShiftModifier);
    if (number == 0) return false;
    if (dialog_key) return true;
    // Escape ends the data window and a dragged block wherever it is typed, also in a text
    // field: its press is queued for its window, so that a loop waiting for input sees it at once.
    const QWidget* focus = QApplication::focusWidget();
    const bool typing = focus && (qobject_cast<const QLineEdit*>(focus) || qobject_cast<const QPlainTextEdit*>(focus));
    if (code == KEY_ESCAPE && down && (typing || number != 1)) {
      queue_event(EVENT_KEY_DOWN, number, 0, 0, code);
      return false;
    }
    // Typing into a text field is the field's business, not the main window's.
    if (typing) return false;
    if (number == 1 && code != 0) queue_event(down ? EVENT_KEY_DOWN : EVENT_KEY_UP, 1, 0, 0, code);
    return false;
  }

  // Return, keypad Enter and Escape in a window with dialog keys: the key presses the button the
  // window names for it (Return the focused push button first), or acts as the close box. Returns
  // false for every other key and where the window names nothing for it; Return in a multi-line
  // editor begins a new line there.
  static bool press_dialog_key(int number, WindowRecord& record, const QKeyEvent* event) {
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    int target = WINDOW_KEY_NONE;
    if (event->key() == Qt::Key_Escape) {
      target = record.cancel_button;
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      if (qobject_cast<const QPlainTextEdit*>(QApplication::focusWidget())) return false;
      target = record.default_button;
      if (target != WINDOW_KEY_NONE) {
        if (const int focused = focused_push_button(number)) target = focused;
      }
    }
    if (target == WINDOW_KEY_NONE) return false;
    // A held key repeats its press; it pressed the button once already.
    if (event->isAutoRepeat()) return true;
    if (target == WINDOW_KEY_CLOSE) {
      if (record.top->isEnabled()) queue_event(EVENT_CLOSE, number);
    } else {
      click_push_button(number, target);
    }
    return true;
  }

  void focus_out(QObject* object, QFocusEvent* event) {
    if (closing_window || event->reason() == Qt::PopupFocusReason) return;
    if (!object->isWidgetType()) return;
    const QWidget* widget = static_cast<QWidget*>(object);
    if (!is_string_control(widget)) return;
    auto [number, record] = window_of_object(object);
    if (!record) return;
    queue_event(EVENT_CONTROL, number, control_number_of(widget), CONTROL_FOCUS_LOST);
    queue_event(EVENT_REPAINT, number);
  }

  bool close(QObject* object, QEvent* event) {
    auto [number, record] = window_of_object(object);
    if (!record || object != record->top.data()) return false;
    event->ignore();
    if (record->top->isEnabled()) queue_event(EVENT_CLOSE, number);
    return true;
  }

  void resize(QObject* object) {
    auto [number, record] = window_of_object(object);
    if (!record || object != record->top.data()) return;
    layout_window(*record);
    const QSize size = record->top->size();
    if (size != record->last_size) {
      record->last_size = size;
      if (record->top->isVisible()) queue_event(EVENT_SIZE, number);
    }
    // Whoever made the size, the window stays on its screen.
    if (record->top->isVisible()) keep_on_screen_soon(number);
  }

  // The first move after a window manager framed a window tells its real frame: the window is
  // fitted to the screen again with it (it was opened with a frame of usual size assumed).
  void moved(QObject* object) {
    auto [number, record] = window_of_object(object);
    // (While a window is being shown, window_open_owned fits it itself.)
    if (!record || object != record->top.data() || !record->top->isVisible() || !learn_frame(*record)) return;
    keep_on_screen_soon(number, true);
  }

  void state_change(QObject* object, QWindowStateChangeEvent* event) {
    auto [number, record] = window_of_object(object);
    if (!record || object != record->top.data()) return;
    const Qt::WindowStates now = record->top->windowState();
    if (now & Qt::WindowMinimized) {
      queue_event(EVENT_MINIMIZE, number);
    } else if (now & Qt::WindowMaximized) {
      queue_event(EVENT_MAXIMIZE, number);
    } else if (event->oldState() & (Qt::WindowMinimized | Qt::WindowMaximized)) {
      queue_event(EVENT_RESTORE, number);
    }
  }

  void activate(QObject* object) {
    auto [number, record] = window_of_object(object);
    if (!record || object != record->top.data() || closing_window) return;
    queue_event(EVENT_ACTIVATE, number);
    if (!record->top->isEnabled()) hand_on_activation();
  }

  // A window that a dialog disabled was brought to the front (a click on it, the desktop's
  // window list): the dialog, the newest window still enabled, takes the keyboard back, so that
  // it stays in front and Return and Escape reach it.
  static void hand_on_activation() {
    QPointer<QWidget> newest;
    long newest_order = -1;
    for (auto& [number, other] : windows) {
      if (other.top && other.top->isVisible() && other.top->isEnabled() && other.opened > newest_order) {
        newest = other.top;
        newest_order = other.opened;
      }
    }
    if (!newest) return;
    QTimer::singleShot(0, newest.data(), [newest] {
      if (!newest || !newest->isVisible() || !newest->isEnabled()) return;
      newest->raise();
      newest->activateWindow();
    });
  }

  // Drags over a window that takes drops are answered here, the drop itself too; see
  // taken_drop for what is taken. A drop is taken with the copy action, so that the program
  // that offered it never deletes what was dragged; what is refused is refused already while
  // the pointer is over the window, so that the pointer shows it.
  bool drag(QObject* object, QDragMoveEvent* event) {
    auto [number, record] = window_of_object(object);
    if (!record || !record->drops) return false;
    if (taken_drop(*record, event, false).format != 0) {
      event->setDropAction(Qt::CopyAction);
      event->accept();
    } else {
      event->ignore();
    }
    return true;
  }

  bool drop(QObject* object, QDropEvent* event) {
    auto [number, record] = window_of_object(object);
    if (!record || !record->drops) return false;
    TakenDrop taken = taken_drop(*record, event, true);
    if (taken.format == 0) {
      event->setDropAction(Qt::IgnoreAction);
      event->ignore();
      return true;
    }
    last_drop_format = taken.format;
    last_drop_text = std::move(taken.text);
    last_drop_files = std::move(taken.files);
    event->setDropAction(Qt::CopyAction);
    event->accept();
    queue_event(EVENT_DROP, number);
    return true;
  }
};

EventMapper* mapper = nullptr;

[[noreturn]] void fail_empty_script(const char* wait) {
  std::string message = std::string(wait) + " on an empty script after " + std::to_string(script_taken) +
                        " entr" + (script_taken == 1 ? "y" : "ies");
  if (script_taken > 0) {
    message += " (last: code " + std::to_string(script_input.code) + ", window " +
               std::to_string(script_input.window) + ", id " + std::to_string(script_input.source_id) + ")";
  }
  throw ScriptExhausted(message);
}

void take_script_entry() {
  const ScriptEntry entry = script.front();
  script.pop_front();
  ++script_taken;
  script_input = entry;
  if (entry.escape) escape_latch = true;
  if (entry.input_control != 0 && control_exists(entry.input_control)) {
    if (entry.input_text) control_set_text(entry.input_control, *entry.input_text);
    if (entry.input_state) control_set_state(entry.input_control, *entry.input_state);
    if (entry.input_selection) dropdown_select(entry.input_control, *entry.input_selection);
  }
  current = Event{entry.code, entry.window, entry.source_id, entry.subkind, entry.word_param};
}

int take_queued() {
  current = queue.front();
  queue.pop_front();
  return current.code;
}

// Where the mouse was and which keys were held for the event being handled: as at that event
// while later input waits in the queue, as they are now once the program has caught up.
QPoint mouse_for_current_event() { return queue.empty() ? last_mouse_global : current.mouse; }
int keys_for_current_event() { return queue.empty() ? keys_held_now() : current.keys; }
int escape_press_for_current_event() { return queue.empty() ? escape_press_now() : current.escape_press; }

// Brings a window to the front; the off-screen platform has no stacking order to change.
void raise_window(QWidget* top) {
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) top->raise();
}


// Window notifications: they tell the program about its windows, not what the user did.
bool is_notification(const Event& event) {
  switch (event.code) {
    case EVENT_SIZE:
    case EVENT_REPAINT:
    case EVENT_ACTIVATE:
    case EVENT_MINIMIZE:
    case EVENT_MAXIMIZE:
    case EVENT_RESTORE: return true;
    case EVENT_CONTROL: return event.subkind == CONTROL_FOCUS_LOST;
    default: return false;
  }
}

// The path of a file address as the file system names it (its bytes, percent escapes decoded),
// or "" when the address names no file of this machine: another scheme (http, ftp and the like)
// or another host.
std::string local_path_of(const QUrl& url) {
  if (!url.isValid() || url.scheme() != QLatin1String("file")) return "";
  const QString host = url.host();
  if (!host.isEmpty() && host != QLatin1String("localhost") &&
      host.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) != 0)
    return "";
  const QByteArray path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
  return std::string(path.constData(), static_cast<std::size_t>(path.size()));
}

// Input that may start something before a drop queued after it is taken (a press, a key, a click
// on a control, a menu item, a close box, another drop): what the program does for it may run a
// loop of its own. Notifications, moves and releases start nothing.
bool may_start_something(const Event& event) {
  switch (event.code) {
    case EVENT_LEFT_DOWN:
    case EVENT_RIGHT_DOWN:
    case EVENT_MIDDLE_DOWN:
    case EVENT_KEY_DOWN:
    case EVENT_MENU:
    case EVENT_CLOSE:
    case EVENT_DROP: return true;
    case EVENT_CONTROL: return event.subkind != CONTROL_FOCUS_LOST;
    default: return false;
  }
}

// A drop is carried out only by the main loop's wait (event_wait_taking_drops), and only when it
// comes to that wait before anything else that may start something. At any other time (a dialog,
// a data window or carrying runs a loop of its own, or the program is busy) it is refused. A file list is taken when it names exactly one file and that file is local (the
// program opens one dropped file); text when there is some. Anything else is refused. While the
// drag only moves over the window (`dropped` false) text is judged by its format alone: reading
// it would fetch it from its program at every move, and it may be large.
TakenDrop taken_drop(const WindowRecord& record, const QDropEvent* event, bool dropped) {
  TakenDrop taken;
  if (scripted || !taking_drops || !record.top->isEnabled()) return taken;
  if (!(event->possibleActions() & Qt::CopyAction)) return taken;
  if (std::any_of(queue.begin(), queue.end(), may_start_something)) return taken;
  const QMimeData* data = event->mimeData();
  if (!data) return taken;
  if (data->hasUrls()) {
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1) return taken;
    std::string path = local_path_of(urls.front());
    if (path.empty()) return taken;
    taken.format = DROP_FILES;
    taken.text = path;
    taken.files.push_back(std::move(path));
    return taken;
  }
  if (data->hasText()) {
    if (dropped) taken.text = through_cp1252(data->text());
    if (!dropped || !taken.text.empty()) taken.format = DROP_TEXT;
  }
  return taken;
}

int release_of(int press) {
  switch (press) {
    case EVENT_LEFT_DOWN: return EVENT_LEFT_UP;
    case EVENT_RIGHT_DOWN: return EVENT_RIGHT_UP;
    case EVENT_MIDDLE_DOWN: return EVENT_MIDDLE_UP;
    default: return 0;
  }
}

void release_held_back() {
  while (!held_back.empty()) {
    queue.push_back(held_back.front());
    held_back.pop_front();
  }
}

Qt::MouseButton button_of(int press) {
  switch (press) {
    case EVENT_LEFT_DOWN: return Qt::LeftButton;
    case EVENT_RIGHT_DOWN: return Qt::RightButton;
    case EVENT_MIDDLE_DOWN: return Qt::MiddleButton;
    default: return Qt::NoButton;
  }
}

// Ends the press held open by a release that will not be queued: what was held back for it goes
// out now instead of waiting for the next input.
void end_press_without_release(int release) {
  if (held_press == 0 || release != release_of(held_press)) return;
  held_press = 0;
  release_held_back();
}

// The press held open is over once its button is up, also when its release never reached the
// queue (dropped on a disabled window, taken by one of the toolkit's menus).
void end_press_if_released() {
  if (held_press != 0 && !buttons_held.testFlag(button_of(held_press)))
    end_press_without_release(release_of(held_press));
}

}  // namespace

// The loops read "the event after the press" as the user's next step (a move, the release), so
// nothing the desktop says about the windows may come between a press and the input that
// follows it: a notification that arrives while a press waits in the queue goes before the
// press; one that arrives after the program took the press waits for the release (or for any
// other input that is not a mouse move).
void queue_event(int code, int window, int source_id, int subkind, std::int64_t word) {
  if (scripted || shutting_down) return;
  const Event event{code, window, source_id, subkind, word, last_mouse_global, keys_held_now(), escape_press_now()};
  if (held_press != 0 && is_notification(event)) {
    auto press = std::find_if(queue.rbegin(), queue.rend(), [](const Event& e) { return e.code == held_press; });
    if (press != queue.rend()) {
      queue.insert(std::next(press).base(), event);
    } else {
      held_back.push_back(event);
    }
    return;
  }
  const bool ends_press = held_press != 0 && code != EVENT_MOUSE_MOVE;
  if (ends_press && code != release_of(held_press)) release_held_back();
  queue.push_back(event);
  if (ends_press) {
    if (code == release_of(held_press)) release_held_back();
    held_press = 0;
  }
  if (release_of(code) != 0) held_press = code;
}

WindowRecord* find_window(int window) {
  auto it = windows.find(window);
  if (it == windows.end()) return nullptr;
  if (!it->second.top) {
    windows.erase(it);
    return nullptr;
  }
  return &it->second;
}

int window_number_of(const QWidget* top) {
  if (!top) return 0;
  for (auto& [number, record] : windows) {
    if (record.top.data() == top) return number;
  }
  return 0;
}

QWidget* client_of(int window) {
  WindowRecord* record = find_window(window);
  return record ? record->client.data() : nullptr;
}

void layout_window(WindowRecord& record) {
  if (!record.top) return;
  const int menu = menubar_height(record);
  apply_least_size(record);
  const int width = record.top->width();
  const int height = record.top->height();
  if (record.menubar) record.menubar->setGeometry(0, 0, width, menu);
  const int inner = std::max(0, height - menu);
  if (record.client) record.client->setGeometry(0, menu, width, inner);
  if (record.toolbar) record.toolbar->setGeometry(0, 0, width, 28);
  if (record.statusbar) {
    // The canvas ends 41 pixels above the reported bottom; the status bar fills what remains.
    const int status = menu > 0 ? std::max(16, 41 - menu) : 21;
    record.statusbar->setGeometry(0, inner - status, std::max(0, width - record.statusbar_right_margin), status);
  }
}

void CanvasWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!front.isNull()) painter.drawImage(0, 0, front);
}

}  // namespace detail

using namespace detail;

// ---------------------------------------------------------------------------------------------
// Start and end
// ---------------------------------------------------------------------------------------------

void platform_init(int argc, char** argv) {
  if (application) return;
  if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  }
  saved_args.clear();
  for (int i = 0; i < argc; ++i) saved_args.emplace_back(argv[i] ? argv[i] : "");
  if (saved_args.empty()) saved_args.emplace_back("veskaro");
  saved_argv.clear();
  for (auto& arg : saved_args) saved_argv.push_back(arg.data());
  saved_argv.push_back(nullptr);
  saved_argc = static_cast<int>(saved_args.size());
  first_parameter = argc > 1 && argv[1] ? argv[1] : "";
  application = new QApplication(saved_argc, saved_argv.data());
  QApplication::setQuitOnLastWindowClosed(false);
  // The program's windows place their controls at fixed pixel positions sized for a small dialog
  // font; the desktop's larger default would cut the labels off.
  QFont font = QApplication::font();
  font.setPointSize(DIALOG_FONT_POINTS);
  QApplication::setFont(font);
  // Registered after the toolkit's own globals exist, so the windows go before them. The
  // application object itself stays until the process ends: some of the toolkit's globals that
  // come into being later (input devices) must not outlive it.
  std::atexit([] { platform_shutdown(); });
  mapper = new EventMapper;
  application->installEventFilter(mapper);
  shutting_down = false;
}

void platform_shutdown() {
  if (!application) return;
  shutting_down = true;
  std::vector<int> numbers;
  for (auto& [number, record] : windows) numbers.push_back(number);
  // Owned windows first, so an owner never goes before its windows.
  for (auto it = numbers.rbegin(); it != numbers.rend(); ++it) window_close(*it);
  windows.clear();
  free_all_pictures();
  forget_all_menus();
  queue.clear();
  held_back.clear();
  held_press = 0;
  current = Event{};
  // The application object and its event mapping stay: the layer remains usable afterwards.
  shutting_down = false;
}

std::string platform_program_path() {
  return from_qstring(QCoreApplication::applicationFilePath());
}

std::string platform_first_parameter() { return first_parameter; }

void platform_sleep(int milliseconds) {
  if (scripted) {
    QCoreApplication::processEvents();
    return;
  }
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < milliseconds) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const qint64 left = milliseconds - timer.elapsed();
    if (left > 0) QThread::msleep(static_cast<unsigned long>(std::min<qint64>(left, 5)));
  }
}

void platform_open_url(const std::string& url) {
  if (scripted) {
    last_url = url;
    return;
  }
  QDesktopServices::openUrl(QUrl(to_qstring(url)));
}

// ---------------------------------------------------------------------------------------------
// Events
// ---------------------------------------------------------------------------------------------

int event_wait() {
  if (scripted) {
    QCoreApplication::processEvents();
    if (script.empty()) fail_empty_script("event_wait");
    take_script_entry();
    return current.code;
  }
  while (queue.empty()) {
    if (idle_hook) {
      QCoreApplication::processEvents();
      end_press_if_released();
      if (queue.empty()) idle_hook();
      continue;
    }
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    end_press_if_released();
  }
  return take_queued();
}

int event_wait_taking_drops() {
  // Cleared however the wait ends (a test's input may end it with an exception).
  struct Taking {
    Taking() { taking_drops = true; }
    ~Taking() { taking_drops = false; }
  } taking;
  return event_wait();
}

int event_poll() {
  if (scripted) {
    QCoreApplication::processEvents();
    if (script.empty()) {
      current = Event{};
      // A loop that polls an empty script for ever would hang the test: after this many empty
      // polls in a row it fails like a wait on an empty script.
      if (++empty_script_polls >= MAX_EMPTY_SCRIPT_POLLS) {
        empty_script_polls = 0;
        fail_empty_script("event_poll (polled for ever)");
      }
      return EVENT_NONE;
    }
    empty_script_polls = 0;
    take_script_entry();
    return current.code;
  }
  QCoreApplication::processEvents();
  end_press_if_released();
  if (queue.empty()) {
    current = Event{};
    return EVENT_NONE;
  }
  return take_queued();
}

int event_get_source_window() { return current.window; }
int event_get_source_id() { return current.source_id; }
int event_get_subkind() { return current.subkind; }
std::int64_t event_get_word_param() { return current.word; }
int event_get_wheel_delta() {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>((current.word >> 16) & 0xFFFF));
}

// ---------------------------------------------------------------------------------------------
// Keyboard and mouse
// ---------------------------------------------------------------------------------------------

bool keyboard_is_key_down(int key) {
  if (scripted) {
    if (key == KEY_SHIFT) return script_input.shift;
    if (key == KEY_ESCAPE) return script_input.escape;
    if (key == KEY_DELETE) return script_input.del;
    if (key == KEY_LEFT_BUTTON) return script_input.left_button;
    if (key == KEY_RIGHT_BUTTON) return script_input.right_button;
    if (key == KEY_MIDDLE_BUTTON) return script_input.middle_button;
    return false;
  }
  const int held = keys_for_current_event();
  switch (key) {
    case KEY_SHIFT: return held & HELD_SHIFT;
    case KEY_ESCAPE: return escape_press_for_current_event() > escape_forgotten;
    case KEY_DELETE: return held & HELD_DELETE;
    case KEY_LEFT_BUTTON: return held & HELD_LEFT;
    case KEY_RIGHT_BUTTON: return held & HELD_RIGHT;
    case KEY_MIDDLE_BUTTON: return held & HELD_MIDDLE;
    default: return false;
  }
}

bool keyboard_escape_pressed_since_last_query() {
  const bool pressed = escape_latch;
  escape_latch = false;
  return pressed;
}

void keyboard_forget_escape() {
  escape_latch = false;
  escape_forgotten = escape_presses;
  if (scripted) script_input.escape = false;
}

namespace {
QPoint cursor_in_window(int window) {
  if (scripted) {
    if (window != script_input.mouse_window || !find_window(window)) return {-1, -1};
    return {script_input.mouse_x, script_input.mouse_y};
  }
  WindowRecord* record = find_window(window);
  if (!record || !record->client) return {-1, -1};
  // The position the events said (also for simulated input), not the pointer's.
  const QPoint local = record->client->mapFromGlobal(mouse_for_current_event());
  if (!record->client->rect().contains(local)) return {-1, -1};
  return local;
}
}  // namespace

int window_get_cursor_x(int window) { return cursor_in_window(window).x(); }
int window_get_cursor_y(int window) { return cursor_in_window(window).y(); }

// ---------------------------------------------------------------------------------------------
// Windows
// ---------------------------------------------------------------------------------------------

void window_open(int window, int x, int y, int inner_width, int inner_height, const std::string& title,
                 int flags) {
  window_open_owned(window, x, y, inner_width, inner_height, title, flags, 0);
}

void window_open_owned(int window, int x, int y, int inner_width, int inner_height, const std::string& title,
                       int flags, int owner) {
  if (find_window(window)) window_close(window);
  inner_width = std::max(1, inner_width);
  inner_height = std::max(1, inner_height);
  // A sizable window opens no larger than its screen can show whole.
  const QMargins frame = expected_frame(nullptr);
  const QSize asked(inner_width, inner_height);
  if (flags & WINDOW_SIZABLE) {
    const QSize fitting = asked.boundedTo(largest_inner_size(screen_area(nullptr), frame));
    inner_width = fitting.width();
    inner_height = fitting.height();
  }

  // The window the desktop keeps this one above: the owner the program names, else the main
  // window while it exists. Only a dialog or tool window names it to the window manager (an
  // X11 desktop writes WM_TRANSIENT_FOR for those alone), so every such window is a dialog.
  int keeper = find_window(owner) ? owner : 0;
  if (keeper == 0 && window != MAIN_WINDOW && find_window(MAIN_WINDOW)) keeper = MAIN_WINDOW;

  auto* top = new QWidget(nullptr);
  Qt::WindowFlags window_flags = (keeper != 0 ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint;
  if (flags & WINDOW_TOOL) window_flags |= Qt::Tool;
  if (flags & WINDOW_CAPTION) window_flags |= Qt::WindowTitleHint;
  if (flags & WINDOW_CLOSE_BOX) window_flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (flags & WINDOW_MINMAX_BOXES) window_flags |= Qt::WindowMinMaxButtonsHint;
  top->setWindowFlags(window_flags);
  top->setWindowTitle(to_qstring(title));
  top->setMouseTracking(true);
  top->resize(inner_width, inner_height);
  if (!(flags & WINDOW_SIZABLE)) top->setFixedSize(inner_width, inner_height);

  auto* client = new QWidget(top);
  client->setMouseTracking(true);
  client->setGeometry(0, 0, inner_width, inner_height);

  WindowRecord& record = windows[window];
  record = WindowRecord{};
  record.top = top;
  record.client = client;
  record.owner = find_window(owner) ? owner : 0;
  record.flags = flags;
  record.last_size = QSize(inner_width, inner_height);
  if (flags & WINDOW_SIZABLE) record.asked_size = asked;
  static long windows_opened = 0;
  record.opened = ++windows_opened;

  if (flags & WINDOW_CENTRED) {
    if (WindowRecord* owner_record = find_window(record.owner)) {
      // Frame positions, centred by inner sizes (the frames of both windows are alike).
      const QRect around(owner_record->top->pos(), owner_record->top->size());
      x = around.x() + (around.width() - inner_width) / 2;
      y = around.y() + (around.height() - inner_height) / 2;
    } else {
      // The frame centred on the screen.
      const QRect around = screen_area(nullptr);
      x = around.x() + (around.width() - inner_width - frame.left() - frame.right()) / 2;
      y = around.y() + (around.height() - inner_height - frame.top() - frame.bottom()) / 2;
    }
  }
  top->move(x, y);
  record.asked_position = QPoint(x, y);
  keep_on_screen(record);
  if (WindowRecord* keeper_record = find_window(keeper)) {
    top->winId();
    keeper_record->top->winId();
    if (top->windowHandle() && keeper_record->top->windowHandle())
      top->windowHandle()->setTransientParent(keeper_record->top->windowHandle());
  }
  top->show();
  // Where the frame is known as soon as the window shows, the window is fitted with it at once.
  if (learn_frame(record)) keep_on_screen(record, true);
  raise_window(top);
  top->activateWindow();
}

void window_close(int window) {
  WindowRecord* record = find_window(window);
  if (!record) return;
  // Windows owned by this one go with it.
  std::vector<int> owned;
  for (auto& [number, other] : windows) {
    if (other.owner == window && number != window) owned.push_back(number);
  }
  for (int number : owned) window_close(number);
  record = find_window(window);
  if (!record) return;
  const bool was_closing = closing_window;
  closing_window = true;
  forget_window_controls(window);
  QWidget* top = record->top.data();
  top->hide();
  windows.erase(window);
  forget_draw_target();
  delete top;
  closing_window = was_closing;
}

bool window_exists(int window) { return find_window(window) != nullptr; }

void window_set_title(int window, const std::string& title) {
  if (WindowRecord* record = find_window(window)) record->top->setWindowTitle(to_qstring(title));
}

std::string window_get_title(int window) {
  const WindowRecord* record = find_window(window);
  return record ? from_qstring(record->top->windowTitle()) : std::string();
}

void window_set_disabled(int window, bool disabled) {
  if (WindowRecord* record = find_window(window)) record->top->setEnabled(!disabled);
}

bool window_is_disabled(int window) {
  WindowRecord* record = find_window(window);
  return record && !record->top->isEnabled();
}

void window_set_default_button(int window, int control) {
  if (WindowRecord* record = find_window(window)) record->default_button = control;
}

void window_set_cancel_button(int window, int control) {
  if (WindowRecord* record = find_window(window)) record->cancel_button = control;
}

void window_activate(int window) {
  WindowRecord* record = find_window(window);
  if (!record) return;
  if (record->top->isMinimized()) record->top->showNormal();
  raise_window(record->top);
  record->top->activateWindow();
  QCoreApplication::processEvents();
}

int window_get_foreground() {
  if (scripted && scripted_foreground != 0) return scripted_foreground;
  return window_number_of(QApplication::activeWindow());
}

void script_set_foreground(int window) { scripted_foreground = window; }

int window_get_left(int window) {
  WindowRecord* record = find_window(window);
  return record ? record->top->pos().x() : 0;
}

int window_get_top(int window) {
  WindowRecord* record = find_window(window);
  return record ? record->top->pos().y() : 0;
}

int window_get_inner_width(int window) {
  WindowRecord* record = find_window(window);
  return record ? record->top->width() : 0;
}

int window_get_inner_height(int window) {
  WindowRecord* record = find_window(window);
  return record ? record->top->height() : 0;
}

void window_resize(int window, int inner_width, int inner_height) {
  WindowRecord* record = find_window(window);
  if (!record) return;
  inner_width = std::max(1, inner_width);
  inner_height = std::max(1, inner_height);
  if (!(record->flags & WINDOW_SIZABLE)) record->top->setFixedSize(inner_width, inner_height);
  if (!record->frame_known && (record->flags & WINDOW_SIZABLE)) record->asked_size = QSize(inner_width, inner_height);
  record->top->resize(inner_width, inner_height);
  keep_on_screen(*record);
  layout_window(*record);
}

int window_get_area_height(int window) {
  WindowRecord* record = find_window(window);
  return record && record->client ? record->client->height() : 0;
}

void window_set_minimum_area(int window, int width, int height) {
  WindowRecord* record = find_window(window);
  if (!record) return;
  record->minimum_area = QSize(std::max(1, width), std::max(1, height));
  layout_window(*record);
}

bool window_is_maximised(int window) {
  WindowRecord* record = find_window(window);
  return record && record->top->isMaximized();
}

std::uintptr_t window_get_handle(int window) {
  WindowRecord* record = find_window(window);
  return record ? reinterpret_cast<std::uintptr_t>(record->top.data()) : 0;
}

void window_enable_drops(int window) {
  WindowRecord* record = find_window(window);
  if (!record) return;
  record->drops = true;
  record->top->setAcceptDrops(true);
}

int drop_format() { return last_drop_format; }
std::string drop_get_text() { return last_drop_text; }
std::vector<std::string> drop_get_files() { return last_drop_files; }

// ---------------------------------------------------------------------------------------------
// Scripted mode
// ---------------------------------------------------------------------------------------------

void script_begin() {
  scripted = true;
  script.clear();
  requester_answers.clear();
  queue.clear();
  held_back.clear();
  held_press = 0;
  script_taken = 0;
  script_input = ScriptEntry{};
  escape_latch = false;
  last_url.clear();
  current = Event{};
  scripted_foreground = 0;
  empty_script_polls = 0;
  // Nothing held from earlier input counts any more.
  shift_down = escape_down = delete_down = false;
  escape_presses = escape_forgotten = 0;
  buttons_held = {};
  last_mouse_global = MOUSE_OUTSIDE;
  last_drop_format = 0;
  last_drop_text.clear();
  last_drop_files.clear();
}

void script_end() {
  scripted = false;
  script.clear();
  requester_answers.clear();
  script_taken = 0;
  script_input = ScriptEntry{};
}

bool script_active() { return scripted; }

void script_push(const ScriptEntry& entry) { script.push_back(entry); }

int script_remaining() { return static_cast<int>(script.size()); }

void script_set_input(int mouse_window, int mouse_x, int mouse_y, bool shift, bool escape, bool del) {
  script_input.mouse_window = mouse_window;
  script_input.mouse_x = mouse_x;
  script_input.mouse_y = mouse_y;
  script_input.shift = shift;
  script_input.escape = escape;
  script_input.del = del;
  if (escape) escape_latch = true;
}

void script_push_requester_answer(const std::string& path, int pattern_index) {
  requester_answers.emplace_back(path, pattern_index);
}

void script_set_drop(int format, const std::string& text) {
  last_drop_format = format;
  last_drop_text = text;
  last_drop_files.clear();
  if (format == DROP_FILES) {
    std::size_t start = 0;
    while (start <= text.size()) {
      const std::size_t end = text.find('\n', start);
      const std::string path = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
      if (!path.empty()) last_drop_files.push_back(path);
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }
}

std::string script_last_url() { return last_url; }

namespace detail {
// The scripted answer of a file requester; throws when none is left.
std::pair<std::string, int> take_requester_answer(const char* which) {
  if (requester_answers.empty()) {
    throw ScriptExhausted(std::string(which) + " with no scripted answer after " + std::to_string(script_taken) +
                          " script entries");
  }
  auto answer = requester_answers.front();
  requester_answers.pop_front();
  return answer;
}
bool is_scripted() { return scripted; }
}  // namespace detail

namespace platform_testing {

QWidget* window_widget(int window) {
  WindowRecord* record = find_window(window);
  return record ? record->top.data() : nullptr;
}

QWindow* window_handle(int window) {
  QWidget* top = window_widget(window);
  if (!top) return nullptr;
  top->winId();
  return top->windowHandle();
}

QWidget* inner_widget(int window) { return client_of(window); }

QWidget* canvas_widget(int window) {
  WindowRecord* record = find_window(window);
  return record ? record->canvas.data() : nullptr;
}

QWidget* menubar_widget(int window) {
  WindowRecord* record = find_window(window);
  return record ? record->menubar.data() : nullptr;
}

QWidget* toolbar_widget(int window) {
  WindowRecord* record = find_window(window);
  return record ? record->toolbar.data() : nullptr;
}

QWidget* statusbar_widget(int window) {
  WindowRecord* record = find_window(window);
  return record ? record->statusbar.data() : nullptr;
}

int pending_events() { return static_cast<int>(queue.size()); }

void set_idle_hook(std::function<void()> hook) { idle_hook = std::move(hook); }


}  // namespace platform_testing

}  // namespace veskaro

// The font library, and the message bus library that the toolkit opens on X, keep a few
// allocations for the life of the process; the leak checker of sanitized builds is told so, so
// that a clean run ends cleanly.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libdbus-1.so\n"; }
