#include "outdoor/out_door_player_sc.h"

#include "outdoor/out_door_manager.h"
#include "outdoor/out_door_ui_manager.h"
#include "platform/physics/physics.h"

namespace gy {

void OutDoorPlayerSc::SwapToDrivingHud(SceneObject& zone) {
  zone.SetActive(false);
  OutDoorUIManager& hud = *OutDoorUIManager::instance;
  hud.TPPanel->SetActive(false);
  hud.RccPanel->SetActive(true);
  hud.RccPanelbtn->SetActive(true);
}

void OutDoorPlayerSc::OnTriggerBegin(Collider& other) {
  SceneObject& zone = other.object();
  // The shop's entrance is there from the start: walked to on foot before the truck was
  // parked at the shop, it would open the shop and skip the drive. It opens once the player
  // has got out at the shop.
  if (zone.CompareTag(kShopEntranceTag) && OutDoorManager::instance->stage() != OutdoorStage::OnFootToShop) return;
  if (zone.CompareTag(kCarPickTag)) {
    OutDoorManager::instance->CarPick();
    SwapToDrivingHud(zone);
  } else if (zone.CompareTag(kCarPickShopTag)) {
    OutDoorManager::instance->CarPickShop();
    SwapToDrivingHud(zone);
  } else if (zone.CompareTag(kShopEntranceTag)) {
    OutDoorManager::instance->shopIn();
    zone.SetActive(false);
  }
}

}  // namespace gy
