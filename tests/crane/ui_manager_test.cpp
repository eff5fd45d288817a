// The crane mission's HUD: tutorials, the countdown, the completion and failure, pause and
// the end buttons' scene changes.
#include <gtest/gtest.h>

#include <limits>

#include "crane/mission_fixture.h"
#include "scenes/service_objects.h"
#include "services/ads_loader.h"

namespace gy {
namespace {

using test::Mission;
using test::MissionOptions;
using test::kFrame;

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
  m.Frames(1);
  EXPECT_EQ(m.hud->timer->text, "59");
  EXPECT_NE(m.hud->timer->color, (Color{1, 0, 0, 1}));

  m.hud->time = 10.01f;
  m.Frames(1);  // 9.99 now, but the colour is tested before the step
  EXPECT_NE(m.hud->timer->color, (Color{1, 0, 0, 1}));
  m.Frames(1);
  EXPECT_EQ(m.hud->timer->color, (Color{1, 0, 0, 1}));
  EXPECT_TRUE(m.hud->timer->object().parent()->RequireComponent<Animator>().enabled());
  EXPECT_EQ(m.hud->timer->text, "9");

  // Landing exactly on 0: 0 still counts down (and shows 0), the frame that took it below 0
  // shows 0 too, and only the frame after that fails.
  m.hud->time = kFrame;
  m.Frames(1);
  EXPECT_EQ(m.hud->time, 0.0f);
  EXPECT_EQ(m.hud->timeint, 0);
  EXPECT_EQ(m.hud->timer->text, "0");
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

TEST(UIManagerTest, EachOutcomeHappensOnceAndPaysOnce) {
  // A second completion, before or after the panel, pays nothing more.
  for (const double between : {0.5, 2.5}) {
    SCOPED_TRACE(testing::Message() << "second call " << between << " s after the first");
    Mission m(MissionOptions().Level(5).Unlocked(5));
    m.hud->LevelCompleteFunc();
    m.Seconds(between);
    m.hud->LevelCompleteFunc();
    m.Seconds(4.5);
    EXPECT_EQ(keys::coins.Read(m.engine.prefs()), 3250);
    EXPECT_EQ(keys::UnlockLevel.Read(m.engine.prefs()), 6);
    EXPECT_EQ(m.hud->totalcoins->text, "3250");
    // Nor does the completion step run again on its own, nor a failure come after it.
    m.hud->waitforcompletelevel();
    m.hud->LevelFailedFunc();
    EXPECT_EQ(keys::coins.Read(m.engine.prefs()), 3250);
    EXPECT_FALSE(m.hud->LevelFailed->activeSelf());
    EXPECT_FALSE(m.hud->levelfailedcheck);
  }
}

TEST(UIManagerTest, CoinsNearTheIntLimitStopAtItInsteadOfWrapping) {
  Mission m(MissionOptions().Level(3));
  keys::coins.Write(m.engine.prefs(), 2147483600);
  m.hud->LevelCompleteFunc();
  m.Seconds(2.1);
  ASSERT_TRUE(m.hud->LevelComplete->activeSelf());
  EXPECT_EQ(keys::coins.Read(m.engine.prefs()), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(m.hud->totalcoins->text, "2147483647");
}

TEST(UIManagerTest, ADamagedLevelNumberBehavesAsTheLevelPlayed) {
  constexpr int kMax = std::numeric_limits<std::int32_t>::max();
  struct Case {
    int saved, played;
    bool next;
    int unlockAfter;      // from "UnlockLevel" 1
    int levelAfterNext;   // what Next, pressed even where it is hidden, writes
  };
  const Case cases[] = {
      {22, 21, false, 2, 21},
      {99, 21, false, 2, 21},
      {kMax, 21, false, 2, 21},
      {0, 1, true, 2, 2},   // level 1 unlocks level 2, as it does when played from the list
      {-7, 1, true, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "\"LevelNo\" " << c.saved);
    Mission m(MissionOptions().Level(c.saved));
    const GarageLevel& played = m.data.level(c.played);
    EXPECT_EQ(keys::JObNo.Read(m.engine.prefs()), played.firstJob);
    EXPECT_NEAR(m.hud->time, played.timeLimit, 0.05f);
    m.hud->LevelCompleteFunc();
    m.Seconds(2.1);
    ASSERT_TRUE(m.hud->LevelComplete->activeSelf());
    EXPECT_EQ(m.hud->levelnextbtn->activeSelf(), c.next);
    EXPECT_EQ(keys::UnlockLevel.Read(m.engine.prefs()), c.unlockAfter);
    EXPECT_EQ(keys::coins.Read(m.engine.prefs()), 3250);
    m.hud->Nextbtn();
    EXPECT_EQ(keys::LevelNo.Read(m.engine.prefs()), c.levelAfterNext);
    m.Seconds(2.1);
    EXPECT_EQ(m.scene(), SceneForLevel(c.levelAfterNext));
  }
}

TEST(UIManagerTest, TheCountdownRunningOutDuringTheLastCloseUpLeavesASaneScreen) {
  // Level 21's last drop: the job after it has no help text. Level 20 ends on a job that
  // does; both must end the close-up as after any other, under the failure panel.
  for (const int level : {20, 21}) {
    SCOPED_TRACE(testing::Message() << "level " << level);
    Mission m(MissionOptions().Level(level));
    while (m.player->comcheck + 1 < m.level().jobCount) m.CarryCurrentJob();
    const int last = m.player->JobNo;
    m.Enter(*m.picks.at(last));
    if (m.picks.at(last)->CompareTag(Player_Controller::kPickPointBigTag)) m.player->PickPointBigOBjFunc();
    else m.player->PickPointSmallOBjFunc();
    m.Enter(*m.drops.at(last));
    m.hud->time = 1;
    m.player->DropPointOBJFunc();
    m.Seconds(3.1);
    EXPECT_TRUE(m.hud->LevelFailed->activeSelf());
    EXPECT_FALSE(m.hud->LevelComplete->activeSelf());
    EXPECT_FALSE(m.hud->EpicParticle->activeSelf());
    EXPECT_EQ(keys::coins.Read(m.engine.prefs()), 3000);
    EXPECT_FALSE(m.player->ActionCam->activeSelf());
    EXPECT_TRUE(m.player->PlayerMesh->activeSelf());
    EXPECT_TRUE(m.hud->TPControls->activeSelf()) << "the walking controls come back with the character";
    EXPECT_TRUE(test::Errors(m.engine.log()).empty()) << test::Errors(m.engine.log()).front();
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

TEST(UIManagerTest, EndButtonsShowTheirPlacementAndChangeSceneTwoSecondsLaterBehindTheLoadingCover) {
  struct Case {
    const char* button;
    int AdsLoader::*placement;  // the counter of the game-over placement it shows
    int level;
    std::string_view scene;
    int levelAfter;
  };
  const Case cases[] = {
      {"Nextbtn", &AdsLoader::GONextCounter, 1, kOutdoorScene, 2},
      {"Nextbtn", &AdsLoader::GONextCounter, 3, kGarageScene, 4},
      {"Nextbtn", &AdsLoader::GONextCounter, 12, kOutdoorScene, 13},
      {"Replaybtn", &AdsLoader::GOhomeCounter, 3, kGarageScene, 3},
      {"HomeBTn", &AdsLoader::GOrestartCounter, 3, kMainMenuScene, 3},
  };
  for (const Case c : cases) {
    SCOPED_TRACE(testing::Message() << c.button << " on level " << c.level);
    // The facade with the service objects, as the splash scene leaves them; they outlive the
    // reloads.
    Mission m(MissionOptions().Level(c.level).More([](Scene& s) {
      if (!AdsLoader::instance) BuildServiceObjects(s);
    }));
    ASSERT_TRUE(AdsLoader::instance);
    AdsLoader& ads = *AdsLoader::instance;
    const int GOhome = ads.GOhomeCounter, GOrestart = ads.GOrestartCounter, GOnext = ads.GONextCounter;
    const int before = ads.*c.placement;
    m.player->JobNo = 33;  // what Next must carry over
    m.hud->Pausebtn();     // pressed from the pause panel: time runs again for the delay
    m.hud->CallOperation(c.button);
    EXPECT_EQ(ads.*c.placement, before + 1);
    EXPECT_EQ(ads.GOhomeCounter + ads.GOrestartCounter + ads.GONextCounter, GOhome + GOrestart + GOnext + 1)
        << "one placement, no other";
    EXPECT_EQ(m.engine.clock().timeScale, 1.0f);
    EXPECT_TRUE(m.hud->Loading->activeSelf());
    EXPECT_FALSE(m.hud->Nativeads->activeSelf());
    EXPECT_EQ(keys::LevelNo.Read(m.engine.prefs()), c.levelAfter);
    m.Seconds(1.9);
    EXPECT_EQ(m.loads, 1);
    EXPECT_EQ(m.scene(), kGarageScene);
    m.Seconds(0.15);
    EXPECT_EQ(m.scene(), c.scene);
    if (c.scene == kGarageScene) {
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
