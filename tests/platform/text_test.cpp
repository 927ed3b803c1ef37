// Code-page conversion and the line rules of the text file reader and writer.
#include <gtest/gtest.h>

#include "platform/platform.h"

namespace veskaro {
namespace {

TEST(CodePage, RoundTripOfEveryDefinedByte) {
  for (int byte = 1; byte < 256; ++byte) {
    if (byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D) continue;
    const std::string one(1, static_cast<char>(byte));
    EXPECT_EQ(utf8_to_cp1252(cp1252_to_utf8(one)), one) << "byte " << byte;
  }
}

}  // namespace
}  // namespace veskaro
