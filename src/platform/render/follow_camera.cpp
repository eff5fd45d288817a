/*
 * Places the camera behind and above its target and turns it to the look point, easing there after
 * each frame or jumping with Snap; without a target it stays put.
 */
#include "platform/render/follow_camera.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace gy {

Vector3 FollowCamera::LookPoint() const { return target->transform().position() + Vector3(0, lookHeight, 0); }

Vector3 FollowCamera::DesiredPosition() const {
  const Vector3 back = AngleAxis(yaw, kUp) * -kForward;
  return target->transform().position() + back * distance + Vector3(0, height, 0);
}

void FollowCamera::Snap() {
  if (!target) return;
  transform().SetPosition(DesiredPosition());
  transform().LookAt(LookPoint());
}

void FollowCamera::OnAfterFrame() {
  if (!target) return;
  const float dt = engine().clock().frameSeconds;
  // Written as a negation so that NaN also snaps.
  if (!(sharpness > 0) || !std::isfinite(sharpness)) {
    Snap();
    return;
  }
  // At sharpness 6 and a 1/60 s frame the share is about 0.095.
  const float share = 1.0f - std::exp(-sharpness * dt);
  const Vector3 from = transform().position();
  transform().SetPosition(from + (DesiredPosition() - from) * share);
  transform().LookAt(LookPoint());
}

}  // namespace gy
