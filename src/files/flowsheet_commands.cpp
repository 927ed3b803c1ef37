// Save, Save as, Open, Insert, the dropped file and the file named on the command line.
#include "app/language.h"
#include "app/messages.h"
#include "app/model/keys.h"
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

void mark_unsaved_if_changed(const std::vector<std::string>& before) {
  if (flowsheet_file_lines() != before) mark_sheet_unsaved();
}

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

namespace {

// Opens `path` and reads the header lines a flow-sheet file begins with. Returns the open file,
// its header read, or 0 when it was refused; the user has then been told why: MESSAGE_FILE_NOT_OPENED
// with the system's reason when it could not be opened or read, MESSAGE_NOT_A_FLOWSHEET when it
// does not begin with the header (another kind of file, a cut-off header, an empty file). A refused
// file is closed again.
int open_flowsheet_file(const std::string& path) {
  const int file = text_file_open_read(path);
  if (file == 0) {
    show_file_message(MESSAGE_FILE_NOT_OPENED, path, file_last_read_error());
    return 0;
  }
  std::vector<std::string> first_lines;
  std::string line;
  while (first_lines.size() < FILE_HEADER_LINES.size() && text_file_read_line(file, line))
    first_lines.push_back(line);
  if (text_file_read_failed(file)) {
    const std::string reason = file_last_read_error();
    text_file_close(file);
    show_file_message(MESSAGE_FILE_NOT_OPENED, path, reason);
    return 0;
  }
  if (!is_flowsheet_header(first_lines)) {
    text_file_close(file);
    show_file_message(MESSAGE_NOT_A_FLOWSHEET, path, "");
    return 0;
  }
  return file;
}

// Reads the records of an opened flow-sheet file to its end and closes it. Nothing is drawn
// while reading: the caller redraws the sheet once afterwards. False when reading stopped at an
// error before the end (file_last_read_error tells why): the sheet holds what came before it.
bool read_flowsheet_file_records(int file, bool merge) {
  FlowsheetRecordReader reader;
  reader.merge = merge;
  std::string line;
  while (text_file_read_line(file, line)) read_flowsheet_record_line(reader, line);
  finish_flowsheet_records(reader);
  const bool complete = !text_file_read_failed(file);
  text_file_close(file);
  return complete;
}

// A file read only up to an error. When it was to become the sheet (`replaced`: Open, a dropped
// file, the start-up file), the sheet holds part of it and is not that file's sheet: it names no
// file, and Save asks for a name instead of writing the part over the whole file.
void report_incomplete_read(const std::string& path, bool replaced) {
  const std::string reason = file_last_read_error();
  if (replaced) {
    flowsheet_path.clear();
    window_set_title(MAIN_WINDOW_NUMBER, main_window_title);
  }
  show_file_message(MESSAGE_FILE_READ_INCOMPLETE, path, reason);
}

// Empties grid, journal and data before a file replaces the sheet (the redraw comes after it).
void clear_sheet_for_loading() {
  clear_grid_and_history();
  recreate_component_data();
}

}  // namespace

void open_flowsheet() {
  const std::string title(text_in_language(OPEN_TITLE_GERMAN, OPEN_TITLE_SPANISH, OPEN_TITLE_ENGLISH));
  const std::string path = requester_open_file(title, requester_start_folder(), "", 0);
  if (!path.empty()) {
    last_used_directory = folder_of_path(path);
    // The header is read before anything is cleared: a file that cannot be read, or is no flow
    // sheet, leaves the sheet, its file and the title as they were.
    const int file = open_flowsheet_file(path);
    if (file == 0) return;
    flowsheet_path = path;
    clear_sheet_for_loading();
    const bool complete = read_flowsheet_file_records(file, false);
    redraw_flowsheet();
    if (!complete) {
      report_incomplete_read(path, true);
      return;
    }
  }
  if (sheet_holds_component()) name_file_in_title(flowsheet_path);
}

void insert_flowsheet() {
  const std::string path = requester_open_file(std::string(INSERT_TITLE), requester_start_folder(), "", 0);
  if (path.empty()) return;
  last_used_directory = folder_of_path(path);
  const int file = open_flowsheet_file(path);
  if (file == 0) return;
  const std::vector<std::string> before = flowsheet_file_lines();
  const bool complete = read_flowsheet_file_records(file, true);
  mark_unsaved_if_changed(before);
  redraw_flowsheet();
  if (!complete) report_incomplete_read(path, false);
}

void open_dropped_flowsheet() {
  // Several files dropped at once name no single sheet: nothing is opened and nothing asked.
  const std::vector<std::string> files = drop_get_files();
  if (files.size() != 1) return;
  const std::string& path = files.front();
  // A file that cannot be opened or is no flow sheet is refused before anything is asked.
  const int checked = open_flowsheet_file(path);
  if (checked == 0) return;
  text_file_close(checked);
  const std::string unsaved_before = sheet_unsaved;
  if (sheet_unsaved == KEY_SHEET_UNSAVED) ask_save_unsaved_flowsheet();
  if (!sheet_unsaved.empty()) return;
  // Opened again once the question is answered: its answer may have saved the sheet, even over
  // this very file, which is then read with that content.
  const int file = open_flowsheet_file(path);
  if (file == 0) {
    // The sheet was not replaced: it keeps its mark, so that changes the answer gave up on for
    // this file are not lost without a question later (after an answer that saved them, the
    // worst is one question too many).
    sheet_unsaved = unsaved_before;
    return;
  }
  clear_sheet_for_loading();
  const bool complete = read_flowsheet_file_records(file, false);
  flowsheet_path = path;
  last_used_directory = folder_of_path(path);
  if (sheet_holds_component()) name_file_in_title(path);
  redraw_flowsheet();
  if (!complete) report_incomplete_read(path, true);
}

void open_flowsheet_from_path(const std::string& path) {
  const int file = open_flowsheet_file(path);
  if (file == 0) return;
  const bool complete = read_flowsheet_file_records(file, false);
  if (sheet_holds_component()) {
    name_file_in_title(path);
    redraw_flowsheet();
  }
  if (!complete) report_incomplete_read(path, true);
}

}  // namespace veskaro
