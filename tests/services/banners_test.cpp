// The facade's banner operations on the AdMob banner: each move-and-show goes to its
// position; hide, show at the current position, destroy.
#include "services/ads_fixture.h"

namespace gy::test {
namespace {

// Banner operations are called on the facade and their outcome is read from the SDKs' list of
// banners on screen. AdMobBanner searches that list again for every check, so it reports the state
// after the latest operation; when there is no such banner it records a failure and the test goes
// on with the last one found.
class BannersTest : public AdsFixture {
 protected:
  const BannerOnScreen& AdMobBanner() {
    for (const auto& b : sdks().banners()) {
      if (b.network == "admob") {
        // The copy keeps the returned reference good whatever becomes of the list; the next call
        // overwrites it.
        found_ = b;
        return found_;
      }
    }
    ADD_FAILURE() << "no AdMob banner";
    return found_;
  }
  BannerOnScreen found_{};
};

TEST_F(BannersTest, StartsHiddenAtTheBottomAndMovesWhereEachOperationSays) {
  Boot();
  EXPECT_TRUE(AdMobBanner().loaded);
  EXPECT_FALSE(AdMobBanner().visible);
  EXPECT_EQ(AdMobBanner().position, "bottom");
  const std::pair<const char*, const char*> moves[] = {
      {"ShowBanner_Top", "top"},           {"ShowBanner_TopLeft", "top-left"},
      {"ShowBanner_TopRight", "top-right"}, {"ShowBanner_Bottom", "bottom"},
      {"ShowBanner_BottomLeft", "bottom-left"}, {"ShowBanner_BottomRight", "bottom-right"},
      {"ShowBanner_Center", "center"},
  };
  for (auto [operation, position] : moves) {
    // Hidden first, so that being visible afterwards proves the operation shows the banner as well
    // as moving it.
    ads().HideBanner();
    ads().CallOperation(operation);
    EXPECT_EQ(AdMobBanner().position, position) << operation;
    EXPECT_TRUE(AdMobBanner().visible) << operation;
  }
  ads().HideBanner();
  EXPECT_FALSE(AdMobBanner().visible);
  ads().ShowBanner();
  EXPECT_TRUE(AdMobBanner().visible);
  // ShowBanner names no position, so the banner stays where the last row of moves put it.
  EXPECT_EQ(AdMobBanner().position, "center");
  ads().DestroyBanners();
  for (const auto& b : sdks().banners()) EXPECT_NE(b.network, "admob");
}

TEST_F(BannersTest, TheAppLovinBannerShowsAtTheBottomCentre) {
  Boot();
  ads().ShowApplovinBannerAd();
  engine.RunFor(1.5);
  // Starts false, so the test also fails when the list holds no AppLovin banner and the loop
  // checks nothing.
  bool shown = false;
  for (const auto& b : sdks().banners()) {
    if (b.network == "applovin") {
      shown = b.visible;
      EXPECT_EQ(b.position, "bottom");
    }
  }
  EXPECT_TRUE(shown);
  EXPECT_TRUE(Logged("DISPLAYEDBANNER"));
}

}  // namespace
}  // namespace gy::test
