#include "core/loading_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/scene_names.h"
#include "core/splash.h"
#include "platform/core/engine.h"

namespace gy {
namespace {

// A frame time that is exact in binary, so game time lands exactly on the cycle times.
constexpr float kDt = 1.0f / 64.0f;

struct LoadingScreen {
  Engine engine;
  LoadingManager* manager = nullptr;
  std::vector<SceneObject*> images;
  Slider* bar = nullptr;
  Text* text = nullptr;

  // A splash-like first scene with `imageCount` visible images, and a "MainMenu" to load.
  explicit LoadingScreen(int imageCount, bool withSplash = false) {
    engine.scenes().Register("Loading", [this, imageCount, withSplash](Scene& s) {
      SceneObject& screen = s.CreateObject("Screen");
      manager = &screen.AddComponent<LoadingManager>();
      for (int i = 0; i < imageCount; ++i) {
        SceneObject& o = s.CreateObject("Image" + std::to_string(i), &screen);
        manager->loadingImages.push_back(&o.AddComponent<Image>());
        images.push_back(&o);
      }
      bar = &s.CreateObject("Bar", &screen).AddComponent<Slider>();
      text = &s.CreateObject("Text", &screen).AddComponent<Text>();
      manager->loadingBar = bar;
      manager->loadingText = text;
      if (withSplash) s.CreateObject("Splash").AddComponent<Splash>();
    });
    engine.scenes().Register(std::string(kMainMenuScene), [](Scene& s) { s.CreateObject("Menu"); });
    engine.scenes().LoadFirstScene();
  }

  // Which images are shown, as a string of '1' and '0' in array order.
  std::string Shown() const {
    std::string out;
    for (SceneObject* o : images) out += o->activeSelf() ? '1' : '0';
    return out;
  }
  std::string ActiveScene() { return engine.scenes().GetActiveScene()->name(); }
  int LoadLines() {
    return static_cast<int>(std::count_if(engine.log().lines().begin(), engine.log().lines().end(),
                                          [](const LogLine& l) { return l.text == "LoadingManager: loading 'MainMenu'"; }));
  }
};

TEST(LoadingProgressTest, BarAndPercentText) {
  struct Case {
    float raw;
    float bar;
    const char* text;
  };
  const Case cases[] = {
      {0.0f, 0.0f, "0 %"},   {0.45f, 0.5f, "50 %"}, {0.9f, 1.0f, "100 %"},
      {1.0f, 1.0f, "100 %"}, {-0.2f, 0.0f, "0 %"},  {0.225f, 0.25f, "25 %"},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(LoadingProgress(c.raw), c.bar) << c.raw;
    EXPECT_EQ(LoadingPercentText(LoadingProgress(c.raw)), c.text) << c.raw;
  }
  // Halves go to the even neighbour.
  EXPECT_EQ(LoadingPercentText(0.125f), "12 %");
  EXPECT_EQ(LoadingPercentText(0.375f), "38 %");
  EXPECT_EQ(LoadingPercentText(0.625f), "62 %");
  EXPECT_EQ(LoadingPercentText(0.994f), "99 %");
  EXPECT_EQ(LoadingPercentText(0.996f), "100 %");
  EXPECT_EQ(LoadingProgress(std::nanf("")), 0.0f);
  EXPECT_EQ(LoadingPercentText(std::nanf("")), "0 %");
}

TEST(LoadingManagerTest, ThreeImagesShowEveryHalfSecondOfEachCycle) {
  LoadingScreen screen(3);
  EXPECT_EQ(screen.Shown(), "111");
  // The scene starts in the first frame (kDt); StartLoading first runs in the first frame at
  // or after 0.02 s later, then every 2 s.
  const double firstCall = 3 * kDt;
  for (int frame = 1; frame <= 7 * 64; ++frame) {
    screen.engine.Frame(kDt);
    const double t = screen.engine.clock().gameSeconds;
    if (t < firstCall) {
      ASSERT_EQ(screen.Shown(), "111") << t;
      continue;
    }
    const double sinceCycle = std::fmod(t - firstCall, 2.0);
    const int expected = std::min(3, static_cast<int>(std::floor(sinceCycle / 0.5)));
    ASSERT_EQ(screen.Shown(), std::string(static_cast<std::size_t>(expected), '1') + std::string(static_cast<std::size_t>(3 - expected), '0'))
        << "at " << t;
  }
  EXPECT_TRUE(screen.manager->IsCallPending("StartLoading"));
}

TEST(LoadingManagerTest, AnEarlierLoadingSequenceRunsOnAfterTheNextCycleStarts) {
  LoadingScreen screen(5);
  const double firstCall = 3 * kDt;
  screen.engine.RunFor(firstCall + 2.0 + 0.25, kDt);
  // The second cycle has hidden everything; the first cycle's sequence is still running.
  EXPECT_EQ(screen.Shown(), "00000");
  screen.engine.RunFor(0.25, kDt);
  // At 2.5 s the first sequence shows its last image as the second shows its first.
  EXPECT_EQ(screen.Shown(), "10001");
}

TEST(LoadingManagerTest, ProgressWorksWithoutImages) {
  LoadingScreen screen(0);
  screen.engine.Frame(kDt);
  LoadingManager::instance->LoadLevel(kMainMenuScene);
  EXPECT_EQ(screen.bar->value(), 0.0f);  // the first step runs at once
  EXPECT_EQ(screen.text->text, "0 %");
  std::vector<float> values;
  while (screen.ActiveScene() != kMainMenuScene && values.size() < 200) {
    screen.engine.Frame(kDt);
    if (screen.ActiveScene() == kMainMenuScene) break;
    values.push_back(screen.bar->value());
    EXPECT_EQ(screen.text->text, LoadingPercentText(screen.bar->value()));
  }
  EXPECT_EQ(screen.ActiveScene(), kMainMenuScene);
  ASSERT_GE(values.size(), 10u);
  EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
  EXPECT_GE(values.back(), 0.9f);
  EXPECT_EQ(screen.engine.log().CountErrors(), 0);
  // The loading screen ended with its scene; a late use raises instead of touching it.
  EXPECT_FALSE(LoadingManager::instance);
  EXPECT_THROW(LoadingManager::instance->LoadLevel(kMainMenuScene), MissingReferenceError);
}

TEST(LoadingManagerTest, AMissingBarIsLoggedAndTheLoadGoesOn) {
  LoadingScreen screen(0);
  screen.manager->loadingBar = nullptr;
  screen.engine.Frame(kDt);
  screen.engine.Guard(*screen.manager, "Test", [&] { screen.manager->LoadLevel(kMainMenuScene); });
  screen.engine.RunFrames(40, kDt);
  EXPECT_EQ(screen.ActiveScene(), kMainMenuScene);
  EXPECT_TRUE(screen.engine.log().Contains("LoadingManager.LoadAsynchronously: reference to a Slider is not set"))
      << [&] { std::string all; for (auto& l : screen.engine.log().lines()) all += l.text + "\n"; return all; }();
}

TEST(LoadingManagerTest, ASceneOutsideTheBuildIsLoggedAndTheScreenStays) {
  LoadingScreen screen(3);
  screen.engine.Frame(kDt);
  screen.manager->LoadLevel("Main Menu");
  screen.engine.RunFrames(40, kDt);
  EXPECT_EQ(screen.ActiveScene(), "Loading");
  EXPECT_TRUE(screen.engine.log().Contains(
      "LoadingManager.LoadAsynchronously: scene 'Main Menu' couldn't be loaded because it is not in the build"));
  EXPECT_TRUE(screen.manager->IsCallPending("StartLoading"));
}

TEST(SplashTest, LoadsMainMenuOnceThreeSecondsAfterItStarts) {
  LoadingScreen screen(3, /*withSplash=*/true);
  screen.engine.scenes().asyncLoadFrames = 1 << 20;  // a load that never finishes here
  double loadedAt = -1;
  for (int frame = 0; frame < 12 * 64; ++frame) {
    screen.engine.Frame(kDt);
    if (loadedAt < 0 && screen.LoadLines() > 0) loadedAt = screen.engine.clock().gameSeconds;
  }
  // The splash starts in the first frame, at kDt.
  EXPECT_DOUBLE_EQ(loadedAt, kDt + 3.0);
  EXPECT_EQ(screen.LoadLines(), 1);
  EXPECT_TRUE(screen.manager->IsCallPending("StartLoading"));
  EXPECT_EQ(screen.ActiveScene(), "Loading");
  EXPECT_GT(screen.bar->value(), 0.0f);
}

}  // namespace
}  // namespace gy
