// Headless autoplay: a whole level played by the autopilot with a player's inputs only, from
// the scene's load to its completion panel, at the driver's 1/60 s frames: a crane level of
// the garage, and an outdoor level with the truck's vehicle physics on the map (the walks,
// both drives, the shop). The counter
// is game seconds per wall second: how many times faster than real time a headless run plays
// (what bounds the suite's end-to-end tests and a campaign's playability check).
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "app/driver/automation_driver.h"
#include "app/autopilot/autopilot_commands.h"
#include "core/pref_keys.h"
#include "platform/core/engine.h"
#include "scenes/scene_registry.h"

namespace gy {
namespace {

void Autoplay(benchmark::State& state, int level, const char* scene) {
  double gameSeconds = 0;
  long long frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // No data directory (the store in memory) and the desktop platform (no ad SDKs): only
    // the mission itself is measured. The splash sets up the services the HUD reaches.
    EngineConfig config;
    config.platform = DevicePlatform::Desktop;
    auto engine = std::make_unique<Engine>(config);
    RegisterGameScenes(engine->scenes());
    engine->scenes().LoadFirstScene();
    engine->RunFrames(2);
    keys::LevelNo.Write(engine->prefs(), level);
    keys::UnlockLevel.Write(engine->prefs(), level);
    keys::coins.Write(engine->prefs(), 3000);  // what the menu's first run pays
    engine->scenes().LoadScene(scene);
    engine->RunFrames(1);
    AutomationDriver driver(*engine);
    AddAutopilotCommands(driver, *engine);
    const double start = engine->clock().gameSeconds;
    const long long startFrame = engine->clock().frameCount;
    state.ResumeTiming();

    const std::string reply = driver.Execute("autopilot");

    state.PauseTiming();
    if (reply.find("\"outcome\":\"completed\"") == std::string::npos) {
      state.SkipWithError(reply.c_str());
      break;
    }
    gameSeconds += engine->clock().gameSeconds - start;
    frames += engine->clock().frameCount - startFrame;
    engine.reset();
    state.ResumeTiming();
  }
  state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
void BM_AutoplayCraneLevel(benchmark::State& state) { Autoplay(state, static_cast<int>(state.range(0)), "garage_scene"); }
// Level 1 (four carry jobs) and level 4 (a carry job and the crane).
BENCHMARK(BM_AutoplayCraneLevel)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first run's 3000 coins buy the five parts: on the desktop no video is shown.
void BM_AutoplayOutdoorLevel(benchmark::State& state) { Autoplay(state, static_cast<int>(state.range(0)), "OutdoorEnv"); }
BENCHMARK(BM_AutoplayOutdoorLevel)->Arg(2)->Arg(13)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace gy
