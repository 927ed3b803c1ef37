// Save, Save as, Open, Insert, the dropped file and the file named on the command line.
#include "app/language.h"
#include "app/messages.h"
#include "app/model/model.h"
#include "editing/editing.h"
#include "files/flowsheet_file.h"
#include "files/save_question.h"
#include "platform/platform.h"
#include "view/view.h"

namespace veskaro {

namespace {

constexpr int MAIN_WINDOW_NUMBER = 1;

void name_file_in_title(const std::string& path) {
  window_set_title(MAIN_WINDOW_NUMBER, main_window_title + std::string(TITLE_PATH_SEPARATOR) + path);
}

}  // namespace

bool write_flowsheet_file(const std::string& path) {
  if (text_file_write_lines(path, flowsheet_file_lines())) return true;
  show_file_not_saved(path);
  return false;
}

void save_flowsheet_as() {
  const std::string title(text_in_language(SAVE_AS_TITLE_GERMAN, SAVE_AS_TITLE_SPANISH, SAVE_AS_TITLE_ENGLISH));
  std::string path = requester_save_file(title, requester_start_folder(), std::string(FLOWSHEET_FILE_PATTERN), 0);
  if (path.empty()) return;
  if (extension_of_path(path).empty()) path += FLOWSHEET_DEFAULT_EXTENSION;
  // The chosen name is remembered also when it cannot be written, so that Save tries it again.
  flowsheet_path = path;
  last_used_directory = folder_of_path(path);
  if (!write_flowsheet_file(path)) return;
  sheet_unsaved.clear();
  name_file_in_title(path);
}

void save_flowsheet() {
  if (last_used_directory.empty()) return;
  if (!write_flowsheet_file(flowsheet_path)) return;
  sheet_unsaved.clear();
}

void open_flowsheet() {
  const std::string title(text_in_language(OPEN_TITLE_GERMAN, OPEN_TITLE_SPANISH, OPEN_TITLE_ENGLISH));
  const std::string path = requester_open_file(title, requester_start_folder(), "", 0);
  if (!path.empty()) {
    last_used_directory = folder_of_path(path);
    // The file is read whole before anything is cleared: a file that cannot be read leaves the
    // sheet and its file as they were.
    std::vector<std::string> lines;
    if (text_file_read_lines(path, lines)) {
      flowsheet_path = path;
      clear_grid_and_history();
      clear_all_component_data();
      read_flowsheet_records(lines, false);
      redraw_flowsheet();
    }
  }
  if (sheet_holds_component()) name_file_in_title(flowsheet_path);
}

void insert_flowsheet() {
  const std::string path = requester_open_file(std::string(INSERT_TITLE), requester_start_folder(), "", 0);
  if (path.empty()) return;
  last_used_directory = folder_of_path(path);
  std::vector<std::string> lines;
  if (text_file_read_lines(path, lines)) read_flowsheet_records(lines, true);
  redraw_flowsheet();
}

void open_dropped_flowsheet() {
  // Several files dropped at once name no single sheet: nothing is opened and nothing asked.
  const std::vector<std::string> files = drop_get_files();
  if (files.size() != 1) return;
  const std::string& path = files.front();
  std::vector<std::string> lines;
  if (!text_file_read_lines(path, lines)) return;
  if (sheet_unsaved == KEY_SHEET_UNSAVED) ask_save_unsaved_flowsheet();
  if (!sheet_unsaved.empty()) return;
  clear_grid_and_history();
  clear_all_component_data();
  read_flowsheet_records(lines, false);
  flowsheet_path = path;
  last_used_directory = folder_of_path(path);
  if (sheet_holds_component()) {
    name_file_in_title(path);
    redraw_flowsheet();
  }
}

void open_flowsheet_from_path(const std::string& path) {
  std::vector<std::string> lines;
  if (text_file_read_lines(path, lines)) read_flowsheet_records(lines, false);
  if (sheet_holds_component()) {
    name_file_in_title(path);
    redraw_flowsheet();
  }
}

}  // namespace veskaro
