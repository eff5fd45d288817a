// The engine's canvases: known from when they are made, hidden or not, gone with their objects,
// and listed in the order a search of the loaded scenes finds them, whatever the order they
// were made in.
#include "platform/core/canvas_registry.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"

namespace gy::test {
namespace {

std::vector<std::string> Paths(const std::vector<Canvas*>& canvases) {
  std::vector<std::string> out;
  for (const Canvas* c : canvases) out.push_back(c->object().scene()->name() + ":" + c->object().Path());
  return out;
}

// The canvases with no canvas above, as a walk of every loaded object finds them.
std::vector<Canvas*> Searched(const Engine& engine, bool activeOnly) {
  std::vector<Canvas*> out;
  for (SceneObject* o : engine.AllObjects()) {
    Canvas* c = o->GetComponent<Canvas>();
    if (c == nullptr || (activeOnly && !c->isActiveAndEnabled())) continue;
    bool nested = false;
    for (SceneObject* p = o->parent(); p != nullptr; p = p->parent()) nested = nested || p->GetComponent<Canvas>() != nullptr;
    if (!nested) out.push_back(c);
  }
  return out;
}

SceneObject& Named(Scene& s, const std::string& name, SceneObject* parent = nullptr) {
  SceneObject& o = s.CreateObject(name, parent);
  o.AddComponent<Canvas>();
  return o;
}

TEST(CanvasRegistryTest, CanvasesAreKnownFromWhenTheyAreMadeUntilTheirObjectsGo) {
  Engine engine;
  SceneObject* hidden = nullptr;
  SceneObject* panel = nullptr;
  engine.scenes().Register("Menu", [&](Scene& s) {
    panel = &Named(s, "Panel");
    hidden = &Named(s, "Dialog");
    hidden->SetActive(false);  // never shown, so never created: known all the same
    Named(s, "Inner", panel);  // a canvas inside a canvas lays out with it
  });
  engine.scenes().Register("Next", [](Scene& s) { Named(s, "Hud"); });
  engine.scenes().LoadFirstScene();
  const CanvasRegistry& canvases = engine.canvases();
  EXPECT_EQ(canvases.size(), 3u);
  EXPECT_EQ(Paths(canvases.Roots(false)), (std::vector<std::string>{"Menu:Panel", "Menu:Dialog"}));
  EXPECT_EQ(Paths(canvases.Roots(true)), (std::vector<std::string>{"Menu:Panel"}));

  // One made while the game runs comes in at once; one destroyed goes at the end of the frame.
  const std::uint64_t before = canvases.changes();
  TemplateObject popup{"Popup", [](SceneObject& root) { root.AddComponent<Canvas>(); }};
  engine.CreateFromTemplate(popup);
  EXPECT_EQ(Paths(canvases.Roots(true)), (std::vector<std::string>{"Menu:Panel", "Menu:Popup"}));
  engine.Destroy(*hidden);
  EXPECT_EQ(canvases.size(), 4u) << "a destroy takes effect at the end of the frame";
  engine.RunFrames(1);
  EXPECT_EQ(Paths(canvases.Roots(false)), (std::vector<std::string>{"Menu:Panel", "Menu:Popup"}));
  EXPECT_EQ(canvases.changes(), before + 2);

  // A scene switch drops the old scene's canvases and brings the new one's.
  engine.scenes().LoadScene("Next");
  engine.RunFrames(1);
  EXPECT_EQ(Paths(canvases.Roots(false)), (std::vector<std::string>{"Next:Hud"}));
  EXPECT_EQ(canvases.size(), 1u);
}

// The layout breaks ties of sortingOrder by this order, so it must be the search's: objects
// moved under another parent, kept across scenes or made later than others all come where a
// walk of the hierarchy meets them.
TEST(CanvasRegistryTest, RootsComeInTheOrderOfASearchOfTheLoadedScenes) {
  Engine engine;
  SceneObject* holder = nullptr;
  SceneObject* kept = nullptr;
  SceneObject* late = nullptr;
  engine.scenes().Register("Menu", [&](Scene& s) {
    kept = &Named(s, "Kept");
    Named(s, "First");
    holder = &s.CreateObject("Holder");
    late = &Named(s, "Late");
    Named(s, "Last");
  });
  engine.scenes().Register("Next", [](Scene& s) {
    Named(s, "Hud");
    Named(s, "Overlay");
  });
  engine.scenes().LoadFirstScene();
  engine.KeepAcrossScenes(*kept);  // to the survivors: after every loaded scene
  late->SetParent(holder);         // made after "First", now a child of an object before "Last"
  TemplateObject early{"Early", [](SceneObject& root) { root.AddComponent<Canvas>(); }};
  engine.CreateFromTemplate(early, holder);  // made last, a child of "Holder" after "Late"
  for (bool activeOnly : {false, true}) {
    EXPECT_EQ(engine.canvases().Roots(activeOnly), Searched(engine, activeOnly));
  }
  EXPECT_EQ(Paths(engine.canvases().Roots(false)),
            (std::vector<std::string>{"Menu:First", "Menu:Holder/Late", "Menu:Holder/Early", "Menu:Last", "Survivors:Kept"}));

  engine.scenes().LoadScene("Next");
  engine.RunFrames(1);
  EXPECT_EQ(Paths(engine.canvases().Roots(false)), (std::vector<std::string>{"Next:Hud", "Next:Overlay", "Survivors:Kept"}));
  EXPECT_EQ(engine.canvases().Roots(false), Searched(engine, false));
}

}  // namespace
}  // namespace gy::test
