#pragma once
// Flow-sheet editing: carrying and placing components, the carry store and the data state, the
// blue selection and its block operations, the undo and redo journal, the clearing commands and
// the template flow sheets.
//
// Every routine works on the program-wide model (app/model/model.h). The loops here (carrying a
// component, dragging a block) are event loops of their own on the one event source; they leave
// the event that ended them in `event_code`.
//
// draw_component_in_colour lives in editing/component_colour.h.

#include <cstdint>
#include <string>
#include <string_view>

namespace veskaro {

// ---------------------------------------------------------------------------------------------
// Fixed texts used by editing
// ---------------------------------------------------------------------------------------------

// Journal step kinds (HISTORY_PICKED_UP and HISTORY_DATA_WINDOW_CHANGED are in keys.h).
inline constexpr std::string_view HISTORY_INSTALLED = "Bauteil eingebaut";
inline constexpr std::string_view HISTORY_REMOVED = "Bauteil geloescht";
inline constexpr std::string_view HISTORY_BLUE_PICKED_UP = "blaues Bauteil gerade rausgerissen";
inline constexpr std::string_view HISTORY_FIELD_DELETED = "selektierte Daten geloescht";
inline constexpr std::string_view HISTORY_MEDIA_DELETED = "alle Medien geloescht";
// `history_wrapped` once the step counter has passed the last slot.
inline constexpr std::string_view HISTORY_WRAPPED_YES = "yes";

// The names of the six template flow sheets (menu items 61 to 66).
inline constexpr std::string_view TEMPLATE_PIPE_RUN = "Rohrleitung";
inline constexpr std::string_view TEMPLATE_PIPE_RUN_WITH_VALVE = "Rohrleitung mit Ventil";
inline constexpr std::string_view TEMPLATE_PIPE_RUN_WITH_TWO_VALVES = "Rohrleitung mit zwei Ventilen";
inline constexpr std::string_view TEMPLATE_HEAT_EXCHANGER = "Waermetauscher";
inline constexpr std::string_view TEMPLATE_EVAPORATOR = "Verdampfer";
inline constexpr std::string_view TEMPLATE_JACKETED_VESSEL = "Behaelter mit Heizmantel";

// Pictures and bars editing draws into besides the sheet picture (view/view.h); the menu and
// toolbar numbers are in app/menus.h.
constexpr int BLOCK_PICTURE_SPRITE = 800;  // the picture of a dragged block
constexpr int CARRY_STATUS_BAR = 0;        // its field 0 names the carried component

// The journal's ring: slots 0..HISTORY_LAST_SLOT; after the last slot the counter goes on at 1.
constexpr int HISTORY_LAST_SLOT = 4096;

// ---------------------------------------------------------------------------------------------
// Carrying and placing components
// ---------------------------------------------------------------------------------------------

// The carrying loop: the carried picture follows the mouse and a left click places `code` at the
// cell under it (removing what lies there, journalled). A component from the palette stays in
// hand; a picked-up one (`picked_from_sheet` set) is placed once. Places only where the whole
// footprint lies on the grid. The caller has set `current_code`, the extent, the carried sprite
// and the carry store. Returns 0; the ending event stays in `event_code`.
int place_carried_component(int code, const std::string& data_state_text);
// Creates the carried picture of `code` (sprite carried_sprite(code)) of the footprint extent
// with the symbol of `current_code` in white.
int create_carried_component_sprite(int code, const std::string& data_state_text);
// The sprite number of the carried picture of `code`. The palette's icons are images numbered
// by component code; the carried pictures have numbers of their own so they never replace one.
constexpr int CARRIED_SPRITE_BASE = 20000;
constexpr int carried_sprite(int code) { return CARRIED_SPRITE_BASE + code; }
// The cell nearest to a sheet pixel coordinate (the cell whose edge lies closest to it): where a
// carried picture or a dragged block whose corner is shown there lands.
int nearest_cell(double sheet_px);
// Removes the whole component covering (x, y): journal step (continuation "jump forward"),
// grid cells, fields 0..60 of its anchor, and its area in the sheet picture. Nothing for an
// empty cell or a code of no family. Returns 0.
int delete_component_at(int x, int y);
// The same without painting: journals the removal and empties footprint and record. Returns
// true when a component was removed; found_code, found_x, found_y then name it.
bool remove_component_at(int x, int y);
// Sets the grid cells of the footprint of `code` anchored at (x, y) to 0; nothing else.
int clear_component_footprint(int x, int y, int code);
// Writes the footprint codes of `code` anchored at (x, y) into the grid (nothing for 0 or a code
// inside a footprint). Returns false, writing nothing, when the footprint leaves the grid.
bool write_component_footprint(int x, int y, int code);
// True for the one-cell codes 231..245 and 300..800.
bool is_one_cell_code(int code);

// ---------------------------------------------------------------------------------------------
// Carry modes, carry store and data state
// ---------------------------------------------------------------------------------------------

// Copies the fields of `carry_mode` from component_data[x][y] to transfer_store[1][1].
int copy_component_data_to_carry_buffer(int x, int y);
// Copies the fields of `carry_mode` from transfer_store[1][1] to component_data[x][y].
int copy_carry_buffer_to_component(int x, int y);
// Copies the fields of the mode of the w x h rectangle from (x, y) to transfer_store[i][j].
int copy_block_data_to_carry_buffer(int x, int y, int w, int h);
// Writes the carried records of the block to the cells that receive a component when the block
// is set down with its top-left cell at (x, y).
int copy_carry_buffer_to_block(int x, int y, int w, int h);
// Empties fields 0..60 of transfer_store[1][1].
int clear_carry_buffer();
// Recomputes field 60 (the data state) of component_data[x][y] from fields 0..31.
int update_data_state(int x, int y);
// The carried-marker rule: "mit Daten" when `data_state` (a field 60) holds data of a kind that
// `carry_mode` moves, else "".
std::string carried_marker_text(const std::string& data_state);

// ---------------------------------------------------------------------------------------------
// Blue selection and block operations
// ---------------------------------------------------------------------------------------------

// Marks field 50 "blau" on every cell of the footprint of the component anchored at (x, y).
int mark_component_selected(int x, int y);
int select_all_components();      // mark all (menu 28)
int delete_data_of_selection();   // empty the records of the blue components (35, 86); marks unsaved
int move_selection();             // cut and drag (24, 81)
int copy_selection();             // copy to the clipboard and drag a duplicate (25, 83)
int delete_selection();           // delete the blue components (26, 85, the Delete key)
// True when a block of w x h set down with its top-left cell at (x, y) lies wholly within the
// block bound (1 <= cx, cx + w <= 191, 1 <= cy, cy + h <= 191 for every cell it writes).
bool block_fits_bound(int x, int y, int w, int h);
// Sets the block down with its top-left cell at (x, y): removals, codes, carried data, journal.
// A block that does not fit the bound is not set down at all. The action stays open.
int place_block(int x, int y, int w, int h);

// ---------------------------------------------------------------------------------------------
// Undo and redo journal
// ---------------------------------------------------------------------------------------------

extern std::int16_t history_step;      // the slot the next step is written to
extern std::int16_t history_end_step;  // the slot after the last recorded step
extern std::string history_wrapped;    // HISTORY_WRAPPED_YES once the counter passed the last slot
// How many recorded steps before `history_step` the ring still holds, how many undone steps
// from `history_step` on can be redone, and whether the oldest step held is not the first of its
// action (its first steps were written over).
extern int history_undo_count;
extern int history_redo_count;
extern bool history_oldest_partial;

// Records one step in slot `history_step` and advances it; enables Undo, disables Redo.
int record_history_step(int x, int y, int k, int old_code, int new_code, std::string_view kind,
                        std::string_view continuation);
// Closes the last recorded action (empties its continuation). Nothing when the journal holds no
// step.
void close_history_action();
// Reverses the last whole action still held; an action whose first steps were written over is
// no longer undoable. Nothing when there is nothing to undo.
int undo_history_steps();
// Re-applies the next undone action.
int redo_history_steps();
// Empties the grid and the journal; disables Undo and Redo.
int clear_grid_and_history();
// Sets the journal's counters back to an empty journal (its slots are written before they are
// read, so they stay as they are).
void reset_history_counters();

// ---------------------------------------------------------------------------------------------
// Clearing commands
// ---------------------------------------------------------------------------------------------

// Each marks the sheet unsaved when it empties a value that a save would keep.
int clear_all_component_data();         // every field of every cell ""; redraw (menu 32)
int delete_dynamic_data();              // dynamic data of every component (menu 33)
int delete_all_media();                 // fields 30 and 31 everywhere, journalled (menu 34)
int delete_field_everywhere(int menu_id);  // field menu_id - 300 everywhere, journalled (301..320)

// ---------------------------------------------------------------------------------------------
// Template flow sheets
// ---------------------------------------------------------------------------------------------

// Replaces the sheet with the template named (TEMPLATE_...), placed as one journal action.
int insert_example_flowsheet(std::string_view name);

}  // namespace veskaro
