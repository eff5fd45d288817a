// The driver's `walk`: the stick held toward a floor point, relative to the follow camera's
// yaw, on a small floor with one wall; refused without shown walking controls.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/autopilot/autopilot_commands.h"
#include "app/driver/driver_fixture.h"
#include "crane/walking_controls.h"
#include "platform/engine_fixture.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"

namespace gy::test {
namespace {

// A 20 m floor, a wall along x = 5 (from z = -2 to 8), the character at the origin, its
// camera turned to `cameraYaw`, and the walking controls panel.
struct WalkFloor {
  Engine engine;
  AutomationDriver driver{engine};
  SceneObject* character = nullptr;
  SceneObject* panel = nullptr;

  explicit WalkFloor(float cameraYaw) {
    AddAutopilotCommands(driver, engine);
    LoadTestScene(engine, [&](Scene& s) {
      SceneObject& floor = s.CreateObject("Floor");
      floor.transform().SetPosition({0, -0.5f, 0});
      floor.AddComponent<BoxCollider>().size = {20, 1, 20};
      SceneObject& wall = s.CreateObject("Wall");
      wall.transform().SetPosition({5.25f, 1, 3});
      wall.AddComponent<BoxCollider>().size = {0.5f, 2, 10};
      SceneObject& camera = s.CreateObject("Camera");
      camera.transform().SetEulerAngles({20, cameraYaw, 0});
      character = &s.CreateObject("Character");
      auto& walk = character->AddComponent<CharacterController>();
      walk.camera = &camera;
      panel = &s.CreateObject("TPControls");
      panel->AddComponent<WalkingControls>().character = &walk;
    });
    engine.RunFrames(1);
  }
};

struct WalkCase {
  std::string name;
  float cameraYaw;
  float x, z;
  bool arrived;
};

void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

class WalkCommandTest : public testing::TestWithParam<WalkCase> {};

TEST_P(WalkCommandTest, HoldsTheStickTowardThePointWhicheverWayTheCameraLooks) {
  const WalkCase& c = GetParam();
  WalkFloor floor(c.cameraYaw);
  const nlohmann::json r = Reply(floor.driver, "walk " + std::to_string(c.x) + " " + std::to_string(c.z) + " 10");
  ASSERT_TRUE(r["ok"].get<bool>()) << r.dump();
  EXPECT_EQ(r["arrived"].get<bool>(), c.arrived);
  const Vector3 at = floor.character->transform().position();
  EXPECT_EQ(r["position"], nlohmann::json::parse(floor.driver.Execute("get Character"))["position"]);
  const float left = std::hypot(c.x - at.x, c.z - at.z);
  if (c.arrived) {
    EXPECT_LE(left, 0.3f);
    // A straight walk at 2 m/s: the frames of the distance, and a few more to set off.
    EXPECT_LT(r["frames"].get<long long>(), static_cast<long long>(std::hypot(c.x, c.z) / 2 * 60) + 10);
  } else {
    // Against the wall for the whole ten seconds, its near side at x = 5 less the capsule.
    EXPECT_EQ(r["frames"].get<long long>(), 600);
    EXPECT_NEAR(at.x, 4.7f, 0.05f);
  }
  // The thumb is lifted at the end: the character stands.
  floor.driver.Execute("frames 5");
  EXPECT_LT(glm::length(floor.character->transform().position() - at), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Walks, WalkCommandTest,
                         testing::Values(WalkCase{"CameraNorth", 0, -3, 4, true}, WalkCase{"CameraEast", 90, -3, 4, true},
                                         WalkCase{"CameraSouthWest", 225, 2, -6, true},
                                         WalkCase{"IntoTheWall", 135, 8, 3, false}),
                         [](const testing::TestParamInfo<WalkCase>& info) { return info.param.name; });

TEST(WalkCommandRefusalTest, NeedsWalkingControlsOnScreen) {
  WalkFloor floor(0);
  floor.panel->SetActive(false);
  const nlohmann::json r = Reply(floor.driver, "walk 1 1 2");
  EXPECT_FALSE(r["ok"].get<bool>());
  EXPECT_EQ(r["error"], "walk: no walking controls are shown (the active scene is 'Test')");
  EXPECT_EQ(r["frame"], 1);
  EXPECT_EQ(Reply(floor.driver, "walk 1")["error"], "walk: missing Z (usage: walk X Z SECONDS)");
  EXPECT_EQ(Reply(floor.driver, "walk 1 1 -1")["error"], "walk: SECONDS must not be negative (usage: walk X Z SECONDS)");
}

}  // namespace
}  // namespace gy::test
