// The full redraw of a densely filled sheet (without the pause before presenting) and the export
// picture of it, each next to its floor: a plain fill of the same number of bytes.
//
// The sheet picture lives for the whole run and an export picture replaces the last one in place,
// so the steady measurements start after one redraw or export and fill a buffer that was filled
// before. The first export of a run lands in fresh memory; it is measured on its own, and so is a
// plain fill of as many freshly allocated bytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/model/keys.h"
#include "app/model/model.h"
#include "bench_view.h"
#include "platform/platform.h"
#include "view/view.h"

namespace {

constexpr std::uint32_t OPAQUE_BLACK = 0xFF000000u;

// Every cell of the grid holds a one-cell component, the codes taken in turn; every third one
// holds a pressure and a length, so that markers are drawn too.
void fill_dense_sheet() {
  using namespace veskaro;
  create_model();
  std::vector<int> codes;
  for (int code : symbol_codes())
    if (!is_multi_cell_code(code)) codes.push_back(code);
  std::size_t i = 0;
  for (int y = 0; y <= GRID_MAX; ++y)
    for (int x = 0; x <= GRID_MAX; ++x, ++i) {
      flow_sheet_grid[x][y] = static_cast<ComponentCode>(codes[i % codes.size()]);
      if (i % 3 == 0) {
        component_data.set(x, y, FIELD_PRESSURE, "100000.0000000000");
        component_data.set(x, y, FIELD_PIPE_LENGTH, "12.5000000000");
      }
    }
}

// Fills `count` pixels with opaque black, as a picture is cleared.
void plain_fill(std::uint32_t* pixels, std::size_t count) {
  std::fill(pixels, pixels + count, OPAQUE_BLACK);
  benchmark::DoNotOptimize(pixels);
  benchmark::ClobberMemory();
}

// The pixel count of the export picture of the dense sheet at a zoom.
std::size_t export_pixels(int cell_size) {
  using namespace veskaro;
  fill_dense_sheet();
  cell_size_px = static_cast<float>(cell_size);
  draw_flowsheet_picture();
  const std::size_t pixels =
      static_cast<std::size_t>(image_get_width(EXPORT_PICTURE)) * static_cast<std::size_t>(image_get_height(EXPORT_PICTURE));
  image_free(EXPORT_PICTURE);
  return pixels;
}

void BM_RedrawDenseSheet(benchmark::State& state) {
  using namespace veskaro;
  fill_dense_sheet();
  open_bench_main_window();
  cell_size_px = static_cast<float>(state.range(0));
  redraw_flowsheet();
  for (auto _ : state) redraw_flowsheet();
  redraw_pause_ms = REDRAW_PAUSE_MS;
  window_close(VIEW_MAIN_WINDOW);
}
BENCHMARK(BM_RedrawDenseSheet)->Arg(40)->Arg(60)->Unit(benchmark::kMillisecond);

void BM_FillSheetPictureBytes(benchmark::State& state) {
  const std::size_t count = std::size_t{veskaro::SHEET_PICTURE_SIZE} * veskaro::SHEET_PICTURE_SIZE;
  std::vector<std::uint32_t> pixels(count);
  plain_fill(pixels.data(), count);
  for (auto _ : state) plain_fill(pixels.data(), count);
}
BENCHMARK(BM_FillSheetPictureBytes)->Unit(benchmark::kMillisecond);

void BM_ExportPictureOfDenseSheet(benchmark::State& state) {
  using namespace veskaro;
  fill_dense_sheet();
  cell_size_px = static_cast<float>(state.range(0));
  draw_flowsheet_picture();
  for (auto _ : state) benchmark::DoNotOptimize(draw_flowsheet_picture());
  image_free(EXPORT_PICTURE);
}
BENCHMARK(BM_ExportPictureOfDenseSheet)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond);

void BM_FillExportPictureBytes(benchmark::State& state) {
  const std::size_t count = export_pixels(static_cast<int>(state.range(0)));
  std::vector<std::uint32_t> pixels(count);
  plain_fill(pixels.data(), count);
  for (auto _ : state) plain_fill(pixels.data(), count);
}
BENCHMARK(BM_FillExportPictureBytes)->Arg(40)->Unit(benchmark::kMillisecond);

void BM_FirstExportPictureOfDenseSheet(benchmark::State& state) {
  using namespace veskaro;
  fill_dense_sheet();
  cell_size_px = static_cast<float>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    image_free(EXPORT_PICTURE);
    state.ResumeTiming();
    benchmark::DoNotOptimize(draw_flowsheet_picture());
  }
  image_free(EXPORT_PICTURE);
}
BENCHMARK(BM_FirstExportPictureOfDenseSheet)->Arg(40)->Unit(benchmark::kMillisecond);

void BM_FillFreshExportPictureBytes(benchmark::State& state) {
  const std::size_t count = export_pixels(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::unique_ptr<std::uint32_t[]> pixels(new std::uint32_t[count]);
    plain_fill(pixels.get(), count);
    state.PauseTiming();
    pixels.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FillFreshExportPictureBytes)->Arg(40)->Unit(benchmark::kMillisecond);

}  // namespace
