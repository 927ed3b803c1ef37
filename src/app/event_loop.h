#pragma once
// The main event loop: waits for the next event of any window and handles it on the one thread.
// The events are tested in a fixed order (drop, activation, maximise and restore, minimise, size,
// menu, palette button, key, left press, left release, right press, middle press, wheel, close),
// and one pass runs only the first branch that matches. A nested loop started by a branch
// (carrying, a dragged block, the data window, dialogs) leaves the event that ended it in
// event_code; no other branch of the same pass handles it, except where carrying was ended by a
// palette button or the main window's close box (see handle_main_loop_event).

namespace veskaro {

// A cell computed from a mouse position; it may lie off the grid (check with cell_on_grid).
struct MouseCell {
  int x = 0;
  int y = 0;
  bool operator==(const MouseCell&) const = default;
};

// Zoom limits in pixels per cell, and the zoom steps one wheel event makes.
constexpr float ZOOM_MIN_CELL_SIZE = 10.0F;
constexpr float ZOOM_MAX_CELL_SIZE = 60.0F;
constexpr int ZOOM_STEPS = 6;
constexpr int WHEEL_NOTCH = 120;
// Mouse positions at or above this line belong to the toolbar, not to the sheet.
constexpr int SHEET_AREA_TOP = 24;
// The pan keeps the first column shown between 2 and 50 and the first row between 5 and 50.
constexpr int PAN_FIRST_SHOWN_MAX = 50;
constexpr int PAN_FIRST_COLUMN_MIN = 2;
constexpr int PAN_FIRST_ROW_MIN = 5;
// Control numbers of the palette buttons.
constexpr int PALETTE_CODE_FIRST = 101;
constexpr int PALETTE_CODE_LAST = 998;

// The sheet area (left of the palette margin, below the toolbar) and the palette margin.
bool in_sheet_area(int mouse_x, int mouse_y);
bool in_palette_margin(int mouse_x);
// The cell under the mouse, for both buttons, Shift and drag marking: the canvas starts
// CANVAS_TOP pixels below the top of the inner area and shows the sheet shifted by the scroll
// offsets, so the cell is the one whose square holds that sheet pixel at every zoom.
MouseCell cell_under_mouse(int mouse_x, int mouse_y);
// The code of a mouse cell: the grid's code, 0 for a cell off the grid.
int code_at_mouse_cell(const MouseCell& cell);

// Runs the loop until the program ends (it returns only when the end is simulated by tests).
void run_main_loop();
// One pass: takes the next event into event_code and handles it.
void main_loop_pass();
// Handles the event in event_code by the test order above; again while a nested loop leaves a
// palette button's click in event_code (carrying ended by choosing another component), and again
// when carrying was ended by the main window's close box, so that the close is not lost.
void handle_main_loop_event();
// One run of the tests in their order: the first matching branch runs, no other. Returns true
// when that branch carried a component (from the palette or picked up from the sheet).
bool handle_event_in_test_order();

// The branches of the loop that work on the view and the window.
void apply_window_size();   // maximised or restored: take the new inner size at once
// Takes the palette button's component into hand and carries it once the mouse reaches the sheet
// (another palette button meanwhile replaces it); the main window's close box ends the choice and
// stays in event_code, see handle_main_loop_event.
void choose_palette_component();
// Returns true when a component was picked up and carried.
bool pick_up_component_under_mouse();
void apply_pending_resize();  // at a left release
// After a branch whose own loop may have taken and dropped the main window's size events: the
// canvas takes the size the window has now.
void take_window_size_after_nested_loop();
void pan_sheet();
void zoom_sheet(int wheel_delta);

// The branches that connect the sheet to the rest of the program.
void handle_drop();
void handle_key_down();
// Ends the selection at a left press in the sheet area: marks gone, blue commands greyed, redrawn.
void clear_selection_for_press();
// Drag marking after a left press: marks every component the mouse passes until the release.
void drag_marking();
// Marks the component covering the cell under the mouse blue.
void select_component_under_mouse();
void handle_right_button();

}  // namespace veskaro
