/*
 * Holds the table of vehicle looks and turns an entry into a body of named parts. BuildVehicleBody
 * derives each position from the entry's size; ShowVehicleModels later matches the same part names
 * against the model table, so renaming a part breaks that match.
 */
#include "scenes/vehicle_looks.h"

#include <string>

#include <fmt/format.h>

#include "platform/render/model_table.h"
#include "scenes/scene_building.h"

namespace gy {

using namespace build;

const VehicleLook kVehicleLooks[kVehicleCount] = {
    {"Yard Runner", "Your garage's own pickup. Steady and easy to drive.", 0, Color::Hex(0x3FA0D8), {2.0f, 0.7f, 4.0f}},
    {"Dune Hopper", "A light buggy that corners fast.", 2500, Color::Hex(0xF2A516), {1.8f, 0.5f, 3.4f}},
    {"Road Hauler", "A long flatbed with a strong engine.", 4000, Color::Hex(0x3FC04A), {2.2f, 0.8f, 5.0f}},
    {"Tow Master", "The heavy tow truck: slow off the line, hard to stop.", 6000, Color::Hex(0xD84A3F), {2.4f, 0.9f, 5.4f}},
};

// `index` is not checked and must lie in 0 to kVehicleCount - 1.
void BuildVehicleBody(Scene& scene, SceneObject& vehicle, int index) {
  const VehicleLook& look = kVehicleLooks[index];
  const Vector3 s = look.size;
  // Boxes are placed by their centres. For vehicle 0, height 0.7, the body is centred at 0.8 and
  // spans 0.45 to 1.15; the cabin, centred at 1.55, starts exactly there.
  Part(scene, "Body", &vehicle, PrimitiveType::Box, look.color, {0, 0.45f + s.y / 2, 0}, s);
  Part(scene, "Cabin", &vehicle, PrimitiveType::Box, look.color, {0, 0.45f + s.y + 0.4f, s.z * 0.12f},
       {s.x * 0.85f, 0.8f, s.z * 0.38f});
  // The cabin's front face is at 0.12 + 0.19 = 0.31 of the length; the extra 0.02 lets the glass
  // stand out from it.
  Part(scene, "Windscreen", &vehicle, PrimitiveType::Box, Color::Hex(0xA8D8F0), {0, 0.45f + s.y + 0.45f, s.z * 0.31f + 0.02f},
       {s.x * 0.75f, 0.55f, 0.05f});
  for (int w = 0; w < 4; ++w) {
    // Even w is the -x side, and w below 2 is the front pair.
    const float x = (w % 2 == 0 ? -1.0f : 1.0f) * (s.x / 2 + 0.05f);
    const float z = (w < 2 ? 1.0f : -1.0f) * s.z * 0.32f;
    Part(scene, "Wheel" + std::to_string(w + 1), &vehicle, PrimitiveType::Cylinder, Color::Hex(0x262626),
         {x, 0.45f, z}, {0.9f, 0.3f, 0.9f}, {0, 0, 90});
  }
}

void ShowVehicleModels(Engine& engine, SceneObject& vehicle, int index) {
  const auto& entries = ModelTable::Of(engine).entries();
  const auto menu = entries.find("MainMenu");
  if (menu == entries.end()) return;
  const std::string prefix = fmt::format("Showroom/Stand{}/Vehicle{}/", index, index);
  for (int i = 0; i < vehicle.childCount(); ++i) {
    SceneObject& part = vehicle.GetChild(i);
    MeshRenderer* r = part.GetComponent<MeshRenderer>();
    const auto entry = menu->second.find(prefix + part.name());
    // A part with no renderer or no entry keeps its primitive look.
    if (r == nullptr || entry == menu->second.end()) continue;
    r->model = entry->second.file;
    r->node = entry->second.node;
  }
}

}  // namespace gy
