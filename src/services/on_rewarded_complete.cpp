#include "services/on_rewarded_complete.h"

#include "core/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/core/instance.h"

namespace gy {

void OnRewardedComplete::OnCreate() { ClaimInstance(instance, *this); }

bool OnRewardedComplete::PayShopItem(int /*item*/) {
  // The parts shop lives in the outdoor HUD; while no outdoor mission is loaded there is no
  // shop to hand the part to.
  return false;
}

void OnRewardedComplete::GiveReward() {
  PreferenceStore& prefs = engine().prefs();
  const int item = keys::adsstatusknown.Read(prefs);
  if (item >= 1 && item <= 5) {
    if (PayShopItem(item)) {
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
