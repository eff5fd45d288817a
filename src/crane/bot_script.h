// BotScript: the crane's arm, driven by six hold-to-move buttons of the crane controls. While
// a button is held its flag is set, and every frame the arm turns 1° per held flag (per frame,
// not per second): the turntable (`FistBone`) about the world's vertical with no limit, the
// first segment (`SecondBone`) about its own z while its world z angle is below 50 (raise) or
// above 1 (lower), the second segment (`ThirdBone`) likewise below 90 or above 1. Each limit
// reads the angle afresh after the steps before it, so a segment stops within 1° of a limit.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/base/ref.h"
#include "platform/core/scene_object.h"

namespace gy {

class BotScript : public ComponentOf<BotScript> {
 public:
  static constexpr std::string_view kClassName = "BotScript";
  static void DeclareOperations(Operations<BotScript>& ops);

  static constexpr float kStepDegrees = 1;
  static constexpr float kSecondBoneMax = 50, kThirdBoneMax = 90, kBoneMin = 1;

  // --- scene-set inputs ----------------------------------------------------------------------
  Ref<SceneObject> SecondBone;  // first arm segment
  Ref<SceneObject> FistBone;    // turntable
  Ref<SceneObject> ThirdBone;   // second arm segment

  // --- state: the held buttons ---------------------------------------------------------------
  bool FirstboneCheckP = false, FirstboneCheckN = false;
  bool SecondboneCheckP = false, SecondboneCheckN = false;
  bool ThirdboneCheckP = false, ThirdboneCheckN = false;

  void OnFrame() override;

  void FirstBoneRotationDown() { FirstboneCheckP = true; }
  void FirstBoneRotationUp() { FirstboneCheckP = false; }
  void FirstBoneRotationDownN() { FirstboneCheckN = true; }
  void FirstBoneRotationUpN() { FirstboneCheckN = false; }
  void SecondBoneRotationDownP() { SecondboneCheckP = true; }
  void SecondBoneRotationUpP() { SecondboneCheckP = false; }
  void SecondBoneRotationDownN() { SecondboneCheckN = true; }
  void SecondBoneRotationUpN() { SecondboneCheckN = false; }
  void ThirdBoneRotationDownP() { ThirdboneCheckP = true; }
  void ThirdBoneRotationUpP() { ThirdboneCheckP = false; }
  void ThirdBoneRotationDownN() { ThirdboneCheckN = true; }
  void ThirdBoneRotationUpN() { ThirdboneCheckN = false; }
};

}  // namespace gy
