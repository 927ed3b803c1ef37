// The settings' defaults and the preferences file: reading by line position, the repairs of
// every value, the file as written, and the round trip through another interface language.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/language.h"
#include "app/model/keys.h"
#include "app/model/model.h"
#include "app/settings.h"
#include "test_support.h"

namespace veskaro {
namespace {

namespace fs = std::filesystem;

class PreferencesFile : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_program_state();
    folder_ = fs::temp_directory_path() / ("veskaro_prefs_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    program_directory = folder_.string() + "/";
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path file() const { return folder_ / std::string(PREFERENCES_FILE_NAME); }

  void write_bytes(const std::string& bytes) const {
    std::ofstream out(file(), std::ios::binary);
    out << bytes;
  }
  std::string read_bytes() const {
    std::ifstream in(file(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // A file of 150 CR LF lines as written with the default settings, with value line `line`
  // (1-based) replaced by `value` (Windows-1252 bytes).
  void write_defaults_with(int line, const std::string& value) {
    set_default_preferences();
    window_inner_width = 840;
    window_inner_height = 620;
    save_preferences();
    clear_settings();
    std::string bytes = read_bytes(), out;
    int n = 1;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2, ++n)
      out += (n == line ? value : bytes.substr(start, end - start)) + "\r\n";
    write_bytes(out);
  }

  fs::path folder_;
};

TEST_F(PreferencesFile, MissingFileLeavesSettingsAndReportsNotLoaded) {
  set_default_preferences();
  unit_pressure = "mWS ü";
  load_preferences();
  EXPECT_EQ(prefs_load_result, KEY_PREFS_NOT_LOADED);
  EXPECT_EQ(unit_pressure, "mWS ü");
  EXPECT_EQ(ui_language, KEY_LANGUAGE_ENGLISH);
}

TEST_F(PreferencesFile, DefaultsAreTheDocumentedValues) {
  set_default_preferences();
  EXPECT_EQ(ui_language, "englisch");
  EXPECT_EQ(decimal_places, "2");
  EXPECT_EQ(carry_mode, "mit statischen Daten");
  EXPECT_EQ(enter_prompted_values, "ja");
  EXPECT_EQ(start_window_enabled, "ja");
  EXPECT_EQ(save_question_enabled, "ja");
  EXPECT_EQ(palette_show_vessels, "setzen");
  EXPECT_EQ(palette_show_outlets, "setzen");
  EXPECT_EQ(pref_window_width, "840");
  EXPECT_EQ(pref_window_height, "620");
  EXPECT_EQ(unit_pressure, "bar ü");
  EXPECT_EQ(unit_temperature, "°C");
  EXPECT_EQ(unit_kinematic_viscosity, "m²/s");
  EXPECT_EQ(unit_heat_transfer_coefficient, "W/m²/K");
  EXPECT_EQ(unit_vdw_a, "N*m4/mol²");
  EXPECT_EQ(unit_vdw_b, "m³/mol");
  EXPECT_EQ(unit_zeta, "");
  EXPECT_EQ(unit_adiabatic_exponent, "");
}

TEST_F(PreferencesFile, FileWithOnlyItsFirstLineGivesTheRepairedValues) {
  write_bytes("Die Preferences von VESKARO:");
  load_preferences();
  EXPECT_EQ(prefs_load_result, KEY_PREFS_LOADED);
  for (const UnitLabel& u : unit_labels) EXPECT_EQ(*u.setting, u.fallback) << "field " << u.field;
  EXPECT_EQ(unit_kinematic_viscosity, "mm²/s");
  EXPECT_EQ(unit_vdw_a, "N*m4/mol2");
  EXPECT_EQ(ui_language, "englisch");
  EXPECT_EQ(decimal_places, "");
  EXPECT_EQ(carry_mode, "mit statischen Daten");
  EXPECT_EQ(enter_prompted_values, "");
  EXPECT_EQ(start_window_enabled, "ja");
  EXPECT_EQ(save_question_enabled, "ja");
  for (std::string* flag : {&palette_show_vessels, &palette_show_pipes, &palette_show_outlets}) EXPECT_EQ(*flag, "");
  EXPECT_EQ(pref_window_width, "480");
  EXPECT_EQ(pref_window_height, "480");
}

// One value line of an otherwise default file, and what the setting holds after reading.
struct RepairCase {
  int line;
  std::string value;  // Windows-1252 bytes as in the file
  std::string* setting;
  std::string expected;
};

TEST_F(PreferencesFile, EachValueIsRepairedIntoItsSet) {
  const std::string many_digits(400, '9');
  const RepairCase cases[] = {
      {70, "12", &decimal_places, "10"},
      {70, "-3", &decimal_places, "0"},
      {70, "7 Stellen", &decimal_places, "7 Stellen"},
      {70, " \t4", &decimal_places, " \t4"},
      {70, "10", &decimal_places, "10"},
      {70, "abc", &decimal_places, "abc"},
      {70, many_digits, &decimal_places, "10"},
      {70, "-" + many_digits, &decimal_places, "0"},
      {145, "2500", &pref_window_width, "1920"},
      {145, "100", &pref_window_width, "480"},
      {145, many_digits, &pref_window_width, "1920"},
      {145, "1024", &pref_window_width, "1024"},
      {148, "1300", &pref_window_height, "1200"},
      {148, "-5", &pref_window_height, "480"},
      {148, "700px", &pref_window_height, "700px"},
      {7, "bar g", &unit_pressure, "bar ü"},
      {7, "mWS \xfc", &unit_pressure, "mWS ü"},
      {7, "mmWS \xfc", &unit_pressure, "mmWS ü"},
      {4, "in", &unit_diameter, "in"},
      {34, "xyz", &unit_kinematic_viscosity, "mm²/s"},
      {34, "cSt", &unit_kinematic_viscosity, "cSt"},
      {31, "W/m2/K", &unit_heat_transfer_coefficient, "W/m²/K"},
      {46, "cm", &unit_roughness, "mm"},
      {49, "Btu/lbm/\xb0" "F", &unit_specific_heat, "Btu/lbm/°F"},
      {52, "lbm/ft\xb3", &unit_normal_density, "lbm/ft³"},
      {55, "cal/lbm", &unit_heat_of_evaporation, "cal/lbm"},
      {58, "J/kg/K", &unit_molar_heat_capacity, "J/mol/K"},
      {61, "N*m4/mol\xb2", &unit_vdw_a, "N*m4/mol2"},
      {64, "m\xb3/mol", &unit_vdw_b, "m3/mol"},
      {10, "\xb0" "F", &unit_temperature, "°F"},
      {67, "Deutsch", &ui_language, "englisch"},
      {67, "spanisch", &ui_language, "spanisch"},
      {67, "deutsch ", &ui_language, "englisch"},
      {73, "mit Daten", &carry_mode, "mit statischen Daten"},
      {73, "ohne Daten", &carry_mode, "ohne Daten"},
      {79, "Ja", &start_window_enabled, "ja"},
      {79, "nein", &start_window_enabled, "nein"},
      {82, "", &save_question_enabled, "ja"},
      {82, "nein", &save_question_enabled, "nein"},
      {76, "vielleicht", &enter_prompted_values, "vielleicht"},
      {85, "ja", &palette_show_vessels, "ja"},
      {142, "nicht setzen", &palette_show_outlets, "nicht setzen"},
  };
  for (const RepairCase& c : cases) {
    write_defaults_with(c.line, c.value);
    load_preferences();
    EXPECT_EQ(*c.setting, c.expected) << "line " << c.line << " value '" << c.value << "'";
  }
}

TEST_F(PreferencesFile, ReaderGoesByLinePositionWhateverTheLineEnds) {
  // Value lines 4, 7 and 10 with CR-only, LF-only, CR LF and NUL line ends mixed.
  std::string bytes = "Die Preferences von VESKARO:\r\rNennweite\nin\r\n\r\nDruck\rmbar abs\n";
  bytes += std::string("\0Temperatur\0K\0", 14);
  write_bytes(bytes);
  load_preferences();
  EXPECT_EQ(unit_diameter, "in");
  EXPECT_EQ(unit_pressure, "mbar abs");
  EXPECT_EQ(unit_temperature, "K");
  EXPECT_EQ(unit_volume_flow, "m³/h");
}

TEST_F(PreferencesFile, WrittenFileHasItsFixedLayout) {
  set_default_preferences();
  ui_language = KEY_LANGUAGE_GERMAN;
  fill_field_name_table();
  window_inner_width = 1000;
  window_inner_height = 700;
  save_preferences();
  EXPECT_EQ(pref_window_width, "1000");
  EXPECT_EQ(pref_window_height, "700");

  const std::string bytes = read_bytes();
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(bytes.substr(start, end - start));
  ASSERT_EQ(start, bytes.size()) << "every line ends with CR LF";
  ASSERT_EQ(lines.size(), 150u);
  EXPECT_EQ(lines[0], "Die Preferences von VESKARO:");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[149], "");
  for (int i = 1; i <= 49; ++i) EXPECT_EQ(lines[3 * i + 1], "") << "spacer after group " << i;
  EXPECT_EQ(lines[5], "Druck");
  EXPECT_EQ(lines[6], "bar \xfc");  // Windows-1252
  EXPECT_EQ(lines[8], "Temperatur");
  EXPECT_EQ(lines[9], "\xb0" "C");
  EXPECT_EQ(lines[44], "Rohrrauhigkeit k");
  EXPECT_EQ(lines[59], "van-der-Waals Konstante a");
  EXPECT_EQ(lines[60], "N*m4/mol\xb2");
  EXPECT_EQ(lines[65], "Sprache");
  EXPECT_EQ(lines[66], "deutsch");
  EXPECT_EQ(lines[89], "Tasten Erhitzer und K\xfchler");
  EXPECT_EQ(lines[146], "Hauptfenster Hoehe");
  EXPECT_EQ(lines[144], "1000");
  EXPECT_EQ(lines[147], "700");
}

TEST_F(PreferencesFile, FileWrittenInOneLanguageReadsBackInAnother) {
  set_default_preferences();
  ui_language = KEY_LANGUAGE_SPANISH;
  fill_field_name_table();
  unit_pressure = "mmWS ü";
  unit_kinematic_viscosity = "ft²/h";
  decimal_places = "3";
  carry_mode = KEY_STATIC_AND_DYNAMIC_DATA;
  save_question_enabled = KEY_NO;
  palette_show_tees = KEY_NOT_SET;
  window_inner_width = 900;
  window_inner_height = 640;
  save_preferences();
  EXPECT_NE(read_bytes().find("Presi\xf3n\r\n"), std::string::npos) << "unit labels in Spanish";

  clear_settings();
  ui_language = KEY_LANGUAGE_GERMAN;
  fill_field_name_table();
  load_preferences();
  EXPECT_EQ(prefs_load_result, KEY_PREFS_LOADED);
  EXPECT_EQ(ui_language, "spanisch");
  EXPECT_EQ(unit_pressure, "mmWS ü");
  EXPECT_EQ(unit_kinematic_viscosity, "ft²/h");
  EXPECT_EQ(decimal_places, "3");
  EXPECT_EQ(carry_mode, "mit statischen und dynamischen Daten");
  EXPECT_EQ(save_question_enabled, "nein");
  EXPECT_EQ(palette_show_tees, "nicht setzen");
  EXPECT_EQ(palette_show_pipes, "setzen");
  EXPECT_EQ(pref_window_width, "900");
  EXPECT_EQ(pref_window_height, "640");
  // The superscript defaults come back in their plain-digit form.
  EXPECT_EQ(unit_vdw_a, "N*m4/mol2");
  EXPECT_EQ(unit_vdw_b, "m3/mol");
}

TEST_F(PreferencesFile, PathIsBuiltFromTheProgramFolderNotTheWorkingDirectory) {
  const fs::path before = fs::current_path();
  const bool file_in_working_directory = fs::exists(before / std::string(PREFERENCES_FILE_NAME));
  set_default_preferences();
  save_preferences();
  EXPECT_TRUE(fs::exists(file()));
  load_preferences();
  EXPECT_EQ(prefs_load_result, KEY_PREFS_LOADED);
  EXPECT_EQ(fs::current_path(), before);
  EXPECT_EQ(fs::exists(before / std::string(PREFERENCES_FILE_NAME)), file_in_working_directory);
}

TEST_F(PreferencesFile, FileThatCannotBeCreatedIsPassedOverSilently) {
  program_directory = (folder_ / "no such folder" / "").string();
  set_default_preferences();
  save_preferences();
  EXPECT_FALSE(fs::exists(folder_ / "no such folder"));
  load_preferences();
  EXPECT_EQ(prefs_load_result, KEY_PREFS_NOT_LOADED);
}

}  // namespace
}  // namespace veskaro
