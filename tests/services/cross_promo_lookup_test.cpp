// The facade's cross-promotion lookups: off by their flags, an error line when the
// component is missing, and the component's operation when it is there. The search runs
// again on every show, so a component added later is found.
#include "services/ads_fixture.h"

namespace gy::test {
namespace {

// Stands in for the full-screen cross-promotion: the facade reaches it by class name.
class FullscreenCrossPromotionHandler : public ComponentOf<FullscreenCrossPromotionHandler> {
 public:
  static constexpr std::string_view kClassName = "FullscreenCrossPromotionHandler";
  static void DeclareOperations(Operations<FullscreenCrossPromotionHandler>& ops) {
    ops.Add("OpenPromotion", &FullscreenCrossPromotionHandler::OpenPromotion);
  }
  int opened = 0;
  void OpenPromotion() { ++opened; }
};

constexpr const char* kVideoMissing =
    "<color=red>Video CrossPromotion object not found! Please add the Fullscreen CrossPromotion object to the "
    "scene.</color>";
constexpr const char* kFullscreenMissing =
    "<color=red>Fullscreen CrossPromotion object not found! Please add the Fullscreen CrossPromotion object to the "
    "scene.</color>";

class CrossPromoLookupTest : public AdsFixture {};

TEST_F(CrossPromoLookupTest, DisabledLookupsFindNothingAndSayNothing) {
  engine.scenes().Register("Boot", [](Scene& s) {
    BuildServiceObjects(s);
    s.roots().back()->GetComponent<AdsLoader>()->EnableFullscreenCrossPromotion = false;
  });
  engine.scenes().LoadFirstScene();
  engine.RunFor(3);
  EXPECT_FALSE(ads().FindVideoCrossPromoObject());
  EXPECT_FALSE(ads().FindFullscreenCrosspromo());
  EXPECT_EQ(engine.log().CountErrors(), 0);
}

TEST_F(CrossPromoLookupTest, TheGamesFacadeLooksForTheFullscreenPromotionOnly) {
  Boot();
  EXPECT_TRUE(ads().EnableFullscreenCrossPromotion);
  EXPECT_FALSE(ads().EnableVideoCrossPromotion);
  // The splash holds no promotion window: the scene start's look finds none without an
  // error; a show call that finds none says so.
  EXPECT_EQ(engine.log().CountErrors(), 0);
  ads().ShowFullScreenCrosspromotional();
  ads().ShowVideoCrosspromotion();
  EXPECT_EQ(CountLogged(kFullscreenMissing), 1);
  EXPECT_EQ(CountLogged(kVideoMissing), 0);
}

TEST_F(CrossPromoLookupTest, EnabledLookupsLogWhenMissingAndOpenOnceThere) {
  engine.scenes().Register("Boot", [](Scene& s) {
    BuildServiceObjects(s);
    AdsLoader& facade = *s.roots().back()->GetComponent<AdsLoader>();
    facade.EnableVideoCrossPromotion = true;
    facade.EnableFullscreenCrossPromotion = true;
  });
  engine.scenes().LoadFirstScene();
  engine.RunFrames(2);
  // OnStart looked once for each, quietly: no scene holds them yet.
  EXPECT_EQ(CountLogged(kVideoMissing), 0);
  EXPECT_EQ(CountLogged(kFullscreenMissing), 0);
  ads().ShowVideoCrosspromotion();
  ads().ShowFullScreenCrosspromotional();
  EXPECT_EQ(CountLogged(kVideoMissing), 1);
  EXPECT_EQ(CountLogged(kFullscreenMissing), 1);

  auto& promo = engine.scenes().GetActiveScene()->CreateObject("Promo").AddComponent<FullscreenCrossPromotionHandler>();
  ads().ShowFullScreenCrosspromotional();
  EXPECT_EQ(promo.opened, 1);
  EXPECT_EQ(ads().fullscreenCrossPromotion.get(), &promo);
  EXPECT_EQ(CountLogged(kFullscreenMissing), 1);
}

TEST_F(CrossPromoLookupTest, APausedGameGetsNoFullscreenWindowWhateverAsksForIt) {
  Boot();
  auto& promo = engine.scenes().GetActiveScene()->CreateObject("Promo").AddComponent<FullscreenCrossPromotionHandler>();
  // The window's close waits for game time: opened at time scale 0 it would stay for good.
  engine.clock().timeScale = 0;
  ads().ShowFullScreenCrosspromotional();
  EXPECT_EQ(promo.opened, 0);
  EXPECT_EQ(CountLogged(std::string(AdsLoader::kFullscreenPausedLine)), 1);
  engine.clock().timeScale = 1;
  ads().ShowFullScreenCrosspromotional();
  EXPECT_EQ(promo.opened, 1);
  EXPECT_EQ(CountLogged(std::string(AdsLoader::kFullscreenPausedLine)), 1);
}

}  // namespace
}  // namespace gy::test
