/*
 * Plays through the main menu outside the level list and the store: first run, privacy dialog,
 * sound and control settings, quitting, free coins, outside links and moving between panels. A
 * test launches the scene, presses buttons by their object paths, steps frames where the result
 * needs time, and then compares saved keys, visible objects and what the platform recorded. Each
 * Launch replaces the engine, so saved keys reach the next launch only after UseDataDir. The
 * control scheme is static and outlives an engine, which is why the fixture resets it around each
 * test.
 */
#include <gtest/gtest.h>

#include "menu/menu_fixture.h"
#include "platform/render/audio_source.h"

namespace gy {
namespace {

using test::MenuTest;

TEST_F(MenuTest, FirstRunSetsUpCoinsAndLevelOneAndARestartKeepsThem) {
  // Must come before the first Launch, which copies the directory into the engine's configuration.
  UseDataDir();
  Launch();
  EXPECT_EQ(TextOf("Canvas/HomePanel/CoinBox/Count"), "3000");  // from the first frame
  EXPECT_EQ(Key(keys::coins), 3000);
  EXPECT_EQ(Key(keys::UnlockLevel), 1);
  EXPECT_EQ(Key(keys::Onetime), 1);
  EXPECT_TRUE(Shown("Canvas/PrivacyPolicyDialog"));
  EXPECT_TRUE(Click("Canvas/PrivacyPolicyDialog/Box/AcceptBtn"));
  EXPECT_FALSE(Shown("Canvas/PrivacyPolicyDialog"));
  EXPECT_EQ(Key(keys::Privacypolicycheck), 1);
  // Coins spent down to nothing are not topped up again.
  keys::coins.Write(prefs(), 0);
  // First-run set-up stores 1, so a 4 that survives the restart shows that it did not run a second
  // time.
  keys::UnlockLevel.Write(prefs(), 4);
  Frame();

  // The old engine is destroyed before the new one is made on the same directory, so this launch
  // sees only what was saved.
  Launch();
  // A saved balance of 0 counts as a real value, not as a missing one.
  EXPECT_EQ(Key(keys::coins), 0);
  EXPECT_EQ(Key(keys::UnlockLevel), 4);
  EXPECT_EQ(TextOf("Canvas/HomePanel/CoinBox/Count"), "0");
  EXPECT_FALSE(Shown("Canvas/PrivacyPolicyDialog"));
}

TEST_F(MenuTest, PrivacyDialogReturnsUntilAccepted) {
  UseDataDir();
  Launch();
  // The second launch is a restart with the dialog left unanswered, so it has to come back.
  Launch();
  EXPECT_TRUE(Shown("Canvas/PrivacyPolicyDialog"));
  // Any value but 0 counts as accepted.
  Launch([](PreferenceStore& p) { keys::Privacypolicycheck.Write(p, 3); });
  EXPECT_FALSE(Shown("Canvas/PrivacyPolicyDialog"));
}

TEST_F(MenuTest, StartResetsTimeAndVolumeKeepsTheScreenOnAndLiftsTheCoverAfterTwoSeconds) {
  Launch();
  EXPECT_FLOAT_EQ(engine().clock().timeScale, 1);
  EXPECT_FLOAT_EQ(engine().globalVolume, 1);
  EXPECT_TRUE(engine().platform().neverSleep());
  EXPECT_TRUE(Shown("Canvas/Loading1"));
  // The two runs stop on either side of two seconds, at about 1.9 and 2.1. The single frame inside
  // Launch adds only 1/64 s and does not upset this.
  Run(1.9);
  EXPECT_TRUE(Shown("Canvas/Loading1"));
  Run(0.2);
  EXPECT_FALSE(Shown("Canvas/Loading1"));
}

TEST_F(MenuTest, SoundKeysMuteOnlyOnExactlyOne) {
  struct Case {
    int menuSound, gameSound;
    bool musicMuted, effectsMuted;
  };
  // The pair 2, 2 tells "equal to 1" from "not 0", as neither sound may be muted by it. The pairs
  // with a single 1 show that the two keys act independently.
  const Case cases[] = {{0, 0, false, false}, {1, 0, true, false}, {0, 1, false, true}, {2, 2, false, false}, {1, 1, true, true}};
  const std::string settings = "Canvas/SettingsPanel/Box/";
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "MenuSound " << c.menuSound << ", GameSound " << c.gameSound);
    Launch([&](PreferenceStore& p) {
      keys::MenuSound.Write(p, c.menuSound);
      keys::GameSound.Write(p, c.gameSound);
    });
    EXPECT_EQ(At("MenuMusic").RequireComponent<AudioSource>().mute, c.musicMuted);
    // GameSound governs two sources, the menu manager's own and the ocean, while MenuSound governs
    // just the music.
    EXPECT_EQ(At("MenuManager").RequireComponent<AudioSource>().mute, c.effectsMuted);
    EXPECT_EQ(At("OceanSound").RequireComponent<AudioSource>().mute, c.effectsMuted);
    // Clicks play through the manager's source, so GameSound mutes them too.
    EXPECT_EQ(menu().clicksoundaudio.get(), &At("MenuManager").RequireComponent<AudioSource>());
    // The "On" button of a pair is the one shown while that sound is off.
    EXPECT_EQ(At(settings + "MenuSoundOn").activeSelf(), c.musicMuted);
    // The settings panel has not been opened here, so the buttons' own flags are read instead of
    // their visibility.
    EXPECT_EQ(At(settings + "MenuSoundOff").activeSelf(), !c.musicMuted);
    EXPECT_EQ(At(settings + "GameSoundOn").activeSelf(), c.effectsMuted);
    EXPECT_EQ(At(settings + "GameSoundOff").activeSelf(), !c.effectsMuted);
  }
}

TEST_F(MenuTest, SoundTogglesSaveTheSettingAndSwapTheirButtons) {
  Launch();
  const std::string box = "Canvas/SettingsPanel/Box/";
  // The toggles can be pressed only while their panel is open.
  EXPECT_TRUE(Click("Canvas/HomePanel/SettingsBtn"));
  // Pressing the "Off" button stores 1, which means muted, and the "On" button takes its place to
  // undo it.
  EXPECT_TRUE(Click(box + "MenuSoundOff"));
  EXPECT_EQ(Key(keys::MenuSound), 1);
  EXPECT_TRUE(At("MenuMusic").RequireComponent<AudioSource>().mute);
  EXPECT_TRUE(Shown(box + "MenuSoundOn"));
  EXPECT_FALSE(Shown(box + "MenuSoundOff"));
  EXPECT_TRUE(Click(box + "GameSoundOff"));
  EXPECT_EQ(Key(keys::GameSound), 1);
  EXPECT_TRUE(At("OceanSound").RequireComponent<AudioSource>().mute);
  EXPECT_TRUE(Click(box + "GameSoundOn"));
  EXPECT_EQ(Key(keys::GameSound), 0);
  EXPECT_FALSE(At("MenuManager").RequireComponent<AudioSource>().mute);
  EXPECT_TRUE(Click(box + "MenuSoundOn"));
  EXPECT_EQ(Key(keys::MenuSound), 0);
  EXPECT_FALSE(At("MenuMusic").RequireComponent<AudioSource>().mute);
  EXPECT_TRUE(Click(box + "CloseBtn"));
  EXPECT_FALSE(Shown("Canvas/SettingsPanel"));
}

TEST_F(MenuTest, BackKeyQuitsOnASecondPressWithinThreeSeconds) {
  struct Case {
    double gap;
    bool quits;
    std::size_t toasts;
  };
  // After 1 s the second press still finds the exit armed and quits, with one toast in all. After
  // 4 s the window has passed, so the press counts as a first one again: a second toast and no
  // quit.
  for (const Case& c : {Case{1, true, 1}, Case{4, false, 2}}) {
    SCOPED_TRACE(testing::Message() << c.gap << " s between presses");
    Launch();
    // A queued key is acted on during the next frame, so a Frame follows each press.
    engine().input().QueuePress(KeyCode::Escape);
    Frame();
    EXPECT_FALSE(engine().platform().quitRequested());
    EXPECT_TRUE(menu().exitArmed());
    Run(c.gap);
    engine().input().QueuePress(KeyCode::Escape);
    Frame();
    EXPECT_EQ(engine().platform().quitRequested(), c.quits);
    ASSERT_EQ(engine().platform().toasts().size(), c.toasts);
    for (const Toast& t : engine().platform().toasts()) EXPECT_EQ(t.text, "Press Again to Exit");
  }
}

TEST_F(MenuTest, QuitButtonAsksFirst) {
  Launch();
  EXPECT_TRUE(Click("Canvas/HomePanel/QuitBtn"));
  EXPECT_TRUE(Shown("Canvas/QuitDialog"));
  EXPECT_TRUE(Click("Canvas/QuitDialog/Box/NoBtn"));
  EXPECT_FALSE(Shown("Canvas/QuitDialog"));
  EXPECT_FALSE(engine().platform().quitRequested());
  // Answering No leaves the dialog usable, and the quit button asks again.
  EXPECT_TRUE(Click("Canvas/HomePanel/QuitBtn"));
  EXPECT_TRUE(Click("Canvas/QuitDialog/Box/YesBtn"));
  EXPECT_TRUE(engine().platform().quitRequested());
}

TEST_F(MenuTest, FreeCoinsNeedAConnectionAndTheRewardShowsNextFrame) {
  Launch();
  engine().platform().OverrideReachability(Reachability::None);
  EXPECT_TRUE(Click("Canvas/HomePanel/FreeCoinsBtn"));
  ASSERT_EQ(engine().platform().toasts().size(), 1u);
  EXPECT_EQ(engine().platform().toasts()[0].text, "No Internet Connction");
  // Without a connection the press ends at the toast, and the request key keeps its 0.
  EXPECT_EQ(Key(keys::FreeCash), 0);  // the facade was not asked

  engine().platform().OverrideReachability(Reachability::Local);
  EXPECT_TRUE(Click("Canvas/HomePanel/FreeCoinsBtn"));
  EXPECT_EQ(Key(keys::FreeCash), 1);  // a free-coins video is requested from the facade
  EXPECT_EQ(keys::IsFreeCash.Read(prefs()), "Yes");
  EXPECT_EQ(Key(keys::coins), 3000);  // paid by the reward handler when a video completes

  // Stands in for a completed video by calling the reward directly. It adds 100, so 3000 becomes
  // 3100.
  menu().Coins_Reward();
  // Both coin labels are read after this frame, which brings them up to the new balance.
  Frame();
  EXPECT_EQ(Key(keys::coins), 3100);
  EXPECT_EQ(TextOf("Canvas/HomePanel/CoinBox/Count"), "3100");
  // The store is closed here, but its label is kept up to date as well.
  EXPECT_EQ(TextOf("Canvas/StorePanel/StoreCoinBox/Count"), "3100");
}

TEST_F(MenuTest, StoreLinksOpenThePagesOfThisAppAndOfTheMaker) {
  Launch();
  EXPECT_TRUE(Click("Canvas/HomePanel/RateBtn"));
  EXPECT_TRUE(Click("Canvas/HomePanel/MoreGamesBtn"));
  const std::vector<std::string> expected{
      "market://details?id=" + engine().platform().packageIdentifier,
      "https://play.google.com/store/apps/developer?id=Velmora+Games&hl=en_US"};
  // The whole list is compared, so each press must open exactly one page, in this order.
  EXPECT_EQ(engine().platform().openedUrls(), expected);
}

TEST_F(MenuTest, ControlSchemeLastsWhileTheProgramRunsAndIsNeverSaved) {
  Launch();
  const std::string box = "Canvas/SettingsPanel/Box/";
  // Touch is the scheme after the fixture's reset, so the loop starts from a known state.
  EXPECT_EQ(VehicleControls::mobileController(), MobileController::TouchScreen);
  EXPECT_TRUE(Click("Canvas/HomePanel/SettingsBtn"));
  struct Case {
    const char* button;
    MobileController scheme;
  };
  // The wheel comes last on purpose: the reload below then starts from a scheme other than the
  // default.
  for (const Case& c : {Case{"WheelBtn", MobileController::SteeringWheel}, Case{"TiltBtn", MobileController::Gyro},
                        Case{"ButtonsBtn", MobileController::TouchScreen}, Case{"WheelBtn", MobileController::SteeringWheel}}) {
    EXPECT_TRUE(Click(box + c.button));
    EXPECT_EQ(VehicleControls::mobileController(), c.scheme) << c.button;
    // All three marks are checked after each press, so the old mark must go when the new one
    // appears.
    for (const char* b : {"ButtonsBtn", "TiltBtn", "WheelBtn"}) {
      EXPECT_EQ(Shown(box + b + "/Chosen"), std::string(b) == c.button) << c.button << " pressed, mark of " << b;
    }
  }
  // Back on the menu after a mission, the scheme and its mark are still the wheel.
  engine().scenes().LoadScene(kMainMenuScene);
  Frame();
  Frame();
  EXPECT_EQ(VehicleControls::mobileController(), MobileController::SteeringWheel);
  // The reloaded menu has its settings panel closed again, hence activeSelf and not Shown.
  EXPECT_TRUE(At(box + "WheelBtn/Chosen").activeSelf());
  EXPECT_FALSE(At(box + "ButtonsBtn/Chosen").activeSelf());
}

TEST_F(MenuTest, HomeButtonsOpenTheirPanelsAndBackReturns) {
  Launch();
  EXPECT_FALSE(Shown("Canvas/LevelSelectionPanel"));
  EXPECT_FALSE(Shown("Canvas/StorePanel"));
  EXPECT_TRUE(Click("Canvas/HomePanel/PlayBtn"));
  EXPECT_TRUE(Shown("Canvas/LevelSelectionPanel"));
  EXPECT_FALSE(Shown("Canvas/HomePanel"));
  EXPECT_TRUE(Click("Canvas/LevelSelectionPanel/BackBtn"));
  // This press succeeds only if the back button has really brought the home panel back.
  EXPECT_TRUE(Click("Canvas/HomePanel/StoreBtn"));
  EXPECT_TRUE(Shown("Canvas/StorePanel"));
  EXPECT_TRUE(Click("Canvas/StorePanel/BackBtn"));
  EXPECT_TRUE(Shown("Canvas/HomePanel"));
  // Every press clicks.
  std::vector<std::string> clicks = At("MenuManager").RequireComponent<AudioSource>().TakeStarted();
  // Four presses were made: play, back, store, back. Other clips started on the same source are
  // not counted.
  EXPECT_EQ(std::count(clicks.begin(), clicks.end(), "click"), 4);
  EXPECT_EQ(engine().log().CountErrors(), 0);
}

}  // namespace
}  // namespace gy
