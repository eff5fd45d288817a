/*
 * Builds two model files out of bevelled boxes, cylinders and shared wheels, sized from the
 * constants below. Body, Cabin and Glass paint parts onto a node they are handed, while Wheel adds
 * its own root. Each part is shaped around its own node's origin, and nothing here positions the
 * nodes relative to one another. Both builders finish painting a node before adding the next, then
 * bake occlusion over all roots at the end.
 */
#include "app/model_maker/vehicle_models.h"

#include <algorithm>
#include <string>

#include "app/model_maker/car_parts.h"
#include "app/model_maker/materials.h"

namespace gy::model_maker {

using namespace materials;

namespace {

// The showroom's bodies, width x height x length, as the store's vehicle looks give them
// (src/scenes/vehicle_looks.cpp): the body, a cabin over its middle and four wheels.
constexpr glm::vec3 kShowroomBodies[] = {{2.0f, 0.7f, 4.0f}, {1.8f, 0.5f, 3.4f}, {2.2f, 0.8f, 5.0f}, {2.4f, 0.9f, 5.4f}};
// A diameter, unlike the truck's wheel constant, which is a radius and is doubled when passed to
// Wheel.
constexpr float kShowroomWheel = 0.9f, kShowroomWheelWidth = 0.3f;

// The outdoor truck's size (OutdoorData::kTruckSize) and wheel radius.
constexpr glm::vec3 kTruck{2.0f, 1.9f, 4.8f};
constexpr float kTruckWheelRadius = 0.45f;

// A body of `s` (front toward +z): a rounded tub with wheel arches' flares, grille and lamps.
void Body(Node& n, glm::vec3 s) {
  // The bevel follows the height only for bodies lower than 0.4, where a fixed 0.12 would take up
  // too much of the side.
  n.Paint(kPaint, BevelBox(s, std::min(0.12f, s.y * 0.3f)));
  n.Paint(kDarkMetal, BevelBox({s.x * 0.7f, s.y * 0.4f, 0.04f}, 0.015f), Place({0, 0, s.z / 2}));  // grille
  for (float x : {-1.0f, 1.0f}) {
    n.Paint(kLens, BevelBox({s.x * 0.16f, s.y * 0.22f, 0.05f}, 0.02f), Place({x * s.x * 0.36f, s.y * 0.15f, s.z / 2}));
    // Flares are centred on the side face, so half of their 0.06 thickness stands out. On a body 4
    // long they sit at z = 1.28 and -1.28.
    n.Paint(kPaint, BevelBox({0.06f, s.y * 0.3f, s.z * 0.3f}, 0.02f), Place({x * s.x / 2, -s.y * 0.1f, s.z * 0.32f}));
    n.Paint(kPaint, BevelBox({0.06f, s.y * 0.3f, s.z * 0.3f}, 0.02f), Place({x * s.x / 2, -s.y * 0.1f, -s.z * 0.32f}));
    n.Paint(kLens, BevelBox({s.x * 0.14f, s.y * 0.18f, 0.05f}, 0.02f), Place({x * s.x * 0.38f, s.y * 0.15f, -s.z / 2}));
  }
  // Bumpers are slightly wider than the body, 2.04 against 2, so their ends do not coincide with
  // its sides.
  n.Paint(kRubber, BevelBox({s.x * 1.02f, s.y * 0.18f, 0.12f}, 0.04f), Place({0, -s.y * 0.35f, s.z / 2}));
  n.Paint(kRubber, BevelBox({s.x * 1.02f, s.y * 0.18f, 0.12f}, 0.04f), Place({0, -s.y * 0.35f, -s.z / 2}));
}

// `s` is the cabin's full box, centred on the node. The roof fills the height from 0.2 to 0.5 of
// s.y and the glass runs from -0.4 to 0.2, so they meet; change one and the other must follow. The
// front stays open because the windscreen is a separate node.
void Cabin(Node& n, glm::vec3 s) {
  n.Paint(kPaint, BevelBox({s.x, s.y * 0.3f, s.z}, 0.06f), Place({0, s.y * 0.35f, 0}));  // roof
  for (float x : {-1.0f, 1.0f}) {
    // Insetting by half the post's 0.08 thickness keeps its outer faces flush with the box.
    for (float z : {-1.0f, 1.0f}) n.Paint(kPaint, BevelBox({0.08f, s.y, 0.08f}, 0.03f), Place({x * (s.x / 2 - 0.04f), 0, z * (s.z / 2 - 0.04f)}));
    n.Paint(kGlass, BevelBox({0.03f, s.y * 0.6f, s.z - 0.16f}, 0.01f), Place({x * (s.x / 2 - 0.03f), -s.y * 0.1f, 0}));
  }
  n.Paint(kGlass, BevelBox({s.x - 0.16f, s.y * 0.6f, 0.03f}, 0.01f), Place({0, -s.y * 0.1f, -s.z / 2 + 0.03f}));
}

void Glass(Node& n, glm::vec3 s) {
  // The bevel stays under half the thickness: a pane 0.05 thick gets 0.009.
  n.Paint(kGlass, BevelBox(s, std::min(s.z, 0.02f) * 0.45f));
  n.Paint(kRubber, BevelBox({s.x * 0.95f, 0.02f, s.z * 1.2f}, 0.008f), Place({0, -s.y / 2, 0}));
}

Node& Wheel(ModelFile& file, const std::string& name, float diameter, float width) {
  Node& w = file.Add(name);
  BuildWheel(w, diameter, width);
  for (Node& c : w.children) c.BakeOcclusion(-diameter / 2, diameter);
  return w;
}

}  // namespace

ModelFile BuildShowroomVehicles() {
  ModelFile file{"vehicles.glb", {}};
  // The count must match the entries of kShowroomBodies, and the index becomes part of the node
  // names.
  for (int v = 0; v < 4; ++v) {
    const glm::vec3 s = kShowroomBodies[v];
    const std::string prefix = "Vehicle" + std::to_string(v);
    Body(file.Add(prefix + "Body"), s);
    Cabin(file.Add(prefix + "Cabin"), {s.x * 0.85f, 0.8f, s.z * 0.38f});
    Glass(file.Add(prefix + "Windscreen"), {s.x * 0.75f, 0.55f, 0.05f});
    Wheel(file, prefix + "Wheel", kShowroomWheel, kShowroomWheelWidth);
  }
  for (Node& n : file.roots) n.BakeOcclusion(-0.5f, 1.2f);
  return file;
}

ModelFile BuildTruck() {
  ModelFile file{"truck.glb", {}};
  const glm::vec3 s = kTruck;
  Node& chassis = file.Add("Chassis");  // the builder's box: width - 0.2, 0.3, length
  for (float x : {-1.0f, 1.0f}) chassis.Paint(kDarkMetal, BevelBox({0.14f, 0.3f, s.z}, 0.03f), Place({x * (s.x / 2 - 0.3f), 0, 0}));
  // Five crossbars run from z = -2.16 to 2.16 in steps of 1.08. At 1.5 wide they end inside the
  // rails, which span 0.63 to 0.77 on each side.
  for (int c = 0; c < 5; ++c) chassis.Paint(kDarkMetal, BevelBox({s.x - 0.5f, 0.16f, 0.1f}, 0.02f), Place({0, 0, -s.z * 0.45f + s.z * 0.225f * static_cast<float>(c)}));
  chassis.Paint(kMetal, Cylinder(0.3f, 0.8f, 0.06f, 16), Place({s.x / 2 - 0.35f, -0.05f, 0.2f}, {90, 0, 0}));  // fuel tank
  Node& cab = file.Add("Cab");  // width x 1.1 x 1.9
  Body(cab, {s.x, 1.1f, 1.9f});
  Glass(file.Add("Windscreen"), {s.x - 0.3f, 0.6f, 0.05f});
  Node& bed = file.Add("Bed");  // width x 0.2 x 2.7
  bed.Paint(kPaint, BevelBox({s.x, 0.2f, 2.7f}, 0.04f));
  // The bed's top is at 0.1, so half of each 0.02 rib shows above it. Eight ribs at 0.343 apart
  // cover -1.2 to about 1.2.
  for (int p = 0; p < 8; ++p) bed.Paint(kDarkMetal, BevelBox({s.x * 0.96f, 0.02f, 0.05f}, 0.008f), Place({0, 0.1f, -1.2f + 0.343f * static_cast<float>(p)}));
  Node& gate = file.Add("Tailgate");
  gate.Paint(kPaint, BevelBox({s.x, 0.4f, 0.1f}, 0.03f));
  for (float x : {-1.0f, 1.0f}) gate.Paint(kLens, BevelBox({0.25f, 0.1f, 0.03f}, 0.01f), Place({x * (s.x / 2 - 0.2f), 0.05f, -0.05f}));
  for (const char* side : {"BedSideLeft", "BedSideRight"}) {
    Node& n = file.Add(side);
    n.Paint(kPaint, BevelBox({0.1f, 0.4f, 2.7f}, 0.03f));
    // The cap is a little wider and longer than the panel, so their side faces do not overlap in
    // one plane.
    n.Paint(kDarkMetal, BevelBox({0.11f, 0.05f, 2.72f}, 0.01f), Place({0, 0.2f, 0}));
  }
  Wheel(file, "Wheel", 2 * kTruckWheelRadius, 0.34f);
  // Baking follows the painting, since a surface added later would miss it.
  for (Node& n : file.roots) n.BakeOcclusion(-0.6f, 1.4f);
  return file;
}

}  // namespace gy::model_maker
