/*
 * Carries a zone name from the static ShowAd through the current helper to the SDK, and the SDK's
 * verdict back to the reward dispatcher. The shared isNative flag links the two ends, because the
 * verdict arrives without its zone: ShowAd sets it and HandleShowResult reads it. Initialisation
 * runs apart from this, in OnStart.
 */
#include "services/videonet_ads_helper.h"

#include "platform/sdk/ad_services.h"
#include "platform/core/engine.h"
#include "services/ad_ids.h"
#include "services/ads_loader.h"
#include "services/on_rewarded_complete.h"

namespace gy {

VideoNetSdk& VideoNetAdsHelper::Sdk() const { return AdServices::Of(engine()).videoNet(); }

void VideoNetAdsHelper::OnCreate() {
  if (!current) current = this;
}

void VideoNetAdsHelper::OnStart() {
  Log& log = engine().log();
  VideoNetSdk& sdk = Sdk();
  log.Info("Running precheck for VideoNet Ads initialization...");
  if (!sdk.isSupported()) {
    log.Warning("VideoNet Ads is not supported on the current runtime platform.");
    return;
  }
  if (sdk.isInitialized()) {
    log.Warning("VideoNet Ads is already initialized.");
    return;
  }
  const std::string& gameId = AdIds::_instance->VideoNetAdId;
  if (gameId.empty()) {
    log.Error("The game ID value is not set. A valid game ID is required to initialize VideoNet Ads.");
    return;
  }
  sdk.Initialize(gameId, enableTestMode);
  // Started after Initialize; the early returns above skip it, since the wait ends only once the
  // SDK is initialised.
  StartSequence(LogWhenInitialized(), "LogWhenInitialized");
}

Sequence VideoNetAdsHelper::LogWhenInitialized() {
  // Counted in real time: the service initialises whether or not the game is paused.
  const double began = engine().clock().realSeconds;
  while (!Sdk().isInitialized()) co_await WaitSeconds(0.1);
  engine().log().Info(fmt::format("VideoNet Ads was initialized in {:.1f} seconds.",
                                  engine().clock().realSeconds - began));
}

void VideoNetAdsHelper::ShowAd(const std::string& zone) {
  // Set before the request goes out, so that the flag is right even if the result comes back
  // during Show.
  isNative = zone == VideoNetSdk::kVideoZone;
  // Static callers reach the service through the helper; without one this raises and the
  // caller's failure handling logs it.
  current->Show(zone);
}

void VideoNetAdsHelper::Show(const std::string& zone) {
  engine().Guard(*this, "ShowAd", [&] {
    VideoNetSdk& sdk = Sdk();
    if (sdk.IsReady(zone)) {
      engine().log().Info("Showing ad now...");
      ShowOptions options;
      // Holds a Ref, not a bare this: the result may come after the helper is gone. The inner
      // Guard is needed because the outer one covers just the time Show itself runs.
      options.resultCallback = [self = Ref<VideoNetAdsHelper>(this)](ShowResult result) {
        if (VideoNetAdsHelper* h = self.get()) {
          h->engine().Guard(*h, "HandleShowResult", [&] { h->HandleShowResult(result); });
        }
      };
      sdk.Show(zone, std::move(options));
    } else if (zone != VideoNetSdk::kVideoZone) {
      // A plain video that is not ready ends here, with no fallback.
      AdsLoader::instance->ShowApplovinRewarded();
    }
  });
}

void VideoNetAdsHelper::HandleShowResult(ShowResult result) {
  Log& log = engine().log();
  switch (result) {
    case ShowResult::Finished:
      log.Info("The ad was successfully shown.");
      // A skipped or failed plain video leaves the flag set; the next ShowAd overwrites it.
      if (isNative) {
        isNative = false;  // a plain video pays nothing
      } else {
        OnRewardedComplete::instance->GiveReward();
      }
      break;
    case ShowResult::Skipped:
      log.Warning("The ad was skipped before reaching the end.");
      break;
    case ShowResult::Failed:
      log.Error("The ad failed to be shown.");
      break;
  }
}

}  // namespace gy
