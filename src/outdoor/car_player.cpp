/*
 * Turns the parking zones' trigger events into mission progress and keeps the guide arrow on the
 * current goal. Entering a zone sets its flag and schedules a check; leaving clears the flag but
 * does not cancel the check, which then returns early. A shop check that succeeds hands over to
 * OutDoorManager and the HUD, a garage one to the HUD alone, so those instances must be published
 * by then.
 */
#include "outdoor/car_player.h"

#include <string>

#include <fmt/format.h>

#include "effects/typing.h"
#include "outdoor/out_door_manager.h"
#include "outdoor/out_door_ui_manager.h"
#include "platform/core/engine.h"
#include "platform/core/instance.h"
#include "platform/physics/physics.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/render/audio_source.h"

namespace gy {

void CarPlayer::DeclareOperations(Operations<CarPlayer>& ops) {
  ops.Add("lookattarget", &CarPlayer::lookattarget);
  ops.Add("waitforpark", &CarPlayer::waitforpark);
  ops.Add("waitforLevelCom", &CarPlayer::waitforLevelCom);
  ops.Add("waitformoretpcontrol", &CarPlayer::waitformoretpcontrol);
}

void CarPlayer::OnStart() {
  PublishInstance(instance, *this);
  AimAt(kShopParkingTag);
}

// The lookup happens once per call, so a goal shown later is not picked up until AimAt runs again.
void CarPlayer::AimAt(std::string_view tag) {
  SceneObject* goal = engine().FindByTag(tag);
  if (goal == nullptr) {
    engine().log().Error(fmt::format("CarPlayer: no active object tagged \"{}\"; the arrow has no new target", tag));
    return;
  }
  target = goal;
}

void CarPlayer::lookattarget() { AimAt(kGarageParkingTag); }

void CarPlayer::OnFrame() {
  if (!target) return;  // reported when it was looked up
  arrowDirection->transform().LookAt(target->transform().position());
}

void CarPlayer::OnTriggerBegin(Collider& other) {
  SceneObject& zone = other.object();
  if (zone.CompareTag(kShopParkingTag)) {
    parkobj = &zone;
    parkcheck = true;
    // The delay counts from entry, not from standstill: the truck's speed plays no part in the
    // check.
    CallLater("waitforpark", kParkSeconds);
  } else if (zone.CompareTag(kGarageParkingTag)) {
    parkobj = &zone;
    parkcheck1 = true;
    CallLater("waitforLevelCom", kParkSeconds);
  }
}

void CarPlayer::OnTriggerEnd(Collider& other) {
  if (other.object().CompareTag(kShopParkingTag)) parkcheck = false;
  if (other.object().CompareTag(kGarageParkingTag)) parkcheck1 = false;
}

// Control stays off while the truck is hidden at the shop; OutDoorManager's backbtnfunc gives it
// back before the second drive.
void CarPlayer::StopTruck() { object().RequireComponent<VehicleController>().canControl = false; }

void CarPlayer::waitforpark() {
  if (!parkcheck) return;
  StopTruck();
  parkobj->SetActive(false);
  OutDoorManager::instance->CarDrop();
  parkcheck = false;  // the checks of later entries find nothing to do
  // CarDrop brings the walking character back after 3 s, so its controls appear 1 s later, at 4 s.
  CallLater("waitformoretpcontrol", kWalkingControlsSeconds);

  OutDoorUIManager& hud = *OutDoorUIManager::instance;
  hud.RccPanel->SetActive(false);
  hud.RccPanelbtn->SetActive(false);
  hud.checktxt = std::string(OutDoorUIManager::kShopObjective);
  hud.checktx->Typer(hud.checktxt, kTypingStartDelay);
  hud.typingsound->Play();
  hud.CollapseHelp();
}

void CarPlayer::waitforLevelCom() {
  if (!parkcheck1) return;
  StopTruck();
  OutDoorUIManager::instance->LevelCompleteFunc();
}

void CarPlayer::waitformoretpcontrol() { OutDoorUIManager::instance->TPPanel->SetActive(true); }

}  // namespace gy
