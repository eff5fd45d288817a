/*
 * Checks how a tree of objects is searched, torn down and built from prefabs. Destroy only marks a
 * tree; the next Frame removes it, so raw pointers into the tree hold until then and Refs are used
 * to watch it go. Journals record the callback order, while Script hooks run test code in the
 * middle of a teardown.
 */
#include "platform/game_object.h"

#include <gtest/gtest.h>

#include "platform/engine_fixture.h"

namespace gy {
namespace {

using test::kFrame;
using test::Recorder;
using test::Script;

TEST(GameObjectTest, ChildrenByIndexPathsTagsAndActiveInHierarchy) {
  Engine engine;
  GameObject *canvas = nullptr, *menu = nullptr;
  test::LoadTestScene(engine, [&](Scene& s) {
    canvas = &s.CreateObject("Canvas");
    menu = &s.CreateObject("Menu", canvas);
    s.CreateObject("PlayButton", menu).SetTag("Finish");
    s.CreateObject("ExitButton", menu).SetTag("Finish");
  });
  EXPECT_EQ(menu->childCount(), 2);
  EXPECT_EQ(menu->GetChild(1).name(), "ExitButton");
  EXPECT_EQ(menu->GetChild(0).Path(), "Canvas/Menu/PlayButton");
  // Caught by hand because EXPECT_THROW checks only the type, and the text matters here: it has to
  // name the object, the index and the number of children.
  try {
    (void)menu->GetChild(2);
    ADD_FAILURE() << "GetChild(2) of two children did not raise";
  } catch (const IndexOutOfRangeError& e) {
    EXPECT_STREQ(e.what(), "'Menu'.GetChild[2] out of range (2 entries)");
  }
  EXPECT_THROW((void)menu->GetChild(-1), IndexOutOfRangeError);
  EXPECT_EQ(engine.Find("Canvas/Menu/ExitButton"), &menu->GetChild(1));
  EXPECT_EQ(engine.Find("ExitButton"), &menu->GetChild(1));
  EXPECT_EQ(engine.Find("Canvas/Nope"), nullptr);
  EXPECT_EQ(engine.FindWithTag("Finish"), &menu->GetChild(0));
  // The tag search passes over inactive objects, so hiding the first match moves it on to the
  // second.
  menu->GetChild(0).SetActive(false);
  EXPECT_EQ(engine.FindWithTag("Finish"), &menu->GetChild(1));
  canvas->SetActive(false);
  // Hiding the canvas leaves the menu's own flag alone; only its state in the hierarchy follows
  // the parent.
  EXPECT_TRUE(menu->activeSelf());
  EXPECT_FALSE(menu->activeInHierarchy());
  EXPECT_EQ(engine.FindWithTag("Finish"), nullptr);
  EXPECT_EQ(engine.Find("ExitButton"), nullptr);  // bare names find active objects only
  // The menu is a child of the canvas, so this move would close a loop in the tree.
  EXPECT_THROW(canvas->SetParent(menu), EngineError);
}

TEST(GameObjectTest, DestroyTakesEffectAtTheEndOfTheFrameWithTheWholeTree) {
  Engine engine;
  std::vector<std::string> journal;
  GameObject* crane = nullptr;
  test::LoadTestScene(engine, [&](Scene& s) {
    crane = &s.CreateObject("Crane");
    for (const char* n : {"arm", "magnet"}) {
      auto& r = s.CreateObject(n, crane).AddComponent<Recorder>();
      r.journal = &journal;
      r.label = n;
    }
  });
  engine.Frame(kFrame);
  journal.clear();
  // Taken before Destroy, so that the same Ref can be seen set after the call and empty after the
  // frame.
  Ref<GameObject> arm = &crane->GetChild(0);
  engine.Destroy(*crane);
  engine.Destroy(*crane);  // twice is once
  EXPECT_TRUE(arm);
  engine.Frame(kFrame);
  EXPECT_FALSE(arm);
  // Each child is disabled and destroyed before the next one is touched, in creation order. One
  // pair per child also shows that the second Destroy call added nothing.
  EXPECT_EQ(journal, (std::vector<std::string>{"arm.OnDisable", "arm.OnDestroy", "magnet.OnDisable", "magnet.OnDestroy"}));
  EXPECT_TRUE(engine.AllObjects().empty());
}

TEST(GameObjectTest, ADyingTreeRefusesNewComponentsChildrenAndParents) {
  // OnDestroy code that adds to or re-parents its dying tree must not leave the engine
  // holding freed objects.
  Engine engine;
  // The host, its child and their scripts die in the Frame below, so only `outside` may be used
  // after it.
  Script& host = test::ScriptHost(engine);
  GameObject& outside = host.gameObject().scene()->CreateObject("Outside");
  GameObject& child = host.gameObject().scene()->CreateObject("Child", &host.gameObject());
  host.onDestroy = [&](Script& self) {
    self.gameObject().AddComponent<Recorder>();
  };
  auto& second = host.gameObject().AddComponent<Script>();
  second.onDestroy = [&](Script& self) { self.gameObject().scene()->CreateObject("Late", &self.gameObject()); };
  auto& third = child.AddComponent<Script>();
  // Aims at a living parent: if the move went through, `outside` would keep a child of the dead
  // tree, which the childCount check below would reveal.
  third.onDestroy = [&](Script&) { child.SetParent(&outside); };
  engine.Destroy(host.gameObject());
  engine.Frame(kFrame);
  // One line for each of the three hooks: a refusal raises inside its own callback and does not
  // keep the other hooks from running.
  EXPECT_EQ(test::Errors(engine.log()).size(), 3u);
  EXPECT_EQ(engine.AllObjects(), (std::vector<GameObject*>{&outside}));
  EXPECT_EQ(outside.childCount(), 0);
  // Further frames give anything left over from the teardown a chance to be reached.
  engine.RunFrames(2);
}

TEST(GameObjectTest, InstantiateKeepsThePrefabPoseUnlessOneIsGiven) {
  Engine engine;
  test::ScriptHost(engine);
  Prefab part{"Wheel", [](GameObject& root) {
    root.transform().SetLocalPosition({1, 2, 3});
    root.AddComponent<Script>();
  }};
  GameObject& a = engine.Instantiate(part);
  EXPECT_EQ(a.transform().position(), Vector3(1, 2, 3));
  // A pose passed in replaces the prefab's own (1, 2, 3) instead of being added to it.
  GameObject& b = engine.Instantiate(part, Vector3(5, 0, 0), Quaternion(1, 0, 0, 0));
  EXPECT_EQ(b.transform().position(), Vector3(5, 0, 0));
  GameObject& c = engine.Instantiate(part, &b);  // the prefab's pose, under its parent
  EXPECT_EQ(c.transform().localPosition(), Vector3(1, 2, 3));
  // `b` stands unturned at (5, 0, 0), so the local (1, 2, 3) becomes (6, 2, 3) in the world.
  EXPECT_EQ(c.transform().position(), Vector3(6, 2, 3));
  EXPECT_EQ(c.parent(), &b);

  // A prefab that fails to build leaves nothing behind.
  Prefab broken{"Broken", [](GameObject& root) {
    // Added before the raise, so there is a half-built object to clean up.
    root.AddComponent<Script>();
    throw EngineError("template is broken");
  }};
  // The three earlier instances are still alive, so the check compares counts rather than
  // expecting an empty engine.
  const std::size_t before = engine.AllObjects().size();
  EXPECT_THROW(engine.Instantiate(broken), EngineError);
  EXPECT_EQ(engine.AllObjects().size(), before);
}

TEST(GameObjectTest, APrefabInstantiatedWhileASceneIsBuiltIsCreatedWithTheScene) {
  Engine engine;
  std::vector<std::string> journal;
  Prefab level{"Level", [&](GameObject& root) {
    auto& r = root.AddComponent<Recorder>();
    r.journal = &journal;
    r.label = "level";
  }};
  test::LoadTestScene(engine, [&](Scene& s) {
    s.engine().Instantiate(level);
    // Instantiate has returned and the recorder already has its journal, so a prefab created on
    // the spot would have written to it by now.
    EXPECT_TRUE(journal.empty());
    auto& r = s.CreateObject("Setup").AddComponent<Recorder>();
    r.journal = &journal;
    r.label = "setup";
  });
  // The prefab takes its place in scene order, ahead of Setup because it was instantiated first.
  EXPECT_EQ(journal, (std::vector<std::string>{"level.Awake", "level.OnEnable", "setup.Awake", "setup.OnEnable"}));
}

}  // namespace
}  // namespace gy
