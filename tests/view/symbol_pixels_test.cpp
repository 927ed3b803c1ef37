// The symbols as pixels: every code rendered at 10, 15, 40 and 60 pixels per cell (with its data
// marker) into one picture per zoom, compared pixel by pixel with the reviewed pictures in
// tests/view/golden/. Run with VESKARO_WRITE_GOLDENS=1 to write the pictures anew instead; look
// at them before committing them.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/model/keys.h"
#include "app/model/model.h"
#include "platform/platform.h"
#include "test_support.h"
#include "view/view.h"

namespace veskaro {
namespace {

constexpr int SHEET_IMAGE = 901;
constexpr int SLOTS_PER_ROW = 8;
constexpr int SLOT_CELLS = 6;  // the largest footprint is 5 cells; one cell of space

std::filesystem::path golden_path(int cell) {
  return tests_source_folder() / "view" / "golden" / ("symbols_" + std::to_string(cell) + ".png");
}

// Reads an 8-bit RGB or RGBA PNG; false when it cannot be read.
bool read_png(const std::filesystem::path& path, int& width, int& height, std::vector<std::uint32_t>& pixels) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> buffer(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, buffer.data(), 0, nullptr)) return false;
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  pixels.resize(static_cast<std::size_t>(width) * height);
  for (std::size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = (std::uint32_t{buffer[i * 3]} << 16) | (std::uint32_t{buffer[i * 3 + 1]} << 8) | buffer[i * 3 + 2];
  return true;
}

// Draws every code with its marker, white on black, each in its slot of 6 x 6 cells.
void render_symbol_sheet(int cell) {
  const std::vector<int>& codes = symbol_codes();
  const int slot = SLOT_CELLS * cell;
  const int rows = (static_cast<int>(codes.size()) + SLOTS_PER_ROW - 1) / SLOTS_PER_ROW;
  ASSERT_TRUE(image_create(SHEET_IMAGE, SLOTS_PER_ROW * slot, rows * slot));
  cell_size_px = static_cast<float>(cell);
  draw_begin(image_get_draw_target(SHEET_IMAGE));
  draw_set_mode(DRAW_MODE_OUTLINE);
  draw_set_colour(colour_compose(255, 255, 255));
  for (std::size_t i = 0; i < codes.size(); ++i) {
    current_code = static_cast<std::int16_t>(codes[i]);
    set_component_extent(codes[i]);
    draw_component_symbol(static_cast<int>(i % SLOTS_PER_ROW) * slot, static_cast<int>(i / SLOTS_PER_ROW) * slot,
                          KEY_WITH_DATA);
  }
  draw_end();
}

class SymbolPixels : public ::testing::Test {
 protected:
  void SetUp() override { reset_program_state(); }
  void TearDown() override { image_free(SHEET_IMAGE); }
};

TEST_F(SymbolPixels, EveryCodeMatchesItsReviewedPicture) {
  const bool write = std::getenv("VESKARO_WRITE_GOLDENS") != nullptr;
  for (int cell : {10, 15, 40, 60}) {
    render_symbol_sheet(cell);
    const std::filesystem::path path = golden_path(cell);
    if (write) {
      std::filesystem::create_directories(path.parent_path());
      ASSERT_TRUE(image_save_png(SHEET_IMAGE, path.string())) << path;
      continue;
    }
    int width = 0, height = 0;
    std::vector<std::uint32_t> golden;
    ASSERT_TRUE(read_png(path, width, height, golden)) << "cannot read " << path;
    ASSERT_EQ(width, image_get_width(SHEET_IMAGE)) << cell;
    ASSERT_EQ(height, image_get_height(SHEET_IMAGE)) << cell;
    // Differences counted per slot, so that a failure names the codes.
    const int slot = SLOT_CELLS * cell;
    std::map<int, int> differing;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (image_get_pixel(SHEET_IMAGE, x, y) != golden[static_cast<std::size_t>(y) * width + x]) {
          const std::size_t index = static_cast<std::size_t>(y / slot) * SLOTS_PER_ROW + x / slot;
          ++differing[index < symbol_codes().size() ? symbol_codes()[index] : -1];
        }
    for (const auto& [code, count] : differing)
      ADD_FAILURE() << "code " << code << " at " << cell << " px: " << count << " pixels differ";
  }
}

bool white(int image, int x, int y) { return image_get_pixel(image, x, y) == colour_compose(255, 255, 255); }

// Draws one code at (x, y) into a fresh black picture of w x h.
void draw_alone(int code, float cell, int x, int y, int w, int h, std::string_view text = "") {
  ASSERT_TRUE(image_create(SHEET_IMAGE, w, h));
  cell_size_px = cell;
  current_code = static_cast<std::int16_t>(code);
  set_component_extent(code);
  draw_begin(image_get_draw_target(SHEET_IMAGE));
  draw_set_mode(DRAW_MODE_OUTLINE);
  draw_set_colour(colour_compose(255, 255, 255));
  draw_component_symbol(x, y, text);
  draw_end();
}

TEST_F(SymbolPixels, DataMarkerIsThreePixelsInARow) {
  struct Case {
    int code;
    float cell;
    std::vector<std::pair<int, int>> pixels;
  };
  const Case cases[] = {
      {311, 40, {{29, 35}, {32, 35}, {36, 35}}},
      {311, 10, {{7, 9}, {8, 9}, {9, 9}}},
      {101, 40, {{101, 188}, {105, 188}, {109, 188}}},
  };
  for (const Case& c : cases) {
    draw_alone(c.code, c.cell, 0, 0, 300, 300);
    for (const auto& [x, y] : c.pixels) EXPECT_FALSE(white(SHEET_IMAGE, x, y)) << c.code << " " << x << "," << y;
    draw_alone(c.code, c.cell, 0, 0, 300, 300, KEY_WITH_DATA);
    for (const auto& [x, y] : c.pixels) EXPECT_TRUE(white(SHEET_IMAGE, x, y)) << c.code << " " << x << "," << y;
  }
}

TEST_F(SymbolPixels, EvaporatorErasesAStripRightOfItsFootprint) {
  ASSERT_TRUE(image_create(SHEET_IMAGE, 200, 220));
  cell_size_px = 40;
  current_code = 151;
  set_component_extent(151);
  draw_begin(image_get_draw_target(SHEET_IMAGE));
  draw_set_mode(DRAW_MODE_FILLED);
  draw_box_colour(0, 0, 200, 220, colour_compose(255, 255, 255));
  draw_set_mode(DRAW_MODE_OUTLINE);
  draw_set_colour(colour_compose(255, 0, 0));
  draw_component_symbol(0, 0, "");
  draw_end();
  for (int x = 120; x <= 131; ++x)
    for (int y = 40; y <= 99; ++y) ASSERT_FALSE(white(SHEET_IMAGE, x, y)) << x << "," << y;
  EXPECT_TRUE(white(SHEET_IMAGE, 132, 40));
  EXPECT_TRUE(white(SHEET_IMAGE, 125, 39));
  EXPECT_TRUE(white(SHEET_IMAGE, 125, 100));
}

TEST_F(SymbolPixels, LargeCirclesReachOnePixelPastTheFootprint) {
  // 101 at 10 px: radius 15 around x + 15 touches column x + 30 at rows 19 and 31.
  draw_alone(101, 10, 0, 0, 40, 60);
  EXPECT_TRUE(white(SHEET_IMAGE, 30, 19));
  EXPECT_TRUE(white(SHEET_IMAGE, 30, 31));
  // 251 at 10 px: the lowest points of its circles lie on row y + H, below the erase box.
  draw_alone(251, 10, 0, 0, 60, 40);
  EXPECT_TRUE(white(SHEET_IMAGE, 19, 30));
}

// Near and beyond the edges of a small picture every symbol draws exactly the part of itself that
// a large picture shows there, and one wholly outside leaves the drawing mode as drawing it would.
TEST_F(SymbolPixels, SymbolsAtTheEdgesOfAPictureDrawTheirVisiblePartExactly) {
  constexpr int SMALL = 902;
  constexpr int LARGE = 903;
  constexpr int SIDE = 16;
  constexpr int SHIFT = 400;  // even: rounding halves to even keeps the same pixels
  ASSERT_TRUE(image_create(LARGE, SIDE + 2 * SHIFT, SIDE + 2 * SHIFT));
  auto draw_into = [](int picture, int x, int y, int mode) {
    draw_begin(image_get_draw_target(picture));
    draw_set_mode(DRAW_MODE_FILLED);
    draw_box_colour(0, 0, image_get_width(picture), image_get_height(picture), 0);
    draw_set_mode(mode);
    draw_component_symbol(x, y, KEY_WITH_DATA);
  };
  for (int cell : {13, 40}) {
    cell_size_px = static_cast<float>(cell);
    for (int code : symbol_codes()) {
      current_code = static_cast<std::int16_t>(code);
      set_component_extent(code);
      const int w = static_cast<int>(footprint_width_px);
      const int h = static_cast<int>(footprint_height_px);
      for (int x : {-w - 3, -w + 1, -w / 2, SIDE - 2, SIDE + 1})
        for (int y : {-h - 3, -h + 1, -h / 2, SIDE - 2, SIDE + 1}) {
          ASSERT_TRUE(image_create(SMALL, SIDE, SIDE));
          draw_into(SMALL, x, y, DRAW_MODE_OUTLINE);
          draw_into(LARGE, x + SHIFT, y + SHIFT, DRAW_MODE_OUTLINE);
          draw_end();
          for (int j = 0; j < SIDE; ++j)
            for (int i = 0; i < SIDE; ++i)
              ASSERT_EQ(image_get_pixel(SMALL, i, j), image_get_pixel(LARGE, i + SHIFT, j + SHIFT))
                  << "code " << code << " at " << cell << " px per cell, anchor " << x << "," << y << ", pixel " << i
                  << "," << j;
        }
      // The mode a symbol leaves set, whether it showed or not: a box drawn next into a black
      // picture is filled or not.
      bool filled[2] = {};
      for (int far : {0, 1}) {
        draw_into(SMALL, far ? -5000 : 0, 0, DRAW_MODE_FILLED);
        ASSERT_TRUE(image_create(SMALL, SIDE, SIDE));
        draw_begin(image_get_draw_target(SMALL));
        draw_set_colour(colour_compose(255, 255, 255));
        draw_box(4, 4, 3, 3);
        filled[far] = draw_get_pixel(5, 5) != 0;
        draw_end();
      }
      EXPECT_EQ(filled[0], filled[1]) << "code " << code;
    }
  }
  image_free(SMALL);
  image_free(LARGE);
}

}  // namespace
}  // namespace veskaro
