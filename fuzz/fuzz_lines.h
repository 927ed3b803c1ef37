#pragma once
// The lines of a fuzz input, split as the text-file reader splits a file: at CR, LF, CR LF or NUL;
// a last line without a line end counts too.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline std::vector<std::string> split_fuzz_lines(const std::uint8_t* data, std::size_t size) {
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
  return lines;
}
