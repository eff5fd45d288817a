/*
 * Drives the rotation of ad placements and the facade's lifetime. The public placement methods
 * hand a constant table row to RunPlacement, which runs the network entry at the row's current
 * step and then moves that row's counter on. FreeCash skips the rotation and goes straight to one
 * rewarded video after storing two preference values. OnCreate must claim the shared instance
 * before OnStart and OnAfterFrame run, since both compare themselves with it and do nothing on a
 * duplicate. Screens enter through Run, which copes with a facade that was never made.
 */
#include "services/ads_loader.h"

#include <array>

#include "core/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/core/instance.h"

namespace gy {

using Entry = void (AdsLoader::*)();

// One placement: its counter, whether it is a restart placement (which writes "IsFreeCash"
// ← "No" first), and the network entry of each of its four rotation steps.
struct AdsLoader::Placement {
  // Used as the label under which Guard reports a failure of this placement.
  const char* name;
  // A pointer to the member, not to a value: the rows are constants shared by the class, while the
  // count itself lives in the facade that runs them.
  int AdsLoader::*counter;
  bool restart;
  std::array<Entry, 4> steps;
};

namespace {

using A = AdsLoader;

// Steps 1 and 2 are the same entry, so successive calls in one run ask AdMob, AppLovin, AppLovin
// again, ironSource, and then AdMob once more.
constexpr A::Placement kMainMenu{"MainMenu_Ads", &A::mainMenuCounter, false,
    {&A::ShowAdmob_Onnly, &A::ShowApplovinInterstitialAd, &A::ShowApplovinInterstitialAd, &A::ShowIronSourceInterstitial}};
constexpr A::Placement kPauseMenu{"PauseMenuAds", &A::pauseCounter, false,
    {&A::ShowAdmob_Onnly, &A::ShowApplovinInterstitialAd, &A::ShowIronSourceInterstitial, &A::ShowVideoNet_VideoAd}};
// Both restart rows list rewarded entries only; the other rows list none. Keep that split when
// editing a row, because the restart flag also decides whether "IsFreeCash" is reset.
constexpr A::Placement kPauseRestart{"Pause_RestartAds", &A::pauseRestartCounter, true,
    {&A::ShowAdmob_Rewarded, &A::ShowApplovinRewarded, &A::ShowVideoNet_RewardedVideo, &A::ShowIronSourceRewarded}};
constexpr A::Placement kPauseHome{"Pause_HomeAds", &A::pauseHomeCounter, false,
    {&A::ShowAdmob_Onnly, &A::ShowIronSourceInterstitial, &A::ShowApplovinInterstitialAd, &A::ShowVideoNet_VideoAd}};
constexpr A::Placement kGameOverHome{"GameOver_HomeAds", &A::GOhomeCounter, false,
    {&A::ShowAdmob_Onnly, &A::ShowApplovinInterstitialAd, &A::ShowIronSourceInterstitial, &A::ShowVideoNet_VideoAd}};
constexpr A::Placement kGameOverNext{"GameOver_NextAds", &A::GONextCounter, false,
    {&A::ShowAdmob_Onnly, &A::ShowVideoNet_VideoAd, &A::ShowApplovinInterstitialAd, &A::ShowIronSourceInterstitial}};
constexpr A::Placement kGameOverRestart{"GameOver_RestartAds", &A::GOrestartCounter, true,
    {&A::ShowVideoNet_RewardedVideo, &A::ShowAdmob_Rewarded, &A::ShowIronSourceRewarded, &A::ShowApplovinRewarded}};

}  // namespace

// The string is the name under which an operation can be called, so renaming one here breaks
// whoever uses the old name. The operations listed take no arguments; those that need them, such
// as PostScoreToLeaderboard, are not registered.
void AdsLoader::DeclareOperations(Operations<AdsLoader>& ops) {
  ops.Add("MainMenu_Ads", &A::MainMenu_Ads);
  ops.Add("PauseMenuAds", &A::PauseMenuAds);
  ops.Add("Pause_RestartAds", &A::Pause_RestartAds);
  ops.Add("Pause_HomeAds", &A::Pause_HomeAds);
  ops.Add("GameOver_HomeAds", &A::GameOver_HomeAds);
  ops.Add("GameOver_NextAds", &A::GameOver_NextAds);
  ops.Add("GameOver_RestartAds", &A::GameOver_RestartAds);
  ops.Add("FreeCash", &A::FreeCash);
  ops.Add("ShowAdmob_Onnly", &A::ShowAdmob_Onnly);
  ops.Add("ShowApplovinInterstitialAd", &A::ShowApplovinInterstitialAd);
  ops.Add("ShowIronSourceInterstitial", &A::ShowIronSourceInterstitial);
  ops.Add("ShowVideoNet_VideoAd", &A::ShowVideoNet_VideoAd);
  ops.Add("ShowAdmob_Rewarded", &A::ShowAdmob_Rewarded);
  ops.Add("ShowApplovinRewarded", &A::ShowApplovinRewarded);
  ops.Add("ShowIronSourceRewarded", &A::ShowIronSourceRewarded);
  ops.Add("ShowVideoNet_RewardedVideo", &A::ShowVideoNet_RewardedVideo);
  ops.Add("ShowBanner_Top", &A::ShowBanner_Top);
  ops.Add("ShowBanner_TopLeft", &A::ShowBanner_TopLeft);
  ops.Add("ShowBanner_TopRight", &A::ShowBanner_TopRight);
  ops.Add("ShowBanner_Bottom", &A::ShowBanner_Bottom);
  ops.Add("ShowBanner_BottomLeft", &A::ShowBanner_BottomLeft);
  ops.Add("ShowBanner_BottomRight", &A::ShowBanner_BottomRight);
  ops.Add("ShowBanner_Center", &A::ShowBanner_Center);
  ops.Add("ShowBanner", &A::ShowBanner);
  ops.Add("HideBanner", &A::HideBanner);
  ops.Add("DestroyBanners", &A::DestroyBanners);
  ops.Add("ShowApplovinBannerAd", &A::ShowApplovinBannerAd);
  ops.Add("ShowVideoCrosspromotion", &A::ShowVideoCrosspromotion);
  ops.Add("ShowFullScreenCrosspromotional", &A::ShowFullScreenCrosspromotional);
  ops.Add("GameQuitLogEvent", &A::GameQuitLogEvent);
  ops.Add("OpenGarageEventLog", &A::OpenGarageEventLog);
  ops.Add("OpenShopEventLog", &A::OpenShopEventLog);
  ops.Add("PauseEventLog", &A::PauseEventLog);
  ops.Add("BackToMenuFromPauseEventLog", &A::BackToMenuFromPauseEventLog);
  ops.Add("BackToMenuFromMissionResultEventLog", &A::BackToMenuFromMissionResultEventLog);
  ops.Add("NextFromMissionResultEventLog", &A::NextFromMissionResultEventLog);
  ops.Add("ShowLeaderboardUI", &A::ShowLeaderboardUI);
  ops.Add("ShowAchievementsUI", &A::ShowAchievementsUI);
  ops.Add("CancelNotification", &A::CancelNotification);
  ops.Add("ClearAllNotification", &A::ClearAllNotification);
}

// --- lifecycle ---------------------------------------------------------------------------------

void AdsLoader::OnCreate() {
  // Both the first facade and a duplicate are marked; the duplicate is gone at the end of
  // the frame and the first lives to the end of the app.
  ClaimInstance(instance, *this);
  engine().KeepAcrossScenes(object());
}

void AdsLoader::OnStart() {
  if (instance.get() != this) return;  // a duplicate on its way out keeps nothing running
  for (const Placement* p : {&kMainMenu, &kPauseMenu, &kPauseRestart, &kPauseHome, &kGameOverHome, &kGameOverNext,
                             &kGameOverRestart}) {
    // The counter is reached through the row, so a new placement must be added to this list as
    // well as given a row.
    this->*(p->counter) = 0;
  }
  engine().platform().SetNeverSleep(true);
  // The first look, at the splash: no scene holds a promotion window yet, so a missing one is
  // no error here. A show call that finds none says so.
  FindCrossPromo(EnableVideoCrossPromotion, "VideoCrossPromotionHandler", videoCrossPromotionHandler, {});
  FindCrossPromo(EnableFullscreenCrossPromotion, "FullscreenCrossPromotionHandler", fullscreenCrossPromotion, {});
}

void AdsLoader::OnAfterFrame() {
  if (instance.get() != this) return;
  // frameSeconds is already scaled, so paused play (time scale 0) adds nothing.
  TotalGamePlayTime += engine().clock().frameSeconds;
}

bool AdsLoader::OnPhone() const { return engine().platform().IsMobile(); }

bool AdsLoader::AdsEnabled() const { return engine().platform().remoteConfig.GetBool("AdsStatus", true); }

// --- placements ----------------------------------------------------------------------------------

void AdsLoader::RunPlacement(const Placement& p) {
  // A failure anywhere is logged and leaves the counter where it was.
  engine().Guard(*this, p.name, [&] {
    // With ads switched off the call ends before any write: the counter stays put and a restart
    // placement leaves "IsFreeCash" as it was.
    if (!AdsEnabled()) return;
    // Written before the video is requested, so a "Yes" left by an earlier FreeCash is gone by the
    // time this one can pay. The write stands even if the step then fails.
    if (p.restart) keys::IsFreeCash.Write(engine().prefs(), "No");
    int& counter = this->*(p.counter);
    // A copy, so the next value follows from the step that was run, whatever happens to the
    // counter during the call.
    const int c = counter;
    // The counters are public, and a value outside 0 to 3 would index past the four steps.
    if (c < 0 || c > 3) return;
    (this->*(p.steps[static_cast<std::size_t>(c)]))();
    // Reached only when the step returned normally, giving 0, 1, 2, 3, 0. An entry that shows
    // nothing, as off the phone, also returns normally, so the rotation still advances.
    counter = c == 3 ? 0 : c + 1;
  });
}

void AdsLoader::MainMenu_Ads() { RunPlacement(kMainMenu); }
void AdsLoader::PauseMenuAds() { RunPlacement(kPauseMenu); }
void AdsLoader::Pause_RestartAds() { RunPlacement(kPauseRestart); }
void AdsLoader::Pause_HomeAds() { RunPlacement(kPauseHome); }
void AdsLoader::GameOver_HomeAds() { RunPlacement(kGameOverHome); }
void AdsLoader::GameOver_NextAds() { RunPlacement(kGameOverNext); }
void AdsLoader::GameOver_RestartAds() { RunPlacement(kGameOverRestart); }

void AdsLoader::FreeCash() {
  engine().Guard(*this, "FreeCash", [&] {
    if (!AdsEnabled()) return;
    // Both values are stored before the video is requested, so they are in place whenever it ends.
    // They stay stored if the request fails or does nothing off the phone.
    keys::IsFreeCash.Write(engine().prefs(), "Yes");
    keys::FreeCash.Write(engine().prefs(), 1);
    ShowVideoNet_RewardedVideo();
  });
}

// Static, so it can be called while no facade exists. It adds no guard of its own: containing a
// failure is left to the operation, as RunPlacement does.
void AdsLoader::Run(Engine& engine, void (AdsLoader::*operation)(), std::string_view name) {
  if (!instance) {
    engine.log().Warning(fmt::format("AdsLoader: not loaded; {} skipped", name));
    return;
  }
  (instance.Get().*operation)();
}

}  // namespace gy
