// OutdoorData: the outdoor missions' map, read from assets/outdoor.json, so that a designer
// moves a road, a building or a zone without touching C++.
//
// The map (metres, x east, y up, z north; a yaw turns about y, clockwise seen from above):
// the ground and its fence, the roads, the solid buildings and obstacles, the two halls (the
// garage and the shop, walls round a door), and the mission's places: where the player and
// the truck start, the zones ("CarPickTP" beside the parked truck, the shop's parking
// "ShopPoint", its entrance "ShopTPPoint", "CarPickShop" where the player gets in again, the
// garage's parking "GarageCarParking"), the cut-scene anchors, the check points along the
// route, the five parts of the shop with the shop camera's viewpoint of each, and per outdoor
// level (2 and 13) its time limit and the looks of its variant objects.
//
//   const OutdoorData& map = OutdoorData::Of(engine);   // read once per engine
//   const OutdoorLevel* level = map.level(2);           // null for a level not played here
//
// A zone that appears later must never appear under the player: `CarPickShop` is shown as
// the player leaves the shop (standing in the entrance) and must lie clear of the entrance
// and of `CarSitOut`; `GarageCarParking` is shown as the truck is taken at the shop (standing
// somewhere in the shop's parking) and must lie clear of it. ClearanceProblem checks this.
//
// A missing or damaged file never stops the game: each bad entry is one error line naming the
// file and the entry, and that entry falls back to the built-in one (a bad road or building
// is left out). Zones that break the clearance rule take the built-in zones and anchors as a
// whole, since each is placed against the others.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "crane/garage_data.h"  // Pose, PartLook
#include "platform/base/math.h"
#include "platform/render/render.h"

namespace gy {

class Engine;
class Log;

// A box standing on the ground: `position` is the middle of its base.
struct OutdoorBox {
  std::string name;
  Vector3 position{0, 0, 0};
  Vector3 size{1, 1, 1};
  float yaw = 0;
  Color color = Color::Hex(0x9A9A9A);
  bool operator==(const OutdoorBox&) const = default;
};

// A trigger zone standing on the ground, as a box like OutdoorBox.
struct OutdoorZone {
  Vector3 position{0, 0, 0};
  Vector3 size{3, 2, 3};
  float yaw = 0;
  bool operator==(const OutdoorZone&) const = default;
};

// A hall: four walls and a roof round its floor, a door in its front (local −z) wall.
struct OutdoorHall {
  Vector3 position{0, 0, 0};  // the middle of its floor
  Vector3 size{16, 6, 12};
  float yaw = 0;
  float doorWidth = 5;
  float doorOffset = 0;  // of the door's middle from the front wall's, along local x
  Color wallColor = Color::Hex(0xB7B0A2);
  Color roofColor = Color::Hex(0x6E4B3A);
  bool operator==(const OutdoorHall&) const = default;
};

struct ShopPart {
  std::string name;
  PartLook look;
  Vector3 stand{0, 0, 0};  // where the part is shown, on its stand, in the shop
  Pose view;               // the shop camera's viewpoint of it
};

struct OutdoorLevel {
  int level = 0;
  float timeLimit = 500;
  Pose car;               // where `car1` / `car2` (the car being built) stands
  Color carColor = Color::Hex(0x3FA0D8);
  Color cargoColor = Color::Hex(0xD9822B);  // the parts on the truck's bed, `Car1OBJ` / `Car2OBJ`
};

class OutdoorData {
 public:
  static constexpr int kParts = 5;
  static constexpr float kCharacterRadius = 0.3f;
  static constexpr Vector3 kTruckSize{2.0f, 1.9f, 4.8f};  // width, height, length

  // The built-in map, used where the file has nothing usable.
  static OutdoorData Fallback();
  // Reads `path`; every problem is logged and its entries fall back.
  static OutdoorData Load(const std::string& path, Log& log);
  static OutdoorData ParseText(const std::string& json, const std::string& source, Log& log);
  // outdoor.json of the engine's assets folder, read on first use and kept for its life.
  static const OutdoorData& Of(Engine& engine);

  // Level 2 or 13; null for any other number (the scene then shows no variant).
  const OutdoorLevel* level(int number) const;

  Vector2 groundSize{240, 240};  // x and z, centred on the origin; fenced round
  Color groundColor = Color::Hex(0x5E8C4A);
  Color fenceColor = Color::Hex(0x8A6A4A);
  Color roadColor = Color::Hex(0x6A6D72);
  Color truckColor = Color::Hex(0xD84A3F);
  std::vector<OutdoorBox> roads;      // flat, drawn on the ground
  std::vector<OutdoorBox> buildings;  // solid: buildings and obstacles
  OutdoorHall garage;
  OutdoorHall shop;

  Pose playerStart;
  Pose truckStart;  // the parked truck, and the prop truck beside which the player gets in
  OutdoorZone truckPick;      // "CarPickTP"
  OutdoorZone shopParking;    // "ShopPoint"
  OutdoorZone shopEntrance;   // "ShopTPPoint"
  OutdoorZone shopPick;       // "CarPickShop", in DropCarPick
  OutdoorZone garageParking;  // "GarageCarParking", in GarageDropcarpoint
  Pose pickCamera;            // PickCameraPos
  Pose dropCamera;            // DropCameraPos
  Pose carSitOut;             // CarSitOut
  Pose fakeCarDrop;           // FakeCarDrop
  std::vector<Vector3> checkPoints;
  std::array<ShopPart, kParts> parts;
  std::array<OutdoorLevel, 2> levels;  // 2 and 13
};

// The built-in entries.
ShopPart FallbackShopPart(int index);
OutdoorLevel FallbackOutdoorLevel(int level);

// Whether two zones' floor rectangles overlap once `a` is grown by `margin` on every side.
bool ZonesOverlap(const OutdoorZone& a, const OutdoorZone& b, float margin = 0);
// What breaks the rule that zones shown later lie clear of the player ("" when nothing).
std::string ClearanceProblem(const OutdoorData& map);

}  // namespace gy
