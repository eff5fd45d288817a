/*
 * Translates the callbacks of three simulated ad units into the plugin's events, and the plugin's
 * calls into Load and Show on those units. The constructor wires the callbacks; init must succeed
 * before a banner or an interstitial can be loaded. Results come back through the events, and
 * refusals noticed in the call itself are sent through hub_.Deliver.
 */
#include "platform/sdk/ironsource_sdk.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/sdk/ad_services.h"
#include "platform/core/engine.h"

namespace gy {

namespace {
const IronSourceError kNoFill{509, "No ads to show"};
const IronSourceError kNotInitialized{508, "Init failure: the SDK is not initialized"};
const IronSourceError kShowFailed{520, "Show failed"};
const IronSourceError kNotReady{509, "Show failed: no ad is ready"};
}  // namespace

std::string IronSourceError::ToString() const { return fmt::format("code {}: {}", code, description); }

std::string IronSourcePlacement::ToString() const {
  return fmt::format("{}, reward {} {}", placementName, rewardAmount, rewardName);
}

IronSourceSdk::IronSourceSdk(AdServices& hub)
    : hub_(hub),
      interstitial_(hub, "ironsource", AdKind::Interstitial),
      rewarded_(hub, "ironsource", AdKind::Rewarded),
      banner_(hub, "ironsource", AdKind::Banner) {
  // These callbacks capture this, so the object must stay at one address for as long as its units
  // can call back.
  interstitial_.on.loaded = [this] { onInterstitialAdReadyEvent.Emit(); };
  interstitial_.on.loadFailed = [this](const std::string&) { onInterstitialAdLoadFailedEvent.Emit(kNoFill); };
  interstitial_.on.opened = [this] {
    onInterstitialAdOpenedEvent.Emit();
    onInterstitialAdShowSucceededEvent.Emit();
  };
  interstitial_.on.ended = [this](AdEnd end) {
    // Other endings raise nothing here; the game learns of them from the closed event.
    if (end == AdEnd::Failed) onInterstitialAdShowFailedEvent.Emit(kShowFailed);
  };
  interstitial_.on.closed = [this] { onInterstitialAdClosedEvent.Emit(); };

  // The rewarded video is kept loaded by the SDK itself once it is initialised.
  rewarded_.autoReload = true;
  rewarded_.on.loaded = [this] { ReportAvailability(true); };
  rewarded_.on.loadFailed = [this](const std::string&) { ReportAvailability(false); };
  rewarded_.on.expired = [this] { ReportAvailability(false); };
  rewarded_.on.opened = [this] { onRewardedVideoAdOpenedEvent.Emit(); };
  rewarded_.on.started = [this] { onRewardedVideoAdStartedEvent.Emit(); };
  rewarded_.on.ended = [this](AdEnd end) {
    // The reward depends on this one ending. An ad that ends in some other way than finished or
    // failed gives neither event, so closed alone must not be taken as a reward.
    if (end == AdEnd::Finished) {
      onRewardedVideoAdEndedEvent.Emit();
      onRewardedVideoAdRewardedEvent.Emit(IronSourcePlacement{"DefaultRewardedVideo", "Coins", 1});
    } else if (end == AdEnd::Failed) {
      onRewardedVideoAdShowFailedEvent.Emit(kShowFailed);
    }
  };
  rewarded_.on.closed = [this] {
    onRewardedVideoAdClosedEvent.Emit();
    // The shown video is used up. Reporting this after the closed event lets the next load
    // announce availability as a change.
    ReportAvailability(false);
  };

  banner_.on.loaded = [this] { onBannerAdLoadedEvent.Emit(); };
  banner_.on.loadFailed = [this](const std::string&) { onBannerAdLoadFailedEvent.Emit(kNoFill); };
}

// Raises the event only on a change, so two failed loads in a row are reported once. The starting
// value -1 matches neither state, so even a first false gets through. The new state is stored
// before Emit, so a handler that leads back here compares against it.
void IronSourceSdk::ReportAvailability(bool available) {
  const int now = available ? 1 : 0;
  if (reported_availability_ == now) return;
  reported_availability_ = now;
  onRewardedVideoAvailabilityChangedEvent.Emit(available);
}

void IronSourceSdk::init(const std::string& appKey, const std::vector<std::string>& adUnits) {
  if (!hub_.supported()) return;
  if (appKey.empty()) {
    hub_.engine().log().Warning("ironSource: no app key is configured; the SDK stays uninitialized");
    return;
  }
  initialized_ = true;
  rewarded_.id = IronSourceAdUnits::REWARDED_VIDEO;
  // Only the rewarded unit starts loading here, and only when it is listed; an interstitial waits
  // for loadInterstitial.
  if (std::find(adUnits.begin(), adUnits.end(), IronSourceAdUnits::REWARDED_VIDEO) != adUnits.end()) rewarded_.Load();
}

void IronSourceSdk::loadBanner(IronSourceBannerSize, IronSourceBannerPosition position) {
  // Set ahead of Load and Show, and kept even when the call is turned down below.
  banner_.bannerPosition = position == IronSourceBannerPosition::TOP ? "top" : "bottom";
  if (!hub_.supported()) return;
  if (!initialized_) {
    hub_.Deliver([this] { onBannerAdLoadFailedEvent.Emit(kNotInitialized); });
    return;
  }
  banner_.Load();
  banner_.Show();  // an ironSource banner is displayed as soon as it has loaded
}

void IronSourceSdk::loadInterstitial() {
  if (!hub_.supported()) return;
  if (!initialized_) {
    hub_.Deliver([this] { onInterstitialAdLoadFailedEvent.Emit(kNotInitialized); });
    return;
  }
  interstitial_.Load();
}

void IronSourceSdk::showInterstitial() {
  // There is no check of initialized_ here: if Show refuses before init, the game gets the
  // not-ready error, not the init one.
  if (hub_.supported() && !interstitial_.Show()) hub_.Deliver([this] { onInterstitialAdShowFailedEvent.Emit(kNotReady); });
}

void IronSourceSdk::showRewardedVideo() {
  if (hub_.supported() && !rewarded_.Show()) hub_.Deliver([this] { onRewardedVideoAdShowFailedEvent.Emit(kNotReady); });
}

}  // namespace gy
