// FollowCamera: keeps its object (a camera) behind and above a target, the walking
// character or the truck, trails it smoothly and keeps it in sight.
//
// The camera keeps its own yaw (ChaseYaw turns it): it wants to stand `distance` behind the
// target along that yaw and `height` above it. Each frame, after everything has moved:
//   1. that wanted place is trailed: the camera closes 1 − e^(−sharpness × frame time) of the
//      gap, the same share per second whatever the frame rate;
//   2. a sphere of `probeRadius` (wider than its camera's near plane, kFollowNearPlane) is cast from the
//      target's pivot, `lookHeight` above its origin, toward the trailed place; where it
//      meets a solid collider the camera comes in along that line to where the sphere is
//      still clear, at once, so nothing solid stands between the camera and the target and
//      the lens never enters a wall; once the way is clear again it eases back out at
//      `pullOutSharpness`, so it never jumps back;
//      When that line is blocked closer than `minDistance` (a rack or the car's stand just
//      behind the character), the boom first swings up, eased, toward a view from above
//      (kLiftElevation), which clears what is low, and comes down again once the way is free;
//   3. it looks at the pivot, led by the target's speed × `lookAhead` seconds (at most
//      `maxLookAhead` metres) on the floor plane, that lead eased at `sharpness`: a fast
//      truck sees more of the road ahead.
// The target's own colliders (and those below it) never stop the cast. Its yaw stays put
// while the character turns, so an input relative to `yaw` (see CharacterController) keeps
// meaning the same direction on the screen. It takes its place at once when it starts and on
// Snap (a scene start, a teleport of the target), the cast included.
#pragma once

#include "platform/core/component.h"
#include "platform/base/math.h"
#include "platform/base/ref.h"

namespace gy {

class SceneObject;

// The near plane for a camera that follows: its corners (60° of view, up to 2.2:1, 0.17 m
// from the lens) lie within the default probe. The probe is 8 cm narrower than the walking
// character's capsule (0.3 m), so a cast from the character's axis never starts touching the
// wall or stand it is pressed against, even when the boom rises steeply over that stand.
inline constexpr float kFollowNearPlane = 0.1f;

class FollowCamera final : public ComponentOf<FollowCamera> {
 public:
  static constexpr std::string_view kClassName = "FollowCamera";

  Ref<SceneObject> target;
  float yaw = 0;            // degrees: the way the camera looks, on the floor plane
  float distance = 5;       // metres behind the target
  float height = 3;         // metres above its origin
  float lookHeight = 1.2f;  // the pivot, above the target's origin: looked at and cast from
  float sharpness = 6;      // per second; 0 or less keeps the camera on its place at once
  float probeRadius = 0.22f;      // metres; 0 or less: no cast
  float pullOutSharpness = 2.5f;  // per second, back out once the way is clear
  float minDistance = 2.5f;       // metres: a line freer than this keeps its height
  float lookAhead = 0;            // seconds of the target's speed the look leads by
  float maxLookAhead = 0;         // metres

  // Where the camera wants to be now (no walls considered), the pivot, and the point it looks at.
  Vector3 DesiredPosition() const;
  Vector3 Pivot() const;
  Vector3 LookPoint() const;
  // How far along the line from the pivot the camera stands now, and how far that line is
  // free of solid colliders (both metres; the free length was found by the latest cast).
  float boomLength() const { return boom_; }
  float clearLength() const { return clear_; }
  // Straight to the desired place (as far as the way is free), looking at the target.
  void Snap();

  void OnStart() override { Snap(); }
  void OnAfterFrame() override;

 private:
  // The share of the line from the pivot toward `wanted` that a sphere of probeRadius can
  // travel, in metres (the whole length when nothing is met).
  float ClearAlong(Vector3 wanted);
  void Place(Vector3 wanted);
  // `wanted` swung up by the current lift, about the pivot.
  Vector3 Lifted(Vector3 wanted) const;

  static constexpr float kLiftElevation = 85;  // degrees above the floor plane, fully lifted
  static constexpr float kLiftSharpness = 8;   // per second

  Vector3 trailed_{0, 0, 0};  // the trailed wanted place
  Vector3 lead_{0, 0, 0};     // the eased look-ahead
  Vector3 lastTarget_{0, 0, 0};
  float boom_ = 0;
  float pull_ = 0;
  float lift_ = 0;  // 0 to 1: how far the boom has swung up  // metres short of the trailed place
  float clear_ = 0;
};

}  // namespace gy
