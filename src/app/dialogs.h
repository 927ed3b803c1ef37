#pragma once
// The options dialog (language, decimals, carry mode, start window, save question) and the
// palette selection dialog (which component families the palette shows). Both change settings
// in memory only; the preferences file is written at the end of the program.

#include <array>
#include <cstdint>
#include <string_view>

namespace veskaro {

// ---------------------------------------------------------------------------------------------
// Options dialog (window 6)
// ---------------------------------------------------------------------------------------------

constexpr int WIN_OPTIONS = 6;
constexpr int OPTIONS_LANGUAGE_FRAME = 6010;
constexpr int OPTIONS_ENGLISH = 6011;
constexpr int OPTIONS_GERMAN = 6013;
constexpr int OPTIONS_SPANISH = 6015;
constexpr int OPTIONS_FLAG_ENGLISH = 6022;
constexpr int OPTIONS_FLAG_GERMAN = 6024;
constexpr int OPTIONS_FLAG_SPANISH = 6026;
constexpr int OPTIONS_DECIMALS = 6110;  // 6110..6114: 0 to 4 decimals
constexpr int OPTIONS_DECIMALS_FRAME = 6118;
constexpr int OPTIONS_CARRY_MODE = 6210;  // 6210..6212: without data, static, static and dynamic
constexpr int OPTIONS_CARRY_FRAME = 6218;
constexpr int OPTIONS_START_WINDOW = 6320;
constexpr int OPTIONS_START_PICTURE = 6322;
constexpr int OPTIONS_SAVE_QUESTION = 6420;
constexpr int OPTIONS_SAVE_PICTURE = 6422;
constexpr int OPTIONS_CANCEL = 6902;
constexpr int OPTIONS_OK = 6906;

// Screen position of the options dialog's frame, kept for the run; both 0 = not placed yet.
extern std::int16_t options_dialog_x;
extern std::int16_t options_dialog_y;

// Shows the options dialog with the current settings; OK applies them and refreshes every
// language-dependent text of the main window; Cancel and the close box change nothing. Writes
// ui_language, decimal_places, carry_mode, start_window_enabled, save_question_enabled,
// options_dialog_x/y, event_code.
void show_options_dialog();

// ---------------------------------------------------------------------------------------------
// Palette selection dialog (window 7)
// ---------------------------------------------------------------------------------------------

constexpr int WIN_PALETTE_GROUPS = 7;
constexpr int GROUPS_CANCEL = 7002;
constexpr int GROUPS_OK = 7004;
// An icon button of the dialog: 7000 + the component code.
constexpr int GROUPS_ICON_BASE = 7000;

// The check box of each palette family, in the order of palette_families.
constexpr std::array<int, 20> GROUPS_CHECK_BOXES = {7100, 7200, 7250, 7300, 7330, 7350, 7370,
                                                    7400, 7410, 7420, 7430, 7440, 7450, 7460,
                                                    7480, 7500, 7510, 7520, 7610, 7620};

// Shows the palette selection dialog; OK sets the palette flags from the check boxes and builds
// the palette anew; Cancel and the close box change nothing. Sets event_code to 0 on return.
void show_palette_families_dialog();

}  // namespace veskaro
