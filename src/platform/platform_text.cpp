// Text at the boundary: UTF-8 inside, Windows-1252 in files, the clipboard and drops.

#include <cerrno>
#include <cstdio>
#include <iconv.h>

#include "platform/platform_internal.h"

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

// Converts `text`; an input that cannot be converted becomes '?' and conversion goes on after
// it (one byte, or the whole UTF-8 sequence when `utf8_input`).
std::string convert(iconv_t cd, const std::string& text, bool utf8_input) {
  std::string result;
  if (text.empty()) return result;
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

bool text_file_read_lines(const std::string& path, std::vector<std::string>& lines) {
  lines.clear();
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  std::string bytes;
  char chunk[65536];
  std::size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, got);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return false;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const char c = bytes[i];
    if (c == '\r' || c == '\n' || c == '\0') {
      lines.push_back(cp1252_to_utf8(bytes.substr(start, i - start)));
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      ++i;
      start = i;
    } else {
      ++i;
    }
  }
  if (start < bytes.size()) lines.push_back(cp1252_to_utf8(bytes.substr(start)));
  return true;
}

bool text_file_write_lines(const std::string& path, const std::vector<std::string>& lines) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  bool ok = true;
  for (const std::string& line : lines) {
    std::string bytes = utf8_to_cp1252(line);
    bytes += "\r\n";
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
      ok = false;
      break;
    }
  }
  if (std::fclose(file) != 0) ok = false;
  return ok;
}

}  // namespace veskaro
