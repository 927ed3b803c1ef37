// Fuzz target: the clipboard and drop record reader, over the text as it arrives.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "files/clipboard_records.h"
#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace veskaro;
  empty_sheet_for_next_input();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  read_component_records_text(text);
  read_component_records_text(text);  // the second pass meets occupied cells and set fields
  check_loaded_sheet();
  return 0;
}
