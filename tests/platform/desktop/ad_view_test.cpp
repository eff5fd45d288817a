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

// On a portrait window the banners, the controls and the card keep to the window at the
// menu's compact scale (a 1000×1500 reference on 480×720, 0.48).
TEST(AdViewTest, PortraitKeepsEverythingOnScreen) {
  const Rect area{0, 0, 480, 720};
  const float s = 0.48f;
  EXPECT_EQ(desktop::BannerRect("bottom", area), (Rect{300 * s, (1500 - 62.5f) * s, 400 * s, 62.5f * s}));
  EXPECT_EQ(desktop::BannerRect("top-right", area), (Rect{600 * s, 0, 400 * s, 62.5f * s}));
  for (const Rect& r : {desktop::AdSkipRect(area), desktop::AdCloseRect(area)}) {
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.x + r.width, area.width);
    EXPECT_LE(r.y + r.height, area.height);
  }
  EXPECT_EQ(desktop::AdCloseRect(area), (Rect{890 * s, 30 * s, 80 * s, 80 * s}));
  // At 16:9 the controls are where they always were.
  EXPECT_EQ(desktop::AdSkipRect({0, 0, 1280, 720}), (Rect{980, 610, 260, 70}));
  EXPECT_EQ(desktop::AdCloseRect({0, 0, 1280, 720}), (Rect{1170, 30, 80, 80}));
}

// What the full-screen ad says under its bar: its time, then that it may be closed; a rewarded
// video with a known reward says what watching it pays, and that it was earned.
TEST(AdViewTest, TheVideoSaysWhatItPays) {
  const AdOnScreen running{"admob", AdKind::Rewarded, 4.2, false, true};
  const AdOnScreen done{"admob", AdKind::Rewarded, 0, true, false};
  const AdOnScreen interstitial{"applovin", AdKind::Interstitial, 2.0, false, true};
  struct Case {
    const AdOnScreen* ad;
    const char* reward;
    const char* status;
    const char* rewardLine;
  } cases[] = {
      {&running, "+100 coins", "Reward in 5 s", "For watching to the end: +100 coins"},
      {&done, "+100 coins", "Reward earned - close the ad", "Earned: +100 coins"},
      {&running, "Turbo charger", "Reward in 5 s", "For watching to the end: Turbo charger"},
      {&running, "", "Reward in 5 s", ""},  // nothing pending: no promise
      {&interstitial, "+100 coins", "Ad ends in 2 s", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(desktop::AdStatusText(*c.ad), c.status) << c.reward;
    EXPECT_EQ(desktop::AdRewardText(*c.ad, c.reward), c.rewardLine) << c.reward;
  }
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
