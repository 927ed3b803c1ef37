// The preferences file on disk: where it lies, reading it at start-up and writing it at the end.
//
// It lies beside the program, as a portable program keeps it. Where the program's folder cannot
// be written (an installed program) or the file there is read-only, the preferences are kept in
// the user's configuration folder instead, so that they survive and the disclaimer is not shown
// at every start. The file that is read is the one written back.
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/messages.h"
#include "app/model/keys.h"
#include "app/model/model.h"
#include "app/settings.h"
#include "platform/platform.h"

namespace veskaro {

namespace {

const std::string& file_name() {
  static const std::string name(PREFERENCES_FILE_NAME);
  return name;
}

}  // namespace

std::string preferences_config_path() {
  const std::string config = platform_config_folder();
  return config.empty() ? "" : config + file_name();
}

std::string preferences_path() {
  // A read-only file beside the program sends the settings of each exit to the configuration
  // folder; once a file is there, it holds the newer settings and is the one read.
  const std::string beside = program_directory + file_name();
  const std::string config = preferences_config_path();
  const bool config_file = !config.empty() && file_is_regular(config);
  if (file_is_regular(beside) && (!config_file || file_is_writable(beside))) return beside;
  return config_file ? config : beside;
}

namespace {

// Writes the preferences file to `path`, creating its folder when missing (the configuration
// folder may not exist yet). On failure `reason` tells the system's reason.
bool write_preferences_file(const std::string& path, std::string& reason) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code error;
  if (!folder.empty() && !std::filesystem::is_directory(folder, error)) {
    std::filesystem::create_directories(folder, error);
    if (error) {
      reason = error.message();
      return false;
    }
  }
  if (text_file_write_lines(path, preferences_file_lines())) return true;
  reason = file_last_write_error();
  return false;
}

}  // namespace

// Reads preferences_path(); writes every setting of the file and prefs_load_result. When the
// path is no regular file, or it cannot be read, only prefs_load_result changes.
void load_preferences() {
  const std::string path = preferences_path();
  std::vector<std::string> lines;
  if (!text_file_read_lines(path, lines)) {
    prefs_load_result = KEY_PREFS_NOT_LOADED;
    return;
  }
  read_preferences_lines(lines);
  prefs_load_result = KEY_PREFS_LOADED;
}

// Reads window_inner_width/height and every setting; writes pref_window_width/height and the
// file where it was read. Where that fails, the file goes to the configuration folder without a
// word: a message at every end of the program about a file the user cannot change helps nobody.
// Only when no place takes the file is the user told.
void save_preferences() {
  pref_window_width = std::to_string(window_inner_width);
  pref_window_height = std::to_string(window_inner_height);
  std::string path = preferences_path(), reason;
  if (write_preferences_file(path, reason)) return;
  const std::string config = preferences_config_path();
  if (!config.empty() && config != path) {
    path = config;
    if (write_preferences_file(path, reason)) return;
  }
  show_file_message(MESSAGE_FILE_NOT_SAVED, path, reason);
}

}  // namespace veskaro
