#pragma once
// Access for tests that send real toolkit events to the program's windows: the toolkit objects
// behind the program's numbers, and a hook that lets a test feed input when the program waits.
// Only tests include this header; program code stays with platform.h.

#include <functional>
#include <vector>

class QAction;
class QMenu;
class QRect;
class QWidget;
class QWindow;

namespace veskaro::platform_testing {

// The top-level widget of a program window, nullptr when none.
QWidget* window_widget(int window);
// The window-system window of a program window (where the desktop delivers input first).
QWindow* window_handle(int window);
// The inner area of a window below its menu bar (the origin of the program's mouse positions).
QWidget* inner_widget(int window);
// The drawing area of a window, its menu bar, its toolbar and its status bar; nullptr when none.
QWidget* canvas_widget(int window);
QWidget* menubar_widget(int window);
QWidget* toolbar_widget(int window);
QWidget* statusbar_widget(int window);
// The widget of a control by its number, nullptr when none.
QWidget* control_widget(int control);
// The numbers of a window's controls, in ascending order.
std::vector<int> window_controls(int window);
// The action of a menu item (the first one of that number) or of a toolbar button.
QAction* menu_item_action(int item);
QAction* toolbar_button_action(int toolbar, int button);
// A popup menu by number.
QMenu* popup_menu(int menu);

// From now on, text-file reading fails (as a failing disk makes it fail) once `bytes` more bytes
// have been read; -1 switches the failure off.
void fail_text_reads_after(long long bytes);

// The steps of a write over a file in place at which a test may act: the copy of the old content
// is on disk (nothing of the file changed yet); half of the new content is written over the file.
enum class InPlaceStep { OLD_CONTENT_COPIED, NEW_CONTENT_HALF_WRITTEN };
// From now on every write over a file in place calls `hook` at each of its steps (to fill the
// disk, change a limit or end the process there); an empty function removes it.
void set_in_place_write_hook(std::function<void(InPlaceStep)> hook);

// Program events queued and not yet taken.
int pending_events();

// While set (outside scripted mode), event_wait calls the hook whenever the queue is empty and
// the toolkit has nothing more to deliver, before it would block. The hook sends the next input
// or throws to end the run. An empty function removes it.
void set_idle_hook(std::function<void()> hook);

// The screen's available area as the layer sees it from now on, in place of the desktop's (an
// empty rectangle gives the desktop's own back). Windows opened or sized afterwards keep to it.
// Returns the area given before.
QRect set_screen_area(const QRect& area);
// Forgets the frame a window manager drew around the program's windows, as at the start.
void forget_window_frame();

}  // namespace veskaro::platform_testing
