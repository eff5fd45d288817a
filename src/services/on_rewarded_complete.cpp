#include "services/on_rewarded_complete.h"

#include <fmt/format.h>

#include "core/pref_keys.h"
#include "platform/sdk/ad_services.h"
#include "platform/core/engine.h"
#include "platform/core/instance.h"
#include "services/reward_shop.h"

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
  const RewardShop* shop = RewardShop::Of(engine());
  if (item >= 1 && item <= RewardShop::kItems && shop != nullptr) {
    if (shop->bought(item)) return {};
    return shop->name(item);
  }
  if (FlagIsOne(prefs, keys::FreeCash)) return fmt::format("+{} coins", kFreeCashCoins);
  return {};
}

bool OnRewardedComplete::PayShopItem(int item) {
  // The parts shop is a mission's (the outdoor HUD's); while none is open there is no shop
  // to hand the part to.
  const RewardShop* shop = RewardShop::Of(engine());
  if (shop == nullptr) return false;
  // A broken shop entry is the shop's error line; the video still counts as the item's, so
  // it is not paid again as free cash.
  engine().Guard(*shop->owner, fmt::format("buyshopreward{}", item), [&] { shop->pay(item); });
  return true;
}

void OnRewardedComplete::GiveReward() {
  PreferenceStore& prefs = engine().prefs();
  const int item = keys::adsstatusknown.Read(prefs);
  if (item >= 1 && item <= RewardShop::kItems) {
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
