// IronSourceSdk: the simulated ironSource SDK — initialisation with the app key, a banner,
// an interstitial that is loaded on request and a rewarded video that the SDK keeps loaded
// by itself, with the twenty events of the ironSource plugin.
//
// Shown interstitial: opened, show succeeded, closed (or show failed, closed).
// Shown rewarded video: opened, started, then ended and rewarded (placement) when watched to
// the end, or show failed; closed; then the availability changes while the next one loads.
// The error and placement objects print as short texts ("code 509: No ads to show";
// "DefaultRewardedVideo, reward 1 Coins").
#pragma once

#include <string>
#include <vector>

#include "platform/sdk/ad_unit.h"
#include "platform/sdk/sdk_event.h"

namespace gy {

class AdServices;

struct IronSourceError {
  int code = 0;
  std::string description;
  std::string ToString() const;
};

struct IronSourcePlacement {
  std::string placementName;
  std::string rewardName;
  int rewardAmount = 0;
  std::string ToString() const;
};

namespace IronSourceAdUnits {
inline constexpr const char* INTERSTITIAL = "interstitial";
inline constexpr const char* REWARDED_VIDEO = "rewardedvideo";
inline constexpr const char* BANNER = "banner";
}  // namespace IronSourceAdUnits

enum class IronSourceBannerSize { SMART, BANNER };
enum class IronSourceBannerPosition { TOP, BOTTOM };

class IronSourceSdk {
 public:
  explicit IronSourceSdk(AdServices& hub);

  // --- events (the plugin's IronSourceEvents) ---------------------------------------------------
  SdkEvent<> onBannerAdLoadedEvent;
  SdkEvent<const IronSourceError&> onBannerAdLoadFailedEvent;
  SdkEvent<> onBannerAdClickedEvent;
  SdkEvent<> onBannerAdScreenPresentedEvent;
  SdkEvent<> onBannerAdScreenDismissedEvent;
  SdkEvent<> onBannerAdLeftApplicationEvent;
  SdkEvent<> onInterstitialAdReadyEvent;
  SdkEvent<const IronSourceError&> onInterstitialAdLoadFailedEvent;
  SdkEvent<> onInterstitialAdShowSucceededEvent;
  SdkEvent<const IronSourceError&> onInterstitialAdShowFailedEvent;
  SdkEvent<> onInterstitialAdClickedEvent;
  SdkEvent<> onInterstitialAdOpenedEvent;
  SdkEvent<> onInterstitialAdClosedEvent;
  SdkEvent<> onRewardedVideoAdOpenedEvent;
  SdkEvent<> onRewardedVideoAdClosedEvent;
  SdkEvent<bool> onRewardedVideoAvailabilityChangedEvent;
  SdkEvent<> onRewardedVideoAdStartedEvent;
  SdkEvent<> onRewardedVideoAdEndedEvent;
  SdkEvent<const IronSourcePlacement&> onRewardedVideoAdRewardedEvent;
  SdkEvent<const IronSourceError&> onRewardedVideoAdShowFailedEvent;

  // --- operations -------------------------------------------------------------------------------
  // An empty app key leaves the SDK uninitialised: loads then fail with an init error.
  void init(const std::string& appKey, const std::vector<std::string>& adUnits);
  bool initialized() const { return initialized_; }
  void loadBanner(IronSourceBannerSize size, IronSourceBannerPosition position);
  void displayBanner() { banner_.Show(); }
  void hideBanner() { banner_.Hide(); }
  void destroyBanner() { banner_.Destroy(); }
  void loadInterstitial();
  bool isInterstitialReady() const { return interstitial_.IsLoaded(); }
  void showInterstitial();
  bool isRewardedVideoAvailable() const { return rewarded_.IsLoaded(); }
  void showRewardedVideo();
  void onApplicationPause(bool paused) { paused_ = paused; }
  bool appPaused() const { return paused_; }

 private:
  void ReportAvailability(bool available);

  AdServices& hub_;
  bool initialized_ = false;
  bool paused_ = false;
  int reported_availability_ = -1;  // -1: never reported
  SimulatedAdUnit interstitial_;
  SimulatedAdUnit rewarded_;
  SimulatedAdUnit banner_;
};

}  // namespace gy
