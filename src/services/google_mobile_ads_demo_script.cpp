/*
 * Drives AdMob's rewarded video, interstitial and banner for the game. OnStart does all the
 * set-up: it claims the instance, initialises the SDK, obtains the three ad objects, attaches the
 * handlers and only then loads. The ad pointers are null until that has run, so the public
 * operations test them first. Full-screen ads follow a show-then-request cycle with a fall-back
 * when nothing is loaded, whereas the banner is loaded once and afterwards only moved, shown,
 * hidden or destroyed.
 */
#include "services/google_mobile_ads_demo_script.h"

#include "platform/sdk/ad_services.h"
#include "platform/core/engine.h"
#include "platform/core/instance.h"
#include "services/ad_ids.h"
#include "services/ads_loader.h"
#include "services/on_rewarded_complete.h"
#include "services/sdk_handler.h"

namespace gy {

using Self = GoogleMobileAdsDemoScript;

// The seven positioned banner operations are defined in the header and differ only in the
// AdPosition they hand to MoveAndShow.
void Self::DeclareOperations(Operations<Self>& ops) {
  ops.Add("ShowInterstitial", &Self::ShowInterstitial);
  ops.Add("ShowRewardBasedVideo", &Self::ShowRewardBasedVideo);
  ops.Add("ShowBanner_Top", &Self::ShowBanner_Top);
  ops.Add("ShowBanner_TopLeft", &Self::ShowBanner_TopLeft);
  ops.Add("ShowBanner_TopRight", &Self::ShowBanner_TopRight);
  ops.Add("ShowBanner_Bottom", &Self::ShowBanner_Bottom);
  ops.Add("ShowBanner_BottomLeft", &Self::ShowBanner_BottomLeft);
  ops.Add("ShowBanner_BottomRight", &Self::ShowBanner_BottomRight);
  ops.Add("ShowBanner_Center", &Self::ShowBanner_Center);
  ops.Add("ShowBanner", &Self::ShowBanner);
  ops.Add("HideBanner", &Self::HideBanner);
  ops.Add("DestroyBanner", &Self::DestroyBanner);
}

AdMobSdk& Self::Sdk() const { return AdServices::Of(engine()).admob(); }

void Self::OnStart() {
  // A component that fails the claim keeps its null pointers. Its banner operations then do
  // nothing, and its other show operations go straight to the fall-back.
  if (!ClaimInstance(instance, *this)) return;
  // AdIds::_instance is dereferenced without a test, so it must be set before this component
  // starts.
  AdIds& ids = *AdIds::_instance;
  AdMobSdk& sdk = Sdk();
  sdk.Initialize(ids.AdmobAppId);

  // The SDK hands out a reference and this class keeps just the address; it never deletes the
  // object. The same holds for the interstitial and the banner below.
  rewardBasedVideo_ = &sdk.RewardBasedVideo();
  rewardBasedVideo_->OnAdLoaded.Add(SdkHandler(*this, "HandleRewardBasedVideoLoaded", &Self::HandleRewardBasedVideoLoaded));
  rewardBasedVideo_->OnAdFailedToLoad.Add(
      SdkHandler(*this, "HandleRewardBasedVideoFailedToLoad", &Self::HandleRewardBasedVideoFailedToLoad));
  rewardBasedVideo_->OnAdOpening.Add(SdkHandler(*this, "HandleRewardBasedVideoOpened", &Self::HandleRewardBasedVideoOpened));
  rewardBasedVideo_->OnAdStarted.Add(SdkHandler(*this, "HandleRewardBasedVideoStarted", &Self::HandleRewardBasedVideoStarted));
  rewardBasedVideo_->OnAdRewarded.Add(
      SdkHandler(*this, "HandleRewardBasedVideoRewarded", &Self::HandleRewardBasedVideoRewarded));
  rewardBasedVideo_->OnAdClosed.Add(SdkHandler(*this, "HandleRewardBasedVideoClosed", &Self::HandleRewardBasedVideoClosed));
  rewardBasedVideo_->OnAdLeavingApplication.Add(
      SdkHandler(*this, "HandleRewardBasedVideoLeftApplication", &Self::HandleRewardBasedVideoLeftApplication));

  // The interstitial gets its ad unit id once, at creation, while the rewarded video is given its
  // id with every LoadAd.
  interstitial_ = &sdk.CreateInterstitial(ids.AdmobInterstitialId);
  interstitial_->OnAdLoaded.Add(SdkHandler(*this, "HandleInterstitialLoaded", &Self::HandleInterstitialLoaded));
  interstitial_->OnAdFailedToLoad.Add(
      SdkHandler(*this, "HandleInterstitialFailedToLoad", &Self::HandleInterstitialFailedToLoad));
  interstitial_->OnAdOpening.Add(SdkHandler(*this, "HandleInterstitialOpened", &Self::HandleInterstitialOpened));
  interstitial_->OnAdClosed.Add(SdkHandler(*this, "HandleInterstitialClosed", &Self::HandleInterstitialClosed));
  interstitial_->OnAdLeavingApplication.Add(
      SdkHandler(*this, "HandleInterstitialLeftApplication", &Self::HandleInterstitialLeftApplication));

  // Bottom is only the starting position; MoveAndShow can change it later.
  bannerView_ = &sdk.CreateBanner(ids.AdmobBannerId, AdSize::Banner, AdPosition::Bottom);
  bannerView_->OnAdLoaded.Add(SdkHandler(*this, "HandleAdLoaded", &Self::HandleAdLoaded));
  bannerView_->OnAdFailedToLoad.Add(SdkHandler(*this, "HandleFailedToReceiveAd", &Self::HandleFailedToReceiveAd));
  bannerView_->OnAdOpening.Add(SdkHandler(*this, "HandleAdOpened", &Self::HandleAdOpened));
  bannerView_->OnAdClosed.Add(SdkHandler(*this, "HandleAdClosed", &Self::HandleAdClosed));
  bannerView_->OnAdLeavingApplication.Add(SdkHandler(*this, "HandleAdLeftApplication", &Self::HandleAdLeftApplication));
  // The load comes after the handlers are attached, so that its answer, loaded or failed, finds
  // them in place.
  bannerView_->LoadAd(bannerRequest_);
  // Hidden straight after the request, so that the banner stays off the screen until a show
  // operation asks for it.
  bannerView_->Hide();

  // Fills both full-screen slots in advance, so that the first show operation can find an ad
  // already loaded.
  RequestRewardBasedVideo();
  RequestInterstitial();
}

// Needs rewardBasedVideo_ to be set, as it does not test the pointer; its callers run after the
// assignment in OnStart or check for null themselves.
void Self::RequestRewardBasedVideo() {
  rewardBasedVideo_->LoadAd(rewardedRequest_, AdIds::_instance->AdmobRewardedVideoId);
}

// The same ad object and request are used for each load, so the handlers attached in OnStart go on
// serving later ads.
void Self::RequestInterstitial() { interstitial_->LoadAd(interstitialRequest_); }

void Self::ShowInterstitial() {
  if (interstitial_ != nullptr && interstitial_->IsLoaded()) {
    interstitial_->Show();
    // The next ad is requested right after Show, which is why HandleInterstitialClosed has nothing
    // to request.
    RequestInterstitial();
    return;
  }
  // The null test guards only the request. The fall-back below runs either way, so a call made
  // before OnStart still reaches AppLovin.
  if (interstitial_ != nullptr) RequestInterstitial();
  AdsLoader::instance->ShowApplovinInterstitialAd();
  engine().log().Info("Interstitial is not ready yet");
}

// Takes the same two paths as ShowInterstitial: a loaded video is shown and the next one
// requested; otherwise one is requested for later and the present call is handed on.
void Self::ShowRewardBasedVideo() {
  if (rewardBasedVideo_ != nullptr && rewardBasedVideo_->IsLoaded()) {
    rewardBasedVideo_->Show();
    RequestRewardBasedVideo();
    return;
  }
  if (rewardBasedVideo_ != nullptr) RequestRewardBasedVideo();
  AdsLoader::instance->ShowVideoNet_RewardedVideo();
  engine().log().Info("Reward based video ad is not ready yet");
}

void Self::MoveAndShow(AdPosition position) {
  if (bannerView_ == nullptr) return;
  // The position is set before Show, so that a hidden banner appears in its new place rather than
  // in the old one first.
  bannerView_->SetPosition(position);
  bannerView_->Show();
}

// Keeps the position last set: Bottom after the start, or Top if ShowBanner_Top was called before.
void Self::ShowBanner() {
  if (bannerView_ != nullptr) bannerView_->Show();
}

// The banner object is kept, so ShowBanner or a positioned variant can bring it back without
// another LoadAd.
void Self::HideBanner() {
  if (bannerView_ != nullptr) bannerView_->Hide();
}

void Self::DestroyBanner() {
  if (bannerView_ != nullptr) bannerView_->Destroy();
}

// --- events ----------------------------------------------------------------------------------

void Self::HandleAdLoaded() { engine().log().Info("HandleAdLoaded event received"); }
// The failure is only logged. The banner's LoadAd is called in OnStart alone, so this class does
// not retry it.
void Self::HandleFailedToReceiveAd(const AdFailedToLoadEventArgs& args) {
  engine().log().Info("HandleFailedToReceiveAd event received with message: " + args.Message);
}
void Self::HandleAdOpened() { engine().log().Info("HandleAdOpened event received"); }
void Self::HandleAdClosed() { engine().log().Info("HandleAdClosed event received"); }
void Self::HandleAdLeftApplication() { engine().log().Info("HandleAdLeftApplication event received"); }

void Self::HandleInterstitialLoaded() { engine().log().Info("HandleInterstitialLoaded event received"); }
// No retry starts here; the next call to ShowInterstitial finds nothing loaded and requests again.
void Self::HandleInterstitialFailedToLoad(const AdFailedToLoadEventArgs& args) {
  engine().log().Info("HandleInterstitialFailedToLoad event received with message: " + args.Message);
}
void Self::HandleInterstitialOpened() { engine().log().Info("HandleInterstitialOpened event received"); }
void Self::HandleInterstitialClosed() { engine().log().Info("HandleInterstitialClosed event received"); }
void Self::HandleInterstitialLeftApplication() {
  engine().log().Info("HandleInterstitialLeftApplication event received");
}

void Self::HandleRewardBasedVideoLoaded() { engine().log().Info("HandleRewardBasedVideoLoaded event received"); }
// As with the interstitial, the next request comes from the show operation, not from this handler.
void Self::HandleRewardBasedVideoFailedToLoad(const AdFailedToLoadEventArgs& args) {
  engine().log().Info("HandleRewardBasedVideoFailedToLoad event received with message: " + args.Message);
}
void Self::HandleRewardBasedVideoOpened() { engine().log().Info("HandleRewardBasedVideoOpened event received"); }
void Self::HandleRewardBasedVideoStarted() { engine().log().Info("HandleRewardBasedVideoStarted event received"); }
void Self::HandleRewardBasedVideoRewarded(const Reward& args) {
  engine().log().Info(fmt::format("HandleRewardBasedVideoRewarded event received for {} {}", args.Amount, args.Type));
  // The reward's amount and type go only into the log line. GiveReward takes no argument, so what
  // is paid is not taken from this event.
  OnRewardedComplete::instance->GiveReward();
}
void Self::HandleRewardBasedVideoClosed() { engine().log().Info("HandleRewardBasedVideoClosed event received"); }
void Self::HandleRewardBasedVideoLeftApplication() {
  engine().log().Info("HandleRewardBasedVideoLeftApplication event received");
}

}  // namespace gy
