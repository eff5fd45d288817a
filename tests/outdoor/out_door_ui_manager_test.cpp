// OutDoorUIManager on the small outdoor fixture: the parts shop (coins, videos, no part
// twice, the back button), the countdown and the two outcomes, the tutorial, the objective
// and the sound switches, pause and the end buttons.
#include "outdoor/out_door_ui_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "outdoor/outdoor_fixture.h"

namespace gy::test {
namespace {

class OutDoorUIManagerTest : public OutdoorFixture {
 protected:
  // A part bought with a rewarded video watched to the end.
  void BuyWithVideo(int part) {
    hud().CallOperation("RewardBuyShop" + std::to_string(part));
    ASSERT_EQ(keys::adsstatusknown.Read(prefs()), part);
    ASSERT_TRUE(showing());
    Settle();
    ASSERT_TRUE(sdks().Finish());
    Settle();
  }
  // The restart placement may show a plain video (rewarded videos fill here): watched and
  // closed, it hands the app back.
  void DismissAd() {
    if (!showing()) return;
    Settle();
    sdks().Finish();
    Settle();
  }
  void Replay() {
    hud().Replaybtn();
    DismissAd();
    engine.RunFor(2.2);
  }
  bool Offered(int part) { return hud().ShopBtn[part - 1]->GetChild(OutDoorUIManager::kBuyControlsChild).activeSelf(); }
  void OpenDialog(int part) { hud().Shopcorfirm[part - 1]->SetActive(true); }
  // Completes the mission: the truck parks at the garage and the 2 s celebration passes.
  void Complete() {
    ReachDrivingToGarage();
    Move(Truck(), kGarageParkingAt);
    engine.RunFor(4.1);
    ASSERT_TRUE(Shown("LevelComplete"));
  }
};

TEST_F(OutDoorUIManagerTest, TwelveHundredCoinsBuyTwoPartsAndVideosBuyTheRest) {
  keys::coins.Write(prefs(), 1200);
  Play(2);
  ReachShop();
  EXPECT_EQ(hud().shopcointxt->text, "1200");
  for (int part : {1, 2}) {
    OpenDialog(part);
    hud().CallOperation("BuyShop" + std::to_string(part));
    EXPECT_FALSE(Offered(part));
    EXPECT_FALSE(hud().Shopcorfirm[part - 1]->activeSelf());
  }
  EXPECT_EQ(keys::coins.Read(prefs()), 200);
  EXPECT_EQ(hud().shopcointxt->text, "200");
  EXPECT_EQ(hud().Coins->text, "200");
  EXPECT_EQ(hud().butcounter, 2);

  OpenDialog(3);
  hud().BuyShop3();
  EXPECT_TRUE(Shown("InsufficentCoins"));
  EXPECT_TRUE(Offered(3));
  EXPECT_EQ(keys::coins.Read(prefs()), 200);
  EXPECT_EQ(hud().butcounter, 2);

  keys::FreeCash.Write(prefs(), 0);
  for (int part : {3, 4, 5}) {
    SCOPED_TRACE(part);
    OpenDialog(part);
    BuyWithVideo(part);
    EXPECT_FALSE(Offered(part));
    EXPECT_FALSE(hud().Shopcorfirm[part - 1]->activeSelf());
    EXPECT_EQ(keys::adsstatusknown.Read(prefs()), 0);
    EXPECT_EQ(keys::FreeCash.Read(prefs()), 1);  // left for the next free-cash video
  }
  // A video purchase leaves the balance and both counters as they were.
  EXPECT_EQ(keys::coins.Read(prefs()), 200);
  EXPECT_EQ(hud().shopcointxt->text, "200");
  EXPECT_EQ(hud().Coins->text, "200");
  EXPECT_EQ(hud().butcounter, 5);

  hud().BackBtn();
  EXPECT_EQ(stage(), OutdoorStage::OnFootBackToTruck);
  EXPECT_FALSE(Shown("purcheNotComp"));
  EXPECT_EQ(hud().HelpTxt->text, "Drive your truck to the garage");
}

TEST_F(OutDoorUIManagerTest, TheBackButtonWithFewerThanFivePartsKeepsThePlayerInTheShop) {
  keys::coins.Write(prefs(), 2000);
  Play(2);
  ReachShop();
  BuyAllWithCoins();  // four are paid for; the fifth finds too few coins
  EXPECT_EQ(hud().butcounter, 4);
  EXPECT_TRUE(Shown("InsufficentCoins"));
  hud().HelpUp();
  hud().BackBtn();
  EXPECT_TRUE(Shown("purcheNotComp"));
  EXPECT_EQ(stage(), OutdoorStage::InShop);
  EXPECT_TRUE(Shown("ShopPanel"));
  EXPECT_FALSE(Shown("DropCarPick"));
  EXPECT_EQ(hud().HelpTxt->text, "Drive your truck to the garage");
  EXPECT_FALSE(Obj("HelpOld").activeSelf());
  EXPECT_TRUE(Obj("HelpNew").activeSelf());
  EXPECT_FALSE(hud().Help->RequireComponent<Animator>().GetBool("Help"));
}

TEST_F(OutDoorUIManagerTest, APartIsNeverBoughtTwice) {
  keys::coins.Write(prefs(), 3000);
  Play(2);
  ReachShop();
  // Coins twice for the same part: charged once, counted once.
  hud().BuyShop1();
  hud().BuyShop1();
  EXPECT_EQ(keys::coins.Read(prefs()), 2500);
  EXPECT_EQ(hud().butcounter, 1);
  // A part paid by video is not sold again for coins, nor by a second video.
  BuyWithVideo(2);
  hud().BuyShop2();
  EXPECT_EQ(keys::coins.Read(prefs()), 2500);
  hud().RewardBuyShop2();
  EXPECT_EQ(keys::adsstatusknown.Read(prefs()), 0);
  EXPECT_FALSE(showing());
  // A video's reward for a part already bought changes nothing.
  hud().buyshopreward1();
  hud().buyshopreward2();
  EXPECT_EQ(hud().butcounter, 2);
  EXPECT_TRUE(hud().bought(1));
  EXPECT_TRUE(hud().bought(2));
  EXPECT_FALSE(hud().bought(3));
  // So the count can only reach five with the five parts.
  for (int part : {3, 4}) hud().CallOperation("BuyShop" + std::to_string(part));
  hud().BackBtn();
  EXPECT_TRUE(Shown("purcheNotComp"));
  hud().BuyShop5();
  hud().BackBtn();
  EXPECT_EQ(stage(), OutdoorStage::OnFootBackToTruck);
}

TEST_F(OutDoorUIManagerTest, WithoutInternetAVideoPurchaseShowsTheToastAndAsksForNothing) {
  Play(2);
  ReachShop();
  keys::adsstatusknown.Write(prefs(), 0);
  engine.platform().OverrideReachability(Reachability::None);
  hud().RewardBuyShop4();
  EXPECT_EQ(keys::adsstatusknown.Read(prefs()), 0);
  EXPECT_FALSE(showing());
  ASSERT_FALSE(engine.platform().toasts().empty());
  EXPECT_EQ(engine.platform().toasts().back().text, "No Internet Connction");
  EXPECT_EQ(hud().butcounter, 0);
}

TEST_F(OutDoorUIManagerTest, CompletionUnlocksOnlyTheHighestLevelAndAReplayStartsAnEmptyShop) {
  struct Case {
    int unlockBefore, unlockAfter;
  };
  // The second case is a replay of the same level, through the completion panel's button.
  const Case cases[] = {{2, 3}, {5, 5}};
  keys::UnlockLevel.Write(prefs(), cases[0].unlockBefore);
  Play(2);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    const Case& c = cases[i];
    keys::UnlockLevel.Write(prefs(), c.unlockBefore);
    EXPECT_EQ(hud().butcounter, 0);
    for (int part = 1; part <= 5; ++part) EXPECT_FALSE(hud().bought(part));
    Complete();  // buys the five parts with 5000 coins
    EXPECT_EQ(keys::UnlockLevel.Read(prefs()), c.unlockAfter);
    EXPECT_EQ(keys::coins.Read(prefs()), 5000 - 2500 + 250);
    EXPECT_EQ(hud().totalcoins->text, "2750");
    EXPECT_TRUE(Shown("nativeads"));
    Replay();
    EXPECT_EQ(engine.scenes().GetActiveScene()->name(), "OutdoorEnv");
    EXPECT_EQ(keys::LevelNo.Read(prefs()), 2);
  }
}

TEST_F(OutDoorUIManagerTest, TheCountdownRunsThroughTheParkingCheckAndTheCompletionDelay) {
  Play(2);
  ReachDrivingToGarage();
  Move(Truck(), kGarageParkingAt, 1);
  const float parked = hud().time;
  RunUntil([&] { return Shown("LevelComplete"); });
  // About 4 s have gone from the countdown, and the panel shows the whole seconds left.
  EXPECT_NEAR(parked - hud().time, 4.0f, 0.05f);
  EXPECT_EQ(hud().LevelcomTimer->text, std::to_string(static_cast<int>(hud().time)));
  EXPECT_EQ(hud().timer->text, hud().LevelcomTimer->text);
  // Halted for good once the panel is shown.
  const float shown = hud().time;
  engine.RunFor(3);
  EXPECT_EQ(hud().time, shown);
  hud().tutorialend();
  engine.RunFor(1);
  EXPECT_EQ(hud().time, shown);
}

TEST_F(OutDoorUIManagerTest, TheTimerTurnsRedAndBlinksFromTheFirstFrameBelowTenSeconds) {
  Play(2);
  Animator& blink = Obj("TimerBox").RequireComponent<Animator>();
  hud().time = 10.01f;
  engine.Frame(kFrame);  // this frame started at 10.01 s: white, and it shows 9
  EXPECT_EQ(hud().timer->text, "9");
  EXPECT_FALSE(blink.enabled());
  EXPECT_EQ(hud().timer->color, Color::White());
  engine.Frame(kFrame);  // the first frame that starts below 10 s
  EXPECT_TRUE(blink.enabled());
  EXPECT_EQ(hud().timer->color, (Color{1, 0, 0, 1}));
}

TEST_F(OutDoorUIManagerTest, TheCountdownRunningOutFailsTheMissionWithoutStoppingTime) {
  Play(2);
  hud().time = 0.05f;
  engine.RunFor(0.2);
  EXPECT_TRUE(Shown("LevelFailed"));
  EXPECT_TRUE(Shown("nativeads"));
  EXPECT_TRUE(hud().failed());
  EXPECT_EQ(hud().timer->text, "0");
  EXPECT_EQ(engine.clock().timeScale, 1.0f);
  // A parking after the failure does not complete the mission.
  const int coins = keys::coins.Read(prefs());
  hud().LevelCompleteFunc();
  engine.RunFor(3);
  EXPECT_FALSE(Shown("LevelComplete"));
  EXPECT_FALSE(Shown("EpicParticle"));
  EXPECT_EQ(keys::coins.Read(prefs()), coins);
}

TEST_F(OutDoorUIManagerTest, ACountdownThatRunsOutAfterTheCompletionStartedDoesNotFailIt) {
  keys::UnlockLevel.Write(prefs(), 2);
  Play(2);
  ReachDrivingToGarage();
  Move(Truck(), kGarageParkingAt, 1);
  hud().time = 3.0f;  // runs out during the parking check and the celebration
  engine.RunFor(5);
  EXPECT_FALSE(Shown("LevelFailed"));
  EXPECT_FALSE(hud().failed());
  ASSERT_TRUE(Shown("LevelComplete"));
  EXPECT_EQ(hud().LevelcomTimer->text, "0");
  EXPECT_EQ(hud().timer->text, "0");
  EXPECT_EQ(keys::UnlockLevel.Read(prefs()), 3);
}

TEST_F(OutDoorUIManagerTest, TheTutorialHoldsTheCountdownOnTheFirstPlayOnly) {
  Play(2, /*tutorialSeen=*/false);
  EXPECT_TRUE(Shown("RccPaneltutorial"));
  EXPECT_EQ(keys::onetimegameplay1.Read(prefs()), 1);
  engine.RunFor(2);
  EXPECT_EQ(hud().time, 500.0f);
  EXPECT_EQ(hud().timer->text, "500") << "the limit shows while the tutorial holds it";
  hud().tutorialend();
  engine.RunFor(2);
  EXPECT_NEAR(hud().time, 498.0f, 0.05f);
  // The objective of the start is typed in with its sound.
  EXPECT_EQ(hud().checktxt, "Drive your truck to the garage shop");
  EXPECT_EQ(Obj("Objective").RequireComponent<Text>().text, "Drive your truck to the garage shop");
}

TEST_F(OutDoorUIManagerTest, ALaterPlayStartsTheCountdownAtOnce) {
  Play(2);
  EXPECT_FALSE(Shown("RccPaneltutorial"));
  engine.RunFor(2);
  EXPECT_NEAR(hud().time, 500.0f - 2.0f - 2 * kFrame, 0.05f);
  EXPECT_EQ(hud().timer->text, "497");
}

TEST_F(OutDoorUIManagerTest, OnlyExactlyOneMutesTheSounds) {
  struct Case {
    int gameSound, menuSound;
    bool clickMuted, musicMuted;
  };
  for (const Case& c : {Case{1, 1, true, true}, Case{0, 0, false, false}, Case{2, 1, false, true}}) {
    SCOPED_TRACE(testing::Message() << "GameSound " << c.gameSound << ", MenuSound " << c.menuSound);
    keys::GameSound.Write(prefs(), c.gameSound);
    keys::MenuSound.Write(prefs(), c.menuSound);
    if (!OutDoorUIManager::instance) {
      Play(2);
    } else {
      Replay();
    }
    EXPECT_EQ(hud().clicksoundaudio->mute, c.clickMuted);
    EXPECT_EQ(hud().MenuMusic->mute, c.musicMuted);
  }
}

TEST_F(OutDoorUIManagerTest, PauseHidesTheDrivingControlsOnlyIfTheyWereShown) {
  Play(2);
  ReachDrivingToShop();
  ASSERT_TRUE(Shown("rcccanfor"));
  const float left = hud().time;
  hud().Pausebtn();
  EXPECT_FALSE(Shown("rcccanfor"));
  EXPECT_TRUE(Shown("PausePanel"));
  EXPECT_TRUE(Shown("nativeads"));
  EXPECT_EQ(engine.clock().timeScale, 0.0f);
  EXPECT_EQ(engine.globalVolume, 0.0f);
  engine.RunFor(3);
  EXPECT_EQ(hud().time, left);  // the countdown stands while paused
  hud().Resumebtn();
  EXPECT_TRUE(Shown("rcccanfor"));
  EXPECT_FALSE(Shown("PausePanel"));
  EXPECT_FALSE(Shown("nativeads"));
  EXPECT_EQ(engine.clock().timeScale, 1.0f);
  EXPECT_EQ(engine.globalVolume, 1.0f);

  // Hidden when paused: hidden after resume.
  hud().rcccanfor->SetActive(false);
  hud().Pausebtn();
  hud().Resumebtn();
  EXPECT_FALSE(Shown("rcccanfor"));
  EXPECT_FALSE(hud().carControlIsOn);
}

struct EndCase {
  const char* button;
  int AdsLoader::*counter;
  const char* scene;
  int levelAfter;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.button; }

class EndButtonTest : public OutDoorUIManagerTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndButtonTest, ShowsItsPlacementAndChangesSceneTwoSecondsLater) {
  const EndCase& c = GetParam();
  Play(2);
  hud().Pausebtn();  // pressed from the pause panel: time runs again for the delay
  const int before = ads().*c.counter;
  hud().CallOperation(c.button);
  DismissAd();
  EXPECT_EQ(ads().*c.counter, before + 1);
  EXPECT_FALSE(Shown("nativeads"));
  EXPECT_TRUE(Shown("Loading"));
  EXPECT_EQ(engine.clock().timeScale, 1.0f);
  EXPECT_EQ(keys::LevelNo.Read(prefs()), c.levelAfter);
  engine.RunFor(1.9);
  EXPECT_EQ(engine.scenes().GetActiveScene()->name(), "OutdoorEnv");
  EXPECT_FALSE(hud().LevelComplete->activeSelf());
  engine.RunFor(0.2);
  EXPECT_EQ(engine.scenes().GetActiveScene()->name(), c.scene);
  // A replay starts with sound again; the menu (an empty stand-in here) restores its own.
  EXPECT_EQ(engine.globalVolume, c.scene == std::string("OutdoorEnv") ? 1.0f : 0.0f);
  EXPECT_TRUE(Errors(engine.log()).empty()) << Errors(engine.log()).front();
}

INSTANTIATE_TEST_SUITE_P(Buttons, EndButtonTest,
                         ::testing::Values(EndCase{"Replaybtn", &AdsLoader::GOrestartCounter, "OutdoorEnv", 2},
                                           EndCase{"HomeBTn", &AdsLoader::GOhomeCounter, "MainMenu", 2},
                                           EndCase{"Nextbtn", &AdsLoader::GOrestartCounter, "garage_scene", 3}),
                         [](const auto& info) { return std::string(info.param.button); });

}  // namespace
}  // namespace gy::test
