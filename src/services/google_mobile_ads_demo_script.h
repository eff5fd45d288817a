// GoogleMobileAdsDemoScript: the AdMob adapter. At scene start it becomes the one AdMob
// adapter, initialises the SDK with the ids of AdIds, subscribes to the rewarded video's,
// the interstitial's and the banner's events, loads the banner at the bottom and hides it,
// and requests a rewarded video and an interstitial.
//
// Its show operations show what is loaded and request the next ad; with nothing loaded they
// request one and hand the request on to the next network of the fall-back chain
// (interstitial: AppLovin; rewarded: the VideoNet rewarded video). The banner operations
// move and show, hide or destroy the one AdMob banner. Every event writes one log line; the
// rewarded event also pays through OnRewardedComplete.
#pragma once

#include <string_view>

#include "platform/sdk/admob_sdk.h"
#include "platform/core/component.h"
#include "platform/base/ref.h"

namespace gy {

class GoogleMobileAdsDemoScript : public ComponentOf<GoogleMobileAdsDemoScript> {
 public:
  static constexpr std::string_view kClassName = "GoogleMobileAdsDemoScript";
  static void DeclareOperations(Operations<GoogleMobileAdsDemoScript>& ops);
  static inline Ref<GoogleMobileAdsDemoScript> instance;

  void OnStart() override;

  void ShowInterstitial();
  void ShowRewardBasedVideo();
  void ShowBanner_Top() { MoveAndShow(AdPosition::Top); }
  void ShowBanner_TopLeft() { MoveAndShow(AdPosition::TopLeft); }
  void ShowBanner_TopRight() { MoveAndShow(AdPosition::TopRight); }
  void ShowBanner_Bottom() { MoveAndShow(AdPosition::Bottom); }
  void ShowBanner_BottomLeft() { MoveAndShow(AdPosition::BottomLeft); }
  void ShowBanner_BottomRight() { MoveAndShow(AdPosition::BottomRight); }
  void ShowBanner_Center() { MoveAndShow(AdPosition::Center); }
  void ShowBanner();
  void HideBanner();
  void DestroyBanner();

  // --- SDK events ----------------------------------------------------------------------------
  void HandleAdLoaded();
  void HandleFailedToReceiveAd(const AdFailedToLoadEventArgs& args);
  void HandleAdOpened();
  void HandleAdClosed();
  void HandleAdLeftApplication();
  void HandleInterstitialLoaded();
  void HandleInterstitialFailedToLoad(const AdFailedToLoadEventArgs& args);
  void HandleInterstitialOpened();
  void HandleInterstitialClosed();
  void HandleInterstitialLeftApplication();
  void HandleRewardBasedVideoLoaded();
  void HandleRewardBasedVideoFailedToLoad(const AdFailedToLoadEventArgs& args);
  void HandleRewardBasedVideoOpened();
  void HandleRewardBasedVideoStarted();
  void HandleRewardBasedVideoRewarded(const Reward& args);
  void HandleRewardBasedVideoClosed();
  void HandleRewardBasedVideoLeftApplication();

 private:
  void MoveAndShow(AdPosition position);
  void RequestRewardBasedVideo();
  void RequestInterstitial();
  AdMobSdk& Sdk() const;

  AdRequest rewardedRequest_;
  AdRequest interstitialRequest_;
  AdRequest bannerRequest_;
  RewardBasedVideoAd* rewardBasedVideo_ = nullptr;
  InterstitialAd* interstitial_ = nullptr;
  BannerView* bannerView_ = nullptr;
};

}  // namespace gy
