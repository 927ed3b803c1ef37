#pragma once
// The user's settings: program-wide texts compared as exact text, and the preferences file that
// keeps them between runs (beside the program, or in the user's configuration folder where no
// file beside the program can be written). The display settings that the conversions read, the chosen
// label of each unit group and decimal_places, are kept with the unit table (values/units.h); this
// file reads, writes and repairs them with the others.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "values/units.h"

namespace veskaro {

// ---------------------------------------------------------------------------------------------
// Settings
// ---------------------------------------------------------------------------------------------

extern std::string ui_language;            // "deutsch", "spanisch", otherwise English
extern std::string carry_mode;             // KEY_WITHOUT_DATA, KEY_STATIC_DATA, KEY_STATIC_AND_DYNAMIC_DATA
extern std::string enter_prompted_values;  // "ja" / "nein"
extern std::string start_window_enabled;   // "ja" / "nein"
extern std::string save_question_enabled;  // "ja" / "nein"

// Palette family flags: KEY_SET shows the family's row.
extern std::string palette_show_vessels;
extern std::string palette_show_exchangers;
extern std::string palette_show_heaters_coolers;
extern std::string palette_show_centrifugal_pumps;
extern std::string palette_show_displacement_pumps;
extern std::string palette_show_fans;
extern std::string palette_show_compressors;
extern std::string palette_show_valves;
extern std::string palette_show_ball_valves;
extern std::string palette_show_gate_valves;
extern std::string palette_show_butterfly_valves;
extern std::string palette_show_check_valves;
extern std::string palette_show_check_flaps;
extern std::string palette_show_steam_traps;
extern std::string palette_show_strainers_sight_glasses;
extern std::string palette_show_pipes;
extern std::string palette_show_tees;
extern std::string palette_show_elbows;
extern std::string palette_show_inlets;
extern std::string palette_show_outlets;

extern std::string pref_window_width;
extern std::string pref_window_height;

// The fixed unit labels, shown beside a value; no conversion depends on them. The chosen labels
// of the unit groups are kept with the unit table (values/units.h).
extern std::string unit_roughness;
extern std::string unit_molar_heat_capacity;
extern std::string unit_vdw_a;
extern std::string unit_vdw_b;
// Set by no routine; these quantities have no unit.
extern std::string unit_zeta;
extern std::string unit_adiabatic_exponent;

// Empties every setting (start-up zeroes the program-wide state).
void clear_settings();

// ---------------------------------------------------------------------------------------------
// Display units
// ---------------------------------------------------------------------------------------------

// The German unit names of each unit group, in the order of the group's items in the Units
// menu. A unit setting always holds one of these German names.
inline constexpr std::string_view UNIT_NAMES_DIAMETER[] = {UNIT_MM, UNIT_INCH};
inline constexpr std::string_view UNIT_NAMES_PRESSURE[] = {
    UNIT_PA_ABS, UNIT_PA_GAUGE, UNIT_KPA_ABS, UNIT_KPA_GAUGE, UNIT_BAR_ABS, UNIT_BAR_GAUGE, UNIT_PSI_ABS, UNIT_PSI_GAUGE, UNIT_ATM_ABS,
    UNIT_ATM_GAUGE, UNIT_MBAR_ABS, UNIT_MBAR_GAUGE, UNIT_MMHG_ABS, UNIT_MMHG_GAUGE, UNIT_MWS_ABS, UNIT_MWS_GAUGE, UNIT_MMWS_GAUGE};
inline constexpr std::string_view UNIT_NAMES_TEMPERATURE[] = {UNIT_KELVIN, UNIT_CELSIUS, UNIT_FAHRENHEIT, UNIT_RANKINE};
inline constexpr std::string_view UNIT_NAMES_VOLUME_FLOW[] = {
    UNIT_M3_PER_H, UNIT_M3_PER_MIN, UNIT_M3_PER_S, UNIT_L_PER_H, UNIT_L_PER_MIN, UNIT_L_PER_S, UNIT_FT3_PER_H, UNIT_FT3_PER_MIN, UNIT_FT3_PER_S,
    UNIT_US_GAL_PER_H, UNIT_US_GAL_PER_MIN, UNIT_UK_GAL_PER_H, UNIT_UK_GAL_PER_MIN};
inline constexpr std::string_view UNIT_NAMES_MASS_FLOW[] = {
    UNIT_KG_PER_H, UNIT_KG_PER_MIN, UNIT_KG_PER_S, UNIT_TON_PER_H, UNIT_TON_PER_MIN, UNIT_LBM_PER_H, UNIT_LBM_PER_MIN, UNIT_LBM_PER_S,
    UNIT_US_TON_PER_H, UNIT_US_TON_PER_MIN, UNIT_UK_TON_PER_H, UNIT_UK_TON_PER_MIN};
inline constexpr std::string_view UNIT_NAMES_VELOCITY[] = {UNIT_M_PER_S, UNIT_FT_PER_S};
inline constexpr std::string_view UNIT_NAMES_KV[] = {UNIT_M3_PER_H, UNIT_US_GAL_PER_MIN, UNIT_UK_GAL_PER_MIN};
inline constexpr std::string_view UNIT_NAMES_PIPE_LENGTH[] = {UNIT_METRE, UNIT_FOOT};
inline constexpr std::string_view UNIT_NAMES_DENSITY[] = {UNIT_KG_PER_M3, UNIT_KG_PER_DM3, UNIT_LBM_PER_FT3, UNIT_LBM_PER_US_GAL,
                                                          UNIT_LBM_PER_UK_GAL};
inline constexpr std::string_view UNIT_NAMES_HEAT_TRANSFER_COEFFICIENT[] = {UNIT_KW_PER_M2_K, UNIT_W_PER_M2_K,
                                                                           UNIT_KCAL_PER_M2_H_C, UNIT_BTU_PER_H_FT2_F};
inline constexpr std::string_view UNIT_NAMES_KINEMATIC_VISCOSITY[] = {
    UNIT_MM2_PER_S, UNIT_CM2_PER_S, UNIT_M2_PER_S, UNIT_M2_PER_H, UNIT_FT2_PER_S, UNIT_FT2_PER_H, UNIT_IN2_PER_S, UNIT_CENTISTOKES, UNIT_STOKES};
inline constexpr std::string_view UNIT_NAMES_DYNAMIC_VISCOSITY[] = {
    UNIT_MPA_S, UNIT_PA_S, UNIT_N_S_PER_M2, UNIT_KG_PER_M_S, UNIT_DPA_S, UNIT_CENTIPOISE, UNIT_POISE, UNIT_LBF_S_PER_IN2, UNIT_LBF_S_PER_FT2,
    UNIT_LBM_PER_FT_S, UNIT_LBM_PER_FT_H, UNIT_DYN_S_PER_CM2};
inline constexpr std::string_view UNIT_NAMES_HEAT_TRANSFER_AREA[] = {UNIT_M2, UNIT_CM2, UNIT_FT2, UNIT_IN2};
inline constexpr std::string_view UNIT_NAMES_HEAT_POWER[] = {UNIT_KW, UNIT_KCAL_PER_H, UNIT_BTU_PER_S, UNIT_BTU_PER_H};
inline constexpr std::string_view UNIT_NAMES_SPECIFIC_HEAT[] = {UNIT_KJ_PER_KG_K, UNIT_KCAL_PER_KG_C, UNIT_BTU_PER_LBM_F};
inline constexpr std::string_view UNIT_NAMES_NORMAL_DENSITY[] = {UNIT_KG_PER_M3, UNIT_LBM_PER_FT3};
inline constexpr std::string_view UNIT_NAMES_HEAT_OF_EVAPORATION[] = {UNIT_KJ_PER_KG, UNIT_KCAL_PER_KG, UNIT_BTU_PER_LBM,
                                                                     UNIT_CAL_PER_LBM};
// The fixed labels accept one name each. For the van-der-Waals labels the default carries
// superscripts and the accepted name plain digits; the conversions treat both alike.
inline constexpr std::string_view UNIT_J_PER_MOL_K = "J/mol/K";
inline constexpr std::string_view UNIT_VDW_A = "N*m4/mol2";
inline constexpr std::string_view UNIT_VDW_B = "m3/mol";
inline constexpr std::string_view UNIT_VDW_A_SUPERSCRIPT = "N*m4/mol²";
inline constexpr std::string_view UNIT_VDW_B_SUPERSCRIPT = "m³/mol";
inline constexpr std::string_view UNIT_NAMES_ROUGHNESS[] = {UNIT_MM};
inline constexpr std::string_view UNIT_NAMES_MOLAR_HEAT_CAPACITY[] = {UNIT_J_PER_MOL_K};
inline constexpr std::string_view UNIT_NAMES_VDW_A[] = {UNIT_VDW_A};
inline constexpr std::string_view UNIT_NAMES_VDW_B[] = {UNIT_VDW_B};

// One unit label: the field whose label heads its line in the preferences file, the setting,
// its allowed names (menu order), its default and what the reader puts in place of a name
// that is not allowed.
struct UnitLabel {
  int field;
  std::string* setting;
  std::span<const std::string_view> names;
  std::string_view default_name;
  std::string_view fallback;
};

// The 21 unit labels: first the UNIT_MENU_GROUPS groups of the Units menu in menu order
// (fields 1..14, 18, 19, 20), then the four fixed labels (fields 16, 23, 28, 29).
constexpr int UNIT_LABEL_COUNT = 21;
constexpr int UNIT_MENU_GROUPS = 17;
extern const UnitLabel unit_labels[UNIT_LABEL_COUNT];

// The menu item number of item `position` (1-based) of the unit group of field k: the digits
// 4, k and the position in two digits (4101, 4217, 41001).
constexpr int unit_menu_id(int field, int position) {
  return (field < 10 ? 4000 : 40000) + field * 100 + position;
}

// ---------------------------------------------------------------------------------------------
// Preferences file
// ---------------------------------------------------------------------------------------------

// Gives every setting its default.
void set_default_preferences();

// The lines of a preferences file into the settings: value line 3i + 1 into the setting of group
// i, lines missing at the end read as "". Every value is then repaired into its set: a unit label
// outside its names takes the reader's fallback, a word outside its set (language, carry mode,
// the yes/no options, the palette flags) and a number without digits (decimals, window size)
// take their defaults, numbers out of range are clamped. Values that pass stay exactly as read.
void read_preferences_lines(const std::vector<std::string>& lines);
// The 150 lines of the preferences file for the current settings, the unit lines labelled in the
// interface language (field_labels).
std::vector<std::string> preferences_file_lines();

// Where the preferences file lies: beside the program (program_directory) or in the user's
// configuration folder (platform_config_folder, same file name and format). When both hold one,
// the newer (the settings of the last exit; of two of the same time, the one beside the program
// when this user may write it, else the other); else the one there is; else beside the program,
// where a first file goes. Only regular files count. The file is read from this path and written
// back to it.
std::string preferences_path();
// The preferences file in the user's configuration folder; "" when the system names no such
// folder.
std::string preferences_config_path();

// Reads the preferences file (preferences_path); sets prefs_load_result. A path that is no
// regular file (missing, a folder, a FIFO) is not opened: KEY_PREFS_NOT_LOADED, no setting touched.
void load_preferences();
// Takes the main window's inner size into pref_window_width/height and writes the preferences
// file back to preferences_path. When that fails it is written to preferences_config_path (its
// folder created when missing, its modification time made later than the other file's, so that
// the next start reads it whatever the resolution of file times) without a message; only when
// that fails too is the user told, with the system's reason, or when the failed write left a
// file damaged (message 261 names the copy of its old content). A file there before stays as it
// was when its write fails.
void save_preferences();

}  // namespace veskaro
