// Storage of the settings.
#include "app/settings.h"

namespace veskaro {

// Each setting is a plain string that starts empty; at start-up clear_settings empties them again,
// and then either read_preferences_lines (with its repair) or set_default_preferences fills every
// one that the preferences file keeps.
std::string ui_language;
std::string carry_mode;
std::string enter_prompted_values;
std::string start_window_enabled;
std::string save_question_enabled;
std::string palette_show_vessels;
std::string palette_show_exchangers;
std::string palette_show_heaters_coolers;
std::string palette_show_centrifugal_pumps;
std::string palette_show_displacement_pumps;
std::string palette_show_fans;
std::string palette_show_compressors;
std::string palette_show_valves;
std::string palette_show_ball_valves;
std::string palette_show_gate_valves;
std::string palette_show_butterfly_valves;
std::string palette_show_check_valves;
std::string palette_show_check_flaps;
std::string palette_show_steam_traps;
std::string palette_show_strainers_sight_glasses;
std::string palette_show_pipes;
std::string palette_show_tees;
std::string palette_show_elbows;
std::string palette_show_inlets;
std::string palette_show_outlets;
std::string pref_window_width;
std::string pref_window_height;
// These four fixed labels are written and read through unit_labels, like the unit groups, so the
// file and the repair treat them alike.
std::string unit_roughness;
std::string unit_molar_heat_capacity;
std::string unit_vdw_a;
std::string unit_vdw_b;
std::string unit_zeta;
std::string unit_adiabatic_exponent;

// Also empties decimal_places and the chosen unit-group labels, which are declared with the unit
// table, not here. A setting added later must be added to this list too, or it keeps whatever
// value it had before start_up_program runs.
void clear_settings() {
  for (std::string* s : {&ui_language, &decimal_places, &carry_mode, &enter_prompted_values, &start_window_enabled, &save_question_enabled, &palette_show_vessels, &palette_show_exchangers, &palette_show_heaters_coolers, &palette_show_centrifugal_pumps, &palette_show_displacement_pumps, &palette_show_fans, &palette_show_compressors, &palette_show_valves, &palette_show_ball_valves, &palette_show_gate_valves, &palette_show_butterfly_valves, &palette_show_check_valves, &palette_show_check_flaps, &palette_show_steam_traps, &palette_show_strainers_sight_glasses, &palette_show_pipes, &palette_show_tees, &palette_show_elbows, &palette_show_inlets, &palette_show_outlets, &pref_window_width, &pref_window_height, &unit_diameter, &unit_pressure, &unit_temperature, &unit_volume_flow, &unit_mass_flow, &unit_velocity, &unit_kv, &unit_pipe_length, &unit_density, &unit_heat_transfer_coefficient, &unit_kinematic_viscosity, &unit_dynamic_viscosity, &unit_heat_transfer_area, &unit_heat_power, &unit_specific_heat, &unit_normal_density, &unit_heat_of_evaporation, &unit_roughness, &unit_molar_heat_capacity, &unit_vdw_a, &unit_vdw_b, &unit_zeta, &unit_adiabatic_exponent})
    s->clear();
}

}  // namespace veskaro
