// The fitting moment and the crane's rigging in the real "garage_scene": the ghost at a
// carried part's place, the part's arc onto the car with its clank and sparks, the HUD's
// count of the level's parts, the cable's ends and the drop line, and the lifted part's
// damped sway.
#include "crane/part_fitting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/pref_keys.h"
#include "core/scene_names.h"
#include "crane/car_assemble.h"
#include "crane/crane_cable.h"
#include "crane/garage_data.h"
#include "crane/hanging_sway.h"
#include "crane/magnit.h"
#include "crane/parts_counter.h"
#include "crane/player_controller.h"
#include "platform/engine_fixture.h"
#include "platform/render/audio_source.h"
#include "platform/render/render.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "scenes/mission_scene.h"

namespace gy {
namespace {

struct Garage : test::MissionScene {
  const GarageData& data;
  explicit Garage(int level) : data(GarageData::Of(engine)) {
    PreferenceStore& prefs = engine.prefs();
    keys::LevelNo.Write(prefs, level);
    keys::UnlockLevel.Write(prefs, level);
    keys::onetimegameplay.Write(prefs, 1);
    keys::onetimegameplay2.Write(prefs, 1);
    Open(kGarageScene);
  }
  PartFitting& fitting() { return At("PartFitting").RequireComponent<PartFitting>(); }
  std::string strip() { return At("Canvas/PartsStrip/Count").RequireComponent<Text>().text; }
  void StandAt(Vector3 p, float yaw) {
    At("Player").transform().SetPosition({p.x, 0, p.z});
    At("Player").transform().SetEulerAngles({0, yaw, 0});
    Frames(2);
  }
  bool Press(const std::string& button) { return At("Canvas/" + button).RequireComponent<Button>().Click(); }
  SceneObject& ghost(int job) { return At("PartFitting/Ghosts/Ghost" + std::to_string(job)); }
  SceneObject& arriving(int job) {
    return CarAssemble::instance->carParts[job]->GetChild(CarAssemble::kBeforeLookChild);
  }
};

bool Near(Vector3 a, Vector3 b, float tolerance = 1e-4f) { return glm::distance(a, b) < tolerance; }

TEST(FittingArcTest, StartsAndEndsExactlyAndRisesAboveTheStraightLine) {
  const WorldPose from{{0, 1, 0}, EulerToQuaternion({0, 0, 90})}, to{{2, 0.5f, 1}, EulerToQuaternion({90, 0, 0})};
  const WorldPose start = FittingArcPose(from, to, 0), end = FittingArcPose(from, to, 1);
  EXPECT_EQ(start.position, from.position);
  EXPECT_EQ(start.rotation, from.rotation);
  EXPECT_EQ(end.position, to.position);
  EXPECT_EQ(end.rotation, to.rotation);
  EXPECT_EQ(FittingArcPose(from, to, 1.5f).position, to.position) << "held at its end";
  const WorldPose half = FittingArcPose(from, to, 0.5f);
  const Vector3 straight = (from.position + to.position) * 0.5f;
  EXPECT_NEAR(half.position.y - straight.y, FittingArcLift(glm::distance(from.position, to.position)) / 2, 1e-4f);
  EXPECT_NEAR(half.position.x, straight.x, 1e-4f);
  // No jump along the way: each hundredth moves it a little.
  Vector3 last = from.position;
  for (int i = 1; i <= 100; ++i) {
    const Vector3 p = FittingArcPose(from, to, static_cast<float>(i) / 100).position;
    EXPECT_LT(glm::distance(p, last), 0.06f) << i;
    last = p;
  }
}

// A carry job: the ghost waits at the part's place only while it is carried; the dropped part
// starts where the hands held it, travels, seats exactly at its place with one clank and the
// sparks there, well inside the close-up; the strip counts it when it seats.
TEST(PartFittingTest, TheCarriedPartsGhostShowsAndTheDroppedPartArcsOntoItsPlace) {
  Garage g(1);
  const GarageLevel& level = g.data.level(1);
  EXPECT_EQ(g.strip(), PartsCounter::Caption(0, level.jobCount));
  EXPECT_EQ(g.strip(), "0 / 4");
  AudioSource& clank = g.At("PartFitting").RequireComponent<AudioSource>();
  auto& sparks = g.At("PartFitting/Sparks").RequireComponent<ParticleSystem>();
  for (int j = level.firstJob; j <= level.lastJob(); ++j) {
    SCOPED_TRACE(testing::Message() << "job " << j);
    const GarageJob& job = g.data.job(j);
    g.StandAt(job.pick.position, job.pick.rotation.y);
    for (int other = 0; other < g.data.jobCount(); ++other) EXPECT_FALSE(g.ghost(other).activeSelf()) << other;
    ASSERT_TRUE(g.Press(job.kind == PartKind::Big ? "PickBigBtn" : "PickSmallBtn"));
    g.Frames(1);
    for (int other = 0; other < g.data.jobCount(); ++other) EXPECT_EQ(g.ghost(other).activeSelf(), other == j) << other;
    EXPECT_TRUE(Near(g.ghost(j).transform().position(), CarAssemble::instance->carParts[j]->transform().position()));

    g.StandAt(job.drop.position, job.drop.rotation.y);
    const Vector3 held = Player_Controller::instance->jobsObj[j]->GetChild(0).transform().position();
    const Vector3 place = g.arriving(j).transform().position();
    clank.TakeStarted();
    ASSERT_TRUE(g.Press("DropBtn"));
    g.Frames(1);
    EXPECT_FALSE(g.ghost(j).activeSelf()) << "gone with the carried part";
    EXPECT_EQ(g.fitting().travelling(), j);
    EXPECT_TRUE(Near(g.arriving(j).transform().position(), held, 0.05f)) << "starts in the hands, not on the car";
    EXPECT_EQ(g.strip(), PartsCounter::Caption(j - level.firstJob, level.jobCount)) << "not counted on its way";
    g.Seconds(PartFitting::kTravelSeconds / 2);
    EXPECT_FALSE(Near(g.arriving(j).transform().position(), place, 0.1f)) << "still on its way";
    EXPECT_GT(g.arriving(j).transform().position().y, std::min(held.y, place.y)) << "over an arc";
    EXPECT_EQ(clank.TakeStarted(), std::vector<std::string>{});
    g.Seconds(PartFitting::kTravelSeconds / 2 + 0.05);
    EXPECT_EQ(g.fitting().travelling(), std::nullopt);
    EXPECT_EQ(g.arriving(j).transform().localPosition(), Vector3(0)) << "exactly at its place";
    EXPECT_EQ(g.arriving(j).transform().localRotation(), Quaternion(1, 0, 0, 0));
    EXPECT_EQ(clank.TakeStarted(), std::vector<std::string>{"clank"});
    EXPECT_TRUE(sparks.isPlaying());
    EXPECT_TRUE(Near(sparks.transform().position(), place));
    EXPECT_EQ(g.strip(), PartsCounter::Caption(j - level.firstJob + 1, level.jobCount));
    EXPECT_TRUE(g.Shown("ActionCam")) << "seated inside the close-up";
    g.Seconds(3.1 - PartFitting::kTravelSeconds);
    EXPECT_FALSE(g.Shown("ActionCam"));
    EXPECT_EQ(Player_Controller::instance->comcheck, j - level.firstJob + 1);
  }
  EXPECT_EQ(g.strip(), "4 / 4");
  EXPECT_EQ(test::Errors(g.engine.log()), std::vector<std::string>{});
}

// The crane job's part: its ghost shows while it hangs under the magnet; fitted, it arcs from
// the magnet onto the car inside the magnet's 2 s, and the strip counts it.
TEST(PartFittingTest, TheCranesLiftedPartHasItsGhostAndArcsFromTheMagnet) {
  Garage g(4);
  const int job = g.data.level(4).lastJob();
  Magnit& magnet = g.At("Crane/FistBone/Magnet").RequireComponent<Magnit>();
  g.Frames(1);
  EXPECT_FALSE(g.ghost(job).activeSelf());
  magnet.CarTop[0]->SetActive(true);  // as the magnet's touch of the roof shows it
  g.Frames(1);
  EXPECT_TRUE(g.ghost(job).activeSelf());
  const Vector3 hung = magnet.CarTop[0]->GetChild(0).transform().position();
  // The magnet reaching the destination: the hanging roof goes, the car's shows.
  magnet.CarTop[0]->SetActive(false);
  CarAssemble::instance->carParts[job]->SetActive(true);
  g.Frames(1);
  EXPECT_FALSE(g.ghost(job).activeSelf());
  EXPECT_TRUE(Near(g.arriving(job).transform().position(), hung, 0.05f));
  EXPECT_EQ(g.strip(), "0 / 2");
  g.Seconds(PartFitting::kTravelSeconds + 0.05);
  EXPECT_LT(PartFitting::kTravelSeconds, 2.0f) << "inside the magnet's wait";
  EXPECT_EQ(g.arriving(job).transform().localPosition(), Vector3(0));
  EXPECT_EQ(g.strip(), "1 / 2");
}

// The cable hangs straight down from the drawn arm's tip onto the magnet, the beam ends at
// that tip, and, while the operator sits in the seat, the drop line runs from the magnet to
// its ring on the floor, in every pose.
TEST(CraneCableTest, TheCableHangsFromTheArmsTipToTheMagnetAndTheDropLineReachesTheFloor) {
  Garage g(4);
  CraneCable& rig = g.At("Crane").RequireComponent<CraneCable>();
  SceneObject& turntable = g.At("Crane/FistBone");
  SceneObject& boom = g.At("Crane/FistBone/SecondBone");
  SceneObject& arm = g.At("Crane/FistBone/ThirdBone");
  g.Frames(1);
  EXPECT_FALSE(g.Shown("Crane/DropLine")) << "walking, no drop line";
  EXPECT_FALSE(g.Shown("Crane/DropMark"));
  Player_Controller::instance->machinoperatchr->SetActive(true);  // the seat taken
  // Whether a laid piece runs between the two points, either way round.
  const auto runs = [](SceneObject& piece, float unitLength, Vector3 a, Vector3 b) {
    const Transform& t = piece.transform();
    const Vector3 half = t.rotation() * Vector3(0, t.localScale().y * unitLength / 2, 0);
    const Vector3 p = t.position() + half, q = t.position() - half;
    return (Near(p, a, 1e-3f) && Near(q, b, 1e-3f)) || (Near(p, b, 1e-3f) && Near(q, a, 1e-3f));
  };
  for (const Vector3 pose : {Vector3(0, 40, 60), Vector3(35, 10, 5), Vector3(200, 49, 89)}) {
    SCOPED_TRACE(testing::Message() << "yaw " << pose.x << ", boom " << pose.y << ", arm " << pose.z);
    turntable.transform().SetEulerAngles({0, pose.x, 0});
    boom.transform().SetLocalEulerAngles({0, 0, pose.y});
    arm.transform().SetLocalEulerAngles({0, 0, pose.z});
    g.Frames(1);
    const Vector3 magnet = g.At("Crane/FistBone/Magnet").transform().position();
    const Vector3 tip = magnet + Vector3(0, rig.cableLength, 0);
    EXPECT_TRUE(Near(rig.tip(), tip));
    EXPECT_TRUE(runs(g.At("Crane/Cable"), 2, tip, magnet));
    EXPECT_TRUE(runs(g.At("Crane/ArmBeam"), 1, arm.transform().position(), tip));
    if (magnet.y > 0.05f) {
      ASSERT_TRUE(g.Shown("Crane/DropLine"));
      EXPECT_TRUE(runs(g.At("Crane/DropLine"), 2, magnet, {magnet.x, 0, magnet.z}));
    }
    EXPECT_TRUE(Near(g.At("Crane/DropMark").transform().position(), {magnet.x, 0.02f, magnet.z}, 1e-3f));
  }
}

// Kicked and left, the swing dies away, each swing smaller than the one before; the same
// steps give the same swing.
TEST(HangingSwayTest, ASwingDiesAwayDeterministically) {
  const float length = 1.0f, damping = 0.12f, dt = HangingSway::kSubstep;
  Swing s;
  s.velocity = {0.5f, 0, 0};
  std::vector<float> peaks;
  float last = 0, before = 0;
  for (int i = 0; i < 12 * 120; ++i) {
    s = StepSwing(s, {0, 0, 0}, length, damping, dt);
    const float x = std::abs(s.offset.x);
    if (last > before && last > x) peaks.push_back(last);
    before = last;
    last = x;
  }
  ASSERT_GE(peaks.size(), 8u);
  for (std::size_t i = 1; i < peaks.size(); ++i) EXPECT_LT(peaks[i], peaks[i - 1]) << i;
  EXPECT_LT(peaks.back(), peaks.front() * 0.1f);
  EXPECT_EQ(s.offset.y, 0);
  Swing again;
  again.velocity = {0.5f, 0, 0};
  for (int i = 0; i < 12 * 120; ++i) again = StepSwing(again, {0, 0, 0}, length, damping, dt);
  EXPECT_EQ(again.offset, s.offset);
  // A hard shove keeps it within a third of its length.
  Swing shoved = StepSwing({}, {-400, 0, 0}, length, damping, 0.05f);
  EXPECT_LE(glm::length(shoved.offset), length / 3 + 1e-5f);
}

// In the scene: the roof under the magnet swings when the crane starts to turn, and hangs
// straight again once the crane has stood still a while; nothing swings with nothing hung.
TEST(HangingSwayTest, TheLiftedPartSwingsWhenTheCraneTurnsAndSettles) {
  Garage g(4);
  HangingSway& sway = g.At("Crane/FistBone/Magnet").RequireComponent<HangingSway>();
  SceneObject& roof = *g.At("Crane/FistBone/Magnet").RequireComponent<Magnit>().CarTop[0];
  SceneObject& turntable = g.At("Crane/FistBone");
  const auto turn = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      turntable.transform().Rotate({0, 1, 0}, 1, Space::World);
      g.Frames(1);
    }
  };
  turn(30);
  EXPECT_EQ(sway.tiltDegrees(), 0) << "nothing hangs";
  roof.SetActive(true);
  g.Frames(1);
  turn(40);
  g.Frames(10);  // stopped: the roof swings on
  const float swinging = sway.tiltDegrees();
  EXPECT_GT(swinging, 1.0f);
  EXPECT_LT(swinging, 20.0f) << "a small swing";
  EXPECT_NE(roof.GetChild(0).transform().localRotation(), Quaternion(1, 0, 0, 0));
  g.Seconds(15);
  EXPECT_LT(sway.tiltDegrees(), swinging * 0.05f);
}

}  // namespace
}  // namespace gy
