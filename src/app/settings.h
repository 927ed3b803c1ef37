#pragma once
// The user's settings: program-wide texts compared as exact text, and the preferences file in
// the program's folder that keeps them between runs.

#include <string>

namespace veskaro {

// ---------------------------------------------------------------------------------------------
// Settings
// ---------------------------------------------------------------------------------------------

extern std::string ui_language;            // "deutsch", "spanisch", otherwise English
extern std::string decimal_places;         // "0".."10"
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

// Display units: the German label of the chosen unit, whatever the interface language.
extern std::string unit_diameter;
extern std::string unit_pressure;
extern std::string unit_temperature;
extern std::string unit_volume_flow;
extern std::string unit_mass_flow;
extern std::string unit_velocity;
extern std::string unit_kv;
extern std::string unit_pipe_length;
extern std::string unit_density;
extern std::string unit_heat_transfer_coefficient;
extern std::string unit_kinematic_viscosity;
extern std::string unit_dynamic_viscosity;
extern std::string unit_heat_transfer_area;
extern std::string unit_heat_power;
extern std::string unit_specific_heat;
extern std::string unit_normal_density;
extern std::string unit_heat_of_evaporation;
// Fixed labels, shown beside a value; no conversion depends on them.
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
// Preferences file
// ---------------------------------------------------------------------------------------------

// Gives every setting its default.
void set_default_preferences();
// Reads the preferences file from program_directory; sets prefs_load_result.
void load_preferences();
// Writes the preferences file into program_directory.
void save_preferences();

}  // namespace veskaro
