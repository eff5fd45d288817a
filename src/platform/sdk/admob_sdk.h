// AdMobSdk: the simulated AdMob SDK — initialisation with the app id, the rewarded-video
// object, an interstitial and a banner, with the events the AdMob plugin raises.
//
// Events are delivered on the main thread: a load reports OnAdLoaded or OnAdFailedToLoad;
// a shown rewarded video reports OnAdOpening, OnAdStarted, then OnAdRewarded if it was
// watched to the end, then OnAdClosed; an interstitial reports OnAdOpening and OnAdClosed.
#pragma once

#include <memory>
#include <string>

#include "platform/sdk/ad_unit.h"
#include "platform/sdk/sdk_event.h"

namespace gy {

class AdServices;

struct AdRequest {};  // a plain request: no targeting, no extras

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
const char* AdPositionName(AdPosition p);  // "top", "bottom", "top-left", ..., "center"

enum class AdSize { Banner, SmartBanner };

struct AdFailedToLoadEventArgs {
  std::string Message;
};

struct Reward {
  std::string Type;
  double Amount = 0;
};

// The events and the slot every AdMob ad has.
class AdMobAd {
 public:
  SdkEvent<> OnAdLoaded;
  SdkEvent<const AdFailedToLoadEventArgs&> OnAdFailedToLoad;
  SdkEvent<> OnAdOpening;
  SdkEvent<> OnAdClosed;
  SdkEvent<> OnAdLeavingApplication;

  SimulatedAdUnit& unit() { return unit_; }

 protected:
  AdMobAd(AdServices& hub, AdKind kind, bool& initialized);
  // Loads, or before initialisation reports a failed load, as the SDK does.
  void Load();

  SimulatedAdUnit unit_;
  bool& initialized_;
};

class RewardBasedVideoAd : public AdMobAd {
 public:
  RewardBasedVideoAd(AdServices& hub, bool& initialized);
  SdkEvent<> OnAdStarted;
  SdkEvent<const Reward&> OnAdRewarded;

  void LoadAd(const AdRequest& request, const std::string& adUnitId);
  bool IsLoaded() const { return unit_.IsLoaded(); }
  void Show() { unit_.Show(); }
};

class InterstitialAd : public AdMobAd {
 public:
  InterstitialAd(AdServices& hub, bool& initialized) : AdMobAd(hub, AdKind::Interstitial, initialized) {}
  void LoadAd(const AdRequest&) { Load(); }
  bool IsLoaded() const { return unit_.IsLoaded(); }
  void Show() { unit_.Show(); }
};

class BannerView : public AdMobAd {
 public:
  BannerView(AdServices& hub, bool& initialized) : AdMobAd(hub, AdKind::Banner, initialized) {}
  void LoadAd(const AdRequest&) { Load(); }
  void Show() { unit_.Show(); }
  void Hide() { unit_.Hide(); }
  void SetPosition(AdPosition position) { unit_.bannerPosition = AdPositionName(position); }
  void Destroy() { unit_.Destroy(); }
};

class AdMobSdk {
 public:
  explicit AdMobSdk(AdServices& hub);
  // An empty app id leaves the SDK uninitialised: every load then fails.
  void Initialize(const std::string& appId);
  bool initialized() const { return initialized_; }
  RewardBasedVideoAd& RewardBasedVideo() { return rewarded_; }
  // The simulated SDK has one interstitial and one banner slot; creating one again reuses it.
  InterstitialAd& CreateInterstitial(const std::string& adUnitId);
  BannerView& CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position);

 private:
  AdServices& hub_;
  bool initialized_ = false;
  RewardBasedVideoAd rewarded_;
  InterstitialAd interstitial_;
  BannerView banner_;
};

}  // namespace gy
