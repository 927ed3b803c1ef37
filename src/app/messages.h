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

// The file messages: a file that could not be written, named with the system's reason; a file
// that is not a flow sheet (Open, Insert, a dropped file, the file named at start-up), named; a
// file those could not open, or could not read to its end, named with the system's reason.
constexpr int MESSAGE_FILE_NOT_SAVED = 261;
constexpr int MESSAGE_NOT_A_FLOWSHEET = 262;
constexpr int MESSAGE_FILE_NOT_OPENED = 263;
constexpr int MESSAGE_FILE_READ_INCOMPLETE = 264;
// The messages of the file commands are taller: the file's name and the reason may take a
// second line; a damaged file's message also names the copy of its old content.
constexpr int FILE_MESSAGE_WINDOW_HEIGHT = 100;
constexpr int DAMAGED_FILE_MESSAGE_WINDOW_HEIGHT = 150;

// Added to message 261 when the failed write left the file damaged, naming the copy that holds
// its old content.
inline constexpr std::string_view FILE_DAMAGED_GERMAN =
    ". Die Datei ist beschädigt; ihr bisheriger Inhalt liegt in \"{}\".";
inline constexpr std::string_view FILE_DAMAGED_SPANISH =
    ". El archivo está dañado; su contenido anterior está en \"{}\".";
inline constexpr std::string_view FILE_DAMAGED_ENGLISH = ". The file is damaged; its old content is kept in \"{}\".";

// What a file message names: the file (its name without the folder), the system's reason and,
// for a file left damaged, the copy of its old content (its whole path; "" for none, and again
// once that message is closed). Set by show_file_message.
extern std::string message_file_name;
extern std::string message_file_reason;
extern std::string message_file_copy;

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

// Shows one of the file messages above in the message window, naming the file at
// `path`, the system's `reason` and the `copy` that holds the old content of a file left
// damaged, and waits for OK or the close box. No component is framed or
// repainted and the view does not move. The windows it disables meanwhile (1 and 2) get their
// former state back, and the window that was in front is activated again, so that a dialog that
// saved (the item list, the unsaved-changes question) goes on as before. Writes
// message_file_name, message_file_reason, message_file_copy, message_window_x/y, event_code and
// the record of the last shown message.
void show_file_message(int number, const std::string& path, const std::string& reason,
                       const std::string& copy = "");
// The same for a file that could not be saved, with the reason of the failed write
// (file_last_write_error) and the copy it left (file_last_write_copy).
void show_file_not_saved(const std::string& path);

// The text of message `number` in the current interface language, with its insertion: the
// label of field data_window_field (26, 41, 203, 205), the name of the component code that
// flow_sheet_grid holds at (x1, y1) (242), or message_file_name and message_file_reason (the
// file messages). A number outside the table gives the default text.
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
