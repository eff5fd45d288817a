#include "platform/render/follow_camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine_fixture.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"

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

// A tall wall set down between the camera and its target: the camera comes in along its line
// in the same frame, never draws the wall, and once the wall goes eases back out.
TEST(FollowCameraTest, PullsInBeforeAWallAndEasesBackOut) {
  Engine engine;
  SceneObject* character = nullptr;
  SceneObject* wall = nullptr;
  FollowCamera* follow = nullptr;
  test::LoadTestScene(engine, [&](Scene& s) {
    character = &s.CreateObject("Character");
    character->AddComponent<CapsuleCollider>().center = {0, 1, 0};  // its own: never in the way
    wall = &s.CreateObject("Wall");
    wall->transform().SetPosition({0, 5, -3});
    wall->AddComponent<BoxCollider>().size = {20, 10, 0.4f};
    wall->SetActive(false);
    follow = &s.CreateObject("PlayerCam").AddComponent<FollowCamera>();
    follow->target = character;  // yaw 0: behind is −z, 5 m back and 3 m up
  });
  Transform& cam = follow->transform();
  engine.Frame(kFrame);
  ExpectNear(cam.position(), {0, 3, -5}, 1e-4f, "out at its distance");

  wall->SetActive(true);
  engine.Frame(kFrame);
  const Vector3 pivot = follow->Pivot();
  const Vector3 along = glm::normalize(Vector3(0, 3, -5) - pivot);
  EXPECT_LT(glm::length(glm::cross(cam.position() - pivot, along)), 1e-3f) << "on its line";
  EXPECT_GT(cam.position().z, -3 + 0.2f + follow->probeRadius - 0.01f) << "before the wall, with the probe clear of it";
  EXPECT_EQ(engine.physics().SolidColliderAt(cam.position()), nullptr);
  RaycastHit hit;
  ASSERT_TRUE(engine.physics().Raycast(cam.position(), pivot - cam.position(), hit, glm::length(pivot - cam.position()), false));
  EXPECT_EQ(&hit.collider->object(), character) << "the first thing met is the character, not the wall";

  // Gone again: back out step by step, never in one jump.
  wall->SetActive(false);
  float last = follow->boomLength();
  float biggestStep = 0;
  for (int i = 0; i < 240; ++i) {
    engine.Frame(kFrame);
    biggestStep = std::max(biggestStep, follow->boomLength() - last);
    last = follow->boomLength();
  }
  EXPECT_LT(biggestStep, 0.15f);
  ExpectNear(cam.position(), {0, 3, -5}, 1e-2f, "out again");
}

// A low block right behind the target: the boom swings up over it instead of coming in to
// the target's back, also when the character stands pressed against it (as against the car's
// stand, the walk keeping only its skin between them) and the rising line grazes its top edge.
TEST(FollowCameraTest, RisesOverWhatIsLowCloseBehind) {
  struct Case {
    const char* what;
    float gap;          // metres between the character's capsule (0.3 m radius) and the block
    float blockHeight;  // metres
    float lookHeight;   // the pivot, metres above the character's feet
  };
  const Case cases[] = {
      {"a block a step behind", 0.4f, 1.5f, 1.2f},
      {"the car's stand, the character pressed against it", 0.01f, 1.2f, 0.8f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine engine;
    FollowCamera* follow = nullptr;
    test::LoadTestScene(engine, [&](Scene& s) {
      SceneObject& character = s.CreateObject("Character");
      auto& capsule = character.AddComponent<CapsuleCollider>();
      capsule.radius = 0.3f;
      capsule.height = 1.8f;
      capsule.center = {0, 0.9f, 0};
      SceneObject& block = s.CreateObject("Block");
      block.transform().SetPosition({0, c.blockHeight / 2, -(0.3f + c.gap + 0.3f)});
      block.AddComponent<BoxCollider>().size = {6, c.blockHeight, 0.6f};
      follow = &s.CreateObject("PlayerCam").AddComponent<FollowCamera>();
      follow->target = &character;
      follow->distance = 7;
      follow->height = 5.5f;
      follow->lookHeight = c.lookHeight;
    });
    engine.RunFrames(60, kFrame);
    const Vector3 at = follow->transform().position();
    EXPECT_GT(follow->boomLength(), follow->minDistance) << "not pressed against the character";
    EXPECT_GT(at.y, c.blockHeight + follow->probeRadius) << "over the block";
    EXPECT_EQ(engine.physics().SolidColliderAt(at), nullptr);
  }
}

}  // namespace
}  // namespace gy
