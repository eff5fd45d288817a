#include "platform/physics/character_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/physics/physics.h"
#include "platform/render/animator.h"
#include "platform/render/follow_camera.h"

namespace gy {
namespace {

// A move round a corner meets two walls; a third pass ends what is left of it.
constexpr int kSlidePasses = 3;
// Serves both as the shortest move worth sweeping, in metres, and the weakest push that turns the
// character.
constexpr float kTiny = 1e-6f;

Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }

// Degrees from +z toward +x: {0, 0, 1} gives 0 and {1, 0, 0} gives 90.
float YawOf(Vector3 direction) { return glm::degrees(std::atan2(direction.x, direction.z)); }

}  // namespace

// Scales both axes together to keep the direction: {3, 4} has length 5 and becomes {0.6, 0.8}.
void CharacterController::SetMoveInput(Vector2 input) {
  if (!std::isfinite(input.x) || !std::isfinite(input.y)) input = {0, 0};
  const float len = glm::length(input);
  input_ = len > 1 ? input / len : input;
}

Vector3 CharacterController::ViewForward() const {
  SceneObject* cam = camera.get();
  if (cam == nullptr) return kForward;
  // A follow camera's yaw, not the way its lens happens to point while it trails: a trailing
  // lens swings toward a character walking sideways, and an input read from it would bend
  // that walk into a circle.
  if (const FollowCamera* follow = cam->GetComponent<FollowCamera>()) return AngleAxis(follow->yaw, kUp) * kForward;
  // A camera looking straight down has no forward on the floor: its up says where ahead is.
  const Transform& t = cam->transform();
  Vector3 forward = Flat(t.forward());
  if (glm::length(forward) < 1e-4f) forward = Flat(t.up());
  return glm::length(forward) < 1e-4f ? kForward : glm::normalize(forward);
}

Vector3 CharacterController::MoveDirection() const {
  const Vector3 forward = ViewForward();
  const Vector3 right{forward.z, 0, -forward.x};
  return right * input_.x + forward * input_.y;
}

float CharacterController::walkSpeed() const {
  const float speed = baseSpeed * moveSpeedMultiplier;
  // A negative or non-finite product stands still instead of spoiling the position.
  return std::isfinite(speed) && speed > 0 ? speed : 0.0f;
}

void CharacterController::OnCreate() {
  SceneObject& self = object();
  auto* body = self.GetComponent<Rigidbody>();
  if (body == nullptr) body = &self.AddComponent<Rigidbody>();
  // Moved by its transform, never by the simulation.
  body->isKinematic = true;
  body->useGravity = false;
  auto* capsule = self.GetComponent<CapsuleCollider>();
  if (capsule == nullptr) {
    capsule = &self.AddComponent<CapsuleCollider>();
    capsule->radius = 0.3f;
    capsule->height = 1.8f;
    capsule->center = {0, 0.9f, 0};
  }
  capsule_ = capsule;
  if (!animator) animator = self.GetComponent<Animator>();
}

void CharacterController::OnPhysicsStep() {
  const float dt = engine().clock().physicsStepSeconds;
  // Also stops a NaN step, and guards the division by `dt` below.
  if (!(dt > 0)) return;
  const Vector3 push = MoveDirection();
  const Vector3 moved = Slide(push * walkSpeed() * dt);
  if (glm::length(push) > kTiny) TurnToward(push, dt);
  // Taken from the real displacement, so a character pushing straight into a wall does not play
  // its walk.
  velocity_ = moved / dt;
  if (Animator* a = animator.get()) a->SetFloat("Speed", glm::length(velocity_));
}

Vector3 CharacterController::Slide(Vector3 move) {
  Transform& t = transform();
  const Vector3 start = t.position();
  move = Flat(move);
  for (int pass = 0; pass < kSlidePasses; ++pass) {
    const float len = glm::length(move);
    if (len < kTiny) break;
    SweepHit hit;
    if (!engine().physics().Sweep(*capsule_, move, hit)) {
      t.SetPosition(t.position() + move);
      break;
    }
    const Vector3 dir = move / len;
    // With 0.1 m to go, a hit at fraction 0.5 and a skin of 0.01, it travels 0.04 m and 0.06 m is
    // left.
    const float travel = std::max(0.0f, hit.fraction * len - skinWidth);
    t.SetPosition(t.position() + dir * travel);
    // What is left goes on along the wall: the part into it is dropped.
    Vector3 normal = Flat(hit.normal);
    // A nearly vertical normal gives no wall direction to slide along; the rest of the move is
    // dropped.
    if (glm::length(normal) < 1e-4f) break;
    normal = glm::normalize(normal);
    move = dir * (len - travel);
    // The minimum leaves a move already heading away from the wall alone. {0.03, 0, 0.04} against
    // normal {0, 0, -1} keeps {0.03, 0, 0}.
    move -= normal * std::min(0.0f, glm::dot(move, normal));
  }
  return Flat(t.position() - start);
}

void CharacterController::TurnToward(Vector3 direction, float seconds) {
  Transform& t = transform();
  const float target = YawOf(direction);
  float yaw = target;
  if (turnSpeed > 0 && std::isfinite(turnSpeed)) {
    const float current = YawOf(Flat(t.forward()));
    // The shorter way round, at most turnSpeed × seconds.
    const float delta = std::remainder(target - current, 360.0f);
    const float limit = turnSpeed * seconds;
    // From 170 to -170 degrees `delta` is 20, not -340; at 720 degrees per second a 0.02 s step
    // allows 14.4 of it.
    yaw = current + std::clamp(delta, -limit, limit);
  }
  t.SetRotation(AngleAxis(yaw, kUp));
}

}  // namespace gy
