#include "crane/magnit.h"

#include "core/pref_keys.h"
#include "crane/car_assemble.h"
#include "crane/garage_car_parts.h"
#include "crane/level_timing.h"
#include "crane/magnet_table.h"
#include "crane/player_controller.h"
#include "platform/core/engine.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"

namespace gy {

void Magnit::DeclareOperations(Operations<Magnit>& ops) { ops.Add("waitforcam", &Magnit::waitforcam); }

void Magnit::OnTriggerBegin(Collider& other) {
  const auto target = MagnetTargetOfLevel(keys::LevelNo.Read(engine().prefs()));
  if (!target) return;
  const SceneObject& touched = other.object();
  const int slot = target->slot;
  // The destination first. Only the part hanging under the magnet is fitted: an empty magnet
  // swung through the destination (its resting height passes through a car roof's) leaves it.
  if (touched.CompareTag(target->destinationTag)) {
    if (!CarTop[slot]->activeSelf()) return;
    CarTop[slot]->SetActive(false);
    CarAssemble::instance->carParts[Player_Controller::instance->JobNo]->SetActive(true);
    CallLater("waitforcam", kCraneCountSeconds);
  } else if (touched.CompareTag(target->partTag)) {
    carpointparticle[slot]->SetActive(true);
    CarTop[slot]->SetActive(true);
    GarageCarParts::instance->GaragePart[Player_Controller::instance->JobNo]->SetActive(false);
  }
}

void Magnit::waitforcam() {
  Player_Controller& player = *Player_Controller::instance;
  // Reverses the camera switch made by CranePick before the job is counted.
  player.ActionCam->SetActive(false);
  player.PlayerCam->RequireComponent<Camera>().SetEnabled(true);
  player.magnitcom();
}

}  // namespace gy
