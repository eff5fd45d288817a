// FilesAdsManager: the ironSource adapter. When created it becomes the one ironSource
// adapter; at scene start it initialises the SDK with AdIds' app key for interstitials and
// rewarded videos, requests a smart banner at the bottom and loads an interstitial.
//
// Its twenty event handlers are subscribed exactly while it is enabled; each writes one log
// line ("FilesAdsManager --> Callback: Name()", the banner handlers other than the loaded
// one "BriskoAdsManager --> ..."), with the SDK's error or placement appended where the event
// carries one. A rewarded video watched to the end pays through OnRewardedComplete. It is
// the end of both fall-back chains: a rewarded request with nothing available logs and, for
// a free-cash request, tells the player "Sorry! No Video Available.".
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/sdk/ironsource_sdk.h"
#include "platform/core/component.h"
#include "platform/base/ref.h"

namespace gy {

class FilesAdsManager : public ComponentOf<FilesAdsManager> {
 public:
  static constexpr std::string_view kClassName = "FilesAdsManager";
  static void DeclareOperations(Operations<FilesAdsManager>& ops);
  static inline Ref<FilesAdsManager> instance;

  bool _isBannerAvailable = false;

  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnAppPause(bool paused) override;

  void showInterstitialAd();
  void showRewardedVideoAd();
  void showBannerAd();
  void hideBannerAd();
  void destroyBannerAd();

  // --- SDK events ----------------------------------------------------------------------------
  void BannerAdLoadedEvent();
  void BannerAdLoadFailedEvent(const IronSourceError& error);
  void BannerAdClickedEvent();
  void BannerAdScreenPresentedEvent();
  void BannerAdScreenDismissedEvent();
  void BannerAdLeftApplicationEvent();
  void InterstitialAdReadyEvent();
  void InterstitialAdLoadFailedEvent(const IronSourceError& error);
  void InterstitialAdShowSucceededEvent();
  void InterstitialAdShowFailedEvent(const IronSourceError& error);
  void InterstitialAdClickedEvent();
  void InterstitialAdOpenedEvent();
  void InterstitialAdClosedEvent();
  void RewardedVideoAdOpenedEvent();
  void RewardedVideoAdClosedEvent();
  void RewardedVideoAvailabilityChangedEvent(bool available);
  void RewardedVideoAdStartedEvent();
  void RewardedVideoAdEndedEvent();
  void RewardedVideoAdRewardedEvent(const IronSourcePlacement& placement);
  void RewardedVideoAdShowFailedEvent(const IronSourceError& error);

  std::size_t subscriptionCount() const { return unsubscribe_.size(); }

 private:
  IronSourceSdk& Sdk() const;
  void Callback(std::string_view prefix, std::string_view handler, std::string_view suffix = {});
  template <class... A>
  void Subscribe(SdkEvent<A...>& event, const char* name, void (FilesAdsManager::*handler)(A...));

  std::vector<std::function<void()>> unsubscribe_;
};

}  // namespace gy
