#pragma once
// State shared by the parts of the GUI layer. Only src/platform includes this header.

#include <QImage>
#include <QLabel>
#include <QMargins>
#include <QMenuBar>
#include <QRect>
#include <QPointer>
#include <QToolBar>
#include <QWidget>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"

namespace veskaro::detail {

// The visible drawing area of a window; shows `front`, which screen_present fills.
class CanvasWidget : public QWidget {
 public:
  explicit CanvasWidget(QWidget* parent) : QWidget(parent) {}
  QImage front;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

struct WindowRecord {
  QPointer<QWidget> top;     // the top-level widget; its size is the reported inner size
  QPointer<QWidget> client;  // the inner area below the menu bar; controls live here
  QPointer<QMenuBar> menubar;
  QPointer<QToolBar> toolbar;
  QPointer<QWidget> statusbar;
  int statusbar_right_margin = 0;  // pixels the status bar leaves free at the right edge
  QSize minimum_area;              // the least size of the inner area (window_set_minimum_area)
  QPointer<CanvasWidget> canvas;
  QImage back;  // the canvas's back buffer
  int owner = 0;
  int flags = 0;
  QSize last_size;
  bool drops = false;
  int default_button = WINDOW_KEY_NONE;  // what Return and keypad Enter press
  int cancel_button = WINDOW_KEY_NONE;   // what Escape presses
  long opened = 0;                       // the order in which the windows were opened
  bool frame_known = false;              // a window manager framed it and the toolkit knows the frame
  QSize asked_size;                      // a sizable window's asked inner size, until its frame is known
  QSize fitted_size;                     // the size it was given with a frame assumed
  std::optional<QPoint> asked_position;  // the frame position the program asked, until the frame is known
  QPoint fitted_position;                // where it was put with a frame assumed
};

extern std::map<int, WindowRecord> windows;
extern bool shutting_down;
extern bool closing_window;

WindowRecord* find_window(int window);
// The program's number of a top-level widget, 0 when it is none of ours.
int window_number_of(const QWidget* top);
// Places menu bar, inner area, toolbar and status bar after a size change.
void layout_window(WindowRecord& record);

// Where windows may lie (platform_screen.cpp).
// The part of the screen that windows may take: of the screen `top` lies on, or of the main
// screen for nullptr (a window not yet placed).
QRect screen_area(const QWidget* top);
// The frame expected around a window (nullptr: a window not yet shown).
QMargins expected_frame(const QWidget* top);
// The largest inner size at which a window with that frame lies wholly inside the area.
QSize largest_inner_size(const QRect& area, const QMargins& frame);
// Notes the frame of a window once the toolkit knows it; true the first time.
bool learn_frame(WindowRecord& record);
// Moves a window so that it lies wholly on its screen, frame included, and first shrinks a sizable
// one to the screen. just_framed: the window's real frame has just become known; a window still
// where and as large as it was put with a frame assumed is fitted anew from the position (and a
// sizable one from the size) it asked for.
void keep_on_screen(WindowRecord& record, bool just_framed = false);
// The same, once the toolkit has delivered what it has now.
void keep_on_screen_soon(int number, bool just_framed = false);
// Gives a sizable window its least size (window_set_minimum_area), as far as its screen allows.
void apply_least_size(WindowRecord& record);
// The height of a window's menu bar, 0 when it has none.
int menubar_height(const WindowRecord& record);
QWidget* client_of(int window);

// Queues one program event (dropped while scripted).
void queue_event(int code, int window, int source_id = 0, int subkind = 0, std::int64_t word = 0);

// Controls and menus forget what belonged to a closed window.
void forget_window_controls(int window);
// Drawing forgets a target that went away.
void forget_draw_target();
int control_number_of(const QWidget* widget);
bool is_string_control(const QWidget* widget);
// The push button (not a picture button) of the window that has the keyboard focus, 0 when none.
int focused_push_button(int window);
// Clicks a push button of the window as the mouse does, when it exists and is enabled.
void click_push_button(int window, int control);

// A picture by number, nullptr when none.
QImage* find_sprite(int sprite);

// Frees every picture and popup menu (at shutdown).
void free_all_pictures();
void forget_all_menus();

bool is_scripted();
// The scripted answer of a file requester (path, pattern index); throws ScriptExhausted when
// none is left.
std::pair<std::string, int> take_requester_answer(const char* which);

QString to_qstring(const std::string& text);
std::string from_qstring(const QString& text);
// Text the outside world gives: keeps what Windows-1252 can hold, '?' for the rest.
std::string through_cp1252(const QString& text);

// Writes a file safely: `write` fills a uniquely named temporary file in the folder of the file
// that `path` names (a symbolic link followed); every write, the flush to disk and the close are
// checked, and only then is the temporary file renamed over the target, which keeps its owner,
// group and permission bits. Where the folder takes no new file, or the new file cannot be given
// the old owner and group, the existing target is written over in place instead, with a copy of
// its old content on disk until the new content is (see write_in_place). On failure no temporary
// file is left, the target holds what it held (or, when even that could not be put back, the
// copy named by last_write_copy holds it) and last_write_error holds the system's reason.
// `write` returns false when a write failed.
bool write_file_safely(const std::string& path, const std::function<bool(std::FILE*)>& write);
// The system's reason for the last failed write, "" after one that worked.
extern std::string last_write_error;
// The copy that holds the old content of a file a failed write left damaged; "" when none.
extern std::string last_write_copy;

}  // namespace veskaro::detail
