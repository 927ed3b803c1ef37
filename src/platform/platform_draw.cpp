// Pictures by number, the canvas of a window, exact pixel drawing and the picture codecs.
// Every primitive writes the pixels of a QImage (Format_RGB32) itself, so the results are the
// same on every machine.
//
// A picture is not filled when it is created: its rows are kept in bands of 64 whose fill colour
// is only noted, and a band is painted when something first draws into it or reads it. A fill
// over whole bands (clearing the sheet picture) notes the colour again instead of writing it.
// Creating the 64 MB sheet picture or a large export picture therefore costs nothing until it is
// drawn on, and a copy out of a band never drawn on is a plain fill of the target.

#include <QBuffer>
#include <QImage>

#include <sys/mman.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <unordered_map>

#include <jpeglib.h>
#include <png.h>

#include "platform/platform_internal.h"

namespace veskaro {
namespace detail {
namespace {

constexpr int MAX_SIDE = 32768;
constexpr std::int64_t MAX_BYTES = std::int64_t{1} << 30;
constexpr std::uint32_t OPAQUE = 0xFF000000u;

// Rows per band of a picture.
constexpr int BAND_SHIFT = 6;
// A band whose pending word has this bit set has not been painted yet; its low 24 bits are the
// colour it is to be filled with.
constexpr std::uint32_t BAND_PENDING = 0x01000000u;

// Pictures of at least this size get a memory block of their own, in large pages where the
// system offers them, which is reused when the picture of the same number is created anew.
constexpr std::size_t OWN_BLOCK_BYTES = std::size_t{4} << 20;
constexpr std::size_t LARGE_PAGE = std::size_t{2} << 20;

struct PictureMemory {
  void* mapping = nullptr;
  std::size_t mapped = 0;
  std::uint32_t* pixels = nullptr;
  std::size_t bytes = 0;
  PictureMemory() = default;
  PictureMemory(const PictureMemory&) = delete;
  PictureMemory& operator=(const PictureMemory&) = delete;
  ~PictureMemory() {
    if (mapping) munmap(mapping, mapped);
  }
};

// A block of at least `bytes`, aligned to a large page; nullptr when the system has none.
std::shared_ptr<PictureMemory> map_block(std::size_t bytes) {
  const std::size_t mapped = bytes + LARGE_PAGE;
  void* mapping = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapping == MAP_FAILED) return nullptr;
  auto memory = std::make_shared<PictureMemory>();
  memory->mapping = mapping;
  memory->mapped = mapped;
  const auto start = reinterpret_cast<std::uintptr_t>(mapping);
  const std::uintptr_t aligned = (start + LARGE_PAGE - 1) & ~(std::uintptr_t{LARGE_PAGE} - 1);
  memory->pixels = reinterpret_cast<std::uint32_t*>(aligned);
  memory->bytes = bytes;
#ifdef MADV_HUGEPAGE
  madvise(memory->pixels, bytes, MADV_HUGEPAGE);
#endif
  return memory;
}

// Where the pixels of a picture are: kept with the picture, so that drawing does not ask the
// toolkit for them at every call.
struct Pixels {
  std::uint32_t* bits = nullptr;
  std::ptrdiff_t stride = 0;  // pixels from one row to the next
  int width = 0;
  int height = 0;
};

Pixels pixels_of(QImage& image) {
  Pixels p;
  if (image.isNull()) return p;
  p.bits = reinterpret_cast<std::uint32_t*>(image.bits());
  p.stride = image.bytesPerLine() / 4;
  p.width = image.width();
  p.height = image.height();
  return p;
}

struct Picture {
  Picture() = default;
  // A picture whose every pixel is already written (decoded or cut pictures).
  Picture(QImage painted) : image(std::move(painted)), pixels(pixels_of(image)) {}  // NOLINT: implicit on purpose
  QImage image;
  Pixels pixels;
  // The block image's pixels live in, when the picture has one of its own (image does not own it).
  std::shared_ptr<PictureMemory> memory;
  // Per band of rows: 0 painted, BAND_PENDING | colour not yet.
  std::vector<std::uint32_t> bands;
  int pending_bands = 0;
};

std::unordered_map<int, Picture> sprites;

// Direct access to the pixels of a drawing target.
struct Raster : Pixels {
  Picture* picture = nullptr;  // for the bands; nullptr for a window's back buffer
  explicit operator bool() const { return bits != nullptr; }
  std::uint32_t* row(int y) const { return bits + y * stride; }
};

Raster raster_of(Picture& picture) {
  Raster r;
  static_cast<Pixels&>(r) = picture.pixels;
  r.picture = &picture;
  return r;
}

Raster raster_of(QImage& image) {
  Raster r;
  static_cast<Pixels&>(r) = pixels_of(image);
  return r;
}

// The drawing target: 0 none, sprite + 1 for a picture, -(window + 1) for a window's back buffer.
// A picture is held by its record, whose pixels stay current when it is replaced under the same
// number; a back buffer only changes with its canvas, which forgets the target.
int draw_target = 0;
Picture* target_picture = nullptr;
Raster target_window;
int draw_mode = 0;
std::uint32_t draw_colour = 0;

bool size_is_sane(int width, int height) {
  if (width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE) return false;
  return std::int64_t{width} * height * 4 <= MAX_BYTES;
}

// An RGB32 image with its pixels not yet written, or a null image when it cannot be allocated.
QImage allocate_picture(int width, int height) {
  try {
    return QImage(width, height, QImage::Format_RGB32);
  } catch (const std::bad_alloc&) {
    return QImage();
  }
}

// A black RGB32 picture, or a null image when it cannot be allocated.
QImage make_picture(int width, int height) {
  if (!size_is_sane(width, height)) return QImage();
  QImage image = allocate_picture(width, height);
  if (!image.isNull()) image.fill(OPAQUE);
  return image;
}

Picture* find_picture(int sprite) {
  auto it = sprites.find(sprite);
  return it == sprites.end() ? nullptr : &it->second;
}

void fill_row(std::uint32_t* row, int from, int to, std::uint32_t pixel) { std::fill(row + from, row + to + 1, pixel); }

// Writes the noted colour of band b of a picture.
void paint_band(Picture& picture, std::size_t b) {
  const std::uint32_t pending = picture.bands[b];
  if (!(pending & BAND_PENDING)) return;
  const Raster r = raster_of(picture);
  const int first = static_cast<int>(b) << BAND_SHIFT;
  const int last = std::min(r.height, first + (1 << BAND_SHIFT)) - 1;
  for (int y = first; y <= last; ++y) fill_row(r.row(y), 0, r.width - 1, OPAQUE | (pending & 0x00FFFFFFu));
  picture.bands[b] = 0;
  --picture.pending_bands;
}

// Paints the bands that rows y0..y1 of the raster lie in, before they are drawn on or read.
void prepare_rows(const Raster& r, std::int64_t y0, std::int64_t y1) {
  Picture* picture = r.picture;
  if (!picture || picture->pending_bands == 0) return;
  y0 = std::max<std::int64_t>(y0, 0);
  y1 = std::min<std::int64_t>(y1, r.height - 1);
  for (std::int64_t b = y0 >> BAND_SHIFT; b <= (y1 >> BAND_SHIFT) && y0 <= y1; ++b)
    paint_band(*picture, static_cast<std::size_t>(b));
}

void paint_all_bands(Picture& picture) {
  for (std::size_t b = 0; picture.pending_bands > 0 && b < picture.bands.size(); ++b) paint_band(picture, b);
}

// The colour a pixel row of a picture reads as while its band is not painted; false when painted.
bool pending_colour(const Picture& picture, int y, std::uint32_t& colour) {
  if (picture.pending_bands == 0) return false;
  const std::uint32_t pending = picture.bands[static_cast<std::size_t>(y) >> BAND_SHIFT];
  if (!(pending & BAND_PENDING)) return false;
  colour = pending & 0x00FFFFFFu;
  return true;
}

// The colour of a pixel of a raster, also in a band not painted yet; 0 outside the raster.
std::uint32_t read_pixel(const Raster& r, int x, int y) {
  if (!r || x < 0 || y < 0 || x >= r.width || y >= r.height) return 0;
  std::uint32_t colour = 0;
  if (r.picture && pending_colour(*r.picture, y, colour)) return colour;
  return r.row(y)[x] & 0x00FFFFFFu;
}

QImage* screen_image(int window) {
  WindowRecord* record = find_window(window);
  if (!record || record->back.isNull()) return nullptr;
  return &record->back;
}

void resolve_target(int target_number) {
  target_picture = nullptr;
  target_window = Raster{};
  if (target_number > 0) {
    target_picture = find_picture(target_number - 1);
  } else if (target_number < 0) {
    if (QImage* back = screen_image(-(target_number + 1))) target_window = raster_of(*back);
  }
}

Raster target() { return target_picture ? raster_of(*target_picture) : target_window; }

// The pixel writers below expect prepare_rows to have been called for the rows they touch.

inline void put(const Raster& r, std::int64_t x, std::int64_t y, std::uint32_t colour) {
  if (x < 0 || y < 0 || x >= r.width || y >= r.height) return;
  r.row(static_cast<int>(y))[x] = OPAQUE | colour;
}

void hline(const Raster& r, std::int64_t x1, std::int64_t x2, std::int64_t y, std::uint32_t colour) {
  if (y < 0 || y >= r.height) return;
  if (x1 > x2) std::swap(x1, x2);
  x1 = std::max<std::int64_t>(x1, 0);
  x2 = std::min<std::int64_t>(x2, r.width - 1);
  if (x1 > x2) return;
  fill_row(r.row(static_cast<int>(y)), static_cast<int>(x1), static_cast<int>(x2), OPAQUE | colour);
}

void fill_box(const Raster& r, int x, int y, int width, int height, std::uint32_t colour) {
  if (width <= 0 || height <= 0) return;
  const std::int64_t left = std::max(x, 0);
  const std::int64_t right = std::min<std::int64_t>(std::int64_t{x} + width - 1, r.width - 1);
  const std::int64_t top = std::max(y, 0);
  const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{y} + height - 1, r.height - 1);
  // A box wholly beside, above or below the target draws nothing.
  if (left > right || top > bottom) return;
  // A decoded or cut picture has no bands: it is painted through.
  const bool whole_rows = r.picture && !r.picture->bands.empty() && left == 0 && right == r.width - 1;
  for (std::int64_t b = top >> BAND_SHIFT; b <= (bottom >> BAND_SHIFT); ++b) {
    const std::int64_t first = b << BAND_SHIFT;
    const std::int64_t last = std::min<std::int64_t>(first + (1 << BAND_SHIFT), r.height) - 1;
    if (whole_rows && first >= top && last <= bottom) {
      // A whole band of a picture only notes the colour.
      std::uint32_t& band = r.picture->bands[static_cast<std::size_t>(b)];
      if (!(band & BAND_PENDING)) ++r.picture->pending_bands;
      band = BAND_PENDING | colour;
      continue;
    }
    const std::int64_t from = std::max(first, top);
    const std::int64_t to = std::min(last, bottom);
    prepare_rows(r, from, to);
    for (std::int64_t row = from; row <= to; ++row)
      fill_row(r.row(static_cast<int>(row)), static_cast<int>(left), static_cast<int>(right), OPAQUE | colour);
  }
}

void outline_box(const Raster& r, int x, int y, int width, int height, std::uint32_t colour) {
  if (width <= 0 || height <= 0) return;
  // Edges beyond the target are clamped just outside it, so far-away boxes cannot overflow.
  auto clamp_x = [&](std::int64_t v) { return std::clamp<std::int64_t>(v, -1, r.width); };
  auto clamp_y = [&](std::int64_t v) { return std::clamp<std::int64_t>(v, -1, r.height); };
  const std::int64_t left = clamp_x(x);
  const std::int64_t right = clamp_x(std::int64_t{x} + width - 1);
  const std::int64_t top = clamp_y(y);
  const std::int64_t bottom = clamp_y(std::int64_t{y} + height - 1);
  prepare_rows(r, top, bottom);
  hline(r, left, right, top, colour);
  hline(r, left, right, bottom, colour);
  for (std::int64_t row = std::max<std::int64_t>(top + 1, 0); row < bottom && row < r.height; ++row) {
    put(r, left, row, colour);
    put(r, right, row, colour);
  }
}

void box(const Raster& r, int x, int y, int width, int height, std::uint32_t colour) {
  if (draw_mode == 4) {
    outline_box(r, x, y, width, height, colour);
  } else {
    fill_box(r, x, y, width, height, colour);
  }
}

// Copies `source` into `target` with its top-left at (x, y); keyed leaves black pixels out. Rows
// of a source band never painted are filled with its colour instead of being read.
void blit(const Raster& to, Picture& source, int x, int y, bool keyed) {
  const Raster from = raster_of(source);
  if (!from || !to) return;
  const std::int64_t x0 = std::max<std::int64_t>(0, -std::int64_t{x});
  const std::int64_t y0 = std::max<std::int64_t>(0, -std::int64_t{y});
  const std::int64_t x1 = std::min<std::int64_t>(from.width, std::int64_t{to.width} - x);
  const std::int64_t y1 = std::min<std::int64_t>(from.height, std::int64_t{to.height} - y);
  if (x0 >= x1 || y0 >= y1) return;
  prepare_rows(to, y0 + y, y1 - 1 + y);
  const auto count = static_cast<std::size_t>(x1 - x0);
  for (std::int64_t row = y0; row < y1; ++row) {
    std::uint32_t* into = to.row(static_cast<int>(row + y)) + x0 + x;
    std::uint32_t colour = 0;
    if (pending_colour(source, static_cast<int>(row), colour)) {
      if (!keyed || colour != 0) std::fill(into, into + count, OPAQUE | colour);
      continue;
    }
    const std::uint32_t* out = from.row(static_cast<int>(row)) + x0;
    if (keyed) {
      for (std::size_t i = 0; i < count; ++i)
        if ((out[i] & 0x00FFFFFFu) != 0) into[i] = out[i];
    } else {
      std::memcpy(into, out, sizeof(std::uint32_t) * count);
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
  Picture* picture = find_picture(sprite);
  if (!picture) return nullptr;
  // The caller reads or copies the whole picture.
  paint_all_bands(*picture);
  return &picture->image;
}

void forget_draw_target() { resolve_target(draw_target); }

void free_all_pictures() {
  sprites.clear();
  draw_target = 0;
  resolve_target(0);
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
  QImage* image = screen_image(window);
  if (!image) return;
  const Raster r = raster_of(*image);
  for (int y = 0; y < r.height; ++y) fill_row(r.row(y), 0, r.width - 1, OPAQUE | colour);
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

// The new picture notes black for every band and writes nothing. A large picture takes its own
// block: the block of the picture it replaces when that is large enough and not more than twice
// the size, otherwise a new one.
bool sprite_create(int sprite, int width, int height) {
  std::shared_ptr<PictureMemory> reused;
  if (Picture* old = find_picture(sprite)) reused = old->memory;
  sprites.erase(sprite);
  forget_draw_target();
  if (!size_is_sane(width, height)) return false;

  const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  Picture picture;
  if (bytes >= OWN_BLOCK_BYTES) {
    if (reused && reused->bytes >= bytes && reused->bytes / 2 <= bytes) {
      picture.memory = std::move(reused);
    } else {
      reused.reset();
      picture.memory = map_block(bytes);
    }
    if (picture.memory)
      picture.image = QImage(reinterpret_cast<uchar*>(picture.memory->pixels), width, height, width * 4,
                             QImage::Format_RGB32);
  } else {
    picture.image = allocate_picture(width, height);
  }
  if (picture.image.isNull()) return false;
  picture.pixels = pixels_of(picture.image);
  const std::size_t band_count = (static_cast<std::size_t>(height) + (1u << BAND_SHIFT) - 1) >> BAND_SHIFT;
  picture.bands.assign(band_count, BAND_PENDING);
  picture.pending_bands = static_cast<int>(band_count);
  sprites[sprite] = std::move(picture);
  forget_draw_target();
  return true;
}

bool sprite_exists(int sprite) { return find_picture(sprite) != nullptr; }

void sprite_free(int sprite) {
  sprites.erase(sprite);
  forget_draw_target();
}

int sprite_get_width(int sprite) {
  Picture* picture = find_picture(sprite);
  return picture ? picture->image.width() : 0;
}

int sprite_get_height(int sprite) {
  Picture* picture = find_picture(sprite);
  return picture ? picture->image.height() : 0;
}

void sprite_blit(int window, int sprite, int x, int y) {
  QImage* screen = screen_image(window);
  Picture* source = find_picture(sprite);
  if (screen && source) blit(raster_of(*screen), *source, x, y, false);
}

void sprite_blit_keyed(int window, int sprite, int x, int y) {
  QImage* screen = screen_image(window);
  Picture* source = find_picture(sprite);
  if (screen && source) blit(raster_of(*screen), *source, x, y, true);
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
  Picture* source = find_picture(from);
  if (!source || width <= 0 || height <= 0) return false;
  QImage part = make_picture(width, height);
  if (part.isNull()) return false;
  blit(raster_of(part), *source, -x, -y, false);
  sprites[to] = std::move(part);
  forget_draw_target();
  return true;
}

bool image_save_bmp(int image, const std::string& path) { return save_with(image, path, write_bmp); }
bool image_save_jpeg(int image, const std::string& path) { return save_with(image, path, write_jpeg); }
bool image_save_png(int image, const std::string& path) { return save_with(image, path, write_png); }

std::uint32_t image_get_pixel(int image, int x, int y) {
  Picture* picture = find_picture(image);
  return picture ? read_pixel(raster_of(*picture), x, y) : 0;
}

// ---------------------------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------------------------

int sprite_get_draw_target(int sprite) {
  if (sprite < 0 || sprite == std::numeric_limits<int>::max()) return 0;
  return find_picture(sprite) ? sprite + 1 : 0;
}
int image_get_draw_target(int image) { return sprite_get_draw_target(image); }

void draw_begin(int target_number) {
  draw_target = target_number;
  resolve_target(target_number);
}

void draw_end() {
  draw_target = 0;
  resolve_target(0);
}

void draw_set_mode(int mode) { draw_mode = mode; }
void draw_set_colour(std::uint32_t colour) { draw_colour = colour & 0x00FFFFFFu; }

bool draw_area_visible(int x, int y, int width, int height) {
  const Raster r = target();
  if (!r || width <= 0 || height <= 0) return false;
  return x < r.width && y < r.height && std::int64_t{x} + width > 0 && std::int64_t{y} + height > 0;
}

void draw_line(int x1, int y1, int x2, int y2) {
  const Raster r = target();
  if (!r) return;
  // A line wholly on one outer side of the target draws nothing.
  if ((x1 < 0 && x2 < 0) || (y1 < 0 && y2 < 0) || (x1 >= r.width && x2 >= r.width) ||
      (y1 >= r.height && y2 >= r.height))
    return;
  prepare_rows(r, std::min(y1, y2), std::max(y1, y2));
  const std::uint32_t pixel = OPAQUE | draw_colour;
  // Level and upright lines, the most of every symbol, give the same pixels as the general rule.
  if (y1 == y2) {
    hline(r, x1, x2, y1, draw_colour);
    return;
  }
  if (x1 == x2) {
    if (x1 < 0 || x1 >= r.width) return;
    const std::int64_t top = std::max(std::min(y1, y2), 0);
    const std::int64_t bottom = std::min(std::max(y1, y2), r.height - 1);
    for (std::int64_t y = top; y <= bottom; ++y) r.row(static_cast<int>(y))[x1] = pixel;
    return;
  }
  // Bresenham; both end pixels are drawn.
  const std::int64_t dx = std::abs(std::int64_t{x2} - x1);
  const std::int64_t dy = -std::abs(std::int64_t{y2} - y1);
  const int sx = x1 < x2 ? 1 : -1;
  const int sy = y1 < y2 ? 1 : -1;
  std::int64_t error = dx + dy;
  std::int64_t x = x1;
  std::int64_t y = y1;
  while (true) {
    if (x >= 0 && y >= 0 && x < r.width && y < r.height) r.row(static_cast<int>(y))[x] = pixel;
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
  if (const Raster r = target()) box(r, x, y, width, height, draw_colour);
}

void draw_box_colour(int x, int y, int width, int height, std::uint32_t colour) {
  if (const Raster r = target()) box(r, x, y, width, height, colour & 0x00FFFFFFu);
}

void draw_circle(int cx, int cy, int radius) {
  const Raster r = target();
  if (!r || radius < 0) return;
  const std::uint32_t colour = draw_colour;
  prepare_rows(r, std::int64_t{cy} - radius, std::int64_t{cy} + radius);
  // Midpoint circle: one octant computed, the others by symmetry.
  std::int64_t x = radius;
  std::int64_t y = 0;
  std::int64_t error = 1 - std::int64_t{radius};
  while (x >= y) {
    if (draw_mode == 4) {
      put(r, cx + x, cy + y, colour);
      put(r, cx - x, cy + y, colour);
      put(r, cx + x, cy - y, colour);
      put(r, cx - x, cy - y, colour);
      put(r, cx + y, cy + x, colour);
      put(r, cx - y, cy + x, colour);
      put(r, cx + y, cy - x, colour);
      put(r, cx - y, cy - x, colour);
    } else {
      hline(r, cx - x, cx + x, cy + y, colour);
      hline(r, cx - x, cx + x, cy - y, colour);
      hline(r, cx - y, cx + y, cy + x, colour);
      hline(r, cx - y, cx + y, cy - x, colour);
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
  const Raster r = target();
  if (!r) return;
  prepare_rows(r, y, y);
  put(r, x, y, draw_colour);
}

std::uint32_t draw_get_pixel(int x, int y) {
  return read_pixel(target(), x, y);
}

int math_truncate(double value) {
  if (!(value == value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<int>::max();
  if (value <= -2147483648.0) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace veskaro
