// CharacterController: walks a third-person character over a level floor.
//
// The game sets a movement input (the on-screen stick or hold buttons, the desktop keys):
// x to the right, y forward, relative to the yaw of `camera` (the follow camera's yaw), length up
// to 1. Every physics step the character then
//   1. moves by  direction × baseSpeed × moveSpeedMultiplier × step time, sliding along the
//      walls and obstacles it meets (solid colliders, found by sweeping its capsule through
//      the physics world, so it never passes through one however fast it goes);
//   2. turns toward the direction it is pushed, at turnSpeed;
//   3. writes its walk to the animator: "Speed", the metres per second it really moved.
//
// The character is a kinematic capsule: the controller uses the object's CapsuleCollider
// and Rigidbody and adds them when they are missing (a 0.3 m × 1.8 m capsule standing on
// the object's origin). The body is made kinematic, so trigger volumes report the character
// to OnTriggerBegin / OnTriggerEnd like any body. Its height stays where it was placed: the
// floor is level.
//
// Walking in the physics step, at its fixed time, makes a walk independent of the frame
// rate: the same inputs give the same positions, and a paused game (time scale 0) stands.
#pragma once

#include "platform/core/component.h"
#include "platform/base/math.h"
#include "platform/base/ref.h"

namespace gy {

class Animator;
class CapsuleCollider;
class SceneObject;

class CharacterController final : public ComponentOf<CharacterController> {
 public:
  static constexpr std::string_view kClassName = "CharacterController";
  static constexpr float kDefaultBaseSpeed = 5.0f;  // metres per second at multiplier 1
  static constexpr float kStartMultiplier = 0.4f;   // the walk with empty hands

  float baseSpeed = kDefaultBaseSpeed;
  // Scales the walk: the missions set 0.2 (a big part carried), 0.3 (a small one), 0.4.
  float moveSpeedMultiplier = kStartMultiplier;
  float turnSpeed = 720;    // degrees per second; 0 or less turns at once
  float skinWidth = 0.01f;  // the gap kept to a wall, so the next sweep starts clear of it
  Ref<SceneObject> camera;  // the input is relative to its yaw; unset: to the world's axes
  Ref<Animator> animator;   // unset: the object's own, if it has one

  // x right, y forward; a longer input is cut to length 1, a non-finite one counts as none.
  void SetMoveInput(Vector2 input);
  Vector2 moveInput() const { return input_; }
  // The input's forward on the floor plane (unit length): the yaw of the camera's
  // FollowCamera when it has one, else the way the camera looks, else the world's +z.
  Vector3 ViewForward() const;
  // Where the input pushes, in the world, on the floor plane (as long as the input).
  Vector3 MoveDirection() const;
  // The walk speed the input asks for: baseSpeed × moveSpeedMultiplier (never negative).
  float walkSpeed() const;
  // What the latest step really did, walls included: metres per second on the floor plane.
  Vector3 velocity() const { return velocity_; }

  void OnCreate() override;
  void OnPhysicsStep() override;

 private:
  // Moves by `move`, sliding along what it meets; returns the displacement really made.
  Vector3 Slide(Vector3 move);
  void TurnToward(Vector3 direction, float seconds);

  Ref<CapsuleCollider> capsule_;
  Vector2 input_{0, 0};
  Vector3 velocity_{0, 0, 0};
};

}  // namespace gy
