// Opening a flow-sheet file that fills the whole grid, side by side with a full redraw of the
// sheet it gives, in one run: open_per_redraw is the time of the open divided by that of the
// redraw. Opening reads the file and draws the sheet once: for a sheet without data (codes
// alone) it costs about two full redraws. A sheet with data costs more, and the more the
// more fields its components carry, since opening reads every number field and stores it again
// as its number, clamped to its range and written with sixteen decimals.
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "app/model/keys.h"
#include "app/model/model.h"
#include "bench_view.h"
#include "editing/editing.h"
#include "files/flowsheet_file.h"
#include "files/load_checks.h"
#include "platform/platform.h"
#include "view/view.h"

namespace {

// The fields a component of the written sheets carries, in this order: a tag, the quantities of
// a pipe, its medium.
struct BenchField {
  int k;
  const char* text;
};
constexpr BenchField BENCH_FIELDS[] = {
    {veskaro::FIELD_ITEM_NUMBER, "P-100-101"},
    {veskaro::FIELD_PRESSURE, "250000.0000000000000000"},
    {veskaro::FIELD_TEMPERATURE, "353.1499938964843750"},
    {veskaro::FIELD_NOMINAL_DIAMETER, "0.0500000007450581"},
    {veskaro::FIELD_VOLUME_FLOW, "0.0027777778450400"},
    {veskaro::FIELD_PIPE_LENGTH, "12.5000000000000000"},
    {veskaro::FIELD_PIPE_ROUGHNESS, "0.0500000007450581"},
    {veskaro::FIELD_MEDIUM, "1"},
    {veskaro::FIELD_STATE, "5"},
};

// Writes a flow-sheet file in which every cell the readers take (1..200 in both directions) holds
// a one-cell component, the codes taken in turn, each with the first `fields` of BENCH_FIELDS
// (and its data state). Returns its path.
std::string write_whole_grid_file(int fields) {
  using namespace veskaro;
  create_model();
  std::vector<int> codes;
  for (int code : symbol_codes())
    if (!is_multi_cell_code(code) && is_accepted_cell_code(code)) codes.push_back(code);
  std::size_t i = 0;
  for (int x = LOADED_CELL_FIRST; x <= LOADED_CELL_LAST; ++x)
    for (int y = LOADED_CELL_FIRST; y <= LOADED_CELL_LAST; ++y, ++i) {
      flow_sheet_grid[x][y] = static_cast<ComponentCode>(codes[i % codes.size()]);
      for (int f = 0; f < fields; ++f) component_data.set(x, y, BENCH_FIELDS[f].k, BENCH_FIELDS[f].text);
      update_data_state(x, y);
    }
  const std::string path =
      (std::filesystem::temp_directory_path() / ("veskaro-whole-grid-" + std::to_string(fields) + ".txt")).string();
  text_file_write_lines(path, flowsheet_file_lines());
  create_model();
  return path;
}

// The processor time of the calling thread, in seconds. Both steps run on this thread; its
// clock leaves out the time other programs on a busy machine take, which the wall clock does not.
double thread_seconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// The argument is the number of fields every component carries (0: codes alone, as a sheet of
// pipes without data). The time reported is the open's (the
// requester answered at once, the previous sheet of the same file replaced); redraw_ms is the
// full redraw of the opened sheet, and open_per_redraw the one divided by the other.
void BM_OpenWholeGridFileAgainstRedraw(benchmark::State& state) {
  using namespace veskaro;
  const std::string path = write_whole_grid_file(static_cast<int>(state.range(0)));
  open_bench_main_window();
  cell_size_px = static_cast<float>(START_CELL_SIZE);
  script_begin();
  // One open before the timed ones: the sheet picture and the memory of a full sheet exist from
  // then on, as they do after the first file of a session.
  script_push_requester_answer(path, 0);
  open_flowsheet();
  double open_seconds = 0.0;
  double redraw_seconds = 0.0;
  for (auto _ : state) {
    script_push_requester_answer(path, 0);
    const double start = thread_seconds();
    open_flowsheet();
    const double opened = thread_seconds();
    redraw_flowsheet();
    const double redrawn = thread_seconds();
    open_seconds += opened - start;
    redraw_seconds += redrawn - opened;
    state.SetIterationTime(opened - start);
  }
  script_end();
  redraw_pause_ms = REDRAW_PAUSE_MS;
  const double runs = static_cast<double>(state.iterations());
  state.counters["redraw_ms"] = 1000.0 * redraw_seconds / runs;
  state.counters["open_per_redraw"] = redraw_seconds > 0.0 ? open_seconds / redraw_seconds : 0.0;
  window_close(VIEW_MAIN_WINDOW);
  std::filesystem::remove(path);
}
BENCHMARK(BM_OpenWholeGridFileAgainstRedraw)
    ->ArgName("fields")
    ->Arg(0)
    ->Arg(3)
    ->Arg(9)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
