/*
 * Connects the game to the AppLovin SDK: it starts the SDK, shows its two kinds of ad and turns
 * its text messages into rewards. OnStart must run first, as it sets the key and requests the
 * first ads. Each show call either uses a loaded ad or requests one and passes the turn to
 * ironSource through AdsLoader. Messages come back separately, and an approved reward is paid
 * through OnRewardedComplete.
 */
#include "services/applovin_controller.h"

#include <charconv>
#include <vector>

#include "platform/sdk/ad_services.h"
#include "platform/core/engine.h"
#include "platform/base/number_text.h"
#include "platform/core/instance.h"
#include "services/ads_loader.h"
#include "services/on_rewarded_complete.h"

namespace gy {

AppLovinSdk& ApplovinController::Sdk() const { return AdServices::Of(engine()).applovin(); }

void ApplovinController::OnStart() {
  // A component that fails to claim the instance leaves before touching the SDK, so the setup
  // below is not repeated.
  if (!ClaimInstance(instance, *this)) return;
  AppLovinSdk& sdk = Sdk();
  const std::string key = engine().platform().settings.GetString("ads.applovin.sdkKey");
  // The key itself is never written to the log.
  if (!AppLovinSdk::IsValidSdkKey(key)) {
    // A bad key is only reported; the steps below still run with it.
    engine().log().Error(fmt::format(
        "ApplovinController: the setting ads.applovin.sdkKey is not a valid SDK key ({} characters; 86 letters, digits, - or _ expected)",
        key.size()));
  }
  sdk.SetSdkKey(key);
  sdk.InitializeSdk();
  sdk.SetAdListener(object().name());
  sdk.SetRewardedVideoUsername("demo_user");
  sdk.PreloadInterstitial();
  sdk.LoadRewardedInterstitial();
}

void ApplovinController::ShowInterstitial() {
  engine().log().Info("Showing interstitial ad");
  engine().Guard(*this, "ShowInterstitial", [&] {
    AppLovinSdk& sdk = Sdk();
    if (sdk.HasPreloadedInterstitial()) {
      sdk.ShowInterstitial();
    } else {
      // The load serves a later call; the present request goes to ironSource and is not retried
      // here.
      sdk.PreloadInterstitial();
      AdsLoader::instance->ShowIronSourceInterstitial();
    }
  });
}

void ApplovinController::ShowRewardedInterstitial() {
  engine().Guard(*this, "ShowRewardedInterstitial", [&] {
    AppLovinSdk& sdk = Sdk();
    if (sdk.IsIncentInterstitialReady()) {
      sdk.ShowRewardedInterstitial();
    } else {
      sdk.LoadRewardedInterstitial();
      AdsLoader::instance->ShowIronSourceRewarded();
    }
  });
}

// Splits on every bar and keeps empty fields: "REWARDAPPROVEDINFO|10|coins" gives amount 10 and
// currency "coins". Fields after the third are ignored.
std::optional<ApplovinController::RewardInfo> ApplovinController::ParseReward(const std::string& message) {
  std::vector<std::string> fields;
  std::size_t from = 0;
  while (true) {
    const std::size_t bar = message.find('|', from);
    fields.push_back(message.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
    if (bar == std::string::npos) break;
    from = bar + 1;
  }
  if (fields.size() < 3) return std::nullopt;
  const std::string& text = fields[1];
  float amount = 0;
  auto [end, ec] = FloatFromChars(text.data(), text.data() + text.size(), amount);
  // The number must fill the whole field, so "10x" is refused.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return RewardInfo{amount, fields[2]};
}

void ApplovinController::onAppLovinEventReceived(const std::string& ev) {
  engine().log().Info(ev);
  // Offline, a message is logged and then dropped, even an approval.
  if (engine().platform().internetReachability() == Reachability::None) return;
  if (ev.find("REWARDAPPROVEDINFO") == std::string::npos) return;
  const auto reward = ParseReward(ev);
  if (!reward) {
    engine().log().Error("ApplovinController: reward message without an amount and a currency: " + ev);
    return;
  }
  engine().log().Info(fmt::format("Rewarded {} {}", reward->amount, reward->currency));
  // GiveReward gets neither amount nor currency; both serve only the check and the log line above.
  OnRewardedComplete::instance->GiveReward();
  Sdk().LoadRewardedInterstitial();
}

}  // namespace gy
