// Text at the boundary: UTF-8 inside, Windows-1252 in files, the clipboard and drops.

#include <QDir>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <iconv.h>
#include <memory>
#include <sys/stat.h>
#include <system_error>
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

std::string last_write_error;
std::string last_write_copy;

namespace {

// The folder part of a path ("." when it has none) and its last component.
std::string folder_part(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_part(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a write to `path` really replaces: a symbolic link (or a chain of them) is followed
// to the file it names, which need not exist yet. Returns 0, or the error number.
int follow_links(const std::string& path, std::string& target) {
  target = path;
  for (int hop = 0; hop < 40; ++hop) {
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return 0;
    std::string link(4096, '\0');
    const ssize_t length = ::readlink(target.c_str(), link.data(), link.size());
    if (length < 0) return errno;
    if (static_cast<std::size_t>(length) >= link.size()) return ENAMETOOLONG;
    link.resize(static_cast<std::size_t>(length));
    target = link.front() == '/' ? link : folder_part(target) + "/" + link;
  }
  return ELOOP;
}

// The permission bits a new file gets: what the process's file-creation mask leaves of 0666.
mode_t new_file_mode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Runs `write` into `file`, then flushes the stream and the file to disk. Returns 0, or the
// error number of the first step that failed.
int write_and_sync(std::FILE* file, const std::function<bool(std::FILE*)>& write) {
  errno = 0;
  if (!write(file)) return errno != 0 ? errno : EIO;
  if (std::fflush(file) != 0) return errno;
  if (::fsync(::fileno(file)) != 0) return errno;
  return 0;
}

// Writes all of `bytes` at `offset` of an open file. Returns 0, or the error number.
int write_all_at(int descriptor, const char* bytes, std::size_t size, off_t offset) {
  for (std::size_t done = 0; done < size;) {
    const ssize_t put = ::pwrite(descriptor, bytes + done, size - done, offset + static_cast<off_t>(done));
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return errno;
    done += static_cast<std::size_t>(put);
  }
  return 0;
}

// Copies the content of the open file `from`, from its start, to the start of the open file `to`
// block by block (a file of any size, never held whole in memory), makes it the whole content of
// `to` and flushes `to` to disk. `copied` tells how many bytes were copied. Returns 0, or the
// error number.
int copy_content(int from, int to, off_t& copied) {
  std::vector<char> block(1 << 16);
  copied = 0;
  for (;;) {
    const ssize_t got = ::pread(from, block.data(), block.size(), copied);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return errno;
    if (got == 0) break;
    if (const int error = write_all_at(to, block.data(), static_cast<std::size_t>(got), copied)) return error;
    copied += got;
  }
  if (::ftruncate(to, copied) != 0) return errno;
  return ::fsync(to) != 0 ? errno : 0;
}

// Flushes a folder's entries to disk, so that a file created or removed there stays so after a
// power loss.
void sync_folder(const std::string& folder) {
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  ::fsync(descriptor);
  ::close(descriptor);
}

// What `write` puts into a file, collected in memory. Returns 0, or the error number.
int content_in_memory(const std::function<bool(std::FILE*)>& write, std::string& content) {
  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* memory = ::open_memstream(&buffer, &size);
  if (!memory) return errno;
  errno = 0;
  int error = write(memory) ? 0 : (errno != 0 ? errno : EIO);
  if (std::fclose(memory) != 0 && error == 0) error = errno != 0 ? errno : ENOMEM;
  if (error == 0) content.assign(buffer, size);
  std::free(buffer);
  return error;
}

// Hook of the tests, called at the steps of a write in place.
std::function<void(platform_testing::InPlaceStep)> in_place_hook;

void reach(platform_testing::InPlaceStep step) {
  if (in_place_hook) in_place_hook(step);
}

// Creates a copy of the old content of the open file `original` (the file at `target`, with the
// facts `facts`) in `folder`, named after the target with a "~" (and a number when that name is
// taken), and flushes it and its name to disk. Returns 0 with `copy` naming it, or the error
// number with nothing left behind.
int copy_old_content(int original, const struct stat& facts, const std::string& target, const std::string& folder,
                     std::string& copy) {
  const std::string base = folder + "/" + name_part(target).substr(0, 200) + "~";
  int descriptor = -1;
  for (int number = 0; descriptor < 0; ++number) {
    copy = number == 0 ? base : base + std::to_string(number);
    descriptor = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0 && (errno != EEXIST || number == 99)) return errno;
  }
  // Readable for whoever may read the original, so that they can take the old content back.
  ::fchmod(descriptor, facts.st_mode & 0666);
  off_t copied = 0;
  int error = copy_content(original, descriptor, copied);
  if (::close(descriptor) != 0 && error == 0) error = errno;
  if (error != 0) {
    ::unlink(copy.c_str());
    return error;
  }
  sync_folder(folder);
  return 0;
}

// Puts the old content back from `copy` into the open file `descriptor` and flushes it to disk.
// Returns 0, or the error number.
int put_back(int descriptor, const std::string& copy) {
  const int from = ::open(copy.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (from < 0) return errno;
  off_t copied = 0;
  const int error = copy_content(from, descriptor, copied);
  ::close(from);
  return error;
}

// Opens the regular file at `target` for writing over it in place, when it is still the file
// that was examined (`examined`: same device and inode), so that a file put in its place since
// is never written. Returns the descriptor, or -1 with `error` set.
int open_examined_file(const std::string& target, const struct stat& examined, int& error) {
  // Opened without waiting and checked, so that a FIFO put in the file's place holds nothing up.
  const int descriptor = ::open(target.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) {
    error = errno;
    return -1;
  }
  struct stat info {};
  error = 0;
  if (::fstat(descriptor, &info) != 0)
    error = errno;
  else if (!S_ISREG(info.st_mode))
    error = EPERM;
  else if (info.st_dev != examined.st_dev || info.st_ino != examined.st_ino)
    error = EAGAIN;
  if (error != 0) {
    ::close(descriptor);
    return -1;
  }
  ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
  return descriptor;
}

// Writes over the existing regular file `target` itself, for when no new file can take its place
// (the folder cannot be written, or the new file could not be given the old one's owner and
// group); the file keeps its owner, group, permission bits and links. `examined` is what stat
// told of it. The user is never left without the old content:
// - the new content is complete in memory before the file is touched;
// - the old content is copied, block by block, to "name~" beside the file, or where the folder
//   takes no new file, to the user's configuration folder, and flushed to disk;
// - room for the new content is reserved, so that a full disk or a size limit shows before any
//   old byte is overwritten;
// - the new content is written and flushed to disk, then the copy is removed.
// When a step fails, the old content is put back from the copy and the copy removed; when that
// fails too, the copy stays and `kept_copy` names it. A process that ends half-way leaves the
// copy. Returns 0, or the error number of the step that failed.
int write_in_place(const std::string& target, const struct stat& examined,
                   const std::function<bool(std::FILE*)>& write, std::string& kept_copy) {
  kept_copy.clear();
  std::string content;
  if (const int error = content_in_memory(write, content)) return error;
  int error = 0;
  int descriptor = open_examined_file(target, examined, error);
  if (descriptor < 0) return error;

  struct stat facts {};
  ::fstat(descriptor, &facts);
  std::string copy;
  error = copy_old_content(descriptor, facts, target, folder_part(target), copy);
  const std::string config = platform_config_folder();
  if (error != 0 && !config.empty()) {
    std::error_code ignored;
    std::filesystem::create_directories(config, ignored);
    error = copy_old_content(descriptor, facts, target, config.substr(0, config.size() - 1), copy);
  }
  if (error != 0) {
    ::close(descriptor);
    return error;
  }
  reach(platform_testing::InPlaceStep::OLD_CONTENT_COPIED);

  const std::size_t half = content.size() / 2;
  if (!content.empty()) error = ::posix_fallocate(descriptor, 0, static_cast<off_t>(content.size()));
  if (error == EOPNOTSUPP || error == ENOSYS) error = 0;  // no way to reserve: written as it comes
  if (error == 0) error = write_all_at(descriptor, content.data(), half, 0);
  if (error == 0) reach(platform_testing::InPlaceStep::NEW_CONTENT_HALF_WRITTEN);
  if (error == 0)
    error = write_all_at(descriptor, content.data() + half, content.size() - half, static_cast<off_t>(half));
  if (error == 0 && ::ftruncate(descriptor, static_cast<off_t>(content.size())) != 0) error = errno;
  if (error == 0 && ::fsync(descriptor) != 0) error = errno;
  int restored = error != 0 ? put_back(descriptor, copy) : 0;
  if (::close(descriptor) != 0 && error == 0) {
    // A close that fails may have lost what was written: the old content goes back.
    error = errno;
    restored = EIO;
    int ignored = 0;
    const int again = open_examined_file(target, examined, ignored);
    if (again >= 0) {
      restored = put_back(again, copy);
      if (::close(again) != 0 && restored == 0) restored = errno;
    }
  }
  if (restored != 0) {
    kept_copy = copy;
    return error;
  }
  ::unlink(copy.c_str());
  return error;
}

// Writes a new file beside `target` and renames it over `target`. `existing` is what stat told
// of the target, nullptr when there is none: the new file then gets the usual permission bits,
// else the old file's owner, group and bits. Returns 0, or the error number; `in_place` is set
// (and nothing is left behind) when the new file could not be created in the folder or not be
// given the old owner and group, so that the caller writes over the file instead.
int write_by_rename(const std::string& target, const struct stat* existing,
                    const std::function<bool(std::FILE*)>& write, bool& in_place) {
  in_place = false;
  // The temporary file: hidden, uniquely named, in the target's own folder so that the rename
  // stays on one file system.
  std::string temporary = folder_part(target) + "/." + name_part(target).substr(0, 200) + ".XXXXXX";
  const int descriptor = ::mkstemp(temporary.data());
  if (descriptor < 0) {
    const int error = errno;
    in_place = existing != nullptr && (error == EACCES || error == EPERM);
    return error;
  }
  // The owner first: a change of owner may clear set-id bits that the mode then sets again.
  if (existing != nullptr && ::fchown(descriptor, existing->st_uid, existing->st_gid) != 0) {
    const int error = errno;
    ::close(descriptor);
    ::unlink(temporary.c_str());
    in_place = true;
    return error;
  }
  ::fchmod(descriptor, existing != nullptr ? existing->st_mode & 07777 : new_file_mode());
  std::FILE* file = ::fdopen(descriptor, "wb");
  if (!file) {
    const int error = errno;
    ::close(descriptor);
    ::unlink(temporary.c_str());
    return error;
  }
  int error = write_and_sync(file, write);
  if (std::fclose(file) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    return error;
  }
  // The new directory entry goes to disk as well.
  const int folder = ::open(folder_part(target).c_str(), O_RDONLY | O_DIRECTORY);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return 0;
}

}  // namespace

bool write_file_safely(const std::string& path, const std::function<bool(std::FILE*)>& write) {
  last_write_error.clear();
  last_write_copy.clear();
  auto fail = [](int error) {
    last_write_error = std::strerror(error != 0 ? error : EIO);
    return false;
  };
  if (path.empty()) return fail(ENOENT);
  std::string target;
  if (const int error = follow_links(path, target)) return fail(error);

  // Only a regular file is replaced, and only one the user may write (not a read-only one).
  struct stat existing {};
  const bool exists = ::stat(target.c_str(), &existing) == 0;
  if (exists) {
    if (S_ISDIR(existing.st_mode)) return fail(EISDIR);
    if (!S_ISREG(existing.st_mode)) return fail(EPERM);
    if (::access(target.c_str(), W_OK) != 0) return fail(errno);
  }

  // A write beyond the process's file-size limit fails with EFBIG instead of ending the program.
  struct sigaction ignore {}, previous {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGXFSZ, &ignore, &previous);
  bool in_place = false;
  int error = write_by_rename(target, exists ? &existing : nullptr, write, in_place);
  if (in_place) error = write_in_place(target, existing, write, last_write_copy);
  ::sigaction(SIGXFSZ, &previous, nullptr);
  return error == 0 || fail(error);
}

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

std::string file_last_write_error() { return last_write_error; }

std::string file_last_write_copy() { return last_write_copy; }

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

void set_in_place_write_hook(std::function<void(InPlaceStep)> hook) { in_place_hook = std::move(hook); }

}  // namespace platform_testing

}  // namespace veskaro
