// The crane solver: the whole degrees each of the crane's buttons is held, checked against
// the real arm (BotScript turning its bones 1° a frame), so a wrong axis, sign or limit in
// the solver's model of the arm shows as a magnet that ends elsewhere.
#include "app/autopilot/crane_solver.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "crane/arm_joint.h"
#include "crane/bot_script.h"
#include "platform/core/scene_object.h"
#include "platform/engine_fixture.h"

namespace gy {
namespace {

// A crane on a turntable: a 3 m first segment from 1 m up and a 2.5 m second one with the
// magnet at its end; the first starts raised 10°, the second 20° (of the world). The second segment hangs
// from the first one's tip either as its child or, as in the garage, kept there by ArmJoint.
struct Crane {
  Engine engine;
  BotScript* bot = nullptr;
  SceneObject* magnet = nullptr;
  bool childArm;

  explicit Crane(bool childArm) : childArm(childArm) {
    test::LoadTestScene(engine, [&](Scene& s) {
      SceneObject& turntable = s.CreateObject("Turntable");
      turntable.transform().SetPosition({2, 0, -1});
      turntable.transform().SetEulerAngles({0, 30, 0});
      SceneObject& first = s.CreateObject("First", &turntable);
      first.transform().SetLocalPosition({0, 1, 0});
      first.transform().SetLocalEulerAngles({0, 0, 10});
      SceneObject& second = s.CreateObject("Second", childArm ? &first : &turntable);
      if (childArm) {
        second.transform().SetLocalPosition({3, 0, 0});
        second.transform().SetLocalEulerAngles({0, 0, 10});
      } else {
        second.transform().SetLocalEulerAngles({0, 0, 20});
        auto& elbow = second.AddComponent<ArmJoint>();
        elbow.tipOf = &first;
        elbow.tip = {3, 0, 0};
      }
      magnet = &s.CreateObject("Magnet", childArm ? &second : &turntable);
      if (childArm) {
        magnet->transform().SetLocalPosition({2.5f, 0, 0});
      } else {
        auto& hook = magnet->AddComponent<ArmJoint>();
        hook.tipOf = &second;
        hook.tip = {2.5f, 0, 0};
      }
      bot = &s.CreateObject("Arm").AddComponent<BotScript>();
      bot->FistBone = &turntable;
      bot->SecondBone = &first;
      bot->ThirdBone = &second;
    });
    engine.RunFrames(1);
  }

  CranePose Pose() const {
    CranePose p;
    p.turntablePivot = bot->FistBone->transform().position();
    p.firstPivot = bot->SecondBone->transform().position();
    p.firstRotation = bot->SecondBone->transform().rotation();
    p.secondPivot = bot->ThirdBone->transform().position();
    p.secondRotation = bot->ThirdBone->transform().rotation();
    p.magnet = magnet->transform().position();
    p.secondTurnsWithFirst = childArm;
    return p;
  }

  // Holds a button for `degrees` frames, as the autopilot does: down, the frames, up.
  void Hold(bool& flag, int degrees) {
    flag = true;
    engine.RunFrames(degrees);
    flag = false;
  }
  void Play(const CranePlan& plan) {
    Hold(plan.turn >= 0 ? bot->FirstboneCheckP : bot->FirstboneCheckN, std::abs(plan.turn));
    Hold(plan.first >= 0 ? bot->SecondboneCheckP : bot->SecondboneCheckN, std::abs(plan.first));
    Hold(plan.second >= 0 ? bot->ThirdboneCheckP : bot->ThirdboneCheckN, std::abs(plan.second));
  }
};

struct ReachCase {
  std::string name;
  bool childArm;
  int turn, first, second;  // the pose the target is taken from (limits not applied)
  bool reachable;
};

void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.name; }

class CraneSolverTest : public testing::TestWithParam<ReachCase> {};

TEST_P(CraneSolverTest, TheArmEndsWhereThePlanSaysAndAsNearAsItCan) {
  const ReachCase& c = GetParam();
  Crane crane(c.childArm);
  const CranePose start = crane.Pose();
  const Vector3 target = Moved(start, c.turn, c.first, c.second).magnet;
  const CranePlan plan = SolveCrane(start, target);
  if (c.reachable) {
    EXPECT_EQ(plan.turn, c.turn);
    EXPECT_EQ(plan.first, c.first);
    EXPECT_EQ(plan.second, c.second);
    EXPECT_LT(plan.distance, 1e-3f);
  } else {
    EXPECT_GT(plan.distance, 0.05f);
  }
  crane.Play(plan);
  const Vector3 reached = crane.magnet->transform().position();
  EXPECT_LT(glm::length(reached - plan.magnet), 2e-3f) << "the arm ended elsewhere than planned";
  EXPECT_NEAR(glm::length(reached - target), plan.distance, 2e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, CraneSolverTest,
    testing::Values(
        ReachCase{"TurnAndRaise", true, 40, 20, 20, true},
        ReachCase{"TurnBackAndLower", true, -75, -5, -10, true},
        // The first segment stops at 50.x, so a target taken from 60° lies out of reach.
        ReachCase{"PastTheFirstLimit", true, 30, 50, 0, false},
        // Neither segment goes below 1° of the world, and this target lies below both.
        ReachCase{"BelowTheLowerLimits", true, 0, -9, -20, false},
        // The garage's arm: the second segment keeps its own angle as the first one turns.
        ReachCase{"TipArmTurnAndRaise", false, 40, 20, 20, true},
        ReachCase{"TipArmTurnBackAndLower", false, -120, -8, 35, true},
        ReachCase{"TipArmPastTheSecondLimit", false, 10, 0, 75, false}),
    [](const testing::TestParamInfo<ReachCase>& info) { return info.param.name; });

TEST(CraneSolverFarTest, AFarTargetGetsTheArmStretchedTowardIt) {
  Crane crane(false);
  const CranePose start = crane.Pose();
  const Vector3 target = start.turntablePivot + Vector3(-20, 1, 0);
  const CranePlan plan = SolveCrane(start, target);
  // The magnet ends on the target's side, about as far out as the arm reaches.
  EXPECT_LT(plan.magnet.x, start.turntablePivot.x - 5);
  EXPECT_NEAR(plan.distance, glm::length(plan.magnet - target), 1e-4f);
  EXPECT_GT(plan.distance, 14);
}

TEST(CraneSolverStepsTest, ASegmentStopsWithinADegreeOfItsLimit) {
  // Raised from 49.5° it stops at 50.5°, lowered from 1.5° at 0.5°; at its limit it stays.
  const struct {
    float angle, limit;
    int steps;
  } up[] = {{49.5f, 50, 1}, {49, 50, 1}, {50, 50, 0}, {10, 50, 40}, {0.5f, 90, 90}},
    down[] = {{1.5f, 1, 1}, {1, 1, 0}, {0.5f, 1, 0}, {20, 1, 19}};
  for (const auto& c : up) EXPECT_EQ(StepsUp(c.angle, c.limit), c.steps) << c.angle << " up to " << c.limit;
  for (const auto& c : down) EXPECT_EQ(StepsDown(c.angle, c.limit), c.steps) << c.angle << " down to " << c.limit;
}

}  // namespace
}  // namespace gy
