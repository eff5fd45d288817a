// The ironSource adapter: one log line per SDK event, with the error or placement as short
// text; handlers subscribed exactly while the adapter is enabled.
#include <functional>

#include "core/pref_keys.h"
#include "platform/sdk/ironsource_sdk.h"
#include "services/ads_fixture.h"
#include "services/files_ads_manager.h"

namespace gy::test {
namespace {

// Runs the ironSource adapter in a booted scene and checks the log lines it writes, the banner
// flag it keeps and the coins a video pays. Events reach it from the simulated SDK in two ways:
// emitted by hand on the SDK object, or raised by the SDK itself when a video is finished, the
// fill changes or simulated time passes. FilesAdsManager::instance is read only after Boot(),
// which builds the adapter. Start-up already writes callback lines, so the tests either count from
// a snapshot or expect the start-up line in their totals.
class FilesAdsManagerTest : public AdsFixture {};

struct EventLine {
  std::function<void(IronSourceSdk&)> emit;
  const char* line;
};

TEST_F(FilesAdsManagerTest, EveryEventWritesItsLine) {
  Boot();
  // The [&] lambdas in the table hold these two by reference, so they must stay alive until the
  // loop has run. The adapter joins both fields of the error into "code 509: No ads to show", and
  // the placement prints its name, amount and reward name as "DefaultRewardedVideo, reward 1
  // Coins".
  const IronSourceError error{509, "No ads to show"};
  const IronSourcePlacement placement{"DefaultRewardedVideo", "Coins", 1};
  // Lines are compared whole, prefix included, and the prefixes are not uniform: the banner events
  // after the loaded one begin with "BriskoAdsManager", the rest with "FilesAdsManager".
  // InterstitialAdLoadFailedEvent receives the error but its line leaves it out. The availability
  // event has two rows because its flag is printed as True or False.
  const EventLine cases[] = {
      {[](auto& s) { s.onBannerAdLoadedEvent.Emit(); }, "FilesAdsManager --> Callback: BannerAdLoadedEvent()"},
      {[&](auto& s) { s.onBannerAdLoadFailedEvent.Emit(error); },
       "BriskoAdsManager --> Callback: BannerAdLoadFailedEvent() error: code 509: No ads to show"},
      {[](auto& s) { s.onBannerAdClickedEvent.Emit(); }, "BriskoAdsManager --> Callback: BannerAdClickedEvent()"},
      {[](auto& s) { s.onBannerAdScreenPresentedEvent.Emit(); },
       "BriskoAdsManager --> Callback: BannerAdScreenPresentedEvent()"},
      {[](auto& s) { s.onBannerAdScreenDismissedEvent.Emit(); },
       "BriskoAdsManager --> Callback: BannerAdScreenDismissedEvent()"},
      {[](auto& s) { s.onBannerAdLeftApplicationEvent.Emit(); },
       "BriskoAdsManager --> Callback: BannerAdLeftApplicationEvent()"},
      {[](auto& s) { s.onInterstitialAdReadyEvent.Emit(); }, "FilesAdsManager --> Callback: InterstitialAdReadyEvent()"},
      {[&](auto& s) { s.onInterstitialAdLoadFailedEvent.Emit(error); },
       "FilesAdsManager --> Callback: InterstitialAdLoadFailedEvent()"},
      {[](auto& s) { s.onInterstitialAdShowSucceededEvent.Emit(); },
       "FilesAdsManager --> Callback: InterstitialAdShowSucceededEvent()"},
      {[&](auto& s) { s.onInterstitialAdShowFailedEvent.Emit(error); },
       "FilesAdsManager --> Callback: InterstitialAdShowFailedEvent() error: code 509: No ads to show"},
      {[](auto& s) { s.onInterstitialAdClickedEvent.Emit(); },
       "FilesAdsManager --> Callback: InterstitialAdClickedEvent()"},
      {[](auto& s) { s.onInterstitialAdOpenedEvent.Emit(); }, "FilesAdsManager --> Callback: InterstitialAdOpenedEvent()"},
      {[](auto& s) { s.onInterstitialAdClosedEvent.Emit(); }, "FilesAdsManager --> Callback: InterstitialAdClosedEvent()"},
      {[](auto& s) { s.onRewardedVideoAdOpenedEvent.Emit(); },
       "FilesAdsManager --> Callback: RewardedVideoAdOpenedEvent()"},
      {[](auto& s) { s.onRewardedVideoAdClosedEvent.Emit(); },
       "FilesAdsManager --> Callback: RewardedVideoAdClosedEvent()"},
      {[](auto& s) { s.onRewardedVideoAvailabilityChangedEvent.Emit(true); },
       "FilesAdsManager --> Callback: RewardedVideoAvailabilityChangedEvent() available:True"},
      {[](auto& s) { s.onRewardedVideoAvailabilityChangedEvent.Emit(false); },
       "FilesAdsManager --> Callback: RewardedVideoAvailabilityChangedEvent() available:False"},
      {[](auto& s) { s.onRewardedVideoAdStartedEvent.Emit(); },
       "FilesAdsManager --> Callback: RewardedVideoAdStartedEvent()"},
      {[](auto& s) { s.onRewardedVideoAdEndedEvent.Emit(); }, "FilesAdsManager --> Callback: RewardedVideoAdEndedEvent()"},
      {[&](auto& s) { s.onRewardedVideoAdRewardedEvent.Emit(placement); },
       "FilesAdsManager --> Callback: RewardedVideoAdRewardedEvent() placement: DefaultRewardedVideo, reward 1 Coins"},
      {[&](auto& s) { s.onRewardedVideoAdShowFailedEvent.Emit(error); },
       "FilesAdsManager --> Callback: RewardedVideoAdShowFailedEvent() error: code 509: No ads to show"},
  };
  IronSourceSdk& sdk = sdks().ironSource();
  for (const EventLine& c : cases) {
    const std::size_t before = engine.log().lines().size();
    c.emit(sdk);
    const auto& lines = engine.log().lines();
    // Exactly one new line is required, so a handler subscribed twice fails here as well as a
    // missing one. Without the assertion a silent event would compare its text with a line from an
    // earlier case.
    ASSERT_EQ(lines.size(), before + 1) << c.line;
    EXPECT_EQ(lines.back().text, c.line);
  }
}

TEST_F(FilesAdsManagerTest, HandlersAreSubscribedExactlyWhileEnabled) {
  Boot();
  FilesAdsManager& manager = *FilesAdsManager::instance;
  // One subscription for each SDK event: 6 banner, 7 interstitial and 7 rewarded make 20.
  EXPECT_EQ(manager.subscriptionCount(), 20u);
  const std::string line = "FilesAdsManager --> Callback: InterstitialAdReadyEvent()";
  const int before = CountLogged(line);  // the start-up interstitial
  manager.SetEnabled(false);
  EXPECT_EQ(manager.subscriptionCount(), 0u);
  // The SDK event still fires with the adapter disabled; an unchanged count shows that no handler
  // was left behind.
  sdks().ironSource().onInterstitialAdReadyEvent.Emit();
  EXPECT_EQ(CountLogged(line), before);
  manager.SetEnabled(true);
  EXPECT_EQ(manager.subscriptionCount(), 20u);
  sdks().ironSource().onInterstitialAdReadyEvent.Emit();
  // One more, not two: enabling again must not stack a second set of handlers on top of the first.
  EXPECT_EQ(CountLogged(line), before + 1);
}

TEST_F(FilesAdsManagerTest, BannerAvailabilityFollowsLoadAndDestroy) {
  Boot();
  FilesAdsManager& manager = *FilesAdsManager::instance;
  EXPECT_TRUE(manager._isBannerAvailable);  // the start-up banner has loaded
  manager.destroyBannerAd();
  EXPECT_FALSE(manager._isBannerAvailable);
  manager.showBannerAd();  // not available: requests a new one
  // The new banner is loaded in simulated time, so the flag is read after two seconds and not
  // straight after the request.
  engine.RunFor(2);
  EXPECT_TRUE(manager._isBannerAvailable);
}

TEST_F(FilesAdsManagerTest, NoRewardedVideoWithoutAFreeCashRequestLogsWithoutAToast) {
  // Fill goes off before Boot(), so no rewarded video is waiting from start-up when the request
  // comes.
  FillAll("rewarded", false);
  Boot();
  // This flag marks the request as not being for free cash. A free-cash request that finds no
  // video writes the same log line and also shows a toast.
  keys::IsFreeCash.Write(prefs(), "No");
  ads().ShowIronSourceRewarded();
  EXPECT_TRUE(Logged("FilesAdsManager --> showRewardedVideoAdBrisko() no rewarded available"));
  EXPECT_TRUE(engine.platform().toasts().empty());
}

TEST_F(FilesAdsManagerTest, ARewardedVideoReportsItsEventsInOrder) {
  Boot();
  // A pending request is what makes the finished video pay; with 0 here the callbacks would still
  // come but the coins would not change.
  keys::FreeCash.Write(prefs(), 1);
  // Start-up has already reported availability as True, so the callbacks are collected only from
  // this point.
  const std::size_t before = engine.log().lines().size();
  ads().ShowIronSourceRewarded();
  Settle();
  sdks().Finish();
  engine.RunFor(2);
  std::vector<std::string> callbacks;
  const auto& lines = engine.log().lines();
  for (std::size_t i = before; i < lines.size(); ++i) {
    // The prefix is 30 characters long, so substr(30) leaves just the event name and its details.
    // Lines from other sources are passed over.
    if (lines[i].text.starts_with("FilesAdsManager --> Callback: ")) callbacks.push_back(lines[i].text.substr(30));
  }
  // The reward comes before the close, so coins are paid while the video is still on its way out.
  // Availability then goes False because the watched video is used up, and True once the SDK has
  // loaded the next one within the two seconds.
  const std::vector<std::string> expected{
      "RewardedVideoAdOpenedEvent()",
      "RewardedVideoAdStartedEvent()",
      "RewardedVideoAdEndedEvent()",
      "RewardedVideoAdRewardedEvent() placement: DefaultRewardedVideo, reward 1 Coins",
      "RewardedVideoAdClosedEvent()",
      "RewardedVideoAvailabilityChangedEvent() available:False",
      "RewardedVideoAvailabilityChangedEvent() available:True",
  };
  EXPECT_EQ(callbacks, expected);
  EXPECT_EQ(keys::coins.Read(prefs()), 100);
}

TEST_F(FilesAdsManagerTest, RewardedAvailabilityFollowsTheFill) {
  Boot();
  const std::string off = "FilesAdsManager --> Callback: RewardedVideoAvailabilityChangedEvent() available:False";
  const std::string on = "FilesAdsManager --> Callback: RewardedVideoAvailabilityChangedEvent() available:True";
  // The one True comes from start-up. It is asserted first because the later total of 2 builds on
  // it.
  ASSERT_EQ(CountLogged(on), 1);
  std::string error;
  // Withdrawing the fill also takes away the video that was already loaded: the SDK reports False
  // and isRewardedVideoAvailable() turns false without a show in between.
  ASSERT_TRUE(sdks().SetFill("ironsource", "rewarded", false, &error));
  Settle();
  EXPECT_EQ(CountLogged(off), 1);
  EXPECT_FALSE(sdks().ironSource().isRewardedVideoAvailable());
  ASSERT_TRUE(sdks().SetFill("ironsource", "rewarded", true, &error));
  engine.RunFor(1.5);
  EXPECT_EQ(CountLogged(on), 2);  // the SDK fetched a new one by itself
  EXPECT_TRUE(sdks().ironSource().isRewardedVideoAvailable());
}

}  // namespace
}  // namespace gy::test
