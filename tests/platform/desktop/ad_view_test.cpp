#include "platform/desktop/ad_view.h"

#include <gtest/gtest.h>

#include "desktop_fixture.h"
#include "platform/sdk/ad_unit.h"
#include "platform/render/render.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace gy::test {
namespace {

TEST(AdViewTest, BannerPositions) {
  const Rect area{0, 0, 1280, 720};
  struct Case {
    const char* position;
    float x, y;
  } cases[] = {
      {"top", 440, 0},           {"bottom", 440, 657.5f},       {"top-left", 0, 0},        {"top-right", 880, 0},
      {"bottom-left", 0, 657.5f}, {"bottom-right", 880, 657.5f}, {"center", 440, 328.75f}, {"center-left", 0, 328.75f},
  };
  for (const Case& c : cases) {
    const Rect r = desktop::BannerRect(c.position, area);
    EXPECT_FLOAT_EQ(r.x, c.x) << c.position;
    EXPECT_FLOAT_EQ(r.y, c.y) << c.position;
    EXPECT_FLOAT_EQ(r.width, 400) << c.position;
  }
  // A larger game area scales the banner with it.
  EXPECT_EQ(desktop::BannerRect("top-left", {0, 60, 1920, 1080}), (Rect{0, 60, 600, 93.75f}));
}

class AdScreenTest : public DesktopTest {
 protected:
  void SetUp() override {
    Open([&](Scene& s) {
      s.CreateObject("Camera").AddComponent<Camera>().backgroundColor = Color::Hex(0x000000);
      probe = &s.CreateObject("Probe").AddComponent<Probe>();
      SceneObject& canvas = MakeCanvas(s);
      SceneObject& all = MakeWidget(s, canvas, "Everywhere", {0, 0, 1280, 720});
      all.AddComponent<Image>().color = Color::Hex(0x303030);
      all.AddComponent<Button>().Bind(*probe, "Hit");
    });
    ads = &AdServices::Of(engine);
  }
  // A loaded unit of `network`, ready to show.
  std::unique_ptr<SimulatedAdUnit> Loaded(const char* network, AdKind kind) {
    auto unit = std::make_unique<SimulatedAdUnit>(*ads, network, kind);
    unit->loadDelay = 0;
    unit->on.ended = [this](AdEnd end) { ended = AdEndName(end); };
    unit->Load();
    Step(2);
    EXPECT_TRUE(unit->IsLoaded());
    return unit;
  }
  Probe* probe = nullptr;
  AdServices* ads = nullptr;
  std::string ended;
};

// A full-screen ad covers the game in its network's colour and takes every click; Skip ends it
// as skipped while it runs, and the game's buttons work again afterwards.
TEST_F(AdScreenTest, FullScreenAdSkipAndClose) {
  auto video = Loaded("ironsource", AdKind::Rewarded);
  ASSERT_TRUE(video->Show());
  Step();
  ASSERT_TRUE(ads->showing().has_value());
  const Rgb cover = At(client->Capture(), 100, 360);
  EXPECT_GT(cover.b, cover.g);  // ironSource purple, not the grey canvas
  Click({640, 650});  // on the game's button under the ad: the ad keeps it
  EXPECT_EQ(probe->hits, 0);
  const Rect skip = desktop::AdSkipRect({0, 0, 1280, 720});
  Click({skip.x + skip.width / 2, skip.y + skip.height / 2});
  Step();
  EXPECT_FALSE(ads->showing().has_value());
  EXPECT_EQ(ended, "skipped");
  Click({640, 650});
  EXPECT_EQ(probe->hits, 1);

  // Once its time is up the ad offers Close, which counts as watched to the end.
  ads->viewerWatches = false;
  auto interstitial = Loaded("admob", AdKind::Interstitial);
  ASSERT_TRUE(interstitial->Show());
  ads->showTime = 0.05;
  Step(10);
  ASSERT_TRUE(ads->showing().has_value() && ads->showing()->canClose);
  const Rect close = desktop::AdCloseRect({0, 0, 1280, 720});
  Click({close.x + close.width / 2, close.y + close.height / 2});
  Step();
  EXPECT_FALSE(ads->showing().has_value());
  EXPECT_EQ(ended, "finished");
}

// A visible banner shows at its position over the canvases and keeps the clicks that land on it.
TEST_F(AdScreenTest, BannerShowsAtItsPosition) {
  auto banner = Loaded("admob", AdKind::Banner);
  banner->bannerPosition = "top-right";
  ASSERT_TRUE(banner->Show());
  Step();
  const Rgb onBanner = At(client->Capture(), 1100, 40), elsewhere = At(client->Capture(), 100, 40);
  EXPECT_GT(onBanner.b, 200);  // AdMob blue
  EXPECT_LT(elsewhere.b, 0x50);  // the grey canvas (hovered or not)
  Click({1100, 40});
  EXPECT_EQ(probe->hits, 0);
  banner->Hide();
  Step();
  EXPECT_LT(At(client->Capture(), 1100, 40).b, 0x50);
  Click({1100, 40});
  EXPECT_EQ(probe->hits, 1);
}

}  // namespace
}  // namespace gy::test
