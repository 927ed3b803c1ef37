// Creating the whole model at start-up, and re-creating grid, journal and component data as
// New does.
#include <benchmark/benchmark.h>

#include "app/model/model.h"

namespace {

// Puts code 501 with a pressure on every third column and seventh row from 2 to 189, so each timed
// re-creation starts from a sheet that holds components and data.
void fill_some_components() {
  for (int x = 2; x < 190; x += 3)
    for (int y = 2; y < 190; y += 7) {
      veskaro::flow_sheet_grid[x][y] = 501;
      veskaro::component_data.set(x, y, veskaro::FIELD_PRESSURE, "100000.0000000000000000");
    }
}

void BM_CreateModel(benchmark::State& state) {
  for (auto _ : state) {
    veskaro::create_model();
    // Makes the model's writes count as observed, so the compiler cannot drop them as unused.
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CreateModel)->Unit(benchmark::kMillisecond);

void BM_NewSheet(benchmark::State& state) {
  veskaro::create_model();
  for (auto _ : state) {
    // The refill is untimed; only the two re-creations, in New's order, are measured.
    state.PauseTiming();
    fill_some_components();
    state.ResumeTiming();
    veskaro::recreate_grid_and_journal();
    veskaro::recreate_component_data();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_NewSheet)->Unit(benchmark::kMillisecond);

}  // namespace
