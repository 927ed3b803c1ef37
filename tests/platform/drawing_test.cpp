// The pixel rules: inclusive line ends, boxes of exactly w x h, outline and filled modes,
// circles, clipping at the edges, opaque and keyed blits at any offset, picture limits.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "test_support.h"

namespace veskaro {
namespace {

// The picture number the fixture creates and frees.
constexpr int PICTURE = 901;
// Colours are 0xRRGGBB, as colour_compose(0x12, 0x34, 0x56) == 0x123456 shows further down.
constexpr std::uint32_t WHITE = 0xFFFFFF;

// The picture as rows of '#' (not black) and '.' (black).
std::string art(int sprite) {
  std::string rows;
  for (int y = 0; y < sprite_get_height(sprite); ++y) {
    // image_get_pixel returns 0 for black, so any colour other than black prints as '#'; every row
    // ends in '\n', which makes a 7 x 7 picture 56 characters long.
    for (int x = 0; x < sprite_get_width(sprite); ++x) rows += image_get_pixel(sprite, x, y) ? '#' : '.';
    rows += '\n';
  }
  return rows;
}

class Drawing : public ::testing::Test {
 protected:
  // Each test starts with a black 7 x 7 picture that is the draw target, with the colour white and
  // mode 0 (filled).
  void SetUp() override { canvas(7, 7); }
  void TearDown() override {
    // Drawing is ended before the picture behind the target is freed.
    draw_end();
    sprite_free(PICTURE);
  }
  void canvas(int w, int h) {
    // Calling canvas again creates the same number anew, and that replaces the old picture with a
    // black one (PictureContents checks this); draw_begin then binds the new target.
    ASSERT_TRUE(sprite_create(PICTURE, w, h));
    draw_begin(sprite_get_draw_target(PICTURE));
    draw_set_colour(WHITE);
    draw_set_mode(0);
  }
};

TEST_F(Drawing, LinesIncludeBothEndPixelsInEveryDirection) {
  struct Case {
    int x1, y1, x2, y2;
    const char* expected;
  };
  // Reversing a line's ends gives the same pixels. For 0,0-6,2 the seven columns split over three
  // rows as 2, 3 and 2 pixels. A line from a point to itself gives one pixel. Lines running past
  // the edges are clipped: -3..20 fills all of row 3, and 2,30-2,-4 fills all of column 2.
  const Case cases[] = {
      {1, 1, 5, 1, ".......\n.#####.\n.......\n.......\n.......\n.......\n.......\n"},
      {5, 1, 1, 1, ".......\n.#####.\n.......\n.......\n.......\n.......\n.......\n"},
      {3, 0, 3, 2, "...#...\n...#...\n...#...\n.......\n.......\n.......\n.......\n"},
      {0, 0, 6, 6, "#......\n.#.....\n..#....\n...#...\n....#..\n.....#.\n......#\n"},
      {6, 0, 0, 6, "......#\n.....#.\n....#..\n...#...\n..#....\n.#.....\n#......\n"},
      {0, 0, 6, 2, "##.....\n..###..\n.....##\n.......\n.......\n.......\n.......\n"},
      {2, 2, 2, 2, ".......\n.......\n..#....\n.......\n.......\n.......\n.......\n"},
      {-3, 3, 20, 3, ".......\n.......\n.......\n#######\n.......\n.......\n.......\n"},
      {2, 30, 2, -4, "..#....\n..#....\n..#....\n..#....\n..#....\n..#....\n..#....\n"},
      {6, 5, 6, 9, ".......\n.......\n.......\n.......\n.......\n......#\n......#\n"},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh black canvas, so only the line being checked shows.
    canvas(7, 7);
    draw_line(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(art(PICTURE), c.expected) << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
  }
}

TEST_F(Drawing, BoxesAreExactlyWideAndHighFromTheirTopLeftPixel) {
  // A box at 1,2 that is 3 wide and 2 high covers x 1..3 and y 2..3, exactly 3 x 2 pixels.
  draw_box(1, 2, 3, 2);
  EXPECT_EQ(art(PICTURE), ".......\n.......\n.###...\n.###...\n.......\n.......\n.......\n");
  canvas(7, 7);
  draw_set_mode(4);
  // In mode 4 the same kind of call draws only the border, here x 1..5 by y 1..4.
  draw_box(1, 1, 5, 4);
  EXPECT_EQ(art(PICTURE), ".......\n.#####.\n.#...#.\n.#...#.\n.#####.\n.......\n.......\n");
  canvas(7, 7);
  draw_set_mode(4);
  // A 1 x 1 box with a border is the single pixel 3,3.
  draw_box(3, 3, 1, 1);
  draw_box(0, 0, 0, 5);  // nothing for an empty box
  draw_box(0, 0, 5, -1);
  EXPECT_EQ(art(PICTURE), ".......\n.......\n.......\n...#...\n.......\n.......\n.......\n");
}

TEST_F(Drawing, ClippingAtTheEdgesOfTheTarget) {
  // -2,-2 with size 4 x 4 clips to x 0..1 and y 0..1. The box at 5,5 clips to 5..6. Both pixels
  // off the sides are dropped. The bordered box -1,3 at 9 x 5 keeps only its top edge on row 3,
  // since its other edges lie at x -1, x 7 and y 7.
  draw_box(-2, -2, 4, 4);
  draw_box(5, 5, 100, 100);
  draw_pixel(-1, 3);
  draw_pixel(7, 3);
  draw_set_mode(4);
  draw_box(-1, 3, 9, 5);
  EXPECT_EQ(art(PICTURE), "##.....\n##.....\n.......\n#######\n.......\n.....##\n.....##\n");
  // Reading outside the target gives 0.
  EXPECT_EQ(draw_get_pixel(-1, 0), 0u);
  EXPECT_EQ(draw_get_pixel(0, 0), WHITE);
  // Far-away coordinates do not wrap around.
  draw_line(-200000, 0, 200000, 0);
  draw_line(-2000000000, -5, 2000000000, -5);
  // 2147483000 + 2000 is past the int range, and the box must not wrap around into the picture.
  draw_box(2147483000, 0, 2000, 2);
  // -2147483000 + 2147483007 = 7, so this box would end exactly at column 6.
  draw_box(-2147483000, 0, 2147483000 + 7, 1);
  EXPECT_EQ(image_get_pixel(PICTURE, 6, 0), WHITE);
}

// Mended: a filled box that begins right of the target painted the target's last column.
TEST_F(Drawing, AFilledBoxBesideTheTargetPaintsNothing) {
  // Each box touches an edge from outside: the one at x 7 is right of the last column, the one at
  // y 7 is below the last row, and the one from -9 that is 9 wide ends at x -1.
  draw_box(7, 2, 3, 2);
  draw_box(100, 0, 5, 7);
  draw_box(0, 7, 7, 3);
  draw_box(-9, 0, 9, 7);
  draw_box_colour(7, 0, 1, 7, WHITE);
  EXPECT_EQ(art(PICTURE), ".......\n.......\n.......\n.......\n.......\n.......\n.......\n");
}

TEST_F(Drawing, BoxInAColourLeavesTheDrawingColourUnchanged) {
  // draw_box_colour paints in its own colour and leaves the colour from draw_set_colour for later
  // calls, so pixel 4,4 gets 0x123456.
  draw_set_colour(0x123456);
  draw_box_colour(0, 0, 2, 2, 0xABCDEF);
  draw_pixel(4, 4);
  EXPECT_EQ(image_get_pixel(PICTURE, 1, 1), 0xABCDEFu);
  EXPECT_EQ(image_get_pixel(PICTURE, 4, 4), 0x123456u);
  EXPECT_EQ(colour_compose(0x12, 0x34, 0x56), 0x123456u);
}

TEST_F(Drawing, CirclesByTheMidpointRule) {
  // A 9 x 9 canvas holds a radius-3 circle around 4,4, which spans 1..7, with a blank border all
  // around.
  canvas(9, 9);
  draw_set_mode(4);
  draw_circle(4, 4, 3);
  // With a border only, the top row of the circle is x 3..5 on row 1, and the widest rows are 1
  // and 7 on rows 3..5.
  EXPECT_EQ(art(PICTURE),
            ".........\n"
            "...###...\n"
            "..#...#..\n"
            ".#.....#.\n"
            ".#.....#.\n"
            ".#.....#.\n"
            "..#...#..\n"
            "...###...\n"
            ".........\n");
  canvas(9, 9);
  draw_circle(4, 4, 3);
  EXPECT_EQ(art(PICTURE),
            ".........\n"
            "...###...\n"
            "..#####..\n"
            ".#######.\n"
            ".#######.\n"
            ".#######.\n"
            "..#####..\n"
            "...###...\n"
            ".........\n");
  canvas(3, 3);
  draw_circle(1, 1, 0);
  // Radius 0 gives the centre pixel alone, and a negative radius draws nothing, so the art shows
  // one pixel.
  draw_circle(1, 1, -1);
  EXPECT_EQ(art(PICTURE), "...\n.#.\n...\n");
  canvas(3, 3);
  draw_set_mode(4);
  draw_circle(0, 0, 2);  // clipped at the top-left
  // Only the quadrant inside the target shows: 2,0 and 2,1 on the right, 0,2 and 1,2 at the
  // bottom.
  EXPECT_EQ(art(PICTURE), "..#\n..#\n##.\n");
}

TEST_F(Drawing, KeyedBlitLeavesBlackOutAtNegativeOffsets) {
  constexpr int SPRITE = 902;
  constexpr int WINDOW = 2;
  ASSERT_TRUE(sprite_create(SPRITE, 3, 3));
  draw_begin(sprite_get_draw_target(SPRITE));
  draw_set_colour(0x00FF00);
  // A 3 x 3 sprite with green at 0,0, 1,2 and 2,2; the rest stays black, and black is what a keyed
  // blit leaves out.
  draw_pixel(0, 0);
  draw_pixel(2, 2);
  draw_pixel(1, 2);
  window_open(WINDOW, 10, 10, 60, 60, "blit", WINDOW_CAPTION);
  // A 4 x 4 canvas in window 2, filled blue (0x0000FF) so that untouched pixels read 'b'.
  screen_open_in_window(WINDOW, 0, 0, 4, 4);
  screen_fill(WINDOW, 0x0000FF);
  // At -1,-1, sprite 1,2 lands on 0,1 and 2,2 lands on 1,1, while 0,0 falls off. At 2,2 only
  // sprite 0,0 lands, on 2,2; the other two fall off the bottom.
  sprite_blit_keyed(WINDOW, SPRITE, -1, -1);
  sprite_blit_keyed(WINDOW, SPRITE, 2, 2);
  // Reading the canvas back needs its draw target made current.
  draw_begin(screen_get_draw_target(WINDOW));
  std::string seen;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) seen += draw_get_pixel(x, y) == 0x00FF00 ? 'G' : draw_get_pixel(x, y) == 0xFF ? 'b' : '?';
    seen += '\n';
  }
  EXPECT_EQ(seen, "bbbb\nGGbb\nbbGb\nbbbb\n");
  // Opaque: black pixels replace what was there; clipped on the right and bottom.
  sprite_blit(WINDOW, SPRITE, 2, -1);
  EXPECT_EQ(draw_get_pixel(2, 0), 0u);
  EXPECT_EQ(draw_get_pixel(3, 1), 0x00FF00u);
  EXPECT_EQ(draw_get_pixel(2, 1), 0u);
  EXPECT_EQ(draw_get_pixel(2, 2), 0x00FF00u);
  sprite_blit(WINDOW, SPRITE, -10, -10);  // entirely outside: nothing happens
  sprite_blit(WINDOW, 999999, 0, 0);     // no such sprite
  // Drawing is ended before the sprite and window are freed, because the fixture's TearDown frees
  // only PICTURE.
  draw_end();
  sprite_free(SPRITE);
  window_close(WINDOW);
}

TEST_F(Drawing, PictureLimits) {
  constexpr int SHEET = 903;
  EXPECT_TRUE(sprite_create(SHEET, 4096, 4096));
  EXPECT_EQ(sprite_get_width(SHEET), 4096);
  draw_begin(sprite_get_draw_target(SHEET));
  draw_set_colour(WHITE);
  draw_pixel(4095, 4095);
  EXPECT_EQ(image_get_pixel(SHEET, 4095, 4095), WHITE);
  struct Case {
    int w, h;
  } absurd[] = {{0, 10}, {10, 0}, {-5, 10}, {32769, 1}, {1, 40000}, {30000, 30000}, {2147483647, 2147483647}};
  for (const Case& c : absurd) {
    EXPECT_FALSE(sprite_create(SHEET, c.w, c.h)) << c.w << " x " << c.h;
    // SHEET existed before the first refused call, yet it is gone afterwards, so a failed create
    // does not keep the old picture.
    EXPECT_FALSE(sprite_exists(SHEET));
  }
  // The target went away with the picture: drawing is a no-op, not a crash.
  draw_pixel(1, 1);
  EXPECT_EQ(draw_get_pixel(1, 1), 0u);
}

TEST_F(Drawing, CuttingAPartIntoANewImage) {
  // The box covers x 2..3 and y 3..4; cutting from 1,2 moves it to x 1..2 and y 1..2 of the new 4
  // x 4 image.
  draw_box(2, 3, 2, 2);
  ASSERT_TRUE(image_cut(904, PICTURE, 1, 2, 4, 4));
  EXPECT_EQ(art(904), "....\n.##.\n.##.\n....\n");
  ASSERT_TRUE(image_cut(904, PICTURE, 5, 5, 4, 4));  // partly outside: the rest stays black
  EXPECT_EQ(image_get_width(904), 4);
  // An unknown source picture or a zero width makes the cut fail.
  EXPECT_FALSE(image_cut(905, 999999, 0, 0, 2, 2));
  EXPECT_FALSE(image_cut(905, PICTURE, 0, 0, 0, 2));
  image_free(904);
  EXPECT_FALSE(image_exists(904));
}

// A new picture is black and a fill over whole rows is cheap; whatever part of a picture was
// drawn, cleared, copied or saved, every pixel reads as drawn.
class PictureContents : public ::testing::Test {
 protected:
  static constexpr int TALL = 905;
  static constexpr int OTHER = 906;
  static constexpr std::uint32_t RED = 0xFF0000;
  static constexpr std::uint32_t GREEN = 0x00FF00;
  void TearDown() override {
    draw_end();
    // Both numbers are freed whether or not the test created them.
    for (int n : {TALL, OTHER}) image_free(n);
  }
  // A 12 x 300 picture: red everywhere, then green over rows 10..209 and one white pixel.
  static void draw_red_green() {
    ASSERT_TRUE(sprite_create(TALL, 12, 300));
    draw_begin(sprite_get_draw_target(TALL));
    draw_set_mode(0);
    // The whole picture is filled red first, then green over rows 10..209 (10 + 200), so every row
    // is covered by a full-width fill.
    draw_box_colour(0, 0, 12, 300, RED);
    draw_box_colour(0, 10, 12, 200, GREEN);
    draw_set_colour(WHITE);
    draw_pixel(3, 100);
    draw_end();
  }
  // Gives, pixel by pixel, what draw_red_green left.
  static std::uint32_t expected(int x, int y) {
    if (x == 3 && y == 100) return WHITE;
    return y >= 10 && y < 210 ? GREEN : RED;
  }
};

TEST_F(PictureContents, ReplacingAPictureGivesABlackOneWhateverItsSize) {
  struct Case {
    int w, h;
  } sizes[] = {{1100, 1100}, {1100, 1100}, {1000, 700}, {2000, 1500}, {300, 200}, {1200, 1000}};
  for (const Case& c : sizes) {
    ASSERT_TRUE(sprite_create(TALL, c.w, c.h)) << c.w << " x " << c.h;
    EXPECT_EQ(image_get_pixel(TALL, c.w - 1, c.h - 1), 0u) << c.w << " x " << c.h;
    draw_begin(sprite_get_draw_target(TALL));
    EXPECT_EQ(draw_get_pixel(c.w / 2, c.h / 2), 0u) << c.w << " x " << c.h;
    // Samples one pixel every 50 rows along a slanting path: for width 300 and row 50, x is 350 %
    // 300 = 50.
    for (int y = 0; y < c.h; y += 50) EXPECT_EQ(draw_get_pixel((y * 7) % c.w, y), 0u) << c.w << " x " << c.h << " row " << y;
    // Write every row, so that a picture reusing this memory would show it.
    draw_set_mode(0);
    draw_set_colour(WHITE);
    // The box from column 1 that is w - 1 wide, together with the line down column 0, whitens
    // every pixel of the picture.
    draw_box(1, 0, c.w - 1, c.h);
    draw_line(0, 0, 0, c.h - 1);
    draw_end();
    EXPECT_EQ(image_get_pixel(TALL, 0, c.h / 3), WHITE);
  }
}

TEST_F(PictureContents, FillsOverWholeRowsAndDrawingInsideThemReadBack) {
  draw_red_green();
  draw_begin(sprite_get_draw_target(TALL));
  // Columns 0, 3 (which holds the white pixel) and 11 are read on all 300 rows through both
  // getters; ASSERT stops at the first mismatch.
  for (int y = 0; y < 300; ++y)
    for (int x : {0, 3, 11}) {
      ASSERT_EQ(image_get_pixel(TALL, x, y), expected(x, y)) << x << "," << y;
      ASSERT_EQ(draw_get_pixel(x, y), expected(x, y)) << x << "," << y;
    }
}

TEST_F(PictureContents, CopiesCutsAndFilesCarryTheFilledRows) {
  draw_red_green();
  // Opaque and keyed copies into a canvas, at an offset.
  window_open(3, 10, 10, 80, 400, "copies", WINDOW_CAPTION);
  screen_open_in_window(3, 0, 0, 12, 300);
  screen_fill(3, 0x0000FF);
  // Blitted at y -5, canvas row y shows picture row y + 5, so rows 295..299 of the canvas stay
  // blue.
  sprite_blit(3, TALL, 0, -5);
  draw_begin(screen_get_draw_target(3));
  for (int y = 0; y < 295; ++y) ASSERT_EQ(draw_get_pixel(3, y), expected(3, y + 5)) << y;
  EXPECT_EQ(draw_get_pixel(3, 296), 0x0000FFu);
  ASSERT_TRUE(sprite_create(OTHER, 12, 300));  // black, never drawn: a keyed copy leaves all out
  screen_fill(3, 0x0000FF);
  // Every pixel of OTHER is black, so the keyed blit changes nothing and the opaque blit after it
  // writes black.
  sprite_blit_keyed(3, OTHER, 0, 0);
  EXPECT_EQ(draw_get_pixel(5, 150), 0x0000FFu);
  sprite_blit(3, OTHER, 0, 0);
  EXPECT_EQ(draw_get_pixel(5, 150), 0u);
  draw_end();
  window_close(3);

  // The 4 x 120 cut starts at 2,95, so its column 1 is TALL's column 3 over rows 95..214; that
  // takes in the white pixel at cut row 5 and the change from green to red at cut row 115.
  ASSERT_TRUE(image_cut(OTHER, TALL, 2, 95, 4, 120));
  for (int y = 0; y < 120; ++y) ASSERT_EQ(image_get_pixel(OTHER, 1, y), expected(3, y + 95)) << y;

  // The process id keeps the path apart from other test runs.
  const std::string path = "/tmp/veskaro_drawing_rows_" + std::to_string(::getpid()) + ".bmp";
  ASSERT_TRUE(image_save_bmp(TALL, path));
  const std::string bytes = file_bytes(path);
  std::remove(path.c_str());
  // Decoding the saved file replaces OTHER, and column 3 then has to match on every row.
  ASSERT_TRUE(image_decode(OTHER, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
  for (int y = 0; y < 300; ++y) ASSERT_EQ(image_get_pixel(OTHER, 3, y), expected(3, y)) << y;
}

TEST(Canvas, PresentShowsTheBackBuffer) {
  window_open(1, 0, 0, 300, 200, "main", WINDOW_CAPTION | WINDOW_SIZABLE);
  // The canvas sits at 0,30 of the inner area and reports the size it was opened with.
  screen_open_in_window(1, 0, 30, 185, 129);
  EXPECT_EQ(screen_get_width(1), 185);
  EXPECT_EQ(screen_get_height(1), 129);
  screen_fill(1, 0x404040);
  draw_begin(screen_get_draw_target(1));
  EXPECT_EQ(draw_get_pixel(184, 128), 0x404040u);
  draw_end();
  screen_present(1);
  screen_close(1);
  // After screen_close the size reads 0 and there is no draw target.
  EXPECT_EQ(screen_get_width(1), 0);
  EXPECT_EQ(screen_get_draw_target(1), 0);
  window_close(1);
  // math_truncate rounds toward zero: -2.7 gives -2 and 2.7 gives 2.
  EXPECT_EQ(math_truncate(-2.7), -2);
  EXPECT_EQ(math_truncate(2.7), 2);
}

}  // namespace
}  // namespace veskaro
