// Code-page conversion and the line rules of the text file reader and writer.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>
#include <unistd.h>

#include "platform/platform.h"
#include "test_support.h"

namespace veskaro {
namespace {

// The code page gives these five bytes no character: they convert to '?', so no round trip can
// bring them back.
bool undefined_in_cp1252(int byte) {
  return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

TEST(CodePage, EveryDefinedByteSurvivesTheRoundTrip) {
  // Starting at 1 leaves byte 0 to the embedded NUL case below.
  for (int byte = 1; byte < 256; ++byte) {
    if (undefined_in_cp1252(byte)) continue;
    const std::string one(1, static_cast<char>(byte));
    EXPECT_EQ(utf8_to_cp1252(cp1252_to_utf8(one)), one) << "byte " << byte;
  }
}

TEST(CodePage, KnownCharacters) {
  EXPECT_EQ(cp1252_to_utf8("\x80"), "\u20AC");
  EXPECT_EQ(cp1252_to_utf8("m\xB2/s"), "m\u00B2/s");
  EXPECT_EQ(cp1252_to_utf8("Fliessbild \xFC\xE4\xF6\xDF"), "Fliessbild \u00FC\u00E4\u00F6\u00DF");
  EXPECT_EQ(utf8_to_cp1252("N*m4/mol\u00B2"), "N*m4/mol\xB2");
  EXPECT_EQ(utf8_to_cp1252("\u20AC"), "\x80");
  EXPECT_EQ(cp1252_to_utf8(""), "");
  EXPECT_EQ(utf8_to_cp1252(""), "");
}

// Each character without a counterpart, or each broken sequence, becomes a single '?'. A
// multi-byte character counts as one, and the bytes after it are converted as usual.
TEST(CodePage, WhatHasNoCounterpartBecomesAQuestionMarkAndTheRestStays) {
  struct Case {
    std::string input;
    bool from_cp1252;
    std::string expected;
  };
  const Case cases[] = {
      {"a\x81z", true, "a?z"},                       // byte without a character
      {"\x8D\x8F\x90\x9D", true, "????"},
      {"a\u4E2Dz", false, "a?z"},                     // character outside the code page
      {"\U0001F600x", false, "?x"},                   // four-byte sequence
      {"a\xC3", false, "a?"},                         // sequence cut off at the end
      {"a\xFFz", false, "a?z"},                       // not UTF-8 at all
      {"\xE4\xB8z", false, "?z"},                     // truncated sequence in the middle
      {std::string("a\0b", 3), true, std::string("a\0b", 3)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.from_cp1252 ? cp1252_to_utf8(c.input) : utf8_to_cp1252(c.input), c.expected) << c.input;
  }
}

class TextFile : public ::testing::Test {
 protected:
  // The process id keeps test runs in parallel from sharing one file.
  std::string path = "/tmp/veskaro_platform_text_" + std::to_string(getpid()) + ".txt";
  void TearDown() override { std::remove(path.c_str()); }
  void write_bytes(const std::string& bytes) { write_file_bytes(path, bytes); }
  std::string read_bytes() { return file_bytes(path); }
};

// A line ends at CR LF, a lone LF, a lone CR or a NUL. A final end adds no empty line. "\n\r"
// counts as two ends, so "a\n\rb" holds an empty line, and bytes without a character read as '?'.
TEST_F(TextFile, LinesEndAtCrLfCrLfOrNul) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", {}},
      {"one", {"one"}},
      {"one\r\ntwo\r\n", {"one", "two"}},
      {"one\ntwo", {"one", "two"}},
      {"one\rtwo\r", {"one", "two"}},
      {std::string("one\0two\0", 8), {"one", "two"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\r\rb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},
      {"\r\n", {""}},
      {"x\x81y\xB0", {"x?y\u00B0"}},
  };
  for (const Case& c : cases) {
    write_bytes(c.bytes);
    // Starting with "stale" shows that the reader replaces the vector's contents rather than
    // appending.
    std::vector<std::string> lines{"stale"};
    ASSERT_TRUE(text_file_read_lines(path, lines));
    EXPECT_EQ(lines, c.lines) << "bytes: " << c.bytes;
  }
}

TEST_F(TextFile, LineByLineTheLineEndsHoldAcrossTheReadBlocks) {
  // Lines whose ends fall on either side of the reader's 64 KiB blocks: a CR LF split between
  // two blocks is one line end, a CR at the end of a block followed by a CR is two.
  const std::size_t block = 65536;
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
  };
  // With 65535 bytes of 'a', the line's first end byte lands at offset 65535, the last byte of the
  // first block.
  const std::string first(block - 1, 'a');
  const Case cases[] = {
      {"CR LF split", first + "\r\nb", {first, "b"}},
      {"CR CR split", first + "\r\rb", {first, "", "b"}},
      {"CR at the very end of a block", first + "\r", {first}},
      {"a line longer than a block", std::string(3 * block, 'c') + "\n\xB0", {std::string(3 * block, 'c'), "\u00B0"}},
  };
  for (const Case& c : cases) {
    write_bytes(c.bytes);
    const int file = text_file_open_read(path);
    ASSERT_NE(file, 0) << c.name;
    std::vector<std::string> lines;
    // The read that fails at the end of the file leaves the line empty, as checked below.
    std::string line = "stale";
    while (text_file_read_line(file, line)) lines.push_back(line);
    EXPECT_EQ(line, "") << c.name;
    // Reaching the end of the file does not count as a failed read.
    EXPECT_FALSE(text_file_read_failed(file)) << c.name;
    text_file_close(file);
    EXPECT_EQ(lines, c.lines) << c.name;
  }
}

// Two open handles keep their own positions. A closed handle, and 0, -1 or a number never handed
// out, read nothing, and closing them is accepted.
TEST_F(TextFile, FilesReadLineByLineAreTheirOwnAndClosedOnesReadNothing) {
  write_bytes("one\r\ntwo\r\n");
  const std::string other = path + ".other";
  write_file_bytes(other, "x\ny\n");
  const int a = text_file_open_read(path);
  const int b = text_file_open_read(other);
  ASSERT_NE(a, 0);
  ASSERT_NE(b, 0);
  EXPECT_NE(a, b);
  std::string line;
  ASSERT_TRUE(text_file_read_line(a, line));
  EXPECT_EQ(line, "one");
  ASSERT_TRUE(text_file_read_line(b, line));
  EXPECT_EQ(line, "x");
  ASSERT_TRUE(text_file_read_line(a, line));
  EXPECT_EQ(line, "two");
  text_file_close(a);
  EXPECT_FALSE(text_file_read_line(a, line));
  ASSERT_TRUE(text_file_read_line(b, line));
  EXPECT_EQ(line, "y");
  text_file_close(b);
  std::remove(other.c_str());
  for (int handle : {0, -1, 9999}) {
    EXPECT_FALSE(text_file_read_line(handle, line));
    text_file_close(handle);
  }
  // A folder is refused at the open, as is a path that does not exist.
  EXPECT_EQ(text_file_open_read("/tmp"), 0);
  EXPECT_EQ(text_file_open_read("/nonexistent/dir/file.txt"), 0);
}

// Each line, the last and empty ones included, ends with CR LF in the code page. A character
// outside it is written as '?', so '?' is what reads back.
TEST_F(TextFile, WritingEndsEveryLineWithCrLfInTheCodePage) {
  ASSERT_TRUE(text_file_write_lines(path, {"Druck \u00B0C", "", "\u4E2D"}));
  EXPECT_EQ(read_bytes(), "Druck \xB0" "C\r\n\r\n?\r\n");
  std::vector<std::string> lines;
  ASSERT_TRUE(text_file_read_lines(path, lines));
  EXPECT_EQ(lines, (std::vector<std::string>{"Druck \u00B0C", "", "?"}));
}

// Both the whole-file reader and the writer return false for a path in a folder that does not
// exist.
TEST_F(TextFile, FailuresAreReported) {
  std::vector<std::string> lines;
  EXPECT_FALSE(text_file_read_lines("/nonexistent/dir/file.txt", lines));
  EXPECT_FALSE(text_file_write_lines("/nonexistent/dir/file.txt", {"x"}));
}

}  // namespace
}  // namespace veskaro
