#include "outdoor/outdoor_data.h"

#include <cmath>
#include <filesystem>
#include <memory>

#include <fmt/format.h>

#include "platform/core/engine.h"

namespace gy {
namespace {

// A camera at `from` looking at `target`, as Euler angles (pitch down is positive).
Pose LookingAt(Vector3 from, Vector3 target) {
  const Vector3 d = target - from;
  const float yaw = glm::degrees(std::atan2(d.x, d.z));
  const float pitch = glm::degrees(std::atan2(-d.y, std::hypot(d.x, d.z)));
  return {from, {pitch, yaw, 0}};
}

// A zone's floor rectangle: its middle, its two unit axes and its half sizes.
struct Rect2 {
  Vector2 middle, axisX, axisZ, half;
};

Rect2 FloorRect(const OutdoorZone& z, float margin) {
  const float a = glm::radians(z.yaw);
  // A yaw turns clockwise seen from above: local x (east at yaw 0) goes to the south-east.
  const Vector2 ax{std::cos(a), -std::sin(a)}, az{std::sin(a), std::cos(a)};
  return {{z.position.x, z.position.z}, ax, az, {z.size.x / 2 + margin, z.size.z / 2 + margin}};
}

float Projected(const Rect2& r, Vector2 axis) {
  return r.half.x * std::abs(glm::dot(r.axisX, axis)) + r.half.y * std::abs(glm::dot(r.axisZ, axis));
}

OutdoorZone Spot(const Pose& pose, float size) { return {pose.position, {size, 2, size}, pose.rotation.y}; }

}  // namespace

bool ZonesOverlap(const OutdoorZone& a, const OutdoorZone& b, float margin) {
  const Rect2 ra = FloorRect(a, margin), rb = FloorRect(b, 0);
  const Vector2 gap = rb.middle - ra.middle;
  // Two rectangles overlap unless one of their four edge directions separates them.
  for (Vector2 axis : {ra.axisX, ra.axisZ, rb.axisX, rb.axisZ}) {
    if (std::abs(glm::dot(gap, axis)) >= Projected(ra, axis) + Projected(rb, axis)) return false;
  }
  return true;
}

std::string ClearanceProblem(const OutdoorData& map) {
  const float r = OutdoorData::kCharacterRadius;
  // The player leaves the shop standing where the entrance let them in: anywhere in it, or
  // at its edge.
  if (ZonesOverlap(map.shopEntrance, map.shopPick, r)) {
    return "the zone \"CarPickShop\" overlaps the shop's entrance, where the player stands when it appears";
  }
  if (ZonesOverlap(Spot(map.carSitOut, 0), map.shopPick, r)) {
    return "the zone \"CarPickShop\" overlaps CarSitOut, where the player gets out of the truck";
  }
  // The truck is taken where it was parked: touching the shop's parking anywhere, so its
  // middle is at most half its diagonal outside the zone and its body another half beyond.
  const float diagonal = std::hypot(OutdoorData::kTruckSize.x, OutdoorData::kTruckSize.z);
  if (ZonesOverlap(map.shopParking, map.garageParking, diagonal)) {
    return "the zone \"GarageCarParking\" lies within a truck's length of the shop's parking, where the truck "
           "stands when it appears";
  }
  return {};
}

ShopPart FallbackShopPart(int index) {
  static const char* kNames[OutdoorData::kParts] = {"Alloy wheels", "Sport exhaust", "Turbo charger", "LED headlights",
                                                    "Racing seat"};
  static const PartLook kLooks[OutdoorData::kParts] = {
      {PrimitiveType::Cylinder, {0.9f, 0.35f, 0.9f}, Color::Hex(0xC8CED6)},
      {PrimitiveType::Cylinder, {0.3f, 1.2f, 0.3f}, Color::Hex(0x8A8F98)},
      {PrimitiveType::Sphere, {0.8f, 0.8f, 0.8f}, Color::Hex(0xD9822B)},
      {PrimitiveType::Box, {1.0f, 0.35f, 0.3f}, Color::Hex(0xFFF3B0)},
      {PrimitiveType::Box, {0.7f, 1.0f, 0.7f}, Color::Hex(0xD84A3F)},
  };
  const int i = index < 0 || index >= OutdoorData::kParts ? 0 : index;
  ShopPart part;
  part.name = kNames[i];
  part.look = kLooks[i];
  part.stand = {62.0f + 4.0f * static_cast<float>(i), 1.0f, 75.5f};
  part.view = LookingAt(part.stand + Vector3(0, 1.1f, -3.3f), part.stand + Vector3(0, 0.15f, 0));
  return part;
}

OutdoorLevel FallbackOutdoorLevel(int level) {
  OutdoorLevel l;
  l.level = level;
  l.timeLimit = 500;
  l.car = {{-70, 0, -74}, {0, 90, 0}};
  l.carColor = level == 13 ? Color::Hex(0x3FC04A) : Color::Hex(0x3FA0D8);
  l.cargoColor = level == 13 ? Color::Hex(0x5A7D3A) : Color::Hex(0xD9822B);
  return l;
}

OutdoorData OutdoorData::Fallback() {
  OutdoorData d;
  d.garage = {{-70, 0, -72}, {22, 7, 16}, 180, 6, 0, Color::Hex(0xB7B0A2), Color::Hex(0x6E4B3A)};
  d.shop = {{70, 0, 72}, {22, 7, 14}, 0, 4, -4, Color::Hex(0xE6D3A3), Color::Hex(0x2F6DB5)};
  // The truck waits beside the garage, facing the road north; the player starts a short
  // walk from its driver's door.
  d.truckStart = {{-54, 0, -60}, {0, 0, 0}};
  d.playerStart = {{-63, 0, -50}, {0, 120, 0}};
  d.truckPick = {{-56.2f, 0, -59.6f}, {2.2f, 2, 2.4f}, 0};
  d.pickCamera = LookingAt({-62, 3, -53}, {-55, 1, -60});
  // The shop's parking bay opens onto the road; the player gets out on the driver's side,
  // a step beyond the door where the zone to get back in lies.
  d.shopParking = {{54, 0, 57}, {6, 3, 8}, 0};
  d.fakeCarDrop = {{54, 0, 57}, {0, 0, 0}};
  d.carSitOut = {{49.5f, 0, 57.5f}, {0, 70, 0}};  // facing the shop's door
  d.shopPick = {{51.8f, 0, 57}, {2.2f, 2, 2.4f}, 0};
  d.shopEntrance = {{66, 0, 63.2f}, {3.2f, 2, 2.4f}, 0};
  d.dropCamera = LookingAt({46, 3.4f, 49}, {57, 1.2f, 60});
  d.garageParking = {{-70, 0, -57}, {7, 3, 9}, 0};
  d.checkPoints = {{-54, 0, -40}, {-54, 0, 0}, {-54, 0, 40}, {-20, 0, 48}, {20, 0, 48}, {48, 0, 48}};
  for (int i = 0; i < kParts; ++i) d.parts[static_cast<std::size_t>(i)] = FallbackShopPart(i);
  d.levels = {FallbackOutdoorLevel(2), FallbackOutdoorLevel(13)};
  return d;
}

const OutdoorLevel* OutdoorData::level(int number) const {
  for (const OutdoorLevel& l : levels) {
    if (l.level == number) return &l;
  }
  return nullptr;
}

const OutdoorData& OutdoorData::Of(Engine& engine) {
  return engine.Attachment<OutdoorData>([&engine] {
    return std::make_shared<OutdoorData>(
        Load((std::filesystem::path(engine.assetsDir()) / "outdoor.json").string(), engine.log()));
  });
}

}  // namespace gy
