#pragma once
// The data window of one component (window 2) and the two value prompts (windows 4 and 5).
//
// A right click on a component opens its data window: one row per quantity of the component's
// family in the chosen display units, the medium list, the keypad, and Calculate/Show buttons.
// Typed values are written back whenever a field loses the keyboard focus; changes of pipes are
// journalled as one step when the window closes. Every change of a component's data made here
// (a typed value, a medium, a prompted value entered into the sheet, a calculated or shown
// result) marks the sheet unsaved; loading files does not come here. The prompts ask the user for a value that a
// calculation lacks.
//
// Values are shown in their display units and read back through the unit table (values/units.h).

#include <string>
#include <string_view>

namespace veskaro {

// ---------------------------------------------------------------------------------------------
// Windows and controls
// ---------------------------------------------------------------------------------------------

constexpr int WIN_DATA = 2;
constexpr int WIN_PROMPT_HELPFUL = 4;
constexpr int WIN_PROMPT_REQUIRED = 5;

constexpr int DATA_LABEL_BASE = 2000;     // label of row k: 2000 + k
constexpr int DATA_VALUE_BASE = 2200;     // value field of row k: 2200 + k (2200 the item tag)
constexpr int DATA_UNIT_BASE = 2400;      // unit label of row k
constexpr int DATA_BUTTON_BASE = 2600;    // Calculate or Show button of row k
constexpr int DATA_MEDIUM_LABEL = 2030;
constexpr int DATA_MEDIUM_LIST = 2230;
constexpr int KEYPAD_FIRST = 2800;        // 2800..2809 digits, 2810 ".", 2811 "-", 2812 clear, 2813 back
constexpr int KEYPAD_POINT = 2810;
constexpr int KEYPAD_MINUS = 2811;
constexpr int KEYPAD_CLEAR = 2812;
constexpr int KEYPAD_BACK = 2813;
constexpr int KEYPAD_KEY_COUNT = KEYPAD_BACK - KEYPAD_FIRST + 1;
// A value prompt numbers its own keypad from its base (4000 or 5000) + 800, in the order of
// 2800..2813: control numbers are unique across windows, so keys numbered like the data window's
// would take the data window's keypad away while the prompt is open.
constexpr int PROMPT_KEYPAD_OFFSET = 800;

// The remembered screen positions; both 0 means not placed yet.
extern int data_window_x;
extern int data_window_y;
extern int prompt_window_x;
extern int prompt_window_y;

// ---------------------------------------------------------------------------------------------
// Data window
// ---------------------------------------------------------------------------------------------

// Opens the data window of the component anchored at (x, y), runs its event loop until the user
// leaves it, writes back, journals a changed pipe and closes it. The ending event stays in
// event_code (514 also when the code has no data window).
void run_component_data_window(int x, int y);
// Builds window 2 for the component anchored at (x, y) at the remembered position, replacing an
// open window 2; sets current_code and data_window_field := 0.
void build_component_data_window(int x, int y);
// Adds the medium label and list for the component at the current cell.
void add_medium_combo_box();
// Adds the fourteen keypad keys to `window`, shifted right by dx pixels, numbered from `first`
// (KEYPAD_FIRST in the data window) in the order of KEYPAD_FIRST..KEYPAD_BACK.
void create_number_keypad(int window, int first, int dx);
// Writes the texts of the open window back into the component at (x, y); a changed value marks
// the sheet unsaved.
void store_component_data_window(int x, int y);
// Writes field k of the component at (x, y) as the user enters it (data window, medium list,
// value prompt). A text that differs from the stored one is a change a save would keep: the
// sheet is marked unsaved. Writes component_data and sheet_unsaved.
void store_entered_field(int x, int y, int k, std::string_view value);
// Copies the transfer fields of (x, y) into data_window_snapshot.
void snapshot_component_fields(int x, int y);

// The text of a value field after keypad key `button` (2800..2813).
std::string apply_keypad_key(const std::string& text, int button);
// The unit label shown beside field k in the data window ("" for none).
std::string data_window_unit_label(int k);

// ---------------------------------------------------------------------------------------------
// Value prompts
// ---------------------------------------------------------------------------------------------

// Asks for field missing_k of cell (x, y), which the calculation of target_k needs. The answer is
// in result_text: "abbrechen" after Cancel, "" when the user does not know it (or closed the
// prompt, or confirmed an empty field), otherwise the value in its internal unit, clamped.
void ask_required_value(int x, int y, int target_k, int missing_k);
// The same for a value that would help.
void ask_helpful_value(int x, int y, int target_k, int missing_k);
// The unit label shown in a prompt for missing field k ("" for none).
std::string prompt_unit_label(int k);
// Scrolls the sheet one pixel at a time until cell (x, y) is in view, never to a negative
// offset, and shows the sheet.
void bring_cell_into_view(int x, int y);

// Texts of the prompts.
inline constexpr std::string_view PROMPT_WINDOW_TITLE = "VESKARO 5.0 ...";

}  // namespace veskaro
