#include "platform/render/follow_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/physics/physics_world.h"

namespace gy {
namespace {

float ShareOf(float sharpness, float dt) { return 1.0f - std::exp(-sharpness * dt); }

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

Vector3 FollowCamera::Pivot() const { return target->transform().position() + Vector3(0, lookHeight, 0); }

Vector3 FollowCamera::LookPoint() const { return Pivot() + lead_; }

Vector3 FollowCamera::DesiredPosition() const {
  const Vector3 back = AngleAxis(yaw, kUp) * -kForward;
  return target->transform().position() + back * distance + Vector3(0, height, 0);
}

float FollowCamera::ClearAlong(Vector3 wanted) {
  const Vector3 pivot = Pivot();
  const float length = glm::length(wanted - pivot);
  if (!(probeRadius > 0) || !(length > 1e-4f)) return length;
  SweepHit hit;
  if (!engine().physics().SphereCast(pivot, wanted, probeRadius, hit, target.get())) return length;
  return hit.fraction * length;
}

void FollowCamera::Place(Vector3 wanted) {
  const Vector3 pivot = Pivot();
  const Vector3 line = wanted - pivot;
  const float length = glm::length(line);
  const Vector3 along = length > 1e-4f ? line / length : -kForward;
  transform().SetPosition(pivot + along * std::min(boom_, length));
  transform().LookAt(LookPoint());
}

void FollowCamera::Snap() {
  if (!target) return;
  trailed_ = DesiredPosition();
  lead_ = {0, 0, 0};
  lastTarget_ = target->transform().position();
  clear_ = ClearAlong(trailed_);
  boom_ = clear_;
  Place(trailed_);
}

void FollowCamera::OnAfterFrame() {
  if (!target) return;
  const float dt = engine().clock().frameSeconds;
  if (!(sharpness > 0) || !std::isfinite(sharpness)) {
    Snap();
    return;
  }
  // A paused game: the camera stands where it is.
  if (!(dt > 0)) return;
  const float share = ShareOf(sharpness, dt);
  trailed_ += (DesiredPosition() - trailed_) * share;

  const Vector3 at = target->transform().position();
  Vector3 velocity = (at - lastTarget_) / dt;
  lastTarget_ = at;
  velocity.y = 0;
  Vector3 lead = Finite(velocity) ? velocity * lookAhead : Vector3(0, 0, 0);
  const float leadLength = glm::length(lead);
  if (leadLength > maxLookAhead) lead *= maxLookAhead / leadLength;
  lead_ += (lead - lead_) * share;

  clear_ = ClearAlong(trailed_);
  if (clear_ <= boom_) {
    boom_ = clear_;  // in at once: a wall between the lens and the target is never drawn
  } else {
    boom_ += (clear_ - boom_) * ShareOf(std::max(pullOutSharpness, 0.0f), dt);
  }
  Place(trailed_);
}

}  // namespace gy
