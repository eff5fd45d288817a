// AdsLoader: the single ads-and-services facade. Every screen reaches monetisation through
// `AdsLoader::instance`: the seven ad placements, the free-cash rewarded video, the network
// entries, the banners, the cross-promotion views, and the analytics events and local
// notifications it forwards to the service components sharing its object.
//
// Placements rotate: each has its own counter and walks a fixed four-step table of networks,
// one step per call (the counters live in memory only). The chosen network's entry tests the
// platform (nothing happens off the phone) and asks its adapter; an adapter with nothing
// loaded hands the request to the next network's entry, so every hop tests the platform
// again. The remote flag "AdsStatus" (true unless the remote configuration says otherwise)
// switches the placements and the free-cash video off.
//
// The facade's object is made by the splash scene and survives every scene change; a second
// facade destroys its own object and the first keeps its counters.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/base/ref.h"

namespace gy {

class Engine;
class LeaderBoard;
class LocalPushNotifications;
class UAnalytical;

class AdsLoader : public ComponentOf<AdsLoader> {
 public:
  static constexpr std::string_view kClassName = "AdsLoader";
  static void DeclareOperations(Operations<AdsLoader>& ops);

  // --- scene-set inputs --------------------------------------------------------------------
  Ref<UAnalytical> Analyticals;
  Ref<LeaderBoard> leaderBoard;
  Ref<LocalPushNotifications> localNotification;
  bool EnableVideoCrossPromotion = false;
  bool EnableFullscreenCrossPromotion = false;

  static inline Ref<AdsLoader> instance;

  // --- state ---------------------------------------------------------------------------------
  int mainMenuCounter = 0;
  int pauseCounter = 0;
  int pauseRestartCounter = 0;
  int pauseHomeCounter = 0;
  int GOhomeCounter = 0;
  int GONextCounter = 0;
  int GOrestartCounter = 0;
  // The cross-promotion components found in the loaded scenes (looked up by class name, so
  // the facade does not depend on them), or none.
  Ref<Component> videoCrossPromotionHandler;
  Ref<Component> fullscreenCrossPromotion;
  float TotalGamePlayTime = 0;

  void OnCreate() override;
  void OnStart() override;
  void OnAfterFrame() override;

  // --- placements ----------------------------------------------------------------------------
  void MainMenu_Ads();
  void PauseMenuAds();
  void Pause_RestartAds();
  void Pause_HomeAds();
  void GameOver_HomeAds();
  void GameOver_NextAds();
  void GameOver_RestartAds();

  // A rewarded video whose completion pays a pending shop item or 100 coins.
  void FreeCash();

  // --- network entries: nothing unless the game runs on Android or iPhone ---------------------
  void ShowAdmob_Onnly();
  void ShowApplovinInterstitialAd();
  void ShowIronSourceInterstitial();
  void ShowVideoNet_VideoAd();
  void ShowAdmob_Rewarded();
  void ShowApplovinRewarded();
  void ShowIronSourceRewarded();
  void ShowVideoNet_RewardedVideo();

  // --- banners: all but DestroyBanners do nothing off the phone -------------------------------
  void ShowBanner_Top();
  void ShowBanner_TopLeft();
  void ShowBanner_TopRight();
  void ShowBanner_Bottom();
  void ShowBanner_BottomLeft();
  void ShowBanner_BottomRight();
  void ShowBanner_Center();
  void ShowBanner();
  void HideBanner();
  void DestroyBanners();
  void ShowApplovinBannerAd();

  // --- cross-promotion -----------------------------------------------------------------------
  bool FindVideoCrossPromoObject();
  bool FindFullscreenCrosspromo();
  void ShowVideoCrosspromotion();
  // Opens nothing while the time scale is 0 (the window could not close again), and says so.
  void ShowFullScreenCrosspromotional();
  static constexpr std::string_view kFullscreenPausedLine =
      "AdsLoader: the full-screen promotion is not opened while the game is paused (time scale 0)";

  // --- analytics events, sent through Analyticals (T: ConvertToTime(TotalGamePlayTime)) -----
  void GameQuitLogEvent();
  void OpenGarageEventLog();
  void OpenShopEventLog();
  void MissionOrLevelStartedEventLog(int MissionNumber);
  void MissionResultEventLog(int LevelScore, bool IsMissionSuccessful);
  void ItemPurchaseEventLog(const std::string& ItemName, int ItemPrice);
  void PauseEventLog();
  void BackToMenuFromPauseEventLog();
  void BackToMenuFromMissionResultEventLog();
  void NextFromMissionResultEventLog();
  std::string ConvertToTime(float Seconds) const;

  // --- game services: forwarded to leaderBoard ------------------------------------------------
  void ShowLeaderboardUI();
  void PostScoreToLeaderboard(const std::string& LeaderboardID, int Score);
  void ShowAchievementsUI();
  void PostAchievementIncrement(const std::string& AchievementID, int IncrementValue);
  void PostAchievementProgress(const std::string& AchievementID, float ProgressValue);

  // --- notifications: forwarded to localNotification ---------------------------------------
  void SendSimpleNotification(const std::string& Title, const std::string& Message, double TimeInterval);
  void CancelNotification();
  void ClearAllNotification();

  // A screen's call into the facade, by operation. The facade's object is made by the splash
  // scene; a mission opened without it (a test, a scene loaded on its own) gets one warning
  // line naming the call, and the caller goes on, so the rest of a button's steps (its scene
  // change) still run.
  static void Run(Engine& engine, void (AdsLoader::*operation)(), std::string_view name);

  // One placement's counter and rotation table (ads_loader.cpp).
  struct Placement;

 private:
  void RunPlacement(const Placement& placement);
  bool OnPhone() const;
  bool AdsEnabled() const;
  void SendEvent(const char* operation, const std::string& text);
  // Looks for a cross-promotion component by class name; `missingLine` (none: quiet) is the
  // error written when it is enabled and not there.
  bool FindCrossPromo(bool enabled, std::string_view className, Ref<Component>& found, std::string_view missingLine);
};

}  // namespace gy
