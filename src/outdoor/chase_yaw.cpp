/*
 * Takes a heading from the target and eases the camera's yaw toward it each frame. Being enabled,
 * or a large jump of the target, skips the easing. The position kept in last_ is what a jump is
 * measured from.
 */
#include "outdoor/chase_yaw.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/physics/character_controller.h"
#include "platform/render/follow_camera.h"

namespace gy {

float ChaseYaw::TargetYaw() const {
  const Vector3 f = follow->target->transform().forward();
  return glm::degrees(std::atan2(f.x, f.z));
}

float ChaseYaw::Drive() const {
  const CharacterController* c = walker.get();
  if (c == nullptr) return 1;
  const Vector2 input = c->moveInput();
  const float push = glm::length(input);
  if (push < 1e-3f) return 0;
  // 1 straight ahead, 0 at the cone's edge and beyond: the stick's lean sets the turn.
  const float edge = std::cos(glm::radians(std::clamp(forwardCone, 1.0f, 89.0f)));
  const float ahead = input.y / push;
  // With a 50 degree cone, a full push leaning 30 degrees gives (0.866 - 0.643) / 0.357, about
  // 0.62 of the sharpness.
  return std::clamp((ahead - edge) / (1 - edge), 0.0f, 1.0f) * push;
}

void ChaseYaw::TakePlace() {
  follow->yaw = TargetYaw();
  follow->Snap();
  last_ = follow->target->transform().position();
}

void ChaseYaw::OnEnable() { TakePlace(); }

void ChaseYaw::OnFrame() {
  const Vector3 at = follow->target->transform().position();
  if (glm::length(at - last_) > jumpDistance) {
    TakePlace();
    return;
  }
  last_ = at;
  const float rate = sharpness * Drive();
  if (!(rate > 0)) return;
  // The short way round: a gap of 350 degrees is 10 the other way.
  const float gap = std::remainder(TargetYaw() - follow->yaw, 360.0f);
  // The exponential keeps the turn independent of frame rate: a rate of 3 over 1/60 s closes about
  // 5% of the gap.
  const float share = 1 - std::exp(-rate * static_cast<float>(engine().clock().frameSeconds));
  follow->yaw = std::remainder(follow->yaw + gap * share, 360.0f);
}

}  // namespace gy
