// CarPlayer: the drivable truck's side of an outdoor mission.
//
// It turns the truck's guide arrow toward the current goal every frame: the shop parking
// ("ShopPoint") from the moment the truck is first shown, the garage parking
// ("GarageCarParking") once lookattarget runs as the player gets in again at the shop. The
// goals are found among the active objects, so each must be shown before it is looked up.
//
// A parking counts only if the truck is still inside its zone 2 s after it entered: each
// entry schedules one check (waitforpark at the shop, waitforLevelCom at the garage), and
// leaving clears the flag the check reads. At the shop the first check that finds the truck
// inside stops it, hides the zone and starts the getting-out scene, then clears the flag so
// later checks do nothing; the walking controls come back 4 s later (waitformoretpcontrol).
// At the garage the check stops the truck and completes the level.
//
// The truck is hidden at scene start, so this component is created and started only when
// the truck is first shown (`instance` is published then): nothing reaches it before.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/base/ref.h"
#include "platform/core/scene_object.h"

namespace gy {

class CarPlayer : public ComponentOf<CarPlayer> {
 public:
  static constexpr std::string_view kClassName = "CarPlayer";
  static void DeclareOperations(Operations<CarPlayer>& ops);

  static constexpr std::string_view kShopParkingTag = "ShopPoint";
  static constexpr std::string_view kGarageParkingTag = "GarageCarParking";
  static constexpr float kParkSeconds = 2;
  static constexpr float kWalkingControlsSeconds = 4;
  static constexpr float kTypingStartDelay = 0.2f;

  static inline Ref<CarPlayer> instance;

  // --- scene-set inputs ----------------------------------------------------------------------
  Ref<SceneObject> arrowDirection;

  // --- state ---------------------------------------------------------------------------------
  Ref<SceneObject> target;  // what the arrow points at; unset while no goal was found

  bool inShopParking() const { return parkcheck; }
  bool inGarageParking() const { return parkcheck1; }

  void OnStart() override;
  void OnFrame() override;
  void OnTriggerBegin(Collider& other) override;
  void OnTriggerEnd(Collider& other) override;

  // Points the arrow at the garage parking (shown just before by OutDoorManager.CarPickShop).
  void lookattarget();

  // --- delayed calls -------------------------------------------------------------------------
  void waitforpark();
  void waitforLevelCom();
  void waitformoretpcontrol();

 private:
  // The active object tagged `tag`; one error line when there is none (the arrow then keeps
  // its former goal, or none).
  void AimAt(std::string_view tag);
  void StopTruck();

  bool parkcheck = false;
  bool parkcheck1 = false;
  Ref<SceneObject> parkobj;
};

}  // namespace gy
