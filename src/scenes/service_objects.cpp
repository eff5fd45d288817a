#include "scenes/service_objects.h"

#include "platform/core/engine.h"
#include "services/ad_ids.h"
#include "services/ads_loader.h"
#include "services/applovin_controller.h"
#include "services/files_ads_manager.h"
#include "services/google_mobile_ads_demo_script.h"
#include "services/on_rewarded_complete.h"
#include "services/videonet_ads_helper.h"

namespace gy {

// The facade's object carries the ad adapters, the network ids and the reward dispatcher, so
// they all survive scene changes with it. The ids and the test mode are the scene's values,
// taken from the settings rather than written here.
void BuildServiceObjects(Scene& scene) {
  const Settings& settings = scene.engine().platform().settings;
  SceneObject& ads = scene.CreateObject("AdsLoader");

  auto& ids = ads.AddComponent<AdIds>();
  ids.AdmobAppId = settings.GetString("ads.ids.AdmobAppId");
  ids.AdmobBannerId = settings.GetString("ads.ids.AdmobBannerId");
  ids.AdmobInterstitialId = settings.GetString("ads.ids.AdmobInterstitialId");
  ids.AdmobRewardedVideoId = settings.GetString("ads.ids.AdmobRewardedVideoId");
  ids.VideoNetAdId = settings.GetString("ads.ids.VideoNetAdId");
  ids.IronSourceAdId = settings.GetString("ads.ids.IronSourceAdId");

  // The menu and the missions carry the full-screen promotion that the facade opens.
  ads.AddComponent<AdsLoader>().EnableFullscreenCrossPromotion = true;
  ads.AddComponent<OnRewardedComplete>();
  ads.AddComponent<GoogleMobileAdsDemoScript>();
  ads.AddComponent<ApplovinController>();
  ads.AddComponent<VideoNetAdsHelper>().enableTestMode = settings.GetBool("ads.videonet.enableTestMode", true);
  ads.AddComponent<FilesAdsManager>();
}

}  // namespace gy
