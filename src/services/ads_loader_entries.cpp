// The facade's network entries, banners and cross-promotion lookups. Every entry and every
// banner operation except DestroyBanners tests the platform first: off the phone they do
// nothing, so a fall-back chain stops at the first hop.
#include "platform/sdk/ad_services.h"
#include "platform/sdk/applovin_sdk.h"
#include "platform/core/engine.h"
#include "services/ads_loader.h"
#include "services/applovin_controller.h"
#include "services/files_ads_manager.h"
#include "services/google_mobile_ads_demo_script.h"
#include "services/videonet_ads_helper.h"

namespace gy {

// --- network entries ---------------------------------------------------------------------------

void AdsLoader::ShowAdmob_Onnly() {
  // The adapter is reached through its static instance, so on a phone that component must have
  // registered itself before this entry is called. Off the phone the instance is not touched.
  if (OnPhone()) GoogleMobileAdsDemoScript::instance->ShowInterstitial();
}
void AdsLoader::ShowAdmob_Rewarded() {
  if (OnPhone()) GoogleMobileAdsDemoScript::instance->ShowRewardBasedVideo();
}
void AdsLoader::ShowApplovinInterstitialAd() {
  // ApplovinController claims its instance in OnStart, so this entry needs the adapter to have
  // started, not just to have been created.
  if (OnPhone()) ApplovinController::instance->ShowInterstitial();
}
void AdsLoader::ShowApplovinRewarded() {
  if (OnPhone()) ApplovinController::instance->ShowRewardedInterstitial();
}
void AdsLoader::ShowIronSourceInterstitial() {
  // Also the fall-back of the AppLovin interstitial: ApplovinController calls this entry when it
  // has nothing preloaded.
  if (OnPhone()) FilesAdsManager::instance->showInterstitialAd();
}
void AdsLoader::ShowIronSourceRewarded() {
  // The rewarded counterpart of that fall-back, taken when AppLovin has no rewarded ad ready.
  if (OnPhone()) FilesAdsManager::instance->showRewardedVideoAd();
}
void AdsLoader::ShowVideoNet_VideoAd() {
  // Goes through a static function, with no instance read here; the zone alone separates this
  // entry from the rewarded one.
  if (OnPhone()) VideoNetAdsHelper::ShowAd(VideoNetSdk::kVideoZone);
}
void AdsLoader::ShowVideoNet_RewardedVideo() {
  if (OnPhone()) VideoNetAdsHelper::ShowAd(VideoNetSdk::kRewardedZone);
}

// --- banners -----------------------------------------------------------------------------------

void AdsLoader::ShowBanner_Top() {
  // The facade keeps no banner state: the position is settled by which adapter method is called.
  if (OnPhone()) GoogleMobileAdsDemoScript::instance->ShowBanner_Top();
}
void AdsLoader::ShowBanner_TopLeft() {
  if (OnPhone()) GoogleMobileAdsDemoScript::instance->ShowBanner_TopLeft();
}
void AdsLoader::ShowBanner_TopRight() {
  if (OnPhone()) GoogleMobileAdsDemoScript::instance->ShowBanner_TopRight();
}
void AdsLoader::ShowBanner_Bottom() {
  if (OnPhone()) GoogleMobileAdsDemoScript::instance->ShowBanner_Bottom();
}
void AdsLoader::ShowBanner_BottomLeft() {
  if (OnPhone()) GoogleMobileAdsDemoScript::instance->ShowBanner_BottomLeft();
}
void AdsLoader::ShowBanner_BottomRight() {
  if (OnPhone()) GoogleMobileAdsDemoScript::instance->ShowBanner_BottomRight();
}
void AdsLoader::ShowBanner_Center() {
  if (OnPhone()) GoogleMobileAdsDemoScript::instance->ShowBanner_Center();
}
void AdsLoader::ShowBanner() {
  if (OnPhone()) GoogleMobileAdsDemoScript::instance->ShowBanner();
}
void AdsLoader::HideBanner() {
  if (OnPhone()) GoogleMobileAdsDemoScript::instance->HideBanner();
}
// With no platform test, this needs the adapter's instance on every platform, not just on a phone.
void AdsLoader::DestroyBanners() { GoogleMobileAdsDemoScript::instance->DestroyBanner(); }

// Talks to the SDK directly instead of through ApplovinController, although that adapter's OnStart
// is where the SDK gets its key and is initialised.
void AdsLoader::ShowApplovinBannerAd() {
  if (!OnPhone()) return;
  engine().Guard(*this, "ShowApplovinBannerAd", [&] {
    AdServices::Of(engine()).applovin().ShowAd(AppLovinSdk::AD_POSITION_CENTER, AppLovinSdk::AD_POSITION_BOTTOM);
  });
}

// --- cross-promotion ---------------------------------------------------------------------------

bool AdsLoader::FindCrossPromo(bool enabled, std::string_view className, Ref<Component>& found,
                               std::string_view missingLine) {
  // A disabled promotion ends here: no search, no error line, and `found` keeps whatever it held.
  if (!enabled) return false;
  Component* c = engine().FindComponentByClass(className);
  // A component on an inactive object, or under an inactive parent, counts as missing.
  if (c != nullptr && c->object().activeInHierarchy()) {
    found = c;
    return true;
  }
  // Clears what an earlier successful search stored, so a failed one does not leave an old
  // component behind.
  found = nullptr;
  if (!missingLine.empty()) engine().log().Error(missingLine);
  return false;
}

// Searches anew on each call, since the component belongs to whichever scenes are loaded. After
// true, videoCrossPromotionHandler is set and active.
bool AdsLoader::FindVideoCrossPromoObject() {
  return FindCrossPromo(EnableVideoCrossPromotion, "VideoCrossPromotionHandler", videoCrossPromotionHandler,
                        "<color=red>Video CrossPromotion object not found! Please add the Fullscreen CrossPromotion "
                        "object to the scene.</color>");
}

bool AdsLoader::FindFullscreenCrosspromo() {
  return FindCrossPromo(EnableFullscreenCrossPromotion, "FullscreenCrossPromotionHandler", fullscreenCrossPromotion,
                        "<color=red>Fullscreen CrossPromotion object not found! Please add the Fullscreen "
                        "CrossPromotion object to the scene.</color>");
}

void AdsLoader::ShowVideoCrosspromotion() {
  // The reference is used only straight after a successful search; one kept from an earlier call
  // could belong to a scene since replaced.
  if (FindVideoCrossPromoObject()) videoCrossPromotionHandler->CallOperation("PlayFullScreenPromoVideo");
}

void AdsLoader::ShowFullScreenCrosspromotional() {
  // The window's close waits 0.55 s of game time, which does not pass while the game is
  // paused: opened now, it would cover the pause panel's Resume for good.
  if (!(engine().clock().timeScale > 0)) {
    // The test is written as "not greater than 0", so a negative or NaN time scale is refused as
    // well. The return comes before the search, leaving fullscreenCrossPromotion unchanged.
    engine().log().Warning(std::string(kFullscreenPausedLine));
    return;
  }
  if (FindFullscreenCrosspromo()) fullscreenCrossPromotion->CallOperation("OpenPromotion");
}

}  // namespace gy
