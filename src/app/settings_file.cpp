// The preferences file on disk: where it lies, reading it at start-up and writing it at the end.
//
// It lies beside the program, as a portable program keeps it. Where the program's folder cannot
// be written (an installed program), the file there is read-only or the disk is full, the
// preferences are kept in the user's configuration folder instead, so that they survive and the
// disclaimer is not shown at every start. Of two files, the newer is read; the file that is read
// is the one written back, and a file that goes to the configuration folder in place of the one
// beside the program is made the newer.
#include <chrono>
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
  const std::string beside = program_directory + file_name();
  const std::string config = preferences_config_path();
  const bool beside_file = file_is_regular(beside);
  const bool config_file = !config.empty() && file_is_regular(config);
  if (beside_file && config_file) {
    // The settings of the last exit are in the newer file: an exit whose file could not be
    // written beside the program (a read-only file, a full disk) wrote them to the configuration
    // folder. Of two files of the same time, the one beside the program counts when this user
    // may write it.
    std::error_code error;
    const auto beside_time = std::filesystem::last_write_time(beside, error);
    const auto config_time = std::filesystem::last_write_time(config, error);
    if (!error && beside_time != config_time) return beside_time > config_time ? beside : config;
    return file_is_writable(beside) ? beside : config;
  }
  if (beside_file) return beside;
  return config_file ? config : beside;
}

namespace {

// Writes the preferences file to `path`, creating its folder when missing (the configuration
// folder may not exist yet). On failure `reason` tells the system's reason, and `copy` names the
// copy of the old content when the failed write left the file damaged.
bool write_preferences_file(const std::string& path, std::string& reason, std::string& copy) {
  copy.clear();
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
  copy = file_last_write_copy();
  return false;
}

// Makes `file` the newer of two preferences files: when its modification time is not later than
// that of `other`, it gets a later one. The other may carry as late a time as the file just
// written: a disk that keeps whole seconds tells no two writes of one second apart, and the other
// file's clock may run ahead. One second past the other's time, or more where the disk keeps
// coarser times, is later at any resolution; read back, the time is what the next start compares.
void make_newer_than(const std::string& file, const std::string& other) {
  std::error_code error;
  const auto other_time = std::filesystem::last_write_time(other, error);
  if (error) return;
  for (int seconds = 1; seconds <= 4; ++seconds) {
    const auto time = std::filesystem::last_write_time(file, error);
    if (error || time > other_time) return;
    std::filesystem::last_write_time(file, other_time + std::chrono::seconds(seconds), error);
    if (error) return;
  }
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
// The user is told when no place takes the file, and when the failed write left the file damaged
// (naming the copy of its old content), wherever the settings went.
void save_preferences() {
  pref_window_width = std::to_string(window_inner_width);
  pref_window_height = std::to_string(window_inner_height);
  const std::string path = preferences_path();
  std::string reason, copy;
  if (write_preferences_file(path, reason, copy)) return;
  const std::string first_reason = reason, first_copy = copy;
  const std::string config = preferences_config_path();
  std::string failed = path;
  if (!config.empty() && config != path) {
    if (write_preferences_file(config, reason, copy)) {
      failed.clear();
      // The file beside the program stays (its old content, or the damaged file with its copy
      // named); the next start must read the settings just written, not it.
      make_newer_than(config, path);
    } else {
      failed = config;
    }
  }
  if (!first_copy.empty())
    show_file_message(MESSAGE_FILE_NOT_SAVED, path, first_reason, first_copy);
  else if (!failed.empty())
    show_file_message(MESSAGE_FILE_NOT_SAVED, failed, reason, copy);
}

}  // namespace veskaro
