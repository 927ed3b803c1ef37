// Fuzz target: the flow-sheet file reader. The input is a file's bytes; its lines end at CR, LF,
// CR LF or NUL as the text-file reader splits them. The first byte chooses Open or Insert.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "files/flowsheet_file.h"
#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace veskaro;
  empty_sheet_for_next_input();
  const bool merge = size > 0 && (data[0] & 1) != 0;
  std::vector<std::string> lines;
  std::string line;
  bool open_line = false;
  for (std::size_t i = 0; i < size; ++i) {
    const char c = static_cast<char>(data[i]);
    if (c == '\r' || c == '\n' || c == '\0') {
      lines.push_back(line);
      line.clear();
      open_line = false;
      if (c == '\r' && i + 1 < size && data[i + 1] == '\n') ++i;
    } else {
      line += c;
      open_line = true;
    }
  }
  if (open_line) lines.push_back(line);
  // The lines go to the reader one at a time, as a file is read. Insert merges into what is
  // there: the input is read twice so that the second pass meets a full sheet.
  for (const bool merging : {false, true}) {
    if (merging && !merge) break;
    FlowsheetRecordReader reader;
    reader.merge = merging;
    for (const std::string& l : lines) read_flowsheet_record_line(reader, l);
    finish_flowsheet_records(reader);
  }
  check_loaded_sheet();
  return 0;
}
