// Fuzz target: the preferences reader. The input is a preferences file's text (after the
// code-page conversion); its lines end at CR, LF, CR LF or NUL as the text-file reader splits
// them. After reading, every setting must lie in its allowed set, and writing the settings and
// reading them back must give the same settings.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "app/model/keys.h"
#include "app/settings.h"
#include "fuzz_lines.h"

namespace {

using namespace veskaro;

void require(bool holds) {
  if (!holds) std::abort();
}

bool one_of(const std::string& value, std::initializer_list<std::string_view> allowed) {
  for (std::string_view a : allowed)
    if (value == a) return true;
  return false;
}

// A number as the program reads one: blanks and tabs, an optional sign, at least one digit (what
// follows the digits is ignored), within [minimum, maximum].
bool number_within(const std::string& text, long long minimum, long long maximum) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > 1'000'000'000) return false;
  }
  if (negative) value = -value;
  return value >= minimum && value <= maximum;
}

void check_settings_in_their_sets() {
  for (const UnitLabel& u : unit_labels) {
    bool allowed = false;
    for (std::string_view name : u.names) allowed = allowed || *u.setting == name;
    require(allowed);
  }
  require(one_of(ui_language, {KEY_LANGUAGE_GERMAN, KEY_LANGUAGE_ENGLISH, KEY_LANGUAGE_SPANISH}));
  require(number_within(decimal_places, 0, 10));
  require(one_of(carry_mode, {KEY_WITHOUT_DATA, KEY_STATIC_DATA, KEY_STATIC_AND_DYNAMIC_DATA}));
  for (const std::string* yes_no : {&enter_prompted_values, &start_window_enabled, &save_question_enabled})
    require(one_of(*yes_no, {KEY_YES, KEY_NO}));
  for (const std::string* flag :
       {&palette_show_vessels, &palette_show_exchangers, &palette_show_heaters_coolers,
        &palette_show_centrifugal_pumps, &palette_show_displacement_pumps, &palette_show_fans,
        &palette_show_compressors, &palette_show_valves, &palette_show_ball_valves, &palette_show_gate_valves,
        &palette_show_butterfly_valves, &palette_show_check_valves, &palette_show_check_flaps,
        &palette_show_steam_traps, &palette_show_strainers_sight_glasses, &palette_show_pipes,
        &palette_show_tees, &palette_show_elbows, &palette_show_inlets, &palette_show_outlets})
    require(one_of(*flag, {KEY_SET, KEY_NOT_SET}));
  require(number_within(pref_window_width, 480, 1920));
  require(number_within(pref_window_height, 480, 1200));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  clear_settings();
  read_preferences_lines(split_fuzz_lines(data, size));
  check_settings_in_their_sets();
  // Saved and loaded again, the settings stay what they were.
  const std::vector<std::string> saved = preferences_file_lines();
  clear_settings();
  read_preferences_lines(saved);
  require(preferences_file_lines() == saved);
  return 0;
}
