#include "scenes/service_objects.h"

#include "core/scene_names.h"
#include "core/shown_in_scene.h"
#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "scenes/hud_palette.h"
#include "scenes/scene_building.h"
#include "services/ad_ids.h"
#include "services/ads_loader.h"
#include "services/applovin_controller.h"
#include "services/files_ads_manager.h"
#include "services/google_mobile_ads_demo_script.h"
#include "services/leader_board.h"
#include "services/local_push_notifications.h"
#include "services/on_rewarded_complete.h"
#include "services/time_reward.h"
#include "services/u_analytical.h"
#include "services/ui_bubble_effect.h"
#include "services/videonet_ads_helper.h"

namespace gy {

using namespace build;
using namespace palette;

namespace {

const Color kPanel = Color::Hex(0x1B2233);

// The time reward with its own canvas: the button at the home screen's left edge and the
// panel shown after collecting. The canvas is drawn over the menu's and shown only while the
// menu's home screen is in front (no dialog, panel or loading cover over it); the count on
// its root goes on in every scene.
void BuildTimeReward(Scene& scene) {
  SceneObject& root = scene.CreateObject("TimeReward");
  SceneObject& canvas = scene.CreateObject("TimeRewardCanvas", &root);
  auto& c = canvas.AddComponent<Canvas>();
  c.referenceResolution = {1280, 720};
  c.minimumWidth = kCompactCanvasWidth;  // laid out as the menu's canvas, whose home panel it joins
  c.sortingOrder = 10;
  canvas.AddComponent<RectTransform>().Stretch();

  SceneObject& button = MakeButton(scene, "RewardButton", canvas, {0, 0.45f}, {150, 0}, {260, 80}, "TIME REWARD",
                                   kOrange, 26);
  HomeSideColumn(button, 280);  // in the home screen's left column
  auto& bubble = button.AddComponent<UIBubbleEffect>();
  bubble.StartScale = 1.0f;
  bubble.EndScale = 1.15f;
  bubble.ScaleTime = 1.0f;

  // The panel is a dialog: its backdrop takes every press but its close button's.
  SceneObject& panel = Filler(scene, "RewardUI", canvas);
  Fill(panel, Color::Hex(0x05080F, 0.7f), true);
  SceneObject& box = Widget(scene, "Box", panel, {0.5f, 0.5f}, {0, 0}, {560, 280});
  Fill(box, kPanel, true);
  Label(Widget(scene, "Title", box, {0.5f, 0}, {0, 40}, {500, 50}), "Time reward", 36, kOrange, true);
  Text& text = Label(Widget(scene, "RewardText", box, {0.5f, 0.45f}, {0, 0}, {500, 50}), "", 28);
  SceneObject& close = MakeButton(scene, "CloseBtn", box, {0.5f, 1}, {0, -50}, {200, 64}, "CLOSE");
  panel.SetActive(false);

  auto& reward = root.AddComponent<TimeReward>();
  // The rest of the game spends "coins": the reward goes there.
  reward.CashPlayerPrebName = "coins";
  reward.RewardUI = &panel;
  reward.RewardButton = &button.RequireComponent<Button>();
  reward.RewardText = &text;
  button.RequireComponent<Button>().Bind(reward, "EnableRewardUI");
  close.RequireComponent<Button>().Bind(reward, "CloseUI");

  auto& shown = root.AddComponent<ShownInScene>();
  shown.sceneName = std::string(kMainMenuScene);
  shown.frontScreen = "Canvas/HomePanel";
  shown.view = &canvas;
}

}  // namespace

// The facade's object carries the ad adapters, the network ids, the reward dispatcher and
// the notifications, so they all survive scene changes with it. The ids and the test mode
// are the scene's values, taken from the settings rather than written here.
void BuildServiceObjects(Scene& scene) {
  const Settings& settings = scene.engine().platform().settings;
  BuildTimeReward(scene);
  SceneObject& ads = scene.CreateObject("AdsLoader");

  auto& ids = ads.AddComponent<AdIds>();
  ids.AdmobAppId = settings.GetString("ads.ids.AdmobAppId");
  ids.AdmobBannerId = settings.GetString("ads.ids.AdmobBannerId");
  ids.AdmobInterstitialId = settings.GetString("ads.ids.AdmobInterstitialId");
  ids.AdmobRewardedVideoId = settings.GetString("ads.ids.AdmobRewardedVideoId");
  ids.VideoNetAdId = settings.GetString("ads.ids.VideoNetAdId");
  ids.IronSourceAdId = settings.GetString("ads.ids.IronSourceAdId");

  // The menu and the missions carry the full-screen promotion that the facade opens.
  auto& loader = ads.AddComponent<AdsLoader>();
  loader.EnableFullscreenCrossPromotion = true;
  ads.AddComponent<OnRewardedComplete>();
  ads.AddComponent<GoogleMobileAdsDemoScript>();
  ads.AddComponent<ApplovinController>();
  ads.AddComponent<VideoNetAdsHelper>().enableTestMode = settings.GetBool("ads.videonet.enableTestMode", true);
  ads.AddComponent<FilesAdsManager>();
  loader.localNotification = &ads.AddComponent<LocalPushNotifications>();
  loader.Analyticals = &ads.AddComponent<UAnalytical>();
  loader.leaderBoard = &ads.AddComponent<LeaderBoard>();
}

}  // namespace gy
