#include "platform/desktop/canvas_layout.h"

#include <gtest/gtest.h>

#include "desktop_fixture.h"
#include "platform/desktop/widget_geometry.h"
#include "platform/desktop/window.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/render/animator.h"

namespace gy::test {
namespace {

using desktop::BuildCanvasLayout;
using desktop::HitTest;

TEST(CanvasLayoutTest, GameAreaKeepsSixteenByNine) {
  struct Case {
    float w, h;
    Rect expected;
  } cases[] = {
      {1280, 720, {0, 0, 1280, 720}},
      {1920, 1080, {0, 0, 1920, 1080}},
      {1280, 1024, {0, 152, 1280, 720}},  // taller: bars above and below
      {2000, 720, {360, 0, 1280, 720}},   // wider: bars left and right
      {0, 0, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(desktop::Letterbox(c.w, c.h, 16.0f / 9.0f), c.expected) << c.w << "x" << c.h;
  }
}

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
  const auto layout = BuildCanvasLayout(engine, desktop::Letterbox(1920, 1200, 16.0f / 9.0f));
  std::vector<std::string> names;
  for (const auto& w : layout) names.push_back(w.object->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Canvas", "Back", "Canvas", "Front"}));
  EXPECT_EQ(layout[1].rect, (Rect{960, 600, 480, 270}));
  EXPECT_FLOAT_EQ(layout[1].scale, 1.5f);
  EXPECT_EQ(layout[3].rect, (Rect{0, 60, 150, 150}));
}

// The topmost raycast target wins; an Image without raycastTarget lets the pointer through;
// the event goes to the nearest Button above the hit object.
TEST(CanvasLayoutTest, HitTestTopmostTargetAndHandler) {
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
  EXPECT_EQ(desktop::FindHandler<Button>(HitTest(layout, {115, 115})), button->GetComponent<Button>());
  EXPECT_EQ(HitTest(layout, {260, 150}), blocker);  // over the button's right end
  EXPECT_EQ(desktop::FindHandler<Button>(blocker), nullptr);
  EXPECT_EQ(HitTest(layout, {1000, 600}), nullptr);  // only the glass is there
  // Outside the game area nothing is hit, even where a widget's rectangle reaches.
  EXPECT_EQ(HitTest(layout, {1300, 150}), nullptr);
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
  const float k = desktop::PulseScale(engine.clock().gameSeconds);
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

TEST(WidgetGeometryTest, ScrollbarHandleFollowsValue) {
  Scrollbar bar;
  bar.size = 0.25f;
  const Rect track{0, 0, 400, 20};
  bar.SetValue(0);
  EXPECT_EQ(desktop::ScrollbarHandle(bar, track), (Rect{0, 0, 100, 20}));
  bar.SetValue(1);
  EXPECT_EQ(desktop::ScrollbarHandle(bar, track), (Rect{300, 0, 100, 20}));
  // Grabbing the handle 10 px in and moving the pointer to 160 puts its start at 150.
  EXPECT_FLOAT_EQ(desktop::ScrollbarValueAt(bar, track, {160, 10}, 10), 0.5f);
  // Vertical bars run from the bottom up.
  bar.vertical = true;
  const Rect vtrack{0, 0, 20, 400};
  bar.SetValue(0);
  EXPECT_EQ(desktop::ScrollbarHandle(bar, vtrack), (Rect{0, 300, 20, 100}));
  EXPECT_FLOAT_EQ(desktop::ScrollbarValueAt(bar, vtrack, {10, 10}, 10), 1.0f);
  EXPECT_FLOAT_EQ(desktop::SliderValueAt({100, 0, 200, 10}, {150, 5}), 0.25f);
  EXPECT_FLOAT_EQ(desktop::SliderValueAt({100, 0, 200, 10}, {900, 5}), 1.0f);
}

}  // namespace
}  // namespace gy::test
