/*
 * Turns held buttons into arm movement: the operations set and clear flags, and OnFrame reads the
 * flags and turns the bones. Opposite flags are handled one after the other, so holding both
 * turntable buttons cancels out. The segment limits are tested before a step and not clamped after
 * it.
 */
#include "crane/bot_script.h"

namespace gy {

namespace {

// The segment's angle about the world z, as the engine reports Euler angles (0 to 360).
float WorldZ(const SceneObject& bone) { return bone.transform().eulerAngles().z; }

constexpr Vector3 kVertical{0, 1, 0};
constexpr Vector3 kOwnZ{0, 0, 1};

}  // namespace

// Down and Up in these names mean the button's press and release, not the arm's direction. A final
// N selects the negative turn; the others turn positively.
void BotScript::DeclareOperations(Operations<BotScript>& ops) {
  ops.Add("FirstBoneRotationDown", &BotScript::FirstBoneRotationDown);
  ops.Add("FirstBoneRotationUp", &BotScript::FirstBoneRotationUp);
  ops.Add("FirstBoneRotationDownN", &BotScript::FirstBoneRotationDownN);
  ops.Add("FirstBoneRotationUpN", &BotScript::FirstBoneRotationUpN);
  ops.Add("SecondBoneRotationDownP", &BotScript::SecondBoneRotationDownP);
  ops.Add("SecondBoneRotationUpP", &BotScript::SecondBoneRotationUpP);
  ops.Add("SecondBoneRotationDownN", &BotScript::SecondBoneRotationDownN);
  ops.Add("SecondBoneRotationUpN", &BotScript::SecondBoneRotationUpN);
  ops.Add("ThirdBoneRotationDownP", &BotScript::ThirdBoneRotationDownP);
  ops.Add("ThirdBoneRotationUpP", &BotScript::ThirdBoneRotationUpP);
  ops.Add("ThirdBoneRotationDownN", &BotScript::ThirdBoneRotationDownN);
  ops.Add("ThirdBoneRotationUpN", &BotScript::ThirdBoneRotationUpN);
}

void BotScript::OnFrame() {
  // Nothing held, nothing to read: the arm stands still most of the mission.
  if (!(FirstboneCheckP || FirstboneCheckN || SecondboneCheckP || SecondboneCheckN || ThirdboneCheckP ||
        ThirdboneCheckN)) {
    return;
  }
  if (FirstboneCheckP) FistBone->transform().Rotate(kVertical, kStepDegrees, Space::World);
  if (FirstboneCheckN) FistBone->transform().Rotate(kVertical, -kStepDegrees, Space::World);
  // At 49.5 the test passes and the step ends at 50.5, where the next one is refused.
  if (SecondboneCheckP && WorldZ(*SecondBone) < kSecondBoneMax) SecondBone->transform().Rotate(kOwnZ, kStepDegrees);
  // The step must not exceed kBoneMin: from just above 1 it ends just above 0, whereas an angle
  // below 0 would read as about 359 and pass this test again.
  if (SecondboneCheckN && WorldZ(*SecondBone) > kBoneMin) SecondBone->transform().Rotate(kOwnZ, -kStepDegrees);
  if (ThirdboneCheckP && WorldZ(*ThirdBone) < kThirdBoneMax) ThirdBone->transform().Rotate(kOwnZ, kStepDegrees);
  if (ThirdboneCheckN && WorldZ(*ThirdBone) > kBoneMin) ThirdBone->transform().Rotate(kOwnZ, -kStepDegrees);
}

}  // namespace gy
