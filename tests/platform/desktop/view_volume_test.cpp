// The 3D pass's volumes: world bounds of a turned object, the view's frustum test, and the
// sun's shadow box round the view near the camera.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/desktop/view_volume.h"

namespace gy::desktop {
namespace {

const Bounds kUnitBox{glm::vec3(-0.5f), glm::vec3(0.5f)};

TEST(ViewVolumeTest, BoundsFollowTurnScaleAndMove) {
  // Turned 45° about y: the 1 m box reaches sqrt(2)/2 along x and z, still 0.5 along y.
  const glm::mat4 turned = glm::rotate(glm::mat4(1), glm::radians(45.0f), glm::vec3(0, 1, 0));
  const Bounds t = TransformBounds(kUnitBox, turned);
  EXPECT_NEAR(t.max.x, std::sqrt(2.0f) / 2, 1e-5);
  EXPECT_NEAR(t.min.z, -std::sqrt(2.0f) / 2, 1e-5);
  EXPECT_NEAR(t.max.y, 0.5f, 1e-5);
  // Scaled 2 × 4 × 1 and moved to (10, 0, -3).
  const glm::mat4 placed = glm::scale(glm::translate(glm::mat4(1), {10, 0, -3}), {2, 4, 1});
  const Bounds p = TransformBounds(kUnitBox, placed);
  EXPECT_NEAR(p.min.x, 9, 1e-5);
  EXPECT_NEAR(p.max.y, 2, 1e-5);
  EXPECT_NEAR(p.max.z, -2.5f, 1e-5);
  // A mirrored scale gives the same box as the plain one.
  const Bounds m = TransformBounds(kUnitBox, glm::scale(glm::mat4(1), {-1, 1, 1}));
  EXPECT_NEAR(m.min.x, -0.5f, 1e-6);
  EXPECT_NEAR(m.max.x, 0.5f, 1e-6);
}

TEST(ViewVolumeTest, FrustumKeepsWhatTheViewCanSee) {
  // At the origin looking along +z (the engine's forward), 60° tall, 16:9, 0.3 to 100 m.
  const glm::mat4 vp = glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9, 0.3f, 100.0f) *
                       glm::lookAtLH(glm::vec3(0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
  const Frustum view(vp);
  struct Case {
    const char* what;
    glm::vec3 centre;
    float half;
    bool seen;
  };
  const Case cases[] = {
      {"ahead", {0, 0, 10}, 0.5f, true},
      {"behind", {0, 0, -10}, 0.5f, false},
      {"far off to the left", {-40, 0, 10}, 0.5f, false},
      {"beyond the far plane", {0, 0, 120}, 0.5f, false},
      {"astride the left edge", {-10.5f, 0, 10}, 1.0f, true},
      {"big, round the eye", {0, 0, 0}, 5, true},
      {"above the view", {0, 30, 10}, 1, false},
  };
  for (const Case& c : cases) {
    const Bounds b{c.centre - glm::vec3(c.half), c.centre + glm::vec3(c.half)};
    EXPECT_EQ(view.Intersects(b), c.seen) << c.what;
  }
}

// Every corner of the view's slice lies within the sun's box, whatever way the camera looks.
TEST(ViewVolumeTest, ShadowBoxHoldsTheViewSlice) {
  const glm::vec3 sun = glm::normalize(glm::vec3(-0.3f, -0.77f, 0.55f));
  const glm::vec3 eye(12, 6, -30);
  for (float yaw : {0.0f, 70.0f, 180.0f, 250.0f}) {
    for (float pitch : {0.0f, 35.0f, 80.0f}) {
      const glm::mat4 turn = glm::rotate(glm::mat4(1), glm::radians(yaw), glm::vec3(0, 1, 0)) *
                             glm::rotate(glm::mat4(1), glm::radians(pitch), glm::vec3(1, 0, 0));
      const glm::vec3 forward = glm::vec3(turn * glm::vec4(0, 0, 1, 0));
      const glm::vec3 up = glm::vec3(turn * glm::vec4(0, 1, 0, 0));
      const ShadowBox box = FitShadowBox(eye, forward, up, 60, 16.0f / 9, 0.3f, 40, sun, 1024, 80);
      const glm::vec3 right = glm::normalize(glm::cross(up, forward));
      const float ty = std::tan(glm::radians(30.0f)), tx = ty * 16 / 9;
      for (float d : {0.3f, 40.0f}) {
        for (float sx : {-1.0f, 1.0f}) {
          for (float sy : {-1.0f, 1.0f}) {
            const glm::vec3 corner = eye + forward * d + right * (sx * tx * d) + up * (sy * ty * d);
            const glm::vec4 c = box.viewProjection * glm::vec4(corner, 1);
            EXPECT_LE(std::abs(c.x / c.w), 1.0f) << yaw << " " << pitch;
            EXPECT_LE(std::abs(c.y / c.w), 1.0f) << yaw << " " << pitch;
            EXPECT_LE(std::abs(c.z / c.w), 1.0f) << yaw << " " << pitch;
          }
        }
      }
      // A caster 60 m up towards the sun from the slice's middle still draws into the map.
      const glm::vec4 high = box.viewProjection * glm::vec4(eye + forward * 20.0f - sun * 60.0f, 1);
      EXPECT_GE(high.z / high.w, -1.0f);
    }
  }
}

// The box moves in whole texels as the camera walks, so a still shadow's edge stays put on
// the map; and turning on the spot keeps the box's size.
TEST(ViewVolumeTest, ShadowBoxMovesInWholeTexels) {
  const glm::vec3 sun = glm::normalize(glm::vec3(-0.3f, -0.77f, 0.55f));
  const glm::vec3 up(0, 1, 0);
  const glm::vec3 post(3, 0, 12);
  const ShadowBox first = FitShadowBox({0, 2, 0}, {0, 0, 1}, up, 60, 16.0f / 9, 0.3f, 40, sun, 1024, 80);
  for (float step : {0.013f, 0.37f, 1.9f}) {
    const ShadowBox moved = FitShadowBox({step, 2, step * 0.5f}, {0, 0, 1}, up, 60, 16.0f / 9, 0.3f, 40, sun, 1024, 80);
    EXPECT_FLOAT_EQ(moved.texelWorld, first.texelWorld);
    const glm::vec4 a = first.viewProjection * glm::vec4(post, 1), b = moved.viewProjection * glm::vec4(post, 1);
    const float texels = (b.x - a.x) * 0.5f * 1024;  // clip x to map texels
    EXPECT_NEAR(texels, std::round(texels), 2e-3) << step;
  }
  const ShadowBox turned = FitShadowBox({0, 2, 0}, glm::normalize(glm::vec3(1, -0.2f, 0.4f)), up, 60, 16.0f / 9, 0.3f,
                                        40, sun, 1024, 80);
  EXPECT_FLOAT_EQ(turned.texelWorld, first.texelWorld);
}

}  // namespace
}  // namespace gy::desktop
