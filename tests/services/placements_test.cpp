// The seven placements: their rotation over the networks, "AdsStatus", the desktop platform
// and the restart placements' "IsFreeCash" write.
#include <array>

#include "core/pref_keys.h"
#include "services/ads_fixture.h"
#include "services/google_mobile_ads_demo_script.h"

namespace gy::test {
namespace {

// Calls the placements by name or directly and checks which network shows an ad, how the
// placement's counter moves and what is written under "IsFreeCash". Each placement has its own
// counter: the counter picks the network for the call, moves on when the call succeeds and starts
// over after four. With "AdsStatus" false, or when the step fails, the counter stays where it was.
// Tests that call several placements in a row end the ad and run two seconds in between, so the
// next call finds the game resumed and an ad loaded.
struct Rotation {
  const char* placement;
  AdKind kind;
  std::array<const char*, 4> networks;  // the network asked at each step
};

// Interstitial kind for VideoNet means its plain "video" zone.
const Rotation kRotations[] = {
    {"MainMenu_Ads", AdKind::Interstitial, {"admob", "applovin", "applovin", "ironsource"}},
    {"PauseMenuAds", AdKind::Interstitial, {"admob", "applovin", "ironsource", "videonet"}},
    {"Pause_RestartAds", AdKind::Rewarded, {"admob", "applovin", "videonet", "ironsource"}},
    {"Pause_HomeAds", AdKind::Interstitial, {"admob", "ironsource", "applovin", "videonet"}},
    {"GameOver_HomeAds", AdKind::Interstitial, {"admob", "applovin", "ironsource", "videonet"}},
    {"GameOver_NextAds", AdKind::Interstitial, {"admob", "videonet", "applovin", "ironsource"}},
    {"GameOver_RestartAds", AdKind::Rewarded, {"videonet", "admob", "ironsource", "applovin"}},
};

class PlacementsTest : public AdsFixture {};

TEST_F(PlacementsTest, EveryPlacementWalksItsRotationAndStartsOverAfterFourCalls) {
  Boot();
  for (const Rotation& r : kRotations) {
    // Five calls: steps 0..3, then step 0 again.
    for (int call = 0; call < 5; ++call) {
      SCOPED_TRACE(std::string(r.placement) + " call " + std::to_string(call + 1));
      ads().CallOperation(r.placement);
      auto shown = showing();
      ASSERT_TRUE(shown);
      // The fifth call has index 4, and 4 % 4 = 0 expects the first network again. MainMenu_Ads
      // has applovin at steps 1 and 2, so there only the fourth call shows that the counter did
      // not stick.
      EXPECT_EQ(shown->network, r.networks[static_cast<std::size_t>(call % 4)]);
      EXPECT_EQ(shown->kind, r.kind);
      sdks().Finish();
      engine.RunFor(2);  // the game resumes and the network loads its next ad
    }
  }
}

TEST_F(PlacementsTest, PlacementsRotateIndependently) {
  Boot();
  ads().PauseMenuAds();
  sdks().Close();
  engine.RunFor(2);
  EXPECT_EQ(ads().pauseCounter, 1);
  EXPECT_EQ(ads().GOhomeCounter, 0);
  ads().GameOver_HomeAds();
  // admob is step 0 of GameOver_HomeAds. Had the pause call moved this counter too, step 1 would
  // have asked applovin.
  EXPECT_EQ(showing()->network, "admob");
}

TEST_F(PlacementsTest, AdsStatusFalseSwitchesPlacementsAndFreeCashOffButNotBannersOrEntries) {
  Boot();
  // Set after Boot(), so the placements must read the value at the time of the call.
  engine.platform().remoteConfig.Set("AdsStatus", false);
  // A restart placement that went ahead would turn this into "No", so an unchanged "Yes" proves it
  // stopped before the write and not just before the ad.
  keys::IsFreeCash.Write(prefs(), "Yes");
  ads().GameOver_RestartAds();
  ads().MainMenu_Ads();
  EXPECT_EQ(keys::IsFreeCash.Read(prefs()), "Yes");
  EXPECT_EQ(ads().GOrestartCounter, 0);
  EXPECT_EQ(ads().mainMenuCounter, 0);
  EXPECT_FALSE(showing());

  keys::IsFreeCash.Write(prefs(), "");
  ads().FreeCash();
  EXPECT_EQ(keys::IsFreeCash.Read(prefs()), "");
  EXPECT_EQ(keys::FreeCash.Read(prefs()), 0);
  EXPECT_FALSE(showing());

  // Banners and the direct network entries do not look at "AdsStatus", so both still work while it
  // is false.
  ads().ShowBanner_Top();
  ASSERT_FALSE(sdks().banners().empty());
  EXPECT_TRUE(sdks().banners()[0].visible);
  ads().ShowAdmob_Onnly();
  ASSERT_TRUE(showing());
  EXPECT_EQ(showing()->network, "admob");
}

TEST_F(PlacementsTest, AdsStatusIsReadFromTheSettingsAndAbsentReadsTrue) {
  Set("remote.AdsStatus", "false");
  Boot();
  ads().PauseMenuAds();
  EXPECT_EQ(ads().pauseCounter, 0);
  // The setting is changed in the running game and the next call already follows it. "null" counts
  // like an absent value, which reads as true.
  Set("remote.AdsStatus", "null");
  ads().PauseMenuAds();
  EXPECT_EQ(ads().pauseCounter, 1);
}

TEST_F(PlacementsTest, OnlyTheRestartPlacementsWriteNoUnderIsFreeCash) {
  Boot();
  for (const Rotation& r : kRotations) {
    // Written again for every placement, because a restart placement leaves "No" behind for the
    // next one.
    keys::IsFreeCash.Write(prefs(), "Yes");
    ads().CallOperation(r.placement);
    const bool restart = std::string(r.placement) == "Pause_RestartAds" || std::string(r.placement) == "GameOver_RestartAds";
    EXPECT_EQ(keys::IsFreeCash.Read(prefs()), restart ? "No" : "Yes") << r.placement;
    sdks().Close();
    engine.RunFor(2);
  }
}

TEST_F(PlacementsTest, AFailingPlacementLogsAndKeepsItsCounter) {
  // A facade without the adapters: step 0's entry reaches an AdMob adapter that is not there.
  engine.scenes().Register("Bare", [](Scene& s) { s.CreateObject("AdsLoader").AddComponent<AdsLoader>(); });
  engine.scenes().LoadFirstScene();
  engine.RunFrames(2);
  ads().PauseMenuAds();
  // The counter moves on only when the step has gone through, so the next call would try step 0
  // again.
  EXPECT_EQ(ads().pauseCounter, 0);
  ASSERT_EQ(engine.log().CountErrors(), 1);
  // Only the prefix naming the operation is checked; the text after it depends on the failure.
  EXPECT_TRUE(engine.log().Contains("AdsLoader.PauseMenuAds: "));
}

class DesktopPlacementsTest : public AdsFixture {
 protected:
  DesktopPlacementsTest() : AdsFixture(DevicePlatform::Desktop) {}
};

TEST_F(DesktopPlacementsTest, PlacementsAdvanceButNothingIsShownOffThePhone) {
  Boot();
  ads().MainMenu_Ads();
  // Off the phone the bookkeeping still runs: counters advance, the restart placement writes "No"
  // and FreeCash() leaves its request pending. Only the ads themselves are missing.
  EXPECT_EQ(ads().mainMenuCounter, 1);
  ads().GameOver_RestartAds();
  EXPECT_EQ(ads().GOrestartCounter, 1);
  EXPECT_EQ(keys::IsFreeCash.Read(prefs()), "No");
  ads().FreeCash();
  EXPECT_EQ(keys::FreeCash.Read(prefs()), 1);
  ads().ShowBanner_Top();
  ads().ShowApplovinBannerAd();
  ads().ShowIronSourceRewarded();
  Settle();
  EXPECT_FALSE(showing());
  // A banner may be on the list here, but it must not be visible.
  for (const auto& b : sdks().banners()) EXPECT_FALSE(b.visible) << b.network;
  // On the desktop a rewarded request stops before it gets as far as reporting that no video is
  // available.
  EXPECT_FALSE(engine.log().Contains("no rewarded available"));
  EXPECT_TRUE(Logged("VideoNet Ads is not supported on the current runtime platform."));
}

}  // namespace
}  // namespace gy::test
