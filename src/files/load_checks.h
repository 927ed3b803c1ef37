#pragma once
// The two gatekeepers for everything that comes into the sheet from outside (flow-sheet files,
// clipboard text, dropped text): one writes a grid cell, one writes a field. They accept only the
// known cell codes, keep numeric fields within the range of their quantity, keep medium and
// state codes consistent and recompute the data state. Nothing is reported: what they refuse is
// dropped, what is out of range is clamped.

#include <string>
#include <string_view>

namespace veskaro {

// ---------------------------------------------------------------------------------------------
// Positions the readers take records at
// ---------------------------------------------------------------------------------------------

// Records are taken at cells from LOADED_CELL_FIRST to LOADED_CELL_LAST in both directions: every
// cell the editor can occupy (a carried component anchored at 2..199 with its footprint up to
// the last cell, a dropped block from column and row 1). Row 0 and column 0 stay free.
constexpr int LOADED_CELL_FIRST = 1;
constexpr int LOADED_CELL_LAST = 200;
// True when the readers may take a record at (x, y).
constexpr bool loaded_position_accepted(int x, int y) {
  return x >= LOADED_CELL_FIRST && x <= LOADED_CELL_LAST && y >= LOADED_CELL_FIRST && y <= LOADED_CELL_LAST;
}

// ---------------------------------------------------------------------------------------------
// The gatekeepers
// ---------------------------------------------------------------------------------------------

// True for the 175 cell codes a loaded record may carry (anchor codes, the codes inside the
// multi-cell footprints and the one-cell codes; not the measuring points 701-704).
bool is_accepted_cell_code(int code);

// True when `code` may be written at (x, y) as things stand: an accepted code, a position the
// readers take, for an anchor code a footprint that lies wholly on the grid, and for a code
// inside a footprint an anchor cell on the grid that already holds the family's anchor code.
// Reads flow_sheet_grid.
bool loaded_component_fits(int x, int y, int code);

// Writes one loaded cell code: when loaded_component_fits, removes the component covering (x, y)
// with remove_component_at (journalled there) and writes the code into the cell. No journal step
// for the placement itself; the footprint is not completed (each cell arrives by its own record).
// Nothing is drawn: the caller redraws the sheet after the last record. Writes flow_sheet_grid
// and, through the removal, component_data, the journal and the found register.
void place_loaded_component(int x, int y, int code);

// Writes one loaded field of cell (x, y). k outside 0..60 (or a cell off the grid) is ignored.
// Field 0 is stored as it came; fields 1..29 are read as numbers in single precision, clamped to
// the range of their quantity and stored with sixteen decimals; fields 30 and 31 only as accepted
// medium and state codes (a refused one empties both); fields 32..60 are emptied. Then the data
// state of the cell is recomputed with update_data_state. Writes component_data.
void store_loaded_field(int x, int y, int k, const std::string& value);
// The same without recomputing the data state: a reader that stores many fields of one cell
// calls update_data_state once after the last of them.
void store_loaded_field_value(int x, int y, int k, const std::string& value);

// The stored form of a loaded number of field k (1..29): the text read as a number, held in
// single precision, clamped to the single-precision bounds of k, written with sixteen decimals.
std::string loaded_number_text(int k, std::string_view text);

// ---------------------------------------------------------------------------------------------
// Reading numbers out of record lines
// ---------------------------------------------------------------------------------------------

// Integer reading of record lines: leading blanks skipped, an optional sign, then digits up to the
// first other character; no digits give 0. Saturates instead of overflowing.
int read_record_integer(std::string_view text);
// The last n characters of a text (the whole text when it is shorter); characters, not bytes.
std::string_view last_characters(std::string_view text, int n);

}  // namespace veskaro
