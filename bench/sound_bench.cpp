// Sound benchmarks: making each synthesised clip (done once, as the game opens its sound)
// and mixing one device buffer of 1024 frames with a given number of looping voices, the
// limiter included (done on the audio thread every 23 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/clip_synth.h"
#include "platform/desktop/sound_mixer.h"

namespace gy {
namespace {

void BM_SynthesizeClip(benchmark::State& state) {
  const std::string clip = desktop::DesignedClips()[static_cast<std::size_t>(state.range(0))];
  for (auto _ : state) benchmark::DoNotOptimize(desktop::SynthesizeClip(clip));
  state.SetLabel(clip);
}
BENCHMARK(BM_SynthesizeClip)->DenseRange(0, static_cast<int>(desktop::DesignedClips().size()) - 1)->Unit(benchmark::kMillisecond);

// range(0): the voices sounding, each at its own rate, as the engine, squeal and music do.
void BM_MixBuffer(benchmark::State& state) {
  desktop::SoundMixer mixer(desktop::kSampleRate);
  const auto clip = std::make_shared<const std::vector<std::int16_t>>(desktop::SynthesizeClip("engine_load"));
  for (int i = 0; i < state.range(0); ++i) mixer.Start(clip, 0.2f, 0.8f + 0.1f * static_cast<float>(i), true);
  std::vector<std::int16_t> buffer(2048);
  for (auto _ : state) {
    mixer.Mix(buffer.data(), 1024);
    benchmark::DoNotOptimize(buffer.data());
  }
}
BENCHMARK(BM_MixBuffer)->Arg(0)->Arg(4)->Arg(12)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gy
