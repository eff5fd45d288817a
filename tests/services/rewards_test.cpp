// Rewards: every network's completion path reaches GiveReward; a skipped, failed or closed
// video pays nothing; GiveReward pays what the stored flags say.
#include "core/pref_keys.h"
#include "services/ads_fixture.h"
#include "services/applovin_controller.h"
#include "services/on_rewarded_complete.h"

namespace gy::test {
namespace {

// One row of the test matrix: which facade operation starts the video, who must show it, how it
// ends and what that is worth.
struct EndCase {
  const char* entry;  // the network's rewarded entry
  const char* network;
  AdEnd end;
  int paid;           // coins added
};

// GoogleTest finds this overload by argument lookup and uses it to name the case in its messages,
// where it would otherwise print the raw bytes of the struct.
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.network << " " << AdEndName(c.end); }

// Crosses four networks with four endings into 16 cases, so a new network needs one more entry and
// still meets every ending. Only Finished gets 100 coins.
std::vector<EndCase> AllEndCases() {
  const std::pair<const char*, const char*> entries[] = {{"ShowAdmob_Rewarded", "admob"},
                                                         {"ShowApplovinRewarded", "applovin"},
                                                         {"ShowIronSourceRewarded", "ironsource"},
                                                         {"ShowVideoNet_RewardedVideo", "videonet"}};
  std::vector<EndCase> out;
  for (auto [entry, network] : entries) {
    for (AdEnd end : {AdEnd::Finished, AdEnd::Skipped, AdEnd::Failed, AdEnd::Closed}) {
      out.push_back({entry, network, end, end == AdEnd::Finished ? 100 : 0});
    }
  }
  return out;
}

class RewardPathTest : public AdsFixture, public ::testing::WithParamInterface<EndCase> {};

TEST_P(RewardPathTest, OnlyAVideoWatchedToTheEndPays) {
  const EndCase& c = GetParam();
  Boot();
  // Starting from 500 tells adding apart from overwriting: a finished video must leave 600, any
  // other ending 500.
  keys::coins.Write(prefs(), 500);
  // The pending flag is written by hand because FreeCash() enters the chain at VideoNet, while
  // this test has to enter at each network in turn.
  keys::FreeCash.Write(prefs(), 1);
  ads().CallOperation(c.entry);
  ASSERT_TRUE(showing());
  // Every network has a video to offer here, so the request must stay where it entered. A hop to
  // the next network would test the wrong completion path.
  ASSERT_EQ(showing()->network, c.network);
  Settle();
  ASSERT_TRUE(engine.appPaused());
  switch (c.end) {
    case AdEnd::Finished: sdks().Finish(); break;
    case AdEnd::Skipped: sdks().Skip(); break;
    case AdEnd::Failed: sdks().Fail(); break;
    case AdEnd::Closed: sdks().Close(); break;
  }
  // The ending reaches the game as posted events, so the coins and the pause state are right only
  // after these frames.
  Settle();
  EXPECT_FALSE(engine.appPaused());
  EXPECT_FALSE(showing());
  EXPECT_EQ(keys::coins.Read(prefs()), 500 + c.paid);
  // Payment uses up the request, while an unpaid one stays at 1 for a later video.
  EXPECT_EQ(keys::FreeCash.Read(prefs()), c.paid > 0 ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Networks, RewardPathTest, ::testing::ValuesIn(AllEndCases()), [](const auto& info) {
  // GoogleTest allows only letters, digits and underscores in these names, so AdEndName has to
  // return text that fits.
  return std::string(info.param.network) + "_" + AdEndName(info.param.end);
});

class RewardTest : public AdsFixture {};

TEST_F(RewardTest, APlainVideoThatFinishesPaysNothingAndClearsIsNative) {
  Boot();
  // A free-cash request is left pending on purpose: the plain video must not pay even when the
  // flag would allow it.
  keys::FreeCash.Write(prefs(), 1);
  ads().ShowVideoNet_VideoAd();
  // isNative is static and outlives the engine, which is why the fixture resets it for each test
  // and why its clearing is checked below.
  EXPECT_TRUE(VideoNetAdsHelper::isNative);
  sdks().Finish();
  Settle();
  EXPECT_TRUE(Logged("The ad was successfully shown."));
  EXPECT_FALSE(VideoNetAdsHelper::isNative);
  EXPECT_EQ(keys::FreeCash.Read(prefs()), 1);
  EXPECT_EQ(keys::coins.Read(prefs()), 0);
}

TEST_F(RewardTest, VideoNetResultsWriteTheirLines) {
  Boot();
  for (auto [end, line] : {std::pair{AdEnd::Skipped, "The ad was skipped before reaching the end."},
                           std::pair{AdEnd::Failed, "The ad failed to be shown."}}) {
    ads().ShowVideoNet_RewardedVideo();
    ASSERT_TRUE(showing());
    end == AdEnd::Skipped ? sdks().Skip() : sdks().Fail();
    // The next pass needs a free screen and another VideoNet video, so this runs two seconds
    // instead of the three frames of Settle.
    engine.RunFor(2);
    EXPECT_TRUE(Logged(line)) << line;
  }
}

TEST_F(RewardTest, GiveRewardPaysWhatTheFlagsSay) {
  Boot();
  // GiveReward is called directly, with no video, so the stored flags alone decide the outcome.
  OnRewardedComplete& dispatcher = *OnRewardedComplete::instance;
  struct Case {
    int shopItem, freeCash;
    int paid, shopItemAfter, freeCashAfter;
  };
  // Traced for {3, 1}: with no shop open, item 3 is reset to 0, then the pending request pays, so
  // 1000 coins become 1100 and FreeCash goes from 1 to 0. With {5, 0} the item is cleared in the
  // same way but nothing is paid.
  const Case cases[] = {
      {0, 1, 100, 0, 0},  // menu free cash
      {0, 0, 0, 0, 0},    // after a restart placement: nothing pending
      {0, 2, 0, 0, 2},    // only exactly 1 is pending
      {6, 1, 100, 6, 0},  // not a shop item number
      // A pending shop item with no outdoor shop open is stale: cleared, then free cash.
      {3, 1, 100, 0, 0},
      {5, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "shop item " << c.shopItem << ", FreeCash " << c.freeCash);
    // All three values are written again for each case, so nothing left by the case before can
    // carry over.
    keys::coins.Write(prefs(), 1000);
    keys::adsstatusknown.Write(prefs(), c.shopItem);
    keys::FreeCash.Write(prefs(), c.freeCash);
    dispatcher.GiveReward();
    EXPECT_EQ(keys::coins.Read(prefs()), 1000 + c.paid);
    EXPECT_EQ(keys::adsstatusknown.Read(prefs()), c.shopItemAfter);
    EXPECT_EQ(keys::FreeCash.Read(prefs()), c.freeCashAfter);
  }
  EXPECT_TRUE(Logged("OnRewardedComplete: shop item 3 is no longer on sale (no outdoor shop is open); cleared"));
}

// The ad screen is told what the video on it pays, as GiveReward will pay it: the free coins
// while they are pending, nothing once paid or when nothing is pending.
TEST_F(RewardTest, TheVideoScreenIsToldWhatTheVideoPays) {
  Boot();
  EXPECT_EQ(sdks().RewardText(), "");
  ads().FreeCash();
  ASSERT_TRUE(showing());
  EXPECT_EQ(sdks().RewardText(), "+100 coins");
  // A shop part pending with no shop open is cleared by GiveReward: the coins are paid.
  keys::adsstatusknown.Write(prefs(), 3);
  // The item was stored after the video had started, so this asks for the text again under changed
  // flags.
  EXPECT_EQ(sdks().RewardText(), "+100 coins");
  Settle();
  ASSERT_TRUE(sdks().Finish());
  Settle();
  EXPECT_EQ(keys::coins.Read(prefs()), 100);
  EXPECT_EQ(sdks().RewardText(), "");
}

TEST_F(RewardTest, AppLovinRewardMessages) {
  Boot();
  ApplovinController& applovin = *ApplovinController::instance;
  struct Case {
    const char* name;
    const char* message;
    bool online;
    int paid;
    const char* line;  // written after the message itself; "" for none
  };
  // The amount in the message appears only in the log line: 10 and 2.5 both pay the fixed 100
  // coins. The offline case repeats the good message, so only reachability makes the difference.
  const Case cases[] = {
      {"good", "REWARDAPPROVEDINFO|10|Coins", true, 100, "Rewarded 10 Coins"},
      {"fractional", "REWARDAPPROVEDINFO|2.5|Gems", true, 100, "Rewarded 2.5 Gems"},
      {"short", "REWARDAPPROVEDINFO|10", true, 0, ""},
      {"non-numeric", "REWARDAPPROVEDINFO|ten|Coins", true, 0, ""},
      {"offline", "REWARDAPPROVEDINFO|10|Coins", false, 0, ""},
      {"other message", "HIDDENREWARDED", true, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    keys::coins.Write(prefs(), 0);
    keys::FreeCash.Write(prefs(), 1);
    engine.platform().OverrideReachability(c.online ? Reachability::Local
                                                    : Reachability::None);
    // Marks the end of the log, so that lines[before] is the first line this message wrote and not
    // one from an earlier case.
    const std::size_t before = engine.log().lines().size();
    applovin.onAppLovinEventReceived(c.message);
    const auto& lines = engine.log().lines();
    ASSERT_GT(lines.size(), before);
    EXPECT_EQ(lines[before].text, c.message);  // every message is logged first
    EXPECT_EQ(keys::coins.Read(prefs()), c.paid);
    EXPECT_EQ(keys::FreeCash.Read(prefs()), c.paid ? 0 : 1);
    // Tests the first character, which is the terminator when the case expects no further line.
    if (*c.line) {
      EXPECT_TRUE(Logged(c.line));
    }
  }
}

TEST_F(RewardTest, AppLovinParseNeedsThreeFieldsAndANumber) {
  // A fourth field is ignored, since three are the minimum and not the exact count.
  EXPECT_TRUE(ApplovinController::ParseReward("REWARDAPPROVEDINFO|1|Coins|extra"));
  EXPECT_FALSE(ApplovinController::ParseReward("REWARDAPPROVEDINFO||Coins"));
  // The whole field has to be a number; a leading digit is not enough.
  EXPECT_FALSE(ApplovinController::ParseReward("REWARDAPPROVEDINFO|1x|Coins"));
  // The parser checks the form and not the range, so a negative amount comes through unchanged.
  auto r = ApplovinController::ParseReward("REWARDAPPROVEDINFO|-3|Coins");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->amount, -3.0f);
  EXPECT_EQ(r->currency, "Coins");
}

TEST_F(RewardTest, AShopItemVideoThatIsSkippedLeavesTheItemPending) {
  Boot();
  // Stored before the request, so both the shop item and the free-cash flag are pending while the
  // video plays. The skip must leave both as they were.
  keys::adsstatusknown.Write(prefs(), 2);
  ads().FreeCash();
  ASSERT_TRUE(showing());
  sdks().Skip();
  Settle();
  EXPECT_EQ(keys::adsstatusknown.Read(prefs()), 2);
  EXPECT_EQ(keys::FreeCash.Read(prefs()), 1);
}

}  // namespace
}  // namespace gy::test
