// The crane's arm and magnet, and the ray test that offers the pick and drop buttons.
#include <gtest/gtest.h>

#include "crane/mission_fixture.h"
#include "crane/ray_cast_controller_script.h"

namespace gy {
namespace {

using test::Mission;
using test::MissionOptions;

// Reads the world angle, while the tests set the local one.
float WorldZ(const Ref<SceneObject>& bone) { return bone->transform().eulerAngles().z; }

TEST(BotScriptTest, HeldButtonsTurnTheArmOneDegreePerFrameWithinItsLimits) {
  struct Case {
    const char* name;
    const char* down;  // the button's press
    float start;       // the segment's angle before
    int frames;
    float expected;
  };
  // The limit is tested before a turn and the turn is a whole degree, so a segment may end just
  // past it: 49.5 is under 50, turns once to 50.5 and then stands for the other four frames. Away
  // from the limits, 20 frames from 10 give 30.
  const Case cases[] = {
      {"first segment raised past 50", "SecondBoneRotationDownP", 49.5f, 5, 50.5f},
      {"first segment lowered past 1", "SecondBoneRotationDownN", 1.5f, 5, 0.5f},
      {"first segment raised freely", "SecondBoneRotationDownP", 10, 20, 30},
      {"second segment raised past 90", "ThirdBoneRotationDownP", 89.5f, 5, 90.5f},
      {"second segment lowered past 1", "ThirdBoneRotationDownN", 1.5f, 5, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mission m;
    // The operation's name also picks the bone to watch, so a new row must begin with "Second" or
    // "Third" to match its segment.
    const bool second = std::string_view(c.down).starts_with("Second");
    const Ref<SceneObject> bone = second ? m.crane->SecondBone : m.crane->ThirdBone;
    bone->transform().SetLocalEulerAngles({0, 0, c.start});
    // The button stays held from here, as no release is called, so every following frame tries to
    // turn.
    m.crane->CallOperation(c.down);
    m.Frames(c.frames);
    EXPECT_NEAR(WorldZ(bone), c.expected, 1e-3f);
  }
}

TEST(BotScriptTest, TheTurntableTurnsWithoutLimitAndBothButtonsCancel) {
  Mission m;
  Transform& turntable = m.crane->FistBone->transform();
  m.crane->FirstBoneRotationDown();
  // 400 frames of one degree pass a full circle and read back as 400 - 360 = 40.
  m.Frames(400);
  EXPECT_NEAR(turntable.eulerAngles().y, 40, 1e-2f) << "400° round, no limit";
  m.crane->FirstBoneRotationDownN();
  m.Frames(30);
  EXPECT_NEAR(turntable.eulerAngles().y, 40, 1e-2f) << "both held: no turn";
  // Releases the first button only. The other is still held and turns the other way, so 30 frames
  // bring 40 down to 10.
  m.crane->FirstBoneRotationUp();
  m.Frames(30);
  EXPECT_NEAR(turntable.eulerAngles().y, 10, 1e-2f);
  m.crane->FirstBoneRotationUpN();
  m.Frames(30);
  EXPECT_NEAR(turntable.eulerAngles().y, 10, 1e-2f) << "released: stands";
}

TEST(MagnitTest, TheMagnetMeetsOnlyItsLevelsPartAndDestination) {
  Mission m(MissionOptions().Level(7));  // slot 1: the engine, job 15
  // The job number indexes both the garage's parts and the car's parts below, while the slot
  // indexes the magnet's own copies.
  const int job = m.level().lastJob();
  ASSERT_EQ(job, 15);
  m.player->JobNo = job;
  m.MagnetTouches(*m.looseTags[0]);  // "CarRoof": another level's part
  EXPECT_FALSE(m.magnet->CarTop[0]->activeSelf());
  EXPECT_FALSE(m.magnet->CarTop[1]->activeSelf());
  EXPECT_TRUE(GarageCarParts::instance->GaragePart[job]->activeSelf());

  // Lifting is a swap: the part in the garage is hidden and the magnet's copy in the level's slot
  // is shown, along with that slot's particle.
  m.MagnetTouches(*m.looseTags[1]);  // "Engine"
  EXPECT_TRUE(m.magnet->CarTop[1]->activeSelf());
  EXPECT_TRUE(m.magnet->carpointparticle[1]->activeSelf());
  EXPECT_FALSE(GarageCarParts::instance->GaragePart[job]->activeSelf());

  // Fitting swaps again, from the magnet's copy to the part on the car, and leaves waitforcam
  // pending to run later.
  m.MagnetTouches(*m.destinations[1]);  // "CarEngineDestination"
  EXPECT_FALSE(m.magnet->CarTop[1]->activeSelf());
  EXPECT_TRUE(CarAssemble::instance->carParts[job]->activeSelf());
  EXPECT_TRUE(m.magnet->IsCallPending("waitforcam"));
}

// Before anything hangs under it, the magnet passes through the destination and nothing
// happens; with the part lifted the same touch fits it.
TEST(MagnitTest, OnlyTheLiftedPartIsFittedAtItsDestination) {
  for (const MagnetTarget& t : kMagnetTable) {
    SCOPED_TRACE(testing::Message() << "level " << t.level);
    Mission m(MissionOptions().Level(t.level));
    m.player->JobNo = t.job;
    const Ref<SceneObject> fitted = CarAssemble::instance->carParts[t.job];
    m.MagnetTouches(*m.destinations[t.slot]);
    EXPECT_FALSE(fitted->activeSelf()) << "fitted with the magnet empty";
    EXPECT_FALSE(m.magnet->IsCallPending("waitforcam"));
    EXPECT_TRUE(GarageCarParts::instance->GaragePart[t.job]->activeSelf());
    m.Seconds(2.1);
    EXPECT_EQ(m.player->JobNo, t.job);
    EXPECT_EQ(m.player->comcheck, 0);

    m.MagnetTouches(*m.looseTags[t.slot]);
    m.MagnetTouches(*m.destinations[t.slot]);
    EXPECT_FALSE(m.magnet->CarTop[t.slot]->activeSelf());
    EXPECT_TRUE(fitted->activeSelf());
    EXPECT_TRUE(m.magnet->IsCallPending("waitforcam"));
  }
}

// Each entry into the destination with the part held schedules its own waitforcam, and the
// level completes on the call that reaches its job count; an extra call counts once more and
// completes nothing again. Fitting lets the part go, so a magnet that leaves the destination
// and comes back is empty and counts nothing.
TEST(MagnitTest, EachEntryWithThePartHeldCountsAndTheLevelCompletesOnce) {
  struct Case {
    const char* name;
    bool liftedAgain;  // the part hangs under the magnet again at the second entry
    int jobNo, comcheck;
  };
  const Case cases[] = {
      {"lifted once, entered twice", false, 8, 2},
      {"held at both entries", true, 9, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Level 4 holds jobs 6 and 7; the crane job 7 is its last. The carry job is done.
    Mission m(MissionOptions().Level(4));
    m.CarryCurrentJob();
    ASSERT_EQ(m.player->JobNo, 7);
    m.player->pickpointSmallObj = m.picks[7];
    m.player->CranePick();
    m.MagnetTouches(*m.looseTags[0]);
    m.MagnetTouches(*m.destinations[0]);
    m.Frames(1);
    if (c.liftedAgain) m.MagnetTouches(*m.looseTags[0]);
    m.MagnetTouches(*m.destinations[0]);
    m.Seconds(1.95);
    EXPECT_FALSE(m.hud->completing());
    EXPECT_TRUE(m.player->ActionCam->activeSelf());
    m.Seconds(0.1);
    EXPECT_FALSE(m.player->ActionCam->activeSelf());
    EXPECT_TRUE(m.player->PlayerCam->RequireComponent<Camera>().enabled());
    EXPECT_EQ(m.player->JobNo, c.jobNo);
    EXPECT_EQ(m.player->comcheck, c.comcheck);
    EXPECT_TRUE(m.hud->completing()) << "completed 2 s after the magnet reached the destination";
    m.Seconds(2.5);
    EXPECT_EQ(keys::coins.Read(m.engine.prefs()), 3250) << "paid once";
    // The operating mode stays until the level completes.
    EXPECT_TRUE(m.hud->CraneControls->activeSelf());
    EXPECT_TRUE(m.player->machinoperatchr->activeSelf());
  }
}

TEST(RayCastControllerScriptTest, TheRayOffersAPointsButtonWhenFacingItsWay) {
  struct Case {
    std::string_view tag;
    float yaw;  // the character's facing against the point's
    const char* shows;  // the HUD button offered, or nullptr
  };
  // The small pick point accepts a wider angle than the other two: 45° is enough for it but too
  // far off for a big pick point or a drop point.
  const Case cases[] = {
      {Player_Controller::kPickPointTag, 45, "pickpointSmallObjBtn"},
      {Player_Controller::kPickPointTag, 65, nullptr},
      {Player_Controller::kPickPointBigTag, 45, nullptr},
      {Player_Controller::kPickPointBigTag, 5, "pickpointBigObjBtn"},
      {Player_Controller::kDropPointTag, 5, "DropPointObjBtn"},
      {Player_Controller::kDropPointTag, 45, nullptr},
      {"Untagged", 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tag << " at " << c.yaw << "°");
    // Declared outside the scene builder, which fills them in, so the checks after the frames can
    // still reach both objects.
    Ref<SceneObject> point;
    Ref<RayCastControllerScript> ray;
    Mission m(MissionOptions().More([&](Scene& s) {
      SceneObject& p = s.CreateObject("Point");
      p.SetTag(std::string(c.tag));
      p.transform().SetPosition({30, 0.25f, 30});
      // The point itself is turned by 20° and the eye by 20 + yaw, so only the difference between
      // them gives the expected angle; the eye's own heading would be 20 too large.
      p.transform().SetEulerAngles({0, 20, 0});
      auto& box = p.AddComponent<BoxCollider>();
      box.isTrigger = true;
      box.size = {1, 0.5f, 1};
      point = &p;
      SceneObject& eye = s.CreateObject("Ray");
      eye.transform().SetPosition({30, 1, 30});
      eye.transform().SetEulerAngles({0, 20 + c.yaw, 0});
      ray = &eye.AddComponent<RayCastControllerScript>();
    }));
    m.Frames(2);
    // The untagged case asks only that no button is offered, so its angle is not checked.
    if (c.tag != "Untagged") {
      EXPECT_NEAR(ray->angle, c.yaw, 1e-2f);
    }
    UIManager& hud = *m.hud;
    // All three buttons are checked in every case, so a right button shown together with a wrong
    // one fails too.
    for (const auto& [name, button] : {std::pair{"pickpointSmallObjBtn", hud.pickpointSmallObjBtn},
                                       std::pair{"pickpointBigObjBtn", hud.pickpointBigObjBtn},
                                       std::pair{"DropPointObjBtn", hud.DropPointObjBtn}}) {
      EXPECT_EQ(button->activeSelf(), c.shows != nullptr && std::string_view(c.shows) == name) << name;
    }
    // Both pick buttons, small and big, store the point in pickpointSmallObj, while a drop point
    // goes to DropPointSmallObj. With no button offered, neither field may hold this point.
    const bool pick = c.shows != nullptr && std::string_view(c.shows) != "DropPointObjBtn";
    EXPECT_EQ(m.player->pickpointSmallObj.get() == point.get(), pick);
    EXPECT_EQ(m.player->DropPointSmallObj.get() == point.get(), c.shows != nullptr && !pick);
  }
}

}  // namespace
}  // namespace gy
