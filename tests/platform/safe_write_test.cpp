// Writing files safely: text files and the three picture writers never leave a half-written or
// emptied target behind, keep what the target was (a link, its owner, group and permission
// bits), save a writable file in a folder the user may not write, leave no temporary file and
// tell the system's reason when they fail.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "test_support.h"

namespace veskaro {
namespace {

namespace fs = std::filesystem;

constexpr int PICTURE = 952;

// The four writers of the layer, each writing something larger than a few hundred bytes.
struct Writer {
  const char* name;
  std::function<bool(const std::string&)> write;
};

std::vector<std::string> many_lines() {
  std::vector<std::string> lines;
  for (int i = 0; i < 400; ++i) lines.push_back("line " + std::to_string(i) + " Druck \u00B0C");
  return lines;
}

const Writer WRITERS[] = {
    {"text", [](const std::string& path) { return text_file_write_lines(path, many_lines()); }},
    {"bmp", [](const std::string& path) { return image_save_bmp(PICTURE, path); }},
    {"jpeg", [](const std::string& path) { return image_save_jpeg(PICTURE, path); }},
    {"png", [](const std::string& path) { return image_save_png(PICTURE, path); }},
};

class SafeWrite : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = make_test_folder("veskaro_safe_write_");
    // Where a copy of the old content goes when the file's folder takes none.
    config_home_ = make_test_folder("veskaro_safe_write_config_");
    use_config_home(config_home_);
    // A 64 x 64 picture of varied colours: every format needs several kilobytes for it.
    ASSERT_TRUE(image_create(PICTURE, 64, 64));
    draw_varied_picture(PICTURE, 64, 64);
  }
  void TearDown() override {
    use_config_home({});
    std::filesystem::remove_all(config_home_);
    image_free(PICTURE);
    std::error_code ignored;
    fs::permissions(folder_ / "locked", fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(folder_);
  }

  std::string path(const std::string& name) const { return (folder_ / name).string(); }

  std::set<std::string> entries() const { return folder_entries(folder_); }

  // What stat tells of a file (its owner, group, mode and inode).
  static struct stat facts_of(const std::string& file) {
    struct stat info {};
    EXPECT_EQ(::stat(file.c_str(), &info), 0) << file;
    return info;
  }
  // The writer that failed in a child, by the status the child returned (its index + 1).
  static std::string failing_writer(int status) {
    if (status == -1) return "the child could not run as an ordinary user";
    return status >= 1 && status <= static_cast<int>(std::size(WRITERS)) ? WRITERS[status - 1].name : "";
  }

  fs::path folder_;
  fs::path config_home_;
};

TEST_F(SafeWrite, AFailedWriteTellsTheSystemsReasonAndChangesNothing) {
  write_file_bytes(folder_ / "plain", "a regular file");
  fs::create_directories(folder_ / "folder");
  write_file_bytes(folder_ / "folder" / "inside", "kept");
  ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
  const struct {
    const char* what;
    std::string path;
    int error;
  } cases[] = {
      {"a folder that does not exist", path("missing/file"), ENOENT},
      {"a path below a regular file", path("plain/file"), ENOTDIR},
      {"a folder at the path", path("folder"), EISDIR},
      {"a FIFO at the path", path("fifo"), EPERM},
      {"no path at all", "", ENOENT},
  };
  const std::set<std::string> before = entries();
  for (const Writer& writer : WRITERS) {
    for (const auto& c : cases) {
      EXPECT_FALSE(writer.write(c.path)) << writer.name << ": " << c.what;
      EXPECT_EQ(file_last_write_error(), std::strerror(c.error)) << writer.name << ": " << c.what;
      EXPECT_EQ(entries(), before) << writer.name << ": " << c.what;
    }
  }
  EXPECT_EQ(file_bytes(folder_ / "plain"), "a regular file");
  EXPECT_EQ(file_bytes(folder_ / "folder" / "inside"), "kept");
  // A write that works clears the reason.
  ASSERT_TRUE(text_file_write_lines(path("fine.txt"), {"x"}));
  EXPECT_EQ(file_last_write_error(), "");
}

TEST_F(SafeWrite, AWriteThatFailsHalfWayLeavesTheOldFileAsItWas) {
  // The process may write no more than 512 bytes into one file: every writer fails in the middle
  // of its file. Each runs in a child process of its own so that the limit stays there.
  for (const Writer& writer : WRITERS) {
    const std::string target = path(std::string("old-") + writer.name);
    write_file_bytes(target, "the old file");
    const int status = run_in_child_under_file_limit(512, [&] {
      const bool written = writer.write(target);
      return !written && file_last_write_error() == std::strerror(EFBIG) ? 0 : 1;
    });
    ASSERT_NE(status, -1) << writer.name << ": the writer did not survive the limit";
    EXPECT_EQ(status, 0) << writer.name << ": not reported as a file too large";
    EXPECT_EQ(file_bytes(target), "the old file") << writer.name;
  }
  EXPECT_EQ(entries(), (std::set<std::string>{"old-bmp", "old-jpeg", "old-png", "old-text"}));
}

TEST_F(SafeWrite, ASymbolicLinkIsFollowedToTheFileItNamesAndStaysALink) {
  fs::create_directories(folder_ / "real");
  write_file_bytes(folder_ / "real" / "sheet", "old");
  fs::create_symlink("real/sheet", folder_ / "link");              // relative, to an existing file
  fs::create_symlink(folder_ / "real" / "new", folder_ / "dangling");  // absolute, to no file yet
  fs::create_symlink("link", folder_ / "chain");                   // a link to a link
  for (const Writer& writer : WRITERS) {
    for (const char* name : {"link", "dangling", "chain"}) {
      ASSERT_TRUE(writer.write(path(name))) << writer.name << " " << name << ": " << file_last_write_error();
      EXPECT_TRUE(fs::is_symlink(folder_ / name)) << writer.name << " " << name;
    }
    EXPECT_NE(file_bytes(folder_ / "real" / "sheet"), "old") << writer.name;
    EXPECT_EQ(file_bytes(folder_ / "real" / "sheet"), file_bytes(folder_ / "real" / "new")) << writer.name;
  }
  EXPECT_EQ(entries(), (std::set<std::string>{"real", "real/sheet", "real/new", "link", "dangling", "chain"}));
}

TEST_F(SafeWrite, TheTargetKeepsItsPermissionBitsAndANewFileGetsTheUsualOnes) {
  const mode_t mask = ::umask(022);
  for (const Writer& writer : WRITERS) {
    for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0604}}) {
      const std::string target = path(std::string(writer.name) + "-" + std::to_string(mode));
      write_file_bytes(target, "old");
      ASSERT_EQ(::chmod(target.c_str(), mode), 0);
      ASSERT_TRUE(writer.write(target)) << writer.name;
      struct stat info {};
      ASSERT_EQ(::stat(target.c_str(), &info), 0);
      EXPECT_EQ(info.st_mode & 07777, mode) << writer.name;
      EXPECT_NE(file_bytes(target), "old");
    }
    const std::string fresh = path(std::string(writer.name) + "-new");
    ASSERT_TRUE(writer.write(fresh)) << writer.name;
    struct stat info {};
    ASSERT_EQ(::stat(fresh.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, mode_t{0644}) << writer.name;
  }
  ::umask(mask);
}

TEST_F(SafeWrite, FilesOfAnyNameBesideTheTargetAreLeftAlone) {
  // Names a temporary file might have had: none is used, moved or emptied.
  const std::string target = path("sheet.txt");
  for (const char* name : {"sheet.txt.saving", "sheet.txt.tmp", ".sheet.txt.XXXXXX", "sheet.txt~"})
    write_file_bytes(folder_ / name, name);
  fs::create_directories(folder_ / ".sheet.txt.saving");
  const std::set<std::string> others = entries();
  ASSERT_TRUE(text_file_write_lines(target, {"new"}));
  std::set<std::string> expected = others;
  expected.insert("sheet.txt");
  EXPECT_EQ(entries(), expected);
  for (const char* name : {"sheet.txt.saving", "sheet.txt.tmp", ".sheet.txt.XXXXXX", "sheet.txt~"})
    EXPECT_EQ(file_bytes(folder_ / name), name);
  EXPECT_EQ(file_bytes(target), "new\r\n");
}

TEST_F(SafeWrite, AFileTheUserMayNotWriteIsNotReplaced) {
  // Run as an ordinary user, for whom the permission bits count (root may write every file).
  give_to_ordinary_user(folder_);
  const std::string target = path("read-only");
  write_file_bytes(target, "protected");
  give_to_ordinary_user(target);
  ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
  const int status = run_in_child_as_ordinary_user([&] {
    for (std::size_t i = 0; i < std::size(WRITERS); ++i)
      if (WRITERS[i].write(target) || file_last_write_error() != std::strerror(EACCES)) return static_cast<int>(i) + 1;
    return 0;
  });
  EXPECT_EQ(status, 0) << failing_writer(status);
  EXPECT_EQ(file_bytes(target), "protected");
  EXPECT_EQ(entries(), std::set<std::string>{"read-only"});
}

TEST_F(SafeWrite, ASharedFileKeepsItsOwnerGroupAndPermissionBits) {
  if (!running_as_root()) GTEST_SKIP() << "only root can give a file to another user";
  // A file of another user, writable for its group. A member of the group (in a folder it may
  // write) cannot give a new file that owner, so it writes over the file itself; root can, and
  // puts a new file in its place.
  give_to_ordinary_user(folder_);
  constexpr uid_t OTHER_USER = UNPRIVILEGED_ID - 1;
  const struct {
    const char* saver;
    bool ordinary_user;
    mode_t mode;
    bool same_file;
  } savers[] = {
      {"a member of the group", true, 0664, true},
      {"root", false, 0640, false},
  };
  std::set<std::string> expected;
  for (const Writer& writer : WRITERS) {
    for (const auto& saver : savers) {
      const std::string name = std::string(writer.name) + (saver.ordinary_user ? "-member" : "-root");
      const std::string target = path(name), fresh = path(name + "-fresh");
      write_file_bytes(target, "old");
      ASSERT_EQ(::chown(target.c_str(), OTHER_USER, UNPRIVILEGED_ID), 0);
      ASSERT_EQ(::chmod(target.c_str(), saver.mode), 0);
      const ino_t inode = facts_of(target).st_ino;
      auto save = [&] { return writer.write(target) && writer.write(fresh) ? 0 : 1; };
      const int status = saver.ordinary_user ? run_in_child_as_ordinary_user(save) : save();
      const std::string context = std::string(writer.name) + ", saved by " + saver.saver;
      ASSERT_EQ(status, 0) << context;
      const struct stat after = facts_of(target);
      EXPECT_EQ(after.st_uid, OTHER_USER) << context;
      EXPECT_EQ(after.st_gid, UNPRIVILEGED_ID) << context;
      EXPECT_EQ(after.st_mode & 07777, saver.mode) << context;
      EXPECT_EQ(after.st_ino == inode, saver.same_file) << context;
      EXPECT_EQ(file_bytes(target), file_bytes(fresh)) << context;
      expected.insert({name, name + "-fresh"});
    }
  }
  EXPECT_EQ(entries(), expected) << "no temporary file is left";
}

TEST_F(SafeWrite, AFileInAFolderTheUserMayNotWriteIsWrittenInPlace) {
  // The folder takes no new file from the ordinary user; its files are the user's own.
  const fs::path locked = folder_ / "locked";
  fs::create_directories(locked);
  for (const Writer& writer : WRITERS) {
    for (const char* prefix : {"", "write-only-"}) {
      const fs::path file = locked / (prefix + std::string(writer.name));
      write_file_bytes(file, "the old file");
      give_to_ordinary_user(file);
      ASSERT_EQ(::chmod(file.c_str(), *prefix == '\0' ? 0644 : 0200), 0);
    }
  }
  ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
  const std::set<std::string> before = folder_entries(locked);
  const auto in_locked = [&](const std::string& name) { return (locked / name).string(); };

  for (const Writer& writer : WRITERS) {
    const std::string target = in_locked(writer.name);
    const ino_t inode = facts_of(target).st_ino;
    const int status = run_in_child_as_ordinary_user([&] {
      if (!writer.write(target)) return 1;
      // A file that cannot be read first is not written over; a new file cannot be made.
      if (writer.write(in_locked(std::string("write-only-") + writer.name))) return 2;
      if (file_last_write_error() != std::strerror(EACCES)) return 3;
      if (writer.write(in_locked(std::string("new-") + writer.name))) return 4;
      return file_last_write_error() == std::strerror(EACCES) ? 0 : 5;
    });
    EXPECT_EQ(status, 0) << writer.name;
    ASSERT_TRUE(writer.write(path(std::string("fresh-") + writer.name)));
    EXPECT_EQ(file_bytes(target), file_bytes(path(std::string("fresh-") + writer.name))) << writer.name;
    EXPECT_EQ(facts_of(target).st_ino, inode) << writer.name;
    EXPECT_EQ(facts_of(target).st_mode & 07777, mode_t{0644}) << writer.name;

    // A write that fails half-way puts the old content back, and with it the old file's times.
    write_file_bytes(target, "the old file");
    const timespec old_times[2] = {{1000000000, 123456789}, {1000000001, 987654321}};
    ASSERT_EQ(::utimensat(AT_FDCWD, target.c_str(), old_times, 0), 0);
    const int failed = run_in_child_as_ordinary_user([&] {
      return run_in_child_under_file_limit(512, [&] {
        return !writer.write(target) && file_last_write_error() == std::strerror(EFBIG) ? 0 : 1;
      });
    });
    EXPECT_EQ(failed, 0) << writer.name << ": not reported as a file too large";
    const struct stat put_back = facts_of(target);
    EXPECT_EQ(put_back.st_atim.tv_sec, old_times[0].tv_sec) << writer.name;
    EXPECT_EQ(put_back.st_atim.tv_nsec, old_times[0].tv_nsec) << writer.name;
    EXPECT_EQ(put_back.st_mtim.tv_sec, old_times[1].tv_sec) << writer.name;
    EXPECT_EQ(put_back.st_mtim.tv_nsec, old_times[1].tv_nsec) << writer.name;
    EXPECT_EQ(file_bytes(target), "the old file") << writer.name;
    EXPECT_EQ(facts_of(target).st_ino, inode) << writer.name;
  }
  ASSERT_EQ(::chmod(locked.c_str(), 0755), 0);
  for (const Writer& writer : WRITERS) {
    const fs::path write_only = locked / (std::string("write-only-") + writer.name);
    ASSERT_EQ(::chmod(write_only.c_str(), 0644), 0);
    EXPECT_EQ(file_bytes(write_only), "the old file") << writer.name;
  }
  EXPECT_EQ(folder_entries(locked), before) << "no temporary file is left";
}

TEST(PathChecks, RegularAndWritableFiles) {
  const fs::path folder = make_test_folder("veskaro_path_checks_");
  fs::create_directories(folder / "sub");
  std::ofstream(folder / "file") << "x";
  ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
  fs::create_symlink("file", folder / "link");
  EXPECT_TRUE(file_is_regular((folder / "file").string()));
  EXPECT_TRUE(file_is_regular((folder / "link").string()));
  for (const char* name : {"sub", "fifo", "missing", "file/below"})
    EXPECT_FALSE(file_is_regular((folder / name).string())) << name;
  EXPECT_FALSE(file_is_regular(""));
  EXPECT_TRUE(file_is_writable((folder / "file").string()));
  EXPECT_TRUE(file_is_writable((folder / "link").string()));
  for (const char* name : {"sub", "fifo", "missing"})
    EXPECT_FALSE(file_is_writable((folder / name).string())) << name;
  std::ofstream(folder / "read_only") << "x";
  ASSERT_EQ(::chmod((folder / "read_only").c_str(), 0444), 0);
  for (const auto& entry : fs::directory_iterator(folder)) give_to_ordinary_user(entry.path());
  give_to_ordinary_user(folder);
  EXPECT_EQ(run_in_child_as_ordinary_user([&] {
              return file_is_writable((folder / "read_only").string()) ? 1 : 0;
            }),
            0)
      << "a read-only file counts as writable";
  fs::remove_all(folder);
}

}  // namespace
}  // namespace veskaro
