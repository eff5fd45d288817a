// ArmJoint keeps the crane's second segment on the first one's tip without taking its turn,
// so the second segment's limits read its own world angle however the first one moves.
#include "crane/arm_joint.h"

#include <gtest/gtest.h>

#include "crane/bot_script.h"
#include "platform/engine_fixture.h"

namespace gy {
namespace {

struct Arm {
  Engine engine;
  BotScript* bot = nullptr;
  SceneObject* first = nullptr;
  SceneObject* second = nullptr;

  // A turntable turned like the garage's, the first segment 4 m long at `firstAngle`, the
  // second hanging from its tip at `secondAngle`.
  Arm(float firstAngle, float secondAngle) {
    test::LoadTestScene(engine, [&](Scene& s) {
      SceneObject& turntable = s.CreateObject("FistBone");
      turntable.transform().SetPosition({3, 0, -4});
      turntable.transform().SetEulerAngles({0, 270, 0});
      first = &s.CreateObject("SecondBone", &turntable);
      first->transform().SetLocalPosition({0, 3, 0});
      first->transform().SetLocalEulerAngles({0, 0, firstAngle});
      second = &s.CreateObject("ThirdBone", &turntable);
      second->transform().SetLocalEulerAngles({0, 0, secondAngle});
      auto& joint = second->AddComponent<ArmJoint>();
      joint.tipOf = first;
      joint.tip = {4, 0, 0};
      bot = &turntable.AddComponent<BotScript>();
      bot->FistBone = &turntable;
      bot->SecondBone = first;
      bot->ThirdBone = second;
    });
    engine.Frame(test::kFrame);
  }
  Vector3 tip() const { return first->transform().TransformPoint({4, 0, 0}); }
};

TEST(ArmJointTest, LoweringTheFirstSegmentLeavesTheSecondsAngleAndKeepsItOnTheTip) {
  Arm arm(10.5f, 3.5f);
  EXPECT_LT(glm::distance(arm.second->transform().position(), arm.tip()), 1e-4f);
  arm.bot->SecondBoneRotationDownN();  // lower the first segment to its limit
  arm.engine.RunFrames(20, test::kFrame);
  // Summed through a parent the second would read 3.5 − 10 = −6.5, wrapped to 353.5°, above
  // its lower limit, so lowering it would turn it on round.
  EXPECT_NEAR(arm.first->transform().eulerAngles().z, 0.5f, 0.01f);
  EXPECT_NEAR(arm.second->transform().eulerAngles().z, 3.5f, 0.01f);
  EXPECT_LT(glm::distance(arm.second->transform().position(), arm.tip()), 1e-4f);
  arm.bot->ThirdBoneRotationDownN();
  arm.engine.RunFrames(5, test::kFrame);
  EXPECT_NEAR(arm.second->transform().eulerAngles().z, 0.5f, 0.01f) << "stops at its own lower limit";
}

TEST(ArmJointTest, TheSecondSegmentFollowsTheTipAsTheTurntableTurns) {
  Arm arm(30, 40);
  arm.bot->FirstBoneRotationDown();
  arm.engine.RunFrames(45, test::kFrame);
  EXPECT_NEAR(arm.bot->FistBone->transform().eulerAngles().y, 315, 0.01f);
  EXPECT_LT(glm::distance(arm.second->transform().position(), arm.tip()), 1e-4f);
  EXPECT_NEAR(arm.second->transform().eulerAngles().z, 40, 0.01f);
}

}  // namespace
}  // namespace gy
