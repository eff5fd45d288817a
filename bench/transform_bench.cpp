// Transform benchmarks: one Rotate call on its own, about the object's own axes, the world's
// and an arbitrary axis, on a root object and on a child of a turned parent (a world turn
// then goes through the parent chain).
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"

namespace gy {
namespace {

struct Turning {
  Engine engine;
  SceneObject* root = nullptr;
  SceneObject* child = nullptr;
  Turning() {
    engine.scenes().Register("Bench", [this](Scene& s) {
      root = &s.CreateObject("Root");
      child = &s.CreateObject("Child");
      root->transform().SetEulerAngles({10, 20, 30});
      child->SetParent(root);
      child->transform().SetLocalEulerAngles({5, 40, 0});
    });
    engine.scenes().LoadFirstScene();
  }
  Transform& target(bool parented) { return (parented ? child : root)->transform(); }
};

// range(0): 0 on a root object, 1 on a child of a turned parent.
template <Space kSpace>
void BM_RotateAboutUp(benchmark::State& state) {
  Turning t;
  Transform& tr = t.target(state.range(0) != 0);
  for (auto _ : state) {
    tr.Rotate(kUp, 0.75f, kSpace);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(tr.localRotation());
}
BENCHMARK(BM_RotateAboutUp<Space::Self>)->Name("BM_RotateSelfUp")->Arg(0)->Arg(1);
BENCHMARK(BM_RotateAboutUp<Space::World>)->Name("BM_RotateWorldUp")->Arg(0)->Arg(1);

void BM_RotateAnyAxis(benchmark::State& state) {
  Turning t;
  Transform& tr = t.target(false);
  const Vector3 axis = glm::normalize(Vector3(1, 2, 3));
  for (auto _ : state) {
    tr.Rotate(axis, 0.75f, Space::Self);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(tr.localRotation());
}
BENCHMARK(BM_RotateAnyAxis);

void BM_RotateEuler(benchmark::State& state) {
  Turning t;
  Transform& tr = t.target(false);
  for (auto _ : state) {
    tr.Rotate(Vector3(0.25f, 0.75f, 0.5f), Space::Self);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(tr.localRotation());
}
BENCHMARK(BM_RotateEuler);

}  // namespace
}  // namespace gy
