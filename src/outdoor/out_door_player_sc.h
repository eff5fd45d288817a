// OutDoorPlayerSc: the walking character's zones in an outdoor mission. The tag of the zone
// entered decides the stage change:
//   "CarPickTP"    get into the truck at the start (OutDoorManager.CarPick)
//   "CarPickShop"  get into it again at the shop (OutDoorManager.CarPickShop)
//   "ShopTPPoint"  enter the shop (OutDoorManager.shopIn)
// Getting in also swaps the walking controls for the driving HUD. The zone is hidden as it
// fires, so each stage change happens once. The shop's entrance, which is there from the
// start, lets the player in only after getting out of the truck at the shop.
#pragma once

#include <string_view>

#include "platform/core/component.h"

namespace gy {

class OutDoorPlayerSc : public ComponentOf<OutDoorPlayerSc> {
 public:
  static constexpr std::string_view kClassName = "OutDoorPlayerSc";

  static constexpr std::string_view kCarPickTag = "CarPickTP";
  static constexpr std::string_view kCarPickShopTag = "CarPickShop";
  static constexpr std::string_view kShopEntranceTag = "ShopTPPoint";

  void OnTriggerBegin(Collider& other) override;

 private:
  void SwapToDrivingHud(SceneObject& zone);
};

}  // namespace gy
