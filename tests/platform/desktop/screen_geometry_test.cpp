#include <gtest/gtest.h>

#include <cmath>

#include <glm/glm.hpp>

#include "platform/desktop/scene_renderer.h"
#include "platform/desktop/widget_geometry.h"
#include "platform/desktop/window.h"
#include "platform/ui/slider.h"

namespace gy::test {
namespace {

TEST(CanvasLayoutTest, LetterboxKeepsSixteenByNine) {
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

// The 3D view's vertical field of view: the camera's own at 16:9 and wider; wider for a
// narrower window, so a portrait one still sees across much of what 16:9 shows, within reason.
TEST(SceneViewTest, FieldOfViewFollowsTheWindowsShape) {
  constexpr float kWide = 16.0f / 9.0f;
  auto across = [](float fov, float aspect) {  // the horizontal field, in degrees
    return glm::degrees(2 * std::atan(std::tan(glm::radians(fov) / 2) * aspect));
  };
  EXPECT_FLOAT_EQ(desktop::ViewFieldOfView(60, kWide), 60);
  EXPECT_FLOAT_EQ(desktop::ViewFieldOfView(60, 21.0f / 9), 60);
  for (float aspect : {4.0f / 3, 1.0f, 2.0f / 3, 0.5f}) {
    const float fov = desktop::ViewFieldOfView(60, aspect);
    EXPECT_GT(fov, 60) << aspect;
    EXPECT_LT(fov, 120) << aspect;
    // Wider across than the camera's own field would be, narrower than the 16:9 view.
    EXPECT_GT(across(fov, aspect), across(60, aspect)) << aspect;
    EXPECT_LT(across(fov, aspect), across(60, kWide)) << aspect;
  }
  EXPECT_LE(desktop::ViewFieldOfView(170, 0.2f), 150);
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
