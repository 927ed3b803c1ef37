// Entry of the benchmark program: the platform layer needs its application object first.
#include <benchmark/benchmark.h>

#include "platform/platform.h"

int main(int argc, char** argv) {
  veskaro::platform_init(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
