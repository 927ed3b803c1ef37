// Makes the program's built-in pictures from its own symbol renderer:
//   icons.bmp             the 454 x 668 icon sheet (4-bit), one 25 x 25 icon per palette code at
//                         (1 + 26 c, 1 + 26 r) and the three language flags at y = 547
//   start.jpg             the 552 x 361 start picture
//   options_start.jpg     a 132 x 94 picture of the start window
//   save_question_de.jpg  182 x 63 pictures of the unsaved-changes question in German,
//   save_question_en.jpg  English
//   save_question_es.jpg  and Spanish
// Usage: veskaro_make_pictures <output folder>   (the repository's resources/ folder)
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/model/model.h"
#include "app/startup.h"
#include "platform/platform.h"
#include "view/view.h"

using namespace veskaro;

namespace {

// ---------------------------------------------------------------------------------------------
// The 16 colours of the icon sheet
// ---------------------------------------------------------------------------------------------

constexpr std::array<std::array<std::uint8_t, 3>, 16> SHEET_PALETTE = {{
    {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0}, {0, 0, 128},   {128, 0, 128},
    {0, 128, 128},   {192, 192, 192}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0},   {255, 255, 0},
    {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
}};
// Indices into SHEET_PALETTE, stored as the pixel nibbles of the sheet; each must be below 16,
// since write_bmp_4bit keeps only the low four bits.
constexpr std::uint8_t INK_BLACK = 0;
constexpr std::uint8_t INK_NAVY = 4;
constexpr std::uint8_t INK_SILVER = 7;
constexpr std::uint8_t INK_GREY = 8;
constexpr std::uint8_t INK_RED = 9;
constexpr std::uint8_t INK_YELLOW = 11;
constexpr std::uint8_t INK_WHITE = 15;

// A picture of palette indices.
struct IndexedPicture {
  int width = 0;
  int height = 0;
  // Row-major, index y * width + x, one palette index per byte.
  std::vector<std::uint8_t> pixels;
  IndexedPicture(int w, int h, std::uint8_t fill) : width(w), height(h), pixels(std::size_t(w) * h, fill) {}
  void set(int x, int y, std::uint8_t ink) {
    // Points outside the picture are dropped quietly, so box and the flag diagonals may run past
    // the edges.
    if (x >= 0 && y >= 0 && x < width && y < height) pixels[std::size_t(y) * width + x] = ink;
  }
  void box(int x, int y, int w, int h, std::uint8_t ink) {
    // A box with a zero or negative width or height draws nothing.
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) set(i, j, ink);
  }
};

void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  // Little-endian, the BMP byte order; put16 keeps only the low 16 bits of its argument.
  out.push_back(v & 0xFF);
  out.push_back((v >> 8) & 0xFF);
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

// Writes a 4-bit BMP: two pixels per byte, high nibble first, rows bottom-up, each padded to
// four bytes.
bool write_bmp_4bit(const IndexedPicture& picture, const std::string& path) {
  // Four bits per pixel, rounded up to whole 32-bit words: width 454 needs 1816 bits, (1816 + 31)
  // / 32 = 57 words, so 228 bytes, one more than the 227 the pixels fill.
  const std::uint32_t row_bytes = ((picture.width * 4 + 31) / 32) * 4;
  // 14-byte file header, 40-byte info header, then 16 palette entries of four bytes: 118.
  const std::uint32_t data_offset = 14 + 40 + 16 * 4;
  const std::uint32_t data_size = row_bytes * picture.height;
  std::vector<std::uint8_t> out;
  out.push_back('B');
  out.push_back('M');
  put32(out, data_offset + data_size);
  // The header's reserved field.
  put32(out, 0);
  put32(out, data_offset);
  put32(out, 40);
  put32(out, picture.width);
  // A positive height declares bottom-up rows, which is why the row loop below starts from the
  // last row.
  put32(out, picture.height);
  put16(out, 1);
  put16(out, 4);
  put32(out, 0);  // no compression
  put32(out, data_size);
  put32(out, 2835);  // 72 dpi
  put32(out, 2835);
  // Colours used and colours important: the whole 16-entry palette.
  put32(out, 16);
  put32(out, 16);
  // Entries are written blue, green, red and a zero byte, so each RGB triple goes out reversed.
  for (const auto& c : SHEET_PALETTE) {
    out.push_back(c[2]);
    out.push_back(c[1]);
    out.push_back(c[0]);
    out.push_back(0);
  }
  for (int y = picture.height - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(row_bytes, 0);
    for (int x = 0; x < picture.width; ++x) {
      const std::uint8_t ink = picture.pixels[std::size_t(y) * picture.width + x] & 0x0F;
      // Even x goes into the high nibble: ink 4 at x = 0 and ink 7 at x = 1 share row[0] as 0x47.
      row[x / 2] |= (x % 2 == 0) ? std::uint8_t(ink << 4) : ink;
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
  // The file is closed even after a short write; the result is false when either the write or the
  // close fails.
  return std::fclose(file) == 0 && written;
}

// ---------------------------------------------------------------------------------------------
// Symbols through the program's own renderer
// ---------------------------------------------------------------------------------------------

constexpr int WORK_IMAGE = 9001;

// Draws the symbol of `code` white on black into image WORK_IMAGE (w x h), scaled so that its
// whole footprint fits into `size` pixels, centred in the square from (left, top).
void render_symbol(int code, int w, int h, int size, int left, int top) {
  image_create(WORK_IMAGE, w, h);
  // The longer side of the footprint decides the cell size: a footprint 3 cells wide and 2 high at
  // size 23 gives 23 / 3, about 7.67 px per cell.
  const int cells = std::max(footprint_columns(code), footprint_rows(code));
  cell_size_px = static_cast<float>(size) / static_cast<float>(cells);
  current_code = static_cast<std::int16_t>(code);
  // The centring below reads footprint_width_px and footprint_height_px after this call, with
  // cell_size_px and current_code already set for it.
  set_component_extent(code);
  // Half of the leftover space goes on each side; a footprint larger than `size` gives a negative
  // offset.
  const int x = left + (size - static_cast<int>(footprint_width_px)) / 2;
  const int y = top + (size - static_cast<int>(footprint_height_px)) / 2;
  draw_begin(image_get_draw_target(WORK_IMAGE));
  draw_set_colour(colour_compose(255, 255, 255));
  draw_set_mode(DRAW_MODE_OUTLINE);
  draw_component_symbol(x, y, "");
  draw_end();
}

bool lit(std::uint32_t rgb) {
  const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  // The channel sum is compared against 384, i.e. an average of at least 128: white (765) is lit,
  // a grey of 64 per channel (192) is not.
  return r + g + b >= 3 * 128;
}

// ---------------------------------------------------------------------------------------------
// The icon sheet
// ---------------------------------------------------------------------------------------------

void draw_flag_english(IndexedPicture& sheet, int left, int top) {
  sheet.box(left, top, FLAG_WIDTH, FLAG_HEIGHT, INK_NAVY);
  // White diagonals with a thin red one inside, then the white and red centre cross.
  for (int x = 0; x < FLAG_WIDTH; ++x) {
    // Integer interpolation from row 0 to row FLAG_HEIGHT - 1 across the width; it needs
    // FLAG_WIDTH above 1, and y2 mirrors it vertically.
    const int y1 = x * (FLAG_HEIGHT - 1) / (FLAG_WIDTH - 1);
    const int y2 = FLAG_HEIGHT - 1 - y1;
    for (int d = -1; d <= 1; ++d) {
      sheet.set(left + x, top + y1 + d, INK_WHITE);
      sheet.set(left + x, top + y2 + d, INK_WHITE);
    }
    // Only the y1 diagonal gets the red line; the y2 diagonal stays white.
    sheet.set(left + x, top + y1, INK_RED);
  }
  // The cross is drawn after the diagonals so that it covers them, white bands four pixels wide
  // first, then red bands two pixels wide inside them.
  sheet.box(left, top + 4, FLAG_WIDTH, 4, INK_WHITE);
  sheet.box(left + 9, top, 4, FLAG_HEIGHT, INK_WHITE);
  sheet.box(left, top + 5, FLAG_WIDTH, 2, INK_RED);
  sheet.box(left + 10, top, 2, FLAG_HEIGHT, INK_RED);
}

void draw_flag_german(IndexedPicture& sheet, int left, int top) {
  // Each stripe is a fixed four rows, whatever FLAG_HEIGHT is.
  sheet.box(left, top, FLAG_WIDTH, 4, INK_BLACK);
  sheet.box(left, top + 4, FLAG_WIDTH, 4, INK_RED);
  sheet.box(left, top + 8, FLAG_WIDTH, 4, INK_YELLOW);
}

void draw_flag_spanish(IndexedPicture& sheet, int left, int top) {
  sheet.box(left, top, FLAG_WIDTH, FLAG_HEIGHT, INK_RED);
  // Yellow covers rows 3 to 8 of the red field.
  sheet.box(left, top + 3, FLAG_WIDTH, 6, INK_YELLOW);
}

bool make_icon_sheet(const std::string& path) {
  // The grey background stays visible in the margins and gaps between icons.
  IndexedPicture sheet(ICON_SHEET_WIDTH, ICON_SHEET_HEIGHT, INK_GREY);
  for (int row = 0; row < PALETTE_FAMILY_COUNT; ++row) {
    for (int column = 0; column < 4; ++column) {
      const int code = palette_families[row].codes[column];
      const int left = 1 + ICON_PITCH * column;
      const int top = 1 + ICON_PITCH * row;
      // One pixel of margin keeps the symbol's outer lines off the button's edge.
      render_symbol(code, ICON_SIZE, ICON_SIZE, ICON_SIZE - 2, 1, 1);
      for (int y = 0; y < ICON_SIZE; ++y)
        for (int x = 0; x < ICON_SIZE; ++x)
          sheet.set(left + x, top + y, lit(image_get_pixel(WORK_IMAGE, x, y)) ? INK_NAVY : INK_SILVER);
    }
  }
  draw_flag_english(sheet, FLAG_LEFT_ENGLISH, FLAG_TOP);
  draw_flag_german(sheet, FLAG_LEFT_GERMAN, FLAG_TOP);
  draw_flag_spanish(sheet, FLAG_LEFT_SPANISH, FLAG_TOP);
  return write_bmp_4bit(sheet, path);
}

// ---------------------------------------------------------------------------------------------
// Lettering: a 5 x 7 capital font
// ---------------------------------------------------------------------------------------------

struct Glyph {
  char c;
  // Seven rows of five characters each; '#' is a filled cell.
  const char* rows[7];
};

constexpr Glyph FONT[] = {
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
    {'C', {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
    {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
    {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
    {'G', {" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"}},
    {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'I', {" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'J', {"  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "}},
    {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
    {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
    {'N', {"#   #", "#   #", "##  #", "# # #", "#  ##", "#   #", "#   #"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    {'Q', {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
    {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
    {'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "# # #", " # # "}},
    {'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
    {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
    {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
    {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
    {'3', {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "}},
    {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
    {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
    {'6', {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "}},
    {'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
    {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
    {'9', {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "}},
    {'.', {"     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "}},
    {'-', {"     ", "     ", "     ", "#####", "     ", "     ", "     "}},
};

const Glyph* glyph_of(char c) {
  // Lowercase is folded to uppercase, so both cases share one glyph.
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  for (const Glyph& g : FONT)
    if (g.c == c) return &g;
  // A character missing from FONT, such as a space, draws nothing but still takes its advance in
  // draw_text.
  return nullptr;  // a blank
}

// Five columns of glyph plus one column of gap.
constexpr int GLYPH_ADVANCE = 6;

int text_width(const std::string& text, int scale) {
  // The gap after the last glyph is not counted: "SAVE" at scale 1 is 4 * 6 - 1 = 23 px.
  return text.empty() ? 0 : (static_cast<int>(text.size()) * GLYPH_ADVANCE - 1) * scale;
}

// Letters `text` into the current drawing target with its top-left at (x, y).
void draw_text(const std::string& text, int x, int y, int scale, std::uint32_t colour) {
  // The drawing mode stays filled after this returns.
  draw_set_mode(DRAW_MODE_FILLED);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const Glyph* g = glyph_of(text[i]);
    if (!g) continue;
    for (int row = 0; row < 7; ++row)
      for (int col = 0; col < 5; ++col)
        if (g->rows[row][col] == '#')
          draw_box_colour(x + (static_cast<int>(i) * GLYPH_ADVANCE + col) * scale, y + row * scale, scale, scale,
                          colour);
  }
}

void draw_text_centred(const std::string& text, int centre_x, int y, int scale, std::uint32_t colour) {
  // Halving rounds down, so odd widths sit one pixel to the left of exact centring.
  draw_text(text, centre_x - text_width(text, scale) / 2, y, scale, colour);
}

// ---------------------------------------------------------------------------------------------
// Start picture and option pictures
// ---------------------------------------------------------------------------------------------

constexpr int START_IMAGE = 9002;
constexpr int SMALL_IMAGE = 9003;

// A flanged valve: pipe stubs with flanges on both sides of the program's valve symbol, shaded
// by drawing it several times from dark behind to bright in front.
void draw_flanged_valve(int centre_x, int top, int size) {
  const int left = centre_x - size / 2;
  const int pipe_y = top + size / 2;
  // Layers are drawn back to front, each shifted `depth` pixels right and down; shade goes from 75
  // at depth 6 to 255 at depth 0, so the front copy is brightest.
  for (int depth = 6; depth >= 0; --depth) {
    const int shade = 255 - depth * 30;
    // The colour keeps blue at full shade and red and green at 60 % and 70 % of it.
    const std::uint32_t colour = colour_compose(shade * 6 / 10, shade * 7 / 10, shade);
    const int dx = depth, dy = depth;
    // Pipe stubs and flanges.
    draw_box_colour(left - 130 + dx, pipe_y - 14 + dy, 118, 28, colour_compose(shade / 4, shade / 4, shade / 3));
    draw_box_colour(left + size + 12 + dx, pipe_y - 14 + dy, 118, 28, colour_compose(shade / 4, shade / 4, shade / 3));
    draw_set_colour(colour);
    draw_set_mode(DRAW_MODE_OUTLINE);
    draw_box(left - 130 + dx, pipe_y - 14 + dy, 118, 28);
    draw_box(left + size + 12 + dx, pipe_y - 14 + dy, 118, 28);
    // The flanges are 10 px wide, just outside each side of the valve.
    draw_box_colour(left - 14 + dx, pipe_y - 34 + dy, 10, 68, colour);
    draw_box_colour(left + size + 4 + dx, pipe_y - 34 + dy, 10, 68, colour);
    // The valve itself, three pixels wide.
    current_code = 403;
    // With a cell of `size` pixels the symbol is drawn at the scale this picture chooses.
    cell_size_px = static_cast<float>(size);
    set_component_extent(current_code);
    // Each pass draws the outline once shifted right and once shifted down by t, making its lines
    // three pixels thick.
    for (int t = 0; t < 3; ++t) {
      draw_set_colour(colour);
      draw_set_mode(DRAW_MODE_OUTLINE);
      draw_component_symbol(left + dx + t, top + dy, "");
      draw_component_symbol(left + dx, top + dy + t, "");
    }
  }
}

bool make_start_picture(const std::string& path) {
  // make_options_start_picture reads this image afterwards, so this must run first, as main does.
  image_create(START_IMAGE, 552, 361);
  draw_begin(image_get_draw_target(START_IMAGE));
  draw_box_colour(0, 0, 552, 361, colour_compose(0, 0, 0));
  draw_flanged_valve(276, 16, 150);
  // At scale 6 the 11 characters are (66 - 1) * 6 = 390 px wide, so the text starts at x = 81.
  draw_text_centred("VESKARO 5.0", 276, 212, 6, colour_compose(235, 240, 255));
  draw_box_colour(96, 272, 360, 2, colour_compose(90, 110, 170));
  draw_text_centred("process engineering software", 276, 292, 2, colour_compose(170, 190, 230));
  draw_end();
  return image_save_jpeg(START_IMAGE, path);
}

// A small copy of the start window: a caption bar over the start picture, averaged down.
bool make_options_start_picture(const std::string& path) {
  constexpr int w = 132, h = 94, caption = 8;
  image_create(SMALL_IMAGE, w, h);
  draw_begin(image_get_draw_target(SMALL_IMAGE));
  draw_box_colour(0, 0, w, caption, colour_compose(0, 0, 128));
  // 86 rows for the picture below the caption.
  const int ph = h - caption;
  for (int y = 0; y < ph; ++y) {
    for (int x = 0; x < w; ++x) {
      // Each small pixel averages a source rectangle: x = 0 covers columns 0 to 3 (552 / 132 = 4)
      // and y = 0 rows 0 to 3; max keeps at least one source pixel, so n is never 0.
      const int x0 = x * 552 / w, x1 = std::max(x0 + 1, (x + 1) * 552 / w);
      const int y0 = y * 361 / ph, y1 = std::max(y0 + 1, (y + 1) * 361 / ph);
      long r = 0, g = 0, b = 0, n = 0;
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx) {
          // Reads START_IMAGE, which make_start_picture must already have drawn.
          const std::uint32_t p = image_get_pixel(START_IMAGE, sx, sy);
          r += (p >> 16) & 0xFF;
          g += (p >> 8) & 0xFF;
          b += p & 0xFF;
          ++n;
        }
      // A 1 x 1 box sets one pixel.
      draw_box_colour(x, caption + y, 1, 1,
                      colour_compose(static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)));
    }
  }
  draw_end();
  return image_save_jpeg(SMALL_IMAGE, path);
}

// A small picture of the unsaved-changes question in one language: the two lines of its text
// and its three buttons.
bool make_save_question_picture(const std::string& path, const std::string& line1, const std::string& line2,
                                const std::array<const char*, 3>& buttons) {
  constexpr int w = 182, h = 63;
  image_create(SMALL_IMAGE, w, h);
  draw_begin(image_get_draw_target(SMALL_IMAGE));
  draw_box_colour(0, 0, w, h, colour_compose(212, 208, 200));
  draw_box_colour(0, 0, w, 7, colour_compose(0, 0, 128));
  const std::uint32_t ink = colour_compose(0, 0, 0);
  // Glyphs are seven pixels high, so lines at 11 and 21 keep a three-pixel gap between them.
  draw_text_centred(line1, w / 2, 11, 1, ink);
  draw_text_centred(line2, w / 2, 21, 1, ink);
  for (int i = 0; i < 3; ++i) {
    // Buttons 58 wide at a pitch of 60 span 2 to 60, 62 to 120 and 122 to 180, leaving 2 px at the
    // right edge.
    const int x = 2 + 60 * i;
    draw_box_colour(x, 39, 58, 18, colour_compose(236, 233, 226));
    draw_set_colour(colour_compose(96, 96, 96));
    draw_set_mode(DRAW_MODE_OUTLINE);
    draw_box(x, 39, 58, 18);
    // x + 29 is the middle of the 58-pixel button.
    draw_text_centred(buttons[i], x + 29, 45, 1, ink);
  }
  draw_end();
  return image_save_jpeg(SMALL_IMAGE, path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  // An overwrite flag of 0 leaves an existing QT_QPA_PLATFORM setting as it is.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform_init(argc, argv);
  create_model();
  const std::string folder = std::string(argv[1]) + "/";

  bool ok = make_icon_sheet(folder + ICON_SHEET_FILE);
  // The new result comes first in each &&, so every picture is still written after an earlier one
  // failed.
  ok = make_start_picture(folder + START_PICTURE_FILE) && ok;
  ok = make_options_start_picture(folder + OPTIONS_START_FILE) && ok;
  ok = make_save_question_picture(folder + SAVE_QUESTION_GERMAN_FILE, "Das Fliessbild ist", "nicht gespeichert",
                                  {"Speichern", "Verwerfen", "Abbrechen"}) &&
       ok;
  ok = make_save_question_picture(folder + SAVE_QUESTION_ENGLISH_FILE, "Flow sheet has", "not been saved",
                                  {"Save", "Discard", "Cancel"}) &&
       ok;
  ok = make_save_question_picture(folder + SAVE_QUESTION_SPANISH_FILE, "El diagrama de flujo", "no esta guardado",
                                  {"Guardar", "Descartar", "Cancelar"}) &&
       ok;
  platform_shutdown();
  if (!ok) std::fprintf(stderr, "could not write every picture into %s\n", folder.c_str());
  return ok ? 0 : 1;
}
