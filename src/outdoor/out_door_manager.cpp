/*
 * Carries the mission from stage to stage by switching objects on and off, moving them to scene
 * anchors and recording the stage. CarPick, CarPickShop and CarDrop set up the prop truck and the
 * action camera, and a delayed call then hands the view to the driving or walking camera. The HUD
 * and the truck are reached through their published instances, so CarPickShop relies on the truck
 * having been shown once before.
 */
#include "outdoor/out_door_manager.h"

#include <string>

#include "core/pref_keys.h"
#include "menu/cam_lerp.h"
#include "outdoor/car_player.h"
#include "outdoor/out_door_ui_manager.h"
#include "platform/core/engine.h"
#include "platform/core/instance.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/render/animator.h"
#include "platform/render/render.h"
#include "platform/ui/text.h"
#include "services/ads_loader.h"

namespace gy {

std::string_view OutdoorStageName(OutdoorStage stage) {
  switch (stage) {
    case OutdoorStage::OnFootToTruck: return "on foot to the truck";
    case OutdoorStage::GettingIn: return "getting in";
    case OutdoorStage::DrivingToShop: return "driving to the shop";
    case OutdoorStage::GettingOut: return "getting out";
    case OutdoorStage::OnFootToShop: return "on foot to the shop";
    case OutdoorStage::InShop: return "in the shop";
    case OutdoorStage::OnFootBackToTruck: return "on foot back to the truck";
    case OutdoorStage::GettingInAgain: return "getting in again";
    case OutdoorStage::DrivingToGarage: return "driving to the garage";
    case OutdoorStage::Complete: return "complete";
  }
  return "unknown";
}

// The target's active state is left alone, so a hidden object can be placed before it is shown.
void MoveToAnchor(SceneObject& target, const SceneObject& anchor) {
  target.transform().SetPosition(anchor.transform().position());
  target.transform().SetRotation(anchor.transform().rotation());
}

void OutDoorManager::DeclareOperations(Operations<OutDoorManager>& ops) {
  ops.Add("CarPick", &OutDoorManager::CarPick);
  ops.Add("CarPickShop", &OutDoorManager::CarPickShop);
  ops.Add("WaitForOrinalCar", &OutDoorManager::WaitForOrinalCar);
  ops.Add("CarDrop", &OutDoorManager::CarDrop);
  ops.Add("WaitForShopTP", &OutDoorManager::WaitForShopTP);
  ops.Add("shopIn", &OutDoorManager::shopIn);
  ops.Add("backbtnfunc", &OutDoorManager::backbtnfunc);
}

void OutDoorManager::OnCreate() { PublishInstance(instance, *this); }

void OutDoorManager::OnStart() {
  const int level = keys::LevelNo.Read(engine().prefs());
  // Other levels leave both cars as the scene set them.
  if (level == 2) car1->SetActive(true);
  if (level == 13) car2->SetActive(true);
}

// Switches only the camera component, not its object, so the CamLerp beside it can be switched
// separately.
void OutDoorManager::SetActionCamera(bool on) { ActionCam->RequireComponent<Camera>().SetEnabled(on); }

void OutDoorManager::SetShopCameraMover(bool on) { ActionCam->RequireComponent<CamLerp>().SetEnabled(on); }

void OutDoorManager::StartGettingIn(SceneObject& cameraPose) {
  TP->SetActive(false);
  TPCamera->SetActive(false);
  // WaitForShopTP hides this figure after the first drive, so the second getting-in must show it
  // again.
  FakeCar->GetChild(kDriverChild).SetActive(true);
  // Posed before the camera is switched on, so no frame shows the former view.
  MoveToAnchor(*ActionCam, cameraPose);
  Animator& animation = FakeCar->RequireComponent<Animator>();
  animation.SetEnabled(true);
  animation.SetTrigger(std::string(kSitInTrigger));
  SetActionCamera(true);
}

void OutDoorManager::CarPick() {
  stage_ = OutdoorStage::GettingIn;
  StartGettingIn(*PickCameraPos);
  CallLater("WaitForOrinalCar", kCutSceneSeconds);
}

void OutDoorManager::CarPickShop() {
  stage_ = OutdoorStage::GettingInAgain;
  StartGettingIn(*DropCameraPos);
  // Shown first: the arrow finds its new target among the active objects.
  GarageDropcarpoint->SetActive(true);
  CarPlayer::instance->lookattarget();
  CallLater("WaitForOrinalCar", kCutSceneSeconds);
}

void OutDoorManager::WaitForOrinalCar() {
  // The old stage is read before it is overwritten: GettingInAgain leads to DrivingToGarage, while
  // the GettingIn set by CarPick leads to DrivingToShop.
  stage_ = stage_ == OutdoorStage::GettingInAgain ? OutdoorStage::DrivingToGarage : OutdoorStage::DrivingToShop;
  FakeCar->SetActive(false);
  OriginalCar->SetActive(true);
  SetActionCamera(false);
  RccCamera->SetActive(true);
}

void OutDoorManager::CarDrop() {
  stage_ = OutdoorStage::GettingOut;
  // The prop truck has been hidden since WaitForOrinalCar, so its move to the parking place is not
  // seen.
  MoveToAnchor(*FakeCar, *FakeCarDrop);
  RccCamera->SetActive(false);
  MoveToAnchor(*ActionCam, *DropCameraPos);
  SetActionCamera(true);
  FakeCar->GetChild(kDriverChild).SetActive(true);
  FakeCar->SetActive(true);
  // The drivable truck is not moved here, so the next WaitForOrinalCar shows it where it was
  // hidden.
  OriginalCar->SetActive(false);
  Animator& animation = FakeCar->RequireComponent<Animator>();
  animation.SetEnabled(true);
  animation.SetTrigger(std::string(kGetOutTrigger));
  CallLater("WaitForShopTP", kCutSceneSeconds);
}

void OutDoorManager::WaitForShopTP() {
  stage_ = OutdoorStage::OnFootToShop;
  // The prop truck stays parked at the shop, without its driver.
  FakeCar->GetChild(kDriverChild).SetActive(false);
  // Character and camera start from the same anchor, both placed while still hidden.
  MoveToAnchor(*TP, *CarSitOut);
  MoveToAnchor(*TPCamera, *CarSitOut);
  TP->SetActive(true);
  SetActionCamera(false);
  TPCamera->SetActive(true);
}

void OutDoorManager::shopIn() {
  stage_ = OutdoorStage::InShop;
  OutDoorUIManager& hud = *OutDoorUIManager::instance;
  TPCamera->SetActive(false);
  // ActionCam still stands at DropCameraPos from CarDrop, so the glide begins there.
  SetActionCamera(true);
  CamLerp& mover = ActionCam->RequireComponent<CamLerp>();
  mover.t = 0;  // a fresh glide from wherever the camera stands
  SetShopCameraMover(true);
  hud.shopcointxt->text = std::to_string(keys::coins.Read(engine().prefs()));
  hud.ShopPanel->SetActive(true);
  AdsLoader::Run(engine(), &AdsLoader::HideBanner, "HideBanner");
  hud.TPPanel->SetActive(false);
  hud.MainPanel->SetActive(false);
}

void OutDoorManager::backbtnfunc() {
  stage_ = OutdoorStage::OnFootBackToTruck;
  OutDoorUIManager& hud = *OutDoorUIManager::instance;
  hud.MainPanel->SetActive(true);
  hud.Coins->text = std::to_string(keys::coins.Read(engine().prefs()));
  TPCamera->SetActive(true);
  SetActionCamera(false);
  // Stopped here so the mover cannot carry the camera away from the pose CarPickShop gives it
  // next.
  SetShopCameraMover(false);
  hud.TPPanel->SetActive(true);
  hud.ShopPanel->SetActive(false);
  // The truck is still hidden: this only lets it move once WaitForOrinalCar shows it.
  OriginalCar->RequireComponent<VehicleController>().canControl = true;
  // The zone for the second getting-in appears only now, so CarPickShop cannot be reached before
  // the shop visit.
  DropCarPick->SetActive(true);
}

}  // namespace gy
