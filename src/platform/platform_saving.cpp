// Saving a file without ever losing what it held: a new file renamed over the old one, or, where
// no new file can take its place, a write over the old file in place with a copy of its old
// content kept on disk until the new content is.

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "platform/platform_internal.h"
#include "platform/platform_testing.h"

namespace veskaro {
namespace detail {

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

// Removes the name `copy` when it still names the copy open as `descriptor` (same device and
// inode): a file that another put under that name since is not ours to remove.
void remove_copy(int descriptor, const std::string& copy) {
  struct stat ours {}, named {};
  if (::fstat(descriptor, &ours) == 0 && ::lstat(copy.c_str(), &named) == 0 && named.st_dev == ours.st_dev &&
      named.st_ino == ours.st_ino)
    ::unlink(copy.c_str());
}

// Creates a copy of the old content of the open file `original` (the file at `target`) in
// `folder`, named after the target with a "~" (and a number when that name is taken), and flushes
// it and its name to disk. The copy is the saver's alone (0600), whoever else may read the
// original: it may lie where others look in (the configuration folder, a shared folder) and
// stays there when the process ends half-way, so it must never show the old content to anyone
// whom the original's folder or permission bits keep out. Returns the copy's descriptor, open
// for reading and writing, with `copy` naming it; or -1 with `error` set and nothing left behind,
// `created` telling whether a copy had been created (and could not be filled) or no name in the
// folder took one.
int copy_old_content(int original, const std::string& target, const std::string& folder, std::string& copy,
                     int& error, bool& created) {
  created = false;
  const std::string base = folder + "/" + name_part(target).substr(0, 200) + "~";
  int descriptor = -1;
  for (int number = 0; descriptor < 0; ++number) {
    copy = number == 0 ? base : base + std::to_string(number);
    descriptor = ::open(copy.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0 && (errno != EEXIST || number == 99)) {
      error = errno;
      return -1;
    }
  }
  created = true;
  ::fchmod(descriptor, 0600);  // whatever the file-creation mask
  off_t copied = 0;
  error = copy_content(original, descriptor, copied);
  if (error != 0) {
    remove_copy(descriptor, copy);
    ::close(descriptor);
    return -1;
  }
  sync_folder(folder);
  return descriptor;
}

// Puts the old content back from the copy into the open file `descriptor`, flushes it to disk and
// gives the file its old access and modification times again (`facts`), so that a file whose
// save failed looks no newer than before. The copy is read through `copy`, the descriptor that
// wrote it, never by its name: a file put under that name since is never written into the
// original. Returns 0, or the error number.
int put_back(int descriptor, int copy, const struct stat& facts) {
  off_t copied = 0;
  if (const int error = copy_content(copy, descriptor, copied)) return error;
  // Only the file's owner may set its times: a file of another owner keeps the time of the
  // put-back.
  const timespec times[2] = {facts.st_atim, facts.st_mtim};
  ::futimens(descriptor, times);
  return 0;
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
//   takes no new file, to the user's configuration folder, and flushed to disk; the copy is the
//   saver's alone (see copy_old_content) and stays open until the write is done;
// - room for the new content is reserved, so that a full disk or a size limit shows before any
//   old byte is overwritten;
// - the new content is written and flushed to disk, then the copy is removed.
// When a step fails, the old content is put back from the copy (the file keeping its old times)
// and the copy removed; when that fails too, the copy stays and `kept_copy` names it. A process
// that ends half-way leaves the copy. Returns 0, or the error number of the step that failed;
// where no place takes the copy (every name taken, no folder to write in), the file is not
// touched and the error is `not_renamed`, why no new file could take the file's place.
int write_in_place(const std::string& target, const struct stat& examined,
                   const std::function<bool(std::FILE*)>& write, int not_renamed, std::string& kept_copy) {
  kept_copy.clear();
  std::string content;
  if (const int error = content_in_memory(write, content)) return error;
  int error = 0;
  int descriptor = open_examined_file(target, examined, error);
  if (descriptor < 0) return error;

  struct stat facts {};
  ::fstat(descriptor, &facts);
  std::string copy;
  bool created = false;
  int saved = copy_old_content(descriptor, target, folder_part(target), copy, error, created);
  // A copy that was created but could not be filled (a full disk, a size limit) tells why the
  // save failed; a place that took no copy at all does not.
  int copy_error = created ? error : 0;
  const std::string config = platform_config_folder();
  if (saved < 0 && !config.empty()) {
    std::error_code ignored;
    std::filesystem::create_directories(config, ignored);
    saved = copy_old_content(descriptor, target, config.substr(0, config.size() - 1), copy, error, created);
    if (created && copy_error == 0) copy_error = error;
  }
  if (saved < 0) {
    ::close(descriptor);
    return copy_error != 0 ? copy_error : not_renamed;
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
  int restored = error != 0 ? put_back(descriptor, saved, facts) : 0;
  if (::close(descriptor) != 0 && error == 0) {
    // A close that fails may have lost what was written: the old content goes back.
    error = errno;
    restored = EIO;
    int ignored = 0;
    const int again = open_examined_file(target, examined, ignored);
    if (again >= 0) {
      restored = put_back(again, saved, facts);
      if (::close(again) != 0 && restored == 0) restored = errno;
    }
  }
  if (restored != 0)
    kept_copy = copy;
  else
    remove_copy(saved, copy);
  ::close(saved);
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
  if (in_place) error = write_in_place(target, existing, write, error, last_write_copy);
  ::sigaction(SIGXFSZ, &previous, nullptr);
  return error == 0 || fail(error);
}

}  // namespace detail

using namespace detail;

std::string file_last_write_error() { return last_write_error; }

std::string file_last_write_copy() { return last_write_copy; }

namespace platform_testing {

void set_in_place_write_hook(std::function<void(InPlaceStep)> hook) { in_place_hook = std::move(hook); }

}  // namespace platform_testing

}  // namespace veskaro
