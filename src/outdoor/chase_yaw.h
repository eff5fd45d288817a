// ChaseYaw: turns a FollowCamera round behind its target.
//
// Every frame the follow camera's yaw closes a part of the gap to the target's heading,
// 1 − e^(−rate × frame time), like the follow camera's own trailing. Driving, the rate is
// `sharpness`. Walking (`walker` set: the walking input is relative to this yaw), the camera
// turns after the character only while the stick points ahead, within `forwardCone` degrees
// of straight up, the rate growing from 0 at the cone's edge to `sharpness` straight ahead
// with the stick fully out: a player steers by leaning the stick a little, and the camera
// comes round behind. Held sideways or back the yaw stays, so the character walks straight
// across the screen or toward the lens instead of in a circle. Either takes its place behind
// the target at once when it is shown and when the target is set down somewhere else (a
// cut-scene puts the player beside the truck, facing the way to go). A sharpness of 0 keeps
// the yaw but for those jumps.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/base/math.h"
#include "platform/base/ref.h"

namespace gy {

class CharacterController;
class FollowCamera;

// The walking cameras' turn, per second at the stick straight ahead: about a second to come
// round behind a character that has turned.
inline constexpr float kWalkTurnSharpness = 1.2f;

class ChaseYaw final : public ComponentOf<ChaseYaw> {
 public:
  static constexpr std::string_view kClassName = "ChaseYaw";

  Ref<FollowCamera> follow;
  Ref<CharacterController> walker;  // set: the walking camera, turning only while walking ahead
  float sharpness = 3;        // per second; 0 keeps the yaw but for jumps
  float forwardCone = 50;     // degrees either side of straight ahead (walking)
  float jumpDistance = 4;     // metres between two frames that count as being set down

  void OnEnable() override;
  void OnFrame() override;

 private:
  float TargetYaw() const;
  // The share of `sharpness` the yaw turns at this frame: 1 driving, the stick's lean walking.
  float Drive() const;
  void TakePlace();

  Vector3 last_{0, 0, 0};
};

}  // namespace gy
