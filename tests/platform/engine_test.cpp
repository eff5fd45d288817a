/*
 * Loads small scenes into a real engine, steps frames by hand and checks what each step set off.
 * Components write their callbacks to a journal shared by the whole scene, so one list shows the
 * order across objects. LoadTestScene loads at once, which separates what happens on load from
 * what waits for the first frame. The last test uses a component that raises, and reads the log
 * instead of a journal.
 */
#include "platform/engine.h"
#include "platform/list.h"

#include <gtest/gtest.h>

#include "platform/engine_fixture.h"

namespace gy {
namespace {

using test::Recorder;

// Hello scene: a scene is a builder; the engine creates it, starts it, and runs its frames.
TEST(EngineTest, HelloScene) {
  Engine engine;
  std::vector<std::string> journal;
  test::LoadTestScene(engine, [&](Scene& scene) {
    GameObject& a = scene.CreateObject("A");
    auto& ra = a.AddComponent<Recorder>();
    ra.journal = &journal;
    ra.label = "a";
    GameObject& b = scene.CreateObject("B");
    auto& rb = b.AddComponent<Recorder>();
    rb.journal = &journal;
    rb.label = "b";
  });
  // Every creation step of the scene runs before any start step.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  // The first frame adds only the two start entries, taking the journal from 4 to 6: logUpdates is
  // left false, so the frame callback itself writes nothing.
  engine.Frame(1.0f / 60);
  EXPECT_EQ(journal.size(), 6u);
  EXPECT_EQ(journal[4], "a.Start");
  EXPECT_EQ(journal[5], "b.Start");
  EXPECT_EQ(engine.time().frameCount, 1);
}

TEST(EngineTest, InactiveObjectIsCreatedWhenFirstShown) {
  Engine engine;
  std::vector<std::string> journal;
  GameObject* hidden = nullptr;
  test::LoadTestScene(engine, [&](Scene& scene) {
    hidden = &scene.CreateObject("Truck");
    auto& r = hidden->AddComponent<Recorder>();
    r.journal = &journal;
    r.label = "truck";
    // Hidden before the builder returns, so loading the scene must not run even the first
    // callbacks; they wait for SetActive(true) below.
    hidden->SetActive(false);
  });
  engine.RunFrames(3);
  EXPECT_TRUE(journal.empty());
  hidden->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"truck.Awake", "truck.OnEnable"}));
  engine.Frame(1.0f / 60);
  EXPECT_EQ(journal.back(), "truck.Start");
  hidden->SetActive(false);
  EXPECT_EQ(journal.back(), "truck.OnDisable");
  hidden->SetActive(true);
  EXPECT_EQ(journal.back(), "truck.OnEnable");  // Awake and Start run once only
  engine.Frame(1.0f / 60);
  // Counted after a second showing and one more frame, where a start tied to enabling would show
  // up as a second entry.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "truck.Start"), 1);
}

TEST(EngineTest, ExecutionOrderIsDeclaredPerClassAndTiesKeepSceneOrder) {
  Engine engine;
  std::vector<std::string> journal;
  test::LoadTestScene(engine, [&](Scene& scene) {
    auto& r = scene.CreateObject("First").AddComponent<Recorder>();
    r.journal = &journal;
    r.label = "late";
    r.logUpdates = true;
    // Comes second in the scene, yet its kExecutionOrder of -100 puts it ahead of the Recorder,
    // which declares no order.
    scene.CreateObject("Second").AddComponent<test::EarlyRecorder>().journal = &journal;
  });
  // Drops the entries from loading, so the list below is exactly one frame: both starts come
  // before either update, and the class order holds within each phase.
  journal.clear();
  engine.Frame(1.0f / 60);
  EXPECT_EQ(journal, (std::vector<std::string>{"early.Start", "late.Start", "early.Update", "late.Update"}));
}

class Thrower : public Behaviour<Thrower> {
 public:
  static constexpr std::string_view kClassName = "Magnit";
  List<int> parts;
  int updates = 0;
  void Update() override {
    // Counted before the bad read, so the test can tell that the callback was entered again after
    // raising once.
    ++updates;
    (void)parts[43];
  }
};

TEST(EngineTest, ErrorsAreCaughtAtTheCallbackBoundaryAndTheGameGoesOn) {
  Engine engine;
  Thrower* t = nullptr;
  Ref<GameObject> gone;
  test::LoadTestScene(engine, [&](Scene& scene) {
    t = &scene.CreateObject("Crane").AddComponent<Thrower>();
    // 42 entries make 0 to 41 valid, so index 43 raises. The name given here is the one the error
    // message puts before the index.
    t->parts = List<int>(std::vector<int>(42, 0)).Named("GaragePart");
    gone = &scene.CreateObject("Gone");
  });
  engine.RunFrames(2);
  EXPECT_EQ(t->updates, 2);
  ASSERT_GE(engine.log().CountErrors(), 2);
  EXPECT_TRUE(engine.log().Contains("Magnit.Update: GaragePart[43] out of range (42 entries)"));

  engine.Destroy(*gone);
  EXPECT_TRUE(static_cast<bool>(gone));  // destroy takes effect at the end of the frame
  engine.Frame(1.0f / 60);
  EXPECT_FALSE(static_cast<bool>(gone));
  // A Ref to a destroyed object raises when used, rather than handing out a stale pointer.
  EXPECT_THROW((void)gone->name(), MissingReferenceError);
}

}  // namespace
}  // namespace gy
