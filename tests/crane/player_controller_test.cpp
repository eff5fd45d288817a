// The job sequence of a crane mission: picks, drops, close-ups, the crane's seat and the
// count that completes a level.
#include <gtest/gtest.h>

#include "crane/mission_fixture.h"

namespace gy {
namespace {

using test::Mission;
using test::MissionOptions;

// Plays crane missions by calling the controller directly and checks what the character, cameras,
// HUD and garage display show after each step. The controller's current job number serves as the
// index into the pick and drop points and the display's lists. A carry job goes from pick to drop,
// which raises the job number, and then through a 3 s close-up before the next job. Some tests
// enter the trigger volumes, others assign the remembered point themselves, and the last checks
// only the state just after loading.
TEST(PlayerControllerTest, CarryJobsRunToTheLevelsJobCount) {
  // Level 20 holds three carry jobs (46, 47 and 48).
  Mission m(MissionOptions().Level(20));
  ASSERT_EQ(m.level().jobCount, 3);
  const int first = m.level().firstJob;
  EXPECT_EQ(m.player->JobNo, first);
  EXPECT_EQ(m.player.Get().comcheck, 0);
  // JobNo runs on through the campaign while comcheck counts drops within the level: the first
  // pass takes job 46 and ends with JobNo 47 and comcheck 1, the third takes job 48 and ends with
  // 49 and 3.
  for (int done = 1; done <= 3; ++done) {
    // Saved before the drop moves JobNo on, since the later checks are about this job's objects.
    const int job = m.player->JobNo;
    SCOPED_TRACE(testing::Message() << "job " << job);
    const Ref<SceneObject> part = CarAssemble::instance->carParts[job];
    m.Enter(*m.picks[job]);
    // Stops the test if the job turns out to be a crane job, which is started by CranePick and not
    // by a carry method.
    ASSERT_TRUE(m.picks[job]->CompareTag(Player_Controller::kPickPointTag) ||
                m.picks[job]->CompareTag(Player_Controller::kPickPointBigTag));
    if (m.picks[job]->CompareTag(Player_Controller::kPickPointBigTag)) m.player->PickPointBigOBjFunc();
    else m.player->PickPointSmallOBjFunc();
    EXPECT_TRUE(m.player->jobsObj[job]->activeSelf());
    EXPECT_FALSE(GarageCarParts::instance->GaragePart[job]->activeSelf());
    EXPECT_FALSE(m.picks[job]->activeSelf());
    EXPECT_TRUE(m.drops[job]->parent()->activeSelf()) << "the job's next marker is the pick point's sibling";

    m.Enter(*m.drops[job]);
    m.player->DropPointOBJFunc();
    EXPECT_FALSE(m.player->jobsObj[job]->activeSelf());
    EXPECT_TRUE(part->activeSelf());
    EXPECT_TRUE(m.player->ActionCam->activeSelf());
    // The player camera is switched off through its component, so the test reads enabled() and not
    // the object's active flag.
    EXPECT_FALSE(m.player->PlayerCam->RequireComponent<Camera>().enabled());
    EXPECT_FALSE(m.hud->TPControls->activeSelf());
    EXPECT_EQ(m.player->ActionCam->transform().position(), part->GetChild(0).transform().position());
    EXPECT_EQ(m.player->JobNo, job + 1);
    EXPECT_EQ(m.player->comcheck, done);

    // The two waits bracket the end of the close-up: 2.9 s after the drop it still runs, and at
    // 3.05 s it is over.
    m.Seconds(2.9);
    EXPECT_TRUE(m.player->ActionCam->activeSelf()) << "the close-up lasts 3 s";
    m.Seconds(0.15);
    EXPECT_FALSE(m.player->ActionCam->activeSelf());
    EXPECT_TRUE(m.player->PlayerCam->RequireComponent<Camera>().enabled());
    // Children 1 and 2 are the looks before and after fitting. The part itself was already shown
    // at the drop; here the finished look must have replaced the old one.
    EXPECT_FALSE(part->GetChild(1).activeSelf());
    EXPECT_TRUE(part->GetChild(2).activeSelf());
    EXPECT_TRUE(m.player->PlayerMesh->activeSelf());
    EXPECT_TRUE(m.hud->TPControls->activeSelf());
    if (done < 3) {
      EXPECT_TRUE(JobHandler::instance->JobsPark[job + 1]->activeSelf()) << "the next job's marker";
      EXPECT_FALSE(m.hud->completing());
      // JobNo already names the next job, so after job 46 this is text 47.
      EXPECT_EQ(m.hud->checktxt, m.hud->Helptext[m.player->JobNo]) << "the next job's help text";
    } else {
      EXPECT_TRUE(m.hud->completing()) << "the third close-up completes the level";
      EXPECT_TRUE(m.hud->EpicParticle->activeSelf());
    }
  }
}

TEST(PlayerControllerTest, CarryingSlowsTheWalkUntilTheDrop) {
  struct Case {
    bool big;
    const char* walk;
    float carrying;
  };
  for (const Case c : {Case{false, "SmallObjwalk", 0.3f}, Case{true, "BigObjWalk", 0.2f}}) {
    SCOPED_TRACE(c.walk);
    Mission m;
    const int job = m.player->JobNo;
    // Stands in for walking into the volume. The pick method works on the remembered point, so
    // this has to be set before the call. Both cases use the same job whatever its tag, as the tag
    // matters only to the trigger.
    m.player->pickpointSmallObj = m.picks[job];
    if (c.big) m.player->PickPointBigOBjFunc();
    else m.player->PickPointSmallOBjFunc();
    EXPECT_TRUE(m.player->PlayerAnimator->GetBool(c.walk));
    EXPECT_FLOAT_EQ(m.character->moveSpeedMultiplier, c.carrying);
    m.player->DropPointSmallObj = m.drops[job];
    m.player->DropPointOBJFunc();
    // One drop method ends both kinds of carrying, so both flags are checked in either case. The
    // multiplier rises from 0.3 or 0.2 to 0.4, not to 1.
    EXPECT_FALSE(m.player->PlayerAnimator->GetBool("SmallObjwalk"));
    EXPECT_FALSE(m.player->PlayerAnimator->GetBool("BigObjWalk"));
    EXPECT_FLOAT_EQ(m.character->moveSpeedMultiplier, 0.4f);
  }
}

TEST(PlayerControllerTest, TriggersShowTheirButtonAndLeavingHidesItButKeepsThePoint) {
  Mission m;
  const int job = m.player->JobNo;
  m.Enter(*m.picks[job]);
  EXPECT_TRUE(m.hud->pickpointSmallObjBtn->activeSelf());
  EXPECT_FALSE(m.hud->pickpointBigObjBtn->activeSelf());
  m.Leave(*m.picks[job]);
  EXPECT_FALSE(m.hud->pickpointSmallObjBtn->activeSelf());
  // The point outlives the button, so code that runs after the character has left can still find
  // the job's marker.
  EXPECT_EQ(m.player->pickpointSmallObj.get(), m.picks[job].get());

  m.Enter(*m.drops[job]);
  EXPECT_TRUE(m.hud->DropPointObjBtn->activeSelf());
  m.Leave(*m.drops[job]);
  EXPECT_FALSE(m.hud->DropPointObjBtn->activeSelf());
  EXPECT_EQ(m.player->DropPointSmallObj.get(), m.drops[job].get());

  // Other volumes (the magnet's targets) mean nothing to the character.
  m.Enter(*m.looseTags[0]);
  // If this volume replaced the remembered point, a later pick would act on the magnet's target
  // instead of the job's marker.
  EXPECT_EQ(m.player->pickpointSmallObj.get(), m.picks[job].get());
}

TEST(PlayerControllerTest, TakingTheCraneSeatShowsTheLevelsCranePartMarker) {
  struct Case {
    int level;
    int markedPart;  // −1: none
  };
  // The second number is the index of the loose part whose marker must appear. Level 5 is the case
  // in which taking the seat marks nothing.
  for (const Case c : {Case{4, 7}, Case{7, 15}, Case{14, 29}, Case{18, 41}, Case{5, -1}}) {
    SCOPED_TRACE(testing::Message() << "level " << c.level);
    Mission m(MissionOptions().Level(c.level));
    m.player->pickpointSmallObj = m.picks[m.player->JobNo];
    m.player->CranePick();
    EXPECT_FALSE(m.player->PlayerMesh->activeSelf());
    EXPECT_TRUE(m.player->machinoperatchr->activeSelf());
    // Reads JobNo again and so relies on CranePick leaving it unchanged: unlike a drop, taking the
    // seat doesn't finish the job.
    EXPECT_FALSE(m.picks[m.player->JobNo]->activeSelf());
    EXPECT_TRUE(m.hud->CraneControls->activeSelf());
    EXPECT_FALSE(m.hud->TPControls->activeSelf());
    EXPECT_TRUE(m.player->ActionCam->activeSelf());
    EXPECT_FALSE(m.player->PlayerCam->RequireComponent<Camera>().enabled());
    // Goes through all parts so that an extra marker fails the test too. With markedPart at −1 the
    // comparison is false for each j, so all markers must be hidden.
    for (int j = 0; j < m.data.jobCount(); ++j) {
      EXPECT_EQ(GarageCarParts::instance->GaragePart[j]->GetChild(1).activeSelf(), j == c.markedPart) << "part " << j;
    }
  }
}

TEST(PlayerControllerTest, ASavedLevelOutOfRangeIsClampedNotReadPastTheTables) {
  // Only a damaged save holds such a level; the mission plays the nearest one.
  for (const int level : {0, -7, 22, 1000}) {
    SCOPED_TRACE(testing::Message() << "LevelNo " << level);
    Mission m(MissionOptions().Level(level));
    // Levels 0 and −7 play level 1; 22 and 1000 play level 21. The expected values are looked up
    // with this number because m.level() would use the unclamped one.
    const int played = level < 1 ? 1 : 21;
    EXPECT_EQ(keys::JObNo.Read(m.engine.prefs()), m.data.level(played).firstJob);
    // The Mission constructor has already run one frame, so the countdown stands one frame below
    // the level's limit.
    EXPECT_FLOAT_EQ(m.hud->time, m.data.level(played).timeLimit - m.engine.clock().frameSeconds);
  }
}

}  // namespace
}  // namespace gy
