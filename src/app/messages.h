#pragma once
// The message window: every check and calculation reports a problem through show_message, which
// shows a numbered text in the interface language, frames the component or the two components
// concerned in red (bringing a single one into view first), waits for OK and paints them white
// again. The texts form one table in German, Spanish and English keyed by the message number.

#include <cstdint>
#include <string>
#include <string_view>

namespace veskaro {

// ---------------------------------------------------------------------------------------------
// Window and controls
// ---------------------------------------------------------------------------------------------

constexpr int WIN_MESSAGE = 3;
constexpr int MESSAGE_TEXT = 3001;  // the label holding the text
constexpr int MESSAGE_OK = 3002;    // the OK button

constexpr int MESSAGE_WINDOW_WIDTH = 440;
constexpr int MESSAGE_WINDOW_HEIGHT = 76;

// Marks: which cells a message reports.
constexpr int MARK_ONE_CELL = 1;   // (x1, y1) brought into view and painted red
constexpr int MARK_TWO_CELLS = 2;  // (x1, y1) and (x2, y2) painted red, nothing scrolled

// The title of the message window, the same in every language.
inline constexpr std::string_view MESSAGE_WINDOW_TITLE = "VESKARO 5.0 ...";
// The text of a number the table does not hold.
inline constexpr std::string_view MESSAGE_UNKNOWN_GERMAN = "unbekannter Fehler";
inline constexpr std::string_view MESSAGE_UNKNOWN_OTHER = "unknown Error";

// ---------------------------------------------------------------------------------------------
// State
// ---------------------------------------------------------------------------------------------

// Screen position of the message window's frame, kept for the run; both 0 = not placed yet.
extern std::int16_t message_window_x;
extern std::int16_t message_window_y;

// ---------------------------------------------------------------------------------------------
// Procedures
// ---------------------------------------------------------------------------------------------

// Shows message `number` in the interface language and waits until the user closes it with OK
// or the close box. mark 1 scrolls (x1, y1) into view (scroll_x, scroll_y change and stay
// changed, never below 0) and paints its component red; mark 2 paints the components at
// (x1, y1) and (x2, y2) red; afterwards they are painted white and the component at
// (current_cell_x, current_cell_y) red. Windows 1 and 2 are disabled meanwhile. Reads
// ui_language, field_labels, component_names, data_window_field, flow_sheet_grid; writes
// scroll_x, scroll_y, message_window_x, message_window_y, event_code. Always returns 0.
int show_message(int number, int mark, int x1, int y1, int x2, int y2);

// The text of message `number` in the current interface language, with its insertion: the
// label of field data_window_field (26, 41, 203, 205) or the name of the component code that
// flow_sheet_grid holds at (x1, y1) (242). A number outside the table gives the default text.
std::string message_text(int number, int x1 = 0, int y1 = 0);

// True when the table holds a text for `number`.
bool message_number_known(int number);

// Brings cell (x, y) into view as a message with mark 1 does: moves scroll_x and scroll_y one
// pixel at a time by the window's inner size and cell_size_px; never below 0. No drawing.
void scroll_cell_into_view(int x, int y);

// ---------------------------------------------------------------------------------------------
// What the last message showed (read by tests of the reporting subsystems)
// ---------------------------------------------------------------------------------------------

extern int last_shown_message_number;
extern int last_shown_message_mark;
extern int last_shown_message_x1;
extern int last_shown_message_y1;
extern int last_shown_message_x2;
extern int last_shown_message_y2;
extern std::string last_shown_message_text;
extern int shown_message_count;  // messages shown since the last reset

// Forgets the last message and sets the count to 0.
void reset_shown_messages();

}  // namespace veskaro
