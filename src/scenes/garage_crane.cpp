// The garage's crane: a turntable (`FistBone`) on a mast, the first arm segment
// (`SecondBone`) on top of it, pointing out along its +x and raised by turning about its z,
// the second segment (`ThirdBone`) hanging from the first one's tip, pointing down along its
// −y and swung out by turning about its z, and the magnet at its end.
//
// Both segments and the magnet are children of the turntable; ArmJoint keeps the second
// segment's pivot on the first one's tip and the magnet on the second one's, so each
// segment's world z angle is its own (the limits read it) and the magnet hangs level. The
// turntable is turned 90° back from the rig's yaw so that the arm points where the rig says
// at rest. Sizes: every crane job's loose part and destination lies within reach, with the
// segments inside their limits (tests/scenes/garage_scene_test.cpp checks it from the data).
#include <string>

#include "crane/arm_joint.h"
#include "crane/bot_script.h"
#include "crane/crane_cable.h"
#include "crane/hanging_sway.h"
#include "crane/magnet_table.h"
#include "crane/magnit.h"
#include "platform/physics/physics.h"
#include "scenes/garage_parts.h"
#include "scenes/scene_building.h"

namespace gy::garage {

using namespace build;

namespace {

constexpr float kMastHeight = 3.0f;     // the first segment's pivot above the floor
constexpr float kFirstSegment = 4.0f;   // pivot to tip
constexpr float kSecondSegment = 5.0f;  // the first one's tip to the magnet
constexpr float kMagnetRadius = 0.45f;  // its trigger volume
constexpr float kCableLength = 1.2f;    // the drawn arm's tip above the magnet
// The pose at rest: arm half raised, the magnet hanging above the cars' highest destination
// (the jeep roof's), so turning the turntable before lowering the arm sweeps over the cars.
constexpr float kFirstRestAngle = 40, kSecondRestAngle = 60;

const Color kCraneYellow = Color::Hex(0xE8B517);
const Color kSteel = Color::Hex(0x4A5058);

}  // namespace

Crane BuildCrane(Scene& scene, const GarageData& data) {
  const CraneRig& rig = data.crane();
  SceneObject& root = scene.CreateObject("Crane");
  Crane crane;
  crane.bot = &root.AddComponent<BotScript>();

  // The foot does not turn: the character walks round it.
  SceneObject& foot = At(scene, "Foot", &root, {rig.base.position, {0, 0, 0}});
  Part(scene, "Plate", &foot, PrimitiveType::Cylinder, kSteel, {0, 0.1f, 0}, {1.8f, 0.1f, 1.8f});
  auto& footCollider = foot.AddComponent<BoxCollider>();
  footCollider.size = {1.4f, kMastHeight, 1.4f};
  footCollider.center = {0, kMastHeight / 2, 0};

  SceneObject& turntable = At(scene, "FistBone", &root, {rig.base.position, {0, rig.base.rotation.y - 90, 0}});
  Part(scene, "Mast", &turntable, PrimitiveType::Cylinder, kCraneYellow, {0, kMastHeight / 2, 0},
       {0.6f, kMastHeight / 2, 0.6f});
  Part(scene, "Cab", &turntable, PrimitiveType::Box, kCraneYellow, {-1.1f, 1.1f, 0}, {1.2f, 1.4f, 1.1f});
  Part(scene, "CabWindow", &turntable, PrimitiveType::Box, Color::Hex(0xA8D8F0), {-0.52f, 1.35f, 0}, {0.06f, 0.6f, 0.9f});
  crane.seat = &scene.CreateObject("Seat", &turntable);
  crane.seat->transform().SetLocalPosition({-1.1f, 0.4f, 0});
  crane.seat->transform().SetLocalEulerAngles({0, 90, 0});  // the operator faces the arm

  SceneObject& first = scene.CreateObject("SecondBone", &turntable);
  first.transform().SetLocalPosition({0, kMastHeight, 0});
  first.transform().SetLocalEulerAngles({0, 0, kFirstRestAngle});
  Part(scene, "Beam", &first, PrimitiveType::Box, kCraneYellow, {kFirstSegment / 2, 0, 0}, {kFirstSegment + 0.3f, 0.35f, 0.35f});

  SceneObject& second = scene.CreateObject("ThirdBone", &turntable);
  second.transform().SetLocalEulerAngles({0, 0, kSecondRestAngle});
  auto& elbow = second.AddComponent<ArmJoint>();
  elbow.tipOf = &first;
  elbow.tip = {kFirstSegment, 0, 0};
  Part(scene, "Joint", &second, PrimitiveType::Sphere, kSteel, {0, 0, 0}, {0.45f, 0.45f, 0.45f});

  SceneObject& magnet = scene.CreateObject("Magnet", &turntable);
  auto& hook = magnet.AddComponent<ArmJoint>();
  hook.tipOf = &second;
  hook.tip = {0, -kSecondSegment, 0};
  Part(scene, "Disc", &magnet, PrimitiveType::Cylinder, Color::Hex(0x2B2F36), {0, 0, 0}, {0.9f, 0.08f, 0.9f});
  // A kinematic body with a trigger: the loose part and the destination are real contacts.
  auto& body = magnet.AddComponent<Rigidbody>();
  body.isKinematic = true;
  body.useGravity = false;
  auto& volume = magnet.AddComponent<SphereCollider>();
  volume.isTrigger = true;
  volume.radius = kMagnetRadius;
  crane.magnet = &magnet.AddComponent<Magnit>();

  // Per crane level's slot: the part hanging under the magnet once lifted.
  for (const MagnetTarget& t : kMagnetTable) {
    const GarageJob& job = data.job(t.job);
    SceneObject& hanging = scene.CreateObject("CarTop" + std::to_string(t.slot), &magnet);
    hanging.transform().SetLocalPosition({0, -0.05f - job.before.size.y / 2, 0});
    BareLook(scene, "Look", hanging, job);
    hanging.SetActive(false);
    crane.magnet->CarTop.push_back(&hanging);
  }

  // Hung under the magnet, the part swings as the crane moves it.
  auto& sway = magnet.AddComponent<HangingSway>();
  for (int slot = 0; slot < crane.magnet->CarTop.Length(); ++slot) sway.hanging.push_back(crane.magnet->CarTop[slot]);

  // The second segment as drawn ends above the magnet, which hangs on a cable from its tip; a
  // line drops from the magnet to a ring on the floor. Laid in the world every frame, so they
  // hang from the crane's root, which does not turn.
  auto& cable = root.AddComponent<CraneCable>();
  cable.pivot = &second;
  cable.magnet = &magnet;
  cable.beam = &Part(scene, "ArmBeam", &root, PrimitiveType::Box, kCraneYellow, {0, 0, 0}, Vector3(1));
  cable.cable = &Part(scene, "Cable", &root, PrimitiveType::Cylinder, Color::Hex(0x1E2228), {0, 0, 0}, Vector3(1));
  cable.dropLine = &Part(scene, "DropLine", &root, PrimitiveType::Cylinder, Color{1.0f, 0.85f, 0.25f, 0.7f}, {0, 0, 0},
                         Vector3(1));
  cable.floorMark = &Part(scene, "DropMark", &root, PrimitiveType::Cylinder, Color{1.0f, 0.85f, 0.25f, 0.55f}, {0, 0, 0},
                          {0.9f, 0.01f, 0.9f});
  cable.cableLength = kCableLength;
  crane.cable = &cable;

  crane.bot->FistBone = &turntable;
  crane.bot->SecondBone = &first;
  crane.bot->ThirdBone = &second;
  return crane;
}

}  // namespace gy::garage
