// The crane mission's HUD: tutorials, the countdown, the completion and failure, pause and
// the end buttons' scene changes.
#include <gtest/gtest.h>

#include "crane/mission_fixture.h"

namespace gy {
namespace {

using test::Mission;
using test::MissionOptions;

// The saved key, the player's field and the active parking object must all name the same job,
// since later code may read any of them. The balance of 3000 is what every Mission here starts
// with, and the completion tests count from it.
TEST(UIManagerTest, TheHudWritesTheLevelsFirstJobBeforeAnySceneStart) {
  for (const int level : {1, 3, 4, 14, 21}) {
    SCOPED_TRACE(testing::Message() << "level " << level);
    Mission m(MissionOptions().Level(level));
    EXPECT_EQ(keys::JObNo.Read(m.engine.prefs()), m.level().firstJob);
    EXPECT_EQ(m.player->JobNo, m.level().firstJob);
    EXPECT_TRUE(JobHandler::instance->JobsPark[m.level().firstJob]->activeSelf());
    EXPECT_EQ(m.hud->checktxt, m.data.job(m.level().firstJob).help);
    EXPECT_EQ(m.hud->coinstxt->text, "3000");
  }
}

TEST(UIManagerTest, TheFirstMissionShowsBothTutorialsAndHoldsTheCountdown) {
  Mission m(MissionOptions().FirstMission());
  EXPECT_TRUE(m.hud->TPControlsTutorial->activeSelf());
  EXPECT_TRUE(m.hud->CraneControlstutorial->activeSelf());
  EXPECT_EQ(keys::onetimegameplay.Read(m.engine.prefs()), 1);
  EXPECT_EQ(keys::onetimegameplay2.Read(m.engine.prefs()), 1);
  const float limit = m.level().timeLimit;
  m.Seconds(5);
  // Five seconds pass and the limit is untouched to the last digit: the countdown is held until
  // tutorialend(), after which a single frame is enough to lower it.
  EXPECT_FLOAT_EQ(m.hud->time, limit);
  EXPECT_EQ(m.hud->timer->text, std::to_string(static_cast<int>(limit))) << "the limit shows while it waits";
  m.hud->tutorialend();
  m.Frames(1);
  EXPECT_LT(m.hud->time, limit);

  // The next mission shows none.
  Mission again;
  EXPECT_FALSE(again.hud->TPControlsTutorial->activeSelf());
  EXPECT_FALSE(again.hud->CraneControlstutorial->activeSelf());
}

TEST(UIManagerTest, TheCountdownShowsWholeSecondsTurnsRedAndFailsTheFrameAfterZero) {
  Mission m;
  m.hud->time = 60;  // a 60 s limit before its first frame
  // One 0.02 s frame leaves 59.98, and the text drops the fraction, so it reads 59 at once.
  m.Frames(1);
  EXPECT_EQ(m.hud->timer->text, "59");
  EXPECT_NE(m.hud->timer->color, (Color{1, 0, 0, 1}));

  m.hud->time = 10.01f;
  m.Frames(1);  // 9.99 now, but the colour is tested before the step
  EXPECT_NE(m.hud->timer->color, (Color{1, 0, 0, 1}));
  // The colour test now sees 9.99 and turns the text red, then the step leaves 9.97, which is
  // shown as 9.
  m.Frames(1);
  EXPECT_EQ(m.hud->timer->color, (Color{1, 0, 0, 1}));
  // The Animator sits on the text's parent, so moving the timer text in the hierarchy breaks this
  // lookup.
  EXPECT_TRUE(m.hud->timer->object().parent()->RequireComponent<Animator>().enabled());
  EXPECT_EQ(m.hud->timer->text, "9");

  m.hud->time = 0.01f;
  // The step takes 0.01 to -0.01. The failure is tested before the step, so this frame still sees
  // 0.01 and the panel has to wait for the next one. Dropping the fraction turns -0.01 into 0.
  m.Frames(1);
  EXPECT_LT(m.hud->time, 0);
  EXPECT_EQ(m.hud->timer->text, "0");
  EXPECT_FALSE(m.hud->LevelFailed->activeSelf());
  m.Frames(1);
  EXPECT_TRUE(m.hud->LevelFailed->activeSelf());
  EXPECT_TRUE(m.hud->Nativeads->activeSelf());
  EXPECT_TRUE(m.hud->levelfailedcheck);

  // A late completion after the failure does nothing.
  m.hud->LevelCompleteFunc();
  // Three seconds outlast the 2 s celebration, so a completion that was only delayed would have
  // shown its panel and paid by now.
  m.Seconds(3);
  EXPECT_FALSE(m.hud->EpicParticle->activeSelf());
  EXPECT_FALSE(m.hud->LevelComplete->activeSelf());
  EXPECT_EQ(keys::coins.Read(m.engine.prefs()), 3000);
}

TEST(UIManagerTest, CompletionPaysUnlocksAndHidesNextOnlyAfterTheLastLevel) {
  struct Case {
    int level, unlockBefore, unlockAfter;
    bool next;
  };
  // The unlock number rises only when the finished level equals it: 5 with 5 gives 6, while 5 with
  // 6 stays 6. Level 21 still stores 22, so the saved number can be one past the last level.
  const Case cases[] = {
      {5, 5, 6, true},     // the highest unlocked level opens the next
      {5, 6, 6, true},     // a replay pays and unlocks nothing
      {20, 20, 21, true},
      {21, 21, 22, false},  // no level after the last
  };
  for (const Case c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", UnlockLevel " << c.unlockBefore);
    Mission m(MissionOptions().Level(c.level).Unlocked(c.unlockBefore));
    m.Seconds(4);
    // Taken before the completion, as the starting point for checking how long the countdown goes
    // on running.
    const float left = m.hud->time;
    m.hud->LevelCompleteFunc();
    EXPECT_TRUE(m.hud->EpicParticle->activeSelf());
    EXPECT_FALSE(m.hud->Help->activeSelf());
    EXPECT_FALSE(m.hud->typingsound->enabled());
    m.Seconds(1.9);
    EXPECT_FALSE(m.hud->LevelComplete->activeSelf()) << "2 s of celebration first";
    // 1.9 s and then 2.05 s in all bracket the 2 s delay, so rounding on the exact frame can't
    // decide the result.
    m.Seconds(0.15);
    EXPECT_TRUE(m.hud->LevelComplete->activeSelf());
    EXPECT_TRUE(m.hud->Nativeads->activeSelf());
    // The reward is 250 for a first completion and for a replay alike: 3000 + 250.
    EXPECT_EQ(keys::coins.Read(m.engine.prefs()), 3250);
    EXPECT_EQ(keys::UnlockLevel.Read(m.engine.prefs()), c.unlockAfter);
    EXPECT_EQ(m.hud->levelnextbtn->activeSelf(), c.next);
    EXPECT_EQ(m.hud->totalcoins->text, "3250");
    EXPECT_EQ(m.hud->LevelcomTimer->text, std::to_string(m.hud->timeint));
    // The tolerance is one 0.02 s frame, because the stop falls on the frame in which the delay
    // ends.
    EXPECT_NEAR(m.hud->time, left - 2.0f, 0.02f) << "the countdown runs through the celebration";
    const float stopped = m.hud->time;
    m.Seconds(2);
    EXPECT_FLOAT_EQ(m.hud->time, stopped) << "and stops for good with the panel";
  }
}

TEST(UIManagerTest, ACountdownRunningOutDuringTheCelebrationDoesNotFailAPaidMission) {
  Mission m(MissionOptions().Level(3));
  // One second is left against a 2 s celebration, so the limit is crossed halfway through it.
  // Calling the completion first is what rules the failure out.
  m.hud->time = 1;
  m.hud->LevelCompleteFunc();
  m.Seconds(2.1);
  EXPECT_EQ(m.hud->timer->text, "0");
  EXPECT_FALSE(m.hud->LevelFailed->activeSelf());
  EXPECT_FALSE(m.hud->levelfailedcheck);
  EXPECT_TRUE(m.hud->LevelComplete->activeSelf());
  EXPECT_EQ(keys::coins.Read(m.engine.prefs()), 3250);
}

TEST(UIManagerTest, EndButtonsChangeSceneTwoSecondsLaterBehindTheLoadingCover) {
  struct Case {
    const char* button;
    int level;
    std::string_view scene;
    int levelAfter;
  };
  const Case cases[] = {
      {"Nextbtn", 1, kOutdoorScene, 2},
      {"Nextbtn", 3, kGarageScene, 4},
      {"Nextbtn", 12, kOutdoorScene, 13},
      {"Replaybtn", 3, kGarageScene, 3},
      {"HomeBTn", 3, kMainMenuScene, 3},
  };
  for (const Case c : cases) {
    SCOPED_TRACE(testing::Message() << c.button << " on level " << c.level);
    Mission m(MissionOptions().Level(c.level));
    // A job number set by hand, so that a stored 33 can only have come from the player's field.
    m.player->JobNo = 33;  // what Next must carry over
    m.hud->CallOperation(c.button);
    EXPECT_TRUE(m.hud->Loading->activeSelf());
    EXPECT_FALSE(m.hud->Nativeads->activeSelf());
    // The level number is saved by the button itself, before any load, so the next scene can read
    // it when it starts. Replay and Home leave it alone.
    EXPECT_EQ(keys::LevelNo.Read(m.engine.prefs()), c.levelAfter);
    m.Seconds(1.9);
    // The one load is the mission's own start. The fixture opens the garage scene even for levels
    // that Next sends outdoors.
    EXPECT_EQ(m.loads, 1);
    EXPECT_EQ(m.scene(), kGarageScene);
    m.Seconds(0.15);
    EXPECT_EQ(m.scene(), c.scene);
    if (c.scene == kGarageScene) {
      // Going from the garage to the garage leaves the scene name unchanged, so only the load
      // count proves that a reload took place.
      EXPECT_EQ(m.loads, 2);
      // The reloaded HUD writes the new level's first job over the one Next stored.
      EXPECT_EQ(keys::JObNo.Read(m.engine.prefs()), m.data.level(c.levelAfter).firstJob);
    } else if (std::string_view(c.button) == "Nextbtn") {
      EXPECT_EQ(keys::JObNo.Read(m.engine.prefs()), 33);
    }
  }
}

TEST(UIManagerTest, PauseFreezesTheCountdownAndDelaysUntilResumeOrAnEndButton) {
  Mission m(MissionOptions().Level(3));
  m.hud->LevelCompleteFunc();
  m.hud->Pausebtn();
  EXPECT_TRUE(m.hud->PausePanel->activeSelf());
  EXPECT_TRUE(m.hud->Nativeads->activeSelf());
  EXPECT_EQ(m.engine.clock().timeScale, 0);
  EXPECT_EQ(m.engine.globalVolume, 0);
  const float frozen = m.hud->time;
  // With a time scale of 0 these five seconds add no game time, though they are longer than the
  // celebration's whole delay.
  m.Seconds(5);
  EXPECT_FLOAT_EQ(m.hud->time, frozen);
  EXPECT_FALSE(m.hud->LevelComplete->activeSelf()) << "the celebration's delay waits too";
  m.hud->Resumebtn();
  EXPECT_FALSE(m.hud->PausePanel->activeSelf());
  EXPECT_EQ(m.engine.globalVolume, 1);
  // No frame ran between the completion and the pause, so the full 2 s are still to come after the
  // resume.
  m.Seconds(2.1);
  EXPECT_TRUE(m.hud->LevelComplete->activeSelf());

  // Replay from the pause panel runs its delay in game time again.
  Mission p(MissionOptions().Level(3));
  p.hud->Pausebtn();
  p.hud->Replaybtn();
  // Replaybtn must restore the time scale without any Resumebtn call: at 0, its own 2 s delay
  // would never end and the scene would never load.
  EXPECT_EQ(p.engine.clock().timeScale, 1);
  p.Seconds(2.1);
  EXPECT_EQ(p.loads, 2);
}

TEST(UIManagerTest, ANewHelpTextLowersThePanel) {
  Mission m;
  Animator& help = m.hud->Help->RequireComponent<Animator>();
  m.hud->HelpUp();
  EXPECT_TRUE(help.GetBool("Help"));
  m.hud->HelpDown();
  EXPECT_FALSE(help.GetBool("Help"));
  // Raised again first, as the flag is already false here and the check below would otherwise
  // prove nothing.
  m.hud->HelpUp();
  // HelpTextChanage picks its text by the player's current job, so the job has to be set before
  // the call.
  m.player->JobNo = 2;
  m.hud->HelpTextChanage();
  EXPECT_FALSE(help.GetBool("Help"));
  EXPECT_TRUE(m.hud->Help->GetChild(1).activeSelf());
  EXPECT_FALSE(m.hud->Help->GetChild(2).activeSelf());
  EXPECT_EQ(m.hud->checktxt, m.data.job(2).help);
  EXPECT_TRUE(m.hud->typingsound->isPlaying());
}

}  // namespace
}  // namespace gy
