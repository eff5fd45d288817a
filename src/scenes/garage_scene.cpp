#include "scenes/garage_scene.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/pref_keys.h"
#include "crane/bot_script.h"
#include "crane/car_assemble.h"
#include "crane/crane_cable.h"
#include "crane/garage_car_parts.h"
#include "crane/garage_data.h"
#include "crane/job_handler.h"
#include "crane/level_handler.h"
#include "crane/magnet_table.h"
#include "crane/magnit.h"
#include "crane/part_fitting.h"
#include "crane/player_controller.h"
#include "crane/player_start.h"
#include "crane/ray_cast_controller_script.h"
#include "platform/core/engine.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"
#include "platform/render/animator.h"
#include "platform/render/audio_source.h"
#include "platform/render/follow_camera.h"
#include "outdoor/chase_yaw.h"
#include "scenes/garage_parts.h"
#include "scenes/hud_palette.h"
#include "scenes/scene_building.h"
#include "scenes/scene_props.h"
#include "scenes/vehicle_looks.h"

namespace gy {

using namespace build;

namespace garage {

SceneObject& Look(Scene& scene, std::string name, SceneObject& parent, const PartLook& look, Vector3 position,
                  Vector3 euler) {
  return Part(scene, std::move(name), &parent, look.shape, look.color, position, look.Scale(), euler);
}

SceneObject& BareLook(Scene& scene, std::string name, SceneObject& parent, const GarageJob& job, Vector3 position,
                      Vector3 euler) {
  SceneObject& o = Look(scene, std::move(name), parent, job.before, position, euler);
  o.RequireComponent<MeshRenderer>().sharedMaterial->coversModel = true;
  return o;
}

}  // namespace garage

using namespace garage;

namespace {

const Color kFloor = Color::Hex(0x6E737A);
const Color kWall = Color::Hex(0xB7B0A2);
const Color kRackFrame = Color::Hex(0x2F6DB5);
const Color kDropRing = Color::Hex(0x3FC04A);
const Color kCraneRing = Color::Hex(0x3FA0D8);
const Color kChassis = Color::Hex(0x3A3F47);

// The garage's inside, metres: wide enough for the side racks, deep enough behind the start
// marker for the parked vehicle and the follow camera.
constexpr float kWestWall = -15, kEastWall = 15, kSouthWall = -12.5f, kNorthWall = 10.5f;
constexpr float kWallHeight = 3;  // the follow camera, 5.5 m up, looks over a wall behind the character
// Trigger volumes stay below the ray's origin (1 m up, inside the character), or the ray
// would start inside them and miss them.
constexpr float kPointSize = 1.3f, kPointHeight = 0.6f;
constexpr float kRackWidth = 2.6f, kRackDepth = 1.1f, kRackHeight = 2.1f;
constexpr float kDestinationSize = 1.0f;

// --- the building --------------------------------------------------------------------------

void BuildWalls(Scene& scene) {
  SceneObject& hall = scene.CreateObject("Garage");
  // The hall's own air, quiet under everything else that sounds in it.
  auto& roomTone = hall.AddComponent<AudioSource>();
  roomTone.clip = "room_tone";
  roomTone.loop = true;
  roomTone.volume = 0.3f;
  roomTone.playOnCreate = true;
  const float width = kEastWall - kWestWall, depth = kNorthWall - kSouthWall;
  const Vector3 middle{(kEastWall + kWestWall) / 2, 0, (kNorthWall + kSouthWall) / 2};
  SceneObject& floor = Part(scene, "Floor", &hall, PrimitiveType::Plane, kFloor, middle, {width / 10, 1, depth / 10});
  // Concrete in 2 m slabs, the grain the walls' concrete has too.
  Material& concrete = *floor.RequireComponent<MeshRenderer>().sharedMaterial;
  concrete.texture = "concrete";
  concrete.tiling = 0.5f;
  const float t = 0.4f, h = kWallHeight;
  Block(scene, "NorthWall", &hall, kWall, {middle.x, 0, kNorthWall + t / 2}, {width + 2 * t, h, t}, true);
  Block(scene, "SouthWall", &hall, kWall, {middle.x, 0, kSouthWall - t / 2}, {width + 2 * t, h, t}, true);
  Block(scene, "WestWall", &hall, kWall, {kWestWall - t / 2, 0, middle.z}, {t, h, depth}, true);
  Block(scene, "EastWall", &hall, kWall, {kEastWall + t / 2, 0, middle.z}, {t, h, depth}, true);
  // A stripe along the foot of the walls reads as the floor's edge from above.
  Part(scene, "Skirting", &hall, PrimitiveType::Box, Color::Hex(0xE8B517), {middle.x, 0.15f, kNorthWall - 0.02f},
       {width, 0.3f, 0.05f});
}

// One rack bay behind every pick point of a carry job, facing it: the parts rest on its
// shelves. Jobs that share a pick point share the bay.
void BuildRacks(Scene& scene, const GarageData& data) {
  SceneObject& racks = scene.CreateObject("Racks");
  std::map<std::pair<int, int>, bool> built;
  for (const GarageJob& job : data.jobs()) {
    if (job.kind == PartKind::Crane) continue;
    const auto key = std::make_pair(static_cast<int>(std::lround(job.rest.position.x * 10)),
                                    static_cast<int>(std::lround(job.rest.position.z * 10)));
    if (built[key]) continue;
    built[key] = true;
    SceneObject& bay = At(scene, "Rack" + std::to_string(built.size()), &racks,
                          {{job.rest.position.x, 0, job.rest.position.z}, {0, job.pick.rotation.y, 0}});
    auto& solid = bay.AddComponent<BoxCollider>();
    solid.size = {kRackWidth, kRackHeight, kRackDepth};
    solid.center = {0, kRackHeight / 2, 0};
    // The rack model (uprights, shelves, the odd box of bolts) is centred on the bay's back,
    // where its stand-in, a board of the rack's size, stands.
    Part(scene, "Frame", &bay, PrimitiveType::Box, kRackFrame, {0, kRackHeight / 2, kRackDepth / 2 - 0.02f},
         {kRackWidth, kRackHeight, 0.04f});
  }
}

// --- level and vehicle templates -----------------------------------------------------------

TemplateObject LevelTemplate(int level, const Pose& start) {
  return {"Level" + std::to_string(level), [start](SceneObject& root) {
            Scene& scene = *root.scene();
            SceneObject& marker = At(scene, "StartMarker", &root, start);
            marker.SetTag(std::string(LevelHandler::kStartMarkerTag));
            Part(scene, "Pad", &marker, PrimitiveType::Cylinder, Color::Hex(0x8A94A6), {0, 0.01f, 0}, {1.4f, 0.005f, 1.4f});
          }};
}

// The store's vehicle, parked: LevelHandler puts the template's root on the start marker, so
// the body stands 3.5 m to the character's right and a little ahead, turned 45° across its
// view, clear of the walk to the crane and of the follow camera behind the character.
TemplateObject VehicleTemplate(int index) {
  return {std::string("Vehicle") + std::to_string(index), [index](SceneObject& root) {
            Scene& scene = *root.scene();
            SceneObject& parked = scene.CreateObject("Parked", &root);
            parked.transform().SetLocalPosition({3.5f, 0, 1.0f});
            parked.transform().SetLocalEulerAngles({0, 45, 0});
            BuildVehicleBody(scene, parked, index);
            ShowVehicleModels(scene.engine(), parked, index);
            const Vector3 s = kVehicleLooks[index].size;
            auto& solid = parked.AddComponent<BoxCollider>();
            solid.size = {s.x + 0.2f, 0.45f + s.y + 0.8f, s.z};
            solid.center = {0, solid.size.y / 2, 0};
          }};
}

void BuildLevelHandler(Scene& scene, const GarageData& data) {
  auto& handler = scene.CreateObject("LevelHandler").AddComponent<LevelHandler>();
  const GarageLevel* last = nullptr;
  for (int level = kFirstLevel; level <= kLevelCount; ++level) {
    // An outdoor level is never played here; its template starts where the level before did.
    if (IsOutdoorLevel(level)) {
      handler.Level.push_back(LevelTemplate(level, last ? last->start : data.level(kFirstLevel).start));
      continue;
    }
    last = &data.level(level);
    handler.Level.push_back(LevelTemplate(level, last->start));
  }
  for (int v = 0; v < kVehicleCount; ++v) handler.Vehicles.push_back(VehicleTemplate(v));
}

// --- the cars ------------------------------------------------------------------------------

struct Extent {
  Vector3 lo{1e9f}, hi{-1e9f};
  void Add(Vector3 p) { lo = glm::min(lo, p); hi = glm::max(hi, p); }
  Vector3 middle() const { return (lo + hi) * 0.5f; }
  Vector3 size() const { return hi - lo; }
};

// A car is built where its parts go: its chassis and its stand span the parts' mount points.
Extent CarExtent(const GarageData& data, int car) {
  Extent e;
  for (const GarageJob& job : data.jobs()) {
    if (CarOfJob(job.job) == car) e.Add(job.mount.position);
  }
  return e;
}

struct Cars {
  CarAssemble* assemble = nullptr;
  SceneObject* bought[2]{};
};

Cars BuildCars(Scene& scene, const GarageData& data, Magnit& magnet) {
  SceneObject& cars = scene.CreateObject("CarAssemble");
  Cars built;
  auto& assemble = cars.AddComponent<CarAssemble>();
  built.assemble = &assemble;
  const char* names[2] = {"FirstCar", "Jeep"};
  SceneObject* car[2]{};
  SceneObject* stand[2]{};
  for (int c = 0; c < 2; ++c) {
    const Extent e = CarExtent(data, c);
    const Vector3 mid = e.middle(), size = e.size();
    car[c] = &scene.CreateObject(names[c], &cars);
    Part(scene, "Chassis", car[c], PrimitiveType::Box, kChassis, {mid.x, 0.5f, mid.z}, {size.x + 0.2f, 0.14f, size.z * 0.6f});
    Part(scene, "FrontAxle", car[c], PrimitiveType::Cylinder, kChassis, {e.hi.x - 0.8f, 0.33f, mid.z}, {0.08f, size.z / 2, 0.08f},
         {90, 0, 0});
    Part(scene, "RearAxle", car[c], PrimitiveType::Cylinder, kChassis, {e.lo.x + 0.65f, 0.33f, mid.z}, {0.08f, size.z / 2, 0.08f},
         {90, 0, 0});
    // The stand under the car: what the character walks round.
    stand[c] = &scene.CreateObject(std::string(names[c]) + "Stand", &cars);
    Part(scene, "Platform", stand[c], PrimitiveType::Box, Color::Hex(0x4B5563), {mid.x, 0.02f, mid.z},
         {size.x + 0.9f, 0.04f, size.z + 0.9f});
    for (float x : {e.lo.x + 0.3f, e.hi.x - 0.3f}) {
      Part(scene, "AxleStand", stand[c], PrimitiveType::Box, Color::Hex(0xD84A3F), {x, 0.22f, mid.z}, {0.3f, 0.44f, 0.3f});
    }
    auto& solid = stand[c]->AddComponent<BoxCollider>();
    solid.center = {mid.x, 0.6f, mid.z};
    solid.size = {size.x + 0.4f, 1.2f, size.z + 0.4f};
  }
  // Entries 0 and 2 are the first car's, 1 and 3 the second's.
  assemble.Car.push_back(car[0]);
  assemble.Car.push_back(car[1]);
  assemble.Car.push_back(stand[0]);
  assemble.Car.push_back(stand[1]);

  // One part on the car per job: its close-up viewpoint, its look before and after fitting.
  for (const GarageJob& job : data.jobs()) {
    SceneObject& part = At(scene, "CarPart" + std::to_string(job.job), car[CarOfJob(job.job)], job.mount);
    At(scene, "View", &part, job.view);
    BareLook(scene, "Before", part, job);
    SceneObject& after = Look(scene, "After", part, job.after);
    after.SetActive(false);
    part.SetActive(false);
    assemble.carParts.push_back(&part);
  }

  // The crane jobs' destinations on the car, with the effect that marks each one.
  magnet.carpointparticle = List<Ref<SceneObject>>(std::vector<Ref<SceneObject>>(kMagnetTable.size())).Named("carpointparticle");
  for (const MagnetTarget& t : kMagnetTable) {
    const GarageJob& job = data.job(t.job);
    SceneObject& destination = At(scene, std::string(t.destinationTag), car[CarOfJob(t.job)], job.drop);
    destination.SetTag(std::string(t.destinationTag));
    auto& volume = destination.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.size = Vector3(kDestinationSize);
    SceneObject& effect = scene.CreateObject("FitPoint", &destination);
    auto& particles = effect.AddComponent<ParticleSystem>();
    particles.duration = 30;  // marks the point until the part is fitted
    particles.color = Color::Hex(0x7FE0FF);
    effect.SetActive(false);
    magnet.carpointparticle[t.slot] = &effect;
  }

  // The parts bought in the outdoor shops, fitted to their car.
  const char* groups[2] = {"car1buyParts", "car2buyParts"};
  for (int c = 0; c < 2; ++c) {
    const Extent e = CarExtent(data, c);
    const Vector3 mid = e.middle(), size = e.size();
    SceneObject& bought = scene.CreateObject(groups[c], car[c]);
    const Color chrome = Color::Hex(0xC8CED6);
    Part(scene, "Spoiler", &bought, PrimitiveType::Box, Color::Hex(0x1B1B1B), {e.lo.x - 0.05f, 1.2f, mid.z}, {0.3f, 0.06f, size.z});
    Part(scene, "SideSkirtLeft", &bought, PrimitiveType::Box, chrome, {mid.x, 0.28f, e.hi.z + 0.02f}, {size.x * 0.6f, 0.08f, 0.06f});
    Part(scene, "SideSkirtRight", &bought, PrimitiveType::Box, chrome, {mid.x, 0.28f, e.lo.z - 0.02f}, {size.x * 0.6f, 0.08f, 0.06f});
    Part(scene, "FogLightLeft", &bought, PrimitiveType::Sphere, Color::Hex(0xFFF3B0), {e.hi.x + 0.05f, 0.3f, e.hi.z - 0.25f}, Vector3(0.16f));
    Part(scene, "FogLightRight", &bought, PrimitiveType::Sphere, Color::Hex(0xFFF3B0), {e.hi.x + 0.05f, 0.3f, e.lo.z + 0.25f}, Vector3(0.16f));
    bought.SetActive(false);
    built.bought[c] = &bought;
  }
  return built;
}

// --- the loose parts and the job markers -------------------------------------------------

// One loose part per job where it rests, bare until it is fitted. A crane job's part carries the
// magnet's tag on a trigger volume (the magnet meets it; the character walks through it) and,
// as child 1, the marker shown once the operator has taken the seat.
void BuildGarageParts(Scene& scene, const GarageData& data, const Cars& cars) {
  SceneObject& root = scene.CreateObject("GarageCarParts");
  auto& parts = root.AddComponent<GarageCarParts>();
  for (const GarageJob& job : data.jobs()) {
    SceneObject& part = At(scene, "Part" + std::to_string(job.job), &root, job.rest);
    BareLook(scene, "Look", part, job);
    if (const auto target = MagnetTargetOfJob(job.job)) {
      SceneObject& marker = scene.CreateObject("SeatMarker", &part);
      Part(scene, "Arrow", &marker, PrimitiveType::Box, Color::Hex(0xD84A3F), {0, 1.4f, 0}, {0.18f, 0.7f, 0.18f});
      Part(scene, "Tip", &marker, PrimitiveType::Sphere, Color::Hex(0xD84A3F), {0, 0.95f, 0}, Vector3(0.3f));
      marker.SetActive(false);
      part.SetTag(std::string(target->partTag));
      auto& volume = part.AddComponent<BoxCollider>();
      volume.isTrigger = true;
      volume.size = job.after.size;
    }
    parts.GaragePart.push_back(&part);
  }
  parts.car1buyParts = cars.bought[0];
  parts.car2buyParts = cars.bought[1];
}

// A flat ring on the floor with an arrow the way the point faces, and a beacon above it.
void FloorMark(Scene& scene, SceneObject& point, Color color) {
  Part(scene, "Ring", &point, PrimitiveType::Cylinder, color, {0, 0.015f, 0}, {kPointSize, 0.01f, kPointSize});
  Part(scene, "Arrow", &point, PrimitiveType::Box, Color::Hex(0xFFFFFF), {0, 0.04f, 0.25f}, {0.16f, 0.02f, 0.6f});
  Part(scene, "Beacon", &point, PrimitiveType::Sphere, color, {0, 2.6f, 0}, Vector3(0.55f));
  Part(scene, "Pointer", &point, PrimitiveType::Box, color, {0, 2.05f, 0}, {0.14f, 0.6f, 0.14f});
}

SceneObject& TriggerPoint(Scene& scene, std::string name, SceneObject& parent, const Pose& pose, std::string_view tag,
                          Color color) {
  SceneObject& point = At(scene, std::move(name), &parent, {pose.position, {0, pose.rotation.y, 0}});
  point.SetTag(std::string(tag));
  auto& volume = point.AddComponent<BoxCollider>();
  volume.isTrigger = true;
  volume.size = {kPointSize, kPointHeight, kPointSize};
  volume.center = {0, kPointHeight / 2, 0};
  FloorMark(scene, point, color);
  return point;
}

std::string_view PickTag(PartKind kind) {
  switch (kind) {
    case PartKind::Small: return Player_Controller::kPickPointTag;
    case PartKind::Big: return Player_Controller::kPickPointBigTag;
    case PartKind::Crane: return Player_Controller::kOperateMachineTag;
  }
  return Player_Controller::kPickPointTag;
}

// Per job a marker (shown while the job is in progress): child 0 its pick point (for a crane
// job the operating point), child 1 the next marker, shown by the pick: the drop point at the
// car, or nothing for a crane job, whose part the magnet brings.
void BuildJobMarkers(Scene& scene, const GarageData& data) {
  SceneObject& root = scene.CreateObject("JobHandler");
  auto& handler = root.AddComponent<JobHandler>();
  for (const GarageJob& job : data.jobs()) {
    SceneObject& marker = scene.CreateObject("Job" + std::to_string(job.job), &root);
    const bool crane = job.kind == PartKind::Crane;
    TriggerPoint(scene, "PickPoint", marker, job.pick, PickTag(job.kind), crane ? kCraneRing : palette::kPickRing);
    SceneObject& next = scene.CreateObject("Next", &marker);
    if (!crane) TriggerPoint(scene, "DropPoint", next, job.drop, Player_Controller::kDropPointTag, kDropRing);
    next.SetActive(false);
    marker.SetActive(false);
    handler.JobsPark.push_back(&marker);
  }
}

// --- the character and its cameras ----------------------------------------------------------

struct Character {
  Player_Controller* controller = nullptr;
  CharacterController* walker = nullptr;
};

Character BuildCharacter(Scene& scene, const GarageData& data, const Crane& crane) {
  SceneObject& playerCam = scene.CreateObject("PlayerCam");
  auto& view = playerCam.AddComponent<Camera>();
  view.backgroundColor = Color::Hex(0x1B2233);
  view.nearClipPlane = kFollowNearPlane;
  auto& follow = playerCam.AddComponent<FollowCamera>();
  // High enough over the racks to see the next ring across the garage.
  follow.distance = 7;
  follow.height = 5.5f;
  follow.lookHeight = 0.8f;

  // Drawn over the follow camera while shown: the close-ups and the crane's seat.
  SceneObject& actionCam = scene.CreateObject("ActionCam");
  auto& close = actionCam.AddComponent<Camera>();
  close.depth = 1;
  close.backgroundColor = view.backgroundColor;
  actionCam.SetActive(false);

  SceneObject& player = scene.CreateObject("Player");
  player.SetTag("Player");
  auto& walker = player.AddComponent<CharacterController>();
  walker.camera = &playerCam;
  auto& animator = player.AddComponent<Animator>();
  walker.animator = &animator;
  follow.target = &player;
  auto& turn = playerCam.AddComponent<ChaseYaw>();
  turn.follow = &follow;
  turn.walker = &walker;
  turn.sharpness = kWalkTurnSharpness;
  player.AddComponent<PlayerStart>().follow = &follow;
  auto& controller = player.AddComponent<Player_Controller>();
  controller.ActionCam = &actionCam;
  controller.PlayerCam = &playerCam;
  controller.HowmanyJobs = data.JobCounts().Named("HowmanyJobs");
  controller.PlayerAnimator = &animator;
  controller.PlayerMesh = &Figure(scene, "Body", player, Color::Hex(0x2F6DB5));
  controller.controller = &walker;

  // The part in the hands, one per job, carried in front of the chest: its near face against
  // the palms, so a long part reaches out ahead instead of through the body.
  SceneObject& hands = scene.CreateObject("Hands", &player);
  hands.transform().SetLocalPosition(FigurePose::HoldPoint(FigureMeasuresOf(scene.engine())));
  for (const GarageJob& job : data.jobs()) {
    SceneObject& carried = scene.CreateObject("Carried" + std::to_string(job.job), &hands);
    const Vector3 euler{job.mount.rotation.x, 0, job.mount.rotation.z};
    const Quaternion turn = EulerToQuaternion(euler);
    float halfDepth = 0;  // how far the turned part reaches forward of its middle
    for (int k = 0; k < 3; ++k) {
      Vector3 axis{0, 0, 0};
      axis[k] = 1;
      halfDepth += std::abs((turn * axis).z) * job.after.size[k] / 2;
    }
    carried.transform().SetLocalPosition({0, 0, halfDepth});
    carried.transform().SetLocalEulerAngles(euler);
    BareLook(scene, "Look", carried, job);
    carried.SetActive(false);
    controller.jobsObj.push_back(&carried);
  }
  auto& pose = controller.PlayerMesh->RequireComponent<FigurePose>();
  pose.animator = &animator;
  pose.hands = &hands;

  // Inside the capsule, which a ray starting in it does not hit, looking the character's way.
  SceneObject& ray = scene.CreateObject("RayOrigin", &player);
  ray.transform().SetLocalPosition({0, 1.0f, 0});
  ray.AddComponent<RayCastControllerScript>();

  SceneObject& operatorFigure = Figure(scene, "machinoperatchr", *crane.seat, Color::Hex(0xD84A3F));
  operatorFigure.transform().SetLocalScale(Vector3(0.8f));
  operatorFigure.RequireComponent<FigurePose>().stance = FigurePose::Stance::kSeated;
  operatorFigure.SetActive(false);
  controller.machinoperatchr = &operatorFigure;
  crane.cable->dropLineWhile = &operatorFigure;  // the drop line is the operator's
  return {&controller, &walker};
}

// --- the fitting moment --------------------------------------------------------------------

// Per job: the look the character (or, for a crane job, the magnet) carries, the look that
// arrives on the car, and the ghost at the part's place; the sparks and the clank of a part
// that seats.
PartFitting& BuildFitting(Scene& scene, const GarageData& data, const Cars& cars, const Crane& crane,
                          const Player_Controller& controller) {
  SceneObject& root = scene.CreateObject("PartFitting");
  auto& fitting = root.AddComponent<PartFitting>();
  auto& clank = root.AddComponent<AudioSource>();
  clank.clip = std::string(PartFitting::kClankClip);
  fitting.clank = &clank;
  SceneObject& sparks = scene.CreateObject("Sparks", &root);
  auto& burst = sparks.AddComponent<ParticleSystem>();
  burst.playOnCreate = false;
  burst.duration = 0.9f;
  burst.color = Color::Hex(0xFFB347);
  burst.speckSize = 0.05f;
  burst.spread = 0.4f;
  fitting.sparks = &burst;

  SceneObject& ghosts = scene.CreateObject("Ghosts", &root);
  const Color ghostColor{0.55f, 0.9f, 1.0f, 0.32f};
  for (const GarageJob& job : data.jobs()) {
    SceneObject* carried = &controller.jobsObj[job.job]->GetChild(0);
    if (const auto target = MagnetTargetOfJob(job.job)) carried = &crane.magnet->CarTop[target->slot]->GetChild(0);
    fitting.carried.push_back(carried);
    fitting.arriving.push_back(&cars.assemble->carParts[job.job]->GetChild(CarAssemble::kBeforeLookChild));
    // A shade larger than the part, so its outline shows round a part held against it.
    SceneObject& ghost = At(scene, "Ghost" + std::to_string(job.job), &ghosts, job.mount);
    ghost.transform().SetLocalScale(job.after.Scale() * 1.04f);
    Mesh(ghost, job.after.shape, ghostColor);
    ghost.SetActive(false);
    fitting.ghosts.push_back(&ghost);
  }
  return fitting;
}

}  // namespace

void BuildGarageScene(Scene& scene) {
  const GarageData& data = GarageData::Of(scene.engine());
  // First: its creation step makes the level and its start marker, which the character's
  // PlayerStart (created later, in hierarchy order) moves onto.
  BuildLevelHandler(scene, data);
  BuildWalls(scene);
  BuildRacks(scene, data);
  BuildProps(scene, SceneProps::Load((std::filesystem::path(scene.engine().assetsDir()) / "garage.json").string(), scene.engine().log()));
  const Crane crane = BuildCrane(scene, data);
  const Cars cars = BuildCars(scene, data, *crane.magnet);
  BuildGarageParts(scene, data, cars);
  BuildJobMarkers(scene, data);
  const Character character = BuildCharacter(scene, data, crane);
  PartFitting& fitting = BuildFitting(scene, data, cars, crane, *character.controller);
  BuildGarageHud(scene, data, {character.controller, crane.bot, character.walker, &fitting});
}

}  // namespace gy
