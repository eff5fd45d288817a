/*
 * Checks when the engine calls a component's life-cycle steps: at scene load, when something
 * hidden is first shown, in declared order, for a duplicate singleton, for objects made mid-frame
 * and for trigger contacts. The tests drive their own engine by hand, frame by frame. Most
 * components append step names to a journal vector owned by the test, and the test compares the
 * order it ends up with. Controller and ContactJournal write through their journal pointer
 * unchecked, so it must be set before their first step.
 */
#include "platform/core/component.h"

#include <gtest/gtest.h>

#include "platform/engine_fixture.h"
#include "platform/core/instance.h"
#include "platform/physics/physics.h"

namespace gy {
namespace {

using test::kFrame;
using test::Recorder;
using test::Script;

// The journal and label are set after AddComponent returns. Inside a scene builder that is early
// enough, because creation steps are held back until the builder has finished.
Recorder& AddRecorder(SceneObject& o, std::vector<std::string>& journal, std::string label) {
  auto& r = o.AddComponent<Recorder>();
  r.journal = &journal;
  r.label = std::move(label);
  return r;
}

TEST(ComponentTest, EveryCreationStepOfALoadedSceneRunsBeforeAnyStart) {
  Engine engine;
  std::vector<std::string> journal;
  engine.scenes().Register("First", [](Scene& s) { s.CreateObject("Nothing"); });
  engine.scenes().Register("Second", [&](Scene& s) {
    SceneObject& parent = s.CreateObject("Parent");
    AddRecorder(parent, journal, "parent");
    AddRecorder(s.CreateObject("Child", &parent), journal, "child");
    AddRecorder(s.CreateObject("Last"), journal, "last");
    // Objects created while the scene is built wait for the whole scene.
    EXPECT_TRUE(journal.empty());
  });
  engine.scenes().LoadFirstScene();
  engine.Frame(kFrame);
  // The load is carried out within the next Frame, after that frame's start phase: the six
  // creation entries are there, but no OnStart until the frame after.
  engine.scenes().LoadScene("Second");
  engine.Frame(kFrame);
  EXPECT_EQ(journal, (std::vector<std::string>{"parent.OnCreate", "parent.OnEnable", "child.OnCreate", "child.OnEnable",
                                               "last.OnCreate", "last.OnEnable"}));
  engine.Frame(kFrame);
  // Skips the six creation entries (three objects, OnCreate and OnEnable for each) to compare the
  // starts alone.
  EXPECT_EQ(std::vector<std::string>(journal.begin() + 6, journal.end()),
            (std::vector<std::string>{"parent.OnStart", "child.OnStart", "last.OnStart"}));
}

// Covers two ways of being held back. The wheel is inactive through its parent, so not even
// OnCreate runs; the panel's object is active and just the component is disabled, so OnCreate runs
// but OnEnable and OnStart wait.
TEST(ComponentTest, HiddenObjectsAndDisabledComponentsAreCreatedAndStartedWhenFirstShown) {
  Engine engine;
  std::vector<std::string> journal;
  SceneObject* truck = nullptr;
  Recorder* disabled = nullptr;
  test::LoadTestScene(engine, [&](Scene& s) {
    truck = &s.CreateObject("Truck");
    AddRecorder(s.CreateObject("Wheel", truck), journal, "wheel");
    truck->SetActive(false);
    disabled = &AddRecorder(s.CreateObject("Panel"), journal, "panel");
    disabled->SetEnabled(false);
  });
  // A disabled component on an active object is created, but neither enabled nor started.
  EXPECT_EQ(journal, (std::vector<std::string>{"panel.OnCreate"}));
  engine.RunFrames(2);
  EXPECT_EQ(journal.size(), 1u);
  // Showing and enabling act at once: the missing creation steps are in the journal before another
  // frame runs. OnStart still waits for the next frame's start phase.
  truck->SetActive(true);
  disabled->SetEnabled(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"panel.OnCreate", "wheel.OnCreate", "wheel.OnEnable", "panel.OnEnable"}));
  engine.Frame(kFrame);
  EXPECT_EQ(std::vector<std::string>(journal.begin() + 4, journal.end()),
            (std::vector<std::string>{"wheel.OnStart", "panel.OnStart"}));
  journal.clear();
  // A second round of hiding and showing gives only OnDisable and OnEnable, in the order of the
  // calls. The frame that follows adds nothing, since OnCreate and OnStart are already spent.
  truck->SetActive(false);
  disabled->SetEnabled(false);
  truck->SetActive(true);
  disabled->SetEnabled(true);
  engine.Frame(kFrame);
  EXPECT_EQ(journal, (std::vector<std::string>{"wheel.OnDisable", "panel.OnDisable", "wheel.OnEnable", "panel.OnEnable"}));
}

// Declared order -10 runs before order 0; the same class keeps scene order.
class Controller : public ComponentOf<Controller> {
 public:
  static constexpr std::string_view kClassName = "Player_Controller";
  static constexpr int kExecutionOrder = -10;
  std::vector<std::string>* journal = nullptr;
  void OnStart() override { journal->push_back("controller.OnStart"); }
  void OnFrame() override { journal->push_back("controller.OnFrame"); }
  void OnAfterFrame() override { journal->push_back("controller.OnAfterFrame"); }
};

// The controller is added last, so its place at the head of each phase can come only from its
// declared order. The phases themselves don't mix: all three starts come before the first OnFrame,
// and all three OnFrame calls before the first OnAfterFrame.
TEST(ComponentTest, DeclaredExecutionOrderAppliesToStartAndEveryFrameStep) {
  Engine engine;
  std::vector<std::string> journal;
  test::LoadTestScene(engine, [&](Scene& s) {
    for (const char* name : {"hud", "display"}) {
      auto& sc = s.CreateObject(name).AddComponent<Script>();
      // The name is captured by value because the loop variable is gone when the callback runs;
      // the string literal it points to lives on.
      sc.onStart = [&journal, name](Script&) { journal.push_back(std::string(name) + ".OnStart"); };
      sc.onFrame = [&journal, name](Script&) { journal.push_back(std::string(name) + ".OnFrame"); };
      sc.onAfterFrame = [&journal, name](Script&) { journal.push_back(std::string(name) + ".OnAfterFrame"); };
    }
    s.CreateObject("controller").AddComponent<Controller>().journal = &journal;
  });
  engine.Frame(kFrame);
  EXPECT_EQ(journal, (std::vector<std::string>{"controller.OnStart", "hud.OnStart", "display.OnStart", "controller.OnFrame",
                                               "hud.OnFrame", "display.OnFrame", "controller.OnAfterFrame",
                                               "hud.OnAfterFrame", "display.OnAfterFrame"}));
}

// A singleton that survives scene changes. The first to claim the static reference is kept across
// scenes; a later one fails the claim and returns early, so it is never marked to be kept.
class Facade : public ComponentOf<Facade> {
 public:
  static constexpr std::string_view kClassName = "AdsLoader";
  static inline Ref<Facade> instance;
  int starts = 0, updates = 0;
  void OnCreate() override {
    if (!ClaimInstance(instance, *this)) return;
    engine().KeepAcrossScenes(object());
  }
  void OnStart() override { ++starts; }
  void OnFrame() override { ++updates; }
};

TEST(ComponentTest, TheFirstInstanceStaysAndALaterDuplicateGoesAtTheEndOfItsFirstFrame) {
  // The static reference outlives the engine, so the test empties it before it starts and again at
  // the end.
  Facade::instance = nullptr;
  Engine engine;
  engine.scenes().Register("Splash", [](Scene& s) { s.CreateObject("AdsLoader").AddComponent<Facade>(); });
  engine.scenes().Register("MainMenu", [](Scene& s) { s.CreateObject("AdsLoader").AddComponent<Facade>(); });
  engine.scenes().LoadFirstScene();
  Facade* first = Facade::instance.get();
  ASSERT_NE(first, nullptr);
  engine.Frame(kFrame);
  engine.scenes().LoadScene("MainMenu");  // its copy of the facade is the duplicate
  engine.Frame(kFrame);
  ASSERT_EQ(Facade::instance.get(), first);
  std::vector<Facade*> both = engine.FindComponents<Facade>();
  ASSERT_EQ(both.size(), 2u);
  // Held as a Ref and not as a plain pointer, because a Ref turns false once its object is
  // destroyed, which is what the next check reads.
  Ref<Facade> duplicate = both[0] == first ? both[1] : both[0];
  // Destroy takes effect at the end of the frame: like every object of its scene, the
  // duplicate starts and runs that one frame, then it is gone.
  engine.Frame(kFrame);
  EXPECT_FALSE(duplicate);
  engine.Frame(kFrame);
  EXPECT_EQ(engine.FindComponents<Facade>(), std::vector<Facade*>{first});
  EXPECT_EQ(first->starts, 1);
  // Four frames have run: one in Splash, the one that loads MainMenu, the duplicate's single
  // frame, and one more. The kept facade updated in all of them but started once.
  EXPECT_EQ(first->updates, 4);
  EXPECT_EQ(engine.AllObjects().size(), 1u);
  Facade::instance = nullptr;
}

// In frame 1 the host makes a part, which does nothing until frame 2, when it starts and runs. In
// frame 3 two more are made and destroyed at once; they are gone at the end of that frame, before
// a start phase reaches them. After five frames there is still one start, and two objects remain:
// the host and the first part.
TEST(ComponentTest, ObjectsMadeDuringAFrameActFromTheNextAndMayDieBeforeTheyStart) {
  Engine engine;
  Script& host = test::ScriptHost(engine);
  std::vector<std::string> journal;
  TemplateObject part{"Part", [&](SceneObject& root) {
    auto& sc = root.AddComponent<Script>();
    sc.onStart = [&](Script&) { journal.push_back("part.OnStart"); };
    sc.onFrame = [&](Script&) { journal.push_back("part.OnFrame"); };
  }};
  int frame = 0;
  host.onFrame = [&](Script& self) {
    ++frame;
    if (frame == 1) self.engine().CreateFromTemplate(part);
    if (frame == 3) {  // these never start
      self.engine().Destroy(self.engine().CreateFromTemplate(part));
      self.engine().Destroy(self.engine().CreateFromTemplate(part));
    }
  };
  engine.Frame(kFrame);
  EXPECT_TRUE(journal.empty());
  engine.Frame(kFrame);
  EXPECT_EQ(journal, (std::vector<std::string>{"part.OnStart", "part.OnFrame"}));
  engine.RunFrames(3);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "part.OnStart"), 1);
  EXPECT_EQ(engine.AllObjects().size(), 2u);
}

// Journals its start and the trigger contacts it hears.
class ContactJournal : public ComponentOf<ContactJournal> {
 public:
  static constexpr std::string_view kClassName = "ContactJournal";
  std::vector<std::string>* journal = nullptr;
  void OnStart() override { journal->push_back("OnStart"); }
  void OnTriggerBegin(Collider& other) override { journal->push_back("begin:" + other.object().name()); }
  void OnTriggerEnd(Collider& other) override { journal->push_back("end:" + other.object().name()); }
};

// The begin that came before the start is not replayed afterwards: the journal holds OnStart
// alone. The contact itself still counts, so driving out later reports its end.
TEST(ComponentTest, AContactReachingAnEnabledComponentThatHasNotStartedWaitsForItsStart) {
  Engine engine;
  std::vector<std::string> journal;
  SceneObject* zone = nullptr;
  SceneObject* truck = nullptr;
  Script* hand = nullptr;
  test::LoadTestScene(engine, [&](Scene& s) {
    zone = &s.CreateObject("Zone");
    auto& box = zone->AddComponent<BoxCollider>();
    box.size = {2, 2, 2};
    box.isTrigger = true;
    truck = &s.CreateObject("Truck");
    truck->transform().SetPosition({10, 0, 0});
    auto& body = truck->AddComponent<Rigidbody>();
    // Kinematic and free of gravity, the truck moves only where the test puts it.
    body.isKinematic = true;
    body.useGravity = false;
    truck->AddComponent<BoxCollider>();
    hand = &s.CreateObject("Hand").AddComponent<Script>();
  });
  engine.RunFrames(3);
  // In the first physics step of a frame of several, a journal joins the zone and the truck
  // drives in: the contact begins before the journal's start phase has come.
  bool armed = true;
  hand->onPhysicsStep = [&](Script&) {
    // The callback runs in each physics step of the long frame; the exchange lets only the first
    // one act, so a single journal is added.
    if (!std::exchange(armed, false)) return;
    zone->AddComponent<ContactJournal>().journal = &journal;
    truck->transform().SetPosition({0, 0, 0});
  };
  engine.Frame(0.1f);
  EXPECT_TRUE(journal.empty());
  engine.Frame(kFrame);
  EXPECT_EQ(journal, (std::vector<std::string>{"OnStart"}));
  truck->transform().SetPosition({10, 0, 0});
  engine.RunFor(0.1);
  EXPECT_EQ(journal, (std::vector<std::string>{"OnStart", "end:Truck"}));
}

}  // namespace
}  // namespace gy
