// The game's own scenes drawn by the client, offscreen: the splash with its loading bar
// filling, then the menu it loads.
#include <gtest/gtest.h>

#include "desktop_fixture.h"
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
    GameObject* bar = engine.Find("LoadingBar");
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
  const Rect r = ScreenRectOf(bar->gameObject());
  ASSERT_GT(r.width, 0);
  const int y = static_cast<int>(r.y + r.height / 2);
  const Rgb filled = At(f, static_cast<int>(r.x + r.width * value * 0.5f), y);
  const Rgb empty = At(f, static_cast<int>(r.x + r.width * (value + 1) * 0.5f), y);
  EXPECT_EQ(filled.g, 0xC0);  // the bar's fill colour
  EXPECT_EQ(filled.r, 0x3F);
  EXPECT_EQ(empty.g, 0x22);   // its track
  // The percentage text is drawn next to it.
  GameObject* percent = engine.Find("LoadingText");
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

}  // namespace
}  // namespace gy::test
