/*
 * Swings the follow camera's yaw towards its target's heading. Enabling and jumps go through
 * TakePlace, which sets the yaw at once; other frames close a share of the gap. Jumps are measured
 * from `last_`, the position last seen.
 */
#include "scenes/chase_yaw.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/render/follow_camera.h"

namespace gy {

float ChaseYaw::TargetYaw() const {
  const Vector3 f = follow->target->transform().forward();
  return glm::degrees(std::atan2(f.x, f.z));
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
  if (sharpness <= 0) return;
  // The short way round: a gap of 350 degrees is 10 the other way.
  const float gap = std::remainder(TargetYaw() - follow->yaw, 360.0f);
  // At sharpness 3, a 0.02 s frame closes about 5.8% of the gap.
  const float share = 1 - std::exp(-sharpness * static_cast<float>(engine().clock().frameSeconds));
  follow->yaw = std::remainder(follow->yaw + gap * share, 360.0f);
}

}  // namespace gy
