// Engine benchmarks: the cost of a frame against the bare work it does, a frame of turning
// objects, delayed calls and sequences in bulk, the end-of-frame preference commit, and a
// large scene switch.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/engine.h"

namespace gy {
namespace {

constexpr float kDt = 1.0f / 60;

// A typical per-frame component: a little arithmetic on its own state every frame.
class Spinner : public ComponentOf<Spinner> {
 public:
  static constexpr std::string_view kClassName = "Spinner";
  float speed = 90;
  float angle = 0;
  void OnFrame() override {
    angle += speed * dt;
    if (angle >= 360) angle -= 360;
  }
  float dt = kDt;
};

// The game's turning props (tyres, map markers, pick-ups): a turn about the object's own up
// every frame.
class Turner : public ComponentOf<Turner> {
 public:
  static constexpr std::string_view kClassName = "Turner";
  float speed = 90;
  void OnFrame() override { transform().Rotate(kUp, speed * kDt, Space::Self); }
};

class Host : public ComponentOf<Host> {
 public:
  static constexpr std::string_view kClassName = "Host";
  static void DeclareOperations(Operations<Host>& ops) { ops.Add("Tick", &Host::Tick); }
  long long ticks = 0;
  void Tick() { ++ticks; }
};

template <class Each = Spinner>
std::unique_ptr<Engine> SceneOf(int objects) {
  auto engine = std::make_unique<Engine>();
  engine->scenes().Register("Bench", [objects](Scene& s) {
    for (int i = 0; i < objects; ++i) s.CreateObject("Spinner" + std::to_string(i)).AddComponent<Each>();
    s.CreateObject("Host").AddComponent<Host>();
  });
  engine->scenes().LoadFirstScene();
  engine->Frame(kDt);  // everything has started
  return engine;
}

void BM_FrameOfScene(benchmark::State& state) {
  auto engine = SceneOf(static_cast<int>(state.range(0)));
  for (auto _ : state) engine->Frame(kDt);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameOfScene)->Arg(10000);

// The same frame when every object turns: the transform's cost shows against the one above.
void BM_FrameOfTurningScene(benchmark::State& state) {
  auto engine = SceneOf<Turner>(static_cast<int>(state.range(0)));
  for (auto _ : state) engine->Frame(kDt);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameOfTurningScene)->Arg(10000);

// The same components' OnFrame called from a plain loop: what a frame costs at the least.
void BM_BareFrameLoop(benchmark::State& state) {
  auto engine = SceneOf(static_cast<int>(state.range(0)));
  std::vector<Component*> all;
  for (Spinner* s : engine->FindComponents<Spinner>()) all.push_back(s);
  for (auto _ : state) {
    for (Component* c : all) c->OnFrame();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BareFrameLoop)->Arg(10000);

// 100,000 delayed calls spread over one second, scheduled and run to the last.
void BM_DelayedCalls(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = SceneOf(0);
    Host& host = *engine->FindComponent<Host>();
    state.ResumeTiming();
    for (int i = 0; i < n; ++i) host.CallLater("Tick", static_cast<float>(i % 60) * kDt);
    while (host.ticks < n) engine->Frame(kDt);
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_DelayedCalls)->Arg(100000)->Unit(benchmark::kMillisecond);

// 100,000 sequences, each waiting some game time and then a frame, started and run to
// their end.
Sequence Waiting(double seconds, long long& done) {
  co_await WaitSeconds(seconds);
  co_await WaitFrame();
  ++done;
}

void BM_Sequences(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = SceneOf(0);
    Host& host = *engine->FindComponent<Host>();
    long long done = 0;
    state.ResumeTiming();
    for (int i = 0; i < n; ++i) host.StartSequence(Waiting(static_cast<double>(i % 60) * kDt, done));
    while (done < n) engine->Frame(kDt);
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Sequences)->Arg(100000)->Unit(benchmark::kMillisecond);

// The commit at the end of a frame, with this many keys changed since the last one, into a
// real store file.
void BM_PreferenceCommit(benchmark::State& state) {
  std::string dir = (std::filesystem::temp_directory_path() / "gearyard-bench-XXXXXX").string();
  if (mkdtemp(dir.data()) == nullptr) {
    state.SkipWithError("mkdtemp failed");
    return;
  }
  {
    EngineConfig config;
    config.dataDir = dir;
    Engine engine(config);
    PreferenceStore& prefs = engine.prefs();
    const int keys = static_cast<int>(state.range(0));
    std::vector<std::string> names;
    for (int k = 0; k < keys; ++k) names.push_back("key" + std::to_string(k));
    int value = 0;
    for (auto _ : state) {
      state.PauseTiming();
      ++value;
      for (const std::string& k : names) prefs.SetInt(k, value);
      state.ResumeTiming();
      if (!prefs.Commit()) state.SkipWithError("commit failed");
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PreferenceCommit)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

// Loading a scene over one of 10,000 objects: the old scene's teardown and the new build.
void BM_SceneSwitch(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto engine = std::make_unique<Engine>();
  for (const char* name : {"A", "B"}) {
    engine->scenes().Register(name, [n](Scene& s) {
      for (int i = 0; i < n; ++i) {
        SceneObject& o = s.CreateObject("Spinner");
        o.AddComponent<Spinner>();
        o.AddComponent<Host>().CallRepeating("Tick", 1, 1);
      }
    });
  }
  engine->scenes().LoadFirstScene();
  int next = 1;
  for (auto _ : state) {
    engine->scenes().LoadScene(next);
    engine->Frame(kDt);
    next = 1 - next;
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SceneSwitch)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gy
