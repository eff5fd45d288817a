// ApplovinController: the AppLovin adapter. At scene start it becomes the one AppLovin
// adapter, gives the SDK its key (the setting "ads.applovin.sdkKey", checked here: 86
// letters, digits, "-" or "_"), initialises it, names its own object as the receiver of the
// SDK's messages, sets the rewarded-video user name and preloads both ads.
//
// With nothing loaded its show operations ask the SDK to load and hand the request on to
// ironSource. The SDK's messages arrive in onAppLovinEventReceived; a reward approval
// ("REWARDAPPROVEDINFO|amount|currency") pays through OnRewardedComplete when online.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/sdk/applovin_sdk.h"
#include "platform/core/component.h"
#include "platform/base/ref.h"

namespace gy {

class ApplovinController : public ComponentOf<ApplovinController>, public AppLovinListener {
 public:
  static constexpr std::string_view kClassName = "ApplovinController";
  static void DeclareOperations(Operations<ApplovinController>& ops) {
    ops.Add("ShowInterstitial", &ApplovinController::ShowInterstitial);
    ops.Add("ShowRewardedInterstitial", &ApplovinController::ShowRewardedInterstitial);
  }
  static inline Ref<ApplovinController> instance;

  void OnStart() override;
  void ShowInterstitial();
  void ShowRewardedInterstitial();
  void onAppLovinEventReceived(const std::string& ev) override;

  struct RewardInfo {
    float amount;
    std::string currency;
  };
  // Fields 2 and 3 of a "|"-separated reward message; nullopt when there are fewer than
  // three fields or the amount is not a number.
  static std::optional<RewardInfo> ParseReward(const std::string& message);

 private:
  AppLovinSdk& Sdk() const;
};

}  // namespace gy
