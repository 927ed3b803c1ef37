// The preferences file on disk: where it lies, reading it at start-up and writing it at the end.
//
// It lies beside the program where that folder can be written, as a portable program keeps it.
// An installed program usually cannot write there; its preferences then live in the user's
// configuration folder, so that they are kept and the disclaimer is not shown at every start.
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

std::string preferences_read_path() {
  if (!folder_is_writable(program_directory)) {
    const std::string config = platform_config_folder();
    std::error_code error;
    if (!config.empty() && std::filesystem::exists(config + file_name(), error)) return config + file_name();
  }
  return program_directory + file_name();
}

std::string preferences_write_path() {
  if (folder_is_writable(program_directory)) return program_directory + file_name();
  const std::string config = platform_config_folder();
  return (config.empty() ? program_directory : config) + file_name();
}

// Reads preferences_read_path(); writes every setting of the file and prefs_load_result. When the
// path is no regular file, or it cannot be read, only prefs_load_result changes.
void load_preferences() {
  const std::string path = preferences_read_path();
  std::vector<std::string> lines;
  if (!text_file_read_lines(path, lines)) {
    prefs_load_result = KEY_PREFS_NOT_LOADED;
    return;
  }
  read_preferences_lines(lines);
  prefs_load_result = KEY_PREFS_LOADED;
}

// Reads window_inner_width/height and every setting; writes pref_window_width/height and the
// file. Shows a message when the file cannot be written.
void save_preferences() {
  pref_window_width = std::to_string(window_inner_width);
  pref_window_height = std::to_string(window_inner_height);
  const std::string path = preferences_write_path();
  // The configuration folder may not exist yet.
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code error;
  if (!folder.empty() && !std::filesystem::is_directory(folder, error)) {
    std::filesystem::create_directories(folder, error);
    if (error) {
      show_file_message(MESSAGE_FILE_NOT_SAVED, path, error.message());
      return;
    }
  }
  if (!text_file_write_lines(path, preferences_file_lines())) show_file_not_saved(path);
}

}  // namespace veskaro
