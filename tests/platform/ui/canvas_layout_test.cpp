#include "platform/ui/canvas_layout.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/render/animator.h"
#include "platform/ui/ui_fixture.h"

namespace gy::test {
namespace {

// Widgets are laid out from the core's canvas rectangles, scaled into the game area; canvases
// are ordered by sortingOrder, widgets by hierarchy; hidden branches are left out.
TEST(CanvasLayoutTest, OrderScaleAndVisibility) {
  Engine engine;
  SceneObject* hidden = nullptr;
  engine.scenes().Register("Test", [&](Scene& s) {
    SceneObject& top = MakeCanvas(s, 5);
    MakeWidget(s, top, "Front", {0, 0, 100, 100});
    SceneObject& bottom = MakeCanvas(s, 0);
    MakeWidget(s, bottom, "Back", {640, 360, 320, 180});
    hidden = &MakeWidget(s, bottom, "Hidden", {0, 0, 10, 10});
    MakeWidget(s, *hidden, "Child", {0, 0, 5, 5});
    hidden->SetActive(false);
  });
  engine.scenes().LoadFirstScene();
  // A 1920×1200 window: the game area is 1920×1080 from y = 60, scale 1.5.
  const auto layout = BuildCanvasLayout(engine, Rect{0, 60, 1920, 1080});
  std::vector<std::string> names;
  for (const auto& w : layout) names.push_back(w.object->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Canvas", "Back", "Canvas", "Front"}));
  EXPECT_EQ(layout[1].rect, (Rect{960, 600, 480, 270}));
  EXPECT_FLOAT_EQ(layout[1].scale, 1.5f);
  EXPECT_EQ(layout[3].rect, (Rect{0, 60, 150, 150}));
}

// An enabled Animator pulses its widget and the widget's children about the widget's centre.
TEST(CanvasLayoutTest, AnimatedWidgetPulsesWithItsChildren) {
  Engine engine;
  Animator* anim = nullptr;
  engine.scenes().Register("Test", [&](Scene& s) {
    SceneObject& canvas = MakeCanvas(s);
    SceneObject& level = MakeWidget(s, canvas, "1", {100, 100, 200, 100});
    anim = &level.AddComponent<Animator>();
    MakeWidget(s, level, "Label", {0, 0, 200, 50});
  });
  engine.scenes().LoadFirstScene();
  engine.RunFor(0.2);  // a fifth of a second into the pulse: swollen
  const float k = PulseScale(engine.clock().gameSeconds);
  ASSERT_GT(k, 1.01f);
  auto layout = BuildCanvasLayout(engine, {0, 0, 1280, 720});
  ASSERT_EQ(layout.size(), 3u);
  // About the centre (200, 150).
  EXPECT_FLOAT_EQ(layout[1].rect.width, 200 * k);
  EXPECT_FLOAT_EQ(layout[1].rect.x, 200 - 100 * k);
  EXPECT_FLOAT_EQ(layout[2].rect.y, 150 - 50 * k);
  EXPECT_FLOAT_EQ(layout[2].rect.height, 50 * k);
  anim->SetEnabled(false);
  layout = BuildCanvasLayout(engine, {0, 0, 1280, 720});
  EXPECT_EQ(layout[1].rect, (Rect{100, 100, 200, 100}));
  EXPECT_EQ(layout[2].rect, (Rect{100, 100, 200, 50}));
}

// A widget's own scale (a button's scale animation) scales it and its children about its
// centre; the scale 1 it goes back to is the plain layout.
TEST(CanvasLayoutTest, ScaledWidgetGrowsAboutItsCentreWithItsChildren) {
  Engine engine;
  SceneObject* button = nullptr;
  engine.scenes().Register("Test", [&](Scene& s) {
    SceneObject& canvas = MakeCanvas(s);
    button = &MakeWidget(s, canvas, "Reward", {100, 100, 200, 100});
    MakeWidget(s, *button, "Label", {0, 0, 200, 50});
  });
  engine.scenes().LoadFirstScene();
  button->transform().SetLocalScale({1.5f, 1.5f, 1.5f});
  auto layout = BuildCanvasLayout(engine, {0, 0, 1280, 720});
  ASSERT_EQ(layout.size(), 3u);
  EXPECT_EQ(layout[1].rect, (Rect{50, 75, 300, 150}));
  EXPECT_EQ(layout[2].rect, (Rect{50, 75, 300, 75}));
  EXPECT_FLOAT_EQ(layout[1].scale, 1.5f);
  button->transform().SetLocalScale({1, 1, 1});
  layout = BuildCanvasLayout(engine, {0, 0, 1280, 720});
  EXPECT_EQ(layout[1].rect, (Rect{100, 100, 200, 100}));
}

}  // namespace
}  // namespace gy::test
