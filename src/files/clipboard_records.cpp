// Clipboard and drop records: writing a rectangle of cells as record text and reading such text
// back into the sheet.
#include "files/clipboard_records.h"

#include <algorithm>
#include <vector>

#include "app/model/model.h"
#include "files/flowsheet_file.h"
#include "files/load_checks.h"
#include "values/number_text.h"

namespace veskaro {

namespace {

void append_line(std::string& text, std::string_view line) {
  text += line;
  text += CRLF;
}

// The lines of a record text: the parts between line ends, which may be CR LF (as the program
// writes them), LF alone (text from most Linux programs) or CR alone, the line end not included.
// The text after the last line end is a line of its own.
class RecordLines {
 public:
  explicit RecordLines(std::string_view text) {
    std::size_t start = 0;
    for (;;) {
      const std::size_t end = text.find_first_of("\r\n", start);
      if (end == std::string_view::npos) {
        lines_.push_back(text.substr(start));
        break;
      }
      lines_.push_back(text.substr(start, end - start));
      start = end + 1;
      if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
  }
  // Line n counted from 1; "" beyond the last.
  std::string_view operator[](int n) const {
    return n >= 1 && n <= static_cast<int>(lines_.size()) ? lines_[n - 1] : std::string_view();
  }

 private:
  std::vector<std::string_view> lines_;
};

// Medium and state codes arrive as numbers: rounded to whole numbers, halves to the even one.
std::string whole_number_text(std::string_view value) {
  return std::to_string(round_half_even(read_decimal_number(value)));
}

}  // namespace

std::string clipboard_record_text(int x1, int y1, int x2, int y2) {
  std::string text;
  for (int y = std::max(y1, 0); y <= std::min(y2, GRID_MAX); ++y) {
    for (int x = std::max(x1, 0); x <= std::min(x2, GRID_MAX); ++x) {
      const int code = flow_sheet_grid[x][y];
      if (code <= 0) continue;
      append_line(text, RECORD_CELL);
      append_line(text, std::string(RECORD_POSITION_X) + three_digit_text(x));
      append_line(text, std::string(RECORD_POSITION_Y) + three_digit_text(y));
      append_line(text, std::string(RECORD_CODE) + std::to_string(code));
      const ComponentRecord* record = component_data.find(x, y);
      if (record == nullptr) continue;
      for (int k = 0; k < FIELD_COUNT; ++k) {
        if ((*record)[k].empty()) continue;
        append_line(text, RECORD_FIELD);
        append_line(text, std::string(RECORD_CLIPBOARD_FIELD_NUMBER) + two_digit_text(k));
        append_line(text, record_value_line((*record)[k]));
      }
    }
  }
  return text;
}

void read_component_records_text(std::string_view text) {
  const RecordLines lines(text);
  int n = 0;
  for (int i = 1; i <= CLIPBOARD_FIRST_RECORD_SEARCH_LINES; ++i) {
    if (lines[i] == RECORD_CELL) {
      n = i;
      break;
    }
  }
  if (n == 0) return;  // no record at the start: such a text is not read
  int x = 0;
  int y = 0;
  for (;;) {
    const std::string_view line = lines[n];
    if (line == RECORD_CELL) {
      x = read_record_integer(last_characters(lines[n + 1], 4));
      y = read_record_integer(last_characters(lines[n + 2], 4));
      const int code = read_record_integer(last_characters(lines[n + 3], 4));
      if (loaded_position_accepted(x, y) && flow_sheet_grid[x][y] == 0) place_loaded_component(x, y, code);
      n += 4;
    } else if (line == RECORD_FIELD) {
      const int k = read_record_integer(last_characters(lines[n + 1], 2));
      std::string value(lines[n + 2]);
      if (k == FIELD_MEDIUM || k == FIELD_STATE) value = whole_number_text(value);
      if (loaded_position_accepted(x, y) && k >= 0 && k < FIELD_COUNT && component_data.get(x, y, k).empty())
        store_loaded_field(x, y, k, value);
      n += 3;
    } else if (line.empty()) {
      if (lines[n + 1].empty()) return;  // two empty lines in a row, or the end of the text
      ++n;
    } else {
      return;
    }
  }
}

}  // namespace veskaro
