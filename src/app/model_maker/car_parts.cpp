#include "app/model_maker/car_parts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/model_maker/materials.h"

namespace gy::model_maker {

using namespace materials;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

bool Has(const std::string& name, const char* word) {
  std::string lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower.find(word) != std::string::npos;
}

}  // namespace

void BuildWheel(Node& n, float diameter, float width) {
  const float r = diameter / 2, rimR = r * 0.64f;
  Node& tyre = n.Child(n.name + "Tyre");
  tyre.Paint(kRubber, Tube(diameter, rimR * 2, width, width * 0.3f, 36));
  // Tread blocks: shallow ribs across the tread.
  for (int i = 0; i < 24; ++i) {
    const float a = 360.0f * static_cast<float>(i) / 24;
    tyre.Paint(kRubber, BevelBox({0.03f, width * 0.7f, r * 0.18f}, 0.006f),
               Place({0, 0, 0}, {0, a, 0}) * Place({r - 0.004f, 0, 0}));
  }
  Node& rim = n.Child(n.name + "Rim");
  rim.Paint(kRim, Tube(rimR * 2 + 0.004f, rimR * 1.7f, width * 0.8f, 0.01f, 32));
  rim.Paint(kRim, Cylinder(rimR * 1.75f, width * 0.12f, 0.01f, 32));
  for (int s = 0; s < 5; ++s) {  // spokes
    rim.Paint(kRim, BevelBox({rimR * 0.75f, width * 0.14f, rimR * 0.22f}, 0.01f),
              Place({0, 0, 0}, {0, 72.0f * static_cast<float>(s), 0}) * Place({rimR * 0.5f, 0, 0}));
  }
  Node& hub = n.Child(n.name + "Hub");
  hub.Paint(kChrome, Cylinder(rimR * 0.55f, width * 0.5f, 0.012f, 20));
  for (int b = 0; b < 5; ++b) {  // wheel nuts on both faces: the wheel fits either side of the car
    const float a = 2 * kPi * static_cast<float>(b) / 5;
    for (float side : {-1.0f, 1.0f}) {
      hub.Paint(kRim, Cylinder(0.03f, 0.03f, 0.004f, 8), Place({rimR * 0.18f * std::cos(a), side * width * 0.26f, rimR * 0.18f * std::sin(a)}));
    }
  }
}

namespace {

void SteeringWheel(Node& n, glm::vec3 s) {
  n.Paint(kRubber, Tube(s.x, s.x - 0.06f, std::max(s.y, 0.03f), 0.012f, 32));
  n.Paint(kDarkMetal, Cylinder(s.x * 0.25f, s.y, 0.01f, 16));
  for (int i = 0; i < 3; ++i) {
    n.Paint(kDarkMetal, BevelBox({s.x * 0.38f, s.y * 0.6f, 0.03f}, 0.008f),
            Place({0, 0, 0}, {0, 120.0f * static_cast<float>(i) + 90, 0}) * Place({s.x * 0.25f, 0, 0}));
  }
}

// A bar along y with a part at each end: brake discs, calipers round a disc, springs' coils.
void AxlePair(Node& n, glm::vec3 s, bool springs) {
  const float d = s.x, len = s.y;
  n.Paint(kDarkMetal, Cylinder(d * 0.2f, len * 0.92f, 0.005f, 12));
  for (float end : {-1.0f, 1.0f}) {
    const float y = end * (len / 2 - (springs ? d * 1.2f : d * 0.1f));
    if (springs) {
      for (int c = 0; c < 6; ++c) {  // a coil drawn as stacked rings
        n.Paint(kMetal, Tube(d, d * 0.7f, d * 0.16f, d * 0.05f, 16), Place({0, y + (static_cast<float>(c) - 2.5f) * d * 0.38f, 0}));
      }
      n.Paint(kDarkMetal, Cylinder(d * 1.05f, d * 0.1f, 0.004f, 16), Place({0, y - d * 1.1f, 0}));
      n.Paint(kDarkMetal, Cylinder(d * 1.05f, d * 0.1f, 0.004f, 16), Place({0, y + d * 1.1f, 0}));
    } else {
      n.Paint(kMetal, Cylinder(d, d * 0.12f, 0.006f, 28), Place({0, y, 0}));
      n.Paint(kDarkMetal, Cylinder(d * 0.45f, d * 0.22f, 0.008f, 16), Place({0, y - end * d * 0.12f, 0}));
    }
  }
}

void Exhaust(Node& n, glm::vec3 s) {
  const float d = s.x, len = s.y;
  n.Paint(kDarkMetal, Cylinder(d * 0.55f, len, 0.004f, 14));
  n.Paint(kMetal, Cylinder(d, len * 0.3f, d * 0.25f, 20), Place({0, -len * 0.1f, 0}));   // the silencer
  n.Paint(kChrome, Tube(d * 0.75f, d * 0.6f, len * 0.08f, 0.004f, 16), Place({0, -len / 2 + len * 0.04f, 0}));  // the tail
}

void Driveshaft(Node& n, glm::vec3 s) {
  n.Paint(kDarkMetal, Cylinder(s.x * 0.6f, s.y * 0.9f, 0.004f, 14));
  for (float end : {-1.0f, 1.0f}) n.Paint(kMetal, Cylinder(s.x, s.x * 0.8f, s.x * 0.2f, 16), Place({0, end * s.y * 0.44f, 0}));
}

void Door(Node& n, glm::vec3 s) {
  // The outer skin, the window frame above the waist and the handle on the outside (+z and -z
  // alike: the same door fits either side).
  n.Paint(kPaint, BevelBox({s.x, s.y * 0.62f, s.z}, s.z * 0.4f), Place({0, -s.y * 0.19f, 0}));
  const float frame = 0.05f, top = s.y * 0.38f;
  n.Paint(kPaint, BevelBox({s.x, frame, s.z * 0.6f}, 0.015f), Place({0, s.y / 2 - frame / 2, 0}));
  n.Paint(kPaint, BevelBox({frame, top, s.z * 0.6f}, 0.015f), Place({-s.x / 2 + frame / 2, s.y / 2 - top / 2, 0}));
  n.Paint(kPaint, BevelBox({frame, top, s.z * 0.6f}, 0.015f), Place({s.x / 2 - frame / 2, s.y / 2 - top / 2, 0}));
  n.Paint(kGlass, BevelBox({s.x - 2 * frame, top - frame, s.z * 0.3f}, 0.005f), Place({0, s.y / 2 - top / 2 - frame / 2, 0}));
  for (float side : {-1.0f, 1.0f}) {
    n.Paint(kChrome, BevelBox({0.16f, 0.035f, 0.025f}, 0.01f), Place({s.x * 0.25f, s.y * 0.02f, side * (s.z / 2 + 0.005f)}));
  }
}

// A panel crowned a little in the middle: bonnet, boot lid, roof.
// `outward`: which way (+1 or -1 along x) a standing panel faces.
void Panel(Node& n, glm::vec3 s, float outward) {
  const float thin = std::min({s.x, s.y, s.z});
  n.Paint(kPaint, BevelBox(s, thin * 0.45f));
  if (s.y == thin) {  // lying flat: a raised middle
    n.Paint(kPaint, BevelBox({s.x * 0.8f, thin * 0.5f, s.z * 0.7f}, thin * 0.24f), Place({0, thin * 0.4f, 0}));
  } else if (s.x == thin) {  // standing across the car: a recess for the plate
    n.Paint(kDarkMetal, BevelBox({thin * 0.4f, s.y * 0.2f, s.z * 0.35f}, 0.005f), Place({outward * thin * 0.4f, -s.y * 0.15f, 0}));
  }
}

void Seat(Node& n, glm::vec3 s) {
  n.Paint(kDarkMetal, BevelBox({s.x * 0.7f, s.y * 0.12f, s.z * 0.7f}, 0.01f), Place({0, -s.y * 0.44f, 0}));
  n.Paint(kFabric, BevelBox({s.x, s.y * 0.2f, s.z}, 0.05f), Place({0, -s.y * 0.28f, 0}));
  n.Paint(kFabric, BevelBox({s.x * 0.2f, s.y * 0.6f, s.z * 0.95f}, 0.05f), Place({-s.x * 0.4f, s.y * 0.1f, 0}, {0, 0, -8}));
  n.Paint(kFabric, BevelBox({s.x * 0.16f, s.y * 0.15f, s.z * 0.5f}, 0.04f), Place({-s.x * 0.42f, s.y * 0.42f, 0}));
}

void Engine(Node& n, glm::vec3 s) {
  n.Paint(kMetal, BevelBox({s.x, s.y * 0.6f, s.z * 0.8f}, 0.03f), Place({0, -s.y * 0.2f, 0}));            // block
  n.Paint(kMetal, BevelBox({s.x * 0.9f, s.y * 0.2f, s.z * 0.6f}, 0.02f), Place({0, s.y * 0.2f, 0}));       // head
  n.Paint(kPaint, BevelBox({s.x * 0.85f, s.y * 0.12f, s.z * 0.45f}, 0.02f), Place({0, s.y * 0.36f, 0}));  // rocker cover
  for (int c = 0; c < 4; ++c) {  // spark plug leads
    n.Paint(kRubber, Cylinder(0.03f, s.y * 0.1f, 0.004f, 8), Place({(static_cast<float>(c) - 1.5f) * s.x * 0.2f, s.y * 0.45f, 0}));
  }
  n.Paint(kDarkMetal, BevelBox({s.x * 0.7f, s.y * 0.18f, s.z * 0.18f}, 0.015f), Place({0, s.y * 0.18f, s.z * 0.4f}));  // intake
  n.Paint(kDarkMetal, BevelBox({s.x * 0.7f, s.y * 0.12f, s.z * 0.1f}, 0.015f), Place({0, s.y * 0.05f, -s.z * 0.45f}));  // manifold
  n.Paint(kRubber, Cylinder(s.y * 0.3f, s.z * 0.06f, 0.004f, 20), Place({s.x * 0.47f, -s.y * 0.1f, 0}, {0, 0, 90}));     // pulley
  n.Paint(kDarkMetal, BevelBox({s.x * 0.5f, s.y * 0.1f, s.z * 0.7f}, 0.015f), Place({0, -s.y * 0.45f, 0}));             // sump
}

void Battery(Node& n, glm::vec3 s) {
  n.Paint(kPaint, BevelBox({s.x, s.y * 0.85f, s.z}, 0.012f), Place({0, -s.y * 0.075f, 0}));
  n.Paint(kDarkMetal, BevelBox({s.x * 0.95f, s.y * 0.05f, s.z * 0.95f}, 0.008f), Place({0, s.y * 0.37f, 0}));
  for (float x : {-0.3f, 0.3f}) n.Paint(kMetal, Cylinder(0.03f, s.y * 0.12f, 0.004f, 10), Place({x * s.x, s.y * 0.44f, 0}));
}

void Radiator(Node& n, glm::vec3 s) {
  n.Paint(kDarkMetal, BevelBox({s.x, s.y, s.z}, 0.01f));
  const int fins = std::max(6, static_cast<int>(s.z / 0.05f));
  for (int f = 0; f < fins; ++f) {
    const float z = -s.z * 0.45f + s.z * 0.9f * static_cast<float>(f) / static_cast<float>(fins - 1);
    n.Paint(kMetal, BevelBox({s.x * 1.1f, s.y * 0.82f, 0.01f}, 0.003f), Place({0, 0, z}));
  }
}

// A housing along the strip (x or z, whichever is longer), a lamp at each end, the lenses
// facing `facing` (+1 or -1) along the strip's thin side.
void Lights(Node& n, glm::vec3 s, float facing) {
  const bool alongZ = s.z >= s.x;
  const float length = alongZ ? s.z : s.x, depth = alongZ ? s.x : s.z;
  const auto at = [&](float along, float out) { return alongZ ? glm::vec3(out, 0, along) : glm::vec3(along, 0, out); };
  const auto size = [&](float along, float h, float out) { return alongZ ? glm::vec3(out, h, along) : glm::vec3(along, h, out); };
  n.Paint(kDarkMetal, BevelBox(size(length * 0.62f, s.y * 0.6f, depth * 0.6f), 0.01f), Place(at(0, -facing * depth * 0.2f)));
  const glm::vec3 lensTurn = alongZ ? glm::vec3(0, 0, 90) : glm::vec3(90, 0, 0);
  for (float end : {-1.0f, 1.0f}) {
    n.Paint(kPaint, BevelBox(size(length * 0.2f, s.y, depth), std::min(depth, s.y) * 0.25f), Place(at(end * length * 0.4f, 0)));
    n.Paint(kLens, Cylinder(std::min(s.y, length * 0.2f) * 0.8f, depth * 0.3f, 0.01f, 16), Place(at(end * length * 0.4f, facing * depth * 0.45f), lensTurn));
  }
}

// A turbocharger within a ball of `d`: the compressor's snail round its inlet, the turbine's
// beside it, the outlet pipe out to one side.
void Turbo(Node& n, float d) {
  n.Paint(kMetal, Tube(d * 0.8f, d * 0.28f, d * 0.34f, d * 0.12f, 28), Place({0, d * 0.16f, 0}));
  n.Paint(kMetal, Tube(d * 0.36f, d * 0.26f, d * 0.2f, 0.01f, 20), Place({0, d * 0.4f, 0}));  // the inlet
  n.Paint(kDarkMetal, Cylinder(d * 0.3f, d * 0.08f, 0.005f, 16), Place({0, d * 0.3f, 0}));      // the wheel behind it
  n.Paint(kDarkMetal, Tube(d * 0.66f, d * 0.2f, d * 0.28f, d * 0.1f, 24), Place({0, -d * 0.2f, 0}));
  n.Paint(kDarkMetal, Cylinder(d * 0.3f, d * 0.14f, 0.01f, 16), Place({0, 0, 0}));               // the bearing housing
  n.Paint(kMetal, Cylinder(d * 0.22f, d * 0.36f, 0.02f, 16), Place({d * 0.3f, d * 0.16f, 0}, {0, 0, 90}));  // the outlet
}

void Bumper(Node& n, glm::vec3 s, bool mirrors) {
  n.Paint(kPaint, BevelBox({s.x, s.y, s.z}, std::min(s.x, s.y) * 0.45f));
  n.Paint(kRubber, BevelBox({s.x * 1.05f, s.y * 0.25f, s.z * 0.94f}, 0.01f), Place({0, -s.y * 0.1f, 0}));
  if (!mirrors) return;
  for (float end : {-1.0f, 1.0f}) {  // door mirrors, carried with the set
    n.Paint(kPaint, BevelBox({0.08f, 0.1f, 0.16f}, 0.03f), Place({-s.x * 0.2f, s.y * 0.25f, end * (s.z / 2 - 0.08f)}));
    n.Paint(kGlass, BevelBox({0.01f, 0.07f, 0.12f}, 0.003f), Place({-s.x * 0.2f - 0.04f, s.y * 0.25f, end * (s.z / 2 - 0.08f)}));
  }
}

void Pillars(Node& n, glm::vec3 s) {
  for (float x : {-1.0f, 1.0f}) {
    for (float z : {-1.0f, 1.0f}) {
      n.Paint(kPaint, BevelBox({0.08f, s.y, 0.08f}, 0.025f), Place({x * (s.x / 2 - 0.04f), 0, z * (s.z / 2 - 0.04f)}, {0, 0, x * -8}));
    }
  }
  for (float x : {-1.0f, 1.0f}) n.Paint(kPaint, BevelBox({0.08f, 0.06f, s.z}, 0.02f), Place({x * (s.x / 2 - 0.04f), s.y / 2 - 0.03f, 0}));
}

void RollBar(Node& n, glm::vec3 s) {
  const float tube = std::min(s.x, 0.08f);
  for (float z : {-1.0f, 1.0f}) n.Paint(kMetal, Cylinder(tube, s.y - tube, 0.01f, 12), Place({0, -tube / 2, z * (s.z / 2 - tube / 2)}));
  n.Paint(kMetal, Cylinder(tube, s.z - tube, 0.01f, 12), Place({0, s.y / 2 - tube / 2, 0}, {90, 0, 0}));
  n.Paint(kMetal, Cylinder(tube * 0.8f, s.z * 0.8f, 0.01f, 12), Place({0, 0, 0}, {90, 0, 0}));
}

void Calipers(Node& n, glm::vec3 s) {
  n.Paint(kDarkMetal, Cylinder(std::min(s.x, s.y) * 0.3f, s.z * 0.9f, 0.004f, 10), Place({0, 0, 0}, {90, 0, 0}));
  for (float end : {-1.0f, 1.0f}) n.Paint(kPaint, BevelBox({s.x, s.y, s.z * 0.12f}, 0.02f), Place({0, 0, end * s.z * 0.44f}));
}

void Gearbox(Node& n, glm::vec3 s) {
  n.Paint(kMetal, BevelBox({s.x * 0.6f, s.y * 0.8f, s.z * 0.8f}, 0.04f), Place({-s.x * 0.2f, 0, 0}));
  n.Paint(kMetal, Lathe({{0, 0}, {std::min(s.y, s.z) * 0.5f, 0}, {std::min(s.y, s.z) * 0.5f, 0}, {std::min(s.y, s.z) * 0.32f, s.x * 0.4f}, {0, s.x * 0.4f}}, 24),
          Place({0.0f, 0, 0}, {0, 0, -90}));  // the bell housing, toward the engine (+x)
  n.Paint(kDarkMetal, BevelBox({s.x * 0.5f, s.y * 0.1f, s.z * 0.6f}, 0.01f), Place({-s.x * 0.2f, -s.y * 0.42f, 0}));
}

void Mount(Node& n, glm::vec3 s) {
  n.Paint(kDarkMetal, BevelBox({s.x, s.y * 0.3f, s.z}, 0.01f), Place({0, -s.y * 0.35f, 0}));
  n.Paint(kRubber, Cylinder(std::min(s.x, s.z) * 0.7f, s.y * 0.4f, 0.01f, 16));
  n.Paint(kDarkMetal, BevelBox({s.x * 0.8f, s.y * 0.3f, s.z * 0.8f}, 0.01f), Place({0, s.y * 0.35f, 0}));
}

void Tank(Node& n, glm::vec3 s) {
  n.Paint(kPaint, BevelBox(s, std::min({s.x, s.y, s.z}) * 0.35f));
  n.Paint(kDarkMetal, BevelBox({s.x * 1.02f, s.y * 0.1f, 0.04f}, 0.01f), Place({0, 0, -s.z * 0.25f}));  // straps
  n.Paint(kDarkMetal, BevelBox({s.x * 1.02f, s.y * 0.1f, 0.04f}, 0.01f), Place({0, 0, s.z * 0.25f}));
  n.Paint(kMetal, Cylinder(0.07f, s.y * 0.2f, 0.01f, 12), Place({s.x * 0.3f, s.y * 0.5f, s.z * 0.3f}));  // filler
}

void Plain(Node& n, const Look& look) {
  if (look.shape == "cylinder") n.Paint(kPaint, Cylinder(look.size.x, look.size.y, std::min(look.size.x, look.size.y) * 0.15f, 24));
  else if (look.shape == "sphere") n.Paint(kPaint, Sphere(look.size.x, 24));
  else n.Paint(kPaint, BevelBox(look.size, std::min({look.size.x, look.size.y, look.size.z}) * 0.2f));
}

}  // namespace

Node BuildJobPart(const JobPart& part) {
  Node n;
  n.name = NodeName(part.name);
  const glm::vec3 s = part.look.size;
  const std::string& name = part.name;
  const bool cylinder = part.look.shape == "cylinder", box = part.look.shape == "box";
  if (cylinder && Has(name, "steering")) SteeringWheel(n, s);
  else if (cylinder && Has(name, "wheel")) BuildWheel(n, s.x, s.y);
  else if (cylinder && Has(name, "disc")) AxlePair(n, s, false);
  else if (cylinder && Has(name, "spring")) AxlePair(n, s, true);
  else if (cylinder && Has(name, "exhaust")) Exhaust(n, s);
  else if (cylinder && Has(name, "shaft")) Driveshaft(n, s);
  else if (box && Has(name, "door")) Door(n, s);
  else if (box && (Has(name, "bonnet") || Has(name, "boot") || (Has(name, "roof") && !Has(name, "pillar")))) Panel(n, s, Has(name, "boot") ? -1.0f : 1.0f);
  else if (box && Has(name, "seat")) Seat(n, s);
  else if (box && Has(name, "engine mount")) Mount(n, s);
  else if (box && Has(name, "engine")) Engine(n, s);
  else if (box && Has(name, "battery")) Battery(n, s);
  else if (box && Has(name, "radiator")) Radiator(n, s);
  // Lamps along the car face forward, tail lights back; a lamp strip lying across x (the
  // shop's) faces -z, toward the shop's camera.
  else if (box && Has(name, "light")) Lights(n, s, Has(name, "tail") || s.x > s.z ? -1.0f : 1.0f);
  else if (part.look.shape == "sphere" && Has(name, "turbo")) Turbo(n, s.x);
  else if (box && Has(name, "bumper")) Bumper(n, s, Has(name, "mirror"));
  else if (box && Has(name, "pillar")) Pillars(n, s);
  else if (box && Has(name, "roll bar")) RollBar(n, s);
  else if (box && Has(name, "caliper")) Calipers(n, s);
  else if (box && Has(name, "gearbox")) Gearbox(n, s);
  else if (box && Has(name, "tank")) Tank(n, s);
  else Plain(n, part.look);
  // Darker toward the ground as the part sits on its car: a wheel's "down" is its rim's edge,
  // not one of its faces.
  const glm::mat3 toCar = glm::mat3_cast(EulerRotation(part.mountEuler));
  const glm::vec3 extent = glm::abs(toCar[0]) * s.x + glm::abs(toCar[1]) * s.y + glm::abs(toCar[2]) * s.z;
  const float bottom = -extent.y / 2, fade = std::max(extent.y, 0.3f);
  n.BakeOcclusion(bottom, fade, toCar);
  for (Node& c : n.children) c.BakeOcclusion(bottom, fade, toCar);
  return n;
}

namespace {

// What the shell is sized by: the wheels' places and size, the doors' and the bonnet's.
struct CarLayout {
  float frontAxle = 1, rearAxle = -1, wheelRadius = 0.33f, wheelZ = 0.85f;
  float doorBottom = 0.4f, doorTop = 1.1f, doorFront = 0.65f, doorBack = -0.45f, sideZ = 0.9f;
  float bonnetY = 0.92f, frontX = 2.1f, backX = -1.9f;
};

CarLayout Layout(const std::vector<JobPart>& jobs, int car, int firstJeepJob, glm::vec3 centre) {
  CarLayout l;
  float front = -1e9f, back = 1e9f, nose = -1e9f, tail = 1e9f;
  for (const JobPart& j : jobs) {
    if ((j.job >= firstJeepJob ? 1 : 0) != car) continue;
    const glm::vec3 p = j.mount - centre + glm::vec3(0, centre.y, 0);  // x, z from the centre; y from the floor
    nose = std::max(nose, p.x);
    tail = std::min(tail, p.x);
    if (j.look.shape == "cylinder" && Has(j.name, "wheel") && !Has(j.name, "steering")) {
      front = std::max(front, p.x);
      back = std::min(back, p.x);
      l.wheelRadius = j.look.size.x / 2;
      l.wheelZ = std::abs(p.z);
    } else if (Has(j.name, "door")) {
      l.doorBottom = p.y - j.look.size.y / 2;
      l.doorTop = p.y + j.look.size.y / 2;
      l.doorFront = p.x + j.look.size.x / 2;
      l.doorBack = p.x - j.look.size.x / 2;
      l.sideZ = std::abs(p.z);
    } else if (Has(j.name, "bonnet")) {
      l.bonnetY = p.y;
    }
  }
  if (front > back) {
    l.frontAxle = front;
    l.rearAxle = back;
  }
  l.frontX = nose - 0.1f;
  l.backX = tail + 0.05f;
  return l;
}

void BuildShell(Node& shell, const std::vector<JobPart>& jobs, int car, int firstJeepJob, glm::vec3 centre) {
  const CarLayout l = Layout(jobs, car, firstJeepJob, centre);
  // The shell's node sits at the chassis' origin, 0.5 m up: heights below are from the floor.
  const glm::mat4 floor = Place({0, -centre.y, 0});
  const float skin = 0.05f, width = 2 * l.sideZ;
  shell.Paint(kPrimer, BevelBox({l.frontX - l.backX, 0.04f, width - 0.1f}, 0.015f), floor * Place({(l.frontX + l.backX) / 2, 0.59f, 0}));
  const float archTop = l.wheelRadius + l.wheelRadius * 1.25f;  // the wheel's centre is its radius up
  for (float side : {-1.0f, 1.0f}) {
    const float z = side * (l.sideZ - skin / 2);
    // The sill under the doors.
    shell.Paint(kPrimer, BevelBox({l.doorFront - l.doorBack, l.doorBottom - 0.3f, skin * 2}, 0.03f),
                floor * Place({(l.doorFront + l.doorBack) / 2, (l.doorBottom + 0.3f) / 2, z}));
    for (float axle : {l.frontAxle, l.rearAxle}) {
      // A wing round each wheel: an arch over it, the panel from the arch to the waist.
      const bool isFront = axle == l.frontAxle;
      const float from = isFront ? l.doorFront : l.backX, to = isFront ? l.frontX : l.doorBack;
      const float waist = isFront ? l.bonnetY - 0.03f : l.doorTop - 0.15f;
      shell.Paint(kPrimer, BevelBox({to - from, waist - archTop, skin}, 0.02f), floor * Place({(from + to) / 2, (archTop + waist) / 2, z}));
      shell.Paint(kPrimer, Tube(2 * (l.wheelRadius * 1.25f + 0.02f), 2 * l.wheelRadius * 1.15f, skin * 1.6f, 0.012f, 16, 180),
                  floor * Place({axle, l.wheelRadius, z}, {-90, 0, 0}));  // the upper half
      for (float end : {from, to}) {
        if (std::abs(end - axle) < l.wheelRadius * 1.3f) continue;  // the arch meets the panel
        const float lowX = end < axle ? end : axle + l.wheelRadius * 1.27f;
        const float highX = end < axle ? axle - l.wheelRadius * 1.27f : end;
        shell.Paint(kPrimer, BevelBox({highX - lowX, archTop - 0.3f, skin}, 0.02f), floor * Place({(lowX + highX) / 2, (archTop + 0.3f) / 2, z}));
      }
    }
  }
  // Bulkhead and dashboard in front of the seats, the rear panel under the boot.
  shell.Paint(kPrimer, BevelBox({skin, l.bonnetY - 0.6f, width - 0.1f}, 0.02f), floor * Place({l.doorFront, (l.bonnetY + 0.6f) / 2, 0}));
  shell.Paint(kFabric, BevelBox({0.3f, 0.14f, width - 0.2f}, 0.05f), floor * Place({l.doorFront - 0.15f, l.bonnetY + 0.02f, 0}));
  shell.Paint(kPrimer, BevelBox({skin, l.doorTop - 0.75f, width - 0.1f}, 0.02f), floor * Place({l.backX, (l.doorTop + 0.45f) / 2, 0}));
  shell.BakeOcclusion(-centre.y, 1.2f);
}

}  // namespace

ModelFile BuildCarFile(const std::vector<JobPart>& jobs, int car, int firstJeepJob) {
  ModelFile file{car == 0 ? "car.glb" : "jeep.glb", {}};
  glm::vec3 lo(1e9f), hi(-1e9f);
  for (const JobPart& job : jobs) {
    if ((job.job >= firstJeepJob ? 1 : 0) != car) continue;
    Node n = BuildJobPart(job);
    n.preview = Place(job.mount, job.mountEuler);
    n.previewTint = job.look.colour;
    file.roots.push_back(std::move(n));
    lo = glm::min(lo, job.mount);
    hi = glm::max(hi, job.mount);
  }
  // The chassis the garage puts under the parts: a ladder frame with a floor pan, and the
  // body shell the parts fit to (sills, wings round the wheels, bulkhead, dashboard, rear
  // panel), found from where the wheels, doors and bonnet sit.
  const glm::vec3 size = hi - lo;
  const glm::vec3 centre{(lo.x + hi.x) / 2, 0.5f, (lo.z + hi.z) / 2};  // where the garage puts it
  const glm::vec3 frame{size.x + 0.2f, 0.14f, size.z * 0.6f};
  Node& chassis = file.Add("Chassis");
  chassis.preview = Place(centre);
  for (float z : {-1.0f, 1.0f}) chassis.Paint(kDarkMetal, BevelBox({frame.x, frame.y, 0.12f}, 0.03f), Place({0, 0, z * (frame.z / 2 - 0.06f)}));
  for (int c = 0; c < 4; ++c) {
    const float x = -frame.x * 0.4f + frame.x * 0.8f * static_cast<float>(c) / 3;
    chassis.Paint(kDarkMetal, BevelBox({0.1f, frame.y * 0.8f, frame.z}, 0.02f), Place({x, 0, 0}));
  }
  chassis.BakeOcclusion(-frame.y / 2, 0.4f);
  BuildShell(chassis.Child("Shell"), jobs, car, firstJeepJob, centre);
  // The bare car is what the jobs build on: it shows its own colours, not its stand-in's grey.
  chassis.Untint();
  return file;
}

}  // namespace gy::model_maker
