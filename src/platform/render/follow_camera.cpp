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
  lift_ = ClearAlong(trailed_) < minDistance ? 1.0f : 0.0f;
  const Vector3 wanted = Lifted(trailed_);
  clear_ = ClearAlong(wanted);
  boom_ = clear_;
  pull_ = glm::length(wanted - Pivot()) - clear_;
  Place(wanted);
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

  // Something low close behind the target (a rack, the car's stand): the boom rises toward
  // a view from above, eased, rather than coming in to the target's back.
  const bool tight = ClearAlong(trailed_) < minDistance;
  lift_ += ((tight ? 1.0f : 0.0f) - lift_) * ShareOf(tight ? kLiftSharpness : std::max(pullOutSharpness, 0.0f), dt);
  const Vector3 wanted = Lifted(trailed_);
  // How far short of the wanted place the camera stands: in at once (a wall between the lens
  // and the target is never drawn), back out eased.
  const float length = glm::length(wanted - Pivot());
  clear_ = ClearAlong(wanted);
  pull_ -= pull_ * ShareOf(std::max(pullOutSharpness, 0.0f), dt);
  pull_ = std::max(pull_, length - clear_);
  boom_ = std::max(0.0f, length - pull_);
  Place(wanted);
}

Vector3 FollowCamera::Lifted(Vector3 wanted) const {
  if (!(lift_ > 0)) return wanted;
  const Vector3 pivot = Pivot();
  const Vector3 line = wanted - pivot;
  const float length = glm::length(line);
  const Vector3 flat{line.x, 0, line.z};
  if (!(length > 1e-4f) || !(glm::length(flat) > 1e-4f)) return wanted;
  // The same length, swung up toward kLiftElevation above the floor plane.
  const float from = std::atan2(line.y, glm::length(flat));
  const float to = std::max(from, glm::radians(kLiftElevation));
  const float elevation = from + (to - from) * lift_;
  const Vector3 back = glm::normalize(flat);
  return pivot + (back * std::cos(elevation) + kUp * std::sin(elevation)) * length;
}

}  // namespace gy
