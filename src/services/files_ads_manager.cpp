/*
 * Connects the game's ad requests to the ironSource SDK and turns the SDK's events into log lines,
 * state changes and rewards. OnCreate claims the shared instance, and OnStart and OnEnable compare
 * themselves with it, so a duplicate neither initialises the SDK nor subscribes. Each subscription
 * leaves an undo function in unsubscribe_, which OnDisable runs. The banner flag links the two
 * directions: the loaded event sets it, destroyBannerAd clears it, and showBannerAd reads it to
 * choose between displaying and loading.
 */
#include "services/files_ads_manager.h"

#include "core/pref_keys.h"
#include "platform/sdk/ad_services.h"
#include "platform/core/engine.h"
#include "platform/core/instance.h"
#include "services/ad_ids.h"
#include "services/ads_loader.h"
#include "services/on_rewarded_complete.h"
#include "services/sdk_handler.h"

namespace gy {

using Self = FilesAdsManager;

namespace {
constexpr std::string_view kOwn = "FilesAdsManager";
constexpr std::string_view kBanner = "BriskoAdsManager";
}  // namespace

// The registered names are plain strings, so renaming a method does not change the name it is
// registered under; the two have to be kept in step by hand.
void Self::DeclareOperations(Operations<Self>& ops) {
  ops.Add("showInterstitialAd", &Self::showInterstitialAd);
  ops.Add("showRewardedVideoAd", &Self::showRewardedVideoAd);
  ops.Add("showBannerAd", &Self::showBannerAd);
  ops.Add("hideBannerAd", &Self::hideBannerAd);
  ops.Add("destroyBannerAd", &Self::destroyBannerAd);
}

IronSourceSdk& Self::Sdk() const { return AdServices::Of(engine()).ironSource(); }

// The claim has to come before OnEnable and OnStart, as both do nothing unless instance already
// points at this component.
void Self::OnCreate() { ClaimInstance(instance, *this); }

void Self::OnStart() {
  if (instance.get() != this) return;  // a duplicate on its way out
  IronSourceSdk& sdk = Sdk();
  // Only interstitials and rewarded videos are named here; the banner is asked for separately by
  // the next call. No rewarded video is loaded explicitly: showRewardedVideoAd just asks the SDK
  // whether one is available.
  sdk.init(AdIds::_instance->IronSourceAdId, {IronSourceAdUnits::INTERSTITIAL, IronSourceAdUnits::REWARDED_VIDEO});
  // This is a request, not a result: _isBannerAvailable stays false until BannerAdLoadedEvent
  // arrives.
  sdk.loadBanner(IronSourceBannerSize::SMART, IronSourceBannerPosition::BOTTOM);
  sdk.loadInterstitial();
}

// The argument types A are deduced from both the event and the handler, so a pair whose signatures
// differ does not compile. For a load-failed event, for instance, A is const IronSourceError& on
// both sides.
template <class... A>
void Self::Subscribe(SdkEvent<A...>& event, const char* name, void (Self::*handler)(A...)) {
  const int id = event.Add(SdkHandler(*this, name, handler));
  // The id is copied because it is a local, while the event is held by reference, so the SDK's
  // event object must outlive this entry in the list.
  unsubscribe_.push_back([&event, id] { event.Remove(id); });
}

void Self::OnEnable() {
  // A non-empty list means the handlers are already attached. Without this test a second enable
  // would attach them again, and one watched video could then call GiveReward twice.
  if (instance.get() != this || !unsubscribe_.empty()) return;
  IronSourceSdk& s = Sdk();
  Subscribe(s.onBannerAdLoadedEvent, "BannerAdLoadedEvent", &Self::BannerAdLoadedEvent);
  Subscribe(s.onBannerAdLoadFailedEvent, "BannerAdLoadFailedEvent", &Self::BannerAdLoadFailedEvent);
  Subscribe(s.onBannerAdClickedEvent, "BannerAdClickedEvent", &Self::BannerAdClickedEvent);
  Subscribe(s.onBannerAdScreenPresentedEvent, "BannerAdScreenPresentedEvent", &Self::BannerAdScreenPresentedEvent);
  Subscribe(s.onBannerAdScreenDismissedEvent, "BannerAdScreenDismissedEvent", &Self::BannerAdScreenDismissedEvent);
  Subscribe(s.onBannerAdLeftApplicationEvent, "BannerAdLeftApplicationEvent", &Self::BannerAdLeftApplicationEvent);
  Subscribe(s.onInterstitialAdReadyEvent, "InterstitialAdReadyEvent", &Self::InterstitialAdReadyEvent);
  Subscribe(s.onInterstitialAdLoadFailedEvent, "InterstitialAdLoadFailedEvent", &Self::InterstitialAdLoadFailedEvent);
  Subscribe(s.onInterstitialAdShowSucceededEvent, "InterstitialAdShowSucceededEvent",
            &Self::InterstitialAdShowSucceededEvent);
  Subscribe(s.onInterstitialAdShowFailedEvent, "InterstitialAdShowFailedEvent", &Self::InterstitialAdShowFailedEvent);
  Subscribe(s.onInterstitialAdClickedEvent, "InterstitialAdClickedEvent", &Self::InterstitialAdClickedEvent);
  Subscribe(s.onInterstitialAdOpenedEvent, "InterstitialAdOpenedEvent", &Self::InterstitialAdOpenedEvent);
  Subscribe(s.onInterstitialAdClosedEvent, "InterstitialAdClosedEvent", &Self::InterstitialAdClosedEvent);
  Subscribe(s.onRewardedVideoAdOpenedEvent, "RewardedVideoAdOpenedEvent", &Self::RewardedVideoAdOpenedEvent);
  Subscribe(s.onRewardedVideoAdClosedEvent, "RewardedVideoAdClosedEvent", &Self::RewardedVideoAdClosedEvent);
  Subscribe(s.onRewardedVideoAvailabilityChangedEvent, "RewardedVideoAvailabilityChangedEvent",
            &Self::RewardedVideoAvailabilityChangedEvent);
  Subscribe(s.onRewardedVideoAdStartedEvent, "RewardedVideoAdStartedEvent", &Self::RewardedVideoAdStartedEvent);
  Subscribe(s.onRewardedVideoAdEndedEvent, "RewardedVideoAdEndedEvent", &Self::RewardedVideoAdEndedEvent);
  Subscribe(s.onRewardedVideoAdRewardedEvent, "RewardedVideoAdRewardedEvent", &Self::RewardedVideoAdRewardedEvent);
  Subscribe(s.onRewardedVideoAdShowFailedEvent, "RewardedVideoAdShowFailedEvent", &Self::RewardedVideoAdShowFailedEvent);
}

// Clearing the list after the undo functions have run is what lets the next OnEnable subscribe
// again. For a duplicate the list is empty and nothing happens.
void Self::OnDisable() {
  for (auto& unsubscribe : unsubscribe_) unsubscribe();
  unsubscribe_.clear();
}

// The flag is passed on unchanged, so the SDK is told of the resume (false) as well as the pause
// (true).
void Self::OnAppPause(bool paused) { Sdk().onApplicationPause(paused); }

// --- show operations ----------------------------------------------------------------------------

void Self::showInterstitialAd() {
  IronSourceSdk& sdk = Sdk();
  if (sdk.isInterstitialReady()) {
    // No load follows here; InterstitialAdClosedEvent asks for the next interstitial once this one
    // is closed.
    sdk.showInterstitial();
  } else {
    // This load serves a later call. The present request does not wait for it and goes straight on
    // to AdsLoader.
    sdk.loadInterstitial();
    AdsLoader::instance->ShowVideoNet_VideoAd();
  }
}

void Self::showRewardedVideoAd() {
  IronSourceSdk& sdk = Sdk();
  if (sdk.isRewardedVideoAvailable()) {
    sdk.showRewardedVideo();
    return;
  }
  // The end of the rewarded chain: nothing else is tried.
  engine().log().Info("FilesAdsManager --> showRewardedVideoAdBrisko() no rewarded available");
  // Only the exact text "Yes" brings up the toast; with any other stored value the log line is all
  // that happens.
  if (keys::IsFreeCash.Read(engine().prefs()) == "Yes") {
    engine().platform().ShowToast("Sorry! No Video Available.", engine().clock().unscaledSeconds);
  }
}

void Self::showBannerAd() {
  IronSourceSdk& sdk = Sdk();
  // While the flag is false the call only requests a banner, and displayBanner is not reached on
  // that path.
  if (_isBannerAvailable) {
    sdk.displayBanner();
  } else {
    sdk.loadBanner(IronSourceBannerSize::SMART, IronSourceBannerPosition::BOTTOM);
  }
}

// Hiding leaves _isBannerAvailable as it is, so a loaded banner can be displayed again without a
// new load.
void Self::hideBannerAd() { Sdk().hideBanner(); }

void Self::destroyBannerAd() {
  Sdk().destroyBanner();
  // With the flag cleared, the next showBannerAd loads a new banner instead of trying to display
  // the destroyed one.
  _isBannerAvailable = false;
}

// --- events ------------------------------------------------------------------------------------

void Self::Callback(std::string_view prefix, std::string_view handler, std::string_view suffix) {
  // The suffix brings its own leading space, as nothing is put between it and the brackets. With
  // kOwn, "RewardedVideoAdClosedEvent" and no suffix the line reads "FilesAdsManager --> Callback:
  // RewardedVideoAdClosedEvent()".
  engine().log().Info(fmt::format("{} --> Callback: {}(){}", prefix, handler, suffix));
}

void Self::BannerAdLoadedEvent() {
  Callback(kOwn, "BannerAdLoadedEvent");
  _isBannerAvailable = true;
}
// A failed load does not touch _isBannerAvailable, so a banner that loaded earlier still counts as
// available.
void Self::BannerAdLoadFailedEvent(const IronSourceError& error) {
  Callback(kBanner, "BannerAdLoadFailedEvent", " error: " + error.ToString());
}
void Self::BannerAdClickedEvent() { Callback(kBanner, "BannerAdClickedEvent"); }
void Self::BannerAdScreenPresentedEvent() { Callback(kBanner, "BannerAdScreenPresentedEvent"); }
void Self::BannerAdScreenDismissedEvent() { Callback(kBanner, "BannerAdScreenDismissedEvent"); }
void Self::BannerAdLeftApplicationEvent() { Callback(kBanner, "BannerAdLeftApplicationEvent"); }
void Self::InterstitialAdReadyEvent() { Callback(kOwn, "InterstitialAdReadyEvent"); }
// The error is left out of the log line, and no retry starts here; the next load comes from
// showInterstitialAd.
void Self::InterstitialAdLoadFailedEvent(const IronSourceError&) { Callback(kOwn, "InterstitialAdLoadFailedEvent"); }
void Self::InterstitialAdShowSucceededEvent() { Callback(kOwn, "InterstitialAdShowSucceededEvent"); }
void Self::InterstitialAdShowFailedEvent(const IronSourceError& error) {
  Callback(kOwn, "InterstitialAdShowFailedEvent", " error: " + error.ToString());
}
void Self::InterstitialAdClickedEvent() { Callback(kOwn, "InterstitialAdClickedEvent"); }
void Self::InterstitialAdOpenedEvent() { Callback(kOwn, "InterstitialAdOpenedEvent"); }
void Self::InterstitialAdClosedEvent() {
  Callback(kOwn, "InterstitialAdClosedEvent");
  // Loads the next interstitial as soon as the last is closed, so that a later showInterstitialAd
  // can find one ready.
  Sdk().loadInterstitial();
}
void Self::RewardedVideoAdOpenedEvent() { Callback(kOwn, "RewardedVideoAdOpenedEvent"); }
void Self::RewardedVideoAdClosedEvent() { Callback(kOwn, "RewardedVideoAdClosedEvent"); }
// The new availability is only logged, not stored, because showRewardedVideoAd asks the SDK afresh
// on each call.
void Self::RewardedVideoAvailabilityChangedEvent(bool available) {
  Callback(kOwn, "RewardedVideoAvailabilityChangedEvent", std::string(" available:") + (available ? "True" : "False"));
}
void Self::RewardedVideoAdStartedEvent() { Callback(kOwn, "RewardedVideoAdStartedEvent"); }
void Self::RewardedVideoAdEndedEvent() { Callback(kOwn, "RewardedVideoAdEndedEvent"); }
void Self::RewardedVideoAdRewardedEvent(const IronSourcePlacement& placement) {
  Callback(kOwn, "RewardedVideoAdRewardedEvent", " placement: " + placement.ToString());
  // This is the one handler here that pays. The ended and closed events only log, so closing a
  // video earns nothing by itself.
  OnRewardedComplete::instance->GiveReward();
}
void Self::RewardedVideoAdShowFailedEvent(const IronSourceError& error) {
  Callback(kOwn, "RewardedVideoAdShowFailedEvent", " error: " + error.ToString());
}

}  // namespace gy
