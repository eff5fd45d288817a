// Cost of the collision world: one physics step of a scene of many colliders (static ones
// with kinematic movers sweeping through triggers, and a pile of dynamic boxes), and one
// downward ray test among them.
#include <benchmark/benchmark.h>

#include <string>

#include <fmt/format.h>

#include "platform/core/engine.h"
#include "platform/physics/physics.h"

namespace gy {
namespace {

// `count` colliders on a grid: every fourth a trigger; `movers` kinematic boxes among them.
void BuildGrid(Engine& engine, int count, int movers) {
  engine.scenes().Register("Bench", [count, movers](Scene& s) {
    int n = 0;
    for (int i = 0; n < count; ++i) {
      SceneObject& o = s.CreateObject(fmt::format("C{}", n));
      // Rows of 32 boxes stand two units apart, leaving a unit gap between neighbours: number 36
      // is at x 8, z 2. As 32 is a multiple of four, the triggers fall in the same columns of
      // every row.
      o.transform().SetPosition({2.0f * (i % 32), 0, 2.0f * (i / 32)});
      auto& box = o.AddComponent<BoxCollider>();
      box.size = {1, 1, 1};
      box.isTrigger = i % 4 == 0;
      ++n;
    }
    for (int m = 0; m < movers; ++m) {
      SceneObject& o = s.CreateObject(fmt::format("M{}", m));
      // Mover m starts on the centre line of row m. With 100 boxes only rows 0 to 3 exist, so
      // movers 4 and up meet no box.
      o.transform().SetPosition({0, 0, 2.0f * m});
      o.AddComponent<Rigidbody>().isKinematic = true;
      o.AddComponent<SphereCollider>().radius = 0.6f;
    }
  });
  engine.scenes().LoadFirstScene();
  engine.Frame(0);
}

void BM_StepStaticAndKinematic(benchmark::State& state) {
  Engine engine;
  const int count = static_cast<int>(state.range(0));
  BuildGrid(engine, count, 16);
  std::vector<Transform*> movers;
  // Looked up once, so the searches by name stay out of the timed loop; the names and the 16 must
  // match what BuildGrid was given.
  for (int m = 0; m < 16; ++m) movers.push_back(&engine.Find(fmt::format("M{}", m))->transform());
  float x = 0;
  std::size_t contacts = 0;
  for (auto _ : state) {
    x += 0.1f;
    // The last column is at x 62, so a mover crosses its whole row, in some 640 steps, before it
    // jumps back.
    if (x > 64) x = 0;
    for (Transform* t : movers) t->SetPosition({x, 0, t->position().z});
    contacts += engine.physics().Step(0.02f).size();
  }
  benchmark::DoNotOptimize(contacts);
  state.counters["colliders"] = count + 16;
}
BENCHMARK(BM_StepStaticAndKinematic)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_StepDynamicPile(benchmark::State& state) {
  Engine engine;
  const int count = static_cast<int>(state.range(0));
  engine.scenes().Register("Bench", [count](Scene& s) {
    s.CreateObject("Ground").AddComponent<BoxCollider>().size = {100, 1, 100};
    for (int i = 0; i < count; ++i) {
      SceneObject& o = s.CreateObject(fmt::format("B{}", i));
      // Layers of ten by ten, each box straight above one of the layer below: number 234 starts at
      // x 6, y 3.2, z 4.5.
      o.transform().SetPosition({1.5f * (i % 10), 1.0f + 1.1f * (i / 100), 1.5f * ((i / 10) % 10)});
      o.AddComponent<Rigidbody>();
      o.AddComponent<BoxCollider>();
    }
  });
  engine.scenes().LoadFirstScene();
  engine.Frame(0);
  for (int i = 0; i < 100; ++i) engine.physics().Step(0.02f);  // let the pile settle
  for (auto _ : state) benchmark::DoNotOptimize(engine.physics().Step(0.02f));
  state.counters["bodies"] = count;
}
BENCHMARK(BM_StepDynamicPile)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_RaycastDown(benchmark::State& state) {
  Engine engine;
  BuildGrid(engine, static_cast<int>(state.range(0)), 0);
  engine.physics().Step(0.02f);
  RaycastHit hit;
  int hits = 0;
  float x = 0;
  for (auto _ : state) {
    // The ray walks along the third row (z 4), which even the 100-box grid fills, and lands now on
    // a box, now in a gap: x 0.37 is over the first box, 0.74 beside it.
    x = x > 60 ? 0 : x + 0.37f;
    hits += Raycast(engine, {x, 10, 4}, {0, -1, 0}, hit) ? 1 : 0;
  }
  benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_RaycastDown)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gy
