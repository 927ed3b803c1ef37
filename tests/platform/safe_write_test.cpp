// Writing files safely: text files and the three picture writers never leave a half-written or
// emptied target behind, keep what the target was (a link, its permission bits), leave no
// temporary file and tell the system's reason when they fail.
#include <gtest/gtest.h>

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
    // A 64 x 64 picture of varied colours: every format needs several kilobytes for it.
    ASSERT_TRUE(image_create(PICTURE, 64, 64));
    draw_varied_picture(PICTURE, 64, 64);
  }
  void TearDown() override {
    image_free(PICTURE);
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(folder_);
  }

  std::string path(const std::string& name) const { return (folder_ / name).string(); }

  std::set<std::string> entries() const { return folder_entries(folder_); }

  fs::path folder_;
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
  if (::geteuid() == 0) GTEST_SKIP() << "root may write every file";
  const std::string target = path("read-only");
  write_file_bytes(target, "protected");
  ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
  for (const Writer& writer : WRITERS) {
    EXPECT_FALSE(writer.write(target)) << writer.name;
    EXPECT_EQ(file_last_write_error(), std::strerror(EACCES)) << writer.name;
  }
  EXPECT_EQ(file_bytes(target), "protected");
  EXPECT_EQ(entries(), std::set<std::string>{"read-only"});
}

TEST(PathChecks, RegularFilesAndWritableFolders) {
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
  EXPECT_TRUE(folder_is_writable((folder / "sub").string()));
  EXPECT_TRUE(folder_is_writable((folder / "sub").string() + "/"));
  for (const char* name : {"file", "missing", "file/below"})
    EXPECT_FALSE(folder_is_writable((folder / name).string())) << name;
  fs::remove_all(folder);
}

}  // namespace
}  // namespace veskaro
