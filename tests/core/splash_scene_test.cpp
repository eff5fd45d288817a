/*
 * Runs the game's opening from the first registered scene to the main menu, one frame at a time at
 * 60 frames a second. While the splash is up, each frame records the bar's value and which dots
 * are lit, and the recordings are judged once the menu is active. The log then shows that the menu
 * loaded once and without errors.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/loading_manager.h"
#include "core/scene_names.h"
#include "platform/core/engine.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "scenes/scene_registry.h"

namespace gy {
namespace {

// Compares whole lines, so a longer message that contains the text is not counted.
int CountLines(Log& log, const std::string& text) {
  return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(),
                                        [&](const LogLine& l) { return l.text == text; }));
}

TEST(SplashSceneTest, TheGameOpensOnTheSplashAndReachesTheMainMenu) {
  Engine engine;
  RegisterGameScenes(engine.scenes());
  EXPECT_EQ(engine.scenes().NameOf(0), kSplashScene);
  EXPECT_EQ(engine.scenes().BuildIndexOf(kMainMenuScene), 1);
  engine.scenes().LoadFirstScene();
  ASSERT_TRUE(LoadingManager::instance);

  std::vector<float> bar;
  std::vector<std::string> dots;
  double menuAt = -1;
  // Gives up after 600 frames, 10 s of game time; menuAt then stays -1 and the check for more than
  // 3 s fails.
  for (int frame = 0; frame < 10 * 60 && menuAt < 0; ++frame) {
    engine.Frame(1.0f / 60);
    if (engine.scenes().GetActiveScene()->name() == kMainMenuScene) {
      menuAt = engine.clock().gameSeconds;
      // Leaves before sampling, since the canvas looked up below belongs to the splash.
      break;
    }
    bar.push_back(engine.Find("Canvas/LoadingBar")->GetComponent<Slider>()->value());
    std::string shown;
    // One digit per dot in order, so "110" means the first two are lit.
    for (int i = 1; i <= 3; ++i) shown += engine.Find("Canvas/LoadingImages/LoadingImage" + std::to_string(i))->activeSelf() ? '1' : '0';
    dots.push_back(shown);
    const Text* percent = engine.Find("Canvas/LoadingText")->GetComponent<Text>();
    ASSERT_EQ(percent->text, LoadingPercentText(bar.back()));
  }
  // Three seconds of splash, then the load's frames.
  EXPECT_GT(menuAt, 3.0);
  EXPECT_LT(menuAt, 3.6);
  EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end()));
  EXPECT_EQ(bar.front(), 0.0f);
  // At least ten samples strictly between empty and full show that the bar moves gradually instead
  // of jumping.
  EXPECT_GE(std::count_if(bar.begin(), bar.end(), [](float v) { return v > 0 && v < 1; }), 10);
  // The dots came on one by one during the splash (frame 30 is 0.5 s in, 90 is 1.5 s).
  EXPECT_EQ(dots[20], "000");
  EXPECT_EQ(dots[40], "100");
  EXPECT_EQ(dots[70], "110");
  EXPECT_EQ(dots[100], "111");
  EXPECT_EQ(dots[130], "000");

  EXPECT_EQ(CountLines(engine.log(), "scene 'MainMenu' loaded"), 1);
  EXPECT_EQ(engine.log().CountErrors(), 0);
  EXPECT_FALSE(LoadingManager::instance);  // ended with the splash
  // Runs on for five seconds so that a late second load would show in the count.
  engine.RunFor(5);
  EXPECT_EQ(CountLines(engine.log(), "scene 'MainMenu' loaded"), 1);
  EXPECT_EQ(engine.log().CountErrors(), 0);
}

}  // namespace
}  // namespace gy
