// A thousand medium property lookups across water, condensate, saturated steam, thermal oil and
// air, at pressures and temperatures spread over the tables.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/model/model.h"
#include "queries/properties.h"
#include "queries/property_tables.h"

namespace {

struct LookupInput {
  std::string pressure;
  std::string temperature;
  std::string medium;
  std::string state;
};

std::vector<LookupInput> thousand_lookups() {
  const char* media[][2] = {{"1", "5"}, {"1", "6"}, {"1", "8"}, {"3", "5"}, {"4", "9"}};
  std::vector<LookupInput> inputs;
  inputs.reserve(1000);
  for (int i = 0; i < 1000; ++i) {
    const auto& medium = media[i % 5];
    const double pressure = 1000.0 + (i * 21999.0);               // 1000 .. about 22,000,000 Pa
    const double temperature = 281.0 + (i % 200) * 1.8;           // 281 .. 639 K
    // Condensate and steam by temperature every other time.
    const bool by_temperature = (i / 5) % 2 == 1;
    inputs.push_back({by_temperature ? "" : std::to_string(pressure), std::to_string(temperature), medium[0],
                      medium[1]});
  }
  return inputs;
}

void BM_ThousandPropertyLookups(benchmark::State& state) {
  veskaro::fill_liquid_water_table();
  veskaro::fill_saturated_steam_table();
  const std::vector<LookupInput> inputs = thousand_lookups();
  for (auto _ : state) {
    for (const LookupInput& in : inputs) {
      veskaro::look_up_medium_properties(in.pressure, in.temperature, in.medium, in.state);
      benchmark::DoNotOptimize(veskaro::wk_density_prop.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(inputs.size()));
}
BENCHMARK(BM_ThousandPropertyLookups)->Unit(benchmark::kMicrosecond);

}  // namespace
