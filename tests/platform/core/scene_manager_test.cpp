/*
 * Checks how scenes replace one another: by direct load, by async load, and when a builder raises.
 * Tests register builders under names, ask for a load, then step the engine frame by frame,
 * because a switch asked for with LoadScene happens at the end of a frame. What happened is read
 * back from the loaded scene names, from the error log and from a journal that Recorder components
 * write their lifecycle steps into. LoadFirstScene differs from LoadScene in that it switches at
 * once when called outside a frame.
 */
#include "platform/core/scene_manager.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/core/scene_load.h"
#include "platform/engine_fixture.h"

namespace gy {
namespace {

using test::kFrame;
using test::Recorder;
using test::Script;

// Registers scenes "Splash", "MainMenu" and "garage_scene", each with one Recorder named
// after the scene, journaling into `journal`.
void RegisterThree(Engine& engine, std::vector<std::string>& journal) {
  // Registration order sets the build index: Splash is 0, MainMenu 1, garage_scene 2.
  // LoadFirstScene therefore loads Splash, and a test that registers a further scene afterwards
  // does not change that.
  for (const char* name : {"Splash", "MainMenu", "garage_scene"}) {
    engine.scenes().Register(name, [&journal, name](Scene& s) {
      auto& r = s.CreateObject(std::string(name) + "Root").AddComponent<Recorder>();
      r.journal = &journal;
      r.label = name;
    });
  }
}

std::vector<std::string> LoadedNames(Engine& engine) {
  std::vector<std::string> out;
  for (Scene* s : engine.scenes().loadedScenes()) out.push_back(s->name());
  return out;
}

TEST(SceneManagerTest, LoadByNameOrIndexReplacesTheLoadedSceneAtTheEndOfTheFrame) {
  Engine engine;
  std::vector<std::string> journal;
  RegisterThree(engine, journal);
  EXPECT_EQ(engine.scenes().BuildIndexOf("MainMenu"), 1);
  EXPECT_EQ(engine.scenes().BuildIndexOf("Main Menu"), -1);
  engine.scenes().LoadFirstScene();
  engine.Frame(kFrame);
  // Drops the lines from Splash's creation and start, so the comparison below covers the switch
  // alone.
  journal.clear();

  engine.scenes().LoadScene("MainMenu");
  // The call only queues the load: Splash stays loaded, and the target can be read from
  // pendingScene until the next frame ends.
  EXPECT_EQ(LoadedNames(engine), (std::vector<std::string>{"Splash"}));
  EXPECT_EQ(engine.scenes().pendingScene(), "MainMenu");
  engine.Frame(kFrame);
  EXPECT_EQ(LoadedNames(engine), (std::vector<std::string>{"MainMenu"}));
  // The old scene ends, then the new one is created; it starts in the next frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"Splash.OnDisable", "Splash.OnDestroyed", "MainMenu.OnCreate", "MainMenu.OnEnable"}));
  engine.Frame(kFrame);
  EXPECT_EQ(journal.back(), "MainMenu.OnStart");

  // Reload of the active scene by its build index makes a fresh copy.
  journal.clear();
  engine.scenes().LoadScene(engine.scenes().GetActiveScene()->buildIndex());
  engine.Frame(kFrame);
  EXPECT_EQ(journal, (std::vector<std::string>{"MainMenu.OnDisable", "MainMenu.OnDestroyed", "MainMenu.OnCreate", "MainMenu.OnEnable"}));

  engine.scenes().LoadScene(2);
  engine.Frame(kFrame);
  EXPECT_EQ(LoadedNames(engine), (std::vector<std::string>{"garage_scene"}));
  // The name with a space was never registered, and index 3 is one past the last scene, 2. The
  // async form also refuses an unknown name at the call, before there is a load to wait for.
  EXPECT_THROW(engine.scenes().LoadScene("Main Menu"), EngineError);
  EXPECT_THROW(engine.scenes().LoadScene(3), IndexOutOfRangeError);
  EXPECT_THROW(engine.scenes().LoadSceneAsync("OutdoorEnv"), EngineError);
}

TEST(SceneManagerTest, AsyncLoadReportsProgressOverSeveralFramesAndHoldsAtNineTenths) {
  Engine engine;
  std::vector<std::string> journal;
  RegisterThree(engine, journal);
  engine.scenes().asyncLoadFrames = 5;
  engine.scenes().LoadFirstScene();
  auto op = engine.scenes().LoadSceneAsync("MainMenu");
  op->switchWhenReady = false;
  // Five frames share the first nine tenths, so a frame adds 0.9 / 5 = 0.18. Entry 0 is read
  // before any frame has run; entries 5 to 8 stay at 0.9 because switchWhenReady is false.
  const std::vector<float> expected{0, 0.18f, 0.36f, 0.54f, 0.72f, 0.9f, 0.9f, 0.9f, 0.9f};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (i > 0) engine.Frame(kFrame);
    EXPECT_NEAR(op->progress(), expected[i], 1e-6) << "after frame " << i;
    EXPECT_FALSE(op->isDone());
  }
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(LoadedNames(engine), (std::vector<std::string>{"Splash"}));
  op->switchWhenReady = true;
  engine.Frame(kFrame);
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1);
  EXPECT_EQ(LoadedNames(engine), (std::vector<std::string>{"MainMenu"}));
}

TEST(SceneManagerTest, ASurvivorWaitsForALoadAndKeepsItsSequencesAndCalls) {
  Engine engine;
  Script* keeper = nullptr;
  Script* local = nullptr;
  engine.scenes().Register("Splash", [&](Scene& s) {
    keeper = &s.CreateObject("AdsLoader").AddComponent<Script>();
    local = &s.CreateObject("Splash").AddComponent<Script>();
  });
  engine.scenes().Register("MainMenu", [](Scene& s) { s.CreateObject("Menu"); });
  engine.scenes().asyncLoadFrames = 3;
  engine.scenes().LoadFirstScene();
  // Must come before the switch: local stays in Splash and ends with it, while keeper moves to the
  // survivors, which loadedScenes does not list.
  engine.KeepAcrossScenes(keeper->object());

  int keeperTicks = 0, localTicks = 0, keeperSteps = 0, localSteps = 0;
  keeper->tick = [&](Script&) { ++keeperTicks; };
  local->tick = [&](Script&) { ++localTicks; };
  keeper->CallRepeating("Tick", 0.1f, 0.1f);
  local->CallRepeating("Tick", 0.1f, 0.1f);
  auto count = [](int& n) -> Sequence { for (;;) { co_await WaitFrame(); ++n; } };
  keeper->StartSequence(count(keeperSteps));
  local->StartSequence(count(localSteps));

  std::vector<std::string> loaded;
  // The engine and the vector are passed as parameters, not captured. The lambda object dies at
  // the end of this statement while the sequence runs on for frames, so captures would dangle.
  keeper->StartSequence([](Engine& e, std::vector<std::string>& loaded) -> Sequence {
    auto op = e.scenes().LoadSceneAsync("MainMenu");
    co_await WaitFor(op);
    loaded.push_back(e.scenes().GetActiveScene()->name() + "@" + std::to_string(e.clock().frameCount));
  }(engine, loaded));
  engine.RunFrames(3);  // the switch happens at the end of frame 3
  EXPECT_EQ(LoadedNames(engine), (std::vector<std::string>{"MainMenu"}));
  EXPECT_TRUE(loaded.empty());
  // The survivor's wait ends in the frame after the switch, when MainMenu is already the active
  // scene; hence the 4 in "MainMenu@4".
  engine.Frame(kFrame);
  EXPECT_EQ(loaded, (std::vector<std::string>{"MainMenu@4"}));

  const int localAtSwitch = localSteps;
  engine.RunFor(1.0);
  EXPECT_EQ(localSteps, localAtSwitch);
  // The switch came after three frames, before local's first call was due at 0.1 s, so it never
  // ticked.
  EXPECT_EQ(localTicks, 0);
  // One step a frame: 4 frames up to here and 60 in the simulated second make 64. That is about
  // 1.07 s in all, so the 0.1 s call has come due 10 times.
  EXPECT_EQ(keeperSteps, 64);
  EXPECT_EQ(keeperTicks, 10);
  // Only keeper's endless counter is left: its loading sequence ran to its end, and local's
  // counter stopped with its scene.
  EXPECT_EQ(engine.sequences().CountRunning(), 1);
  EXPECT_TRUE(engine.Find("AdsLoader") != nullptr);
  EXPECT_EQ(engine.scenes().survivors().roots().size(), 1u);
  EXPECT_THROW(WaitFor(std::shared_ptr<SceneLoad>()), EngineError);
}

TEST(SceneManagerTest, ObjectsMarkedToSurviveWhileTheSceneIsBuiltAreCreatedToo) {
  Engine engine;
  std::vector<std::string> journal;
  test::LoadTestScene(engine, [&](Scene& s) {
    SceneObject& keep = s.CreateObject("TimeReward");
    auto& r = keep.AddComponent<Recorder>();
    r.journal = &journal;
    r.label = "keep";
    // Takes the object out of the scene while the builder is still running. Creation steps that
    // walked only the new scene's own objects would miss it.
    s.engine().KeepAcrossScenes(keep);
  });
  EXPECT_EQ(journal, (std::vector<std::string>{"keep.OnCreate", "keep.OnEnable"}));
  engine.Frame(kFrame);
  EXPECT_EQ(journal.back(), "keep.OnStart");
}

TEST(SceneManagerTest, AFirstSceneLoadAskedForInsideAFrameWaitsForItsEnd) {
  // Loading at once from a callback would free the caller while it runs.
  Engine engine;
  std::vector<std::string> journal;
  RegisterThree(engine, journal);
  engine.scenes().Register("Restart", [](Scene& s) {
    s.CreateObject("Host").AddComponent<Script>().onFrame = [](Script& self) { self.engine().scenes().LoadFirstScene(); };
  });
  engine.scenes().LoadFirstScene();
  // Queued, so Splash lives through one more frame and Restart replaces it at that frame's end.
  // Restart's own OnFrame then asks for Splash in the following frame.
  engine.scenes().LoadScene("Restart");
  engine.Frame(kFrame);
  EXPECT_EQ(LoadedNames(engine), (std::vector<std::string>{"Restart"}));
  engine.Frame(kFrame);
  EXPECT_EQ(LoadedNames(engine), (std::vector<std::string>{"Splash"}));

  // Nor may an old scene's OnDestroyed start another switch inside the one that ends it.
  engine.scenes().Register("Stubborn", [](Scene& s) {
    s.CreateObject("Host").AddComponent<Script>().onDestroyed = [](Script& self) { self.engine().scenes().LoadFirstScene(); };
  });
  engine.scenes().LoadScene("Stubborn");
  engine.Frame(kFrame);
  // Ends Stubborn on the spot, and its OnDestroyed calls LoadFirstScene again from inside this
  // switch. That inner request is queued, which is why Splash is both loaded and pending below.
  engine.scenes().LoadFirstScene();  // outside a frame: at once
  EXPECT_EQ(LoadedNames(engine), (std::vector<std::string>{"Splash"}));
  EXPECT_EQ(engine.scenes().pendingScene(), "Splash");  // the OnDestroyed's load waits its turn
}

// A builder that raises: nothing it made stays (objects, survivors it marked, children it
// hung under survivors, their sequences and calls), no creation step runs, the scene is
// loaded empty and one error line names it; the game goes on.
TEST(SceneManagerTest, ABuilderThatRaisesLeavesItsSceneEmptyWithOneErrorLine) {
  const struct {
    const char* name;
    std::function<void()> raise;
    const char* line;
  } cases[] = {
      {"an engine error", [] { throw EngineError("GaragePart[43] out of range (42 entries)"); },
       "Scene 'garage_scene': builder raised: GaragePart[43] out of range (42 entries)"},
      {"anything else", [] { throw 42; }, "Scene 'garage_scene': builder raised: unknown error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    std::vector<std::string> journal;
    SceneObject* ads = nullptr;
    engine.scenes().Register("Splash", [&](Scene& s) {
      ads = &s.CreateObject("AdsLoader");
      s.engine().KeepAcrossScenes(*ads);
    });
    engine.scenes().Register("garage_scene", [&](Scene& s) {
      auto& crane = s.CreateObject("Crane").AddComponent<Recorder>();
      crane.journal = &journal;
      crane.label = "crane";
      // A pending call and an endless sequence give the clean-up something to remove outside the
      // object tree; both counts are checked for zero below.
      crane.CallLater("Ping", 0);
      crane.StartSequence([]() -> Sequence { for (;;) co_await WaitFrame(); }());
      SceneObject& reward = s.CreateObject("TimeReward");
      auto& kept = reward.AddComponent<Recorder>();
      kept.journal = &journal;
      kept.label = "kept";
      // By the time the builder raises, this object and the Banner under ads both sit among the
      // survivors, so discarding the new scene alone would leave them behind.
      s.engine().KeepAcrossScenes(reward);
      s.CreateObject("Banner", ads).AddComponent<Recorder>().journal = &journal;
      c.raise();
    });
    engine.scenes().Register("MainMenu", [](Scene& s) { s.CreateObject("Menu"); });
    engine.scenes().LoadFirstScene();
    engine.Frame(kFrame);
    engine.scenes().LoadScene("garage_scene");
    engine.Frame(kFrame);

    EXPECT_EQ(test::Errors(engine.log()), (std::vector<std::string>{c.line}));
    EXPECT_EQ(LoadedNames(engine), (std::vector<std::string>{"garage_scene"}));
    EXPECT_EQ(engine.scenes().GetActiveScene()->objectCount(), 0u);
    // The survivor from the earlier scene must come through untouched, having lost just the child
    // this builder gave it.
    EXPECT_EQ(engine.AllObjects(), std::vector<SceneObject*>{ads});
    EXPECT_TRUE(ads->children().empty());
    EXPECT_EQ(engine.sequences().CountRunning(), 0);
    EXPECT_EQ(engine.delayedCalls().size(), 0u);
    // Extra frames give a creation or start step that was merely postponed the chance to show up
    // in the journal.
    engine.RunFrames(2);
    EXPECT_TRUE(journal.empty());
    engine.scenes().LoadScene("MainMenu");
    engine.Frame(kFrame);
    EXPECT_EQ(LoadedNames(engine), (std::vector<std::string>{"MainMenu"}));
    EXPECT_EQ(test::Errors(engine.log()).size(), 1u);
  }
}

void LoadABrokenTestScene() {
  Engine engine;
  test::LoadTestScene(engine, [](Scene& s) {
    s.CreateObject("Host");
    throw EngineError("reference to a Slider is not set");
  });
}

TEST(SceneManagerTest, TheTestFixtureFailsOnASceneThatDidNotBuild) {
  // Passes only if the call yields exactly one non-fatal failure containing this text, so the
  // fixture must report the broken build once and not abort.
  EXPECT_NONFATAL_FAILURE(LoadABrokenTestScene(), "Scene 'Test': builder raised: reference to a Slider is not set");
}

// The rule of the end of the frame: a direct load asked for in the frame an async load
// completes wins, and the async load is superseded, never done.
TEST(SceneManagerTest, ADirectLoadInTheFrameAnAsyncLoadCompletesWins) {
  Engine engine;
  std::vector<std::string> journal;
  RegisterThree(engine, journal);
  engine.scenes().asyncLoadFrames = 3;
  engine.scenes().LoadFirstScene();
  auto op = engine.scenes().LoadSceneAsync("MainMenu");
  engine.RunFrames(2);
  EXPECT_EQ(LoadedNames(engine), (std::vector<std::string>{"Splash"}));
  engine.scenes().LoadScene("garage_scene");  // the async load reaches its last frame in this one
  engine.Frame(kFrame);
  EXPECT_EQ(LoadedNames(engine), (std::vector<std::string>{"garage_scene"}));
  EXPECT_FALSE(op->isDone());
  // More frames than the three a load takes, so a superseded load that merely started over or
  // waited would finish here and be noticed.
  engine.RunFrames(5);
  EXPECT_EQ(LoadedNames(engine), (std::vector<std::string>{"garage_scene"}));
  EXPECT_FALSE(op->isDone());
}

}  // namespace
}  // namespace gy
