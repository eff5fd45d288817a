#include "platform/render/follow_camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine_fixture.h"

namespace gy {
namespace {

using test::kFrame;

void ExpectNear(Vector3 a, Vector3 b, float tolerance, const char* what) {
  EXPECT_LT(glm::length(a - b), tolerance) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ")";
}

TEST(FollowCameraTest, StartsBehindTheTargetAndTrailsItSmoothly) {
  Engine engine;
  SceneObject* character = nullptr;
  FollowCamera* follow = nullptr;
  test::LoadTestScene(engine, [&](Scene& s) {
    character = &s.CreateObject("Character");
    character->transform().SetPosition({2, 0, 1});
    follow = &s.CreateObject("PlayerCam").AddComponent<FollowCamera>();
    follow->target = character;
    follow->yaw = 90;  // looking along +x: behind is −x
  });
  Transform& cam = follow->transform();
  engine.Frame(kFrame);
  ExpectNear(cam.position(), {2 - 5, 3, 1}, 1e-4f, "in place at the start");
  ExpectNear(cam.forward(), glm::normalize(Vector3(5, 1.2f - 3, 0)), 1e-4f, "looking at the target");

  // The target steps 1 m ahead: each frame closes 1 − e^(−6/60) of the gap, and the camera
  // keeps looking at the target all the way.
  character->transform().SetPosition({3, 0, 1});
  engine.Frame(kFrame);
  const float share = 1 - std::exp(-6.0f / 60);
  EXPECT_NEAR(cam.position().x, -3 + share, 1e-4f);
  const Vector3 toTarget = glm::normalize(Vector3(3, 1.2f, 1) - cam.position());
  ExpectNear(cam.forward(), toTarget, 1e-4f, "still looking at the target");
  engine.RunFrames(120, kFrame);
  ExpectNear(cam.position(), {-2, 3, 1}, 1e-3f, "caught up");

  // Paused: the game time stands, and so does the camera; Snap takes it there at once.
  engine.clock().timeScale = 0;
  character->transform().SetPosition({3, 0, 5});
  engine.RunFrames(10, kFrame);
  ExpectNear(cam.position(), {-2, 3, 1}, 1e-3f, "paused");
  follow->Snap();
  ExpectNear(cam.position(), {-2, 3, 5}, 1e-4f, "snapped");
}

}  // namespace
}  // namespace gy
