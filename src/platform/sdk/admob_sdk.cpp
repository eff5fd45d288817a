/*
 * Turns the callbacks of simulated ad slots into the events that game code subscribes to. AdMobSdk
 * owns one rewarded, one interstitial and one banner object, and all three hold a reference to its
 * single initialized_ flag, so one successful Initialize opens loading for them together. A load
 * passes through AdMobAd::Load, which either hands it to the slot or reports a failure through the
 * hub.
 */
#include "platform/sdk/admob_sdk.h"

#include "platform/sdk/ad_services.h"
#include "platform/core/engine.h"

namespace gy {

const char* AdPositionName(AdPosition p) {
  switch (p) {
    case AdPosition::Top: return "top";
    case AdPosition::Bottom: return "bottom";
    case AdPosition::TopLeft: return "top-left";
    case AdPosition::TopRight: return "top-right";
    case AdPosition::BottomLeft: return "bottom-left";
    case AdPosition::BottomRight: return "bottom-right";
    case AdPosition::Center: return "center";
  }
  return "bottom";
}

AdMobAd::AdMobAd(AdServices& hub, AdKind kind, bool& initialized)
    : unit_(hub, "admob", kind), initialized_(initialized) {
  // The handlers capture this, so the object must stay at its address for as long as the unit can
  // call them.
  unit_.on.loaded = [this] { OnAdLoaded.Emit(); };
  unit_.on.loadFailed = [this](const std::string& reason) { OnAdFailedToLoad.Emit(AdFailedToLoadEventArgs{reason}); };
  unit_.on.opened = [this] { OnAdOpening.Emit(); };
  unit_.on.closed = [this] { OnAdClosed.Emit(); };
}

void AdMobAd::Load() {
  if (!unit_.hub().supported()) return;
  if (initialized_) {
    unit_.Load();
    return;
  }
  unit_.hub().Deliver([this] { OnAdFailedToLoad.Emit(AdFailedToLoadEventArgs{"Internal error: the SDK is not initialized"}); });
}

RewardBasedVideoAd::RewardBasedVideoAd(AdServices& hub, bool& initialized)
    : AdMobAd(hub, AdKind::Rewarded, initialized) {
  unit_.on.started = [this] { OnAdStarted.Emit(); };
  unit_.on.ended = [this](AdEnd end) {
    // Any other way of ending emits no reward event.
    if (end == AdEnd::Finished) OnAdRewarded.Emit(Reward{"Coins", 1});
  };
}

void RewardBasedVideoAd::LoadAd(const AdRequest&, const std::string& adUnitId) {
  unit_.id = adUnitId;
  Load();
}

AdMobSdk::AdMobSdk(AdServices& hub)
    : hub_(hub), rewarded_(hub, initialized_), interstitial_(hub, initialized_), banner_(hub, initialized_) {}

void AdMobSdk::Initialize(const std::string& appId) {
  if (!hub_.supported()) return;
  if (appId.empty()) {
    hub_.engine().log().Warning("AdMob: no app id is configured; the SDK stays uninitialized");
    return;
  }
  initialized_ = true;
}

InterstitialAd& AdMobSdk::CreateInterstitial(const std::string& adUnitId) {
  interstitial_.unit().id = adUnitId;
  return interstitial_;
}

BannerView& AdMobSdk::CreateBanner(const std::string& adUnitId, AdSize, AdPosition position) {
  banner_.unit().id = adUnitId;
  // References returned by earlier calls name this same banner, so its id and position change for
  // them too.
  banner_.SetPosition(position);
  return banner_;
}

}  // namespace gy
