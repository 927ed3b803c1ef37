#pragma once
// Start-up, the main window and the orderly end of the program: the program-wide state comes
// into being, the built-in pictures are decoded, the settings read, and the main window (window 1)
// is built with its canvas, menu bar, toolbar, status bar and component palette.

#include <array>
#include <string>
#include <string_view>

namespace veskaro {

// ---------------------------------------------------------------------------------------------
// Numbers of the main window's objects and of the built-in pictures
// ---------------------------------------------------------------------------------------------

// The sheet picture's sprite number is the view's (SHEET_PICTURE in view/view.h).
constexpr int WIN_MAIN = 1;
constexpr int SHEET_PICTURE_SIZE = 4096;  // width and height of the sheet picture
constexpr int MAIN_STATUS_BAR = 0;
constexpr int STATUS_FIELD_WIDTH = 300;

// The canvas in window 1: at (0, 30) of the inner area, the inner size less these margins (the
// palette to the right, toolbar and status bar above and below).
constexpr int CANVAS_TOP = 30;
constexpr int PALETTE_MARGIN = 115;
constexpr int CANVAS_HEIGHT_MARGIN = 71;

constexpr int DEFAULT_WINDOW_WIDTH = 840;
constexpr int DEFAULT_WINDOW_HEIGHT = 620;
constexpr int START_CELL_SIZE = 40;  // pixels per cell after start-up

// Images decoded from the built-in pictures.
constexpr int IMAGE_ICON_SHEET = 1;
constexpr int IMAGE_START_PICTURE = 0;
constexpr int IMAGE_OPTIONS_START = 2;
constexpr int IMAGE_SAVE_QUESTION_GERMAN = 3;
constexpr int IMAGE_SAVE_QUESTION_ENGLISH = 4;
constexpr int IMAGE_SAVE_QUESTION_SPANISH = 5;
// Flag icons cut from the icon sheet.
constexpr int IMAGE_FLAG_ENGLISH = 6012;
constexpr int IMAGE_FLAG_GERMAN = 6014;
constexpr int IMAGE_FLAG_SPANISH = 6016;

// The icon sheet: a 25 x 25 icon for row r, column c at (1 + 26 c, 1 + 26 r); the flags are
// 22 x 12 at y = 547.
constexpr int ICON_SIZE = 25;
constexpr int ICON_PITCH = 26;
constexpr int ICON_SHEET_WIDTH = 454;
constexpr int ICON_SHEET_HEIGHT = 668;
constexpr int FLAG_WIDTH = 22;
constexpr int FLAG_HEIGHT = 12;
constexpr int FLAG_TOP = 547;
constexpr int FLAG_LEFT_ENGLISH = 27;
constexpr int FLAG_LEFT_GERMAN = 53;
constexpr int FLAG_LEFT_SPANISH = 79;

// File names of the built-in pictures.
inline constexpr const char* ICON_SHEET_FILE = "icons.bmp";
inline constexpr const char* START_PICTURE_FILE = "start.jpg";
inline constexpr const char* OPTIONS_START_FILE = "options_start.jpg";
inline constexpr const char* SAVE_QUESTION_GERMAN_FILE = "save_question_de.jpg";
inline constexpr const char* SAVE_QUESTION_ENGLISH_FILE = "save_question_en.jpg";
inline constexpr const char* SAVE_QUESTION_SPANISH_FILE = "save_question_es.jpg";

inline constexpr std::string_view MAIN_WINDOW_TITLE = "VESKARO 5.0 - process engineering software";

// ---------------------------------------------------------------------------------------------
// The component palette
// ---------------------------------------------------------------------------------------------

constexpr int PALETTE_FAMILY_COUNT = 20;
constexpr int PALETTE_BUTTON_SIZE = 28;

// One family of the palette: its flag setting and its four codes from left to right. The row of
// a family on the icon sheet is its index in palette_families.
struct PaletteFamily {
  std::string* flag;
  std::array<int, 4> codes;
};
extern const std::array<PaletteFamily, PALETTE_FAMILY_COUNT> palette_families;

// ---------------------------------------------------------------------------------------------
// Start-up
// ---------------------------------------------------------------------------------------------

// The program's entry after the platform is initialised: start-up, then the main event loop.
// Returns only when the program ends without leaving the process (see end_program).
void main_program();
// Start-up up to and with the drop targets; false when the user declined the disclaimer.
bool start_up_program();
// When not "", start-up takes this as the program's path instead of the program file's (tests
// point the preferences file into a folder of their own with it).
extern std::string program_path_override;
// Decodes the built-in pictures into images 1, 0, 2, 3, 4, 5 (in that order).
void decode_builtin_pictures();
// Sets window_inner_width/height (saved size or 840 x 620), cell_size_px 40, the footprint size,
// the pan offsets 0, scroll_x/scroll_y centred on the sheet, and main_window_title.
void init_main_view_geometry();
// Opens window 1 with its canvas, creates the sheet picture and sets the title.
void open_main_window();
// Builds the whole main window in its starting menu state: window 1 and its canvas, menu bar,
// toolbar, status bar, palette icons and buttons with their tooltips.
void build_main_window();
void create_toolbar();
void create_status_bar();
// Cuts the palette icons (image number = code) and the three flags from the icon sheet.
void cut_palette_icons();
// Creates the buttons of the shown families in rows from y = 30 at the right edge of window 1.
void create_palette_buttons();
// Moves the existing buttons of the shown families to the positions window_inner_width gives.
void move_palette_buttons();
// The top edge of family `family`'s palette row (index into palette_families), -1 when the
// family is not shown; its four buttons stand at x = window_inner_width - 112, -84, -56, -28.
int palette_row_top(int family);
// Tooltips in the interface language: component names on the palette, the toolbar's own texts.
void set_palette_tooltips();
void set_toolbar_tooltips();

// The toolbar tooltip of `button` in the interface language ("" for a number not on the bar).
std::string toolbar_tooltip_text(int button);

// ---------------------------------------------------------------------------------------------
// The end of the program
// ---------------------------------------------------------------------------------------------

// The orderly end, from the close box of window 1 and from Quit: asks about unsaved changes;
// when sheet_unsaved is then "", writes the preferences and ends the program; otherwise returns.
void shut_down_program();

// Releases the platform and ends the process with `exit_code`. While program_end_simulated is
// set (tests), it only records the end in program_ended and program_exit_code and returns.
void end_program(int exit_code);
extern bool program_end_simulated;
extern bool program_ended;
extern int program_exit_code;

}  // namespace veskaro
