// The fall-back chains end to end with the simulated SDKs: a request enters its chain at
// the network the placement chose and moves forward only.
//   interstitial: AdMob, AppLovin, ironSource, VideoNet plain video, then nothing
//   rewarded:     AdMob, VideoNet, AppLovin, ironSource, then nothing
#include <set>

#include "core/pref_keys.h"
#include "services/ads_fixture.h"

namespace gy::test {
namespace {

struct ChainCase {
  const char* name;
  const char* entry;             // facade operation the request enters by
  const char* kind;              // "interstitial" or "rewarded"
  std::set<std::string> filled;  // networks with fill for that kind
  const char* shown;             // network on screen, "" for none
  std::vector<std::string> lines;  // lines the hops write, in the order written (an adapter
                                   // that hands on logs after the next hop has run)
};

void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

const std::set<std::string> kAll{"admob", "applovin", "ironsource", "videonet"};

const ChainCase kCases[] = {
    {"InterstitialAllFilled", "ShowAdmob_Onnly", "interstitial", kAll, "admob", {}},
    {"InterstitialNoneFilled", "ShowAdmob_Onnly", "interstitial", {}, "",
     {"Showing interstitial ad", "Interstitial is not ready yet"}},
    {"InterstitialOnlyLastFilled", "ShowAdmob_Onnly", "interstitial", {"videonet"}, "videonet",
     {"Showing interstitial ad", "Showing ad now...", "Interstitial is not ready yet"}},
    {"InterstitialFromAppLovinReachesIronSource", "ShowApplovinInterstitialAd", "interstitial", {"admob", "ironsource"},
     "ironsource", {"Showing interstitial ad"}},
    {"RewardedAllFilled", "ShowAdmob_Rewarded", "rewarded", kAll, "admob", {}},
    {"RewardedNoneFilled", "ShowAdmob_Rewarded", "rewarded", {}, "",
     {"FilesAdsManager --> showRewardedVideoAdBrisko() no rewarded available", "Reward based video ad is not ready yet"}},
    {"RewardedOnlyLastFilled", "ShowAdmob_Rewarded", "rewarded", {"ironsource"}, "ironsource",
     {"Reward based video ad is not ready yet"}},
    {"RewardedFromVideoNetSkipsAdMob", "ShowVideoNet_RewardedVideo", "rewarded", {"admob", "applovin"}, "applovin", {}},
    {"RewardedFromAppLovinReachesIronSource", "ShowApplovinRewarded", "rewarded", {"admob", "videonet", "ironsource"},
     "ironsource", {}},
};

class FallbackChainTest : public AdsFixture, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(FallbackChainTest, RequestEndsAtTheFirstFilledNetworkAhead) {
  const ChainCase& c = GetParam();
  for (const auto& n : kNetworks) Fill(n, c.kind, c.filled.count(n) != 0);
  Boot();
  const std::size_t before = engine.log().lines().size();
  ads().CallOperation(c.entry);

  auto shown = showing();
  if (std::string(c.shown).empty()) {
    EXPECT_FALSE(shown) << shown->network;
  } else {
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->network, c.shown);
    EXPECT_EQ(AdKindName(shown->kind), std::string(c.kind));
  }
  // The hops' own lines (the SDK's messages and callbacks are not part of the walk).
  std::vector<std::string> walk;
  const auto& lines = engine.log().lines();
  for (std::size_t i = before; i < lines.size(); ++i) walk.push_back(lines[i].text);
  EXPECT_EQ(walk, c.lines);
  // No free-cash request here: the end of the rewarded chain shows no toast.
  EXPECT_TRUE(engine.platform().toasts().empty());
}

INSTANTIATE_TEST_SUITE_P(Chains, FallbackChainTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

class FreeCashChainTest : public AdsFixture {};

TEST_F(FreeCashChainTest, NoVideoAnywhereEndsWithTheLineAndTheToast) {
  FillAll("rewarded", false);
  Boot();
  ads().FreeCash();
  EXPECT_FALSE(showing());
  EXPECT_TRUE(Logged("FilesAdsManager --> showRewardedVideoAdBrisko() no rewarded available"));
  ASSERT_EQ(engine.platform().toasts().size(), 1u);
  EXPECT_EQ(engine.platform().toasts()[0].text, "Sorry! No Video Available.");
  // The request stays pending: a later completed video pays it.
  EXPECT_EQ(keys::FreeCash.Read(prefs()), 1);
}

TEST_F(FreeCashChainTest, MainMenuStepOneWithoutAppLovinEndsAtTheVideoNetPlainVideo) {
  FillAll("interstitial", true);
  Fill("applovin", "interstitial", false);
  Fill("ironsource", "interstitial", false);
  Boot();
  ads().mainMenuCounter = 1;
  ads().MainMenu_Ads();
  ASSERT_TRUE(showing());
  EXPECT_EQ(showing()->network, "videonet");
  EXPECT_EQ(ads().mainMenuCounter, 2);
}

}  // namespace
}  // namespace gy::test
