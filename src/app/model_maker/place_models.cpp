#include "app/model_maker/place_models.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/model_maker/car_parts.h"
#include "app/model_maker/materials.h"

namespace gy::model_maker {

using namespace materials;

namespace {

// The crane's measures as the garage builds it: the mast's height, the two segments' lengths.
constexpr float kMastHeight = 3.0f, kFirstSegment = 4.0f;
// The garage hall's inside, as its builder lays it out, and its walls' height and thickness.
constexpr float kHallWidth = 30, kHallDepth = 23, kWallHeight = 3, kWall = 0.4f;
constexpr float kRackWidth = 2.6f, kRackDepth = 1.1f, kRackHeight = 2.1f;
constexpr float kFenceHeight = 1.4f;
constexpr float kHallWall = 0.4f;  // the outdoor halls' walls
// The props' heights, as their kinds in the data files give them.
constexpr float kChestHeight = 1.03f, kLiftHeight = 3.1f, kTyreStackHeight = 0.92f, kBarrelHeight = 0.89f;
constexpr float kLampDrop = 0.84f, kTreeHeight = 6.2f;

// A wall of `size` centred on its middle, with a plinth and a capping along its length.
void Wall(Node& n, glm::vec3 s) {
  n.Paint(kConcrete, BevelBox(s, 0.03f));
  const bool alongX = s.x >= s.z;
  const glm::vec3 band = alongX ? glm::vec3(s.x, 0.3f, s.z + 0.04f) : glm::vec3(s.x + 0.04f, 0.3f, s.z);
  n.Paint(kPaint, BevelBox(band, 0.02f), Place({0, -s.y / 2 + 0.15f, 0}));
  // The capping stands a little proud of the wall's top, so the two tops do not fight.
  n.Paint(kDarkMetal, BevelBox(band * glm::vec3(1, 0.3f, 1), 0.01f), Place({0, s.y / 2 - 0.035f, 0}));
}

// A facade's windows in rows on the four sides of a box of `s` standing centred.
void Windows(Node& n, glm::vec3 s, float storey) {
  const int floors = std::max(1, static_cast<int>(s.y / storey));
  for (int face = 0; face < 4; ++face) {
    const bool alongX = face < 2;
    const float width = alongX ? s.x : s.z, out = (alongX ? s.z : s.x) / 2 + 0.03f;
    const int across = std::max(1, static_cast<int>(width / 2.6f));
    for (int f = 0; f < floors; ++f) {
      const float y = -s.y / 2 + storey * (static_cast<float>(f) + 0.55f);
      if (y + 0.6f > s.y / 2) continue;
      for (int w = 0; w < across; ++w) {
        const float t = -width / 2 + width * (static_cast<float>(w) + 0.5f) / static_cast<float>(across);
        const float side = face % 2 == 0 ? 1.0f : -1.0f;
        const glm::vec3 at = alongX ? glm::vec3(t, y, side * out) : glm::vec3(side * out, y, t);
        const glm::vec3 pane = alongX ? glm::vec3(1.1f, 1.2f, 0.06f) : glm::vec3(0.06f, 1.2f, 1.1f);
        n.Paint(kWindow, BevelBox(pane, 0), Place(at));
        n.Paint(kPaint, BevelBox(pane * glm::vec3(alongX ? 1.25f : 1.6f, 0.12f, alongX ? 1.6f : 1.25f), 0), Place(at - glm::vec3(0, 0.64f, 0)));
      }
    }
  }
}

// The outdoor garage's and shop's halls, a node per piece as their builder lays them out:
// "<Hall>BackWall" ... (walls with windows on the long sides), the lintel over the door, the
// roof with its eaves and the sign board.
void HallNodes(ModelFile& file, const std::string& hall, const Hall& h) {
  const float w = h.size.x, height = h.size.y, d = h.size.z, t = kHallWall;
  const float doorLeft = h.doorOffset - h.doorWidth / 2, doorRight = h.doorOffset + h.doorWidth / 2;
  const float doorHeight = std::min(height - 1, 4.5f);
  struct Piece {
    const char* name;
    glm::vec3 size;
    bool windows;
  };
  const Piece walls[] = {{"BackWall", {w, height, t}, true},
                         {"LeftWall", {t, height, d - 2 * t}, true},
                         {"RightWall", {t, height, d - 2 * t}, true},
                         {"FrontWallLeft", {doorLeft + w / 2, height, t}, false},
                         {"FrontWallRight", {w / 2 - doorRight, height, t}, false},
                         {"Lintel", {h.doorWidth, height - doorHeight, t}, false}};
  for (const Piece& p : walls) {
    Node& n = file.Add(hall + p.name);
    n.Paint(kPaint, BevelBox(p.size, 0.03f));
    if (p.windows) {
      Windows(n, p.size, 3.5f);
    }
    n.BakeOcclusion(-p.size.y / 2, std::min(p.size.y, 2.5f));
  }
  Node& roof = file.Add(hall + "Roof");
  roof.Paint(kPaint, BevelBox({w + 0.6f, 0.35f, d + 0.6f}, 0.08f));
  roof.Paint(kPaint, BevelBox({w * 0.9f, 0.25f, d * 0.5f}, 0.06f), Place({0, 0.25f, 0}));  // the ridge
  roof.Paint(kDarkMetal, BevelBox({w + 0.7f, 0.08f, d + 0.7f}, 0.03f), Place({0, -0.15f, 0}));  // gutters
  Node& sign = file.Add(hall + "Sign");
  const float signWidth = std::max(h.doorWidth, 4.0f);
  sign.Paint(kPaint, BevelBox({signWidth, 1.2f, 0.1f}, 0.03f));
  sign.Paint(kDarkMetal, BevelBox({signWidth + 0.1f, 0.08f, 0.14f}, 0.02f), Place({0, 0.6f, 0}));
  sign.Paint(kDarkMetal, BevelBox({signWidth + 0.1f, 0.08f, 0.14f}, 0.02f), Place({0, -0.6f, 0}));
  for (float x : {-0.3f, 0.3f}) sign.Paint(kLens, Sphere(0.14f, 10), Place({x * signWidth, 0.75f, -0.15f}));  // lamps over it
}

void Tree(Node& n, float height) {
  n.Paint(kBark, Cylinder(height * 0.08f, height * 0.45f, 0.02f, 10), Place({0, height * 0.225f, 0}));
  for (int i = 0; i < 3; ++i) {
    const float r = height * (0.32f - 0.06f * static_cast<float>(i));
    n.Paint(kLeaf, Sphere(2 * r, 14), Place({0.1f * static_cast<float>(i - 1) * height, height * (0.5f + 0.17f * static_cast<float>(i)), 0}));
  }
}

}  // namespace

ModelFile BuildCharacter(const FigureMeasures& m) {
  // Feet at the origin, facing +z, in the game's figure's measures. Each piece's node has its
  // pivot where the game's object for it sits (a limb's at its joint, the limb hanging from
  // it; the cap's at its middle, a boot's at the sole), so an animation turns the nodes'
  // rotations only. Every piece is painted in light, tinted materials: the game gives each
  // its colour (skin, clothes, trousers, cap, boots), as it does its stand-in.
  const Material skin{"Skin", {0.97f, 0.97f, 0.97f, 1}, 0.0f, 0.7f};
  const Material leather{"Leather", {0.9f, 0.9f, 0.9f, 1}, 0.0f, 0.6f};
  // Rounded as far as the piece allows: a slimmer figure keeps boxes, not spikes.
  auto box = [](glm::vec3 size, float bevel) { return BevelBox(size, std::min(bevel, 0.4f * std::min({size.x, size.y, size.z}))); };
  ModelFile file{"character.glb", {}};
  Node& figure = file.Add("Figure");
  Node& torso = figure.Child("Torso", {0, m.hipsHeight, 0});
  torso.Paint(kFabric, box({m.torsoSize.x, m.neck, m.torsoSize.y}, 0.08f), Place({0, m.neck / 2, 0}));
  torso.Paint(kDarkMetal, box({m.torsoSize.x, 0.06f, m.torsoSize.y + 0.01f}, 0.02f), Place({0, 0.04f, 0}));  // belt
  Node& head = torso.Child("Head", {0, m.neck, 0});
  head.Paint(skin, Cylinder(m.headSize.x / 3, 0.08f, 0.01f, 12), Place({0, 0.03f, 0}));  // neck
  head.Paint(skin, Sphere(m.headSize.x, 20),
             Place({0, m.headSize.y / 2, 0}, {0, 0, 0}, {1, m.headSize.y / m.headSize.x, m.headSize.z / m.headSize.x}));
  Node& cap = head.Child("Cap", m.cap);
  // A crown rounded over the head: the upper half of a squashed ball as wide as the cap, its
  // widest ring at the cap's foot, the lower half hidden in the head.
  cap.Paint(kPaint, Sphere(1, 20), Place({0, -m.capSize.y / 2, 0}, {0, 0, 0}, {m.capSize.x, 2 * m.capSize.y, m.capSize.z}));
  const glm::vec3 peak{m.capSize.x * 0.8f, 0.02f, m.capSize.z * 0.4f};  // the peak out over the brow
  cap.Paint(kPaint, box(peak, 0.008f), Place({0, -m.capSize.y / 2 + 0.01f, m.capSize.z / 2 + peak.z / 2 - 0.06f}));
  const float sleeve = m.shin - m.bootSize.y;  // the shin's trouser leg, down to the boot
  for (float side : {-1.0f, 1.0f}) {
    const std::string left = side < 0 ? "Left" : "Right";
    Node& arm = torso.Child(left + "Arm", m.shoulder * glm::vec3(side, 1, 1));
    arm.Paint(kFabric, box({m.upperArmSize.x, m.upperArm, m.upperArmSize.y}, 0.06f), Place({0, -m.upperArm / 2, 0}));
    Node& forearm = arm.Child(left + "Forearm", {0, -m.upperArm, 0});
    forearm.Paint(kFabric, box({m.forearmSize.x, m.forearm, m.forearmSize.y}, 0.055f), Place({0, -m.forearm / 2, 0}));
    Node& hand = forearm.Child(left + "Hand", {0, -m.forearm, 0});
    hand.Paint(skin, box(m.handSize, 0.04f), Place(m.HandCentre()));
    Node& leg = figure.Child(left + "Leg", {side * m.hipWidth, m.hipsHeight, 0});
    leg.Paint(kFabric, box({m.thighSize.x, m.thigh, m.thighSize.y}, 0.07f), Place({0, -m.thigh / 2, 0}));
    Node& shin = leg.Child(left + "Shin", {0, -m.thigh, 0});
    shin.Paint(kFabric, box({m.shinSize.x, sleeve, m.shinSize.y}, 0.06f), Place({0, -sleeve / 2, 0}));
    Node& boot = shin.Child(left + "Boot", {0, -m.shin, 0});
    boot.Paint(leather, box(m.bootSize, 0.035f), Place(m.BootCentre()));
    const glm::vec3 sole{m.bootSize.x + 0.01f, 0.02f, m.bootSize.z + 0.01f};
    boot.Paint(kRubber, box(sole, 0.008f), Place(m.BootCentre() * glm::vec3(1, 0, 1) + glm::vec3(0, sole.y / 2, 0)));
  }
  return file;
}

ModelFile BuildCrane() {
  ModelFile file{"crane.glb", {}};
  Node& plate = file.Add("Plate");  // the foot: 1.8 wide, 0.2 tall
  plate.Paint(kDarkMetal, Cylinder(1.8f, 0.2f, 0.04f, 32));
  for (int b = 0; b < 8; ++b) {
    const float a = 45.0f * static_cast<float>(b);
    plate.Paint(kMetal, Cylinder(0.08f, 0.06f, 0.01f, 8), Place({0, 0, 0}, {0, a, 0}) * Place({0.78f, 0.11f, 0}));
  }
  Node& mast = file.Add("Mast");  // 0.6 wide, kMastHeight tall, centred
  mast.Paint(kPaint, Cylinder(0.6f, kMastHeight, 0.05f, 24));
  mast.Paint(kDarkMetal, Cylinder(0.9f, 0.25f, 0.04f, 28), Place({0, -kMastHeight / 2 + 0.2f, 0}));  // the turntable ring
  mast.Paint(kDarkMetal, Cylinder(0.75f, 0.3f, 0.05f, 24), Place({0, kMastHeight / 2 - 0.15f, 0}));
  Node& cab = file.Add("Cab");  // 1.2 x 1.4 x 1.1
  cab.Paint(kPaint, BevelBox({1.2f, 1.4f, 1.1f}, 0.08f));
  cab.Paint(kGlass, BevelBox({0.9f, 0.5f, 1.12f}, 0.02f), Place({-0.05f, 0.25f, 0}));
  cab.Paint(kDarkMetal, BevelBox({1.25f, 0.08f, 1.15f}, 0.03f), Place({0, 0.7f, 0}));
  Node& beam = file.Add("Beam");  // the boom: kFirstSegment + 0.3 along x, 0.35 square, a lattice
  const float len = kFirstSegment + 0.3f, w = 0.35f;
  for (float y : {-1.0f, 1.0f}) {
    for (float z : {-1.0f, 1.0f}) beam.Paint(kPaint, BevelBox({len, 0.06f, 0.06f}, 0.02f), Place({0, y * (w / 2 - 0.03f), z * (w / 2 - 0.03f)}));
  }
  for (int i = 0; i < 12; ++i) {
    const float x = -len / 2 + len * (static_cast<float>(i) + 0.5f) / 12;
    for (float z : {-1.0f, 1.0f}) beam.Paint(kPaint, BevelBox({0.04f, w * 1.3f, 0.04f}, 0.012f), Place({x, 0, z * (w / 2 - 0.03f)}, {0, 0, i % 2 == 0 ? 45.0f : -45.0f}));
  }
  Node& joint = file.Add("Joint");  // the elbow: 0.45 across
  joint.Paint(kDarkMetal, Cylinder(0.45f, 0.42f, 0.05f, 24), Place({0, 0, 0}, {90, 0, 0}));
  joint.Paint(kMetal, Cylinder(0.16f, 0.5f, 0.02f, 12), Place({0, 0, 0}, {90, 0, 0}));
  Node& disc = file.Add("Disc");  // the magnet: 0.9 across, 0.16 tall
  disc.Paint(kDarkMetal, Cylinder(0.9f, 0.12f, 0.03f, 32), Place({0, 0.02f, 0}));
  disc.Paint(kMetal, Cylinder(0.8f, 0.04f, 0.01f, 32), Place({0, -0.06f, 0}));
  disc.Paint(kPaint, Cylinder(0.2f, 0.12f, 0.03f, 16), Place({0, 0.12f, 0}));
  disc.Paint(kDarkMetal, Tube(0.16f, 0.1f, 0.03f, 0.01f, 16), Place({0, 0.2f, 0}, {90, 0, 0}));  // the eye
  for (Node& n : file.roots) n.BakeOcclusion(n.name == "Mast" ? -kMastHeight / 2 : -0.3f, 1.0f);
  return file;
}

ModelFile BuildGarage() {
  ModelFile file{"garage.glb", {}};
  const float t = kWall;
  Wall(file.Add("NorthWall"), {kHallWidth + 2 * t, kWallHeight, t});
  Wall(file.Add("SouthWall"), {kHallWidth + 2 * t, kWallHeight, t});
  Wall(file.Add("WestWall"), {t, kWallHeight, kHallDepth});
  Wall(file.Add("EastWall"), {t, kWallHeight, kHallDepth});

  Node& rack = file.Add("Rack");  // built standing on its origin, recentred below
  // A rack is its own colours, blue frames and bare shelves, not the bay's stand-in's.
  const Material frame{"RackFrame", {0.18f, 0.43f, 0.71f, 1}, 0.3f, 0.45f, false};
  for (float x : {-1.0f, 1.0f}) {
    for (float z : {-1.0f, 1.0f}) rack.Paint(frame, BevelBox({0.08f, kRackHeight, 0.08f}, 0.02f), Place({x * (kRackWidth / 2 - 0.05f), kRackHeight / 2, z * (kRackDepth / 2 - 0.05f)}));
    rack.Paint(frame, BevelBox({0.04f, kRackHeight * 0.9f, 0.04f}, 0.01f), Place({x * (kRackWidth / 2 - 0.05f), kRackHeight / 2, 0}, {45, 0, 0}));
  }
  for (float y : {0.0f, 0.64f, 1.29f, kRackHeight - 0.03f}) rack.Paint(kWood, BevelBox({kRackWidth, 0.05f, kRackDepth}, 0.012f), Place({0, y, 0}));
  rack.Paint(kWood, BevelBox({0.4f, 0.3f, 0.35f}, 0.03f), Place({-kRackWidth * 0.36f, 1.29f + 0.17f, 0.2f}));  // boxes of bolts
  rack.Paint(kWood, BevelBox({0.3f, 0.25f, 0.3f}, 0.03f), Place({kRackWidth * 0.38f, 0.64f + 0.15f, -0.25f}));
  rack.Paint(kDarkMetal, Cylinder(0.22f, 0.3f, 0.03f, 14), Place({kRackWidth * 0.38f, kRackHeight + 0.13f, 0.1f}));  // an oil can

  Node& chest = file.Add("ToolChest");  // 0.9 x 1.0 x 0.5 standing on its origin
  chest.Paint(kPaint, BevelBox({0.9f, 0.95f, 0.5f}, 0.03f), Place({0, 0.55f, 0}));
  for (int d = 0; d < 5; ++d) {
    const float y = 0.2f + 0.17f * static_cast<float>(d) + 0.1f;
    chest.Paint(kDarkMetal, BevelBox({0.84f, 0.006f, 0.01f}, 0.002f), Place({0, y + 0.08f, 0.251f}));
    chest.Paint(kChrome, BevelBox({0.3f, 0.025f, 0.03f}, 0.01f), Place({0, y, 0.26f}));
  }
  for (float x : {-0.38f, 0.38f}) for (float z : {-0.18f, 0.18f}) chest.Paint(kRubber, Cylinder(0.08f, 0.05f, 0.01f, 12), Place({x, 0.04f, z}, {0, 0, 90}));

  Node& lift = file.Add("Lift");  // a two-post lift 3.4 wide, 3 tall
  for (float x : {-1.0f, 1.0f}) {
    lift.Paint(kPaint, BevelBox({0.3f, 3.0f, 0.3f}, 0.04f), Place({x * 1.7f, 1.5f, 0}));
    lift.Paint(kDarkMetal, BevelBox({0.6f, 0.05f, 0.6f}, 0.01f), Place({x * 1.7f, 0.025f, 0}));
    for (float z : {-1.0f, 1.0f}) lift.Paint(kMetal, BevelBox({1.1f, 0.08f, 0.12f}, 0.02f), Place({x * 1.2f, 0.5f, z * 0.35f}, {0, z * x * 20, 0}));
  }
  lift.Paint(kPaint, BevelBox({3.7f, 0.2f, 0.3f}, 0.04f), Place({0, 3.0f, 0}));

  Node& tyres = file.Add("TyreStack");  // four tyres flat on the floor
  for (int i = 0; i < 4; ++i) tyres.Paint(kRubber, Tube(0.66f, 0.4f, 0.22f, 0.06f, 28), Place({0.02f * static_cast<float>(i % 2), 0.11f + 0.23f * static_cast<float>(i), 0}));

  Node& barrel = file.Add("Barrel");  // a 200-litre drum, 0.58 across, 0.88 tall, on its origin
  barrel.Paint(kPaint, Lathe({{0, 0}, {0.27f, 0}, {0.29f, 0.02f}, {0.29f, 0.02f}, {0.29f, 0.3f}, {0.3f, 0.31f}, {0.29f, 0.32f}, {0.29f, 0.56f}, {0.3f, 0.57f}, {0.29f, 0.58f}, {0.29f, 0.86f}, {0.29f, 0.86f}, {0.27f, 0.88f}, {0, 0.88f}}, 28));
  barrel.Paint(kDarkMetal, Cylinder(0.06f, 0.02f, 0.005f, 10), Place({0.15f, 0.885f, 0}));

  Node& lamp = file.Add("Lamp");  // a hanging shop lamp, its origin at the ceiling hook
  lamp.Paint(kDarkMetal, Cylinder(0.015f, 0.6f, 0.0f, 6), Place({0, -0.3f, 0}));
  lamp.Paint(kPaint, Lathe({{0.02f, -0.6f}, {0.02f, -0.6f}, {0.25f, -0.82f}, {0.26f, -0.84f}, {0.26f, -0.84f}, {0.2f, -0.84f}, {0.02f, -0.66f}}, 24));
  lamp.Paint(kLens, Sphere(0.14f, 12), Place({0, -0.76f, 0}));

  for (Node& n : file.roots) {
    const bool standing = n.name != "Lamp" && n.name.find("Wall") == std::string::npos;
    n.BakeOcclusion(standing ? 0.0f : -kWallHeight / 2, standing ? 1.0f : kWallHeight);
  }
  // The props' objects stand at the middle of their boxes (assets/garage.json's prop kinds);
  // the rack's at the middle of its back, where the bay's frame object is.
  rack.Untint();
  rack.Recentre({0, kRackHeight / 2, kRackDepth / 2 - 0.02f});
  chest.Recentre({0, kChestHeight / 2, 0});
  lift.Recentre({0, kLiftHeight / 2, 0});
  tyres.Recentre({0, kTyreStackHeight / 2, 0});
  barrel.Recentre({0, kBarrelHeight / 2, 0});
  lamp.Recentre({0, -kLampDrop / 2, 0});
  return file;
}

ModelFile BuildOutdoor(const GameData& data) {
  ModelFile file{"outdoor.glb", {}};
  // Roads: the surface (centred, as the strip's box), kerbs along both long edges and dashes.
  for (std::size_t i = 0; i < data.roads.size(); ++i) {
    const Block& r = data.roads[i];
    Node& road = file.Add("Road" + std::to_string(i + 1));
    road.Paint(kAsphalt, BevelBox(r.size, 0.005f));
    const bool alongZ = r.size.z >= r.size.x;
    const float length = alongZ ? r.size.z : r.size.x, width = alongZ ? r.size.x : r.size.z;
    for (float side : {-1.0f, 1.0f}) {
      const glm::vec3 kerb = alongZ ? glm::vec3(0.3f, 0.15f, length) : glm::vec3(length, 0.15f, 0.3f);
      const glm::vec3 at = alongZ ? glm::vec3(side * (width / 2 - 0.15f), 0.06f, 0) : glm::vec3(0, 0.06f, side * (width / 2 - 0.15f));
      road.Paint(kConcrete, BevelBox(kerb, 0.04f), Place(at));
      const glm::vec3 edge = alongZ ? glm::vec3(0.15f, 0.01f, length - 1) : glm::vec3(length - 1, 0.01f, 0.15f);
      const glm::vec3 edgeAt = alongZ ? glm::vec3(side * (width / 2 - 0.6f), r.size.y / 2, 0) : glm::vec3(0, r.size.y / 2, side * (width / 2 - 0.6f));
      road.Paint(kMarking, BevelBox(edge, 0.003f), Place(edgeAt));
    }
    // Dashes down the middle of a long strip, 3 m every 6 m.
    if (length < 3 * width) continue;
    for (float s = -length / 2 + 2; s < length / 2 - 2; s += 6) {
      const glm::vec3 at = alongZ ? glm::vec3(0, r.size.y / 2, s + 1.5f) : glm::vec3(s + 1.5f, r.size.y / 2, 0);
      road.Paint(kMarking, BevelBox(alongZ ? glm::vec3(0.25f, 0.01f, 3) : glm::vec3(3, 0.01f, 0.25f), 0.003f), Place(at));
    }
  }
  for (const Block& b : data.buildings) {
    Node& n = file.Add(b.name);  // centred on its box, as the building's body
    n.Paint(kPaint, BevelBox(b.size, std::min(0.08f, std::min({b.size.x, b.size.y, b.size.z}) * 0.1f)));
    if (b.size.y > 2.5f) {
      Windows(n, b.size, 3.0f);
      n.Paint(kDarkMetal, BevelBox({b.size.x * 0.18f, 2.2f, 0.08f}, 0.02f), Place({0, -b.size.y / 2 + 1.1f, -b.size.z / 2 - 0.03f}));  // a door
    }
    n.BakeOcclusion(-b.size.y / 2, std::min(b.size.y, 3.0f));
  }
  // The fences round the ground: posts and two rails, sized as the builder's fence boxes.
  const float fence = 0.5f;  // the fence boxes' thickness
  for (const char* side : {"FenceNorth", "FenceEast"}) {
    const bool alongX = std::string(side) == "FenceNorth";
    const float length = (alongX ? data.ground.x : data.ground.y) + (alongX ? 2 * fence : 0);
    Node& n = file.Add(side);
    for (float y : {0.35f, 0.95f}) {
      n.Paint(kWood, BevelBox(alongX ? glm::vec3(length, 0.12f, 0.06f) : glm::vec3(0.06f, 0.12f, length), 0.02f), Place({0, y - kFenceHeight / 2, 0}));
    }
    for (float s = -length / 2; s <= length / 2; s += 4) {
      n.Paint(kWood, BevelBox({0.14f, kFenceHeight, 0.14f}, 0.02f), Place(alongX ? glm::vec3(s, 0, 0) : glm::vec3(0, 0, s)));
    }
    n.BakeOcclusion(-kFenceHeight / 2, kFenceHeight);
  }
  HallNodes(file, "Garage", data.garage);
  HallNodes(file, "Shop", data.shop);
  // The shop's parts on their stands, shaped as the garage's parts of their kind.
  for (const auto& [name, look] : data.shopParts) file.roots.push_back(BuildJobPart({0, name, {}, {}, look}));
  Node& tree = file.Add("Tree");  // on its origin, 6 m tall
  Tree(tree, 6);
  tree.BakeOcclusion(0, 3);
  tree.Recentre({0, kTreeHeight / 2, 0});
  return file;
}

}  // namespace gy::model_maker
