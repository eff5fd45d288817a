// The adapters' start-up: VideoNet's precheck lines, the AppLovin key check, and the three
// button components that run a placement and then load their scene.
#include "core/pref_keys.h"
#include "platform/sdk/applovin_sdk.h"
#include "platform/sdk/videonet_sdk.h"
#include "services/ads_fixture.h"
#include "services/game_over_script.h"
#include "services/main_menu_scripts.h"
#include "services/pause_menu_script.h"

namespace gy::test {
namespace {

// Start-up is judged from the outside here: by log lines, by what each SDK says of itself, and by
// which network's ad reaches the screen. A test that needs a different setting changes it before
// Boot, because the SDKs read their settings when they are made. The last test does without Boot
// and registers scenes of its own, since the buttons must exist in every scene that its loads can
// reach.
class AdapterStartupTest : public AdsFixture {};

TEST_F(AdapterStartupTest, VideoNetReportsHowLongItsInitialisationTook) {
  Boot();
  EXPECT_TRUE(Logged("Running precheck for VideoNet Ads initialization..."));
  EXPECT_TRUE(Logged("VideoNet Ads was initialized in 1.0 seconds."));
  EXPECT_TRUE(sdks().videoNet().testMode());  // enableTestMode from the settings
}

TEST_F(AdapterStartupTest, VideoNetWithoutAGameIdStaysOffAndTheRewardedChainGoesOn) {
  Set("ads.ids.VideoNetAdId", "");
  Boot();
  EXPECT_TRUE(Logged("The game ID value is not set. A valid game ID is required to initialize VideoNet Ads."));
  EXPECT_FALSE(sdks().videoNet().isInitialized());
  // FreeCash enters the rewarded chain at VideoNet. With that network off, the request has to pass
  // on to AppLovin instead of ending there.
  ads().FreeCash();
  ASSERT_TRUE(showing());
  EXPECT_EQ(showing()->network, "applovin");
}

TEST_F(AdapterStartupTest, AnAppLovinKeyOfTheWrongShapeIsRefusedWithoutBeingLogged) {
  Set("ads.applovin.sdkKey", "secret-but-short");
  Boot();
  // Only the key's length may be told, and "secret-but-short" has 16 characters. Contains takes a
  // fragment of a line, whereas Logged compares whole lines.
  EXPECT_TRUE(engine.log().Contains("ApplovinController: the setting ads.applovin.sdkKey is not a valid SDK key (16 characters"));
  EXPECT_FALSE(engine.log().Contains("secret-but-short"));
  EXPECT_FALSE(sdks().applovin().initialized());
  ads().ShowApplovinInterstitialAd();
  ASSERT_TRUE(showing());
  EXPECT_EQ(showing()->network, "ironsource");
}

TEST_F(AdapterStartupTest, ButtonComponentsRunTheirPlacementThenLoadTheirScene) {
  struct Case {
    const char* component;
    const char* operation;
    int AdsLoader::*counter;
    const char* scene;  // "" when the button loads none
  };
  // The rows run in order and each starts in the scene where the one before it ended:
  // PauseMenuPlay loads nothing, so it must stay in "Pause", where MainMenuPlay led.
  const Case cases[] = {
      {"MainMenuScripts", "MainMenuPlay", &AdsLoader::mainMenuCounter, "Pause"},
      {"PauseMenuScript", "PauseMenuPlay", &AdsLoader::pauseCounter, ""},
      {"PauseMenuScript", "PauseMenu_HomePlay", &AdsLoader::pauseHomeCounter, "Main Menu"},
      {"PauseMenuScript", "PauseMenu_RestartPlay", &AdsLoader::pauseRestartCounter, "Pause"},
      {"PauseMenuScript", "Next_Scene", &AdsLoader::pauseRestartCounter, "Game Over"},
      {"GameOverScript", "GOHome", &AdsLoader::GOhomeCounter, "Main Menu"},
      {"GameOverScript", "GO_NextPlay", &AdsLoader::GONextCounter, "Main Menu"},
      {"GameOverScript", "GO_RestartPlay", &AdsLoader::GOrestartCounter, "Game Over"},
  };
  auto buttons = [](Scene& s) {
    SceneObject& o = s.CreateObject("Buttons");
    o.AddComponent<MainMenuScripts>();
    o.AddComponent<PauseMenuScript>();
    o.AddComponent<GameOverScript>();
  };
  // Only "Boot" builds the service objects, so ads() in the later rows relies on the facade
  // outliving the scene that made it.
  engine.scenes().Register("Boot", [&](Scene& s) {
    BuildServiceObjects(s);
    buttons(s);
  });
  for (const char* name : {"Pause", "Main Menu", "Game Over"}) engine.scenes().Register(name, buttons);
  engine.platform().platform = DevicePlatform::Desktop;  // counters only: no ad interrupts
  engine.scenes().LoadFirstScene();
  engine.RunFrames(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.component) + "." + c.operation);
    const int before = ads().*(c.counter);
    const std::string sceneBefore = engine.scenes().GetActiveScene()->name();
    engine.FindComponentByClass(c.component)->CallOperation(c.operation);
    // The counters go round from 0 to 3: one that stood at 3 comes back to 0. Two rows share
    // pauseRestartCounter, which is why the value before is read anew for each row.
    EXPECT_EQ(ads().*(c.counter), (before + 1) % 4);
    engine.RunFrames(30);  // the asynchronous load completes
    EXPECT_EQ(engine.scenes().GetActiveScene()->name(), *c.scene ? std::string(c.scene) : sceneBefore);
  }
}

}  // namespace
}  // namespace gy::test
