// The flow-sheet file format: writing the records of the sheet and reading them back. Works on
// lines in memory; the commands that move them to and from disk are in flowsheet_commands.cpp.
#include <algorithm>
#include <cassert>

#include "app/model/model.h"
#include "editing/editing.h"
#include "files/flowsheet_file.h"
#include "files/load_checks.h"

namespace veskaro {

std::string three_digit_text(int n) {
  assert(n >= 0 && n <= 999);
  std::string text = std::to_string(n);
  return std::string(text.size() < 3 ? 3 - text.size() : 0, '0') + text;
}

std::string two_digit_text(int k) {
  assert(k >= 0 && k <= 99);
  return k < 10 ? "0" + std::to_string(k) : std::to_string(k);
}

std::string record_value_line(std::string_view value) {
  std::string line(value);
  std::replace_if(line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; }, ' ');
  return line;
}

std::vector<std::string> flowsheet_file_lines() {
  std::vector<std::string> lines(FILE_HEADER_LINES.begin(), FILE_HEADER_LINES.end());
  for (int x = 0; x < GRID_SIZE; ++x) {
    for (int y = 0; y < GRID_SIZE; ++y) {
      const int code = flow_sheet_grid[x][y];
      if (code <= 0) continue;
      lines.emplace_back();
      lines.emplace_back(RECORD_CELL);
      lines.push_back(std::string(RECORD_POSITION_X) + three_digit_text(x));
      lines.push_back(std::string(RECORD_POSITION_Y) + three_digit_text(y));
      lines.push_back(std::string(RECORD_CODE) + std::to_string(code));
      const ComponentRecord* record = component_data.find(x, y);
      if (record == nullptr) continue;
      for (int k = 0; k < FIELD_COUNT; ++k) {
        if ((*record)[k].empty()) continue;
        lines.emplace_back();
        lines.emplace_back(RECORD_FIELD);
        lines.push_back(std::string(RECORD_FILE_FIELD_NUMBER) + two_digit_text(k));
        lines.push_back(record_value_line((*record)[k]));
      }
    }
  }
  return lines;
}

namespace {

// Recomputes the data state of the cell at the current position once for all of its fields stored
// since the last update. Only a cell record moves the position, and it calls this first, so the
// pending fields are always those of (x, y).
void update_pending_data_state(FlowsheetRecordReader& reader) {
  if (!reader.data_state_pending) return;
  update_data_state(reader.x, reader.y);
  reader.data_state_pending = false;
}

// The cell record, its code line (the last) having come: the position becomes (x, y) in any case.
void apply_cell_record(FlowsheetRecordReader& reader, int code) {
  update_pending_data_state(reader);
  reader.x = reader.numbers[0];
  reader.y = reader.numbers[1];
  const int x = reader.x;
  const int y = reader.y;
  if (loaded_position_accepted(x, y) && !(reader.merge && flow_sheet_grid[x][y] != 0))
    place_loaded_component(x, y, code);
}

// The field record of field k at the current position, its value line having come.
void apply_field_record(FlowsheetRecordReader& reader, const std::string& value) {
  const int k = reader.numbers[0];
  const int x = reader.x;
  const int y = reader.y;
  if (!loaded_position_accepted(x, y) || k < 0 || k >= FIELD_COUNT) return;
  if (reader.merge && !component_data.get(x, y, k).empty()) return;
  store_loaded_field_value(x, y, k, value);
  reader.data_state_pending = true;
}

}  // namespace

void read_flowsheet_record_line(FlowsheetRecordReader& reader, const std::string& line) {
  if (reader.record.empty()) {
    // Only the keywords count; any other line is skipped.
    if (line == RECORD_CELL) reader.record = RECORD_CELL;
    if (line == RECORD_FIELD) reader.record = RECORD_FIELD;
    return;
  }
  // The lines after a keyword: a cell record's x, y (the last three characters of each) and
  // code; a field record's number (the last two characters) and value.
  const int n = reader.gathered++;
  if (reader.record == RECORD_CELL) {
    const int number = read_record_integer(last_characters(line, 3));
    if (n < 2) {
      reader.numbers[static_cast<std::size_t>(n)] = number;
      return;
    }
    reader.record = std::string_view();
    reader.gathered = 0;
    apply_cell_record(reader, number);
  } else {
    if (n == 0) {
      reader.numbers[0] = read_record_integer(last_characters(line, 2));
      return;
    }
    reader.record = std::string_view();
    reader.gathered = 0;
    apply_field_record(reader, line);
  }
}

void finish_flowsheet_records(FlowsheetRecordReader& reader) {
  // A record cut off by the end of the text: its missing lines read as "".
  static const std::string missing_line;
  while (!reader.record.empty()) read_flowsheet_record_line(reader, missing_line);
  update_pending_data_state(reader);
}

void read_flowsheet_records(const std::vector<std::string>& lines, bool merge) {
  FlowsheetRecordReader reader;
  reader.merge = merge;
  for (const std::string& line : lines) read_flowsheet_record_line(reader, line);
  finish_flowsheet_records(reader);
}

bool is_flowsheet_header(const std::vector<std::string>& first_lines) {
  return first_lines.size() == FILE_HEADER_LINES.size() &&
         std::equal(first_lines.begin(), first_lines.end(), FILE_HEADER_LINES.begin());
}

bool sheet_holds_component() {
  // The first occupied column and the first occupied row; a scan without a hit gives 0.
  int first_column = 0;
  int first_row = 0;
  bool found = false;
  for (int x = 0; x < GRID_SIZE && !found; ++x)
    for (int y = 0; y < GRID_SIZE && !found; ++y)
      if (flow_sheet_grid[x][y] > 0) {
        first_column = x;
        found = true;
      }
  found = false;
  for (int y = 0; y < GRID_SIZE && !found; ++y)
    for (int x = 0; x < GRID_SIZE && !found; ++x)
      if (flow_sheet_grid[x][y] > 0) {
        first_row = y;
        found = true;
      }
  return first_column >= 1 && first_row >= 1;
}

std::string folder_of_path(std::string_view path) {
  const std::size_t end = path.find_last_of("\\/");
  return end == std::string_view::npos ? std::string() : std::string(path.substr(0, end + 1));
}

std::string extension_of_path(std::string_view path) {
  const std::size_t separator = path.find_last_of("\\/");
  const std::string_view name = separator == std::string_view::npos ? path : path.substr(separator + 1);
  const std::size_t dot = name.find_last_of('.');
  return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot + 1));
}

std::string requester_start_folder() { return last_used_directory.empty() ? program_directory : last_used_directory; }

}  // namespace veskaro
