// The simulated ad SDKs: loads after the network's delay with or without fill, full-screen
// ads that put the game into the background, events in the order the SDKs send them, and
// the viewer's ways of ending an ad.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/sdk/ad_services.h"
#include "platform/sdk/admob_sdk.h"
#include "platform/sdk/applovin_sdk.h"
#include "platform/sdk/ironsource_sdk.h"
#include "platform/sdk/videonet_sdk.h"
#include "platform/core/engine.h"
#include "platform/engine_fixture.h"

namespace gy::test {
namespace {

// Records pause callbacks and the AppLovin messages sent to its object.
class PhoneProbe : public ComponentOf<PhoneProbe>, public AppLovinListener {
 public:
  static constexpr std::string_view kClassName = "PhoneProbe";
  std::vector<std::string> journal;
  // Counts game frames, so a count that stands still shows that the game is paused even though the
  // engine keeps running.
  int updates = 0;
  void OnFrame() override { ++updates; }
  // Shares one journal with the ad messages, so a test can check the order between the two kinds.
  void OnAppPause(bool paused) override { journal.push_back(paused ? "pause" : "resume"); }
  void onAppLovinEventReceived(const std::string& ev) override { journal.push_back(ev); }
};

class SimulatedSdkTest : public ::testing::Test {
 protected:
  SimulatedSdkTest() {
    // With "wait" an ad stays on screen until the test ends it by Finish, Skip, Close or Fail.
    engine.platform().settings.Set("ads.sim.viewer", "wait");
    LoadTestScene(engine, [this](Scene& s) { probe = &s.CreateObject("Probe").AddComponent<PhoneProbe>(); });
    engine.RunFrames(1);
  }
  AdServices& ads() { return AdServices::Of(engine); }
  // Showing or ending an ad takes effect in the frames that follow, so tests step a little before
  // they look at pauses and events.
  void Frames(int n = 2) { engine.RunFrames(n); }

  Engine engine;
  PhoneProbe* probe = nullptr;
};

TEST_F(SimulatedSdkTest, ALoadTakesTheNetworksDelayAndReportsFillOrNoFill) {
  AdMobSdk& admob = ads().admob();
  admob.Initialize("app");
  InterstitialAd& ad = admob.CreateInterstitial("unit");
  std::vector<std::string> events;
  ad.OnAdLoaded.Add([&] { events.push_back("loaded"); });
  ad.OnAdFailedToLoad.Add([&](const AdFailedToLoadEventArgs& a) { events.push_back("failed: " + a.Message); });
  ad.LoadAd({});
  // The delay lies between these two checks: not loaded at 0.5 s, loaded at 1.1 s.
  engine.RunFor(0.5);
  EXPECT_FALSE(ad.IsLoaded());
  engine.RunFor(0.6);
  EXPECT_TRUE(ad.IsLoaded());

  std::string error;
  ASSERT_TRUE(ads().SetFill("admob", "interstitial", false, &error));
  Frames();
  EXPECT_FALSE(ad.IsLoaded());  // the loaded ad is withdrawn
  ad.LoadAd({});
  engine.RunFor(1.1);
  EXPECT_FALSE(ad.IsLoaded());
  // Withdrawing the loaded ad raised no event of its own; the failure comes from the second load,
  // after its delay.
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "failed: No fill"}));

  // A known network without that kind of ad and an unknown network are both refused, each with its
  // own message.
  EXPECT_FALSE(ads().SetFill("admob", "video", true, &error));
  EXPECT_EQ(error, "network admob has no video ads");
  EXPECT_FALSE(ads().SetFill("nowhere", "banner", true, &error));
  EXPECT_NE(error.find("unknown network nowhere"), std::string::npos);
}

TEST_F(SimulatedSdkTest, AFullScreenAdPausesTheGameUntilTheViewerEndsIt) {
  AdMobSdk& admob = ads().admob();
  admob.Initialize("app");
  RewardBasedVideoAd& video = admob.RewardBasedVideo();
  std::vector<std::string> events;
  video.OnAdOpening.Add([&] { events.push_back("opening"); });
  video.OnAdStarted.Add([&] { events.push_back("started"); });
  video.OnAdRewarded.Add([&](const Reward& r) { events.push_back("rewarded " + r.Type); });
  video.OnAdClosed.Add([&] { events.push_back("closed"); });
  video.LoadAd({}, "unit");
  engine.RunFor(1.1);
  video.Show();
  // showing() is null when no ad is up, so this has to stop the test before the pointer is used.
  ASSERT_TRUE(ads().showing());
  EXPECT_EQ(ads().showing()->network, "admob");
  Frames();
  EXPECT_TRUE(engine.appPaused());
  const int updates = probe->updates;
  const double gameTime = engine.clock().gameSeconds;
  engine.RunFor(2);
  EXPECT_EQ(probe->updates, updates);  // no game frame while the ad is on screen
  EXPECT_EQ(engine.clock().gameSeconds, gameTime);
  // The numbers fit an ad of 5 s: two frames of 1/60 s and then 2 s have passed, which leaves
  // about 2.97 s, inside the tolerance of 0.05.
  EXPECT_NEAR(ads().showing()->timeLeft, 3.0, 0.05);  // the ad's clock is real time
  EXPECT_TRUE(ads().showing()->canSkip);

  EXPECT_TRUE(ads().Finish());
  EXPECT_FALSE(ads().Finish());  // nothing on screen any more
  Frames();
  EXPECT_FALSE(engine.appPaused());
  EXPECT_GT(probe->updates, updates);
  // One pause and one resume for the whole ad, however many frames it stayed on screen.
  EXPECT_EQ(probe->journal, (std::vector<std::string>{"pause", "resume"}));
  EXPECT_EQ(events, (std::vector<std::string>{"opening", "started", "rewarded Coins", "closed"}));
  // Showing uses the load up, so another LoadAd is needed before the next Show.
  EXPECT_FALSE(video.IsLoaded());  // shown once
}

TEST_F(SimulatedSdkTest, AppLovinSendsItsMessagesToTheListenerObject) {
  AppLovinSdk& applovin = ads().applovin();
  applovin.SetSdkKey(std::string(86, 'k'));
  applovin.InitializeSdk();
  // The listener is named by its scene object, here the one that carries the probe.
  applovin.SetAdListener("Probe");
  applovin.LoadRewardedInterstitial();
  engine.RunFor(1.1);
  ASSERT_TRUE(applovin.IsIncentInterstitialReady());
  applovin.ShowRewardedInterstitial();
  Frames();
  // The first ad is skipped and the second one finished, so one journal holds both endings.
  ads().Skip();
  Frames();
  applovin.LoadRewardedInterstitial();
  engine.RunFor(1.1);
  applovin.ShowRewardedInterstitial();
  Frames();
  ads().Finish();
  Frames();
  // The pause comes before the display messages and the resume before those that end the ad. The
  // skipped ad sends USERCLOSEDEARLY where the finished one sends its reward, and both end with
  // HIDDENREWARDED.
  const std::vector<std::string> expected{
      "LOADEDREWARDED", "pause",  "DISPLAYEDREWARDED", "VIDEOBEGAN", "resume", "VIDEOSTOPPED",
      "USERCLOSEDEARLY", "HIDDENREWARDED", "LOADEDREWARDED", "pause", "DISPLAYEDREWARDED", "VIDEOBEGAN",
      "resume", "VIDEOSTOPPED", "REWARDAPPROVEDINFO|1|Coins", "HIDDENREWARDED"};
  EXPECT_EQ(probe->journal, expected);
}

TEST_F(SimulatedSdkTest, AppLovinRefusesAKeyOfTheWrongShape) {
  // A key has 86 characters, and '-' may be among them. The next two are refused for different
  // reasons: one is a character short, the other has the right length but holds a '+'.
  EXPECT_TRUE(AppLovinSdk::IsValidSdkKey(std::string(43, 'a') + std::string(43, '-')));
  EXPECT_FALSE(AppLovinSdk::IsValidSdkKey(std::string(85, 'a')));
  EXPECT_FALSE(AppLovinSdk::IsValidSdkKey(std::string(85, 'a') + "+"));
  AppLovinSdk& applovin = ads().applovin();
  applovin.SetSdkKey("short");
  applovin.InitializeSdk();
  EXPECT_FALSE(applovin.initialized());
  // After a refused key a preload does nothing, even once the usual load delay has passed.
  applovin.PreloadInterstitial();
  engine.RunFor(1.1);
  EXPECT_FALSE(applovin.HasPreloadedInterstitial());
}

TEST_F(SimulatedSdkTest, VideoNetInitialisesAfterItsDelayAndReportsEachEnding) {
  VideoNetSdk& videonet = ads().videoNet();
  videonet.Initialize("game", true);
  EXPECT_FALSE(videonet.isInitialized());
  engine.RunFor(1.1);
  EXPECT_TRUE(videonet.isInitialized());
  // The first wait covers initialisation and this one the zone's first load, which starts without
  // a request.
  engine.RunFor(1.1);
  std::vector<ShowResult> results;
  // Each pointer picks one way to end the ad. Close counts as Skipped here because it comes right
  // after the start, before the ad's time is up.
  for (auto end : {&AdServices::Finish, &AdServices::Skip, &AdServices::Close, &AdServices::Fail}) {
    ASSERT_TRUE(videonet.IsReady("rewardedVideo"));
    videonet.Show("rewardedVideo", {[&](ShowResult r) { results.push_back(r); }});
    Frames();
    (ads().*end)();
    engine.RunFor(1.2);  // the zone loads its next ad by itself
  }
  EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Finished, ShowResult::Skipped, ShowResult::Skipped,
                                              ShowResult::Failed}));
  videonet.Show("nozone", {[&](ShowResult r) { results.push_back(r); }});
  Frames();
  EXPECT_EQ(results.back(), ShowResult::Failed);
}

TEST_F(SimulatedSdkTest, ClosingAnAdWhoseTimeIsUpCountsAsWatched) {
  VideoNetSdk& videonet = ads().videoNet();
  videonet.Initialize("game", false);
  // Covers initialisation and the first load together, each of which takes less than 1.1 s.
  engine.RunFor(2.5);
  std::vector<ShowResult> results;
  videonet.Show("rewardedVideo", {[&](ShowResult r) { results.push_back(r); }});
  // Past the 5 s of the ad it may be closed, and the same Close that gives Skipped early on now
  // gives Finished.
  engine.RunFor(5.1);
  ASSERT_TRUE(ads().showing());
  EXPECT_TRUE(ads().showing()->canClose);
  ads().Close();
  Frames();
  EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Finished});
}

TEST_F(SimulatedSdkTest, AWatchingViewerClosesTheAdWhenItsTimeIsUp) {
  // Replaces the waiting viewer of the fixture, so the test itself calls nothing to end the ad.
  ads().viewerWatches = true;
  IronSourceSdk& ironsource = ads().ironSource();
  ironsource.init("key", {"rewardedvideo"});
  engine.RunFor(1.1);
  int rewarded = 0;
  ironsource.onRewardedVideoAdRewardedEvent.Add([&](const IronSourcePlacement&) { ++rewarded; });
  ironsource.showRewardedVideo();
  // At 4.9 s the ad is still up; the next 0.2 s carry it past 5 s, where the viewer closes it and
  // earns the reward once.
  engine.RunFor(4.9);
  EXPECT_TRUE(ads().showing());
  engine.RunFor(0.2);
  Frames();
  EXPECT_FALSE(ads().showing());
  EXPECT_FALSE(engine.appPaused());
  EXPECT_EQ(rewarded, 1);
}

TEST_F(SimulatedSdkTest, IronSourceObjectsPrintShort) {
  // The outer parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ((IronSourceError{509, "No ads to show"}).ToString(), "code 509: No ads to show");
  EXPECT_EQ((IronSourcePlacement{"DefaultRewardedVideo", "Coins", 1}).ToString(), "DefaultRewardedVideo, reward 1 Coins");
}

TEST_F(SimulatedSdkTest, BannersShowOnceLoadedAtTheirPosition) {
  AdMobSdk& admob = ads().admob();
  admob.Initialize("app");
  BannerView& banner = admob.CreateBanner("unit", AdSize::Banner, AdPosition::Bottom);
  banner.LoadAd({});
  // Hidden while still loading: the load goes on, but its completion must not bring the banner up.
  banner.Hide();
  engine.RunFor(1.1);
  ASSERT_EQ(ads().banners().size(), 1u);
  EXPECT_TRUE(ads().banners()[0].loaded);
  EXPECT_FALSE(ads().banners()[0].visible);
  // Moved while hidden, so the new position has to hold when the banner is shown.
  banner.SetPosition(AdPosition::TopLeft);
  banner.Show();
  EXPECT_TRUE(ads().banners()[0].visible);
  EXPECT_EQ(ads().banners()[0].position, "top-left");
  banner.Destroy();
  EXPECT_TRUE(ads().banners().empty());
}

class DesktopSdkTest : public ::testing::Test {
 protected:
  // Static, so it can supply the configuration while the fixture's members are still being built.
  static EngineConfig Desktop() {
    EngineConfig c;
    c.platform = DevicePlatform::Desktop;
    return c;
  }
  Engine engine{Desktop()};
};

TEST_F(DesktopSdkTest, OffThePhoneNothingLoadsOrShows) {
  AdServices& ads = AdServices::Of(engine);
  ads.admob().Initialize("app");
  ads.ironSource().init("key", {"rewardedvideo"});
  ads.videoNet().Initialize("game", false);
  InterstitialAd& ad = ads.admob().CreateInterstitial("unit");
  int failed = 0;
  ad.OnAdFailedToLoad.Add([&](const AdFailedToLoadEventArgs&) { ++failed; });
  ad.LoadAd({});
  // Well past the load and initialisation delays seen on the phone, so a late load would show up
  // here.
  engine.RunFor(2);
  EXPECT_FALSE(ad.IsLoaded());
  EXPECT_FALSE(ads.ironSource().isRewardedVideoAvailable());
  EXPECT_FALSE(ads.videoNet().isInitialized());
  // Off the phone a load is dropped silently: the game gets no failure event to react to either.
  EXPECT_EQ(failed, 0);
  ads.ironSource().showRewardedVideo();
  EXPECT_FALSE(ads.showing());
}

}  // namespace
}  // namespace gy::test
