// Cost of reading a cross-promotion descriptor on the main thread: a long list of apps, and
// a list carrying one huge text, as a hostile or careless descriptor might. The response limit
// (8 MiB) bounds both; these figures say what the frame that parses one pays.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/base/log.h"
#include "promo/cross_promo_descriptor.h"

namespace gy {
namespace {

std::string ManyApps(int count) {
  std::string text = "{\"Version\":3,\"AppsList-Android\":[";
  for (int i = 0; i < count; ++i) {
    if (i) text += ",";
    text += "{\"AppTitle\":\"App number " + std::to_string(i) + "\",\"IconUrl\":\"https://cdn.example.com/icons/" +
            std::to_string(i) + ".png\",\"Id\":\"com.example.app" + std::to_string(i) + "\"}";
  }
  return text + "]}";
}

void BM_ParseManyApps(benchmark::State& state) {
  const std::string text = ManyApps(static_cast<int>(state.range(0)));
  Log log;
  for (auto _ : state) benchmark::DoNotOptimize(parseResponse(text, log, "SelfCrossPromo: "));
  state.SetBytesProcessed(static_cast<long long>(state.iterations() * text.size()));
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseManyApps)->Arg(100)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_ParseHugeTitle(benchmark::State& state) {
  const std::string text = "{\"Version\":3,\"AppsList-Android\":[{\"AppTitle\":\"" +
                           std::string(static_cast<std::size_t>(state.range(0)), 'x') + "\",\"Id\":\"a\"}]}";
  Log log;
  for (auto _ : state) benchmark::DoNotOptimize(parseResponse(text, log, "SelfCrossPromo: "));
  state.SetBytesProcessed(static_cast<long long>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseHugeTitle)->Arg(1 << 20)->Arg(8 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gy
