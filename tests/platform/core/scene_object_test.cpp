/*
 * Checks the object tree: lookup by index, path, name and tag, destruction, and creation from
 * templates. Objects are made in a scene builder or through the engine, and Recorder journals show
 * the order in which lifecycle steps run. Two delays shape the tests: destruction waits for the
 * end of the frame, and creation steps of objects made in a builder wait until the builder
 * returns.
 */
#include "platform/core/scene_object.h"

#include <gtest/gtest.h>

#include "platform/engine_fixture.h"

namespace gy {
namespace {

using test::kFrame;
using test::Recorder;
using test::Script;

TEST(SceneObjectTest, ChildrenByIndexPathsTagsAndActiveInHierarchy) {
  Engine engine;
  SceneObject *canvas = nullptr, *menu = nullptr;
  test::LoadTestScene(engine, [&](Scene& s) {
    canvas = &s.CreateObject("Canvas");
    menu = &s.CreateObject("Menu", canvas);
    s.CreateObject("PlayButton", menu).SetTag("Finish");
    s.CreateObject("ExitButton", menu).SetTag("Finish");
  });
  EXPECT_EQ(menu->childCount(), 2);
  EXPECT_EQ(menu->GetChild(1).name(), "ExitButton");
  EXPECT_EQ(menu->GetChild(0).Path(), "Canvas/Menu/PlayButton");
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
  EXPECT_EQ(engine.FindByTag("Finish"), &menu->GetChild(0));
  // With the first match inactive, the tag search moves on to the second button. Once the canvas
  // is off too, neither button is active in the hierarchy and the search finds nothing.
  menu->GetChild(0).SetActive(false);
  EXPECT_EQ(engine.FindByTag("Finish"), &menu->GetChild(1));
  canvas->SetActive(false);
  // Deactivating a parent leaves the child's own flag alone; only the combined state changes, so
  // reactivating the canvas would bring the menu back as it was.
  EXPECT_TRUE(menu->activeSelf());
  EXPECT_FALSE(menu->activeInHierarchy());
  EXPECT_EQ(engine.FindByTag("Finish"), nullptr);
  EXPECT_EQ(engine.Find("ExitButton"), nullptr);  // bare names find active objects only
  // Menu is already a child of canvas, so this would close a loop in the tree.
  EXPECT_THROW(canvas->SetParent(menu), EngineError);
}

TEST(SceneObjectTest, DestroyTakesEffectAtTheEndOfTheFrameWithTheWholeTree) {
  Engine engine;
  std::vector<std::string> journal;
  SceneObject* crane = nullptr;
  test::LoadTestScene(engine, [&](Scene& s) {
    crane = &s.CreateObject("Crane");
    for (const char* n : {"arm", "magnet"}) {
      auto& r = s.CreateObject(n, crane).AddComponent<Recorder>();
      r.journal = &journal;
      r.label = n;
    }
  });
  // Lets the creation and start steps pass before the journal is cleared, so that only teardown is
  // compared.
  engine.Frame(kFrame);
  journal.clear();
  Ref<SceneObject> arm = &crane->GetChild(0);
  engine.Destroy(*crane);
  engine.Destroy(*crane);  // twice is once
  EXPECT_TRUE(arm);
  engine.Frame(kFrame);
  EXPECT_FALSE(arm);
  // Teardown finishes one child, disable then destroyed, before it begins the next, in child
  // order.
  EXPECT_EQ(journal, (std::vector<std::string>{"arm.OnDisable", "arm.OnDestroyed", "magnet.OnDisable", "magnet.OnDestroyed"}));
  EXPECT_TRUE(engine.AllObjects().empty());
}

TEST(SceneObjectTest, ADyingTreeRefusesNewComponentsChildrenAndParents) {
  // OnDestroyed code that adds to or re-parents its dying tree must not leave the engine
  // holding freed objects.
  Engine engine;
  Script& host = test::ScriptHost(engine);
  SceneObject& outside = host.object().scene()->CreateObject("Outside");
  SceneObject& child = host.object().scene()->CreateObject("Child", &host.object());
  host.onDestroyed = [&](Script& self) {
    self.object().AddComponent<Recorder>();
  };
  auto& second = host.object().AddComponent<Script>();
  second.onDestroyed = [&](Script& self) { self.object().scene()->CreateObject("Late", &self.object()); };
  auto& third = child.AddComponent<Script>();
  // Would move a dying object under a living one. It must be refused, or outside would keep a
  // child that is about to be freed.
  third.onDestroyed = [&](Script&) { child.SetParent(&outside); };
  engine.Destroy(host.object());
  engine.Frame(kFrame);
  // One error for each of the three callbacks: the refusal raises inside OnDestroyed, is logged,
  // and does not stop the rest of the teardown.
  EXPECT_EQ(test::Errors(engine.log()).size(), 3u);
  EXPECT_EQ(engine.AllObjects(), (std::vector<SceneObject*>{&outside}));
  EXPECT_EQ(outside.childCount(), 0);
  engine.RunFrames(2);
}

TEST(SceneObjectTest, CreateFromTemplateKeepsTheTemplatePoseUnlessOneIsGiven) {
  Engine engine;
  // Called for the scene it sets up, which the new objects go into; the returned script is not
  // needed.
  test::ScriptHost(engine);
  TemplateObject part{"Wheel", [](SceneObject& root) {
    root.transform().SetLocalPosition({1, 2, 3});
    root.AddComponent<Script>();
  }};
  SceneObject& a = engine.CreateFromTemplate(part);
  EXPECT_EQ(a.transform().position(), Vector3(1, 2, 3));
  // The pose passed in replaces the template's (1, 2, 3) rather than adding to it. The quaternion
  // is the identity, written w first.
  SceneObject& b = engine.CreateFromTemplate(part, Vector3(5, 0, 0), Quaternion(1, 0, 0, 0));
  EXPECT_EQ(b.transform().position(), Vector3(5, 0, 0));
  SceneObject& c = engine.CreateFromTemplate(part, &b);  // the templ's pose, under its parent
  EXPECT_EQ(c.transform().localPosition(), Vector3(1, 2, 3));
  // The parent b sits at (5, 0, 0) without rotation, so the local (1, 2, 3) becomes (6, 2, 3) in
  // the world.
  EXPECT_EQ(c.transform().position(), Vector3(6, 2, 3));
  EXPECT_EQ(c.parent(), &b);

  // A templ that fails to build leaves nothing behind.
  TemplateObject broken{"Broken", [](SceneObject& root) {
    root.AddComponent<Script>();
    // Raised after a component has been added, so a half-built object exists and has to be removed
    // again; the object count before and after shows that it was.
    throw EngineError("template is broken");
  }};
  const std::size_t before = engine.AllObjects().size();
  EXPECT_THROW(engine.CreateFromTemplate(broken), EngineError);
  EXPECT_EQ(engine.AllObjects().size(), before);
}

TEST(SceneObjectTest, ATemplateCreatedWhileASceneIsBuiltIsCreatedWithTheScene) {
  Engine engine;
  std::vector<std::string> journal;
  TemplateObject level{"Level", [&](SceneObject& root) {
    auto& r = root.AddComponent<Recorder>();
    r.journal = &journal;
    r.label = "level";
  }};
  test::LoadTestScene(engine, [&](Scene& s) {
    s.engine().CreateFromTemplate(level);
    // The template's root and component exist by now, but OnCreate is held back until the whole
    // builder has run. The steps then follow creation order, level before setup.
    EXPECT_TRUE(journal.empty());
    auto& r = s.CreateObject("Setup").AddComponent<Recorder>();
    r.journal = &journal;
    r.label = "setup";
  });
  EXPECT_EQ(journal, (std::vector<std::string>{"level.OnCreate", "level.OnEnable", "setup.OnCreate", "setup.OnEnable"}));
}

}  // namespace
}  // namespace gy
