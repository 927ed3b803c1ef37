// Fuzz target: the flow-sheet file reader. The input is a file's bytes; its lines end at CR, LF,
// CR LF or NUL as the text-file reader splits them. The first byte chooses Open or Insert.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "files/flowsheet_file.h"
#include "fuzz_checks.h"
#include "fuzz_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace veskaro;
  empty_sheet_for_next_input();
  const bool merge = size > 0 && (data[0] & 1) != 0;
  const std::vector<std::string> lines = split_fuzz_lines(data, size);
  // The reader takes the lines one at a time, as a file is read. Insert merges into what is
  // there: the input is read twice so that the second pass meets a full sheet.
  read_flowsheet_records(lines, false);
  if (merge) read_flowsheet_records(lines, true);
  check_loaded_sheet();
  return 0;
}
