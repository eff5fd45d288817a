#include "platform/ui/hit_test.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_fixture.h"

namespace gy::test {
namespace {

// The topmost raycast target wins; an Image without raycastTarget lets the pointer through;
// the event goes to the nearest Button above the hit object.
TEST(HitTest, TopmostTargetAndHandler) {
  Engine engine;
  SceneObject *button = nullptr, *label = nullptr, *glass = nullptr, *blocker = nullptr;
  engine.scenes().Register("Test", [&](Scene& s) {
    SceneObject& canvas = MakeCanvas(s);
    button = &MakeWidget(s, canvas, "Button", {100, 100, 200, 80});
    button->AddComponent<Image>();
    button->AddComponent<Button>();
    label = &MakeWidget(s, *button, "Icon", {10, 10, 50, 50});
    label->AddComponent<Image>();  // a raycast target inside the button: still the button's
    glass = &MakeWidget(s, canvas, "Glass", {0, 0, 1280, 720});
    glass->AddComponent<Image>().raycastTarget = false;
    blocker = &MakeWidget(s, canvas, "Blocker", {250, 100, 100, 100});
    blocker->AddComponent<Image>();
  });
  engine.scenes().LoadFirstScene();
  const auto layout = BuildCanvasLayout(engine, {0, 0, 1280, 720});
  EXPECT_EQ(HitTest(layout, {200, 170}), button);
  EXPECT_EQ(HitTest(layout, {115, 115}), label);
  EXPECT_EQ(FindHandler<Button>(HitTest(layout, {115, 115})), button->GetComponent<Button>());
  EXPECT_EQ(HitTest(layout, {260, 150}), blocker);  // over the button's right end
  EXPECT_EQ(FindHandler<Button>(blocker), nullptr);
  EXPECT_EQ(HitTest(layout, {1000, 600}), nullptr);  // only the glass is there
  // Outside the game area nothing is hit, even where a widget's rectangle reaches.
  EXPECT_EQ(HitTest(layout, {1300, 150}), nullptr);
}

// A button is covered only when something else wins the pointer at every point of it: what
// lies above it in drawing order, as one piece or several, and catches the pointer.
TEST(HitTest, CoverOfAButton) {
  struct Case {
    const char* what;
    // Adds widgets around the button "Play" at (100, 100) 200×80 on the canvas "Canvas".
    std::function<void(Scene&, SceneObject& canvas, SceneObject& play)> build;
    const char* cover;  // the expected cover's path; "" for none
    // Adds widgets before the button, so they are drawn under it.
    std::function<void(Scene&, SceneObject& canvas)> before = {};
  };
  const auto panel = [](Scene& s, SceneObject& parent, const char* name, Rect r, bool blocks = true) -> SceneObject& {
    SceneObject& o = MakeWidget(s, parent, name, r);
    o.AddComponent<Image>().raycastTarget = blocks;
    return o;
  };
  const Case cases[] = {
      {"nothing above it", [](Scene&, SceneObject&, SceneObject&) {}, ""},
      {"a backdrop over the whole canvas",
       [&](Scene& s, SceneObject& c, SceneObject&) { panel(s, c, "Backdrop", {0, 0, 1280, 720}); }, "Canvas/Backdrop"},
      {"a backdrop that lets the pointer through",
       [&](Scene& s, SceneObject& c, SceneObject&) { panel(s, c, "Tint", {0, 0, 1280, 720}, false); }, ""},
      {"a backdrop drawn before the button", [](Scene&, SceneObject&, SceneObject&) {}, "",
       [&](Scene& s, SceneObject& c) { panel(s, c, "Under", {0, 0, 1280, 720}); }},
      {"a box over its right end only",
       [&](Scene& s, SceneObject& c, SceneObject&) { panel(s, c, "Blocker", {250, 100, 100, 100}); }, ""},
      {"two boxes that meet at its centre",
       [&](Scene& s, SceneObject& c, SceneObject&) {
         panel(s, c, "Left", {90, 90, 110, 100});
         panel(s, c, "Right", {200, 90, 110, 100});
       },
       "Canvas/Right"},
      {"two boxes with a gap between them",
       [&](Scene& s, SceneObject& c, SceneObject&) {
         panel(s, c, "Left", {90, 90, 100, 100});
         panel(s, c, "Right", {191, 90, 110, 100});
       },
       ""},
      {"its own label over all of it",
       [&](Scene& s, SceneObject&, SceneObject& play) { panel(s, play, "Label", {0, 0, 200, 80}); }, ""},
      {"a dialog's box inside a backdrop",
       [&](Scene& s, SceneObject& c, SceneObject&) {
         SceneObject& dialog = panel(s, c, "Dialog", {0, 0, 1280, 720});
         panel(s, dialog, "Box", {0, 0, 400, 300});
       },
       "Canvas/Dialog/Box"},
      {"another button on top",
       [&](Scene& s, SceneObject& c, SceneObject&) { MakeWidget(s, c, "Other", {0, 0, 640, 360}).AddComponent<Button>(); },
       "Canvas/Other"},
      {"a cover on a canvas drawn above, though built first",
       [&](Scene& s, SceneObject&, SceneObject&) { panel(s, MakeCanvas(s, 5), "Loading", {0, 0, 1280, 720}); },
       "Canvas/Loading"},
      {"a cover on a canvas drawn below",
       [&](Scene& s, SceneObject&, SceneObject&) { panel(s, MakeCanvas(s, -5), "Loading", {0, 0, 1280, 720}); }, ""},
      {"a hidden cover",
       [&](Scene& s, SceneObject& c, SceneObject&) { panel(s, c, "Backdrop", {0, 0, 1280, 720}).SetActive(false); }, ""},
  };
  for (const Case& c : cases) {
    Engine engine;
    Button* play = nullptr;
    engine.scenes().Register("Test", [&](Scene& s) {
      SceneObject& canvas = MakeCanvas(s);
      if (c.before) c.before(s, canvas);
      SceneObject& o = MakeWidget(s, canvas, "Play", {100, 100, 200, 80});
      o.AddComponent<Image>();
      play = &o.AddComponent<Button>();
      c.build(s, canvas, o);
    });
    engine.scenes().LoadFirstScene();
    const SceneObject* cover = CoverOf(BuildCanvasLayout(engine, {0, 0, 1280, 720}), *play);
    EXPECT_EQ(cover ? cover->Path() : "", c.cover) << c.what;
  }
}

// A button the layout does not hold (no canvas above it) is nobody's to cover.
TEST(HitTest, AButtonOffTheCanvasesIsNotCovered) {
  Engine engine;
  Button* loose = nullptr;
  engine.scenes().Register("Test", [&](Scene& s) {
    MakeWidget(s, MakeCanvas(s), "Backdrop", {0, 0, 1280, 720}).AddComponent<Image>();
    loose = &s.CreateObject("Loose").AddComponent<Button>();
  });
  engine.scenes().LoadFirstScene();
  EXPECT_EQ(CoverOf(BuildCanvasLayout(engine, {0, 0, 1280, 720}), *loose), nullptr);
}

}  // namespace
}  // namespace gy::test
