// The picture export: the format by the chosen pattern, the extension rule, and the three
// formats read back.
#include <png.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "files/files_fixture.h"
#include "files/picture_export.h"

namespace veskaro {
namespace {

using PictureExportTest = FilesTest;

TEST_F(PictureExportTest, ThePatternDecidesTheFormatAndTheExtensionIsAddedUnlessItIsThatOne) {
  // Pattern 0 is BMP, 1 is JPEG and 2 is PNG; any other index, 3 and -1 included, falls back to
  // BMP.
  EXPECT_EQ(picture_format_of_pattern(0), PictureFormat::Bmp);
  EXPECT_EQ(picture_format_of_pattern(1), PictureFormat::Jpeg);
  EXPECT_EQ(picture_format_of_pattern(2), PictureFormat::Png);
  EXPECT_EQ(picture_format_of_pattern(3), PictureFormat::Bmp);
  EXPECT_EQ(picture_format_of_pattern(-1), PictureFormat::Bmp);
  // The extension is added unless the path already ends in that format's own one, matched
  // regardless of case (".JPG" stays). ".jpeg" is not JPEG's extension, a dot in a folder name
  // does not count, and a trailing dot still gets the extension.
  const struct {
    const char* typed;
    PictureFormat format;
    const char* written;
  } cases[] = {
      {"/p/pic", PictureFormat::Jpeg, "/p/pic.jpg"},
      {"/p/pic.JPG", PictureFormat::Jpeg, "/p/pic.JPG"},
      {"/p/pic.jpeg", PictureFormat::Jpeg, "/p/pic.jpeg.jpg"},
      {"/p/pic.png", PictureFormat::Bmp, "/p/pic.png.bmp"},
      {"/p/pic.png", PictureFormat::Png, "/p/pic.png"},
      {"/p.png/pic", PictureFormat::Png, "/p.png/pic.png"},
      {"/p/pic.", PictureFormat::Bmp, "/p/pic..bmp"},
  };
  for (const auto& c : cases) EXPECT_EQ(picture_path_for_format(c.typed, c.format), c.written) << c.typed;
}

// Image 1 of 24 x 16 pixels: black, a white box and one red pixel.
void draw_test_picture() {
  // The export reads from the PICTURE_EXPORT_IMAGE slot, so the picture is drawn there.
  ASSERT_TRUE(image_create(PICTURE_EXPORT_IMAGE, 24, 16));
  draw_begin(image_get_draw_target(PICTURE_EXPORT_IMAGE));
  draw_set_mode(0);
  draw_box_colour(8, 0, 16, 16, colour_compose(255, 255, 255));
  draw_set_colour(colour_compose(255, 0, 0));
  draw_pixel(2, 3);
  draw_end();
}

// Only the three 8-bit channels at shifts 0, 8 and 16 are compared, and the top byte is ignored.
// Each channel may differ by up to the tolerance.
bool close_to(std::uint32_t a, std::uint32_t b, int tolerance) {
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance)
      return false;
  return true;
}

void expect_same_picture(int image, int tolerance) {
  ASSERT_EQ(image_get_width(image), 24);
  ASSERT_EQ(image_get_height(image), 16);
  // JPEG blurs the edges; its comparison looks at pixels away from them.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 24; ++x) {
      // For JPEG, columns 0 to 9 are skipped, and the red pixel at x = 2 with them.
      if (tolerance > 0 && x <= 9) continue;
      EXPECT_TRUE(close_to(image_get_pixel(image, x, y), image_get_pixel(PICTURE_EXPORT_IMAGE, x, y), tolerance))
          << x << "," << y;
    }
  // Only an exact format keeps the red pixel, which colour_compose(255, 0, 0) places in bits 16 to
  // 23.
  if (tolerance == 0) EXPECT_EQ(image_get_pixel(image, 2, 3), 0xFF0000u);
}

void decode_file(int image, const std::string& path) {
  const std::string bytes = file_bytes(path);
  // The file's bytes are decoded into the given image slot, so the saved picture can be compared
  // with the drawn one.
  ASSERT_TRUE(image_decode(image, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size())) << path;
}

TEST_F(PictureExportTest, SavesImageOneInTheChosenFormat) {
  draw_test_picture();
  flowsheet_path = "/sheets/own.txt";

  script_push_requester_answer(path_in_folder("bmp-picture"), 0);
  save_flowsheet_picture();
  decode_file(2, path_in_folder("bmp-picture.bmp"));
  expect_same_picture(2, 0);
  // The folder is remembered with a trailing slash, while the sheet's own path stays the same.
  EXPECT_EQ(last_used_directory, folder_.string() + "/");
  EXPECT_EQ(flowsheet_path, "/sheets/own.txt");

  script_push_requester_answer(path_in_folder("jpeg-picture.JPG"), 1);
  save_flowsheet_picture();
  decode_file(3, path_in_folder("jpeg-picture.JPG"));
  expect_same_picture(3, 40);

  // The platform reads no PNG: libpng reads it back.
  script_push_requester_answer(path_in_folder("png-picture"), 2);
  save_flowsheet_picture();
  png_image png{};
  // The version must be set before the read begins. The RGB format gives three bytes per pixel,
  // and PNG_IMAGE_SIZE sizes the buffer to match; a row stride of 0 takes the default.
  png.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&png, path_in_folder("png-picture.png").c_str()));
  png.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(png));
  ASSERT_TRUE(png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr));
  ASSERT_EQ(png.width, 24u);
  ASSERT_EQ(png.height, 16u);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 24; ++x) {
      // Pixels are stored row by row, so (x, y) starts at byte (y * 24 + x) * 3.
      const unsigned char* p = &pixels[(y * 24 + x) * 3];
      EXPECT_EQ(colour_compose(p[0], p[1], p[2]), image_get_pixel(PICTURE_EXPORT_IMAGE, x, y)) << x << "," << y;
    }
}

TEST_F(PictureExportTest, CancellingWritesNothingAndKeepsTheFolder) {
  draw_test_picture();
  last_used_directory = "/earlier/";
  // An empty path is a cancel: the folder stays empty, the remembered directory stays as it was,
  // and the image is still there.
  script_push_requester_answer("", 1);
  save_flowsheet_picture();
  EXPECT_EQ(last_used_directory, "/earlier/");
  EXPECT_TRUE(std::filesystem::is_empty(folder_));
  EXPECT_TRUE(image_exists(PICTURE_EXPORT_IMAGE));
}

}  // namespace
}  // namespace veskaro
