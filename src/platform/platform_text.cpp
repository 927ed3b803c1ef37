// Text at the boundary: UTF-8 inside, Windows-1252 in files, the clipboard and drops.

#include <QDir>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iconv.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/platform_internal.h"
#include "platform/platform_testing.h"

namespace veskaro {
namespace detail {
namespace {

// One converter per direction, opened on first use.
iconv_t converter(const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  return cd;
}

iconv_t to_utf8() {
  static iconv_t cd = converter("UTF-8", "WINDOWS-1252");
  return cd;
}

iconv_t from_utf8() {
  static iconv_t cd = converter("WINDOWS-1252", "UTF-8");
  return cd;
}

// Length of the UTF-8 sequence a lead byte starts (1 for a stray byte).
std::size_t sequence_length(unsigned char lead) {
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
  if (lead >= 0xC2) return 2;
  return 1;
}

// True when no byte of [begin, end) is beyond ASCII. Every byte is looked at, without a branch
// per byte, so that the compiler can test many at once.
bool is_plain_ascii(const char* begin, const char* end) {
  unsigned char seen = 0;
  for (const char* c = begin; c != end; ++c) seen |= static_cast<unsigned char>(*c);
  return (seen & 0x80) == 0;
}

// Converts `text`; an input that cannot be converted becomes '?' and conversion goes on after
// it (one byte, or the whole UTF-8 sequence when `utf8_input`). Plain ASCII, as nearly every
// text of the program is, is the same in both code pages and is returned as it is.
std::string convert(iconv_t cd, const std::string& text, bool utf8_input) {
  if (is_plain_ascii(text.data(), text.data() + text.size())) return text;
  std::string result;
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    for (unsigned char c : text) result += c < 0x80 ? static_cast<char>(c) : '?';
    return result;
  }
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  std::string input = text;
  char* in = input.data();
  std::size_t in_left = input.size();
  std::vector<char> buffer(input.size() * 4 + 16);
  while (in_left > 0) {
    char* out = buffer.data();
    std::size_t out_left = buffer.size();
    const std::size_t done = iconv(cd, &in, &in_left, &out, &out_left);
    result.append(buffer.data(), buffer.size() - out_left);
    if (done != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG) continue;
    // EILSEQ or EINVAL: an input without a counterpart, or a cut-off sequence.
    result += '?';
    std::size_t skip = utf8_input ? sequence_length(static_cast<unsigned char>(*in)) : 1;
    if (utf8_input && skip > 1) {
      // Only skip over continuation bytes that are really there.
      std::size_t n = 1;
      while (n < skip && n < in_left && (static_cast<unsigned char>(in[n]) & 0xC0) == 0x80) ++n;
      skip = n;
    }
    skip = std::min(skip, in_left);
    in += skip;
    in_left -= skip;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  return result;
}

}  // namespace

QString to_qstring(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string from_qstring(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::string through_cp1252(const QString& text) { return cp1252_to_utf8(utf8_to_cp1252(from_qstring(text))); }


}  // namespace detail

using namespace detail;

std::string cp1252_to_utf8(const std::string& text) { return convert(to_utf8(), text, false); }

std::string utf8_to_cp1252(const std::string& text) { return convert(from_utf8(), text, true); }

namespace {

// One text file open for reading: the file, the bytes read ahead of the lines given out so far,
// and whether the last line ended at a CR (a LF right after it then belongs to that line end).
struct TextFileReader {
  std::FILE* file = nullptr;
  std::vector<char> buffer = std::vector<char>(65536);
  std::size_t position = 0;
  std::size_t filled = 0;
  bool after_cr = false;
  bool at_end = false;
  bool failed = false;
  // True when every byte of the block is plain ASCII (no line of it needs converting).
  bool block_ascii = true;
};

// The open files by handle - 1; a closed file leaves an empty slot for the next one.
std::vector<std::unique_ptr<TextFileReader>> text_file_readers;

TextFileReader* text_file_reader(int file) {
  if (file < 1 || file > static_cast<int>(text_file_readers.size())) return nullptr;
  return text_file_readers[static_cast<std::size_t>(file - 1)].get();
}

// Why the last text file could not be opened or read to its end.
std::string last_read_error;
// Bytes the readers may still read before they fail, for tests; -1: no limit.
long long bytes_until_read_failure = -1;

// Reads the next block of the file; false at the end of the file or on a read error.
bool refill(TextFileReader& reader) {
  if (reader.at_end) return false;
  reader.position = 0;
  reader.filled = std::fread(reader.buffer.data(), 1, reader.buffer.size(), reader.file);
  if (bytes_until_read_failure >= 0) {
    const auto allowed = static_cast<std::size_t>(bytes_until_read_failure);
    if (reader.filled > allowed) {
      reader.filled = 0;
      reader.at_end = true;
      reader.failed = true;
      last_read_error = std::strerror(EIO);
      return false;
    }
    bytes_until_read_failure -= static_cast<long long>(reader.filled);
  }
  reader.block_ascii = is_plain_ascii(reader.buffer.data(), reader.buffer.data() + reader.filled);
  if (reader.filled > 0) return true;
  reader.at_end = true;
  reader.failed = std::ferror(reader.file) != 0;
  if (reader.failed) last_read_error = std::strerror(errno);
  return false;
}

bool is_line_end(char c) { return c == '\r' || c == '\n' || c == '\0'; }

// Windows-1252 to UTF-8 in place; a line the reader saw to be plain ASCII, as nearly every line
// of the program's files is, is left as it is without being looked at again.
void finish_line(std::string& line, bool beyond_ascii) {
  if (beyond_ascii) line = cp1252_to_utf8(line);
}

}  // namespace

namespace {

// Opens `path` for reading when it names a regular file. The file is opened without waiting, so
// that a pipe without a writer does not hold the program, and checked before it is read.
std::FILE* open_regular_file(const std::string& path) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) {
    last_read_error = std::strerror(errno);
    return nullptr;
  }
  struct stat info {};
  if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
    last_read_error = S_ISDIR(info.st_mode) ? std::strerror(EISDIR) : "not a regular file";
    ::close(descriptor);
    return nullptr;
  }
  ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
  std::FILE* file = ::fdopen(descriptor, "rb");
  if (!file) {
    last_read_error = std::strerror(errno);
    ::close(descriptor);
  }
  return file;
}
}  // namespace

std::string file_last_read_error() { return last_read_error; }

int text_file_open_read(const std::string& path) {
  last_read_error.clear();
  std::FILE* file = open_regular_file(path);
  if (!file) return 0;
  auto reader = std::make_unique<TextFileReader>();
  reader->file = file;
  for (std::size_t i = 0; i < text_file_readers.size(); ++i) {
    if (!text_file_readers[i]) {
      text_file_readers[i] = std::move(reader);
      return static_cast<int>(i) + 1;
    }
  }
  text_file_readers.push_back(std::move(reader));
  return static_cast<int>(text_file_readers.size());
}

bool text_file_read_line(int file, std::string& line) {
  line.clear();
  TextFileReader* reader = text_file_reader(file);
  if (!reader) return false;
  bool beyond_ascii = false;
  for (;;) {
    if (reader->position == reader->filled && !refill(*reader)) {
      // The text after the last line end is a line of its own when there is any.
      if (line.empty()) return false;
      finish_line(line, beyond_ascii);
      return true;
    }
    const char* begin = reader->buffer.data() + reader->position;
    const char* end = reader->buffer.data() + reader->filled;
    if (reader->after_cr) {
      reader->after_cr = false;
      if (*begin == '\n') {
        ++reader->position;
        continue;
      }
    }
    // Up to the next CR, LF or NUL (every byte above CR is none of them), noting whether a byte
    // beyond ASCII came by.
    const char* stop = begin;
    while (stop != end && (static_cast<unsigned char>(*stop) > '\r' || !is_line_end(*stop))) ++stop;
    if (!reader->block_ascii) beyond_ascii = beyond_ascii || !is_plain_ascii(begin, stop);
    line.append(begin, stop);
    reader->position += static_cast<std::size_t>(stop - begin);
    if (stop == end) continue;
    reader->after_cr = *stop == '\r';
    ++reader->position;
    finish_line(line, beyond_ascii);
    return true;
  }
}

bool text_file_read_failed(int file) {
  const TextFileReader* reader = text_file_reader(file);
  return reader != nullptr && reader->failed;
}

void text_file_close(int file) {
  TextFileReader* reader = text_file_reader(file);
  if (!reader) return;
  std::fclose(reader->file);
  text_file_readers[static_cast<std::size_t>(file - 1)].reset();
}

bool text_file_read_lines(const std::string& path, std::vector<std::string>& lines) {
  lines.clear();
  const int file = text_file_open_read(path);
  if (file == 0) return false;
  std::string line;
  while (text_file_read_line(file, line)) lines.push_back(line);
  const bool failed = text_file_read_failed(file);
  text_file_close(file);
  if (failed) lines.clear();
  return !failed;
}

bool text_file_write_lines(const std::string& path, const std::vector<std::string>& lines) {
  return write_file_safely(path, [&lines](std::FILE* file) {
    std::string bytes;
    for (const std::string& line : lines) {
      bytes = utf8_to_cp1252(line);
      bytes += "\r\n";
      if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) return false;
    }
    return true;
  });
}

bool file_is_regular(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool file_is_writable(const std::string& path) {
  return file_is_regular(path) && ::access(path.c_str(), W_OK) == 0;
}

std::string platform_config_folder() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
  if (folder.isEmpty()) return "";
  return from_qstring(QDir::cleanPath(folder)) + "/";
}

namespace platform_testing {

void fail_text_reads_after(long long bytes) { bytes_until_read_failure = bytes; }

}  // namespace platform_testing

}  // namespace veskaro
