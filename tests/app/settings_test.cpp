// The settings' defaults and the preferences file: reading by line position, the repairs of
// every value, files that are empty, garbled, truncated or no file at all, the file as written,
// where it lies, and the round trip through another interface language.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/language.h"
#include "app/messages.h"
#include "app/model/keys.h"
#include "app/model/model.h"
#include "app/settings.h"
#include "platform/platform.h"
#include "test_support.h"

namespace veskaro {
namespace {

namespace fs = std::filesystem;

class PreferencesFile : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_program_state();
    reset_shown_messages();
    folder_ = make_test_folder("veskaro_prefs_");
    program_directory = folder_.string() + "/";
    // The user's configuration folder lies in the test's folder too.
    use_config_home(folder_ / "config");
  }
  void TearDown() override {
    use_config_home({});
    unmount_small_disk(folder_ / "program");  // when a failed assertion left it mounted
    script_end();
    fs::remove_all(folder_);
  }

  fs::path file() const { return folder_ / std::string(PREFERENCES_FILE_NAME); }

  void write_bytes(const std::string& bytes) const { write_file_bytes(file(), bytes); }
  std::string read_bytes() const { return file_bytes(file()); }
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
  // The configuration folder the preferences fall back to.
  fs::path config_file() const { return fs::path(platform_config_folder()) / std::string(PREFERENCES_FILE_NAME); }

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

// The settings that are not unit labels, as the default settings have them.
void expect_default_words_and_numbers() {
  EXPECT_EQ(ui_language, "englisch");
  EXPECT_EQ(carry_mode, "mit statischen Daten");
  EXPECT_EQ(enter_prompted_values, "ja");
  EXPECT_EQ(start_window_enabled, "ja");
  EXPECT_EQ(save_question_enabled, "ja");
  for (std::string* flag : {&palette_show_vessels, &palette_show_pipes, &palette_show_outlets}) EXPECT_EQ(*flag, "setzen");
  EXPECT_EQ(pref_window_width, "840");
  EXPECT_EQ(pref_window_height, "620");
}

TEST_F(PreferencesFile, EmptyGarbledOrTruncatedFilesGiveAUsableProgram) {
  std::string garbage;
  for (int i = 0; i < 600; ++i) garbage += static_cast<char>((i * 73 + 11) % 256);
  const std::pair<const char*, std::string> files[] = {
      {"an empty file", ""},
      {"only the first line", "Die Preferences von VESKARO:"},
      {"bytes of no text", garbage},
      {"blank lines", std::string(150, '\n')},
  };
  for (const auto& [what, bytes] : files) {
    clear_settings();
    write_bytes(bytes);
    load_preferences();
    EXPECT_EQ(prefs_load_result, KEY_PREFS_LOADED) << what;
    for (const UnitLabel& u : unit_labels) EXPECT_EQ(*u.setting, u.fallback) << what << ", field " << u.field;
    EXPECT_EQ(decimal_places, "2") << what;
    expect_default_words_and_numbers();
  }
}

TEST_F(PreferencesFile, ATruncatedFileKeepsWhatItHoldsAndTheRestGetsItsDefaults) {
  // Written with choices of its own, then cut after the value line of the decimals (line 70), as
  // a write that failed half-way used to leave it.
  set_default_preferences();
  unit_pressure = "psig";
  ui_language = KEY_LANGUAGE_GERMAN;
  decimal_places = "3";
  carry_mode = KEY_WITHOUT_DATA;
  palette_show_tees = KEY_NOT_SET;
  window_inner_width = 1000;
  window_inner_height = 700;
  save_preferences();
  const std::string whole = read_bytes();
  std::size_t cut = 0;
  for (int line = 0; line < 70; ++line) cut = whole.find("\r\n", cut) + 2;
  write_bytes(whole.substr(0, cut + 3));  // and the first bytes of line 71
  clear_settings();
  load_preferences();
  EXPECT_EQ(unit_pressure, "psig");
  EXPECT_EQ(ui_language, "deutsch");
  EXPECT_EQ(decimal_places, "3");
  EXPECT_EQ(carry_mode, "mit statischen Daten");
  EXPECT_EQ(palette_show_tees, "setzen");
  EXPECT_EQ(pref_window_width, "840");
  EXPECT_EQ(pref_window_height, "620");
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
      {70, "abc", &decimal_places, "2"},
      {70, "", &decimal_places, "2"},
      {70, "-", &decimal_places, "2"},
      {70, "+0", &decimal_places, "+0"},
      {70, many_digits, &decimal_places, "10"},
      {70, "-" + many_digits, &decimal_places, "0"},
      {145, "2500", &pref_window_width, "1920"},
      {145, "100", &pref_window_width, "480"},
      {145, many_digits, &pref_window_width, "1920"},
      {145, "1024", &pref_window_width, "1024"},
      {148, "1300", &pref_window_height, "1200"},
      {148, "-5", &pref_window_height, "480"},
      {148, "700px", &pref_window_height, "700px"},
      {145, "", &pref_window_width, "840"},
      {148, "hoch", &pref_window_height, "620"},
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
      {76, "vielleicht", &enter_prompted_values, "ja"},
      {76, "nein", &enter_prompted_values, "nein"},
      {85, "ja", &palette_show_vessels, "setzen"},
      {88, "", &palette_show_exchangers, "setzen"},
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

TEST_F(PreferencesFile, APathThatIsNoRegularFileIsNotOpened) {
  // A FIFO would make the reader wait for ever for a writer.
  ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
  set_default_preferences();
  unit_pressure = "mWS ü";
  load_preferences();
  EXPECT_EQ(prefs_load_result, KEY_PREFS_NOT_LOADED);
  EXPECT_EQ(unit_pressure, "mWS ü");
  fs::remove(file());

  fs::create_directories(file());
  load_preferences();
  EXPECT_EQ(prefs_load_result, KEY_PREFS_NOT_LOADED);
  // Nor is a folder at the path replaced when saving: the file goes to the configuration folder.
  save_preferences();
  EXPECT_EQ(shown_message_count, 0);
  EXPECT_TRUE(fs::is_directory(file()));
  EXPECT_TRUE(fs::is_regular_file(config_file()));
  fs::remove(file());
  fs::remove(config_file());

  // A link to a regular file is read.
  fs::create_directories(folder_ / "elsewhere");
  write_file_bytes(folder_ / "elsewhere" / "prefs", "Die Preferences von VESKARO:\r\n\r\n\r\nin\r\n");
  fs::create_symlink(folder_ / "elsewhere" / "prefs", file());
  load_preferences();
  EXPECT_EQ(prefs_load_result, KEY_PREFS_LOADED);
  EXPECT_EQ(unit_diameter, "in");
}

TEST_F(PreferencesFile, AProgramFolderThatCannotBeWrittenKeepsThemInTheConfigurationFolder) {
  // A program folder below a regular file can be written by no one, whoever runs the test.
  std::ofstream(folder_ / "plain") << "x";
  program_directory = (folder_ / "plain" / "program" / "").string();
  ASSERT_EQ(config_file().parent_path().parent_path(), folder_ / "config");
  EXPECT_EQ(preferences_config_path(), config_file().string());

  load_preferences();
  EXPECT_EQ(prefs_load_result, KEY_PREFS_NOT_LOADED) << "no file anywhere yet";
  set_default_preferences();
  unit_pressure = "psig";
  window_inner_width = 900;
  window_inner_height = 700;
  save_preferences();
  EXPECT_EQ(shown_message_count, 0);
  ASSERT_TRUE(fs::is_regular_file(config_file())) << "the configuration folder is created";
  EXPECT_EQ(file_bytes(config_file()).substr(0, 30), "Die Preferences von VESKARO:\r\n");

  clear_settings();
  load_preferences();
  EXPECT_EQ(prefs_load_result, KEY_PREFS_LOADED);
  EXPECT_EQ(unit_pressure, "psig");
  EXPECT_EQ(pref_window_width, "900");
}

TEST_F(PreferencesFile, AFileBesideAWritableProgramIsTheOneReadAndWritten) {
  fs::create_directories(config_file().parent_path());
  write_file_bytes(config_file(), "Die Preferences von VESKARO:\r\n\r\n\r\nin\r\n");
  write_bytes("Die Preferences von VESKARO:\r\n\r\n\r\nmm\r\n");
  EXPECT_EQ(preferences_path(), file().string());
  load_preferences();
  EXPECT_EQ(unit_diameter, "mm");
  save_preferences();
  EXPECT_EQ(file_bytes(config_file()), "Die Preferences von VESKARO:\r\n\r\n\r\nin\r\n") << "left alone";
}

TEST_F(PreferencesFile, TheFileIsWrittenBackWhereItWasReadOrQuietlyToTheConfigurationFolder) {
  // Run as an ordinary user, for whom the permission bits count. The program lies in a folder of
  // its own beside the configuration folder; each file read holds "in" as its diameter unit, and
  // the child reads, changes the pressure unit and writes the preferences at the end.
  const fs::path program = folder_ / "program";
  program_directory = program.string() + "/";
  const fs::path beside = program / std::string(PREFERENCES_FILE_NAME);
  const std::string old_file = "Die Preferences von VESKARO:\r\n\r\n\r\nin\r\n";
  const std::string config_file_of_both = "Die Preferences von VESKARO:\r\n\r\n\r\nmm\r\n";
  const struct {
    const char* what;
    bool file_beside, file_in_config;
    mode_t file_mode, program_folder_mode;
    bool written_beside;  // else into the configuration folder
  } cases[] = {
      {"settings only in the configuration folder", false, true, 0644, 0755, false},
      {"a read-only file beside the program", true, false, 0444, 0755, false},
      {"a file beside the program in a folder that takes no new file", true, false, 0644, 0555, true},
      {"files in both places", true, true, 0644, 0755, true},
      {"no file anywhere, a program folder that takes no new file", false, false, 0644, 0555, false},
  };
  for (const auto& c : cases) {
    fs::remove_all(program);
    fs::remove_all(folder_ / "config");
    fs::create_directories(program);
    fs::create_directories(config_file().parent_path());
    if (c.file_beside) write_file_bytes(beside, old_file);
    if (c.file_in_config) write_file_bytes(config_file(), c.file_beside ? config_file_of_both : old_file);
    for (const auto& entry : fs::recursive_directory_iterator(folder_)) give_to_ordinary_user(entry.path());
    if (c.file_beside) {
      ASSERT_EQ(::chmod(beside.c_str(), c.file_mode), 0);
    }
    ASSERT_EQ(::chmod(program.c_str(), c.program_folder_mode), 0);
    const std::string beside_before = file_bytes(beside), config_before = file_bytes(config_file());

    const int status = run_in_child_as_ordinary_user([&] {
      clear_settings();
      load_preferences();
      const bool any_file = c.file_beside || c.file_in_config;
      if (prefs_load_result != (any_file ? KEY_PREFS_LOADED : KEY_PREFS_NOT_LOADED)) return 1;
      if (any_file && unit_diameter != "in") return 2;
      if (!any_file) set_default_preferences();
      unit_pressure = "psig";
      save_preferences();
      return shown_message_count == 0 ? 0 : 3;
    });
    ASSERT_EQ(::chmod(program.c_str(), 0755), 0);
    EXPECT_EQ(status, 0) << c.what << ": 1 not read, 2 the wrong file read, 3 a message shown";
    const fs::path written = c.written_beside ? beside : config_file();
    const fs::path kept = c.written_beside ? config_file() : beside;
    EXPECT_NE(file_bytes(written).find("\r\npsig\r\n"), std::string::npos) << c.what;
    EXPECT_EQ(file_bytes(kept), c.written_beside ? config_before : beside_before) << c.what;
    EXPECT_EQ(fs::exists(beside), c.file_beside) << c.what << ": no new file beside the program";
    EXPECT_EQ(folder_entries(program).size(), c.file_beside ? 1u : 0u) << c.what;
    EXPECT_EQ(folder_entries(config_file().parent_path()).size(), c.file_in_config || !c.written_beside ? 1u : 0u)
        << c.what;
    if (c.file_beside) {
      struct stat info {};
      ASSERT_EQ(::stat(beside.c_str(), &info), 0);
      EXPECT_EQ(info.st_mode & 07777, c.file_mode) << c.what;
    }
  }
}

TEST_F(PreferencesFile, SettingsKeptBesideAReadOnlyFileAreReadAtTheNextStart) {
  // The first exit wrote the changed settings to the configuration folder, since the file beside
  // the program is read-only for this user; the next start reads them from there.
  const fs::path program = folder_ / "program";
  program_directory = program.string() + "/";
  const fs::path beside = program / std::string(PREFERENCES_FILE_NAME);
  fs::create_directories(program);
  fs::create_directories(config_file().parent_path());
  write_file_bytes(beside, "Die Preferences von VESKARO:\r\n\r\n\r\nin\r\n");
  for (const auto& entry : fs::recursive_directory_iterator(folder_)) give_to_ordinary_user(entry.path());
  ASSERT_EQ(::chmod(beside.c_str(), 0444), 0);
  const int status = run_in_child_as_ordinary_user([&] {
    clear_settings();
    load_preferences();
    if (unit_diameter != "in") return 1;
    unit_diameter = "mm";
    save_preferences();
    clear_settings();
    load_preferences();
    if (preferences_path() != config_file().string()) return 2;
    return unit_diameter == "mm" && shown_message_count == 0 ? 0 : 3;
  });
  EXPECT_EQ(status, 0) << "1 the file beside the program not read, 2 the wrong file read next, 3 the change lost";
  EXPECT_EQ(file_bytes(beside), "Die Preferences von VESKARO:\r\n\r\n\r\nin\r\n");
}

TEST_F(PreferencesFile, TheSettingsOfTheLastExitComeBackAfterAFullDiskBesideTheProgram) {
  if (!running_as_root()) GTEST_SKIP() << "only root may mount the small disk that fills up";
  // The program lies on a disk that is full; its preferences file there stays writable. The exit
  // puts the changed settings into the configuration folder, and every start after reads them.
  const fs::path program = folder_ / "program";
  ASSERT_TRUE(mount_small_disk(program, 64)) << std::strerror(errno);
  program_directory = program.string() + "/";
  const fs::path beside = program / std::string(PREFERENCES_FILE_NAME);
  set_default_preferences();
  save_preferences();
  ASSERT_TRUE(fs::is_regular_file(beside));
  const std::string beside_before = file_bytes(beside);
  // That file is from an earlier exit.
  fs::last_write_time(beside, fs::last_write_time(beside) - std::chrono::hours(1));
  fill_disk(program / "filler", 0);

  unit_diameter = "in";
  save_preferences();
  EXPECT_EQ(shown_message_count, 0) << "the settings found a place: nothing to tell";
  EXPECT_EQ(file_bytes(beside), beside_before);
  for (int start = 1; start <= 2; ++start) {
    clear_settings();
    load_preferences();
    EXPECT_EQ(prefs_load_result, KEY_PREFS_LOADED) << "start " << start;
    EXPECT_EQ(unit_diameter, "in") << "start " << start;
    EXPECT_EQ(preferences_path(), config_file().string()) << "start " << start;
    save_preferences();  // back where they were read
  }
  // A file beside the program newer than the one in the configuration folder is the one read.
  fs::remove(program / "filler");
  write_file_bytes(beside, "Die Preferences von VESKARO:\r\n\r\n\r\nmm\r\n");
  fs::last_write_time(beside, fs::last_write_time(config_file()) + std::chrono::seconds(1));
  clear_settings();
  load_preferences();
  EXPECT_EQ(preferences_path(), beside.string());
  EXPECT_EQ(unit_diameter, "mm");
  EXPECT_TRUE(unmount_small_disk(program));
}

TEST_F(PreferencesFile, TheSettingsOfTheLastExitComeBackWhenTheFileBesideTheProgramWasPutBack) {
  if (!running_as_root()) GTEST_SKIP() << "only root may mount the small disk that fills up";
  // The program's folder takes no new file; the preferences file there, which the user may write,
  // is an empty one (as an installer may leave for its users), on a disk that is full. The exit
  // writes it over in place, which finds no room: its old content goes back, and the settings go
  // to the configuration folder. The next start reads them, also where the disk keeps whole
  // seconds (both files' times are cut to whole seconds before it) and where the file beside the
  // program carries a time ahead of the clock.
  const fs::path program = folder_ / "program";
  ASSERT_TRUE(mount_small_disk(program, 64)) << std::strerror(errno);
  program_directory = program.string() + "/";
  const fs::path beside = program / std::string(PREFERENCES_FILE_NAME);
  write_file_bytes(beside, "");
  give_to_ordinary_user(beside);
  fill_disk(program / "filler", 0);
  const auto set_times = [](const fs::path& file, const timespec& access, const timespec& modification) {
    const timespec times[2] = {access, modification};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0) << file;
  };
  const struct {
    const char* what;
    long beside_seconds;  // the time of the file beside the program, from now
  } cases[] = {
      {"a file beside the program from an hour ago", -3600},
      {"a file beside the program an hour ahead of the clock", 3600},
  };
  for (const auto& c : cases) {
    fs::remove(config_file());
    const timespec beside_time{std::time(nullptr) + c.beside_seconds, 0};
    set_times(beside, beside_time, beside_time);
    const int exit = run_in_child_as_ordinary_user([] {
      clear_settings();
      load_preferences();
      if (prefs_load_result != KEY_PREFS_LOADED || unit_diameter == "in") return 1;
      unit_diameter = "in";
      save_preferences();
      return shown_message_count == 0 ? 0 : 2;
    });
    ASSERT_EQ(exit, 0) << c.what << ": 1 = the file beside the program not read, 2 = a message shown";
    ASSERT_EQ(file_bytes(beside), "") << c.what << ": the file beside the program was written";
    for (const fs::path& file : {beside, config_file()}) {
      struct stat info {};
      ASSERT_EQ(::stat(file.c_str(), &info), 0) << c.what << ": " << file;
      set_times(file, {info.st_atim.tv_sec, 0}, {info.st_mtim.tv_sec, 0});
    }
    const int next_start = run_in_child_as_ordinary_user([&] {
      clear_settings();
      load_preferences();
      if (preferences_path() != config_file().string()) return 1;
      return unit_diameter == "in" ? 0 : 2;
    });
    EXPECT_EQ(next_start, 0) << c.what << ": 1 = the file beside the program read, 2 = the settings lost";
  }
  EXPECT_TRUE(unmount_small_disk(program));
}

TEST_F(PreferencesFile, WhenNeitherFolderCanBeWrittenTheUserIsTold) {
  std::ofstream(folder_ / "plain") << "x";
  program_directory = (folder_ / "plain" / "program" / "").string();
  ::setenv("XDG_CONFIG_HOME", (folder_ / "plain" / "config").c_str(), 1);
  set_default_preferences();
  answer_messages(1);
  save_preferences();
  EXPECT_EQ(script_remaining(), 0);
  EXPECT_EQ(last_shown_message_number, MESSAGE_FILE_NOT_SAVED);
  EXPECT_NE(last_shown_message_text.find("VESKARO Preferences.txt"), std::string::npos);
  EXPECT_EQ(file_bytes(folder_ / "plain"), "x");
}

TEST_F(PreferencesFile, ASavedFileKeepsItsPermissionsAndTheOldFileSurvivesAFailedSave) {
  set_default_preferences();
  save_preferences();
  ASSERT_EQ(::chmod(file().c_str(), 0600), 0);
  ui_language = KEY_LANGUAGE_SPANISH;
  save_preferences();
  struct stat info {};
  ASSERT_EQ(::stat(file().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, mode_t{0600});
  const std::string before = read_bytes();

  // A write that fails half-way, in a child process under a small file-size limit.
  answer_messages(1);
  const int status = run_in_child_under_file_limit(200, [] {
    ui_language = KEY_LANGUAGE_GERMAN;
    save_preferences();
    return last_shown_message_number == MESSAGE_FILE_NOT_SAVED ? 0 : 1;
  });
  script_begin();  // the child took the answer
  ASSERT_NE(status, -1);
  EXPECT_EQ(status, 0) << "the user was not told";
  EXPECT_EQ(read_bytes(), before);
  // The file could go to the configuration folder neither; no temporary file is left anywhere.
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder_))
    if (!entry.is_directory()) files.push_back(entry.path());
  EXPECT_EQ(files, std::vector<fs::path>{file()});
}

}  // namespace
}  // namespace veskaro
