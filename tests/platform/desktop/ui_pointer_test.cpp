// The pointer on a sideways list: a press that stays put is a press, one that moves along the
// list past the threshold scrolls it instead; the wheel, upright or tilted, turns it too.
#include "platform/desktop/ui_pointer.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_fixture.h"

namespace gy::test {
namespace {

class ListPointerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.scenes().Register("List", [&](Scene& s) {
      SceneObject& canvas = MakeCanvas(s);
      SceneObject& view = MakeWidget(s, canvas, "List", {0, 300, 400, 100});
      SceneObject& content = MakeWidget(s, view, "Content", {0, 0, 1200, 100});
      SceneObject& card = MakeWidget(s, content, "Card", {100, 0, 200, 100});
      card.AddComponent<Image>();
      card.AddComponent<Button>().onClick.push_back(UIAction::Call([this] { ++clicks; }));
      SceneObject& back = MakeWidget(s, canvas, "Back", {600, 300, 200, 100});
      back.AddComponent<Image>();
      back.AddComponent<Button>().onClick.push_back(UIAction::Call([this] { ++backs; }));
      bar = &MakeWidget(s, canvas, "Bar", {0, 420, 400, 20}).AddComponent<Scrollbar>();
      bar->size = 400.0f / 1200.0f;  // the list runs two view widths, 800 px, end to end
      bar->SetValue(0.5f);
    });
    engine.scenes().LoadFirstScene();
    engine.Frame(1.0f / 60);
  }
  std::vector<UiWidget> Layout() { return BuildCanvasLayout(engine, {0, 0, 1280, 720}); }

  Engine engine;
  Scrollbar* bar = nullptr;
  int clicks = 0;
  int backs = 0;
};

TEST_F(ListPointerTest, APressThatMovesPastTheThresholdScrollsInsteadOfClicking) {
  struct Case {
    float dx;
    int clicks;
    float value;
  };
  const Case cases[] = {
      {0, 1, 0.5f},        // a plain press
      {9, 1, 0.5f},        // a shaky press is still a press
      {-9, 1, 0.5f},
      {12, 0, 0.485f},     // past the threshold: a scroll, the content following the pointer
      {-80, 0, 0.6f},      // dragged left: on towards the end
      {2000, 0, 0.0f},     // held at the start
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dx);
    clicks = 0;
    bar->SetValue(0.5f);
    desktop::UiPointer pointer;
    const Vector2 at{200, 350};
    pointer.Down(Layout(), at);
    pointer.Move(Layout(), {at.x + c.dx / 2, at.y});
    pointer.Move(Layout(), {at.x + c.dx, at.y});
    EXPECT_EQ(pointer.dragging(), c.clicks == 0);
    pointer.Up(Layout(), {at.x + c.dx, at.y});
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_NEAR(bar->value(), c.value, 1e-4f);
    EXPECT_FALSE(pointer.dragging());
  }
}

// A button beside the list, not in it, is only a button however the press moves.
TEST_F(ListPointerTest, AButtonBesideTheListNeverScrollsIt) {
  desktop::UiPointer pointer;
  pointer.Down(Layout(), {700, 350});
  pointer.Move(Layout(), {730, 350});
  EXPECT_FALSE(pointer.dragging());
  pointer.Up(Layout(), {730, 350});
  EXPECT_EQ(backs, 1);
  EXPECT_FLOAT_EQ(bar->value(), 0.5f);
}

// The threshold is in reference pixels: on a window twice the size it is twice as many.
TEST_F(ListPointerTest, TheThresholdScalesWithTheCanvas) {
  desktop::UiPointer pointer;
  const auto big = BuildCanvasLayout(engine, {0, 0, 2560, 1440});
  pointer.Down(big, {400, 700});
  pointer.Move(big, {415, 700});  // 7.5 reference pixels
  pointer.Up(big, {415, 700});
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(bar->value(), 0.5f);
}

TEST_F(ListPointerTest, WheelUprightOrTiltedTurnsTheList) {
  desktop::UiPointer pointer;
  pointer.Wheel(Layout(), {200, 350}, 1);  // away from the player: back towards the start
  EXPECT_NEAR(bar->value(), 0.4f, 1e-5f);
  pointer.Wheel(Layout(), {200, 350}, 0, 2);  // tilted right: on towards the end
  EXPECT_NEAR(bar->value(), 0.6f, 1e-5f);
  pointer.Wheel(Layout(), {900, 100}, 0, 2);  // over nothing of the list
  EXPECT_NEAR(bar->value(), 0.6f, 1e-5f);
  bar->wheelStep = 0.02f;  // a bar over a long text moves a few lines a notch
  pointer.Wheel(Layout(), {200, 350}, 1);
  EXPECT_NEAR(bar->value(), 0.58f, 1e-5f);
}

}  // namespace
}  // namespace gy::test
