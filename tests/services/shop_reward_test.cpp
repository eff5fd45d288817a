// GiveReward while an outdoor mission is loaded: a completed video pays the pending shop part
// to the outdoor HUD and leaves "FreeCash" for the next video; with no part pending, or the
// part already bought, no shop video ever pays coins.
#include <gtest/gtest.h>

#include "outdoor/outdoor_fixture.h"
#include "outdoor/outdoor_data.h"
#include "services/on_rewarded_complete.h"
#include "services/reward_shop.h"

namespace gy::test {
namespace {

class ShopRewardTest : public OutdoorFixture {
 protected:
  void InShop() {
    keys::coins.Write(prefs(), 1000);
    Play(2);
    ReachShop();
  }
  // A rewarded video asked of one network's entry, ended as given.
  void Video(const char* entry, bool finished) {
    ads().CallOperation(entry);
    ASSERT_TRUE(showing());
    Settle();
    ASSERT_TRUE(finished ? sdks().Finish() : sdks().Skip());
    Settle();
  }
};

TEST_F(ShopRewardTest, AShopVideoPaysItsPartAndLeavesFreeCashForTheNextVideo) {
  InShop();
  hud().RewardBuyShop3();
  EXPECT_EQ(keys::adsstatusknown.Read(prefs()), 3);
  EXPECT_EQ(keys::FreeCash.Read(prefs()), 1);
  // The video says it pays the part, not the pending free coins.
  EXPECT_EQ(sdks().RewardText(), OutdoorData::Of(engine).parts[2].name);
  Settle();
  ASSERT_TRUE(sdks().Finish());
  Settle();
  EXPECT_EQ(keys::adsstatusknown.Read(prefs()), 0);
  EXPECT_TRUE(hud().bought(3));
  EXPECT_EQ(hud().butcounter, 1);
  EXPECT_EQ(keys::FreeCash.Read(prefs()), 1);
  EXPECT_EQ(keys::coins.Read(prefs()), 1000);

  // The next video that is not a shop part's pays the free cash.
  Video("ShowApplovinRewarded", true);
  EXPECT_EQ(keys::coins.Read(prefs()), 1100);
  EXPECT_EQ(keys::FreeCash.Read(prefs()), 0);
  EXPECT_EQ(hud().butcounter, 1);
}

TEST_F(ShopRewardTest, ASkippedShopVideoLeavesThePartPendingForTheNextVideoFromAnySource) {
  InShop();
  hud().RewardBuyShop5();
  Settle();
  ASSERT_TRUE(sdks().Skip());
  Settle();
  EXPECT_EQ(keys::adsstatusknown.Read(prefs()), 5);
  EXPECT_FALSE(hud().bought(5));

  Video("ShowIronSourceRewarded", true);
  EXPECT_TRUE(hud().bought(5));
  EXPECT_EQ(keys::adsstatusknown.Read(prefs()), 0);
  EXPECT_EQ(keys::coins.Read(prefs()), 1000);  // the part, not the coins
  EXPECT_EQ(keys::FreeCash.Read(prefs()), 1);
}

TEST_F(ShopRewardTest, APendingPartAlreadyBoughtIsClearedWithoutPayingCoins) {
  InShop();
  hud().BuyShop2();
  keys::adsstatusknown.Write(prefs(), 2);
  keys::FreeCash.Write(prefs(), 1);
  EXPECT_EQ(sdks().RewardText(), "");  // nothing: the part is on the truck, no coins come
  OnRewardedComplete::instance->GiveReward();
  EXPECT_EQ(keys::adsstatusknown.Read(prefs()), 0);
  EXPECT_EQ(keys::coins.Read(prefs()), 500);
  EXPECT_EQ(keys::FreeCash.Read(prefs()), 1);
  EXPECT_EQ(hud().butcounter, 1);
}

TEST_F(ShopRewardTest, APartLeftPendingByAnEndedVisitIsClearedAndTheVideoPaysCoins) {
  InShop();
  keys::adsstatusknown.Write(prefs(), 4);
  keys::FreeCash.Write(prefs(), 1);
  hud().HomeBTn();
  engine.RunFor(2.2);
  ASSERT_EQ(engine.scenes().GetActiveScene()->name(), "MainMenu");
  ASSERT_FALSE(OutDoorUIManager::instance);
  EXPECT_EQ(RewardShop::Of(engine), nullptr);  // the HUD closed its shop as it went
  Video("ShowVideoNet_RewardedVideo", true);
  EXPECT_EQ(keys::adsstatusknown.Read(prefs()), 0);
  EXPECT_EQ(keys::coins.Read(prefs()), 1100);
}

TEST_F(ShopRewardTest, AVisitOfTheSceneAgainGetsThePartsOfItsOwnShop) {
  InShop();
  const Ref<OutDoorUIManager> first = &hud();
  ASSERT_TRUE(RewardShop::Of(engine));
  EXPECT_EQ(RewardShop::Of(engine)->owner.get(), &hud());
  // The scene loaded again: the old HUD goes, the new one's shop must stay open.
  engine.scenes().LoadScene("OutdoorEnv");
  engine.RunFrames(3);
  ASSERT_FALSE(first);
  ASSERT_TRUE(RewardShop::Of(engine));
  EXPECT_EQ(RewardShop::Of(engine)->owner.get(), &hud());
  keys::adsstatusknown.Write(prefs(), 1);
  OnRewardedComplete::instance->GiveReward();
  EXPECT_TRUE(hud().bought(1));
  EXPECT_EQ(keys::adsstatusknown.Read(prefs()), 0);
}

}  // namespace
}  // namespace gy::test
