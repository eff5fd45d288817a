// The promotions as the game builds them: the menu's panel and its full-screen window opened
// through the facade, and the missions' native-ad panel, all from the sample shipped in the
// assets on an empty data directory.
#include "scenes/promo_panels.h"

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/scene_names.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/scratch_dir.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "promo/fullscreen_cross_promotion_handler.h"
#include "promo/native_ads_handler.h"
#include "core/pref_keys.h"
#include "crane/ui_manager.h"
#include "promo/self_cross_promotion_handler.h"
#include "scenes/main_menu_scene.h"
#include "scenes/garage_scene.h"
#include "scenes/service_objects.h"
#include "services/ads_loader.h"

namespace gy::test {
namespace {

// Drives the promotions by pressing buttons, stepping the engine and then reading back object
// states, files on disk, the log and the list of opened pages. The fixture builds a fresh engine
// and scratch directory for each test and loads the menu, so a test starts with the sample's icons
// already fetched. The tests reach widgets by scene path through At and Press, and check links
// through Opened and IsSampleStorePage. The mission test leaves the menu for the garage, after
// which the paths resolve in that scene.
constexpr float kDt = 1.0f / 64.0f;
// A store link is accepted only if it ends in one of these ids, so an app added to the sample
// needs its id here too.
const std::string kSampleIds[] = {"com.velmora.towtruckrescue", "com.velmora.harbourcrane", "com.velmora.parkingpro",
                                  "com.velmora.boltfactory"};

class PromoPanelsTest : public ::testing::Test {
 protected:
  // Declared before the engine so that the directory outlives it.
  ScratchDir data;
  std::unique_ptr<Engine> engine;

  void SetUp() override {
    EngineConfig config;
    config.dataDir = data.path().string();
    config.assetsDir = std::string(GEARYARD_SOURCE_DIR) + "/assets";
    engine = std::make_unique<Engine>(config);
    // Scenes must be registered before LoadFirstScene. The builder makes the service objects only
    // while there is no AdsLoader, so loading the menu again does not make a second set.
    engine->scenes().Register(std::string(kMainMenuScene), [](Scene& s) {
      if (!AdsLoader::instance) BuildServiceObjects(s);
      BuildMainMenuScene(s);
    });
    engine->scenes().Register(std::string(kGarageScene), BuildGarageScene);
    engine->scenes().LoadFirstScene();
    engine->RunFor(3, kDt);  // the menu's cover lifts; the sample's icons are fetched
  }
  void TearDown() override { engine.reset(); }

  // Finds inactive objects too, which lets a test check that a panel is closed. A wrong path
  // throws and fails the test with the path in the message.
  SceneObject& At(const std::string& path) {
    SceneObject* o = engine->scenes().GetActiveScene()->Find(path);
    if (o == nullptr) throw std::runtime_error("no object " + path);
    return *o;
  }
  bool Press(const std::string& path) { return At(path).RequireComponent<Button>().Click(); }
  // Grows over the engine's life, so a size of 1 means a single page was opened in the whole test.
  const std::vector<std::string>& Opened() { return engine->platform().openedUrls(); }
  // Compares the whole address, so a link with anything after the id fails.
  bool IsSampleStorePage(const std::string& url) {
    for (const std::string& id : kSampleIds) {
      if (url == "https://play.google.com/store/apps/details?id=" + id) return true;
    }
    return false;
  }
};

TEST_F(PromoPanelsTest, TheMenuPanelShowsASampleAppAndItsPlayButtonOpensTheStorePage) {
  EXPECT_FALSE(At("Canvas/CrossPromoPanel").activeSelf());
  ASSERT_TRUE(Press("Canvas/HomePanel/CrossPromoBtn"));
  EXPECT_TRUE(At("Canvas/CrossPromoPanel").activeInHierarchy());
  const Image& icon = At("Canvas/CrossPromoPanel/Box/PromoImage").RequireComponent<Image>();
  ASSERT_TRUE(icon.sprite);
  EXPECT_EQ(icon.sprite->width, 128);
  EXPECT_TRUE(std::filesystem::exists(data / "Velmora_SelfCrossPromo.json"));
  // Icon files are numbered from 0, so 3 belongs to the fourth of the four sample apps.
  EXPECT_TRUE(std::filesystem::exists(data / "SelfCrossPromo_3.png"));

  ASSERT_TRUE(Press("Canvas/CrossPromoPanel/Box/PlayBtn"));
  ASSERT_EQ(Opened().size(), 1u);
  EXPECT_TRUE(IsSampleStorePage(Opened()[0])) << Opened()[0];
  ASSERT_TRUE(Press("Canvas/CrossPromoPanel/Box/OkBtn"));
  EXPECT_FALSE(At("Canvas/CrossPromoPanel").activeSelf());
}

TEST_F(PromoPanelsTest, TopPickOpensTheFullscreenWindowThroughTheFacadeButNotWhilePaused) {
  ASSERT_TRUE(AdsLoader::instance);
  EXPECT_TRUE(AdsLoader::instance->EnableFullscreenCrossPromotion);
  SceneObject& window = At("Canvas/FullscreenPromo");
  EXPECT_FALSE(window.activeSelf());

  engine->clock().timeScale = 0;
  ASSERT_TRUE(Press("Canvas/HomePanel/TopPickBtn"));
  // The press itself succeeds while paused; a frame is run so that a window opening one frame late
  // would also be caught.
  engine->Frame(kDt);
  EXPECT_FALSE(window.activeSelf());
  EXPECT_EQ(engine->log().lines().back().text, AdsLoader::kFullscreenPausedLine);  // the facade refused
  engine->clock().timeScale = 1;

  ASSERT_TRUE(Press("Canvas/HomePanel/TopPickBtn"));
  EXPECT_TRUE(window.activeSelf());
  EXPECT_TRUE(At("Canvas/FullscreenPromo/PromoImage").RequireComponent<Image>().sprite);
  ASSERT_TRUE(Press("Canvas/FullscreenPromo/PlayBtn"));
  ASSERT_EQ(Opened().size(), 1u);
  EXPECT_TRUE(IsSampleStorePage(Opened()[0]));
  ASSERT_TRUE(Press("Canvas/FullscreenPromo/CloseBtn"));
  // The window outlives its close button by more than 0.5 s, 32 steps of 1/64 s, and is gone about
  // 0.1 s later.
  engine->RunFor(0.5, kDt);
  EXPECT_TRUE(window.activeSelf());
  engine->RunFor(0.1, kDt);
  EXPECT_FALSE(window.activeSelf());
}

TEST_F(PromoPanelsTest, TheMissionsNativeAdPanelShowsAnAppFromACacheOfItsOwn) {
  PreferenceStore& prefs = engine->prefs();
  // Written before the load so that the garage scene finds them as it is built.
  keys::LevelNo.Write(prefs, 1);
  keys::onetimegameplay.Write(prefs, 1);
  keys::onetimegameplay2.Write(prefs, 1);
  engine->scenes().LoadScene(std::string(kGarageScene));
  engine->RunFor(2, kDt);
  ASSERT_TRUE(engine->FindComponent<NativeAdsHandler>());
  EXPECT_EQ(engine->FindComponent<NativeAdsHandler>()->object().name(), "NativeAdsNativeads");
  EXPECT_TRUE(At("Canvas/Nativeads/NativeAdContent/PromoImage").RequireComponent<Image>().sprite);
  EXPECT_TRUE(std::filesystem::exists(data / "Velmora_NativeAds.json"));
  EXPECT_TRUE(std::filesystem::exists(data / "NativeAds_0.png"));
  // The panel shows with the completion panel.
  UIManager::instance->LevelCompleteFunc();
  engine->RunFor(2.1, kDt);
  ASSERT_TRUE(Press("Canvas/Nativeads/NativeAdContent/PlayBtn"));
  ASSERT_EQ(Opened().size(), 1u);
  EXPECT_TRUE(IsSampleStorePage(Opened()[0]));
  // The mission's own full-screen window is the one the facade finds now, from its result.
  ASSERT_TRUE(Press("Canvas/LevelComplete/Box/TopPickBtn"));
  EXPECT_TRUE(At("Canvas/FullscreenPromo").activeSelf());
}

}  // namespace
}  // namespace gy::test
