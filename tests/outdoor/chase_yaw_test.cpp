// The walking camera turns after the character only while the stick points ahead; held
// sideways or back the yaw stays and the walk goes straight across the screen.
#include "outdoor/chase_yaw.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine_fixture.h"
#include "platform/physics/character_controller.h"
#include "platform/render/follow_camera.h"

namespace gy {
namespace {

using test::kFrame;

struct Walk {
  const char* name;
  Vector2 stick;
  bool turns;  // the camera comes round after the character
};

TEST(ChaseYawTest, TheWalkingCameraTurnsOnlyWhileTheStickPointsAhead) {
  const Walk walks[] = {
      {"straight ahead", {0, 1}, false},  // already behind: nothing to turn
      {"ahead and a little right", {0.35f, 0.94f}, true},
      {"held right", {1, 0}, false},
      {"held back, toward the lens", {0, -1}, false},
  };
  for (const Walk& w : walks) {
    SCOPED_TRACE(w.name);
    Engine engine;
    CharacterController* walker = nullptr;
    FollowCamera* follow = nullptr;
    test::LoadTestScene(engine, [&](Scene& s) {
      SceneObject& character = s.CreateObject("Character");
      walker = &character.AddComponent<CharacterController>();
      SceneObject& cam = s.CreateObject("PlayerCam");
      follow = &cam.AddComponent<FollowCamera>();
      follow->target = &character;
      auto& turn = cam.AddComponent<ChaseYaw>();
      turn.follow = follow;
      turn.walker = walker;
      turn.sharpness = kWalkTurnSharpness;
      walker->camera = &cam;
    });
    engine.Frame(kFrame);
    const Vector3 start = walker->transform().position();
    for (int i = 0; i < 120; ++i) {
      walker->SetMoveInput(w.stick);
      engine.Frame(kFrame);
    }
    const float yaw = std::remainder(follow->yaw, 360.0f);
    if (w.turns) {
      EXPECT_GT(yaw, 5.0f) << "the camera comes round to the right";
    } else {
      EXPECT_NEAR(yaw, 0.0f, 1e-3f);
      // The walk is a straight line along the stick, seen from the camera's yaw.
      const Vector3 moved = walker->transform().position() - start;
      const Vector3 want = glm::normalize(Vector3(w.stick.x, 0, w.stick.y));
      EXPECT_GT(glm::length(moved), 1.0f);
      EXPECT_LT(glm::length(glm::cross(moved, want)), 1e-3f * glm::length(moved) + 1e-4f) << "no circle";
    }
  }
}

}  // namespace
}  // namespace gy
