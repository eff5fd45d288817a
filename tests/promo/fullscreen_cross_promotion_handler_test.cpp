// The full-screen window: open at once, closed 0.55 s of game time after its close control,
// never while the game is paused; filled whether it shows or not.
#include "promo/fullscreen_cross_promotion_handler.h"

#include <gtest/gtest.h>

#include "platform/core/scene_object.h"
#include "promo/promo_fixture.h"

namespace gy::test {
namespace {

class FullscreenPromoTest : public PromoFixture {
 protected:
  FullscreenPromoTest() {
    withSelf = false;
    withFullscreen = true;
  }
  FullscreenCrossPromotionHandler& Window() { return Handler<FullscreenCrossPromotionHandler>(); }
  bool Shown() { return Window().PromoWindow->activeSelf(); }
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) engine->Frame(kFrame);
  }
};

TEST_F(FullscreenPromoTest, OpensAtOnceAndClosesAMomentAfterTheCloseControl) {
  fullscreen.url = FileUrl("promo.json", Descriptor(1, {{"app.0", "asset://promo/app0.png"}}));
  LaunchAndSettle();
  EXPECT_FALSE(Shown());
  // Filled while hidden: a window opened later shows the app picked at scene start.
  ASSERT_TRUE(Icon("Fullscreen").sprite);
  EXPECT_TRUE(Exists("FullscreenCrossPromo.json"));
  EXPECT_TRUE(Exists("FullscreenCrossPromotion0.png"));

  Window().OpenPromotion();
  EXPECT_TRUE(Shown());
  Window().CloseFullscreenCrosspormotion();
  Run(0.5);
  EXPECT_TRUE(Shown());
  Run(0.1);
  EXPECT_FALSE(Shown());

  // Opened again while a close is pending: the pending close still hides it when it falls due.
  Window().OpenPromotion();
  Window().CloseFullscreenCrosspormotion();
  Run(0.3);
  Window().OpenPromotion();
  EXPECT_TRUE(Shown());
  Run(0.3);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(Press("Fullscreen"), std::vector<std::string>{"https://play.google.com/store/apps/details?id=app.0"});
}

TEST_F(FullscreenPromoTest, ACloseRequestedWhilePausedWaitsForGameTime) {
  fullscreen.url = FileUrl("promo.json", Descriptor(1, {{"app.0", "asset://promo/app0.png"}}));
  LaunchAndSettle();
  Window().OpenPromotion();
  engine->clock().timeScale = 0;
  Window().CloseFullscreenCrosspormotion();
  Run(3);
  EXPECT_TRUE(Shown());
  engine->clock().timeScale = 1;
  Run(0.5);
  EXPECT_TRUE(Shown());
  Run(0.1);
  EXPECT_FALSE(Shown());
}

TEST_F(FullscreenPromoTest, OpenedBeforeAnyDescriptorItShowsTheSceneIconAndNoStoreAction) {
  fullscreen.url = "file:///nonexistent/promo.json";
  LaunchAndSettle();
  Window().OpenPromotion();
  EXPECT_TRUE(Shown());
  EXPECT_FALSE(Icon("Fullscreen").sprite);
  EXPECT_TRUE(Play("Fullscreen").onClick.empty());
  EXPECT_TRUE(Press("Fullscreen").empty());
  ASSERT_EQ(Errors(engine->log()).size(), 1u);
  EXPECT_EQ(Errors(engine->log())[0].rfind("SelfCrossPromo: WWW error: ", 0), 0u);
}

}  // namespace
}  // namespace gy::test
