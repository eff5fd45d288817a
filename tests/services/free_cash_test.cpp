// The free-cash video end to end: FreeCash enters the rewarded chain at VideoNet and moves on
// to AppLovin and ironSource; a video watched to the end pays 100 coins once.
#include "core/pref_keys.h"
#include "services/ads_fixture.h"

namespace gy::test {
namespace {

class FreeCashTest : public AdsFixture {};

TEST_F(FreeCashTest, OnlyTheLastNetworkFilledPaysOnceWhenFinished) {
  FillAll("rewarded", false);
  Fill("ironsource", "rewarded", true);
  Boot();
  keys::coins.Write(prefs(), 3000);
  ads().FreeCash();
  EXPECT_EQ(keys::IsFreeCash.Read(prefs()), "Yes");
  EXPECT_EQ(keys::FreeCash.Read(prefs()), 1);
  ASSERT_TRUE(showing());
  EXPECT_EQ(showing()->network, "ironsource");
  Settle();
  EXPECT_TRUE(engine.appPaused());
  EXPECT_TRUE(sdks().Finish());
  Settle();
  EXPECT_FALSE(engine.appPaused());
  EXPECT_EQ(keys::coins.Read(prefs()), 3100);
  EXPECT_EQ(keys::FreeCash.Read(prefs()), 0);
}

}  // namespace
}  // namespace gy::test
