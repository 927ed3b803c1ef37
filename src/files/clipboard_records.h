#pragma once
// Components as clipboard text: copying puts the records of a rectangle of cells on the
// clipboard, Paste and a drop of text read such records back. The records are those of the
// flow-sheet file without its header and empty lines, row by row, with the field number glued to
// its keyword ("Type07"). Reading merges: only into empty cells and empty fields.

#include <string>
#include <string_view>

namespace veskaro {

// Field number keyword of the clipboard records ("Type0" + k for k 0..9, "Type" + k above).
inline constexpr std::string_view RECORD_CLIPBOARD_FIELD_NUMBER = "Type";
inline constexpr std::string_view CRLF = "\r\n";
// How many lines from the start of a text are searched for the first cell record.
constexpr int CLIPBOARD_FIRST_RECORD_SEARCH_LINES = 10;

// The record text of every occupied cell of the rectangle (x1..x2, y1..y2, corners included;
// rows outer, columns inner), every line ended by CR LF. Reads flow_sheet_grid, component_data.
std::string clipboard_record_text(int x1, int y1, int x2, int y2);

// Reads record text into the sheet through place_loaded_component and store_loaded_field: a cell
// only when it is empty, a field only when it is empty; positions LOADED_CELL_FIRST..LAST. Lines
// may end in CR LF, LF or CR. Reading starts at the first "Fitting" among the first ten lines
// (nothing is read without one) and ends at two empty lines in a row, the end of the text, or a
// line that is no keyword. Nothing is drawn.
void read_component_records_text(std::string_view text);

// Empties the clipboard and puts the record text of the rectangle on it; then the menu state
// "Daten im Clipboard vorhanden". Returns 0.
int copy_block_to_clipboard(int x1, int y1, int x2, int y2);

// Paste (SOURCE_CLIPBOARD) or a drop of text (SOURCE_DROP): reads the records of that text into
// the sheet and redraws it; when that changed what a save would write, the sheet is marked
// unsaved. An empty text, or another source, does nothing. No journal step.
void import_components_from_text(std::string_view source);

}  // namespace veskaro
