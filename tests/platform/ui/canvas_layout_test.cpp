#include "platform/ui/canvas_layout.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/render/animator.h"
#include "platform/ui/button.h"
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

// An enabled pulse Animator pulses its widget and the widget's children about the widget's
// centre; an animator that only holds flags (a help panel's) leaves the layout alone.
TEST(CanvasLayoutTest, AnimatedWidgetPulsesWithItsChildren) {
  Engine engine;
  Animator* anim = nullptr;
  Animator* flags = nullptr;
  engine.scenes().Register("Test", [&](Scene& s) {
    SceneObject& canvas = MakeCanvas(s);
    SceneObject& level = MakeWidget(s, canvas, "1", {100, 100, 200, 100});
    anim = &level.AddComponent<Animator>();
    anim->clip = Animator::Clip::kPulse;
    MakeWidget(s, level, "Label", {0, 0, 200, 50});
    SceneObject& help = MakeWidget(s, canvas, "Help", {400, 100, 200, 100});
    flags = &help.AddComponent<Animator>();
    flags->SetBool("Help", true);
  });
  engine.scenes().LoadFirstScene();
  engine.RunFor(0.2);  // a fifth of a second into the pulse: swollen
  const float k = PulseScale(engine.clock().gameSeconds);
  ASSERT_GT(k, 1.01f);
  auto layout = BuildCanvasLayout(engine, {0, 0, 1280, 720});
  ASSERT_EQ(layout.size(), 4u);
  EXPECT_EQ(layout[3].rect, (Rect{400, 100, 200, 100})) << "a flags-only animator does not pulse";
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

// A canvas takes the screen's shape: the shorter sides matched, the width kept to the canvas's
// minimum. 16:9 screens of any size keep the reference itself.
TEST(CanvasLayoutTest, CanvasTakesTheScreensShape) {
  struct Case {
    Vector2 screen;
    float minimumWidth;
    float scale;
    Vector2 size;
  } cases[] = {
      {{1280, 720}, 0, 1, {1280, 720}},
      {{1920, 1080}, 0, 1.5f, {1280, 720}},
      {{1280, 720}, 1000, 1, {1280, 720}},
      {{2560, 720}, 1000, 1, {2560, 720}},            // wider: more room at the sides
      {{1024, 768}, 1000, 1.024f, {1000, 750}},       // 4:3: the width decides
      {{800, 600}, 1000, 0.8f, {1000, 750}},
      {{480, 720}, 1000, 0.48f, {1000, 1500}},        // portrait: taller, never narrower than 1000
      {{480, 720}, 860, 480.0f / 860, {860, 1290}},   // a mission HUD's: 860 wide
      {{800, 600}, 860, 600.0f / 720, {960, 720}},    // 4:3 for it: the shorter side decides, 960 wide
      {{480, 720}, 720, 2.0f / 3, {720, 1080}},       // a canvas built for 720 keeps the shorter side's scale
      {{480, 720}, 0, 0.375f, {1280, 1920}},          // one built for the reference width only
      {{0, 0}, 1000, 1, {1280, 720}},                 // a window with no size yet
  };
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y) + " min " +
                             std::to_string(c.minimumWidth);
    EXPECT_FLOAT_EQ(CanvasScale({1280, 720}, c.minimumWidth, c.screen), c.scale) << what;
    const Vector2 size = CanvasSize({1280, 720}, c.minimumWidth, c.screen);
    EXPECT_NEAR(size.x, c.size.x, 0.01f) << what;
    EXPECT_NEAR(size.y, c.size.y, 0.01f) << what;
  }
}

// Laid out for a portrait screen, a widget anchored to a corner stays in the corner, a centred
// one stays centred, one stretched across spans the width, and all at the canvas's scale.
TEST(CanvasLayoutTest, AnchorsFollowTheCanvasOnAnyShape) {
  Engine engine;
  engine.scenes().Register("Test", [&](Scene& s) {
    SceneObject& canvas = MakeCanvas(s);
    canvas.RequireComponent<Canvas>().minimumWidth = 1000;
    canvas.RequireComponent<RectTransform>().Stretch();
    s.CreateObject("Corner", &canvas).AddComponent<RectTransform>().Anchored({1, 1}, {-30, -20}, {200, 60});
    s.CreateObject("Centre", &canvas).AddComponent<RectTransform>().Centered({0, 0}, {400, 100});
    s.CreateObject("Across", &canvas).AddComponent<RectTransform>().Stretch(10);
  });
  engine.scenes().LoadFirstScene();
  struct Case {
    Rect screen;
    Rect corner, centre, across;
  } cases[] = {
      // The reference: as it always was.
      {{0, 0, 1280, 720}, {1050, 640, 200, 60}, {440, 310, 400, 100}, {10, 10, 1260, 700}},
      // 480×720: a 1000×1500 canvas at 0.48.
      {{0, 0, 480, 720}, {(1000 - 230) * 0.48f, (1500 - 80) * 0.48f, 96, 28.8f},
       {(500 - 200) * 0.48f, (750 - 50) * 0.48f, 192, 48}, {4.8f, 4.8f, 470.4f, 710.4f}},
  };
  for (const Case& c : cases) {
    const auto layout = BuildCanvasLayout(engine, c.screen);
    ASSERT_EQ(layout.size(), 4u);
    for (const auto& [got, want] : {std::pair{layout[1].rect, c.corner}, {layout[2].rect, c.centre}, {layout[3].rect, c.across}}) {
      EXPECT_NEAR(got.x, want.x, 0.01f) << c.screen.width;
      EXPECT_NEAR(got.y, want.y, 0.01f) << c.screen.width;
      EXPECT_NEAR(got.width, want.width, 0.01f) << c.screen.width;
      EXPECT_NEAR(got.height, want.height, 0.01f) << c.screen.width;
    }
  }
  // Within a band left by a banner the canvas keeps the screen's shape, fitted and centred.
  const auto banded = BuildCanvasLayout(engine, Rect{0, 0, 480, 690}, {480, 720});
  const float s = 690.0f / 1500;
  EXPECT_FLOAT_EQ(banded[0].rect.width, 1000 * s);
  EXPECT_FLOAT_EQ(banded[0].rect.x, (480 - 1000 * s) / 2);
  // The core's own widgets see the size the window lays the canvas out at.
  SetCanvasSizes(engine, {480, 720});
  const Rect corner = engine.scenes().GetActiveScene()->Find("Canvas/Corner")->RequireComponent<RectTransform>().CanvasRect();
  EXPECT_EQ(corner, (Rect{770, 1420, 200, 60}));
  EXPECT_FLOAT_EQ(LargestMinimumWidth(engine), 1000);
}

// A widget with a compact place stands there on a canvas narrower than its width, and at its
// own place on one as wide or wider; its children follow it, and the core's CanvasRect agrees
// with the window's layout.
TEST(CanvasLayoutTest, ACompactPlaceOnACanvasNarrowerThanItsWidth) {
  Engine engine;
  engine.scenes().Register("Test", [&](Scene& s) {
    SceneObject& canvas = MakeCanvas(s);
    canvas.RequireComponent<Canvas>().minimumWidth = 860;
    SceneObject& line = s.CreateObject("Line", &canvas);
    line.AddComponent<RectTransform>().Anchored({0.5f, 0}, {0, 20}, {600, 100}).CompactBelow(1240, {1, 0}, {-20, 130});
    s.CreateObject("Inner", &line).AddComponent<RectTransform>().Anchored({0, 0}, {10, 10}, {50, 50});
  });
  engine.scenes().LoadFirstScene();
  struct Case {
    Vector2 screen;
    Rect line;  // on the canvas, in reference pixels
  } cases[] = {
      {{1280, 720}, {340, 20, 600, 100}},     // the reference: its own place
      {{1240, 720}, {320, 20, 600, 100}},     // exactly as wide as it asks: still its own
      {{1239, 720}, {1239 - 620, 130, 600, 100}},  // a pixel narrower: the compact place
      {{480, 720}, {860 - 620, 130, 600, 100}},    // portrait: an 860-wide canvas
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y));
    const float scale = CanvasScale({1280, 720}, 860, c.screen);
    const auto layout = BuildCanvasLayout(engine, {0, 0, c.screen.x, c.screen.y});
    ASSERT_EQ(layout.size(), 3u);
    EXPECT_NEAR(layout[1].rect.x, c.line.x * scale, 0.01f);
    EXPECT_NEAR(layout[1].rect.y, c.line.y * scale, 0.01f);
    EXPECT_NEAR(layout[1].rect.width, c.line.width * scale, 0.01f);
    EXPECT_NEAR(layout[2].rect.x, (c.line.x + 10) * scale, 0.01f) << "the child goes with it";
    EXPECT_NEAR(layout[2].rect.y, (c.line.y + 10) * scale, 0.01f);
    SetCanvasSizes(engine, c.screen);
    const Rect inner = engine.scenes().GetActiveScene()->Find("Canvas/Line/Inner")->RequireComponent<RectTransform>().CanvasRect();
    EXPECT_NEAR(inner.x, c.line.x + 10, 0.01f);
    EXPECT_NEAR(inner.y, c.line.y + 10, 0.01f);
  }
}

// A button is laid out at least a finger's target each way, kTouchTargetPoints: grown about
// its centre, kept inside its parent where it fits, with what lies under it; measured in
// points, so a screen of two pixels per point doubles it, and on the whole screen's scale, so
// a canvas squeezed by a banner keeps the same layout, smaller. Other widgets keep their size.
TEST(CanvasLayoutTest, AButtonIsLaidOutAtLeastAFingersTargetEachWay) {
  Engine engine;
  engine.scenes().Register("Test", [&](Scene& s) {
    SceneObject& canvas = MakeCanvas(s);
    canvas.RequireComponent<Canvas>().minimumWidth = 860;
    MakeWidget(s, canvas, "Small", {400, 400, 40, 40}).AddComponent<Button>();
    SceneObject& wide = MakeWidget(s, canvas, "Wide", {400, 600, 300, 40});
    wide.AddComponent<Button>();
    MakeWidget(s, wide, "Label", {0, 0, 300, 40});
    MakeWidget(s, canvas, "Corner", {0, 0, 40, 40}).AddComponent<Button>();
    MakeWidget(s, canvas, "Plain", {600, 400, 40, 40});
  });
  engine.scenes().LoadFirstScene();
  const auto rectOf = [&](const std::vector<UiWidget>& layout, const char* name) {
    for (const UiWidget& w : layout) {
      if (w.object->name() == name) return w.rect;
    }
    return Rect{};
  };
  struct Case {
    const char* what;
    Vector2 screen;
    Rect area;          // where the canvas is fitted
    float pixelsPerPoint;
    float target;       // a finger's target on the canvas, in reference pixels
  } cases[] = {
      {"16:9", {1280, 720}, {0, 0, 1280, 720}, 1, 44},
      {"a phone held upright", {480, 720}, {0, 0, 480, 720}, 1, 44 * 860.0f / 480},
      {"the same at two pixels per point", {960, 1440}, {0, 0, 960, 1440}, 2, 44 * 860.0f / 480},
      {"upright, a banner at the foot", {480, 720}, {0, 0, 480, 620}, 1, 44 * 860.0f / 480},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetCanvasSizes(engine, c.screen, c.pixelsPerPoint);
    const auto layout = BuildCanvasLayout(engine, c.area, c.screen);
    const Rect small = rectOf(layout, "Small"), wide = rectOf(layout, "Wide"), label = rectOf(layout, "Label");
    const Rect corner = rectOf(layout, "Corner"), plain = rectOf(layout, "Plain");
    const float s = small.width / std::max(40.0f, c.target);  // screen pixels per reference pixel
    EXPECT_NEAR(small.width, std::max(40.0f, c.target) * s, 0.01f);
    EXPECT_NEAR(small.height, small.width, 0.01f);
    EXPECT_NEAR(small.x + small.width / 2, plain.x - 200 * s + 20 * s, 0.05f) << "about its centre";
    EXPECT_NEAR(wide.width, 300 * s, 0.05f) << "wide enough already";
    EXPECT_NEAR(wide.height, std::max(40.0f, c.target) * s, 0.05f);
    EXPECT_NEAR(label.y, wide.y, 0.05f) << "what lies under it follows";
    EXPECT_NEAR(corner.x, plain.x - 600 * s, 0.05f) << "in the corner it grows inwards";
    EXPECT_NEAR(corner.y, plain.y - 400 * s, 0.05f);
    EXPECT_NEAR(plain.width, 40 * s, 0.05f) << "not a button";
    // On the screen, in points: the target itself (or, squeezed by a banner, smaller).
    const float points = small.width / c.pixelsPerPoint;
    if (c.area.height == c.screen.y) {
      EXPECT_NEAR(points, kTouchTargetPoints, 0.05f);
    } else {
      EXPECT_LT(points, kTouchTargetPoints);
    }
  }
}

// A dialog's backdrop that fills the screen lies over all of it, past the edges of a canvas
// that a banner made narrower than the window; the dialog's box on it stays on the canvas.
TEST(CanvasLayoutTest, ABackdropThatFillsTheScreenCoversAllOfItPastTheCanvas) {
  Engine engine;
  engine.scenes().Register("Test", [&](Scene& s) {
    SceneObject& canvas = MakeCanvas(s);
    SceneObject& backdrop = s.CreateObject("Backdrop", &canvas);
    backdrop.AddComponent<RectTransform>().Stretch().fillsScreen = true;
    MakeWidget(s, backdrop, "Box", {440, 260, 400, 200});
    MakeWidget(s, canvas, "Plain", {0, 0, 1280, 720});
  });
  engine.scenes().LoadFirstScene();
  // A 2400×720 window with a banner along its foot: the canvas, of the window's shape, is
  // fitted into the 2400×650 left above it, narrower than the window and centred.
  const Rect area{0, 0, 2400, 650};
  const auto layout = BuildCanvasLayout(engine, area, {2400, 720});
  ASSERT_EQ(layout.size(), 4u);
  const float scale = 650.0f / 720;
  const float left = (2400 - 2400 * scale) / 2;
  EXPECT_EQ(layout[1].rect, (Rect{0, 0, 2400, 720})) << "the backdrop: the whole window";
  EXPECT_EQ(layout[1].clip, (Rect{0, 0, 2400, 720}));
  EXPECT_NEAR(layout[2].rect.x, left + 440 * scale, 0.05f) << "the box stays on the canvas";
  EXPECT_NEAR(layout[2].rect.width, 400 * scale, 0.05f);
  EXPECT_NEAR(layout[3].rect.x, left, 0.05f) << "a plain filler stays on the canvas";
  EXPECT_NEAR(layout[3].rect.width, 1280 * scale, 0.05f);
}

}  // namespace
}  // namespace gy::test
