// Cost of driving: one frame with one physics step of an outdoor-sized yard (a ground plane
// and a few buildings, some of them trigger zones) in which the truck drives round in wide
// circles at speed, its four wheel rays meeting the ground every step. The outdoor missions'
// autoplay runs many of these frames.
#include <benchmark/benchmark.h>

#include <cmath>

#include <fmt/format.h>

#include "platform/core/engine.h"
#include "platform/physics/physics.h"
#include "platform/physics/vehicle_controller.h"

namespace gy {
namespace {

VehicleController& Yard(Engine& engine, int boxes) {
  VehicleController* car = nullptr;
  engine.scenes().Register("Bench", [&](Scene& s) {
    SceneObject& ground = s.CreateObject("Ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().size = {600, 1, 600};
    for (int i = 0; i < boxes; ++i) {
      // Buildings on a ring outside the circle the truck drives, every fourth a zone.
      const float a = 6.2832f * static_cast<float>(i) / static_cast<float>(boxes);
      SceneObject& b = s.CreateObject(fmt::format("Building{}", i));
      b.transform().SetPosition({150 * std::cos(a), 4, 150 * std::sin(a)});
      auto& box = b.AddComponent<BoxCollider>();
      box.size = {8, 8, 8};
      box.isTrigger = i % 4 == 3;
    }
    car = &s.CreateObject("Truck").AddComponent<VehicleController>();
  });
  engine.scenes().LoadFirstScene();
  car->canControl = true;
  // Up to speed before the measurement.
  for (int f = 0; f < 300; ++f) {
    car->SetDriverInput(1, 0.5f, 0);
    engine.Frame(0.02f);
  }
  return *car;
}

void BM_TruckDriveFrame(benchmark::State& state) {
  Engine engine;
  VehicleController& car = Yard(engine, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    car.SetDriverInput(1, 0.5f, 0);
    engine.Frame(0.02f);
  }
  benchmark::DoNotOptimize(car.transform().position());
  state.counters["speed"] = car.forwardSpeed();
  state.counters["grounded"] = car.groundedWheels();
}
BENCHMARK(BM_TruckDriveFrame)->Arg(8)->Arg(40)->Unit(benchmark::kMicrosecond);

// The same yard with the truck standing hidden: what the frame costs without it.
void BM_YardFrameWithoutTruck(benchmark::State& state) {
  Engine engine;
  VehicleController& car = Yard(engine, static_cast<int>(state.range(0)));
  car.object().SetActive(false);
  engine.Frame(0.02f);
  for (auto _ : state) engine.Frame(0.02f);
}
BENCHMARK(BM_YardFrameWithoutTruck)->Arg(8)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gy
