/*
 * Turns the events of simulated ad units into the events of a rewarded video, an interstitial and
 * a banner. Each ad installs callbacks on its unit while it is constructed, and its LoadAd starts
 * the unit that later fires them. AdMobSdk passes its initialised flag to the ads by reference,
 * and Initialize has to set it before a load can reach a unit.
 */
#include "platform/ads/admob_sdk.h"

#include "platform/ads/ad_services.h"
#include "platform/engine.h"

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
  // A value outside the enumerators falls through to here, so the result is never null.
  return "bottom";
}

namespace {

constexpr const char* kNotInitialized = "Internal error: the SDK is not initialized";

// The load results every AdMob ad reports the same way.
template <class Ad>
void WireLoad(SimulatedAdUnit& unit, Ad& ad) {
  // The callbacks hold a reference to the ad, so it must stay at the same address for as long as
  // its unit can fire.
  unit.on.loaded = [&ad] { ad.OnAdLoaded.Emit(); };
  unit.on.loadFailed = [&ad](const std::string& reason) { ad.OnAdFailedToLoad.Emit(AdFailedToLoadEventArgs{reason}); };
}

// A load before initialisation fails the way the SDK reports it: as a failed load.
template <class Ad>
void LoadOrFail(SimulatedAdUnit& unit, Ad& ad, bool initialized) {
  // Without hub support a load ends silently: neither the loaded nor the failed event follows.
  if (!unit.hub().supported()) return;
  if (initialized) {
    unit.Load();
    return;
  }
  unit.hub().Deliver([&ad] { ad.OnAdFailedToLoad.Emit(AdFailedToLoadEventArgs{kNotInitialized}); });
}

}  // namespace

RewardBasedVideoAd::RewardBasedVideoAd(AdServices& hub, bool& initialized)
    : unit_(hub, "admob", AdKind::Rewarded), initialized_(initialized) {
  WireLoad(unit_, *this);
  unit_.on.opened = [this] { OnAdOpening.Emit(); };
  unit_.on.started = [this] { OnAdStarted.Emit(); };
  unit_.on.ended = [this](AdEnd end) {
    // Any end other than Finished grants nothing.
    if (end == AdEnd::Finished) OnAdRewarded.Emit(Reward{"Coins", 1});
  };
  unit_.on.closed = [this] { OnAdClosed.Emit(); };
}

void RewardBasedVideoAd::LoadAd(const AdRequest&, const std::string& adUnitId) {
  unit_.id = adUnitId;
  LoadOrFail(unit_, *this, initialized_);
}

InterstitialAd::InterstitialAd(AdServices& hub, bool& initialized)
    : unit_(hub, "admob", AdKind::Interstitial), initialized_(initialized) {
  WireLoad(unit_, *this);
  unit_.on.opened = [this] { OnAdOpening.Emit(); };
  unit_.on.closed = [this] { OnAdClosed.Emit(); };
}

void InterstitialAd::LoadAd(const AdRequest&) {
  LoadOrFail(unit_, *this, initialized_);
}

BannerView::BannerView(AdServices& hub, bool& initialized)
    : unit_(hub, "admob", AdKind::Banner), initialized_(initialized) {
  WireLoad(unit_, *this);
}

void BannerView::LoadAd(const AdRequest&) {
  LoadOrFail(unit_, *this, initialized_);
}

AdMobSdk::AdMobSdk(AdServices& hub)
    : hub_(hub), rewarded_(hub, initialized_), interstitial_(hub, initialized_), banner_(hub, initialized_) {}

void AdMobSdk::Initialize(const std::string& appId) {
  if (!hub_.supported()) return;
  // An empty id leaves the flag as it was, so it does not undo an earlier successful call.
  if (appId.empty()) {
    hub_.engine().log().Warning("AdMob: no app id is configured; the SDK stays uninitialized");
    return;
  }
  initialized_ = true;
}

InterstitialAd& AdMobSdk::CreateInterstitial(const std::string& adUnitId) {
  // Every call returns the same ad under a new id, so references from earlier calls see the change
  // too.
  interstitial_.unit().id = adUnitId;
  return interstitial_;
}

BannerView& AdMobSdk::CreateBanner(const std::string& adUnitId, AdSize, AdPosition position) {
  banner_.unit().id = adUnitId;
  banner_.SetPosition(position);
  return banner_;
}

}  // namespace gy
