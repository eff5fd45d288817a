// Pieces of the garage scene's builder shared by its files: the looks of the data as
// primitives, and what the crane and the HUD builders hand back for the wiring.
#pragma once

#include <string>

#include "crane/garage_data.h"
#include "platform/core/scene.h"

namespace gy {

class BotScript;
class CraneCable;
class Magnit;
class PartFitting;
class Player_Controller;
class UIManager;
class WalkingControls;
class CharacterController;

namespace garage {

// A primitive of `look` as a child of `parent` at a local pose.
SceneObject& Look(Scene& scene, std::string name, SceneObject& parent, const PartLook& look,
                  Vector3 position = {0, 0, 0}, Vector3 euler = {0, 0, 0});
// A part not fitted yet (on the rack, in the hands, under the magnet, arriving on the car):
// its `before` look, whose colour covers the whole model, rubber and chrome too, so it reads
// apart at a glance from the fitted part in its own colours.
SceneObject& BareLook(Scene& scene, std::string name, SceneObject& parent, const GarageJob& job,
                      Vector3 position = {0, 0, 0}, Vector3 euler = {0, 0, 0});

// The crane, from its rig and the magnet table's jobs: turntable, two segments, magnet.
struct Crane {
  BotScript* bot = nullptr;
  Magnit* magnet = nullptr;
  SceneObject* seat = nullptr;  // where the operator figure sits, on the turntable
  CraneCable* cable = nullptr;
};
Crane BuildCrane(Scene& scene, const GarageData& data);

// The HUD canvas, wired to the controller, the crane and the character.
struct HudWiring {
  Player_Controller* controller = nullptr;
  BotScript* bot = nullptr;
  CharacterController* character = nullptr;
  PartFitting* fitting = nullptr;  // whose seated parts the HUD's strip counts
};
UIManager& BuildGarageHud(Scene& scene, const GarageData& data, const HudWiring& wiring);

}  // namespace garage
}  // namespace gy
