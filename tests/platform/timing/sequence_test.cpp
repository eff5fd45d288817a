#include "platform/timing/sequence.h"

#include <gtest/gtest.h>

#include "platform/engine_fixture.h"
#include "platform/base/list.h"

namespace gy {
namespace {

using test::kFrame;
using test::Script;

// Records the frame on which each step of a sequence ran.
struct Steps {
  std::vector<std::string> seen;
  void Mark(Engine& e, const std::string& what) { seen.push_back(what + "@" + std::to_string(e.clock().frameCount)); }
};

TEST(SequenceTest, RunsAtOnceToItsFirstWaitThenResumesOncePerFrame) {
  Engine engine;
  Script& s = test::ScriptHost(engine);
  Steps steps;
  engine.Frame(kFrame);  // frame 1
  SequenceHandle h = s.StartSequence([](Engine& e, Steps& st) -> Sequence {
    st.Mark(e, "a");
    co_await WaitFrame();
    st.Mark(e, "b");
    co_await WaitFrame();
    st.Mark(e, "c");
  }(engine, steps));
  EXPECT_EQ(steps.seen, (std::vector<std::string>{"a@1"}));
  EXPECT_TRUE(h.IsRunning());
  engine.RunFrames(3);
  EXPECT_EQ(steps.seen, (std::vector<std::string>{"a@1", "b@2", "c@3"}));
  EXPECT_FALSE(h.IsRunning());
}

TEST(SequenceTest, WaitsOfEveryKind) {
  Engine engine;
  Script& s = test::ScriptHost(engine);
  Steps steps;
  bool flag = false;
  SequenceHandle inner;
  s.StartSequence([](Engine& e, Steps& st, bool& flag, Script& s, SequenceHandle& inner) -> Sequence {
    co_await WaitSeconds(0.5);
    st.Mark(e, "seconds");
    co_await WaitUntil([&] { return flag; });
    st.Mark(e, "until");
    inner = s.StartSequence([](Engine& e, Steps& st) -> Sequence {
      co_await WaitSeconds(0.25);
      st.Mark(e, "inner");
    }(e, st));
    co_await inner;
    st.Mark(e, "after inner");
  }(engine, steps, flag, s, inner));
  // 0.5 s at 60 fps is due at frame 30 (time 0.5).
  engine.RunFrames(29);
  EXPECT_TRUE(steps.seen.empty());
  engine.RunFrames(1);
  EXPECT_EQ(steps.seen, (std::vector<std::string>{"seconds@30"}));
  engine.RunFrames(10);
  EXPECT_EQ(steps.seen.size(), 1u);
  flag = true;
  engine.Frame(kFrame);
  EXPECT_EQ(steps.seen.back(), "until@41");
  engine.RunFrames(16);
  ASSERT_EQ(steps.seen.size(), 4u);
  EXPECT_EQ(steps.seen[2], "inner@56");
  EXPECT_EQ(steps.seen[3], "after inner@56");  // the waiter resumes in the frame its sequence ends
}

TEST(SequenceTest, SecondsFreezeAtTimeScaleZeroWhileFrameWaitsGoOn) {
  Engine engine;
  Script& s = test::ScriptHost(engine);
  int seconds = 0, frames = 0;
  s.StartSequence([](int& n) -> Sequence {
    for (;;) { co_await WaitSeconds(0.1); ++n; }
  }(seconds));
  s.StartSequence([](int& n) -> Sequence {
    for (;;) { co_await WaitFrame(); ++n; }
  }(frames));
  engine.RunFor(1.0);
  EXPECT_EQ(seconds, 10);
  EXPECT_EQ(frames, 60);
  engine.clock().timeScale = 0;
  engine.RunFor(5.0);
  EXPECT_EQ(seconds, 10);
  EXPECT_EQ(frames, 360);
  engine.clock().timeScale = 1;
  engine.RunFor(0.5);
  EXPECT_EQ(seconds, 15);
}

TEST(SequenceTest, StopByNameHandleAndAll) {
  Engine engine;
  Script& s = test::ScriptHost(engine);
  int a = 0, b = 0;
  auto counter = [](int& n) -> Sequence { for (;;) { ++n; co_await WaitFrame(); } };
  s.run = [&](Script&) { return counter(a); };
  s.StartSequence("Run");
  s.StartSequence("Run");
  SequenceHandle hb = s.StartSequence(counter(b));
  engine.Frame(kFrame);
  EXPECT_EQ(a, 4);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(engine.sequences().CountRunning(s), 3);

  s.StopSequence("Run");  // both sequences started under that name
  engine.Frame(kFrame);
  EXPECT_EQ(a, 4);
  EXPECT_EQ(b, 3);
  s.StopSequence(hb);
  EXPECT_FALSE(hb.IsRunning());
  engine.Frame(kFrame);
  EXPECT_EQ(b, 3);

  s.StartSequence(counter(a));
  s.StartSequence(counter(b));
  s.StopAllSequences();
  engine.RunFrames(2);
  EXPECT_EQ(a, 5);
  EXPECT_EQ(b, 4);
  EXPECT_EQ(engine.sequences().CountRunning(), 0);
  EXPECT_THROW(s.StartSequence(std::string("Missing")), EngineError);
}

// Destructors of a sequence's locals show when its frame is freed.
struct Tracker {
  int* alive;
  explicit Tracker(int* a) : alive(a) { ++*alive; }
  ~Tracker() { --*alive; }
};

TEST(SequenceTest, ASequenceMayStopItselfOrItsComponentMidStep) {
  Engine engine;
  Script& s = test::ScriptHost(engine);
  int alive = 0;
  std::vector<std::string> log;
  s.run = [&](Script& self) -> Sequence {
    return [](Script& self, int& alive, std::vector<std::string>& log) -> Sequence {
      Tracker t(&alive);
      co_await WaitFrame();
      log.push_back("before stop");
      self.StopSequence("Run");
      log.push_back("after stop");  // a stop takes effect at the next wait
      co_await WaitFrame();
      log.push_back("never");
    }(self, alive, log);
  };
  s.StartSequence("Run");
  EXPECT_EQ(alive, 1);
  engine.RunFrames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"before stop", "after stop"}));
  EXPECT_EQ(alive, 0);

  // Destroying the component's object from inside its own sequence, started in OnFrame.
  bool started = false;
  s.onFrame = [&](Script& self) {
    if (!std::exchange(started, true)) self.StartSequence(std::string("Run"));
  };
  s.run = [&](Script& self) -> Sequence {
    return [](Script& self, int& alive, std::vector<std::string>& log) -> Sequence {
      Tracker t(&alive);
      self.engine().Destroy(self.object());
      co_await WaitFrame();
      log.push_back("ran after destroy");
    }(self, alive, log);
  };
  engine.RunFrames(3);
  EXPECT_TRUE(started);
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(log.size(), 2u);
}

TEST(SequenceTest, EndsWithItsObjectHiddenOrDestroyedAndFreesItsFrame) {
  Engine engine;
  Script& s = test::ScriptHost(engine);
  int alive = 0, steps = 0;
  auto forever = [](int& alive, int& steps) -> Sequence {
    Tracker t(&alive);
    for (;;) { co_await WaitFrame(); ++steps; }
  };
  s.StartSequence(forever(alive, steps));
  engine.Frame(kFrame);
  EXPECT_EQ(steps, 1);
  s.object().SetActive(false);
  EXPECT_EQ(alive, 0);
  s.object().SetActive(true);
  engine.Frame(kFrame);
  EXPECT_EQ(steps, 1);
  // A hidden object cannot start sequences.
  s.object().SetActive(false);
  EXPECT_THROW(s.StartSequence(forever(alive, steps)), EngineError);
  EXPECT_EQ(alive, 0);
  s.object().SetActive(true);
  s.StartSequence(forever(alive, steps));
  engine.Destroy(s.object());
  engine.Frame(kFrame);
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(engine.sequences().CountRunning(), 0);
}

class Failing : public ComponentOf<Failing> {
 public:
  static constexpr std::string_view kClassName = "LoadingManager";
  static void DeclareOperations(Operations<Failing>& ops) { ops.AddSequence("Loading", &Failing::Loading); }
  List<int> images;
  Sequence Loading() {
    co_await WaitFrame();
    (void)images[3];
  }
  Sequence Unnamed() {
    co_await WaitFrame();
    throw EngineError("broken");
  }
};

TEST(SequenceTest, AnErrorEndsTheSequenceWithOneLineNamingIt) {
  Engine engine;
  Failing* f = nullptr;
  bool polled = false;
  test::LoadTestScene(engine, [&](Scene& scene) { f = &scene.CreateObject("Loader").AddComponent<Failing>(); });
  f->images = List<int>({1, 2, 3}).Named("loadingImages");
  f->StartSequence(std::string("Loading"));
  f->StartSequence(f->Unnamed());
  // A condition that raises when the engine polls it is an error of its sequence too, not
  // of the frame.
  f->StartSequence([](bool& polled) -> Sequence {
    co_await WaitUntil([&polled]() -> bool {
      if (!polled) return polled = true, false;
      throw MissingReferenceError("target is gone");
    });
  }(polled), "Poll");
  EXPECT_TRUE(polled);
  engine.RunFrames(3);
  EXPECT_EQ(test::Errors(engine.log()),
            (std::vector<std::string>{"LoadingManager.Loading: loadingImages[3] out of range (3 entries)",
                                      "LoadingManager.Unnamed: broken",
                                      "LoadingManager.Poll: target is gone"}));
  EXPECT_EQ(engine.sequences().CountRunning(), 0);
}

TEST(SequenceTest, ManySequencesStartAndEndInOneFrame) {
  // Starting and finishing many sequences from one callback must not cost a pass over all
  // of them each time (the benchmark measures it; here it must simply work).
  Engine engine;
  Script& s = test::ScriptHost(engine);
  int done = 0;
  for (int i = 0; i < 2000; ++i) {
    s.StartSequence([](int& d, int i) -> Sequence {
      if (i % 2 == 0) co_await WaitFrame();
      ++d;
    }(done, i));
  }
  EXPECT_EQ(done, 1000);
  engine.Frame(kFrame);
  EXPECT_EQ(done, 2000);
  EXPECT_EQ(engine.sequences().CountRunning(), 0);
}

TEST(SequenceTest, WaitRealSecondsGoesOnAtTimeScaleZeroAndHoldsWhileTheAppIsPaused) {
  Engine engine;
  Script& s = test::ScriptHost(engine);
  std::vector<std::string> seen;
  auto wait = [](Engine& e, std::vector<std::string>& seen, bool real) -> Sequence {
    if (real) {
      co_await WaitRealSeconds(0.5);
    } else {
      co_await WaitSeconds(0.5);
    }
    seen.push_back(std::string(real ? "real" : "game") + "@" + std::to_string(e.clock().frameCount));
  };
  engine.clock().timeScale = 0;
  s.StartSequence(wait(engine, seen, true));
  s.StartSequence(wait(engine, seen, false));
  engine.RunFrames(29);
  EXPECT_TRUE(seen.empty());
  engine.Frame(kFrame);
  EXPECT_EQ(seen, (std::vector<std::string>{"real@30"}));
  engine.RunFor(10);
  EXPECT_EQ(seen.size(), 1u);  // game time is still at 0

  // A full-screen ad pauses the app: the unscaled clock stops with the frames, so the wait
  // goes on where it was once the app is back.
  engine.clock().timeScale = 1;
  engine.RunFor(0.5);
  ASSERT_EQ(seen.size(), 2u);
  s.StartSequence(wait(engine, seen, true));
  engine.RunFrames(15);
  engine.SetAppPaused(true);
  engine.RunFor(5);
  engine.SetAppPaused(false);
  engine.RunFrames(14);
  EXPECT_EQ(seen.size(), 2u);
  engine.Frame(kFrame);
  EXPECT_EQ(seen.size(), 3u);
}

// What a handle reads once its sequence has ended, for every way of ending.
TEST(SequenceTest, ASequenceProducesValuesAndItsHandleTellsHowItEnded) {
  Engine engine;
  Script& s = test::ScriptHost(engine);
  // Yields 3, then "icon", then ends its own way.
  auto producer = [](int ending) -> Sequence {
    co_yield 3;
    co_yield "icon";
    if (ending == 1) throw EngineError("no icon");
    if (ending == 2) for (;;) co_await WaitFrame();
  };
  SequenceHandle finished = s.StartSequence(producer(0));
  EXPECT_EQ(finished.state(), SequenceState::Running);
  EXPECT_EQ(finished.lastValue(), SequenceValue(3));
  // A value is a wait of one frame.
  engine.Frame(kFrame);
  EXPECT_EQ(finished.lastValue(), SequenceValue(std::string("icon")));
  EXPECT_TRUE(finished.IsRunning());
  SequenceHandle failed = s.StartSequence(producer(1), "Download");
  SequenceHandle stopped = s.StartSequence(producer(2));
  engine.RunFrames(2);
  s.StopSequence(stopped);

  const struct {
    const char* name;
    const SequenceHandle& handle;
    SequenceState state;
  } cases[] = {
      {"ran to its end", finished, SequenceState::Finished},
      {"raised", failed, SequenceState::Failed},
      {"was stopped", stopped, SequenceState::Stopped},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.handle.state(), c.state);
    EXPECT_FALSE(c.handle.IsRunning());
    EXPECT_EQ(c.handle.lastValue(), SequenceValue(std::string("icon")));  // kept after the end
  }
  EXPECT_EQ(test::Errors(engine.log()), (std::vector<std::string>{"Script.Download: no icon"}));

  // A sequence that produced nothing reads no value; an unset handle reads as ended.
  SequenceHandle silent = s.StartSequence([]() -> Sequence { co_await WaitFrame(); }());
  EXPECT_TRUE(std::holds_alternative<std::monostate>(silent.lastValue()));
  EXPECT_EQ(SequenceHandle{}.state(), SequenceState::Finished);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(SequenceHandle{}.lastValue()));

  // A waiter reads the value of the sequence it waited for, in the frame that one ends.
  bool ok = false;
  s.StartSequence([](Script& s, bool& ok) -> Sequence {
    SequenceHandle download = s.StartSequence([]() -> Sequence { co_await WaitSeconds(0.1); co_yield true; }());
    co_await download;
    const bool* result = std::get_if<bool>(&download.lastValue());
    ok = result != nullptr && *result && download.state() == SequenceState::Finished;
  }(s, ok));
  engine.RunFor(0.2);
  EXPECT_TRUE(ok);
}

TEST(SequenceTest, AHandleOutlivesItsObjectAndItsEngine) {
  SequenceHandle withObject, withEngine;
  {
    Engine engine;
    Script& s = test::ScriptHost(engine);
    auto forever = []() -> Sequence {
      co_yield 7;
      for (;;) co_await WaitFrame();
    };
    withObject = s.StartSequence(forever());
    engine.Frame(kFrame);
    engine.Destroy(s.object());
    engine.Frame(kFrame);
    EXPECT_EQ(withObject.state(), SequenceState::Stopped);
    Script& other = engine.scenes().GetActiveScene()->CreateObject("Other").AddComponent<Script>();
    withEngine = other.StartSequence(forever());
  }
  EXPECT_EQ(withObject.lastValue(), SequenceValue(7));
  EXPECT_EQ(withEngine.state(), SequenceState::Stopped);
  EXPECT_EQ(withEngine.lastValue(), SequenceValue(7));
}

// A sequence held in the runner past its owner's end, as if the engine had missed the stop:
// it would have been resumed into freed memory; now it is stopped unresumed.
TEST(SequenceTest, ASequenceWhoseOwnerWentWithoutAStopIsStoppedUnresumed) {
  Engine engine;
  test::ScriptHost(engine);
  for (bool polled : {false, true}) {
    SCOPED_TRACE(polled ? "waiting on a condition" : "waiting a frame");
    auto owner = std::make_unique<test::Recorder>();  // on no object: the engine never stops it
    int steps = 0;
    auto touchesOwner = [](test::Recorder& self, int& steps, bool polled) -> Sequence {
      for (;;) {
        if (polled) {
          co_await WaitUntil([&self] { return self.pings++ % 2 == 1; });
        } else {
          co_await WaitFrame();
        }
        self.label = std::to_string(++steps);
      }
    };
    SequenceHandle h = engine.sequences().Start(*owner, touchesOwner(*owner, steps, polled), "Loop");
    engine.RunFrames(3);
    EXPECT_GT(steps, 0);
    const int before = steps;
    owner.reset();
    engine.RunFrames(3);
    EXPECT_EQ(steps, before);
    EXPECT_EQ(h.state(), SequenceState::Stopped);
    EXPECT_EQ(engine.sequences().CountRunning(), 0);
  }
  EXPECT_TRUE(test::Errors(engine.log()).empty());
}

}  // namespace
}  // namespace gy
