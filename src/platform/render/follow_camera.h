// FollowCamera: keeps its object (a camera) behind and above a target, the walking
// character, and trails it smoothly.
//
// The camera keeps its own yaw: it stands `distance` behind the target along that yaw and
// `height` above it, and looks at the point `lookHeight` above the target's origin. It does
// not swing round when the character turns, so an input relative to the camera's yaw (see
// CharacterController) keeps meaning the same direction on the screen. Each frame, after
// everything has moved, it closes a part of the gap to that place: 1 − e^(−sharpness × frame
// time), the same share of the gap per second whatever the frame rate. It takes its place at
// once when it starts and on Snap (a scene start, a teleport of the target).
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace gy {

class SceneObject;

class FollowCamera final : public ComponentOf<FollowCamera> {
 public:
  static constexpr std::string_view kClassName = "FollowCamera";

  Ref<SceneObject> target;
  float yaw = 0;            // degrees: the way the camera looks, on the floor plane
  float distance = 5;       // metres behind the target
  float height = 3;         // metres above its origin
  float lookHeight = 1.2f;  // the point looked at, above the target's origin
  float sharpness = 6;      // per second; 0 or less keeps the camera on its place at once

  // Where the camera should be now, and the point it looks at.
  Vector3 DesiredPosition() const;
  Vector3 LookPoint() const;
  // Straight to the desired place, looking at the target.
  void Snap();

  void OnStart() override { Snap(); }
  void OnAfterFrame() override;
};

}  // namespace gy
