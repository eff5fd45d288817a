// Cost of a frame of the real outdoor map ("OutdoorEnv", level 2): the walking stage, and the
// truck driving round at speed among the map's buildings, zones and fence, its wheel rays on
// the ground every physics step. The outdoor missions' autoplay runs many of these frames.
#include <benchmark/benchmark.h>

#include "core/pref_keys.h"
#include "core/scene_names.h"
#include "outdoor/out_door_manager.h"
#include "outdoor/outdoor_data.h"
#include "platform/core/engine.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/sdk/driving_controls.h"
#include "scenes/scene_registry.h"

namespace gy {
namespace {

constexpr float kDt = 1.0f / 60;

// Level 2, past its tutorial; the engines below keep the saves in memory and run on the
// desktop, where no ad covers the mission.
void Open(Engine& engine) {
  keys::LevelNo.Write(engine.prefs(), 2);
  keys::onetimegameplay1.Write(engine.prefs(), 1);
  OpenThroughSplash(engine, kOutdoorScene, kDt);
}

void BM_OutdoorWalkingFrame(benchmark::State& state) {
  Engine engine(EngineConfig{.dataDir = {}, .platform = DevicePlatform::Desktop});
  Open(engine);
  for (auto _ : state) engine.Frame(kDt);
}
BENCHMARK(BM_OutdoorWalkingFrame)->Unit(benchmark::kMicrosecond);

void BM_OutdoorDrivingFrame(benchmark::State& state) {
  Engine engine(EngineConfig{.dataDir = {}, .platform = DevicePlatform::Desktop});
  Open(engine);
  OutDoorManager& m = *OutDoorManager::instance;
  m.TP->transform().SetPosition(OutdoorData::Of(engine).truckPick.position);
  engine.RunFor(3.2, kDt);
  VehicleController& truck = m.OriginalCar->RequireComponent<VehicleController>();
  // Out onto the open ground north of the roads, the pedal and the wheel held as a player
  // holds them, up to speed in a circle.
  m.OriginalCar->transform().SetPosition({-54, 0, 80});
  DrivingControls& pedals = *engine.FindComponent<DrivingControls>();
  pedals.ThrottleDown();
  pedals.RightDown();
  engine.RunFrames(300, kDt);
  for (auto _ : state) engine.Frame(kDt);
  state.counters["speed"] = truck.forwardSpeed();
  state.counters["grounded"] = truck.groundedWheels();
}
BENCHMARK(BM_OutdoorDrivingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gy
