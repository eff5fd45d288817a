#include "services/on_rewarded_complete.h"

#include "core/pref_keys.h"
#include "outdoor/out_door_ui_manager.h"
#include "outdoor/outdoor_data.h"
#include "platform/sdk/ad_services.h"
#include "platform/core/engine.h"
#include "platform/core/instance.h"

namespace gy {

void OnRewardedComplete::OnCreate() {
  if (!ClaimInstance(instance, *this)) return;
  // The ad screen asks while a video shows; a dispatcher that is gone, or that fails to say,
  // says nothing (a failure is its error line).
  AdServices::Of(engine()).describeReward = [self = Ref<OnRewardedComplete>(this)]() -> std::string {
    std::string text;
    if (self) self->engine().Guard(*self, "WhatItPays", [&] { text = self->WhatItPays(); });
    return text;
  };
}

std::string OnRewardedComplete::WhatItPays() {
  // The same order as GiveReward: a shop item the open shop can hand over, else free cash.
  PreferenceStore& prefs = engine().prefs();
  const int item = keys::adsstatusknown.Read(prefs);
  if (item >= 1 && item <= OutDoorUIManager::kParts && OutDoorUIManager::instance) {
    if (OutDoorUIManager::instance->bought(item)) return {};
    const auto& parts = OutdoorData::Of(engine()).parts;
    static_assert(OutDoorUIManager::kParts == OutdoorData::kParts);
    return parts[static_cast<std::size_t>(item - 1)].name;
  }
  if (FlagIsOne(prefs, keys::FreeCash)) return fmt::format("+{} coins", kFreeCashCoins);
  return {};
}

bool OnRewardedComplete::PayShopItem(int item) {
  // The parts shop lives in the outdoor HUD; while no outdoor mission is loaded there is no
  // shop to hand the part to.
  if (!OutDoorUIManager::instance) return false;
  OutDoorUIManager& shop = *OutDoorUIManager::instance;
  // A broken shop entry is the HUD's error line; the video still counts as the item's, so
  // it is not paid again as free cash.
  engine().Guard(shop, fmt::format("buyshopreward{}", item), [&] { shop.buyshopreward(item); });
  return true;
}

void OnRewardedComplete::GiveReward() {
  PreferenceStore& prefs = engine().prefs();
  const int item = keys::adsstatusknown.Read(prefs);
  if (item >= 1 && item <= OutDoorUIManager::kParts) {
    if (PayShopItem(item)) {
      // "FreeCash" stays as it is: the next video that is not a shop item's pays the coins.
      keys::adsstatusknown.Write(prefs, 0);
      return;
    }
    // The shop visit that asked for this item is over: keeping it pending would make this
    // video, watched for free cash, pay a part nobody can receive.
    engine().log().Info(fmt::format(
        "OnRewardedComplete: shop item {} is no longer on sale (no outdoor shop is open); cleared", item));
    keys::adsstatusknown.Write(prefs, 0);
  }
  if (FlagIsOne(prefs, keys::FreeCash)) {
    keys::FreeCash.Write(prefs, 0);
    AddCoins(prefs, kFreeCashCoins);
  }
}

}  // namespace gy
