// Defaults of the settings, and the lines of the preferences file that keeps them between runs.
//
// The file "VESKARO Preferences.txt" holds a title line, an empty line, then 49 groups of label
// line, value line and empty line, and a last empty line (150 lines). The reader goes by line
// position only; the labels are there for the human reader. Where the file lies, and reading and
// writing it, is settings_file.cpp's.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/model/keys.h"
#include "app/model/model.h"
#include "app/settings.h"
#include "app/startup.h"
#include "values/number_text.h"

namespace veskaro {

const UnitLabel unit_labels[UNIT_LABEL_COUNT] = {
    {FIELD_NOMINAL_DIAMETER, &unit_diameter, UNIT_NAMES_DIAMETER, UNIT_MM, UNIT_MM},
    {FIELD_PRESSURE, &unit_pressure, UNIT_NAMES_PRESSURE, UNIT_BAR_GAUGE, UNIT_BAR_GAUGE},
    {FIELD_TEMPERATURE, &unit_temperature, UNIT_NAMES_TEMPERATURE, UNIT_CELSIUS, UNIT_CELSIUS},
    {FIELD_VOLUME_FLOW, &unit_volume_flow, UNIT_NAMES_VOLUME_FLOW, UNIT_M3_PER_H, UNIT_M3_PER_H},
    {FIELD_MASS_FLOW, &unit_mass_flow, UNIT_NAMES_MASS_FLOW, UNIT_KG_PER_H, UNIT_KG_PER_H},
    {FIELD_VELOCITY, &unit_velocity, UNIT_NAMES_VELOCITY, UNIT_M_PER_S, UNIT_M_PER_S},
    {FIELD_KV, &unit_kv, UNIT_NAMES_KV, UNIT_M3_PER_H, UNIT_M3_PER_H},
    {FIELD_PIPE_LENGTH, &unit_pipe_length, UNIT_NAMES_PIPE_LENGTH, UNIT_METRE, UNIT_METRE},
    {FIELD_DENSITY, &unit_density, UNIT_NAMES_DENSITY, UNIT_KG_PER_M3, UNIT_KG_PER_M3},
    {FIELD_HEAT_TRANSFER_COEFFICIENT, &unit_heat_transfer_coefficient, UNIT_NAMES_HEAT_TRANSFER_COEFFICIENT,
     UNIT_W_PER_M2_K, UNIT_W_PER_M2_K},
    // The default and the reader's fallback differ here.
    {FIELD_KINEMATIC_VISCOSITY, &unit_kinematic_viscosity, UNIT_NAMES_KINEMATIC_VISCOSITY, UNIT_M2_PER_S,
     UNIT_MM2_PER_S},
    {FIELD_DYNAMIC_VISCOSITY, &unit_dynamic_viscosity, UNIT_NAMES_DYNAMIC_VISCOSITY, UNIT_MPA_S, UNIT_MPA_S},
    {FIELD_HEAT_TRANSFER_AREA, &unit_heat_transfer_area, UNIT_NAMES_HEAT_TRANSFER_AREA, UNIT_M2, UNIT_M2},
    {FIELD_HEAT_DUTY, &unit_heat_power, UNIT_NAMES_HEAT_POWER, UNIT_KW, UNIT_KW},
    {FIELD_SPECIFIC_HEAT, &unit_specific_heat, UNIT_NAMES_SPECIFIC_HEAT, UNIT_KJ_PER_KG_K, UNIT_KJ_PER_KG_K},
    {FIELD_STANDARD_DENSITY, &unit_normal_density, UNIT_NAMES_NORMAL_DENSITY, UNIT_KG_PER_M3, UNIT_KG_PER_M3},
    {FIELD_HEAT_OF_EVAPORATION, &unit_heat_of_evaporation, UNIT_NAMES_HEAT_OF_EVAPORATION, UNIT_KJ_PER_KG,
     UNIT_KJ_PER_KG},
    {FIELD_PIPE_ROUGHNESS, &unit_roughness, UNIT_NAMES_ROUGHNESS, UNIT_MM, UNIT_MM},
    {FIELD_MOLAR_HEAT_CAPACITY, &unit_molar_heat_capacity, UNIT_NAMES_MOLAR_HEAT_CAPACITY, UNIT_J_PER_MOL_K,
     UNIT_J_PER_MOL_K},
    // The superscript defaults are no accepted name: they come back in plain digits.
    {FIELD_VDW_A, &unit_vdw_a, UNIT_NAMES_VDW_A, UNIT_VDW_A_SUPERSCRIPT, UNIT_VDW_A},
    {FIELD_VDW_B, &unit_vdw_b, UNIT_NAMES_VDW_B, UNIT_VDW_B_SUPERSCRIPT, UNIT_VDW_B},
};

namespace {

constexpr std::string_view PREFS_TITLE = "Die Preferences von VESKARO:";
constexpr int PREFS_LINE_COUNT = 150;

// The value lines after the 21 unit lines: fixed label and setting, in file order.
struct PrefsLine {
  std::string_view label;
  std::string* setting;
};
const PrefsLine prefs_lines[] = {
    {"Sprache", &ui_language},
    {"Kommastellen", &decimal_places},
    {"Bauteile verschieben mit oder ohne Daten", &carry_mode},
    {"Nachgefragte Werte auch ins Fliessbild eintragen", &enter_prompted_values},
    {"Startfenster zeigen", &start_window_enabled},
    {"Fliessbild speichern Abfrage", &save_question_enabled},
    {"Tasten Behaelter", &palette_show_vessels},
    {"Tasten Waermetauscher", &palette_show_exchangers},
    {"Tasten Erhitzer und Kühler", &palette_show_heaters_coolers},
    {"Tasten Kreiselpumpen", &palette_show_centrifugal_pumps},
    {"Tasten Verdraengerpumpen", &palette_show_displacement_pumps},
    {"Tasten Ventilatoren", &palette_show_fans},
    {"Tasten Kompressoren", &palette_show_compressors},
    {"Tasten Ventile", &palette_show_valves},
    {"Tasten Kugelhaehne", &palette_show_ball_valves},
    {"Tasten Schieber", &palette_show_gate_valves},
    {"Tasten Klappen", &palette_show_butterfly_valves},
    {"Tasten Rueckschlaventile", &palette_show_check_valves},
    {"Tasten Rueckschlagklappen", &palette_show_check_flaps},
    {"Tasten Kondensatableiter", &palette_show_steam_traps},
    {"Tasten Schmutzfaenger und Schauglaeser", &palette_show_strainers_sight_glasses},
    {"Tasten Rohrleitungen", &palette_show_pipes},
    {"Tasten T-Stuecke", &palette_show_tees},
    {"Tasten Boegen", &palette_show_elbows},
    {"Tasten Eingaenge", &palette_show_inlets},
    {"Tasten Ausgaenge", &palette_show_outlets},
    {"Hauptfenster Breite", &pref_window_width},
    {"Hauptfenster Hoehe", &pref_window_height},
};
constexpr int PREFS_GROUPS = UNIT_LABEL_COUNT + static_cast<int>(std::size(prefs_lines));
static_assert(PREFS_GROUPS == 49, "49 label/value groups fill lines 3 to 149");

// The palette flags in file order; the defaults give each the same value.
std::string* const palette_flags[] = {
    &palette_show_vessels,           &palette_show_exchangers,      &palette_show_heaters_coolers,
    &palette_show_centrifugal_pumps, &palette_show_displacement_pumps, &palette_show_fans,
    &palette_show_compressors,       &palette_show_valves,          &palette_show_ball_valves,
    &palette_show_gate_valves,       &palette_show_butterfly_valves, &palette_show_check_valves,
    &palette_show_check_flaps,       &palette_show_steam_traps,     &palette_show_strainers_sight_glasses,
    &palette_show_pipes,             &palette_show_tees,            &palette_show_elbows,
    &palette_show_inlets,            &palette_show_outlets,
};

// The unit labels in file order, as indices into unit_labels: the file puts the roughness right
// after the heat duty, before the specific heat.
constexpr int unit_file_order[UNIT_LABEL_COUNT] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10,
                                                   11, 12, 13, 17, 14, 15, 16, 18, 19, 20};

// Setting of value group i (0-based; group i has its label on line 3(i+1), its value on 3(i+1)+1).
std::string* group_setting(int i) {
  return i < UNIT_LABEL_COUNT ? unit_labels[unit_file_order[i]].setting
                              : prefs_lines[i - UNIT_LABEL_COUNT].setting;
}

// True when the text holds a number: a decimal digit right after its leading blanks and sign.
bool holds_integer(const std::string& text) {
  bool negative = false;
  const std::size_t i = skip_blanks_and_sign(text, negative);
  return i < text.size() && text[i] >= '0' && text[i] <= '9';
}

// The integer value of a text: leading blanks and tabs skipped, an optional sign, then the
// decimal digits up to the first other character; no digits give 0. The value saturates far
// outside every range it is compared with, so any number of digits is read without overflow.
std::int64_t integer_value(const std::string& text) {
  constexpr std::int64_t limit = 1'000'000'000'000LL;
  bool negative = false;
  std::size_t i = skip_blanks_and_sign(text, negative);
  std::int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = std::min(limit, value * 10 + (text[i] - '0'));
  return negative ? -value : value;
}

bool is_one_of(const std::string& value, std::span<const std::string_view> names) {
  return std::find(names.begin(), names.end(), value) != names.end();
}

// A text outside its set of words takes its default.
void keep_in_set(std::string& setting, std::initializer_list<std::string_view> allowed, std::string_view fallback) {
  if (!is_one_of(setting, allowed)) setting = fallback;
}

// A number without digits takes its default; one out of its range is clamped to the range.
void keep_in_range(std::string& setting, int fallback, std::int64_t minimum, std::int64_t maximum) {
  if (!holds_integer(setting)) setting = std::to_string(fallback);
  if (integer_value(setting) > maximum) setting = std::to_string(maximum);
  if (integer_value(setting) < minimum) setting = std::to_string(minimum);
}

// Puts every setting read from the file back into its set, so that any file, also an empty,
// truncated or garbled one, gives a usable program; a value that passes stays exactly as read.
// A unit label outside its names takes the reader's fallback; a word outside its set and a number
// without digits take their defaults; numbers out of range are clamped.
void repair_preferences() {
  for (const UnitLabel& u : unit_labels)
    if (!is_one_of(*u.setting, u.names)) *u.setting = u.fallback;

  keep_in_set(ui_language, {KEY_LANGUAGE_GERMAN, KEY_LANGUAGE_ENGLISH, KEY_LANGUAGE_SPANISH}, KEY_LANGUAGE_ENGLISH);
  keep_in_range(decimal_places, DEFAULT_DECIMAL_PLACES, 0, MAX_DECIMAL_PLACES);
  keep_in_set(carry_mode, {KEY_WITHOUT_DATA, KEY_STATIC_DATA, KEY_STATIC_AND_DYNAMIC_DATA}, KEY_STATIC_DATA);
  keep_in_range(pref_window_width, DEFAULT_WINDOW_WIDTH, 480, 1920);
  keep_in_range(pref_window_height, DEFAULT_WINDOW_HEIGHT, 480, 1200);
  for (std::string* yes_no : {&enter_prompted_values, &start_window_enabled, &save_question_enabled})
    keep_in_set(*yes_no, {KEY_YES, KEY_NO}, KEY_YES);
  for (std::string* flag : palette_flags) keep_in_set(*flag, {KEY_SET, KEY_NOT_SET}, KEY_SET);
}

}  // namespace

void set_default_preferences() {
  for (const UnitLabel& u : unit_labels) *u.setting = u.default_name;
  ui_language = KEY_LANGUAGE_ENGLISH;
  decimal_places = std::to_string(DEFAULT_DECIMAL_PLACES);
  carry_mode = KEY_STATIC_DATA;
  enter_prompted_values = KEY_YES;
  start_window_enabled = KEY_YES;
  save_question_enabled = KEY_YES;
  for (std::string* flag : palette_flags) *flag = KEY_SET;
  pref_window_width = std::to_string(DEFAULT_WINDOW_WIDTH);
  pref_window_height = std::to_string(DEFAULT_WINDOW_HEIGHT);
}

void read_preferences_lines(const std::vector<std::string>& lines) {
  for (int i = 0; i < PREFS_GROUPS; ++i) {
    const std::size_t value_line = 3 * (i + 1) + 1;  // 1-based
    // Lines past the end of the file read as empty texts.
    *group_setting(i) = value_line <= lines.size() ? lines[value_line - 1] : std::string();
  }
  repair_preferences();
}

std::vector<std::string> preferences_file_lines() {
  std::vector<std::string> lines(PREFS_LINE_COUNT);
  lines[0] = PREFS_TITLE;
  for (int i = 0; i < PREFS_GROUPS; ++i) {
    const int label_line = 3 * (i + 1);  // 1-based
    lines[label_line - 1] = i < UNIT_LABEL_COUNT ? field_label(unit_labels[unit_file_order[i]].field)
                                                 : std::string(prefs_lines[i - UNIT_LABEL_COUNT].label);
    lines[label_line] = *group_setting(i);
  }
  return lines;
}

}  // namespace veskaro
