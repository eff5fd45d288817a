// The facade's object survives scene changes; a facade that a later scene brings along is
// destroyed with its object, and the first keeps its counters and adapters.
#include "services/ads_fixture.h"
#include "services/ad_ids.h"
#include "services/files_ads_manager.h"
#include "services/google_mobile_ads_demo_script.h"
#include "services/on_rewarded_complete.h"

namespace gy::test {
namespace {

class SurvivorTest : public AdsFixture {};

TEST_F(SurvivorTest, ASecondFacadeIsDestroyedAndTheFirstKeepsItsCounters) {
  engine.scenes().Register("Boot", [](Scene& s) { BuildServiceObjects(s); });
  engine.scenes().Register("Again", [](Scene& s) { BuildServiceObjects(s); });
  engine.scenes().LoadFirstScene();
  engine.RunFor(3);
  AdsLoader* first = AdsLoader::instance.get();
  auto* admob = GoogleMobileAdsDemoScript::instance.get();
  first->MainMenu_Ads();
  sdks().Close();
  engine.RunFor(2);
  first->MainMenu_Ads();
  sdks().Close();
  engine.RunFor(2);
  ASSERT_EQ(first->mainMenuCounter, 2);

  engine.scenes().LoadScene("Again");
  engine.RunFor(1);
  EXPECT_EQ(AdsLoader::instance.get(), first);
  EXPECT_EQ(GoogleMobileAdsDemoScript::instance.get(), admob);
  EXPECT_EQ(engine.FindComponents<AdsLoader>().size(), 1u);
  EXPECT_EQ(engine.FindComponents<OnRewardedComplete>().size(), 1u);
  EXPECT_EQ(engine.FindComponents<AdIds>().size(), 1u);
  EXPECT_EQ(engine.FindComponents<FilesAdsManager>().size(), 1u);
  // The newcomer's VideoNet helper ran its precheck before its object went.
  EXPECT_TRUE(Logged("VideoNet Ads is already initialized."));
  EXPECT_EQ(first->mainMenuCounter, 2);
  EXPECT_EQ(first->object().scene(), &engine.scenes().survivors());
  // Only the first ironSource adapter is subscribed: each event is logged once.
  const std::string line = "FilesAdsManager --> Callback: InterstitialAdReadyEvent()";
  const int before = CountLogged(line);
  sdks().ironSource().onInterstitialAdReadyEvent.Emit();
  EXPECT_EQ(CountLogged(line), before + 1);
  // The rotation goes on where it was.
  first->MainMenu_Ads();
  EXPECT_EQ(first->mainMenuCounter, 3);
}

TEST_F(SurvivorTest, PlayTimeCountsScaledTimeOnly) {
  Boot();
  const float before = ads().TotalGamePlayTime;
  engine.clock().timeScale = 0;
  engine.RunFor(1);
  EXPECT_EQ(ads().TotalGamePlayTime, before);
  engine.clock().timeScale = 1;
  engine.RunFrames(60);
  EXPECT_NEAR(ads().TotalGamePlayTime, before + 1.0f, 1e-3);
}

TEST_F(SurvivorTest, StartSetsTheScreenNeverToSleep) {
  Boot();
  EXPECT_TRUE(engine.platform().neverSleep());
}

}  // namespace
}  // namespace gy::test
