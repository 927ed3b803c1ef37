#pragma once
// The flow-sheet file: a short header, then one record per occupied cell ("Fitting") followed by
// one record per non-empty field of that cell ("Data"); Windows-1252 text, every line ended by
// CR LF. Its writers (Save, Save as) and its readers (Open, Insert, a dropped file, the file named
// on the command line). The remembered file state, flowsheet_path and last_used_directory, lives
// in the model.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace veskaro {

// ---------------------------------------------------------------------------------------------
// The format
// ---------------------------------------------------------------------------------------------

inline constexpr std::string_view FILE_HEADER_TEXT = "VESKARO 5.0 - File Information";
inline constexpr std::string_view FILE_HEADER_RULE = "----------------------------------";  // 34 hyphens
inline constexpr std::string_view RECORD_CELL = "Fitting";
inline constexpr std::string_view RECORD_FIELD = "Data";
inline constexpr std::string_view RECORD_POSITION_X = "Position x ";
inline constexpr std::string_view RECORD_POSITION_Y = "Position y ";
inline constexpr std::string_view RECORD_CODE = "Item ";
inline constexpr std::string_view RECORD_FILE_FIELD_NUMBER = "Type ";
// The lines every flow-sheet file begins with, as the writer puts them first. A file that does
// not begin with them is not read.
inline constexpr std::array<std::string_view, 4> FILE_HEADER_LINES = {"", FILE_HEADER_TEXT, FILE_HEADER_RULE, ""};

// x or y written with three digits, leading zeros (5 gives "005").
std::string three_digit_text(int n);
// A field number with two digits, leading zero for 0..9 (7 gives "07").
std::string two_digit_text(int k);
// The value line of a field record: the field's text with every CR, LF and NUL written as a
// blank, since a reader takes each of them as the end of the line and the rest as a record of
// its own. (The fields take one line only; this keeps a file sound whatever reached a field.)
std::string record_value_line(std::string_view value);

// The lines of the flow-sheet file of the current sheet (without line ends): the header, then
// the cells column by column (x outer, y inner), each occupied cell with its own code and the
// non-empty fields of that cell in ascending order. Reads flow_sheet_grid and component_data.
std::vector<std::string> flowsheet_file_lines();
// Marks the sheet unsaved when what a save would write differs from `before` (flowsheet_file_lines
// taken before a command changed the sheet).
void mark_unsaved_if_changed(const std::vector<std::string>& before);

// The record reader, fed one line at a time, so that a file read line by line is never held
// whole. A "Fitting" line takes the three lines after it as x, y and code, a "Data" line the two
// after it as field number and value; any other line is skipped. The current position (x, y) is
// set by every cell record and taken by the field records after it ((0, 0), which no reader takes,
// before the first). `merge` (Insert) takes a cell only when it is empty and a field only when it
// is empty. Records go into the sheet through place_loaded_component and store_loaded_field_value;
// the data state of a cell is recomputed once, after the last of its field records.
struct FlowsheetRecordReader {
  bool merge = false;
  int x = 0;
  int y = 0;
  std::string_view record;  // the keyword whose lines are being read; empty between records
  std::array<int, 2> numbers{};  // what its lines read so far gave: x and y, or the field number
  int gathered = 0;              // how many of its lines have come
  bool data_state_pending = false;  // fields of (x, y) stored since its data state was recomputed
};
void read_flowsheet_record_line(FlowsheetRecordReader& reader, const std::string& line);
// Ends the reading: a record whose lines did not all come reads the missing ones as "".
void finish_flowsheet_records(FlowsheetRecordReader& reader);
// Reads the records of flow-sheet file lines held in memory (the same reader over all of them).
void read_flowsheet_records(const std::vector<std::string>& lines, bool merge);
// True when `first_lines` are exactly the header lines a flow-sheet file begins with.
bool is_flowsheet_header(const std::vector<std::string>& first_lines);

// True when some cell of the grid holds a component (the first occupied column and row both at
// least 1). Reads flow_sheet_grid.
bool sheet_holds_component();

// ---------------------------------------------------------------------------------------------
// Paths
// ---------------------------------------------------------------------------------------------

// The folder part of a path, up to and including its last backslash or slash ("" when none).
std::string folder_of_path(std::string_view path);
// The extension of a path: the text after the last dot of the file name (the part behind the last
// backslash or slash), "" when the file name has no dot.
std::string extension_of_path(std::string_view path);
// The start folder of a file requester: last_used_directory, or program_directory while empty.
std::string requester_start_folder();

// ---------------------------------------------------------------------------------------------
// Commands
// ---------------------------------------------------------------------------------------------

inline constexpr std::string_view FLOWSHEET_FILE_PATTERN = "Text (*.txt)|*.txt;|Alle Dateien (*.*)|*.*";
inline constexpr std::string_view FLOWSHEET_DEFAULT_EXTENSION = ".txt";
inline constexpr std::string_view SAVE_AS_TITLE_GERMAN = "Speichern unter...";
inline constexpr std::string_view SAVE_AS_TITLE_SPANISH = "Guardar bajo...";
inline constexpr std::string_view SAVE_AS_TITLE_ENGLISH = "Save as ...";
inline constexpr std::string_view OPEN_TITLE_GERMAN = "Fliessbild öffnen";
inline constexpr std::string_view OPEN_TITLE_SPANISH = "Abrir diagrama de flujo";
inline constexpr std::string_view OPEN_TITLE_ENGLISH = "Open flowsheet";
inline constexpr std::string_view INSERT_TITLE = "Öffnen";
// Joins the window title and the path of the sheet's file.
inline constexpr std::string_view TITLE_PATH_SEPARATOR = " - ";

// Writes the current sheet to `path` safely (the platform's safe write: the file at `path` is
// replaced only when all of it was written). On failure the file at `path` is untouched and the
// user is told with the system's reason. Returns true when the file was replaced.
bool write_flowsheet_file(const std::string& path);

// Save as: asks for a name (".txt" appended when the file name has no extension), remembers it in
// flowsheet_path and its folder in last_used_directory, writes the file and, when that worked,
// clears sheet_unsaved and names the file in the main window's title. Cancelled: nothing changes.
// A failed write tells the user; sheet_unsaved and the title stay as they were.
void save_flowsheet_as();
// Save: rewrites flowsheet_path and clears sheet_unsaved when that worked; does nothing while
// last_used_directory is empty. A failed write tells the user; sheet_unsaved stays set.
void save_flowsheet();

// The readers below read a file line by line and draw nothing while reading; the sheet is redrawn
// once at the end. A file that does not begin with FILE_HEADER_LINES is refused with the file
// message MESSAGE_NOT_A_FLOWSHEET (app/messages.h) and changes nothing: not the sheet, not
// flowsheet_path, not the title. A file that cannot be opened, or whose header cannot be read,
// changes nothing either and is refused with MESSAGE_FILE_NOT_OPENED and the system's reason. A
// read that breaks off later tells MESSAGE_FILE_READ_INCOMPLETE; the sheet keeps what came before
// the error, and a sheet the file was to replace then names no file (flowsheet_path emptied).

// Open: asks for a file and, when it is a flow sheet, replaces the sheet by it (grid, journal and
// data emptied first) and takes it as flowsheet_path. Names flowsheet_path in the title when the
// sheet holds a component (also after a cancelled requester). Does not ask about unsaved changes
// and leaves sheet_unsaved as it was.
void open_flowsheet();
// Insert: asks for a file and merges it into the sheet (only into empty cells and empty fields).
// When that changed what a save would write, the sheet is marked unsaved, so that the merged work
// is not lost on Close without a question. flowsheet_path, the title and the journal stay as they
// were.
void insert_flowsheet();
// A dropped file list: a single flow-sheet file replaces the sheet after the unsaved-changes
// question and becomes flowsheet_path. Several files, a file that cannot be read or is no flow
// sheet, or a cancelled question change nothing (no question is asked before the file is known
// to be a flow sheet). The file is read as it is once the question is answered (opened anew then),
// so a file that the answer saved, this file among them, is read with its new content; should it
// no longer open then, the sheet stays, still marked unsaved when it was.
void open_dropped_flowsheet();
// The file named on the command line: read into the (empty) sheet without clearing it; the title
// names it when the sheet then holds a component. flowsheet_path stays empty.
void open_flowsheet_from_path(const std::string& path);

}  // namespace veskaro
