// The truck stuck on the real outdoor map, with the real physics: wedged on a crate after an
// off-centre hit at 17 m/s, and nosed into the boundary fence. RIGHT IT, and the truck by
// itself while the player keeps a pedal down, set it down on a road, clear of every collider,
// facing along the road, from where it drives away; a truck driven slowly or parked is never
// moved.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/pref_keys.h"
#include "core/scene_names.h"
#include "outdoor/out_door_manager.h"
#include "outdoor/out_door_ui_manager.h"
#include "outdoor/outdoor_data.h"
#include "platform/physics/physics.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/sdk/driving_controls.h"
#include "platform/ui/button.h"
#include "scenes/mission_scene.h"

namespace gy {
namespace {

float Heading(const Transform& t) { return glm::degrees(std::atan2(t.forward().x, t.forward().z)); }

struct Drive : test::MissionScene {
  const OutdoorData& map;
  float fastest = 0;  // along its forward axis, while the fingers were held

  Drive() : map(OutdoorData::Of(engine)) {
    keys::LevelNo.Write(engine.prefs(), 2);
    keys::onetimegameplay1.Write(engine.prefs(), 1);
    Open(kOutdoorScene);
    OutDoorManager::instance->TP->transform().SetPosition(map.truckPick.position);
    Seconds(3.2);  // the getting-in scene
  }

  SceneObject& truck() { return *OutDoorManager::instance->OriginalCar; }
  VehicleController& car() { return truck().RequireComponent<VehicleController>(); }
  DrivingControls& pedals() { return OutDoorUIManager::instance->rcccanfor->RequireComponent<DrivingControls>(); }
  Vector3 position() { return truck().transform().position(); }

  // The truck at `at` facing `yaw`, rolling forward at `speed`.
  void Launch(Vector3 at, float yaw, float speed) {
    truck().transform().SetPosition(at);
    truck().transform().SetEulerAngles({0, yaw, 0});
    auto& body = truck().RequireComponent<Rigidbody>();
    body.velocity = truck().transform().forward() * speed;
    body.angularVelocity = Vector3(0);
    Frames(3);
  }
  // Holds the pedals and steering buttons as a player's fingers do, for `seconds`.
  // Returns early, the fingers lifted, once the truck was righted, if `untilRighted`.
  void Hold(float throttle, float steer, double seconds, bool untilRighted = false) {
    const int rightings = Rightings();
    DrivingControls& p = pedals();
    if (throttle > 0) p.ThrottleDown();
    if (throttle < 0) p.BrakeDown();
    if (steer > 0) p.RightDown();
    if (steer < 0) p.LeftDown();
    for (int f = 0; f < static_cast<int>(std::lround(seconds / test::kMissionFrame)); ++f) {
      Frames(1);
      fastest = std::max(fastest, car().forwardSpeed());
      if (untilRighted && Rightings() > rightings) break;
    }
    p.ThrottleUp();
    p.BrakeUp();
    p.LeftUp();
    p.RightUp();
  }
  void PressRightIt() {
    Button& b = At("Canvas/RccPanel/DrivingControls/RightTheTruckBtn").RequireComponent<Button>();
    b.PointerDown();
    Frames(1);
    b.PointerUp();
  }
  int Rightings() {
    int n = 0;
    for (const LogLine& l : engine.log().lines()) n += l.text.find("set back on its wheels") != std::string::npos;
    return n;
  }

  // The road the truck stands on with its whole chassis, or null.
  const OutdoorBox* RoadUnder() {
    const Transform& t = truck().transform();
    for (const OutdoorBox& r : map.roads) {
      bool inside = true;
      for (float x : {-1.0f, 1.0f}) {
        for (float z : {-1.0f, 1.0f}) {
          const Vector3 corner = t.TransformPoint({x * OutdoorData::kTruckSize.x / 2, 0, z * OutdoorData::kTruckSize.z / 2});
          const float yaw = glm::radians(r.yaw);
          const Vector3 d = corner - r.position;
          const float localX = d.x * std::cos(yaw) - d.z * std::sin(yaw), localZ = d.x * std::sin(yaw) + d.z * std::cos(yaw);
          inside = inside && std::abs(localX) <= r.size.x / 2 && std::abs(localZ) <= r.size.z / 2;
        }
      }
      if (inside) return &r;
    }
    return nullptr;
  }

  // Upright, on a road, facing along it, clear of every collider, and able to drive away.
  void ExpectFreedOnARoad() {
    const Transform& t = truck().transform();
    EXPECT_GT(t.up().y, 0.99f) << "upright";
    const OutdoorBox* road = RoadUnder();
    ASSERT_NE(road, nullptr) << "not on a road, at " << position().x << ", " << position().z;
    const float along = road->size.z >= road->size.x ? road->yaw : road->yaw + 90;
    EXPECT_LT(std::abs(std::remainder(Heading(t) - along, 180.0f)), 1.0f) << "facing along the road";
    const Vector3 chassis{OutdoorData::kTruckSize.x / 2 + 0.1f, 0.5f, OutdoorData::kTruckSize.z / 2 + 0.1f};
    EXPECT_FALSE(engine.physics().BoxOverlapsSolid(t.TransformPoint({0, 1.05f, 0}), chassis, t.rotation(),
                                                   &truck().RequireComponent<Rigidbody>()))
        << "clear of every collider";
    Seconds(1);
    EXPECT_EQ(car().groundedWheels(), 4);
    const Vector3 freed = position();
    const int rightings = Rightings();
    Hold(1, 0, 2);
    EXPECT_GT(glm::length(position() - freed), 6) << "drives away";
    EXPECT_EQ(Rightings(), rightings);
  }
};

// How the truck gets stuck: an off-centre hit on the crates beside the west road at 17 m/s
// wedges it upright on them; nose-first at the fence it stands pressed flat against it.
struct Stuck {
  const char* what;
  Vector3 from;
  float yaw, speed;
  float throttleSeconds;
};
const Stuck kStuck[] = {
    {"on the crates", {-45.8f, 0, -52}, 0, 0, 3.5f},
    {"nose-first at the fence", {-60, 0, 112}, 0, 17, 3},
};

TEST(TruckRightingTest, RightItSetsAStuckTruckDownOnARoad) {
  for (const Stuck& s : kStuck) {
    SCOPED_TRACE(s.what);
    Drive d;
    d.car().rightAfterSeconds = d.car().stuckAfterSeconds = -1;  // only the button rights it here
    d.Launch(s.from, s.yaw, s.speed);
    d.Hold(1, 0, s.throttleSeconds);
    d.Seconds(1);
    EXPECT_FALSE(d.car().tippedOver());
    const Vector3 stuck = d.position();
    EXPECT_GT(d.fastest, 16.5f) << "the hit came at about 17 m/s";
    if (std::string(s.what) == "on the crates") {
      EXPECT_GT(glm::length(stuck - s.from), 10) << "it got to the crates";
      EXPECT_TRUE(d.car().heldUp()) << "held up on them";
      // Reverse and full lock either way leave it there.
      d.Hold(-1, 0, 2);
      d.Hold(1, 1, 2);
      d.Hold(-1, -1, 2);
      EXPECT_LT(glm::length(d.position() - stuck), 1.0f);
      EXPECT_EQ(d.RoadUnder(), nullptr);
    } else {
      EXPECT_GT(stuck.z + OutdoorData::kTruckSize.z / 2, d.map.groundSize.y / 2 - 0.2f) << "at the fence";
    }
    d.PressRightIt();
    d.ExpectFreedOnARoad();
  }
}

TEST(TruckRightingTest, AStuckTruckWithAPedalDownRightsItselfOntoARoad) {
  for (const Stuck& s : kStuck) {
    SCOPED_TRACE(s.what);
    Drive d;
    d.Launch(s.from, s.yaw, s.speed);
    d.Hold(1, 0, s.throttleSeconds);
    // The player keeps the throttle down, getting nowhere.
    const Vector3 stuck = d.position();
    d.Hold(1, 0.5f, d.car().stuckAfterSeconds + 0.5f, true);
    EXPECT_EQ(d.Rightings(), 1);
    EXPECT_GT(glm::length(d.position() - stuck), 3) << "set down away from what held it";
    d.ExpectFreedOnARoad();
  }
}

TEST(TruckRightingTest, ATruckDrivenSlowlyOrParkedIsNeverMoved) {
  Drive d;
  d.Launch({-54, 0, -30}, 0, 0);
  d.Seconds(1);
  // A crawl: the throttle tapped one frame in eight, then parked with no pedal down.
  float furthest = 0;
  const Vector3 from = d.position();
  for (int f = 0; f < 64 * 20; ++f) {
    if (f % 8 == 0) d.pedals().ThrottleDown();
    else d.pedals().ThrottleUp();
    d.Frames(1);
    furthest = std::max(furthest, std::abs(d.car().forwardSpeed()));
  }
  d.pedals().ThrottleUp();
  EXPECT_LT(furthest, 3.5f) << "a slow crawl";
  EXPECT_GT(glm::length(d.position() - from), 5) << "that got somewhere";
  d.Seconds(20);
  // Pressed nose against a wall with the brake held: not a pedal that gets nowhere.
  d.Launch({-54, 0, 112}, 0, 5);
  d.Seconds(2);
  d.Hold(0, 0, 10);
  EXPECT_EQ(d.Rightings(), 0);
}

}  // namespace
}  // namespace gy
