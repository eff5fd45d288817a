// The outdoor missions' scene, "OutdoorEnv" (levels 2 and 13), built from the map in
// assets/outdoor.json (OutdoorData): the ground with its fence, the roads, the buildings and
// obstacles, the garage and the shop, the trigger zones, the parked prop truck and the
// drivable truck, the walking character, the three cameras, the check points, the level
// variants and the HUD with the parts shop. Which object goes in which field of the five
// outdoor components, and which button runs which operation, is wired here and in
// outdoor_hud.cpp.
#pragma once

#include "outdoor/outdoor_data.h"
#include "platform/core/scene.h"

namespace gy {

class CamLerp;
class CharacterController;
class OutDoorUIManager;
class VehicleController;

void BuildOutdoorScene(Scene& scene);

namespace outdoor {

// What the HUD's builder wires its buttons and panels to.
struct HudWiring {
  CharacterController* character = nullptr;
  VehicleController* truck = nullptr;
  CamLerp* shopCamera = nullptr;
};
OutDoorUIManager& BuildOutdoorHud(Scene& scene, const OutdoorData& map, const HudWiring& wiring);

}  // namespace outdoor
}  // namespace gy
