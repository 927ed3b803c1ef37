// The whole topology check and the flow-direction tracing on a full sheet: 67 rows across the
// grid, each an inlet, twenty tees with a branch down to an outlet, a pump on the line between
// every two tees and an outlet at the far end.
#include <benchmark/benchmark.h>

#include "app/model/keys.h"
#include "app/model/model.h"
#include "platform/platform.h"
#include "topology/flow_tracing.h"
#include "topology/side_maps.h"
#include "topology/topology_check.h"

namespace {

using namespace veskaro;

void fill_sheet_with_long_lines_and_tees() {
  create_model();
  // A message would wait for the user; in scripted mode it ends the run instead.
  script_begin();
  for (int y = 0; y + 2 <= GRID_MAX; y += 3) {
    flow_sheet_grid[0][y] = 611;
    for (int x = 1; x < GRID_MAX; ++x) {
      ComponentCode code = 501;
      if (x % 10 == 2 && x <= 192) {
        code = 512;
        flow_sheet_grid[x][y + 1] = 502;
        flow_sheet_grid[x][y + 2] = 622;
      } else if (x % 10 == 7 && x < 192) {
        code = 311;
      }
      flow_sheet_grid[x][y] = code;
    }
    flow_sheet_grid[GRID_MAX][y] = 621;
  }
}

void BM_TopologyCheckAndTracing(benchmark::State& state) {
  fill_sheet_with_long_lines_and_tees();
  for (auto _ : state) {
    sheet_test_state = KEY_SHEET_NOT_TESTED;
    build_connection_maps();
    check_flowsheet_topology();
    if (sheet_test_state != KEY_SHEET_OK) {
      state.SkipWithError("the benchmark sheet does not pass the check");
      break;
    }
    trace_flow_directions();
  }
}
BENCHMARK(BM_TopologyCheckAndTracing)->Unit(benchmark::kMillisecond);

void BM_TopologyCheckOnly(benchmark::State& state) {
  fill_sheet_with_long_lines_and_tees();
  build_connection_maps();
  for (auto _ : state) {
    sheet_test_state = KEY_SHEET_NOT_TESTED;
    check_flowsheet_topology();
  }
}
BENCHMARK(BM_TopologyCheckOnly)->Unit(benchmark::kMillisecond);

void BM_FlowTracingOnly(benchmark::State& state) {
  fill_sheet_with_long_lines_and_tees();
  build_connection_maps();
  for (auto _ : state) trace_flow_directions();
}
BENCHMARK(BM_FlowTracingOnly)->Unit(benchmark::kMillisecond);

}  // namespace
