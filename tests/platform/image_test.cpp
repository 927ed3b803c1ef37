// Pictures through the three writers and the two decoders.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <cstdio>
#include <unistd.h>
#include <zlib.h>

#include "platform/platform.h"
#include "test_support.h"

namespace veskaro {
namespace {

// Both image slots are freed in TearDown after every test, so a test may create or decode into
// either one without cleaning up itself.
constexpr int SOURCE = 950;
constexpr int DECODED = 951;

// Copies the bytes into unsigned values, so the header checks below compare against numbers such
// as 24 or 0xDB without sign trouble.
std::vector<unsigned char> read_file(const std::string& path) {
  const std::string bytes = file_bytes(path);
  return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

// Reads a big-endian word, as PNG stores chunk lengths and the width; bytes 00 00 00 0D give 13.
// The caller must keep at + 3 inside b.
std::uint32_t be32(const std::vector<unsigned char>& b, std::size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

// Reads a little-endian word, as the BMP header stores its fields; bytes 0D 00 00 00 give 13.
std::uint32_t le32(const std::vector<unsigned char>& b, std::size_t at) {
  return b[at] | (std::uint32_t{b[at + 1]} << 8) | (std::uint32_t{b[at + 2]} << 16) | (std::uint32_t{b[at + 3]} << 24);
}

class Pictures : public ::testing::Test {
 protected:
  // The process id in the name keeps test runs in separate processes from sharing these files.
  std::string base = "/tmp/veskaro_platform_image_" + std::to_string(getpid());
  static constexpr int W = 13;  // odd width: BMP rows need padding
  static constexpr int H = 7;

  void SetUp() override {
    ASSERT_TRUE(image_create(SOURCE, W, H));
    draw_begin(image_get_draw_target(SOURCE));
    for (int y = 0; y < H; ++y) {
      for (int x = 0; x < W; ++x) {
        // Each pixel gets its own colour: the first part runs up to 228, the second up to 216, and
        // the masked third part stays within 0 to 255.
        draw_set_colour(colour_compose(x * 19, y * 36, (x * y * 7) & 0xFF));
        draw_pixel(x, y);
      }
    }
    draw_end();
  }
  void TearDown() override {
    image_free(SOURCE);
    image_free(DECODED);
    // All three names are removed whether or not a test wrote them; a missing file is not an error
    // here.
    for (const char* ext : {".bmp", ".jpg", ".png"}) std::remove((base + ext).c_str());
  }
};

TEST_F(Pictures, BmpIs24BitAndComesBackExactly) {
  const std::string path = base + ".bmp";
  ASSERT_TRUE(image_save_bmp(SOURCE, path));
  const auto bytes = read_file(path);
  // A 54-byte header and no palette, then rows padded to 4 bytes: 13 * 3 = 39 rounds up to 40,
  // times 7 rows gives 280, so 334 bytes in all.
  ASSERT_EQ(bytes.size(), 54u + ((W * 3 + 3) & ~3) * H);
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[28], 24);  // bits per pixel
  EXPECT_EQ(le32(bytes, 18), static_cast<std::uint32_t>(W));
  ASSERT_TRUE(image_decode(DECODED, bytes.data(), bytes.size()));
  ASSERT_EQ(image_get_width(DECODED), W);
  ASSERT_EQ(image_get_height(DECODED), H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) ASSERT_EQ(image_get_pixel(DECODED, x, y), image_get_pixel(SOURCE, x, y)) << x << "," << y;
}

TEST_F(Pictures, PngIs8BitRgbWithoutInterlaceOrFilterAtLevel9) {
  const std::string path = base + ".png";
  ASSERT_TRUE(image_save_png(SOURCE, path));
  const auto bytes = read_file(path);
  // The 8-byte signature plus the IHDR chunk (length 4, type 4, data 13, CRC 4) make 33 bytes, so
  // offsets 16 to 28 are IHDR fields.
  ASSERT_GT(bytes.size(), 33u);
  EXPECT_EQ(be32(bytes, 16), static_cast<std::uint32_t>(W));
  EXPECT_EQ(bytes[24], 8);   // bit depth
  EXPECT_EQ(bytes[25], 2);   // colour type RGB
  EXPECT_EQ(bytes[28], 0);   // no interlace
  // Gather the compressed data and look at the stream header and every row's filter byte.
  std::vector<unsigned char> compressed;
  // Each chunk is length, type, data and CRC, so the next one starts 12 + length bytes later; the
  // walk stops when no full length and type remain.
  for (std::size_t at = 8; at + 8 <= bytes.size();) {
    const std::uint32_t length = be32(bytes, at);
    const std::string type(bytes.begin() + at + 4, bytes.begin() + at + 8);
    if (type == "IDAT") compressed.insert(compressed.end(), bytes.begin() + at + 8, bytes.begin() + at + 8 + length);
    at += 12 + length;
  }
  ASSERT_GE(compressed.size(), 2u);
  // The top two bits of the second zlib header byte give the level class, and 3 is the highest
  // class.
  EXPECT_EQ(compressed[1] >> 6, 3) << "compression level 9 is recorded as level class 3";
  // Each row is one filter byte plus 39 colour bytes, so 40 * 7 = 280 bytes. uncompress fails if
  // the stream holds more, and the size check below catches less.
  std::vector<unsigned char> raw((W * 3 + 1) * H);
  uLongf raw_size = raw.size();
  ASSERT_EQ(uncompress(raw.data(), &raw_size, compressed.data(), compressed.size()), Z_OK);
  ASSERT_EQ(raw_size, raw.size());
  // A filter byte of 0 means the row is stored unfiltered.
  for (int y = 0; y < H; ++y) EXPECT_EQ(raw[y * (W * 3 + 1)], 0) << "row " << y;
  QImage png(QString::fromStdString(path));
  ASSERT_FALSE(png.isNull());
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) ASSERT_EQ(png.pixel(x, y) & 0xFFFFFF, image_get_pixel(SOURCE, x, y));
}

// Replaces the picture made in SetUp with a 32 x 16 gradient.
TEST_F(Pictures, JpegAtQuality70ComesBackClose) {
  // A smooth picture, so the lossy round trip stays near the original.
  ASSERT_TRUE(image_create(SOURCE, 32, 16));
  draw_begin(image_get_draw_target(SOURCE));
  for (int x = 0; x < 32; ++x) {
    draw_set_colour(colour_compose(100 + x * 2, 80, 200 - x * 2));
    draw_line(x, 0, x, 15);
  }
  draw_end();
  const std::string path = base + ".jpg";
  ASSERT_TRUE(image_save_jpeg(SOURCE, path));
  const auto bytes = read_file(path);
  ASSERT_GT(bytes.size(), 4u);
  // The first quantisation table is the standard luminance table scaled for quality 70.
  std::size_t dqt = 0;
  // Looks for the first DQT marker after the 2-byte start marker. Marker, length and table id take
  // 5 bytes, so dqt + 5 is the table's first entry.
  for (std::size_t i = 2; i + 5 < bytes.size(); ++i) {
    if (bytes[i] == 0xFF && bytes[i + 1] == 0xDB) {
      dqt = i;
      break;
    }
  }
  ASSERT_NE(dqt, 0u);
  // Scaling by 200 - 2 * 70 = 60 percent turns the first luminance entry 16 into (16 * 60 + 50) /
  // 100 = 10.
  EXPECT_EQ(bytes[dqt + 5], 10);
  ASSERT_TRUE(image_decode(DECODED, bytes.data(), bytes.size()));
  ASSERT_EQ(image_get_width(DECODED), 32);
  ASSERT_EQ(image_get_height(DECODED), 16);
  // Samples every fifth column of the middle row and allows 12 per channel for the lossy round
  // trip.
  for (int x = 0; x < 32; x += 5) {
    const std::uint32_t a = image_get_pixel(SOURCE, x, 8);
    const std::uint32_t b = image_get_pixel(DECODED, x, 8);
    for (int shift : {0, 8, 16}) {
      EXPECT_NEAR(static_cast<int>((a >> shift) & 0xFF), static_cast<int>((b >> shift) & 0xFF), 12) << "x " << x;
    }
  }
}

TEST_F(Pictures, GreyJpegDecodesToRgbAndReplacesTheDrawingTarget) {
  QImage grey(8, 4, QImage::Format_Grayscale8);
  grey.fill(128);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(grey.save(&buffer, "JPG", 95));
  // DECODED is made larger and set as the draw target before decoding. This shows whether the
  // decode moves drawing onto the new picture.
  ASSERT_TRUE(image_create(DECODED, 100, 100));
  draw_begin(image_get_draw_target(DECODED));
  ASSERT_TRUE(image_decode(DECODED, reinterpret_cast<const unsigned char*>(bytes.constData()),
                           static_cast<std::size_t>(bytes.size())));
  EXPECT_EQ(image_get_width(DECODED), 8);
  const std::uint32_t pixel = image_get_pixel(DECODED, 3, 2);
  for (int shift : {0, 8, 16}) EXPECT_NEAR(static_cast<int>((pixel >> shift) & 0xFF), 128, 2);
  // The target now is the decoded picture: drawing stays inside its 8 x 4 pixels.
  draw_set_colour(0xFFFFFF);
  // The box is clipped to 8 x 4. A white pixel at (7, 3) shows the drawing lands in the decoded
  // picture.
  draw_box(0, 0, 100, 100);
  EXPECT_EQ(image_get_pixel(DECODED, 7, 3), 0xFFFFFFu);
  draw_end();
}

TEST_F(Pictures, FourBitPaletteBmpDecodes) {
  // 3 x 2 pixels, palette: 0 black, 1 red, 2 blue; rows bottom-up, each padded to 4 bytes.
  std::vector<unsigned char> bmp = {'B', 'M'};
  auto put32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bmp.push_back(static_cast<unsigned char>(v >> (8 * i)));
  };
  auto put16 = [&](std::uint32_t v) {
    bmp.push_back(static_cast<unsigned char>(v));
    bmp.push_back(static_cast<unsigned char>(v >> 8));
  };
  // The file size is 14 + 40 + 12 + 8 = 74. Next come a reserved word and the pixel data offset of
  // 66.
  put32(14 + 40 + 12 + 8);
  put32(0);
  put32(14 + 40 + 12);
  put32(40);
  put32(3);
  // A positive height means the rows are stored bottom-up.
  put32(2);
  put16(1);
  put16(4);
  put32(0);
  put32(8);
  put32(2835);
  put32(2835);
  put32(3);
  put32(0);
  for (std::uint32_t colour : {0x000000u, 0xFF0000u, 0x0000FFu}) put32(colour);  // stored B, G, R, 0
  // The high nibble comes first, so 0x21 gives 2 then 1. This bottom row becomes y = 1: blue, red,
  // black.
  for (unsigned char b : {0x21, 0x00, 0x00, 0x00}) bmp.push_back(b);          // bottom row: 2 1 0
  for (unsigned char b : {0x12, 0x20, 0x00, 0x00}) bmp.push_back(b);          // top row: 1 2 2
  ASSERT_TRUE(image_decode(DECODED, bmp.data(), bmp.size()));
  EXPECT_EQ(image_get_pixel(DECODED, 0, 0), 0xFF0000u);
  EXPECT_EQ(image_get_pixel(DECODED, 1, 0), 0x0000FFu);
  EXPECT_EQ(image_get_pixel(DECODED, 2, 0), 0x0000FFu);
  EXPECT_EQ(image_get_pixel(DECODED, 0, 1), 0x0000FFu);
  EXPECT_EQ(image_get_pixel(DECODED, 1, 1), 0xFF0000u);
  EXPECT_EQ(image_get_pixel(DECODED, 2, 1), 0x000000u);
}

TEST_F(Pictures, BadDataAndBadTargetsFail) {
  // The first array is a BMP header cut short. The second has a JPEG start and APP0 marker with no
  // body.
  const unsigned char junk[] = {'B', 'M', 1, 2, 3, 4, 5, 6, 7, 8};
  const unsigned char not_a_jpeg[] = {0xFF, 0xD8, 0xFF, 0xE0, 0, 0, 0, 0};
  const unsigned char text[] = "hello, world";
  EXPECT_FALSE(image_decode(DECODED, junk, sizeof junk));
  EXPECT_FALSE(image_decode(DECODED, not_a_jpeg, sizeof not_a_jpeg));
  EXPECT_FALSE(image_decode(DECODED, text, sizeof text));
  EXPECT_FALSE(image_decode(DECODED, nullptr, 0));
  // None of the failed decodes left an image in the slot.
  EXPECT_FALSE(image_exists(DECODED));
  // Slot 999999 was never created.
  EXPECT_FALSE(image_save_png(999999, base + ".png"));
  EXPECT_FALSE(image_save_bmp(SOURCE, "/nonexistent/dir/x.bmp"));
  EXPECT_FALSE(image_save_jpeg(SOURCE, "/nonexistent/dir/x.jpg"));
  EXPECT_FALSE(image_save_png(SOURCE, "/nonexistent/dir/x.png"));
}

}  // namespace
}  // namespace veskaro
