/*
 * Builds the outdoor missions' world in code from OutdoorData: ground, roads, halls, trucks,
 * walking character, cameras, trigger zones and checkpoints, then the HUD over them. The manager
 * object comes first, because the builders that follow hand it the objects it has to show, hide or
 * move. The actors must exist before the cameras, which follow them, and the HUD comes after both,
 * since it is wired to the character, the truck's controller and the shop camera's mover. Several
 * objects are built inactive or with components switched off, ready for a later stage of the
 * mission. Lengths are in metres, angles in degrees, and positions mostly have y = 0 at the
 * ground.
 */
#include "scenes/outdoor_scene.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "core/pref_keys.h"
#include "menu/cam_lerp.h"
#include "outdoor/car_player.h"
#include "outdoor/check_point_handler.h"
#include "outdoor/out_door_manager.h"
#include "outdoor/out_door_player_sc.h"
#include "outdoor/out_door_ui_manager.h"
#include "platform/core/engine.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/render/animator.h"
#include "platform/render/follow_camera.h"
#include "outdoor/chase_yaw.h"
#include "scenes/hud_palette.h"
#include "scenes/hud_panels.h"
#include "outdoor/prop_truck_animation.h"
#include "scenes/scene_building.h"
#include "scenes/scene_props.h"

namespace gy {

using namespace build;

namespace {

const Color kSky = Color::Hex(0x8EC5E8);
const Color kTyre = Color::Hex(0x262626);
const Color kGlass = Color::Hex(0xA8D8F0);
const Color kParkRing = Color::Hex(0x3FC04A);
const Color kShopRing = Color::Hex(0x3FA0D8);
const Color kArrow = Color::Hex(0xF2C230);

constexpr float kWallThickness = 0.4f;
constexpr float kFenceHeight = 1.4f;
// Shared by the drawn wheels and the VehicleController, so that the wheels seen and the wheels
// simulated touch the ground at the same height.
constexpr float kWheelRadius = 0.45f;

Pose Yawed(Vector3 position, float yaw) { return {position, {0, yaw, 0}}; }

// Darkens by scaling the three colour channels and leaves alpha alone, so a see-through colour
// stays equally see-through. A factor above 1 could push a channel past 1.
Color Shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// --- the map ---------------------------------------------------------------------------------

void BuildGround(Scene& scene, const OutdoorData& map) {
  SceneObject& root = scene.CreateObject("Map");
  const float w = map.groundSize.x, d = map.groundSize.y;
  // The plane primitive is 10 units across at scale 1, hence the division: a map 200 m wide needs
  // a scale of 20.
  Part(scene, "Ground", &root, PrimitiveType::Plane, map.groundColor, {0, 0, 0}, {w / 10, 1, d / 10});
  // A thick slab under the plane, so nothing at any speed falls through the floor.
  SceneObject& solid = scene.CreateObject("GroundSolid", &root);
  // The slab is 4 m thick and centred at y = -2, so its top lies exactly at y = 0, level with the
  // visible plane. It also reaches 10 m beyond the map on each side. Change the thickness and the
  // centre together, or the truck will float or sink.
  solid.transform().SetPosition({0, -2, 0});
  solid.AddComponent<BoxCollider>().size = {w + 20, 4, d + 20};
  // The fence keeps the truck on the map.
  const float t = 0.5f;
  // The inner faces of the fence stand exactly on the map's edge. North and south are longer by
  // one thickness at each end and so fill the corners, while east and west span just the depth.
  // For w = 100 and t = 0.5, the north piece is 101 m long and the east one is centred at x =
  // 50.25.
  Block(scene, "FenceNorth", &root, map.fenceColor, {0, 0, d / 2 + t / 2}, {w + 2 * t, kFenceHeight, t}, true);
  Block(scene, "FenceSouth", &root, map.fenceColor, {0, 0, -d / 2 - t / 2}, {w + 2 * t, kFenceHeight, t}, true);
  Block(scene, "FenceEast", &root, map.fenceColor, {w / 2 + t / 2, 0, 0}, {t, kFenceHeight, d}, true);
  Block(scene, "FenceWest", &root, map.fenceColor, {-w / 2 - t / 2, 0, 0}, {t, kFenceHeight, d}, true);
}

void BuildRoads(Scene& scene, const OutdoorData& map) {
  SceneObject& root = scene.CreateObject("Roads");
  for (const OutdoorBox& r : map.roads) {
    SceneObject& road = At(scene, r.name, &root, Yawed(r.position, r.yaw));
    // Part places a box by its centre, so half the height sets it on the ground. The extra 5 mm
    // keeps its underside off the ground plane, where two faces at the same height would flicker.
    Part(scene, "Surface", &road, PrimitiveType::Box, map.roadColor, {0, r.size.y / 2 + 0.005f, 0}, r.size);
  }
}

void BuildBuildings(Scene& scene, const OutdoorData& map) {
  SceneObject& root = scene.CreateObject("Buildings");
  for (const OutdoorBox& b : map.buildings) {
    SceneObject& building = At(scene, b.name, &root, Yawed(b.position, b.yaw));
    // Block places a box by the middle of its base, unlike Part, so y = 0 already stands the
    // building on the ground.
    Block(scene, "Body", &building, b.color, {0, 0, 0}, b.size, true);
  }
}

// Four walls round the floor, a door in the front (local −z) wall, a roof and a sign.
SceneObject& BuildHall(Scene& scene, std::string name, const OutdoorHall& hall, Color signColor) {
  // The hall's origin is the middle of its floor, and the walls are placed in local coordinates,
  // so the position and yaw set here move and turn the whole building, door and sign included.
  SceneObject& root = At(scene, std::move(name), nullptr, Yawed(hall.position, hall.yaw));
  const float w = hall.size.x, h = hall.size.y, d = hall.size.z, t = kWallThickness;
  Part(scene, "Floor", &root, PrimitiveType::Box, Color::Hex(0x8A8F98), {0, 0.01f, 0}, {w, 0.02f, d});
  Block(scene, "BackWall", &root, hall.wallColor, {0, 0, d / 2 - t / 2}, {w, h, t}, true);
  // The side walls are shortened by one thickness at each end to fit between the front and back
  // walls. At full depth they would overlap those walls at the corners.
  Block(scene, "LeftWall", &root, hall.wallColor, {-w / 2 + t / 2, 0, 0}, {t, h, d - 2 * t}, true);
  Block(scene, "RightWall", &root, hall.wallColor, {w / 2 - t / 2, 0, 0}, {t, h, d - 2 * t}, true);
  // The door's edges, measured from the middle of the hall; the wall pieces on either side fill
  // what is left. With w = 12, an offset of 2 and a door 4 wide, the edges are 0 and 4: the left
  // piece is 6 long centred at -3, the right one 2 long centred at 5. The door must lie within the
  // width, or one piece gets a negative length.
  const float doorLeft = hall.doorOffset - hall.doorWidth / 2, doorRight = hall.doorOffset + hall.doorWidth / 2;
  // Leaves at least 1 m of wall above the door and caps the opening at 4.5 m: a hall 5 m high gets
  // a 4 m door, one 7 m high gets 4.5 m with a lintel of 2.5 m. The hall must be higher than 1 m
  // for any opening to remain.
  const float doorHeight = std::min(h - 1, 4.5f);
  const float front = -d / 2 + t / 2;
  Block(scene, "FrontWallLeft", &root, hall.wallColor, {(-w / 2 + doorLeft) / 2, 0, front}, {doorLeft + w / 2, h, t}, true);
  Block(scene, "FrontWallRight", &root, hall.wallColor, {(w / 2 + doorRight) / 2, 0, front}, {w / 2 - doorRight, h, t}, true);
  Block(scene, "Lintel", &root, hall.wallColor, {hall.doorOffset, doorHeight, front}, {hall.doorWidth, h - doorHeight, t}, true);
  Block(scene, "Roof", &root, hall.roofColor, {0, h, 0}, {w + 0.6f, 0.35f, d + 0.6f}, false);
  // The world draws no text: the board's colour tells the halls apart.
  Block(scene, "Sign", &root, signColor, {hall.doorOffset, doorHeight + 0.4f, -d / 2 - 0.05f},
        {std::max(hall.doorWidth, 4.0f), 1.2f, 0.1f}, false);
  return root;
}

// A flat marking on the ground and a beacon above it, the zone's shape.
void ZoneMark(Scene& scene, SceneObject& zone, const OutdoorZone& z, Color color) {
  // Above the roads' surface, which a zone often lies on.
  Part(scene, "Mark", &zone, PrimitiveType::Box, Color{color.r, color.g, color.b, 0.55f}, {0, 0.07f, 0}, {z.size.x, 0.02f, z.size.z});
  // A child of the zone like the mark below it, so both disappear when the zone or its parent is
  // deactivated.
  Part(scene, "Beacon", &zone, PrimitiveType::Sphere, color, {0, 3.2f, 0}, Vector3(0.5f));
}

// Makes a tagged trigger volume with its visible mark. The tag tells the zones apart and comes
// from the constants of OutDoorPlayerSc or CarPlayer, so a zone needs the constant of the class
// that is meant to react to it.
SceneObject& Zone(Scene& scene, std::string name, SceneObject* parent, const OutdoorZone& z, std::string_view tag,
                  Color color) {
  SceneObject& o = At(scene, std::move(name), parent, Yawed(z.position, z.yaw));
  o.SetTag(std::string(tag));
  auto& volume = o.AddComponent<BoxCollider>();
  // A trigger reports what enters it without blocking it; as a solid box it would stop the truck
  // or the player at its edge.
  volume.isTrigger = true;
  volume.size = z.size;
  // The zone's position is on the ground, so the volume is raised by half its height to stand on
  // it instead of being half buried.
  volume.center = {0, z.size.y / 2, 0};
  ZoneMark(scene, o, z, color);
  return o;
}

// --- the trucks ------------------------------------------------------------------------------

struct TruckModel {
  // In the order front left, front right, rear left, rear right, which BuildActors passes on index
  // by index to the VehicleController.
  std::array<SceneObject*, VehicleController::kWheels> wheels{};
  SceneObject* bed = nullptr;  // where cargo rides
};

// Cab in front (+z), a flat bed behind, four wheels, under `truck` whose origin is on the
// ground between the wheels.
TruckModel BuildTruckBody(Scene& scene, SceneObject& truck, Color paint) {
  // Adds just the visible parts and the wheels; the caller adds the collider. The drivable truck
  // and the prop both use it, so the two look alike when one takes the other's place.
  TruckModel m;
  const Vector3 s = OutdoorData::kTruckSize;
  Part(scene, "Chassis", &truck, PrimitiveType::Box, Color::Hex(0x3A3F47), {0, 0.7f, 0}, {s.x - 0.2f, 0.3f, s.z});
  Part(scene, "Cab", &truck, PrimitiveType::Box, paint, {0, 1.35f, 1.35f}, {s.x, 1.1f, 1.9f});
  Part(scene, "Windscreen", &truck, PrimitiveType::Box, kGlass, {0, 1.5f, 2.31f}, {s.x - 0.3f, 0.6f, 0.05f});
  Part(scene, "SideWindowLeft", &truck, PrimitiveType::Box, kGlass, {-s.x / 2 - 0.01f, 1.55f, 1.45f}, {0.04f, 0.5f, 1.0f});
  Part(scene, "SideWindowRight", &truck, PrimitiveType::Box, kGlass, {s.x / 2 + 0.01f, 1.55f, 1.45f}, {0.04f, 0.5f, 1.0f});
  // The cab begins at z = 0.4, where the bed ends (-0.95 + 1.35), so the two meet without a gap.
  // The bed's size is its scale, which anything parented to it inherits; Cargo has to undo that.
  SceneObject& bed = Part(scene, "Bed", &truck, PrimitiveType::Box, Shade(paint, 0.8f), {0, 0.95f, -0.95f}, {s.x, 0.2f, 2.7f});
  Part(scene, "Tailgate", &truck, PrimitiveType::Box, paint, {0, 1.25f, -2.3f}, {s.x, 0.4f, 0.1f});
  Part(scene, "BedSideLeft", &truck, PrimitiveType::Box, paint, {-s.x / 2 + 0.05f, 1.25f, -0.95f}, {0.1f, 0.4f, 2.7f});
  Part(scene, "BedSideRight", &truck, PrimitiveType::Box, paint, {s.x / 2 - 0.05f, 1.25f, -0.95f}, {0.1f, 0.4f, 2.7f});
  m.bed = &bed;
  const char* names[VehicleController::kWheels] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
  // Even indices are on the left and the first two are in front: index 2 gives negative x and z =
  // -1.4, the rear left wheel. This must agree with the order of the names above.
  for (int w = 0; w < VehicleController::kWheels; ++w) {
    const float x = (w % 2 == 0 ? -1.0f : 1.0f) * (s.x / 2 - 0.1f);
    const float z = w < 2 ? 1.45f : -1.4f;
    // The roll of 90 degrees lays the cylinder's axis across the truck. Its centre is one radius
    // above the ground, so the tyre just touches it.
    SceneObject& wheel = Part(scene, names[w], &truck, PrimitiveType::Cylinder, kTyre, {x, kWheelRadius, z},
                              {2 * kWheelRadius, 0.17f, 2 * kWheelRadius}, {0, 0, 90});
    m.wheels[static_cast<std::size_t>(w)] = &wheel;
  }
  return m;
}

// The parts of the shop loaded on the bed, on a pallet of the level's colour.
SceneObject& Cargo(Scene& scene, std::string name, SceneObject& bed, const OutdoorData& map, Color pallet) {
  SceneObject& cargo = scene.CreateObject(std::move(name), &bed);
  cargo.transform().SetLocalPosition({0, 0.5f, 0});  // in the bed's scaled space: on its top
  // Undo the bed's scale, so the cargo is sized in metres.
  const Vector3 bedScale = bed.transform().localScale();
  // For example, the bed is 0.2 high, so the cargo gets a y scale of 5, and 0.2 × 5 = 1. Without
  // this the pallet and parts would be squashed flat and stretched along the bed.
  cargo.transform().SetLocalScale({1 / bedScale.x, 1 / bedScale.y, 1 / bedScale.z});
  Part(scene, "Pallet", &cargo, PrimitiveType::Box, pallet, {0, 0.08f, 0}, {1.7f, 0.16f, 2.4f});
  for (int i = 0; i < OutdoorData::kParts; ++i) {
    const PartLook& look = map.parts[static_cast<std::size_t>(i)].look;
    // The parts ride at 60% of their size, in two staggered columns from z = -0.9 to 0.9 along the
    // pallet. Half of the reduced height is size.y * 0.3, so a part 0.5 high is drawn 0.3 high and
    // centred 0.15 above the pallet's top at 0.16.
    const Vector3 scale = look.Scale() * 0.6f;
    const float x = (i % 2 == 0 ? -0.45f : 0.45f), z = -0.9f + 0.45f * static_cast<float>(i);
    Part(scene, "Part" + std::to_string(i + 1), &cargo, look.shape, look.color, {x, 0.16f + look.size.y * 0.3f, z}, scale);
  }
  // Both levels' loads are built at the same spot on the same bed, so each starts hidden; with
  // both shown they would run through each other.
  cargo.SetActive(false);
  return cargo;
}

// The car being built, parked in the garage: a body, a cabin and four wheels.
SceneObject& GarageCar(Scene& scene, std::string name, const OutdoorLevel& level) {
  SceneObject& car = At(scene, std::move(name), nullptr, level.car);
  Part(scene, "Body", &car, PrimitiveType::Box, level.carColor, {0, 0.8f, 0}, {1.9f, 0.7f, 4.2f});
  Part(scene, "Cabin", &car, PrimitiveType::Box, level.carColor, {0, 1.5f, -0.2f}, {1.6f, 0.7f, 2.0f});
  Part(scene, "Windscreen", &car, PrimitiveType::Box, kGlass, {0, 1.5f, 0.82f}, {1.4f, 0.5f, 0.05f});
  for (int w = 0; w < 4; ++w) {
    Part(scene, "Wheel" + std::to_string(w + 1), &car, PrimitiveType::Cylinder, kTyre,
         {(w % 2 == 0 ? -1.0f : 1.0f), 0.42f, w < 2 ? 1.35f : -1.35f}, {0.84f, 0.15f, 0.84f}, {0, 0, 90});
  }
  // Hidden at first. The cars of both levels are built on every start, whichever level was chosen.
  car.SetActive(false);
  return car;
}

// The guide arrow over the cab: its +z points at the goal (CarPlayer turns it every frame).
SceneObject& GuideArrow(Scene& scene, SceneObject& truck) {
  SceneObject& arrow = scene.CreateObject("arrowDirection", &truck);
  // Parented to the truck, so it travels with it, well clear of the cab's roof at 1.9 m.
  arrow.transform().SetLocalPosition({0, 3.0f, 0.2f});
  Part(scene, "Shaft", &arrow, PrimitiveType::Box, kArrow, {0, 0, -0.35f}, {0.4f, 0.15f, 1.6f});
  Part(scene, "HeadLeft", &arrow, PrimitiveType::Box, kArrow, {-0.3f, 0, 0.55f}, {0.22f, 0.15f, 1.0f}, {0, -40, 0});
  Part(scene, "HeadRight", &arrow, PrimitiveType::Box, kArrow, {0.3f, 0, 0.55f}, {0.22f, 0.15f, 1.0f}, {0, 40, 0});
  return arrow;
}

// What the cameras and the HUD need from BuildActors. The pointers don't own anything; the objects
// belong to the scene.
struct Actors {
  SceneObject* truck = nullptr;
  VehicleController* control = nullptr;
  CharacterController* character = nullptr;
};

// Builds the drivable truck, the prop truck and the walking character, and stores them in the
// manager. It has to run before BuildCameras, which dereferences the manager's TP.
Actors BuildActors(Scene& scene, const OutdoorData& map, OutDoorManager& m) {
  Actors a;
  // The drivable truck, hidden where it is parked until the player has got in.
  SceneObject& truck = At(scene, "OriginalCar", nullptr, map.truckStart);
  truck.SetActive(false);
  truck.AddComponent<Rigidbody>().mass = 1400;
  auto& chassis = truck.AddComponent<BoxCollider>();
  // The box spans heights 0.55 to 1.55: its underside is level with the chassis and leaves the
  // wheels free below. Reaching lower, it could scrape the ground before the wheels carry the
  // truck.
  chassis.size = {OutdoorData::kTruckSize.x, 1.0f, OutdoorData::kTruckSize.z};
  chassis.center = {0, 1.05f, 0};
  const TruckModel model = BuildTruckBody(scene, truck, map.truckColor);
  auto& control = truck.AddComponent<VehicleController>();
  for (int w = 0; w < VehicleController::kWheels; ++w) control.wheels[static_cast<std::size_t>(w)] = model.wheels[static_cast<std::size_t>(w)];
  control.wheelRadius = kWheelRadius;
  // A stuck truck is set down on a road, facing along it.
  for (const OutdoorBox& r : map.roads) {
    // A road is given as short side, long side and the yaw along the long side. A box 60 by 8 (x
    // by z) with yaw 0 becomes 8 wide, 60 long, with yaw 90. A square one counts as running along
    // z.
    const bool alongZ = r.size.z >= r.size.x;
    control.roads.push_back({r.position, alongZ ? r.size.x : r.size.z, alongZ ? r.size.z : r.size.x, alongZ ? r.yaw : r.yaw + 90});
  }
  auto& car = truck.AddComponent<CarPlayer>();
  car.arrowDirection = &GuideArrow(scene, truck);
  // Both levels are dereferenced whichever one is played, so the map data must contain 2 and 13.
  const OutdoorLevel& level2 = *map.level(2);
  const OutdoorLevel& level13 = *map.level(13);
  m.Car1OBJ = &Cargo(scene, "Car1OBJ", *model.bed, map, level2.cargoColor);
  m.Car2OBJ = &Cargo(scene, "Car2OBJ", *model.bed, map, level13.cargoColor);
  m.OriginalCar = &truck;
  a.truck = &truck;
  a.control = &control;

  // The prop truck stands where the truck is parked; child 0 is its driver, who climbs in
  // and out in the cut-scenes.
  SceneObject& fake = At(scene, "FakeCar", nullptr, map.truckStart);
  // The driver has to be created before BuildTruckBody adds its parts under the same object,
  // otherwise the chassis would become child 0.
  SceneObject& driver = Figure(scene, "Driver", fake, Color::Hex(0x2F6DB5));
  driver.transform().SetLocalPosition(PropTruckAnimation::kOutside);
  auto& climb = driver.RequireComponent<FigurePose>();
  climb.stance = FigurePose::Stance::kClimbing;
  // The climb's two ends are the same constants that place the driver above, so the pose and the
  // position agree on where the ground and the seat are.
  climb.ground = PropTruckAnimation::kOutside;
  climb.seat = PropTruckAnimation::kSeat;
  driver.SetActive(false);
  BuildTruckBody(scene, fake, map.truckColor);
  auto& solid = fake.AddComponent<BoxCollider>();  // the player walks round it, not through it
  // Unlike the drivable truck's box, this one reaches from the ground up to the cab's roof, since
  // it has no wheels to leave room for and must stop someone on foot.
  solid.size = {OutdoorData::kTruckSize.x, 1.9f, OutdoorData::kTruckSize.z};
  solid.center = {0, 0.95f, 0};
  fake.AddComponent<Animator>().SetEnabled(false);
  fake.AddComponent<PropTruckAnimation>();
  m.FakeCar = &fake;

  // The walking character.
  SceneObject& tp = At(scene, "TP", nullptr, map.playerStart);
  tp.SetTag("Player");
  auto& walker = tp.AddComponent<CharacterController>();
  walker.animator = &tp.AddComponent<Animator>();
  tp.AddComponent<OutDoorPlayerSc>();
  // The figure reads the same Animator as the controller. With one of its own, the body would not
  // take up the controller's walking state.
  Figure(scene, "Body", tp, Color::Hex(0x3FC04A)).RequireComponent<FigurePose>().animator = walker.animator;
  m.TP = &tp;
  a.character = &walker;
  return a;
}

// A camera that follows `target` from behind, `distance` back and `height` up, and turns round
// behind it (ChaseYaw).
ChaseYaw& ChaseCamera(Scene& scene, std::string name, SceneObject* target, float distance, float height) {
  // Returns the ChaseYaw because the caller can reach the rest from it: the FollowCamera through
  // follow, and the camera's object through object().
  SceneObject& o = scene.CreateObject(std::move(name));
  auto& lens = o.AddComponent<Camera>();
  lens.backgroundColor = kSky;
  lens.sky = true;
  lens.nearClipPlane = kFollowNearPlane;
  auto& view = o.AddComponent<FollowCamera>();
  view.target = target;
  view.distance = distance;
  view.height = height;
  auto& yaw = o.AddComponent<ChaseYaw>();
  yaw.follow = &view;
  return yaw;
}

void BuildCameras(Scene& scene, const OutdoorData& map, OutDoorManager& m, const Actors& a) {
  // TP is held in a reference wrapper, so &* turns it into the plain pointer ChaseCamera takes. It
  // must already be set.
  ChaseYaw& walkYaw = ChaseCamera(scene, "TPCamera", &*m.TP, 6, 3.5f);
  walkYaw.walker = a.character;
  walkYaw.sharpness = kWalkTurnSharpness;
  SceneObject& tpCamera = walkYaw.object();
  // The link goes both ways: the camera's yaw knows the walker, and the walker knows the camera.
  // Replacing either object means setting both again.
  a.character->camera = &tpCamera;
  m.TPCamera = &tpCamera;

  ChaseYaw& driveYaw = ChaseCamera(scene, "RccCamera", a.truck, 10, 4.5f);
  driveYaw.follow->lookHeight = 1.5f;
  // Half a second of road ahead, up to 8 m: at 24 m/s the next turn is in the picture.
  driveYaw.follow->lookAhead = 0.5f;
  // The cap takes over from 16 m/s, where half a second of travel is exactly 8 m. At 24 m/s the
  // view would otherwise run 12 m ahead.
  driveYaw.follow->maxLookAhead = 8;
  SceneObject& rccCamera = driveYaw.object();
  // The walking camera stays active and this one waits, matching a mission that begins on foot
  // with the drivable truck hidden.
  rccCamera.SetActive(false);
  m.RccCamera = &rccCamera;

  // The cut-scenes' camera, and the shop's: it glides between the five parts' viewpoints.
  SceneObject& actionCam = At(scene, "ActionCam", nullptr, map.pickCamera);
  auto& close = actionCam.AddComponent<Camera>();
  // Drawn after the chase cameras, which keep the default depth, so once enabled this view covers
  // theirs.
  close.depth = 1;
  close.backgroundColor = kSky;
  close.sky = true;
  // Here the components are switched off, not the object, so the camera and the mover can be
  // enabled independently of each other.
  close.SetEnabled(false);
  // The mover is handed just this parent, so its children should remain the viewpoints alone, in
  // the order of the parts.
  SceneObject& views = scene.CreateObject("ShopViews");
  for (int i = 0; i < OutdoorData::kParts; ++i) {
    At(scene, "ShopView" + std::to_string(i + 1), &views, map.parts[static_cast<std::size_t>(i)].view);
  }
  auto& mover = actionCam.AddComponent<CamLerp>();
  mover.parent = &views;
  mover.SetEnabled(false);
  m.ActionCam = &actionCam;

  // Empty objects that serve purely as poses. The first has the same pose that ActionCam starts
  // with.
  m.PickCameraPos = &At(scene, "PickCameraPos", nullptr, map.pickCamera);
  m.DropCameraPos = &At(scene, "DropCameraPos", nullptr, map.dropCamera);
  m.CarSitOut = &At(scene, "CarSitOut", nullptr, map.carSitOut);
  m.FakeCarDrop = &At(scene, "FakeCarDrop", nullptr, map.fakeCarDrop);
}

void BuildZones(Scene& scene, const OutdoorData& map, OutDoorManager& m) {
  Zone(scene, "CarPickZone", nullptr, map.truckPick, OutDoorPlayerSc::kCarPickTag, palette::kPickRing);
  Zone(scene, "ShopParking", nullptr, map.shopParking, CarPlayer::kShopParkingTag, kParkRing);
  Zone(scene, "ShopEntrance", nullptr, map.shopEntrance, OutDoorPlayerSc::kShopEntranceTag, kShopRing);
  // This zone and the garage's parking belong to later stages, so each hangs under a parent that
  // starts inactive, and the manager switches the parent. The parents are left at the origin, so
  // the zones' map positions still hold.
  SceneObject& dropCarPick = scene.CreateObject("DropCarPick");
  Zone(scene, "ShopPickZone", &dropCarPick, map.shopPick, OutDoorPlayerSc::kCarPickShopTag, palette::kPickRing);
  dropCarPick.SetActive(false);
  m.DropCarPick = &dropCarPick;
  SceneObject& garagePoint = scene.CreateObject("GarageDropcarpoint");
  Zone(scene, "GarageParking", &garagePoint, map.garageParking, CarPlayer::kGarageParkingTag, kParkRing);
  garagePoint.SetActive(false);
  m.GarageDropcarpoint = &garagePoint;
}

// The parts on their stands inside the shop, where its camera's viewpoints look.
void BuildShopDisplay(Scene& scene, const OutdoorData& map) {
  SceneObject& root = scene.CreateObject("ShopDisplay");
  for (int i = 0; i < OutdoorData::kParts; ++i) {
    const ShopPart& part = map.parts[static_cast<std::size_t>(i)];
    SceneObject& stand = At(scene, "Stand" + std::to_string(i + 1), &root, Yawed({part.stand.x, 0, part.stand.z}, 0));
    // The stand's y is the height of the plinth, not a position. The cylinder primitive is 2 units
    // high, so half the height serves as both scale and centre: 0.8 gives a scale of 0.4, a centre
    // at 0.4 and a top at 0.8.
    Part(scene, "Plinth", &stand, PrimitiveType::Cylinder, Color::Hex(0x8A94A6), {0, part.stand.y / 2, 0},
         {1.0f, part.stand.y / 2, 1.0f});
    // A flat cylinder (a wheel) stands on its rim, facing the camera.
    const bool onRim = part.look.shape == PrimitiveType::Cylinder && part.look.size.y < part.look.size.x;
    // Once turned on its rim, a cylinder is as high as it is wide. One 0.7 across and 0.25 thick
    // is centred 0.35 above the plinth; using its thickness would sink it into the plinth.
    const float height = onRim ? part.look.size.x : part.look.size.y;
    Part(scene, "Part", &stand, part.look.shape, part.look.color, {0, part.stand.y + height / 2, 0}, part.look.Scale(),
         onRim ? Vector3(90, 0, 0) : Vector3(0));
  }
}

// The handler receives the points in the map's order, while their names count from 1. An empty
// list leaves a handler without points.
void BuildCheckPoints(Scene& scene, const OutdoorData& map) {
  SceneObject& root = scene.CreateObject("CheckPoints");
  auto& handler = root.AddComponent<CheckPointHandler>();
  for (std::size_t i = 0; i < map.checkPoints.size(); ++i) {
    SceneObject& point = At(scene, "CheckPoint" + std::to_string(i + 1), &root, Yawed(map.checkPoints[i], 0));
    Part(scene, "Mark", &point, PrimitiveType::Cylinder, Color{1, 1, 1, 0.35f}, {0, 0.06f, 0}, {1.2f, 0.01f, 1.2f});
    handler.CheckPoints.push_back(&point);
  }
}

}  // namespace

// Builds the whole scene in dependency order. A new builder that fills a manager field must run
// before whatever reads that field.
void BuildOutdoorScene(Scene& scene) {
  const OutdoorData& map = OutdoorData::Of(scene.engine());
  SceneObject& managerObject = scene.CreateObject("OutDoorManager");
  auto& manager = managerObject.AddComponent<OutDoorManager>();

  BuildGround(scene, map);
  BuildRoads(scene, map);
  BuildBuildings(scene, map);
  BuildProps(scene, SceneProps::Load((std::filesystem::path(scene.engine().assetsDir()) / "outdoor.json").string(), scene.engine().log()));
  BuildHall(scene, "Garage", map.garage, Color::Hex(0xF2A516));
  BuildHall(scene, "Shop", map.shop, Color::Hex(0x3FA0D8));
  BuildShopDisplay(scene, map);
  BuildZones(scene, map, manager);
  const Actors actors = BuildActors(scene, map, manager);
  BuildCameras(scene, map, manager, actors);
  BuildCheckPoints(scene, map);
  manager.car1 = &GarageCar(scene, "car1", *map.level(2));
  manager.car2 = &GarageCar(scene, "car2", *map.level(13));

  // May be null when the saved number is not in the map, so it is tested before use, unlike levels
  // 2 and 13 above.
  const OutdoorLevel* level = map.level(keys::LevelNo.Read(scene.engine().prefs()));
  // RequireComponent relies on the CamLerp that BuildCameras put on ActionCam, so this call cannot
  // move ahead of it.
  OutDoorUIManager& hud = outdoor::BuildOutdoorHud(
      scene, map, {actors.character, actors.control, &manager.ActionCam->RequireComponent<CamLerp>()});
  // The level's time limit; a level not played here keeps the HUD's own.
  if (level != nullptr) hud.time = level->timeLimit;

  hud.EpicParticle = &build::Celebration(scene, map.garageParking.position + Vector3(0, 3, 0), 3);  // over the parking
}

}  // namespace gy
