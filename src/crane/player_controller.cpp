/*
 * Runs the walking side of a mission: touching a tagged volume stores its point and shows the
 * matching HUD button, and the operations then act on the stored point. A carry job goes through
 * Pick, DropPointOBJFunc and, after the close-up, waitforActionCam; a crane job goes through
 * CranePick and is counted by magnitcom, which the magnet calls. JobNo picks the current entry in
 * the lists of carried looks, garage parts, car parts and markers, so the moment it goes up
 * matters to every step. comcheck goes up with it and decides when the level is complete.
 */
#include "crane/player_controller.h"

#include "core/pref_keys.h"
#include "crane/car_assemble.h"
#include "crane/garage_car_parts.h"
#include "crane/job_handler.h"
#include "crane/level_timing.h"
#include "crane/magnet_table.h"
#include "crane/ui_manager.h"
#include "platform/core/engine.h"
#include "platform/core/instance.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"
#include "platform/render/animator.h"
#include "platform/render/render.h"

namespace gy {

namespace {

constexpr const char* kSmallWalk = "SmallObjwalk";
constexpr const char* kBigWalk = "BigObjWalk";

void SetPlayerCamera(const Ref<SceneObject>& playerCam, bool on) { playerCam->RequireComponent<Camera>().SetEnabled(on); }

// Puts the action camera on the close-up viewpoint of a part on the car.
void MoveToViewpoint(SceneObject& camera, SceneObject& carPart) {
  // The viewpoint is a child of the car part, so each part brings its own close-up. The pose is
  // copied once; the camera does not follow afterwards.
  const Transform& view = carPart.GetChild(CarAssemble::kViewpointChild).transform();
  camera.transform().SetPosition(view.position());
  camera.transform().SetRotation(view.rotation());
}

}  // namespace

// The drop schedules waitforActionCam by its text, so the name here and the one given to CallLater
// must stay the same.
void Player_Controller::DeclareOperations(Operations<Player_Controller>& ops) {
  ops.Add("PickPointSmallOBjFunc", &Player_Controller::PickPointSmallOBjFunc);
  ops.Add("PickPointBigOBjFunc", &Player_Controller::PickPointBigOBjFunc);
  ops.Add("DropPointOBJFunc", &Player_Controller::DropPointOBJFunc);
  ops.Add("CranePick", &Player_Controller::CranePick);
  ops.Add("waitforActionCam", &Player_Controller::waitforActionCam);
  ops.Add("magnitcom", &Player_Controller::magnitcom);
}

void Player_Controller::OnStart() {
  PublishInstance(instance, *this);
  // Read from the save once; from here on the number is counted up in memory.
  JobNo = keys::JObNo.Read(engine().prefs());
}

// Crane seats and both sizes of pick point share pickpointSmallObj, so the last one entered is the
// one that Pick or CranePick acts on. Drop points have their own field, and entering one leaves
// the stored pick point alone.
void Player_Controller::OnTriggerBegin(Collider& other) {
  SceneObject& point = other.object();
  UIManager& hud = *UIManager::instance;
  if (point.CompareTag(kOperateMachineTag)) {
    pickpointSmallObj = &point;
    hud.CranePointObjBtn->SetActive(true);
  } else if (point.CompareTag(kPickPointBigTag)) {
    pickpointSmallObj = &point;
    hud.pickpointBigObjBtn->SetActive(true);
  } else if (point.CompareTag(kPickPointTag)) {
    pickpointSmallObj = &point;
    hud.pickpointSmallObjBtn->SetActive(true);
  } else if (point.CompareTag(kDropPointTag)) {
    DropPointSmallObj = &point;
    hud.DropPointObjBtn->SetActive(true);
  }
}

void Player_Controller::OnTriggerEnd(Collider& other) {
  // The stored point stays: a button pressed later still acts on it.
  const SceneObject& point = other.object();
  UIManager& hud = *UIManager::instance;
  if (point.CompareTag(kPickPointBigTag)) hud.pickpointBigObjBtn->SetActive(false);
  else if (point.CompareTag(kPickPointTag)) hud.pickpointSmallObjBtn->SetActive(false);
  else if (point.CompareTag(kDropPointTag)) hud.DropPointObjBtn->SetActive(false);
  else if (point.CompareTag(kOperateMachineTag)) hud.CranePointObjBtn->SetActive(false);
}

void Player_Controller::PickPointSmallOBjFunc() { Pick(false); }
void Player_Controller::PickPointBigOBjFunc() { Pick(true); }

// Swaps the loose part for the carried look and the pick marker for the drop marker. JobNo stays
// as it is, since the drop still needs it for the same part.
void Player_Controller::Pick(bool big) {
  jobsObj[JobNo]->SetActive(true);
  GarageCarParts::instance->GaragePart[JobNo]->SetActive(false);
  SceneObject& point = *pickpointSmallObj;
  point.SetActive(false);
  // The scene keeps the job's next marker beside the pick point, as its parent's child 1.
  if (point.parent() == nullptr) throw MissingReferenceError("pick point '" + point.Path() + "' has no parent");
  point.parent()->GetChild(1).SetActive(true);
  PlayerAnimator->SetBool(big ? kBigWalk : kSmallWalk, true);
  // The same multipliers feed StraightRunSeconds, so the time limits follow the real carrying
  // speed.
  controller->moveSpeedMultiplier = CarryMultiplier(big ? PartKind::Big : PartKind::Small);
}

// Hides the carried look and shows the car's part in one call, which is the change PartFitting
// looks for after the frame. Everything that indexes by JobNo has to come before the increment.
void Player_Controller::DropPointOBJFunc() {
  DropPointSmallObj->SetActive(false);
  jobsObj[JobNo]->SetActive(false);
  SceneObject& carPart = *CarAssemble::instance->carParts[JobNo];
  carPart.SetActive(true);
  PlayerMesh->SetActive(false);
  SetPlayerCamera(PlayerCam, false);
  ActionCam->SetActive(true);
  UIManager::instance->TPControls->SetActive(false);
  CallLater("waitforActionCam", kCloseUpSeconds);
  MoveToViewpoint(*ActionCam, carPart);
  // Counted now rather than after the close-up, so the delayed waitforActionCam finds its part at
  // JobNo - 1.
  ++JobNo;
  ++comcheck;
  // Both flags are cleared because the drop does not know which size was carried.
  PlayerAnimator->SetBool(kSmallWalk, false);
  PlayerAnimator->SetBool(kBigWalk, false);
  controller->moveSpeedMultiplier = kWalkMultiplier;
}

// Ends the close-up begun by the drop. After dropping job 4, JobNo is already 5: carParts[4]
// changes to its fitted look and JobsPark[5] is the next marker.
void Player_Controller::waitforActionCam() {
  ActionCam->SetActive(false);
  SetPlayerCamera(PlayerCam, true);
  SceneObject& dropped = *CarAssemble::instance->carParts[JobNo - 1];
  dropped.GetChild(CarAssemble::kBeforeLookChild).SetActive(false);
  dropped.GetChild(CarAssemble::kFittedLookChild).SetActive(true);
  PlayerMesh->SetActive(true);
  UIManager& hud = *UIManager::instance;
  // comcheck is compared, not JobNo, because job numbers run on through the campaign: level 4's
  // crane job is number 7. On the last job no marker is looked up, as JobNo then points past this
  // level.
  if (comcheck == PerLevel(HowmanyJobs, hud.playedLevel())) {
    hud.LevelCompleteFunc();
  } else {
    JobHandler::instance->JobsPark[JobNo]->SetActive(true);
  }
  hud.HelpTextChanage();
  hud.TPControls->SetActive(true);
}

// Seats the player at the crane and leaves both counters alone; the job counts only once the
// magnet has fitted the part. Only the Camera component of PlayerCam is switched off, and
// Magnit::waitforcam switches it on again.
void Player_Controller::CranePick() {
  PlayerMesh->SetActive(false);
  machinoperatchr->SetActive(true);
  pickpointSmallObj->SetActive(false);
  UIManager& hud = *UIManager::instance;
  hud.CraneControls->SetActive(true);
  hud.TPControls->SetActive(false);
  SetPlayerCamera(PlayerCam, false);
  ActionCam->SetActive(true);
  MoveToViewpoint(*ActionCam, *CarAssemble::instance->carParts[JobNo]);
  // The seat marker of the level's crane part; a level without a crane job shows none.
  if (const auto target = MagnetTargetOfLevel(hud.playedLevel())) {
    // Takes the job from the level's table row, not from JobNo.
    GarageCarParts::instance->GaragePart[target->job]->GetChild(1).SetActive(true);
  }
}

// Called by the magnet after its wait, not at the contact, because the magnet uses JobNo to find
// the part it lifts and fits. No next marker is shown: a crane job is the last of its level.
void Player_Controller::magnitcom() {
  ++JobNo;
  ++comcheck;
  UIManager& hud = *UIManager::instance;
  if (comcheck == PerLevel(HowmanyJobs, hud.playedLevel())) hud.LevelCompleteFunc();
}

}  // namespace gy
