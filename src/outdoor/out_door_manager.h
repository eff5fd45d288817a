// OutDoorManager: the stage changes of an outdoor mission ("OutdoorEnv", levels 2 and 13).
//
// The player walks to the parked truck, gets in, drives to the garage shop, gets out, walks
// into the shop, buys five parts, walks back, gets in again and drives to the garage parking.
// Getting in and out are 3 s cut-scenes: the drivable truck (`OriginalCar`) is swapped for
// the animated prop truck (`FakeCar`, child 0 its driver figure) seen from the fixed action
// camera, and swapped back by a delayed call when the animation is over:
//   CarPick       zone "CarPickTP"    cut-scene from PickCameraPos, then WaitForOrinalCar
//   CarPickShop   zone "CarPickShop"  cut-scene from DropCameraPos, the garage parking shown
//                                     and the truck's arrow turned to it, then WaitForOrinalCar
//   CarDrop       the truck parked 2 s at the shop: cut-scene, then WaitForShopTP puts the
//                 walking character at CarSitOut; the prop truck stays parked at FakeCarDrop
//   shopIn        zone "ShopTPPoint": the shop panel, the action camera as the shop camera
//   backbtnfunc   the shop's back button once all five parts are bought
// The zones that call these are hidden as they fire, so each stage is entered once; `stage`
// says which one the mission is in (the driver and tests read it). All delays are delayed
// calls in game time, so a paused game holds them.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/base/ref.h"
#include "platform/core/scene_object.h"

namespace gy {

// The mission's stages, in the order they are entered.
enum class OutdoorStage {
  OnFootToTruck = 1,
  GettingIn,
  DrivingToShop,
  GettingOut,
  OnFootToShop,
  InShop,
  OnFootBackToTruck,
  GettingInAgain,
  DrivingToGarage,
  Complete,
};
std::string_view OutdoorStageName(OutdoorStage stage);

class OutDoorManager : public ComponentOf<OutDoorManager> {
 public:
  static constexpr std::string_view kClassName = "OutDoorManager";
  static void DeclareOperations(Operations<OutDoorManager>& ops);

  static constexpr float kCutSceneSeconds = 3;
  static constexpr std::string_view kSitInTrigger = "PlayerSitIn";
  static constexpr std::string_view kGetOutTrigger = "PlayerInOut";
  static constexpr int kDriverChild = 0;  // of FakeCar

  static inline Ref<OutDoorManager> instance;

  // --- scene-set inputs ----------------------------------------------------------------------
  Ref<SceneObject> ActionCam;  // a Camera and a CamLerp (the shop's gliding camera)
  Ref<SceneObject> TP;         // the walking character
  Ref<SceneObject> OriginalCar;  // the drivable truck: VehicleController and CarPlayer; hidden at start
  Ref<SceneObject> FakeCar;      // the prop truck: an Animator, child 0 the driver figure
  Ref<SceneObject> PickCameraPos;
  Ref<SceneObject> DropCameraPos;
  Ref<SceneObject> TPCamera;
  Ref<SceneObject> RccCamera;
  Ref<SceneObject> CarSitOut;
  Ref<SceneObject> FakeCarDrop;
  Ref<SceneObject> DropCarPick;         // holds zone "CarPickShop"; hidden at start
  Ref<SceneObject> GarageDropcarpoint;  // holds zone "GarageCarParking"; hidden at start
  Ref<SceneObject> car1;
  Ref<SceneObject> car2;
  Ref<SceneObject> Car1OBJ;
  Ref<SceneObject> Car2OBJ;

  OutdoorStage stage() const { return stage_; }
  // Entered by the HUD's completion.
  void EnterStage(OutdoorStage stage) { stage_ = stage; }

  void OnCreate() override;
  void OnStart() override;

  // --- stage changes (called by the zones, the truck and the HUD) ----------------------------
  void CarPick();
  void CarPickShop();
  void WaitForOrinalCar();
  void CarDrop();
  void WaitForShopTP();
  void shopIn();
  void backbtnfunc();

 private:
  // The first steps of both getting-in scenes, from the given camera pose.
  void StartGettingIn(SceneObject& cameraPose);
  void SetActionCamera(bool on);
  void SetShopCameraMover(bool on);

  OutdoorStage stage_ = OutdoorStage::OnFootToTruck;
};

// Copies an anchor's world position and rotation onto `target`.
void MoveToAnchor(SceneObject& target, const SceneObject& anchor);

}  // namespace gy
