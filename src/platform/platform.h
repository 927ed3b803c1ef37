#pragma once
// The program's own GUI layer. Everything the program shows, reads from the user or exchanges
// with the desktop goes through these procedures; windows, controls, menu items, toolbar buttons,
// images and sprites are addressed by the program's numbers. No other directory sees the toolkit.
//
// Conventions:
// - Texts are UTF-8 std::string inside the program.
// - Window positions are the frame's top-left corner on the screen; sizes are inner (client)
//   sizes. Window 1 reports an inner height that includes its menu bar.
// - Mouse positions are relative to a window's inner area below its menu bar, -1 outside it.
// - Drawing writes pixels directly: exact results, identical on every machine.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace veskaro {

// ---------------------------------------------------------------------------------------------
// Start and end
// ---------------------------------------------------------------------------------------------

// Creates the application object. Must be called once before any other call of this layer.
void platform_init(int argc, char** argv);
// Closes every window and frees every picture and menu; the program ends afterwards. (The
// toolkit's application object lives on to the end of the process; the layer stays usable.)
void platform_shutdown();
// Full path of the program file.
std::string platform_program_path();
// The first command-line parameter ("" when none). The shell has already grouped a quoted
// parameter with blanks into one.
std::string platform_first_parameter();
// Sleeps for the given number of milliseconds while the windows keep painting.
void platform_sleep(int milliseconds);
// Opens a web address in the system's browser.
void platform_open_url(const std::string& url);

// ---------------------------------------------------------------------------------------------
// Events: one program-wide queue
// ---------------------------------------------------------------------------------------------

constexpr int EVENT_NONE = 0;
constexpr int EVENT_SIZE = 5;
constexpr int EVENT_REPAINT = 15;
constexpr int EVENT_CLOSE = 16;
constexpr int EVENT_KEY_DOWN = 256;
constexpr int EVENT_KEY_UP = 257;
constexpr int EVENT_TIMER = 275;
constexpr int EVENT_MOUSE_MOVE = 512;
constexpr int EVENT_LEFT_DOWN = 513;
constexpr int EVENT_LEFT_UP = 514;
constexpr int EVENT_RIGHT_DOWN = 516;
constexpr int EVENT_RIGHT_UP = 517;
constexpr int EVENT_MIDDLE_DOWN = 519;
constexpr int EVENT_MIDDLE_UP = 520;
constexpr int EVENT_WHEEL = 522;
constexpr int EVENT_TOOLBAR_RELAYOUT = 1057;
constexpr int EVENT_CONTROL = 13100;
constexpr int EVENT_MENU = 13101;
constexpr int EVENT_ACTIVATE = 13104;
constexpr int EVENT_DROP = 13105;
constexpr int EVENT_MINIMIZE = 13107;
constexpr int EVENT_MAXIMIZE = 13108;
constexpr int EVENT_RESTORE = 13109;

// Sub-kind of an EVENT_CONTROL sent when a string field loses the keyboard focus.
constexpr int CONTROL_FOCUS_LOST = 14001;

// Key codes used with keyboard_is_key_down and the key events; the mouse buttons can be asked
// for as keys too.
constexpr int KEY_LEFT_BUTTON = 1;
constexpr int KEY_RIGHT_BUTTON = 2;
constexpr int KEY_MIDDLE_BUTTON = 4;
constexpr int KEY_SHIFT = 16;
constexpr int KEY_ESCAPE = 27;
constexpr int KEY_DELETE = 46;

// Drop formats.
constexpr int DROP_TEXT = 1;
constexpr int DROP_FILES = 15;

// What the toolkit's input becomes:
// - Mouse codes (512-522) come from a window's inner area and its canvas; labels and frames let
//   clicks through to the window, every other control keeps its left clicks and sends its own
//   EVENT_CONTROL instead. Buttons let the right and middle buttons through to the window, and
//   every control that does not use the wheel lets it through. The right button in a multi-line
//   editor is the window's (no edit menu of the toolkit). A disabled window sends no mouse codes
//   and no EVENT_CLOSE.
// - The mouse position and the keys and buttons held, read while an event is handled, are as
//   they were at that event as long as later input waits in the queue, and as they are now once
//   the queue is empty.
// - Window notifications (5, 15, 13104, 13107-13109 and the focus loss) never come between a
//   press of a mouse button and the input that follows it: one that arrives while the press is
//   still queued goes before it, one that arrives after the press was taken follows the release.
// - Key codes (256/257, key code in the word parameter) come from window 1 only, and not while
//   a text field or editor has the keyboard focus. Escape is the exception: its press is queued
//   (256, key 27) for whichever program window it was typed in, text fields included; an Escape
//   that closes one of the toolkit's own menus or dialogs does not count as pressed. In a window
//   with dialog keys (window_set_default_button, window_set_cancel_button) Return, keypad Enter
//   and Escape press the window's buttons instead; such an Escape does not count as pressed. The key
//   state forgets Shift, Escape and Delete when a window of the program loses the keyboard, and
//   every mouse and key event tells anew whether Shift is held.
// - A string field that loses the keyboard focus (not to a menu) queues EVENT_CONTROL with
//   CONTROL_FOCUS_LOST, then EVENT_REPAINT of its window; the click that took the focus
//   follows. Removing the field or closing its window sends nothing.
// - Menu items and toolbar buttons send EVENT_MENU with their number; the close box sends
//   EVENT_CLOSE and the window stays open until the program closes it.

// Blocks until an event is pending and takes it; returns its code.
int event_wait();
// The same, carrying out drops meanwhile: a drop on a window that takes drops (window_enable_drops)
// is accepted only while the program waits here and nothing that may start something (a press, a
// key, a click on a control, a menu item, a close box) is queued before it, so that this wait
// takes the EVENT_DROP before any other loop can begin. The main loop waits so; every other loop
// (a dialog, a data window, carrying) waits with event_wait, and a drop that comes meanwhile is
// refused: its source keeps what it offered and its pointer shows that the drop is not taken.
int event_wait_taking_drops();
// Takes the next pending event without waiting; returns 0 when none is pending.
int event_poll();
// The window the current event came from (0 when none).
int event_get_source_window();
// The control, menu item or toolbar button number of the current event (0 when none).
int event_get_source_id();
// The sub-kind of the current control event (CONTROL_FOCUS_LOST, or 0 for a click).
int event_get_subkind();
// The word parameter of the current event (the wheel delta in its signed high 16 bits, the
// key code of a key event).
std::int64_t event_get_word_param();
// The wheel delta of the current wheel event: +120 per notch away from the user.
int event_get_wheel_delta();

// ---------------------------------------------------------------------------------------------
// Keyboard and mouse, read on demand
// ---------------------------------------------------------------------------------------------

// True while the key is held (KEY_SHIFT, KEY_ESCAPE, KEY_DELETE) or the mouse button is held
// (KEY_LEFT_BUTTON, KEY_RIGHT_BUTTON, KEY_MIDDLE_BUTTON; as the last mouse event said).
bool keyboard_is_key_down(int key);
// True when Escape was pressed since the last call of this function (reading clears it).
bool keyboard_escape_pressed_since_last_query();
// Forgets every Escape pressed so far: the latch is cleared, and an Escape still held counts as
// not held until it is pressed anew. For a loop that must react only to an Escape pressed after
// it began (or after a window of its own closed).
void keyboard_forget_escape();
// Mouse position relative to the inner area of the window, -1 when outside it or when the
// window does not exist.
int window_get_cursor_x(int window);
int window_get_cursor_y(int window);

// ---------------------------------------------------------------------------------------------
// Windows
// ---------------------------------------------------------------------------------------------

constexpr int WINDOW_CAPTION = 1;       // title bar
constexpr int WINDOW_CLOSE_BOX = 2;     // close box in the title bar
constexpr int WINDOW_SIZABLE = 4;       // sizable frame
constexpr int WINDOW_MINMAX_BOXES = 8;  // minimise and maximise boxes
constexpr int WINDOW_CENTRED = 16;      // centred on the owner, or on the screen without owner
constexpr int WINDOW_TOOL = 32;         // small tool window

// Opens a window with the given inner size. x, y is the frame's top-left corner on the screen
// (ignored with WINDOW_CENTRED). owner 0 means none. Replaces a window of the same number.
// The window manager keeps a window above its owner, and one without owner above window 1 when
// window 1 exists; a window opened while window 1 does not exist stands alone.
void window_open(int window, int x, int y, int inner_width, int inner_height,
                 const std::string& title, int flags);
void window_open_owned(int window, int x, int y, int inner_width, int inner_height,
                       const std::string& title, int flags, int owner);
void window_close(int window);
bool window_exists(int window);
void window_set_title(int window, const std::string& title);
// The window's title ("" for no window).
std::string window_get_title(int window);
void window_set_disabled(int window, bool disabled);
bool window_is_disabled(int window);
// Dialog keys. Return and keypad Enter typed anywhere in the window (in its text fields too, but
// not in a multi-line editor, where they begin a new line) press the push button that has the
// keyboard focus, or else the window's default button; Escape presses its cancel button. A key
// pressed this way sends the EVENT_CONTROL a click of the button sends (nothing when the button
// is disabled); WINDOW_KEY_CLOSE in place of a button makes the key act as the close box
// (EVENT_CLOSE). WINDOW_KEY_NONE (the state of a new window) leaves the key as it is. A key held
// down presses once.
constexpr int WINDOW_KEY_NONE = 0;
constexpr int WINDOW_KEY_CLOSE = -1;
void window_set_default_button(int window, int control);
void window_set_cancel_button(int window, int control);
void window_activate(int window);
// The number of the active window, or 0 when none of the program's windows is active.
int window_get_foreground();
int window_get_left(int window);
int window_get_top(int window);
int window_get_inner_width(int window);
int window_get_inner_height(int window);
// The height of the window's area below its menu bar, where its controls lie (0 for no window).
int window_get_area_height(int window);
// A sizable window stays wholly inside the screen's available area: when it opens and after every
// change of its size (by the program or the user) it is made no larger than the area shows whole
// and moved inside where it reaches beyond an edge. A maximised or minimised window is the
// desktop's business.
void window_resize(int window, int inner_width, int inner_height);
// The smallest size to which the user or the program can bring a sizable window: its area below
// the menu bar (where its controls, toolbar and status bar lie) keeps at least width x height
// pixels. A window that is smaller grows to it at once. On a screen too small for that size the
// least size gives way to the screen.
void window_set_minimum_area(int window, int width, int height);
bool window_is_maximised(int window);
// A number that stays the same while the window exists (0 when it does not).
std::uintptr_t window_get_handle(int window);
// Makes the window a drop target for text (DROP_TEXT) and for file lists (DROP_FILES), always
// with the copy action, whatever the source proposes (a source that allows no copy is refused):
// the program that offered the drop never deletes what was dragged. A file list is taken when it
// names exactly one file of this machine (a file address of another scheme or host is refused);
// its path is the file system's name, bytes as they are, not converted. Dropped text arrives as
// UTF-8 with what Windows-1252 lacks as '?'. A drop with neither (a picture, nothing) is refused.
// When a drop is carried out: event_wait_taking_drops.
void window_enable_drops(int window);
// The format of the last drop, its text (for a file list, the path) and its file list.
int drop_format();
std::string drop_get_text();
std::vector<std::string> drop_get_files();

// ---------------------------------------------------------------------------------------------
// The canvas of a window and its back buffer ("screen")
// ---------------------------------------------------------------------------------------------

// Opens a drawing area of the given size at (x, y) of the window's inner area (below the menu
// bar; window 1's toolbar takes the top 28 pixels of it, its status bar the bottom), with a black
// back buffer of the same size. One canvas per window; reopening replaces it.
void screen_open_in_window(int window, int x, int y, int width, int height);
void screen_close(int window);
int screen_get_width(int window);
int screen_get_height(int window);
// Fills the back buffer with a colour.
void screen_fill(int window, std::uint32_t colour);
// Copies the back buffer to the visible canvas and repaints it at once.
void screen_present(int window);
// The back buffer of the window's canvas as a drawing target.
int screen_get_draw_target(int window);

// ---------------------------------------------------------------------------------------------
// Sprites and images (off-screen pictures by number), drawing
// ---------------------------------------------------------------------------------------------

// Colours are 0x00RRGGBB.
std::uint32_t colour_compose(int red, int green, int blue);

// Creates a black picture of w x h pixels; replaces one of the same number. Returns false when
// the picture cannot be allocated (then no picture of that number exists).
bool sprite_create(int sprite, int width, int height);
bool sprite_exists(int sprite);
void sprite_free(int sprite);
int sprite_get_width(int sprite);
int sprite_get_height(int sprite);
// Copies the sprite opaque into the window's back buffer with its top-left at (x, y).
void sprite_blit(int window, int sprite, int x, int y);
// The same with black pixels left out (transparent).
void sprite_blit_keyed(int window, int sprite, int x, int y);

// Images share one number space with sprites; the two names exist because the program uses
// both words. An image is a sprite.
bool image_create(int image, int width, int height);
bool image_exists(int image);
void image_free(int image);
int image_get_width(int image);
int image_get_height(int image);
// Decodes a BMP or JPEG picture from memory into image `image`. Returns false on bad data.
bool image_decode(int image, const unsigned char* data, std::size_t size);
// Copies the w x h part at (x, y) of image `from` into a new image `to`.
bool image_cut(int to, int from, int x, int y, int width, int height);
// Writers: BMP 24-bit; JPEG quality 70; PNG 8-bit RGB, no interlace, filter none, level 9. Each
// writes safely, as text_file_write_lines does; false on failure (file_last_write_error tells why).
bool image_save_bmp(int image, const std::string& path);
bool image_save_jpeg(int image, const std::string& path);
bool image_save_png(int image, const std::string& path);
// Reads back a pixel (0x00RRGGBB); 0 outside the picture.
std::uint32_t image_get_pixel(int image, int x, int y);

// Drawing targets: a number that names a sprite/image or a window's back buffer.
int sprite_get_draw_target(int sprite);
int image_get_draw_target(int image);
// Selects the target for the following drawing calls.
void draw_begin(int target);
void draw_end();
// 0 filled, 4 outline.
void draw_set_mode(int mode);
void draw_set_colour(std::uint32_t colour);
// A line including both end pixels.
void draw_line(int x1, int y1, int x2, int y2);
// A box of exactly w x h pixels with its top-left pixel at (x, y), filled or outlined by mode.
void draw_box(int x, int y, int width, int height);
// The same in the given colour, leaving the drawing colour unchanged.
void draw_box_colour(int x, int y, int width, int height, std::uint32_t colour);
// True when the w x h box at (x, y) overlaps the current drawing target; drawing that lies wholly
// outside it would change no pixel.
bool draw_area_visible(int x, int y, int width, int height);
// A circle around (cx, cy) with radius r, filled or outlined by mode.
void draw_circle(int cx, int cy, int radius);
void draw_pixel(int x, int y);
std::uint32_t draw_get_pixel(int x, int y);

// Truncation toward zero, as the mouse-to-cell formulas need it.
int math_truncate(double value);

// ---------------------------------------------------------------------------------------------
// Controls (children of a window at absolute positions)
// ---------------------------------------------------------------------------------------------
// The text of a control (button, check box, option button, frame caption, label, link, drop-down
// list) that does not fit the control is shown in a smaller font (down to MIN_FIT_FONT_POINTS),
// so that it is readable whole at the control's fixed size. A label's room ends inside its window
// and above any other control that lies in its way below its top: the lines it breaks never run
// into that control.
constexpr double MIN_FIT_FONT_POINTS = 6.0;

// A push button; its caption is centred, or left-aligned when asked.
void control_create_button(int window, int control, int x, int y, int w, int h, const std::string& text,
                           bool left_aligned = false);
void control_create_image_button(int window, int control, int x, int y, int w, int h, int image);
void control_create_checkbox(int window, int control, int x, int y, int w, int h, const std::string& text);
// Option buttons: those with the same group number exclude each other.
void control_create_option(int window, int control, int x, int y, int w, int h, const std::string& text, int group);
void control_create_frame(int window, int control, int x, int y, int w, int h, const std::string& caption);
// sunken: a sunken frame with white background.
void control_create_label(int window, int control, int x, int y, int w, int h, const std::string& text,
                          bool sunken = false);
void control_create_image(int window, int control, int x, int y, int w, int h, int image, bool sunken = false);
// A one-line string field. It holds one line of what Windows-1252 can hold: text that comes into it
// (typed, pasted with the keys, the popup or the middle button, dropped, set by the program) keeps
// what stands before its first CR, LF or NUL, and a character Windows-1252 lacks becomes '?' as
// it enters. Text dropped from another program is taken with the copy action.
void control_create_string(int window, int control, int x, int y, int w, int h, const std::string& text,
                           bool right_aligned = false);
void control_create_dropdown(int window, int control, int x, int y, int w, int h);
// A multi-line editor; font_size in points (0 for the default font), monospace when asked.
// Its text separates lines with LF. Whatever comes into it (paste, middle button, drop) is taken
// as plain text only; when the clipboard, selection or drop holds no text, nothing happens. A
// character Windows-1252 lacks becomes '?' as it enters (typed, pasted or dropped); text dropped
// from another program is taken with the copy action.
void control_create_editor(int window, int control, int x, int y, int w, int h, int font_size, bool monospace);
void control_create_hyperlink(int window, int control, int x, int y, int w, int h, const std::string& text);

bool control_exists(int control);
void control_remove(int control);
void control_move(int control, int x, int y, int w, int h);
void control_set_text(int control, const std::string& text);
std::string control_get_text(int control);
// Check box and option button state; 1 checked. For a drop-down list the state is the selected
// index (-1 none), and setting its text selects the entry of that text.
void control_set_state(int control, int state);
int control_get_state(int control);
void control_set_disabled(int control, bool disabled);
// A hidden control is not shown and takes no input; it stays where it is, with its state.
void control_set_hidden(int control, bool hidden);
void control_set_focus(int control);
int control_get_focus();  // the control with the keyboard focus, 0 when none
void control_set_tooltip(int control, const std::string& text);
// Drop-down list: entries, selection (-1 none).
void dropdown_clear(int control);
void dropdown_add(int control, const std::string& text);
void dropdown_select(int control, int index);
int dropdown_get_selected(int control);
int dropdown_count(int control);
// Multi-line editor: the standard edit operations.
void editor_cut(int control);
void editor_copy(int control);
void editor_paste(int control);
void editor_replace_selection(int control, const std::string& text);

// ---------------------------------------------------------------------------------------------
// Menus, toolbar, status bar
// ---------------------------------------------------------------------------------------------

// A menu bar for the window, built anew: begin, then titles, items, separators and submenus in
// order, then end. Items send EVENT_MENU with their number.
void menu_bar_begin(int window, int menu);
void menu_title(const std::string& text);
void menu_item(int item, const std::string& text);
void menu_separator();
void menu_submenu_begin(const std::string& text);
void menu_submenu_end();
void menu_bar_end();
// A popup menu by number, built the same way; shown at the mouse by menu_show_popup.
void menu_popup_begin(int menu);
void menu_popup_end();
void menu_show_popup(int menu, int window);

void menu_set_item_disabled(int item, bool disabled);
bool menu_is_item_disabled(int item);
void menu_set_item_checked(int item, bool checked);
bool menu_is_item_checked(int item);
std::string menu_get_item_text(int item);
bool menu_item_exists(int item);

constexpr int TOOLBAR_IMAGE_NEW = 1;
constexpr int TOOLBAR_IMAGE_OPEN = 2;
constexpr int TOOLBAR_IMAGE_SAVE = 3;
constexpr int TOOLBAR_IMAGE_CUT = 4;
constexpr int TOOLBAR_IMAGE_COPY = 5;
constexpr int TOOLBAR_IMAGE_PASTE = 6;
constexpr int TOOLBAR_IMAGE_DELETE = 7;
constexpr int TOOLBAR_IMAGE_UNDO = 8;
constexpr int TOOLBAR_IMAGE_REDO = 9;
constexpr int TOOLBAR_IMAGE_PROPERTIES = 10;

void toolbar_create(int window, int toolbar);
void toolbar_add_button(int toolbar, int button, int standard_image);
void toolbar_add_separator(int toolbar);
void toolbar_set_button_tooltip(int toolbar, int button, const std::string& text);
std::string toolbar_get_button_tooltip(int toolbar, int button);
void toolbar_set_button_disabled(int toolbar, int button, bool disabled);
bool toolbar_is_button_disabled(int toolbar, int button);

// A status bar with fields of the given widths.
// right_margin: the bar leaves that many pixels at the right edge of the window free (for
// controls that reach down to the bottom there).
void statusbar_create(int window, int statusbar, const std::vector<int>& field_widths, int right_margin = 0);
void statusbar_set_field_text(int statusbar, int field, const std::string& text);
std::string statusbar_get_field_text(int statusbar, int field);

// ---------------------------------------------------------------------------------------------
// File requesters, clipboard, files
// ---------------------------------------------------------------------------------------------

// pattern: "label|pattern|label|pattern..." (patterns separated by ';'). Returns the chosen path
// or "" when cancelled; requester_selected_pattern() gives the index (0-based) of the pattern
// chosen in the last requester.
std::string requester_open_file(const std::string& title, const std::string& start_path,
                                const std::string& pattern, int preselected_pattern);
std::string requester_save_file(const std::string& title, const std::string& start_path,
                                const std::string& pattern, int preselected_pattern);
int requester_selected_pattern();

bool clipboard_has_text();
std::string clipboard_get_text();  // UTF-8 (converted from Windows-1252 outside)
void clipboard_clear();
void clipboard_set_text(const std::string& text);

// Windows-1252 <-> UTF-8. A byte or character without a counterpart maps to '?'.
std::string cp1252_to_utf8(const std::string& text);
std::string utf8_to_cp1252(const std::string& text);

// Text files read line by line, so that only the line being read is held. A line ends at CR,
// LF, CR LF or NUL (the line end is not part of it) and arrives as UTF-8 from Windows-1252; the
// text after the last line end is a line when it is not empty.
// Opens a regular file for reading; 0 when it cannot be opened or is no regular file (a folder,
// a pipe or a device, which a read could wait on for ever). file_last_read_error() tells why, and
// also why reading stopped early (see text_file_read_failed).
int text_file_open_read(const std::string& path);
std::string file_last_read_error();
// The next line of an open file; false (and "") at its end or when reading failed.
bool text_file_read_line(int file, std::string& line);
// True when reading stopped at an error rather than at the end of the file.
bool text_file_read_failed(int file);
void text_file_close(int file);
// Reads a whole text file into lines as above. Returns false when the file cannot be opened or
// read.
bool text_file_read_lines(const std::string& path, std::vector<std::string>& lines);

// Every file the program writes (text files here, pictures by image_save_*) is written safely:
// into a uniquely named temporary file in the folder of the target (a symbolic link is followed
// to the file it names), every write, the flush to disk and the close checked, then renamed over
// the target, which keeps its owner, group and permission bits. Where no new file can be created
// in the folder, or the new file cannot be given the old owner and group, the existing file is
// written over in place: the new content is made in memory first, a copy of the old content is
// put on disk ("name~" beside the file, or in the user's configuration folder where the folder
// takes no new file) and room for the new content reserved before any old byte is overwritten;
// the copy, readable for the saver alone, is removed once the new content is on disk, and the
// old content put back from it when a step fails (the file keeping its old times). A folder, a
// file that is not regular or one the user may not write is never replaced. On any failure no
// temporary file is left, the target is left as it was (or, where not even the old content could
// be put back, file_last_write_copy() names the copy that holds it), the writer returns false and
// file_last_write_error() tells why (where no place takes the copy, why no new file could take
// the target's place). A process that ends while writing in place leaves the copy.

// Writes UTF-8 lines as Windows-1252, each ended with CR LF. Returns false on any failure.
bool text_file_write_lines(const std::string& path, const std::vector<std::string>& lines);
// The system's reason why the last write of a file failed ("No space left on device"); "" after
// a write that worked.
std::string file_last_write_error();
// After a failed write that left the file damaged: the path of the copy that holds its old
// content; "" otherwise.
std::string file_last_write_copy();

// True when the path names a regular file (a symbolic link is followed). A folder, a FIFO or a
// device is none, and neither is a path that does not exist.
bool file_is_regular(const std::string& path);
// True when the path names a regular file that this user may write.
bool file_is_writable(const std::string& path);
// The user's configuration folder of this program, ending with a separator; "" when the system
// names none. It need not exist yet.
std::string platform_config_folder();

// ---------------------------------------------------------------------------------------------
// Scripted mode (tests)
// ---------------------------------------------------------------------------------------------

// One scripted input: the event with its sources, and the mouse position and key state that
// hold while it is handled. mouse_window is the window the mouse position refers to (the
// position reads -1 for every other window).
struct ScriptEntry {
  int code = 0;
  int window = 1;
  int source_id = 0;
  int subkind = 0;
  std::int64_t word_param = 0;
  int mouse_window = 1;
  int mouse_x = -1;
  int mouse_y = -1;
  bool shift = false;
  bool escape = false;
  bool del = false;
  bool left_button = false;
  bool right_button = false;
  bool middle_button = false;
  // What the user did to a control just before this event: typed a text into it, ticked or
  // unticked it, or chose an entry of a drop-down list. Applied when the entry is taken.
  int input_control = 0;
  std::optional<std::string> input_text = std::nullopt;
  std::optional<int> input_state = std::nullopt;
  std::optional<int> input_selection = std::nullopt;
};

// Rules of scripted mode:
// - event_wait and event_poll take the next entry of the script; real input is not queued
//   while scripted, so only the script drives the program.
// - event_wait (and a file requester) on an EMPTY script throws ScriptExhausted with a message
//   naming the wait and the number of entries taken so far; event_poll on an empty script
//   returns 0, and throws ScriptExhausted once it has found the script empty 100000 times in a
//   row (a loop that polls for ever).
// - The mouse and key queries answer from the entry taken last (or from script_set_input).
//   An entry with escape set also sets the "Escape pressed since the last query" latch.
// - menu_show_popup never blocks (in real mode either): the chosen item arrives later as an
//   EVENT_MENU through the queue. In scripted mode the popup is not shown; the test scripts the
//   choice as the next entry, a 13101 with the item number, or any other entry when nothing is
//   chosen.
// - platform_open_url does not open anything; the address is kept for script_last_url().
// - platform_sleep returns at once (after letting the windows paint).
// - Drops: script_set_drop sets what drop_format / drop_get_text / drop_get_files report for
//   a scripted EVENT_DROP entry. Real drops are refused; event_wait_taking_drops waits as
//   event_wait does.
class ScriptExhausted : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Switches scripted mode on (clearing the script, the queue and the record of keys and buttons
// held) or off.
void script_begin();
void script_end();
bool script_active();
// Appends one entry to the script.
void script_push(const ScriptEntry& entry);
// Entries not yet consumed.
int script_remaining();
// Sets the mouse and key state directly (before the first entry is taken).
void script_set_input(int mouse_window, int mouse_x, int mouse_y, bool shift, bool escape, bool del);
// The file requesters answer from this queue while scripted ("" = cancelled).
void script_push_requester_answer(const std::string& path, int pattern_index);
// The drop reported for the next scripted EVENT_DROP: DROP_TEXT with the text, or DROP_FILES
// with the paths joined by line feeds.
void script_set_drop(int format, const std::string& text);
// The address platform_open_url was last asked to open while scripted ("" when none).
std::string script_last_url();
// While scripted, window_get_foreground answers `window` (0: as the toolkit reports it, the
// default after script_begin).
void script_set_foreground(int window);

}  // namespace veskaro
