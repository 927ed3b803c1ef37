// Entry of the benchmark program: the platform layer needs its application object first.
//
// After the runs, every operation that has a floor (the plain work on the same bytes, measured
// in the same run) is printed against it as the ratio of the median processor times. Run with
// --benchmark_repetitions=N (and --benchmark_enable_random_interleaving=true, as `make bench`
// does) the medians are taken over the repetitions, and the console shows only the median and the
// coefficient of variation of each benchmark.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace {

struct RatioLine {
  const char* what;
  const char* measured;
  const char* floor;
  double bound;  // the ratio the operation is to stay within; 0 when it is shown for information
};

constexpr RatioLine RATIOS[] = {
    {"full redraw of a whole-grid sheet, 40 px per cell / fill of the 64 MB sheet picture", "BM_RedrawDenseSheet/40",
     "BM_FillSheetPictureBytes", 6},
    {"full redraw of a whole-grid sheet, 60 px per cell / fill of the 64 MB sheet picture", "BM_RedrawDenseSheet/60",
     "BM_FillSheetPictureBytes", 6},
    {"export picture of a dense sheet, 40 px per cell / fill of its bytes", "BM_ExportPictureOfDenseSheet/40",
     "BM_FillExportPictureBytes/40", 10},
    {"the same export into fresh memory (the first of a run) / fill of its bytes",
     "BM_FirstExportPictureOfDenseSheet/40", "BM_FillExportPictureBytes/40", 0},
    {"the same export into fresh memory / fill of as many freshly allocated bytes",
     "BM_FirstExportPictureOfDenseSheet/40", "BM_FillFreshExportPictureBytes/40", 0},
};

// Passes the runs on to the console (only the summaries when there are repetitions) and keeps the
// processor time per iteration, in seconds, of every repetition by benchmark name.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    std::vector<Run> shown;
    for (const Run& run : runs) {
      const bool repeated = run.repetitions > 1;
      const bool summary = run.aggregate_name == "median" || run.aggregate_name == "cv";
      if ((run.run_type == Run::RT_Aggregate && summary) || !repeated) shown.push_back(run);
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      std::string name = run.run_name.function_name;
      if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
      seconds_[name].push_back(run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit));
    }
    if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
  }

  void print_ratios() const {
    std::printf("\nRatios to the floor (median processor time; spread = (max - min) / median over the runs):\n");
    for (const RatioLine& line : RATIOS) {
      const auto measured = seconds_.find(line.measured);
      const auto floor = seconds_.find(line.floor);
      if (measured == seconds_.end() || floor == seconds_.end()) continue;
      const double m = median(measured->second);
      const double f = median(floor->second);
      std::printf("  %-86s %6.2f", line.what, m / f);
      if (line.bound > 0)
        std::printf("  (bound %.0f: %s)", line.bound, m / f <= line.bound ? "within" : "OUTSIDE");
      std::printf("\n  %-86s %6.1f ms (spread %.0f%%) against %.1f ms (spread %.0f%%)\n", "", m * 1e3,
                  spread(measured->second) * 100, f * 1e3, spread(floor->second) * 100);
    }
  }

 private:
  static double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
  }
  static double spread(const std::vector<double>& v) {
    const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    return (*hi - *lo) / median(v);
  }
  std::map<std::string, std::vector<double>> seconds_;
};

}  // namespace

int main(int argc, char** argv) {
  veskaro::platform_init(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.print_ratios();
  benchmark::Shutdown();
  return 0;
}
