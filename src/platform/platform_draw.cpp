// Pictures by number, the canvas of a window, exact pixel drawing and the picture codecs.
// Every primitive writes the pixels of a QImage (Format_RGB32) itself, so the results are the
// same on every machine.

#include <QBuffer>
#include <QImage>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <unordered_map>

#include <jpeglib.h>
#include <png.h>

#include "platform/platform_internal.h"

namespace veskaro {
namespace detail {
namespace {

std::unordered_map<int, QImage> sprites;

// The drawing target: 0 none, sprite + 1 for a picture, -(window + 1) for a window's back buffer.
int draw_target = 0;
QImage* target_image = nullptr;
int draw_mode = 0;
std::uint32_t draw_colour = 0;

constexpr int MAX_SIDE = 32768;
constexpr std::int64_t MAX_BYTES = std::int64_t{1} << 30;

bool size_is_sane(int width, int height) {
  if (width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE) return false;
  return std::int64_t{width} * height * 4 <= MAX_BYTES;
}

// A black RGB32 picture, or a null image when it cannot be allocated.
QImage make_picture(int width, int height) {
  if (!size_is_sane(width, height)) return QImage();
  try {
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) return QImage();
    image.fill(0xFF000000u);
    return image;
  } catch (const std::bad_alloc&) {
    return QImage();
  }
}

QImage* resolve_target(int target) {
  if (target > 0) {
    auto it = sprites.find(target - 1);
    return it == sprites.end() ? nullptr : &it->second;
  }
  if (target < 0) {
    WindowRecord* record = find_window(-(target + 1));
    if (!record || record->back.isNull()) return nullptr;
    return &record->back;
  }
  return nullptr;
}

QImage* screen_image(int window) {
  WindowRecord* record = find_window(window);
  if (!record || record->back.isNull()) return nullptr;
  return &record->back;
}

inline void put(QImage& image, int x, int y, std::uint32_t colour) {
  if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return;
  reinterpret_cast<std::uint32_t*>(image.scanLine(y))[x] = 0xFF000000u | colour;
}

void hline(QImage& image, int x1, int x2, int y, std::uint32_t colour) {
  if (y < 0 || y >= image.height()) return;
  if (x1 > x2) std::swap(x1, x2);
  x1 = std::max(x1, 0);
  x2 = std::min(x2, image.width() - 1);
  if (x1 > x2) return;
  auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
  for (int x = x1; x <= x2; ++x) row[x] = 0xFF000000u | colour;
}

void fill_box(QImage& image, int x, int y, int width, int height, std::uint32_t colour) {
  if (width <= 0 || height <= 0) return;
  const std::int64_t x2 = std::int64_t{x} + width - 1;
  const std::int64_t y2 = std::int64_t{y} + height - 1;
  const int top = std::max(y, 0);
  const int bottom = static_cast<int>(std::min<std::int64_t>(y2, image.height() - 1));
  const int right = static_cast<int>(std::min<std::int64_t>(x2, image.width() - 1));
  for (int row = top; row <= bottom; ++row) hline(image, x, right, row, colour);
}

void outline_box(QImage& image, int x, int y, int width, int height, std::uint32_t colour) {
  if (width <= 0 || height <= 0) return;
  // Edges beyond the target are clamped just outside it, so far-away boxes cannot overflow.
  auto clamp_x = [&](std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, -1, image.width())); };
  auto clamp_y = [&](std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, -1, image.height())); };
  const int left = clamp_x(x);
  const int right = clamp_x(std::int64_t{x} + width - 1);
  const int top = clamp_y(y);
  const int bottom = clamp_y(std::int64_t{y} + height - 1);
  hline(image, left, right, top, colour);
  hline(image, left, right, bottom, colour);
  for (int row = std::max(top + 1, 0); row < bottom && row < image.height(); ++row) {
    put(image, left, row, colour);
    put(image, right, row, colour);
  }
}

void box(QImage& image, int x, int y, int width, int height, std::uint32_t colour) {
  if (draw_mode == 4) {
    outline_box(image, x, y, width, height, colour);
  } else {
    fill_box(image, x, y, width, height, colour);
  }
}

// Copies `source` into `target` with its top-left at (x, y); keyed leaves black pixels out.
void blit(QImage& target, const QImage& source, int x, int y, bool keyed) {
  const int x0 = std::max(0, -x);
  const int y0 = std::max(0, -y);
  const int x1 = std::min(source.width(), target.width() - x);
  const int y1 = std::min(source.height(), target.height() - y);
  if (x0 >= x1 || y0 >= y1) return;
  for (int row = y0; row < y1; ++row) {
    const auto* from = reinterpret_cast<const std::uint32_t*>(source.constScanLine(row));
    auto* to = reinterpret_cast<std::uint32_t*>(target.scanLine(row + y));
    if (keyed) {
      for (int column = x0; column < x1; ++column) {
        const std::uint32_t pixel = from[column];
        if ((pixel & 0x00FFFFFFu) != 0) to[column + x] = pixel;
      }
    } else {
      std::memcpy(to + x0 + x, from + x0, sizeof(std::uint32_t) * static_cast<std::size_t>(x1 - x0));
    }
  }
}

// ---- JPEG decoding and encoding (libjpeg) ----

struct JpegError {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

void jpeg_fail(j_common_ptr info) {
  auto* error = reinterpret_cast<JpegError*>(info->err);
  std::longjmp(error->jump, 1);
}

void jpeg_quiet(j_common_ptr, int) {}
void jpeg_no_message(j_common_ptr) {}

bool decode_jpeg(int image, const unsigned char* data, std::size_t size) {
  jpeg_decompress_struct info;
  JpegError error;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = jpeg_fail;
  error.manager.emit_message = jpeg_quiet;
  error.manager.output_message = jpeg_no_message;
  QImage picture;
  std::vector<unsigned char> row;
  if (setjmp(error.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  const int width = static_cast<int>(info.output_width);
  const int height = static_cast<int>(info.output_height);
  picture = make_picture(width, height);
  if (picture.isNull() || info.output_components != 3) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  row.resize(static_cast<std::size_t>(width) * 3);
  while (info.output_scanline < info.output_height) {
    const int y = static_cast<int>(info.output_scanline);
    JSAMPROW rows[1] = {row.data()};
    jpeg_read_scanlines(&info, rows, 1);
    auto* to = reinterpret_cast<std::uint32_t*>(picture.scanLine(y));
    for (int x = 0; x < width; ++x) {
      to[x] = 0xFF000000u | (std::uint32_t{row[x * 3]} << 16) | (std::uint32_t{row[x * 3 + 1]} << 8) | row[x * 3 + 2];
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  forget_draw_target();
  sprites[image] = std::move(picture);
  return true;
}

bool write_jpeg(const QImage& picture, std::FILE* file) {
  jpeg_compress_struct info;
  JpegError error;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = jpeg_fail;
  error.manager.emit_message = jpeg_quiet;
  error.manager.output_message = jpeg_no_message;
  std::vector<unsigned char> row(static_cast<std::size_t>(picture.width()) * 3);
  if (setjmp(error.jump)) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file);
  info.image_width = static_cast<JDIMENSION>(picture.width());
  info.image_height = static_cast<JDIMENSION>(picture.height());
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 70, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    const auto* from = reinterpret_cast<const std::uint32_t*>(picture.constScanLine(static_cast<int>(info.next_scanline)));
    for (int x = 0; x < picture.width(); ++x) {
      row[x * 3] = static_cast<unsigned char>(from[x] >> 16);
      row[x * 3 + 1] = static_cast<unsigned char>(from[x] >> 8);
      row[x * 3 + 2] = static_cast<unsigned char>(from[x]);
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

// ---- PNG encoding (libpng) ----

// A failed write is reported by the writer's result; libpng prints nothing.
void png_fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void png_quiet(png_structp, png_const_charp) {}

bool write_png(const QImage& picture, std::FILE* file) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, png_fail, png_quiet);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  std::vector<unsigned char> row(static_cast<std::size_t>(picture.width()) * 3);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width()), static_cast<png_uint_32>(picture.height()), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, 9);
  png_write_info(png, info);
  for (int y = 0; y < picture.height(); ++y) {
    const auto* from = reinterpret_cast<const std::uint32_t*>(picture.constScanLine(y));
    for (int x = 0; x < picture.width(); ++x) {
      row[x * 3] = static_cast<unsigned char>(from[x] >> 16);
      row[x * 3 + 1] = static_cast<unsigned char>(from[x] >> 8);
      row[x * 3 + 2] = static_cast<unsigned char>(from[x]);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

// ---- BMP ----

void put16(std::vector<unsigned char>& out, std::uint32_t value) {
  out.push_back(static_cast<unsigned char>(value));
  out.push_back(static_cast<unsigned char>(value >> 8));
}
void put32(std::vector<unsigned char>& out, std::uint32_t value) {
  put16(out, value & 0xFFFF);
  put16(out, value >> 16);
}

bool write_bmp(const QImage& picture, std::FILE* file) {
  const std::uint32_t width = static_cast<std::uint32_t>(picture.width());
  const std::uint32_t height = static_cast<std::uint32_t>(picture.height());
  const std::uint32_t stride = (width * 3 + 3) & ~3u;
  const std::uint32_t data_size = stride * height;
  std::vector<unsigned char> header;
  header.push_back('B');
  header.push_back('M');
  put32(header, 54 + data_size);
  put32(header, 0);
  put32(header, 54);
  put32(header, 40);
  put32(header, width);
  put32(header, height);
  put16(header, 1);
  put16(header, 24);
  put32(header, 0);
  put32(header, data_size);
  put32(header, 2835);
  put32(header, 2835);
  put32(header, 0);
  put32(header, 0);
  if (std::fwrite(header.data(), 1, header.size(), file) != header.size()) return false;
  std::vector<unsigned char> row(stride, 0);
  for (int y = picture.height() - 1; y >= 0; --y) {
    const auto* from = reinterpret_cast<const std::uint32_t*>(picture.constScanLine(y));
    for (std::uint32_t x = 0; x < width; ++x) {
      row[x * 3] = static_cast<unsigned char>(from[x]);
      row[x * 3 + 1] = static_cast<unsigned char>(from[x] >> 8);
      row[x * 3 + 2] = static_cast<unsigned char>(from[x] >> 16);
    }
    if (std::fwrite(row.data(), 1, stride, file) != stride) return false;
  }
  return true;
}

bool decode_bmp(int image, const unsigned char* data, std::size_t size) {
  if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) return false;
  QImage loaded;
  if (!loaded.loadFromData(data, static_cast<int>(size), "BMP")) return false;
  if (!size_is_sane(loaded.width(), loaded.height())) return false;
  QImage picture = loaded.convertToFormat(QImage::Format_RGB32);
  if (picture.isNull()) return false;
  forget_draw_target();
  sprites[image] = picture.copy();
  return true;
}

template <typename Writer>
bool save_with(int image, const std::string& path, Writer writer) {
  QImage* picture = find_sprite(image);
  if (!picture) {
    last_write_error = std::strerror(ENODATA);
    return false;
  }
  return write_file_safely(path, [&](std::FILE* file) { return writer(*picture, file); });
}

}  // namespace

QImage* find_sprite(int sprite) {
  auto it = sprites.find(sprite);
  return it == sprites.end() ? nullptr : &it->second;
}

void forget_draw_target() { target_image = resolve_target(draw_target); }

void free_all_pictures() {
  sprites.clear();
  draw_target = 0;
  target_image = nullptr;
}

}  // namespace detail

using namespace detail;

// ---------------------------------------------------------------------------------------------
// The canvas of a window
// ---------------------------------------------------------------------------------------------

void screen_open_in_window(int window, int x, int y, int width, int height) {
  WindowRecord* record = find_window(window);
  if (!record) return;
  QImage back = make_picture(std::max(1, width), std::max(1, height));
  if (back.isNull()) return;
  if (!record->canvas) {
    record->canvas = new CanvasWidget(record->client);
    record->canvas->setMouseTracking(true);
    record->canvas->setAttribute(Qt::WA_OpaquePaintEvent);
  }
  record->canvas->setGeometry(x, y, back.width(), back.height());
  record->canvas->front = back.copy();
  record->back = std::move(back);
  record->canvas->lower();
  record->canvas->show();
  forget_draw_target();
}

void screen_close(int window) {
  WindowRecord* record = find_window(window);
  if (!record) return;
  delete record->canvas.data();
  record->back = QImage();
  forget_draw_target();
}

int screen_get_width(int window) {
  QImage* image = screen_image(window);
  return image ? image->width() : 0;
}

int screen_get_height(int window) {
  QImage* image = screen_image(window);
  return image ? image->height() : 0;
}

void screen_fill(int window, std::uint32_t colour) {
  if (QImage* image = screen_image(window)) image->fill(0xFF000000u | colour);
}

void screen_present(int window) {
  WindowRecord* record = find_window(window);
  if (!record || !record->canvas || record->back.isNull()) return;
  QImage& front = record->canvas->front;
  if (front.size() != record->back.size()) front = QImage(record->back.size(), QImage::Format_RGB32);
  std::memcpy(front.bits(), record->back.constBits(), static_cast<std::size_t>(record->back.sizeInBytes()));
  record->canvas->repaint();
}

int screen_get_draw_target(int window) {
  if (window < 0 || window == std::numeric_limits<int>::max()) return 0;
  return screen_image(window) ? -(window + 1) : 0;
}

// ---------------------------------------------------------------------------------------------
// Sprites and images
// ---------------------------------------------------------------------------------------------

std::uint32_t colour_compose(int red, int green, int blue) {
  return (static_cast<std::uint32_t>(red & 0xFF) << 16) | (static_cast<std::uint32_t>(green & 0xFF) << 8) |
         static_cast<std::uint32_t>(blue & 0xFF);
}

bool sprite_create(int sprite, int width, int height) {
  sprites.erase(sprite);
  QImage picture = make_picture(width, height);
  if (picture.isNull()) {
    forget_draw_target();
    return false;
  }
  sprites[sprite] = std::move(picture);
  forget_draw_target();
  return true;
}

bool sprite_exists(int sprite) { return find_sprite(sprite) != nullptr; }

void sprite_free(int sprite) {
  sprites.erase(sprite);
  forget_draw_target();
}

int sprite_get_width(int sprite) {
  QImage* image = find_sprite(sprite);
  return image ? image->width() : 0;
}

int sprite_get_height(int sprite) {
  QImage* image = find_sprite(sprite);
  return image ? image->height() : 0;
}

void sprite_blit(int window, int sprite, int x, int y) {
  QImage* target = screen_image(window);
  QImage* source = find_sprite(sprite);
  if (target && source && target != source) blit(*target, *source, x, y, false);
}

void sprite_blit_keyed(int window, int sprite, int x, int y) {
  QImage* target = screen_image(window);
  QImage* source = find_sprite(sprite);
  if (target && source && target != source) blit(*target, *source, x, y, true);
}

bool image_create(int image, int width, int height) { return sprite_create(image, width, height); }
bool image_exists(int image) { return sprite_exists(image); }
void image_free(int image) { sprite_free(image); }
int image_get_width(int image) { return sprite_get_width(image); }
int image_get_height(int image) { return sprite_get_height(image); }

bool image_decode(int image, const unsigned char* data, std::size_t size) {
  if (!data || size < 4) return false;
  if (data[0] == 'B' && data[1] == 'M') return decode_bmp(image, data, size);
  if (data[0] == 0xFF && data[1] == 0xD8) return decode_jpeg(image, data, size);
  return false;
}

bool image_cut(int to, int from, int x, int y, int width, int height) {
  QImage* source = find_sprite(from);
  if (!source || width <= 0 || height <= 0) return false;
  QImage part = make_picture(width, height);
  if (part.isNull()) return false;
  blit(part, *source, -x, -y, false);
  sprites[to] = std::move(part);
  forget_draw_target();
  return true;
}

bool image_save_bmp(int image, const std::string& path) { return save_with(image, path, write_bmp); }
bool image_save_jpeg(int image, const std::string& path) { return save_with(image, path, write_jpeg); }
bool image_save_png(int image, const std::string& path) { return save_with(image, path, write_png); }

std::uint32_t image_get_pixel(int image, int x, int y) {
  QImage* picture = find_sprite(image);
  if (!picture || x < 0 || y < 0 || x >= picture->width() || y >= picture->height()) return 0;
  return reinterpret_cast<const std::uint32_t*>(picture->constScanLine(y))[x] & 0x00FFFFFFu;
}

// ---------------------------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------------------------

int sprite_get_draw_target(int sprite) {
  if (sprite < 0 || sprite == std::numeric_limits<int>::max()) return 0;
  return find_sprite(sprite) ? sprite + 1 : 0;
}
int image_get_draw_target(int image) { return sprite_get_draw_target(image); }

void draw_begin(int target) {
  draw_target = target;
  target_image = resolve_target(target);
}

void draw_end() {
  draw_target = 0;
  target_image = nullptr;
}

void draw_set_mode(int mode) { draw_mode = mode; }
void draw_set_colour(std::uint32_t colour) { draw_colour = colour & 0x00FFFFFFu; }

void draw_line(int x1, int y1, int x2, int y2) {
  if (!target_image) return;
  QImage& image = *target_image;
  // A line wholly on one outer side of the target draws nothing.
  if ((x1 < 0 && x2 < 0) || (y1 < 0 && y2 < 0) || (x1 >= image.width() && x2 >= image.width()) ||
      (y1 >= image.height() && y2 >= image.height()))
    return;
  // Bresenham; both end pixels are drawn.
  const std::int64_t dx = std::abs(std::int64_t{x2} - x1);
  const std::int64_t dy = -std::abs(std::int64_t{y2} - y1);
  const int sx = x1 < x2 ? 1 : -1;
  const int sy = y1 < y2 ? 1 : -1;
  std::int64_t error = dx + dy;
  std::int64_t x = x1;
  std::int64_t y = y1;
  while (true) {
    if (x >= 0 && y >= 0 && x < image.width() && y < image.height())
      put(image, static_cast<int>(x), static_cast<int>(y), draw_colour);
    if (x == x2 && y == y2) break;
    const std::int64_t twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += sx;
    }
    if (twice <= dx) {
      error += dx;
      y += sy;
    }
  }
}

void draw_box(int x, int y, int width, int height) {
  if (target_image) box(*target_image, x, y, width, height, draw_colour);
}

void draw_box_colour(int x, int y, int width, int height, std::uint32_t colour) {
  if (target_image) box(*target_image, x, y, width, height, colour & 0x00FFFFFFu);
}

void draw_circle(int cx, int cy, int radius) {
  if (!target_image || radius < 0) return;
  QImage& image = *target_image;
  const std::uint32_t colour = draw_colour;
  // Midpoint circle: one octant computed, the others by symmetry.
  int x = radius;
  int y = 0;
  int error = 1 - radius;
  while (x >= y) {
    if (draw_mode == 4) {
      put(image, cx + x, cy + y, colour);
      put(image, cx - x, cy + y, colour);
      put(image, cx + x, cy - y, colour);
      put(image, cx - x, cy - y, colour);
      put(image, cx + y, cy + x, colour);
      put(image, cx - y, cy + x, colour);
      put(image, cx + y, cy - x, colour);
      put(image, cx - y, cy - x, colour);
    } else {
      hline(image, cx - x, cx + x, cy + y, colour);
      hline(image, cx - x, cx + x, cy - y, colour);
      hline(image, cx - y, cx + y, cy + x, colour);
      hline(image, cx - y, cx + y, cy - x, colour);
    }
    ++y;
    if (error < 0) {
      error += 2 * y + 1;
    } else {
      --x;
      error += 2 * (y - x) + 1;
    }
  }
}

void draw_pixel(int x, int y) {
  if (target_image) put(*target_image, x, y, draw_colour);
}

std::uint32_t draw_get_pixel(int x, int y) {
  if (!target_image || x < 0 || y < 0 || x >= target_image->width() || y >= target_image->height()) return 0;
  return reinterpret_cast<const std::uint32_t*>(target_image->constScanLine(y))[x] & 0x00FFFFFFu;
}

int math_truncate(double value) {
  if (!(value == value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<int>::max();
  if (value <= -2147483648.0) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace veskaro
