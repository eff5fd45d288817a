// Cost of walking: one frame with one physics step of a garage-sized scene (walls, racks,
// trigger zones) in which a character walks round and round, sweeping its capsule against
// the racks and sliding along them. The crane missions' autoplay runs many of these frames.
#include <benchmark/benchmark.h>

#include <cmath>

#include <fmt/format.h>

#include "platform/core/engine.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"

namespace gy {
namespace {

void BM_CharacterWalkFrame(benchmark::State& state) {
  Engine engine;
  const int racks = static_cast<int>(state.range(0));
  CharacterController* walker = nullptr;
  engine.scenes().Register("Bench", [&](Scene& s) {
    SceneObject& floor = s.CreateObject("Floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().size = {30, 1, 22};
    for (int i = 0; i < racks; ++i) {
      // Racks and, beside each, a trigger zone of a pick point.
      const float x = -12.0f + 24.0f * static_cast<float>(i % 10) / 9.0f;
      const float z = i / 10 % 2 == 0 ? 8.5f - static_cast<float>(i / 20) : -8.5f + static_cast<float>(i / 20);
      SceneObject& rack = s.CreateObject(fmt::format("Rack{}", i));
      rack.transform().SetPosition({x, 1, z});
      rack.AddComponent<BoxCollider>().size = {1.2f, 2, 0.6f};
      SceneObject& zone = s.CreateObject(fmt::format("Zone{}", i));
      zone.transform().SetPosition({x, 1, z + (z > 0 ? -1.0f : 1.0f)});
      auto& box = zone.AddComponent<BoxCollider>();
      box.size = {1.2f, 2, 1.2f};
      box.isTrigger = true;
    }
    walker = &s.CreateObject("Character").AddComponent<CharacterController>();
    walker->moveSpeedMultiplier = 1;  // 5 m/s: round the garage and into the racks
  });
  engine.scenes().LoadFirstScene();
  engine.Frame(0);
  int frame = 0;
  for (auto _ : state) {
    const float a = 0.01f * static_cast<float>(frame++);
    walker->SetMoveInput({std::cos(a), std::sin(a)});
    engine.Frame(0.02f);
  }
  benchmark::DoNotOptimize(walker->transform().position());
  state.counters["colliders"] = 2 * racks + 2;
}
BENCHMARK(BM_CharacterWalkFrame)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gy
