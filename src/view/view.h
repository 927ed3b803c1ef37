#pragma once
// The flow-sheet view: the symbol of every component scaled to the zoom, the data marker, the
// sheet picture and the canvas that shows it, the full redraw, the view reset, and the picture
// of the used area for the export.
//
// The sheet lives in one off-screen picture of 4096 x 4096 pixels (sprite SHEET_PICTURE), in
// which cell (cx, cy) occupies the square from (cx * cell_size_px, cy * cell_size_px). The canvas
// of the main window shows it shifted by (-scroll_x, -scroll_y).

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "app/startup.h"

namespace veskaro {

// ---------------------------------------------------------------------------------------------
// Numbers and colours of the view
// ---------------------------------------------------------------------------------------------

// The canvas geometry of window 1 (CANVAS_TOP, PALETTE_MARGIN, CANVAS_HEIGHT_MARGIN,
// SHEET_PICTURE_SIZE, START_CELL_SIZE) is the main window's, in app/startup.h.
constexpr int VIEW_MAIN_WINDOW = 1;         // the window whose canvas shows the sheet
constexpr int SHEET_PICTURE = 100;          // sprite number of the sheet picture
constexpr int EXPORT_PICTURE = 1;           // image number of the export picture
constexpr int CANVAS_LEFT = 0;              // left edge of the canvas in window 1's inner area

constexpr int DRAW_MODE_FILLED = 0;         // draw_set_mode: shapes filled
constexpr int DRAW_MODE_OUTLINE = 4;        // draw_set_mode: outlines only

// Colours of the full redraw (red, green, blue).
constexpr std::array<int, 3> SHEET_BACKGROUND_RGB = {0, 0, 0};
constexpr std::array<int, 3> COMPONENT_RGB = {255, 255, 255};
constexpr std::array<int, 3> SELECTED_COMPONENT_RGB = {100, 100, 255};

// The pause before a fully redrawn sheet is shown.
constexpr int REDRAW_PAUSE_MS = 200;
// The pause redraw_flowsheet actually takes; REDRAW_PAUSE_MS unless a test sets it (tests and
// benchmarks set it to 0 so that they do not wait). Nothing in the program changes it.
extern int redraw_pause_ms;

// ---------------------------------------------------------------------------------------------
// Symbol renderer
// ---------------------------------------------------------------------------------------------

// Draws the symbol of current_code with the top-left corner of its anchor cell at pixel (x, y)
// of the current drawing target, scaled to footprint_width_px x footprint_height_px, and then
// the three-pixel data marker when data_state_text is exactly "mit Daten". The caller sets
// current_code and its extent (set_component_extent), opens the target (draw_begin), and
// chooses colour and outline mode. Never changes the colour; after a symbol with an erase box
// the mode is outline. A code without a symbol (0, the inner cells of multi-cell footprints,
// every unknown number) draws nothing and no marker. Returns 0.
int draw_component_symbol(int x, int y, std::string_view data_state_text);

// The 80 codes that have a symbol, ascending.
const std::vector<int>& symbol_codes();

// What draw_component_symbol would draw, operation by operation, with every argument rounded as
// it is handed to the drawing facility. For inspection (tests, the icon tool); reads the same
// globals as draw_component_symbol.
enum class SymbolCallKind : std::uint8_t { LINE, CIRCLE, BOX, ERASE, MODE, PIXEL };
struct SymbolCall {
  SymbolCallKind kind = SymbolCallKind::LINE;
  std::array<int, 4> args{};  // LINE x1 y1 x2 y2; CIRCLE cx cy r; BOX/ERASE x y w h; MODE m; PIXEL x y
  bool operator==(const SymbolCall&) const = default;
};
std::vector<SymbolCall> symbol_calls(int x, int y, std::string_view data_state_text);

// ---------------------------------------------------------------------------------------------
// Sheet canvas, full redraw, view reset
// ---------------------------------------------------------------------------------------------

// The rectangle of occupied cells (code > 0) found by the four scans of the redraw; every
// bound is 0 on an empty sheet.
struct OccupiedArea {
  int first_column = 0;
  int first_row = 0;
  int last_column = 0;
  int last_row = 0;
};
OccupiedArea find_occupied_area();

// Re-opens the canvas in window 1 at (0, 30), (window_inner_width - 115) x
// (window_inner_height - 71), then lays out the palette buttons again. The caller stores the
// new inner size first.
void resize_canvas();

// Draws every occupied cell into the cleared sheet picture (selected components in
// SELECTED_COMPONENT_RGB, the others white, the data marker for every non-empty data state),
// brings field 60 of every occupied cell up to date, pauses redraw_pause_ms and shows the
// sheet. Leaves current_code and the extent of the last occupied cell visited.
void redraw_flowsheet();

// Sets scroll_x and scroll_y to the start view for the current zoom and window_inner_width x
// window_inner_height: the same point of the sheet lies in the middle of the canvas at every
// window size.
void centre_start_view();

// Clears the selection (field 50 of every cell, selection_exists), sets 40 pixels per cell,
// centres the view as at start-up, re-opens the canvas and redraws.
void reset_view();

// Copies the sheet picture into the canvas at (-scroll_x, -scroll_y) and presents it.
void present_sheet_picture();

// ---------------------------------------------------------------------------------------------
// Export picture
// ---------------------------------------------------------------------------------------------

// Draws the used area of the sheet with a margin of one cell into image 1 (EXPORT_PICTURE),
// white on black at the current zoom, with the data markers the carry mode moves (field 60 as
// stored). Returns false, and leaves no image 1, when the picture cannot be allocated; the
// export then has nothing to save.
bool draw_flowsheet_picture();

}  // namespace veskaro
