// The game's own scenes drawn by the client, offscreen: the splash with its loading bar
// filling, then the menu it loads.
#include <gtest/gtest.h>

#include "desktop_fixture.h"
#include "platform/sdk/ad_services.h"
#include "platform/desktop/ad_view.h"
#include "platform/render/render.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "scenes/scene_registry.h"

namespace gy::test {
namespace {

class GameScenesTest : public DesktopTest {
 protected:
  void SetUp() override {
    RegisterGameScenes(engine.scenes());
    engine.scenes().LoadFirstScene();
    DesktopOptions options;
    options.vsync = false;
    client = std::make_unique<DesktopClient>(engine, options);
    std::string error;
    ASSERT_TRUE(client->Open(&error)) << error;
  }
  // Runs frames until `done` holds, at most `limit`.
  template <class F>
  bool StepUntil(F done, int limit = 1200) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  Slider* LoadingBar() {
    SceneObject* bar = engine.Find("LoadingBar");
    return bar ? bar->GetComponent<Slider>() : nullptr;
  }
};

TEST_F(GameScenesTest, SplashLoadingBarFillsThenMenuShows) {
  Step();
  Slider* bar = LoadingBar();
  ASSERT_NE(bar, nullptr);
  const std::string splash = engine.scenes().GetActiveScene()->name();
  ASSERT_TRUE(StepUntil([&] { return bar->value() >= 0.3f; }));
  ASSERT_LE(bar->value(), 0.9f);
  const float value = bar->value();
  const desktop::FramePixels f = client->Capture();
  const Rect r = ScreenRectOf(bar->object());
  ASSERT_GT(r.width, 0);
  const int y = static_cast<int>(r.y + r.height / 2);
  const Rgb filled = At(f, static_cast<int>(r.x + r.width * value * 0.5f), y);
  const Rgb empty = At(f, static_cast<int>(r.x + r.width * (value + 1) * 0.5f), y);
  EXPECT_EQ(filled.g, 0xC0);  // the bar's fill colour
  EXPECT_EQ(filled.r, 0x3F);
  EXPECT_EQ(empty.g, 0x22);   // its track
  // The percentage text is drawn next to it.
  SceneObject* percent = engine.Find("LoadingText");
  ASSERT_NE(percent, nullptr);
  EXPECT_NE(percent->GetComponent<Text>()->text, "0 %");

  ASSERT_TRUE(StepUntil([&] { return engine.scenes().GetActiveScene()->name() != splash; }));
  Step(2);
  const desktop::FramePixels menu = client->Capture();
  int bright = 0;
  for (int yy = 0; yy < menu.height; yy += 3) {
    for (int x = 0; x < menu.width; x += 3) bright += At(menu, x, yy).g > 200 ? 1 : 0;
  }
  EXPECT_GT(bright, 100) << "the menu drew nothing light";
}

// The menu played with the mouse alone: accept the privacy policy, open the level list through
// the play button's interstitial (skipped on screen), come back, open the store and watch the
// showroom camera glide to the next vehicle.
TEST_F(GameScenesTest, MenuPlaysWithTheMouse) {
  ASSERT_TRUE(StepUntil([&] { return engine.scenes().GetActiveScene()->name() == "MainMenu"; }));
  SceneObject* cover = engine.Find("Canvas/Loading1");
  ASSERT_TRUE(StepUntil([&] { return cover == nullptr || !cover->activeInHierarchy(); }));
  auto object = [&](const char* path) {
    SceneObject* o = engine.Find(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  };

  Click(CentreOf(*object("Canvas/PrivacyPolicyDialog/Box/AcceptBtn")));
  EXPECT_EQ(engine.prefs().GetInt("Privacypolicycheck"), 1);
  EXPECT_FALSE(object("Canvas/PrivacyPolicyDialog")->activeInHierarchy());

  Click(CentreOf(*object("Canvas/HomePanel/PlayBtn")));
  AdServices& ads = AdServices::Of(engine);
  ASSERT_TRUE(StepUntil([&] { return ads.showing().has_value(); }, 120));
  const Rect skip = desktop::AdSkipRect({0, 0, 1280, 720});
  Click({skip.x + skip.width / 2, skip.y + skip.height / 2});
  ASSERT_TRUE(StepUntil([&] { return !ads.showing().has_value(); }, 10));
  Step(3);
  SceneObject* list = object("Canvas/LevelSelectionPanel");
  EXPECT_TRUE(list->activeInHierarchy());
  Click(CentreOf(*object("Canvas/LevelSelectionPanel/BackBtn")));
  EXPECT_FALSE(list->activeInHierarchy());

  Click(CentreOf(*object("Canvas/HomePanel/StoreBtn")));
  Step(120);
  const Camera* showroom = MainCamera(engine);
  ASSERT_NE(showroom, nullptr);
  const Vector3 before = showroom->transform().position();
  Click(CentreOf(*object("Canvas/StorePanel/StoreRightbtn")));
  Step(10);
  const Vector3 gliding = MainCamera(engine)->transform().position();
  Step(240);
  const Vector3 after = MainCamera(engine)->transform().position();
  EXPECT_GT(glm::distance(before, gliding), 0.01f);
  EXPECT_GT(glm::distance(before, after), glm::distance(before, gliding));
}

// The menu's screens, their panels, labels and icons, draw in a handful of calls: the texts'
// glyphs and the icons share one atlas page, the faces and shadows batch by program.
TEST_F(GameScenesTest, MenuScreensDrawInAFewCalls) {
  ASSERT_TRUE(StepUntil([&] { return engine.scenes().GetActiveScene()->name() == "MainMenu"; }));
  SceneObject* cover = engine.Find("Canvas/Loading1");
  ASSERT_TRUE(StepUntil([&] { return cover == nullptr || !cover->activeInHierarchy(); }));
  struct Case {
    const char* press;  // null: the screen as it is
    const char* screen;
    int most;  // a dialog over a screen is a layer of its own, with its own handful
  };
  const Case cases[] = {{nullptr, "the privacy dialog over the menu", 16},
                        {"Canvas/PrivacyPolicyDialog/Box/AcceptBtn", "the main menu", 8},
                        {"Canvas/HomePanel/StoreBtn", "the store", 8}};
  for (const Case& c : cases) {
    if (c.press != nullptr) {
      SceneObject* button = engine.Find(c.press);
      ASSERT_NE(button, nullptr) << c.press;
      Click(CentreOf(*button));
    }
    Step(3);
    EXPECT_LE(client->uiDrawCalls(), c.most) << c.screen;
    EXPECT_GT(client->uiDrawCalls(), 0) << c.screen;
  }
}

}  // namespace
}  // namespace gy::test
