// The scenery of the garage and the outdoor map: the props' data read with every bad entry
// logged and left out, the placed props of assets/ clear of everything the missions use, and
// the built scenes holding each prop with its model and its solid box where the data says.
#include "scenes/scene_props.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/pref_keys.h"
#include "core/scene_names.h"
#include "crane/garage_data.h"
#include "outdoor/outdoor_data.h"
#include "platform/base/log.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/render/render.h"
#include "scenes/mission_scene.h"
#include "scenes/vehicle_looks.h"

namespace gy {
namespace {

// A floor rectangle: x from x0 to x1, z from z0 to z1.
struct Rect {
  float x0, x1, z0, z1;
  Rect Grown(float m) const { return {x0 - m, x1 + m, z0 - m, z1 + m}; }
};

Rect Around(Vector3 middle, float halfX, float halfZ) { return {middle.x - halfX, middle.x + halfX, middle.z - halfZ, middle.z + halfZ}; }

// The rectangle a box of `size` turned by `yaw` covers.
Rect Turned(Vector3 middle, Vector3 size, float yaw) {
  const float a = glm::radians(yaw), c = std::abs(std::cos(a)), s = std::abs(std::sin(a));
  return Around(middle, (c * size.x + s * size.z) / 2, (s * size.x + c * size.z) / 2);
}

Rect Of(const SceneProps& props, const PlacedProp& p) {
  const SceneProps::Footprint f = props.FootprintOf(p);
  return Around(f.middle, f.halfX, f.halfZ);
}

// The gap between two rectangles, 0 when they touch or overlap.
float Gap(const Rect& a, const Rect& b) {
  const float dx = std::max({0.0f, a.x0 - b.x1, b.x0 - a.x1});
  const float dz = std::max({0.0f, a.z0 - b.z1, b.z0 - a.z1});
  return std::hypot(dx, dz);
}

float Gap(const Rect& a, Vector3 point) { return Gap(a, Around(point, 0, 0)); }

std::string AssetPath(const char* file) { return std::string(GEARYARD_SOURCE_DIR) + "/assets/" + file; }

TEST(SceneProps, ReadsGoodEntriesAndLeavesOutEachBadOneWithALine) {
  const std::string text = R"({"props": {
    "kinds": [
      {"name": "Crate", "shape": "box", "size": [1, 1, 1], "colour": "#B5834A", "solid": [1, 1, 1]},
      {"name": "Lamp", "shape": "sphere", "size": [0.5, 0.8, 0.5], "colour": "#F2A516", "hangs": true},
      {"name": "Crate", "shape": "box", "size": [2, 2, 2], "colour": "#000000"},
      {"name": "Blob", "shape": "cone", "size": [1, 1, 1], "colour": "#000000"},
      {"name": "Huge", "shape": "box", "size": [1, 1e9, 1], "colour": "#000000"},
      {"name": "a/b", "shape": "box", "size": [1, 1, 1], "colour": "#000000"},
      {"name": "Soft", "shape": "box", "size": [1, 1, 1], "colour": "#000000", "solid": [1, "x", 1]}
    ],
    "placed": [
      {"name": "Crate1", "kind": "Crate", "position": [1, 0, 2], "yaw": 90},
      {"name": "Lamp1", "kind": "Lamp", "position": [0, 3, 0]},
      {"name": "Crate1", "kind": "Crate", "position": [5, 0, 5]},
      {"name": "Ghost", "kind": "Blob", "position": [0, 0, 0]},
      {"name": "Far", "kind": "Crate", "position": [0, 0, 1e30]},
      {"name": "Spun", "kind": "Crate", "position": [0, 0, 0], "yaw": "left"}
    ]}})";
  Log log;
  const SceneProps props = SceneProps::ParseText(text, "test.json", log);
  ASSERT_EQ(props.kinds.size(), 2u);
  EXPECT_EQ(props.kinds[0].look.size, Vector3(1, 1, 1));  // the first of two of a name stands
  EXPECT_TRUE(props.kinds[0].solid.has_value());
  EXPECT_TRUE(props.kinds[1].hangs);
  EXPECT_FALSE(props.kinds[1].solid.has_value());
  ASSERT_EQ(props.placed.size(), 2u);
  EXPECT_EQ(props.placed[0].name, "Crate1");
  EXPECT_FLOAT_EQ(props.placed[0].yaw, 90);
  // A hanging prop reaches down from where it hangs.
  const SceneProps::Footprint lamp = props.FootprintOf(props.placed[1]);
  EXPECT_NEAR(lamp.top, 3, 1e-5f);
  EXPECT_NEAR(lamp.bottom, 2.2f, 1e-5f);
  int lines = 0;
  for (const LogLine& l : log.lines()) lines += l.level == LogLevel::Error && l.text.find("test.json") != std::string::npos;
  EXPECT_EQ(lines, 5 + 4);

  Log quiet;
  EXPECT_TRUE(SceneProps::ParseText(R"({"levels": []})", "none.json", quiet).placed.empty());
  EXPECT_TRUE(quiet.lines().empty());  // a file without props places none, silently
  EXPECT_TRUE(SceneProps::ParseText("not json", "broken.json", quiet).placed.empty());
}

// The garage's props stand inside the walls, off the racks, clear of every pick and drop point
// by a walking margin, out of the crane's reach and clear of the cars and of the parked vehicle.
TEST(SceneProps, GaragePropsKeepClearOfWhatTheMissionsUse) {
  Log log;
  const GarageData data = GarageData::Load(AssetPath("garage.json"), log);
  const SceneProps props = SceneProps::Load(AssetPath("garage.json"), log);
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
  for (const char* kind : {"ToolChest", "Lift", "TyreStack", "Barrel", "Lamp"}) {
    EXPECT_TRUE(std::any_of(props.placed.begin(), props.placed.end(), [&](const PlacedProp& p) { return p.kind == kind; })) << kind;
  }
  constexpr float kPointHalf = 1.3f / 2, kWalk = 0.6f, kCraneReach = 4.0f + 5.0f;
  constexpr float kRackWidth = 2.6f, kRackDepth = 1.1f;
  const Rect hall{-15, 15, -12.5f, 10.5f};
  std::vector<Rect> cars;
  for (int car = 0; car < 2; ++car) {
    Rect r{1e9f, -1e9f, 1e9f, -1e9f};
    for (const GarageJob& job : data.jobs()) {
      if (CarOfJob(job.job) != car) continue;
      r = {std::min(r.x0, job.mount.position.x), std::max(r.x1, job.mount.position.x), std::min(r.z0, job.mount.position.z),
           std::max(r.z1, job.mount.position.z)};
    }
    cars.push_back(r.Grown(0.45f + kWalk));  // the stand's platform and a walk round it
  }
  for (const PlacedProp& p : props.placed) {
    SCOPED_TRACE(p.name);
    const Rect r = Of(props, p);
    EXPECT_TRUE(r.x0 >= hall.x0 && r.x1 <= hall.x1 && r.z0 >= hall.z0 && r.z1 <= hall.z1) << "outside the walls";
    for (const GarageJob& job : data.jobs()) {
      EXPECT_GT(Gap(r, Around(job.pick.position, kPointHalf, kPointHalf)), kWalk) << "job " << job.job << "'s pick point";
      if (job.kind != PartKind::Crane) {
        EXPECT_GT(Gap(r, Around(job.drop.position, kPointHalf, kPointHalf)), kWalk) << "job " << job.job << "'s drop point";
        EXPECT_GT(Gap(r, Turned(job.rest.position, {kRackWidth, 0, kRackDepth}, job.pick.rotation.y)), 0.05f) << "job " << job.job << "'s rack";
      } else {
        EXPECT_GT(Gap(r, job.rest.position), 1.0f) << "job " << job.job << "'s loose part";
      }
    }
    EXPECT_GT(Gap(r, data.crane().base.position), kCraneReach) << "within the crane's reach";
    for (const Rect& car : cars) EXPECT_GT(Gap(r, car), 0) << "at a car";
    for (int level = kFirstLevel; level <= kLevelCount; ++level) {
      if (IsOutdoorLevel(level)) continue;
      // The parked vehicle: 3.5 m right of the start marker and 1 m ahead, the largest one's
      // half diagonal round it.
      const Pose& start = data.level(level).start;
      const float yaw = glm::radians(start.rotation.y);
      const Vector3 right{std::cos(yaw), 0, -std::sin(yaw)}, ahead{std::sin(yaw), 0, std::cos(yaw)};
      float reach = 0;
      for (const VehicleLook& v : kVehicleLooks) reach = std::max(reach, std::hypot(v.size.x + 0.2f, v.size.z) / 2);
      EXPECT_GT(Gap(r, start.position), 1.5f) << "level " << level << "'s start";
      EXPECT_GT(Gap(r, start.position + 3.5f * right + ahead), reach) << "level " << level << "'s parked vehicle";
    }
  }
}

// The outdoor trees stand clear of the roads (the truck's route and the chase camera swinging
// round it), the zones, the buildings, the halls, the anchors and the fence.
TEST(SceneProps, OutdoorPropsKeepClearOfTheRoutesAndZones) {
  Log log;
  const OutdoorData map = OutdoorData::Load(AssetPath("outdoor.json"), log);
  const SceneProps props = SceneProps::Load(AssetPath("outdoor.json"), log);
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
  ASSERT_FALSE(props.placed.empty());
  const Rect fence = Around({0, 0, 0}, map.groundSize.x / 2, map.groundSize.y / 2).Grown(-2);
  for (const PlacedProp& p : props.placed) {
    SCOPED_TRACE(p.name);
    const Rect r = Of(props, p);
    EXPECT_TRUE(r.x0 >= fence.x0 && r.x1 <= fence.x1 && r.z0 >= fence.z0 && r.z1 <= fence.z1) << "at the fence";
    for (const OutdoorBox& road : map.roads) EXPECT_GT(Gap(r, Turned(road.position, road.size, road.yaw)), 8) << road.name;
    for (const OutdoorBox& b : map.buildings) EXPECT_GT(Gap(r, Turned(b.position, b.size, b.yaw)), 2) << b.name;
    for (const OutdoorHall* h : {&map.garage, &map.shop}) EXPECT_GT(Gap(r, Turned(h->position, h->size, h->yaw)), 4) << "a hall";
    for (const OutdoorZone* z : {&map.truckPick, &map.shopParking, &map.shopEntrance, &map.shopPick, &map.garageParking}) {
      EXPECT_GT(Gap(r, Turned(z->position, z->size, z->yaw)), 6) << "a zone at " << z->position.x << ", " << z->position.z;
    }
    for (const Pose* a : {&map.playerStart, &map.truckStart, &map.pickCamera, &map.dropCamera, &map.carSitOut, &map.fakeCarDrop}) {
      EXPECT_GT(Gap(r, a->position), 6) << "an anchor at " << a->position.x << ", " << a->position.z;
    }
    for (Vector3 c : map.checkPoints) EXPECT_GT(Gap(r, c), 10) << "a check point";
  }
}

// Each placed prop is an object under "Props" showing its kind's node, and a ray down onto a
// solid one stops on its solid box's top, on that prop.
void ExpectBuiltProps(test::MissionScene& mission, const char* dataFile, const char* modelFile) {
  Log log;
  const SceneProps props = SceneProps::Load(AssetPath(dataFile), log);
  ASSERT_FALSE(props.placed.empty());
  for (const PlacedProp& p : props.placed) {
    SCOPED_TRACE(p.name);
    SceneObject& o = mission.At("Props/" + p.name);
    const MeshRenderer& r = o.RequireComponent<MeshRenderer>();
    EXPECT_EQ(r.model, modelFile);
    EXPECT_EQ(r.node, p.kind);
    const PropKind& kind = *props.Kind(p.kind);
    if (!kind.solid) {
      EXPECT_EQ(o.GetComponent<BoxCollider>(), nullptr);
      continue;
    }
    // Off the middle, where a trunk is still met.
    const Vector3 above = p.position + Vector3(std::min(kind.solid->x, kind.solid->z) * 0.3f, 10, 0);
    RaycastHit hit;
    ASSERT_TRUE(Raycast(mission.engine, above, {0, -1, 0}, hit, 20, false));
    EXPECT_EQ(&hit.collider->object(), &o);
    EXPECT_NEAR(hit.point.y, p.position.y + kind.solid->y, 0.02f);
  }
}

TEST(SceneProps, TheGarageHoldsItsPropsAndItsParkedVehicleShowsItsModel) {
  test::MissionScene garage;
  keys::LevelNo.Write(garage.engine.prefs(), 1);
  garage.Open(kGarageScene);
  garage.Frames(2);
  ExpectBuiltProps(garage, "garage.json", "garage.glb");
  // The parked vehicle is made as the level starts, after the model table was applied.
  int parked = 0;
  for (MeshRenderer* r : garage.engine.FindComponents<MeshRenderer>()) {
    SceneObject* parent = r->object().parent();
    if (parent == nullptr || parent->name() != "Parked") continue;
    ++parked;
    EXPECT_EQ(r->model, "vehicles.glb") << r->object().name();
    EXPECT_EQ(r->node.rfind("Vehicle", 0), 0u) << r->object().name();
  }
  EXPECT_GT(parked, 0);
  const MeshRenderer& frame = garage.At("Racks/Rack1/Frame").RequireComponent<MeshRenderer>();
  EXPECT_EQ(frame.node, "Rack");
}

TEST(SceneProps, TheOutdoorMapHoldsItsTrees) {
  test::MissionScene outdoor;
  keys::LevelNo.Write(outdoor.engine.prefs(), 2);
  keys::UnlockLevel.Write(outdoor.engine.prefs(), 2);
  keys::onetimegameplay1.Write(outdoor.engine.prefs(), 1);
  outdoor.Open(kOutdoorScene);
  ExpectBuiltProps(outdoor, "outdoor.json", "outdoor.glb");
}

}  // namespace
}  // namespace gy
