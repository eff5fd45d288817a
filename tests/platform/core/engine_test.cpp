/*
 * Drives an Engine frame by frame and checks which callbacks run, in what order, and how the clock
 * moves. Most tests load a small scene whose scripts write to a journal or a counter, run some
 * frames, then compare the record. Creation steps run while the scene loads, start steps in the
 * next frame, and destruction at a frame's end. Errors thrown from callbacks must end up in the
 * log without stopping later frames.
 */
#include "platform/core/engine.h"
#include "platform/base/list.h"

#include <gtest/gtest.h>

#include "platform/engine_fixture.h"

#include <cmath>
#include <limits>

namespace gy {
namespace {

using test::Recorder;

// Hello scene: a scene is a builder; the engine creates it, starts it, and runs its frames.
TEST(EngineTest, HelloScene) {
  Engine engine;
  std::vector<std::string> journal;
  test::LoadTestScene(engine, [&](Scene& scene) {
    SceneObject& a = scene.CreateObject("A");
    auto& ra = a.AddComponent<Recorder>();
    ra.journal = &journal;
    ra.label = "a";
    SceneObject& b = scene.CreateObject("B");
    auto& rb = b.AddComponent<Recorder>();
    rb.journal = &journal;
    rb.label = "b";
  });
  // Every creation step of the scene runs before any start step.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.OnCreate", "a.OnEnable", "b.OnCreate", "b.OnEnable"}));
  engine.Frame(1.0f / 60);
  // Four entries from loading plus one OnStart for each object. Frame callbacks add nothing, as
  // logUpdates is left unset.
  EXPECT_EQ(journal.size(), 6u);
  EXPECT_EQ(journal[4], "a.OnStart");
  EXPECT_EQ(journal[5], "b.OnStart");
  EXPECT_EQ(engine.clock().frameCount, 1);
}

TEST(EngineTest, InactiveObjectIsCreatedWhenFirstShown) {
  Engine engine;
  std::vector<std::string> journal;
  SceneObject* hidden = nullptr;
  test::LoadTestScene(engine, [&](Scene& scene) {
    hidden = &scene.CreateObject("Truck");
    auto& r = hidden->AddComponent<Recorder>();
    r.journal = &journal;
    r.label = "truck";
    // Hidden inside the builder, before the scene's creation steps run, so OnCreate waits for the
    // first SetActive(true).
    hidden->SetActive(false);
  });
  engine.RunFrames(3);
  EXPECT_TRUE(journal.empty());
  hidden->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"truck.OnCreate", "truck.OnEnable"}));
  engine.Frame(1.0f / 60);
  EXPECT_EQ(journal.back(), "truck.OnStart");
  hidden->SetActive(false);
  EXPECT_EQ(journal.back(), "truck.OnDisable");
  hidden->SetActive(true);
  EXPECT_EQ(journal.back(), "truck.OnEnable");  // OnCreate and OnStart run once only
  engine.Frame(1.0f / 60);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "truck.OnStart"), 1);
}

// The plain Recorder is made first, so scene order alone would put "late" ahead. The order
// declared by EarlyRecorder's class wins in both the start and the frame phase.
TEST(EngineTest, ExecutionOrderIsDeclaredPerClassAndTiesKeepSceneOrder) {
  Engine engine;
  std::vector<std::string> journal;
  test::LoadTestScene(engine, [&](Scene& scene) {
    auto& r = scene.CreateObject("First").AddComponent<Recorder>();
    r.journal = &journal;
    r.label = "late";
    r.logUpdates = true;
    scene.CreateObject("Second").AddComponent<test::EarlyRecorder>().journal = &journal;
  });
  // Drops the creation entries, leaving only what the frame adds.
  journal.clear();
  engine.Frame(1.0f / 60);
  EXPECT_EQ(journal, (std::vector<std::string>{"early.OnStart", "late.OnStart", "early.OnFrame", "late.OnFrame"}));
}

// Fails in every frame by reading past the end of its list. The count goes up before the throw, so
// it includes the failed calls. kClassName is the name that the log line begins with.
class Thrower : public ComponentOf<Thrower> {
 public:
  static constexpr std::string_view kClassName = "Magnit";
  List<int> parts;
  int updates = 0;
  void OnFrame() override {
    ++updates;
    (void)parts[43];
  }
};

TEST(EngineTest, ErrorsAreCaughtAtTheCallbackBoundaryAndTheGameGoesOn) {
  Engine engine;
  Thrower* t = nullptr;
  Ref<SceneObject> gone;
  test::LoadTestScene(engine, [&](Scene& scene) {
    t = &scene.CreateObject("Crane").AddComponent<Thrower>();
    t->parts = List<int>(std::vector<int>(42, 0)).Named("GaragePart");
    gone = &scene.CreateObject("Gone");
  });
  engine.RunFrames(2);
  // Two failed updates show that a script which throws is still called in the next frame.
  EXPECT_EQ(t->updates, 2);
  ASSERT_GE(engine.log().CountErrors(), 2);
  EXPECT_TRUE(engine.log().Contains("Magnit.OnFrame: GaragePart[43] out of range (42 entries)"));

  engine.Destroy(*gone);
  EXPECT_TRUE(static_cast<bool>(gone));  // destroy takes effect at the end of the frame
  engine.Frame(1.0f / 60);
  EXPECT_FALSE(static_cast<bool>(gone));
  EXPECT_THROW((void)gone->name(), MissingReferenceError);
}

}  // namespace
}  // namespace gy

namespace gy {
namespace {

using test::kFrame;
using test::Script;

TEST(EngineTest, OneFrameRunsItsPhasesInTheDocumentedOrder) {
  Engine engine;
  Script& s = test::ScriptHost(engine);
  std::vector<std::string> order;
  // Keeps the first frame, which gets the script past its start, out of the record.
  bool armed = false;
  engine.AddTicker([&](double) { if (armed) order.push_back("services"); });
  s.onPhysicsStep = [&](Script&) { if (armed) order.push_back("physics"); };
  s.onFrame = [&](Script&) { if (armed) order.push_back("frame"); };
  s.onAfterFrame = [&](Script&) { if (armed) order.push_back("after frame"); };
  s.tick = [&](Script&) { order.push_back("calls"); };
  s.onDestroyed = [&](Script&) { order.push_back("end of frame"); };
  engine.Frame(kFrame);
  // The vector comes in as a parameter because the coroutine's frame keeps its parameters. A
  // capture would live in the temporary lambda, which is gone by the time the sequence resumes.
  s.StartSequence([](std::vector<std::string>& o) -> Sequence {
    co_await WaitFrame();
    o.push_back("sequences");
  }(order));
  s.CallLater("Tick", 0);
  // Destroyed before the frame, yet all its callbacks still run in it, because the object only
  // goes at the end.
  engine.Destroy(s.object());
  armed = true;
  // 0.02 s is the length of one physics step, so the physics phase is sure to come up in this
  // frame.
  engine.Frame(0.02f);
  EXPECT_EQ(order, (std::vector<std::string>{"services", "physics", "frame", "sequences", "calls", "after frame",
                                             "end of frame"}));
}

TEST(EngineTest, ErrorsInEveryKindOfCallbackAreOneLineAndTheGameGoesOn) {
  Engine engine;
  Script& s = test::ScriptHost(engine);
  auto fail = [](const char* what) { return [what](Script&) { throw EngineError(what); }; };
  s.onStart = fail("in start");
  s.onFrame = fail("in frame");
  s.onAfterFrame = fail("in after frame");
  s.onPhysicsStep = fail("in physics step");
  s.tick = fail("in a delayed call");
  s.run = [](Script&) -> Sequence { co_await WaitFrame(); throw EngineError("in a sequence"); };
  s.CallLater("Tick", 0);
  s.StartSequence(std::string("Run"));
  engine.AddTicker([](double) { throw std::runtime_error("in a service"); });
  // An int is not a std::exception and has no message, so the log says "unknown error".
  engine.Post([] { throw 42; });
  engine.Frame(0.02f);
  engine.Frame(kFrame);
  // The first frame gives eight lines, one from each source. The second repeats only the ticker,
  // OnFrame and OnAfterFrame: the start, the posted event, the sequence and the delayed call are
  // spent, and the shorter frame does not complete another physics step.
  EXPECT_EQ(test::Errors(engine.log()),
            (std::vector<std::string>{"ticker: in a service", "main-thread event: unknown error", "Script.OnStart: in start",
                                      "Script.OnPhysicsStep: in physics step", "Script.OnFrame: in frame",
                                      "Script.Run: in a sequence", "Script.Tick: in a delayed call",
                                      "Script.OnAfterFrame: in after frame", "ticker: in a service",
                                      "Script.OnFrame: in frame", "Script.OnAfterFrame: in after frame"}));
  EXPECT_EQ(engine.clock().frameCount, 2);
}

TEST(EngineTest, TimeScaleZeroStopsGameTimeAndPhysicsButNotFrames) {
  Engine engine;
  Script& s = test::ScriptHost(engine);
  int fixed = 0;
  s.onPhysicsStep = [&](Script&) { ++fixed; };
  engine.RunFor(1.0, 0.01f);
  // One second in steps of 0.02 s makes 50, though it is fed as 100 frames of 0.01 s.
  EXPECT_EQ(fixed, 50);
  EXPECT_EQ(engine.clock().physicsSteps, 50);
  EXPECT_NEAR(engine.clock().physicsSeconds, 1.0, 1e-6);
  engine.clock().timeScale = 0;
  engine.RunFor(1.0, 0.01f);
  EXPECT_EQ(fixed, 50);
  EXPECT_NEAR(engine.clock().gameSeconds, 1.0, 1e-5);
  EXPECT_NEAR(engine.clock().unscaledSeconds, 2.0, 1e-5);
  EXPECT_EQ(engine.clock().frameCount, 200);
  EXPECT_EQ(engine.clock().frameSeconds, 0.0f);
  // A long frame is capped, and so are the physics steps that catch up with it.
  engine.clock().timeScale = 1;
  engine.Frame(5.0f);
  EXPECT_NEAR(engine.clock().frameSeconds, engine.clock().maxFrameSeconds, 1e-6);
  // 16 steps on top of the 50, about 0.32 s of game time. Uncapped, 5 s would owe 250.
  EXPECT_EQ(fixed, 66);
  // Frame times that are not times at all count as none.
  for (float bad : {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    // A single NaN or infinity added to the running total would spoil it for good, so the total
    // must not move at all.
    const double before = engine.clock().unscaledSeconds;
    engine.Frame(bad);
    EXPECT_EQ(engine.clock().unscaledSeconds, before);
  }
  // Frames of zero length would never add up to the second asked for.
  EXPECT_THROW(engine.RunFor(1.0, 0.0f), EngineError);
}

TEST(EngineTest, WhileTheApplicationIsPausedNoGameFrameAdvances) {
  Engine engine;
  Script& s = test::ScriptHost(engine);
  std::vector<std::string> seen;
  int updates = 0;
  s.onFrame = [&](Script&) { ++updates; };
  engine.Frame(kFrame);
  engine.SetAppPaused(true);
  int ticks = 0;
  engine.AddTicker([&](double) { ++ticks; });
  engine.RunFrames(5);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(ticks, 5);
  EXPECT_EQ(engine.clock().frameCount, 1);
  // Real time counts all six frames, the five paused ones included, while frameCount stays at 1.
  // Tickers also go on during the pause.
  EXPECT_NEAR(engine.clock().realSeconds, 6 * kFrame, 1e-6);
  engine.SetAppPaused(false);
  engine.Frame(kFrame);
  EXPECT_EQ(updates, 2);
}

TEST(EngineTest, ATickerRemovedByAnotherTickerDoesNotRunAgain) {
  Engine engine;
  int b = 0;
  int idB = 0;
  // Reads idB only when it runs, by which time the next line has filled it in. The second ticker
  // is already registered when this one removes it, so it must be skipped within the same pass.
  engine.AddTicker([&](double) { engine.RemoveTicker(idB); });
  idB = engine.AddTicker([&](double) { ++b; });
  engine.RunFrames(3);
  EXPECT_EQ(b, 0);
}

TEST(EngineTest, ATickerAddedByAnotherTickerRunsFromTheNextFrame) {
  Engine engine;
  std::vector<long long> added;  // the frames the added ticker ran in, by the time it saw
  bool first = true;
  engine.AddTicker([&](double) {
    // std::exchange hands back the old value, so the inner ticker is added once and not in every
    // frame.
    if (!std::exchange(first, false)) return;
    // Dividing the time by kFrame gives the frame's number, and rounding absorbs the
    // floating-point error: 2 * kFrame reads as 2.
    engine.AddTicker([&](double realTime) { added.push_back(std::lround(realTime / kFrame)); }, "added");
  });
  engine.Frame(kFrame);
  EXPECT_TRUE(added.empty());
  engine.RunFrames(2);
  EXPECT_EQ(added, (std::vector<long long>{2, 3}));
}

TEST(EngineTest, AnObjectDestroyedByAnotherObjectsDestroyCallbackGoesInTheSameFrame) {
  Engine engine;
  std::vector<std::string> journal;
  Ref<SceneObject> crane, magnet, hook;
  test::LoadTestScene(engine, [&](Scene& scene) {
    crane = &scene.CreateObject("Crane");
    magnet = &scene.CreateObject("Magnet");
    hook = &scene.CreateObject("Hook");
    // Each one's OnDestroyed takes the next one with it.
    const std::vector<std::pair<Ref<SceneObject>, Ref<SceneObject>>> chain{{crane, magnet}, {magnet, hook}};
    for (const auto& [from, to] : chain) {
      auto& s = from->AddComponent<Script>();
      // next is a copy of the reference, since chain is local to the builder and gone when the
      // callback runs.
      s.onDestroyed = [&journal, next = to](Script& self) {
        journal.push_back(self.object().name() + ".OnDestroyed");
        // Called while the engine is already destroying objects at the end of the frame, so the
        // new request has to be taken up in that same pass.
        self.engine().Destroy(next.Get());
      };
    }
    hook->AddComponent<Script>().onDestroyed = [&journal](Script&) { journal.push_back("Hook.OnDestroyed"); };
  });
  engine.Frame(kFrame);
  engine.Destroy(crane.Get());
  engine.Frame(kFrame);
  EXPECT_EQ(journal, (std::vector<std::string>{"Crane.OnDestroyed", "Magnet.OnDestroyed", "Hook.OnDestroyed"}));
  EXPECT_FALSE(crane);
  EXPECT_FALSE(magnet);
  EXPECT_FALSE(hook);
  // One frame after the single Destroy call clears the whole chain; nothing is left over for a
  // later frame.
  EXPECT_TRUE(engine.AllObjects().empty());
}

}  // namespace
}  // namespace gy
