// The full redraw of a densely filled sheet (without the pause before presenting) and the export
// picture of it, at 40 and 60 pixels per cell.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/model/keys.h"
#include "app/model/model.h"
#include "platform/platform.h"
#include "view/view.h"

namespace {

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

void BM_RedrawDenseSheet(benchmark::State& state) {
  using namespace veskaro;
  fill_dense_sheet();
  window_open(VIEW_MAIN_WINDOW, 0, 0, 1024, 768, "bench", WINDOW_CAPTION);
  window_inner_width = 1024;
  window_inner_height = 768;
  screen_open_in_window(VIEW_MAIN_WINDOW, 0, 30, 1024 - 115, 768 - 71);
  cell_size_px = static_cast<float>(state.range(0));
  redraw_pause_ms = 0;
  for (auto _ : state) redraw_flowsheet();
  redraw_pause_ms = REDRAW_PAUSE_MS;
  state.SetItemsProcessed(state.iterations() * GRID_SIZE * GRID_SIZE);
  window_close(VIEW_MAIN_WINDOW);
}
BENCHMARK(BM_RedrawDenseSheet)->Arg(40)->Arg(60)->Unit(benchmark::kMillisecond);

void BM_ExportPictureOfDenseSheet(benchmark::State& state) {
  using namespace veskaro;
  fill_dense_sheet();
  cell_size_px = static_cast<float>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(draw_flowsheet_picture());
  image_free(EXPORT_PICTURE);
}
BENCHMARK(BM_ExportPictureOfDenseSheet)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond);

}  // namespace
