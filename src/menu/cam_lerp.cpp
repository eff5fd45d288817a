/*
 * Glides a camera between viewpoints on arcs about the world origin. A selection sets num and
 * restarts t; OnFrame advances t and blends from the camera's current pose, not from where the
 * move began, so the steps compound.
 */
#include "menu/cam_lerp.h"

#include <algorithm>
#include <cmath>

#include "platform/core/instance.h"

namespace gy {

Vector3 SlerpPosition(Vector3 from, Vector3 to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  if (t >= 1) return to;  // exactly on the target, not a rounding error away
  const float la = glm::length(from);
  const float lb = glm::length(to);
  const float length = la + (lb - la) * t;
  // A vector of almost no length has no direction to divide out, so the path is straight.
  if (la < 1e-6f || lb < 1e-6f) return from + (to - from) * t;
  const Vector3 da = from / la;
  const Vector3 db = to / lb;
  const float cosAngle = std::clamp(glm::dot(da, db), -1.0f, 1.0f);
  const float angle = std::acos(cosAngle);
  // Nearly parallel directions give no dependable cross product; blending and normalizing avoids
  // needing an axis.
  if (angle < 1e-5f) return glm::normalize(da + (db - da) * t) * length;
  // Axis of the turn; opposite directions have no unique arc, so any perpendicular serves.
  Vector3 axis = glm::cross(da, db);
  if (glm::length(axis) < 1e-6f) {
    // The x axis serves unless da lies close to it, where that cross product would vanish too.
    axis = glm::cross(da, std::abs(da.x) < 0.9f ? kRight : kUp);
  }
  axis = glm::normalize(axis);
  const Vector3 dir = glm::angleAxis(angle * t, axis) * da;
  return dir * length;
}

void CamLerp::OnStart() { PublishInstance(instance, *this); }

void CamLerp::OnFrame() {
  t += engine().clock().frameSeconds / time2reach;
  const float f = std::clamp(t, 0.0f, 1.0f);
  const Transform& target = parent->GetChild(num).transform();
  transform().SetPosition(SlerpPosition(transform().position(), target.position(), f));
  transform().SetRotation(f >= 1 ? target.rotation() : glm::slerp(transform().rotation(), target.rotation(), f));
}

void CamLerp::OnNext() {
  t = 0;
  num = std::min(num + 1, ViewpointCount() - 1);
}

void CamLerp::OnPrevious() {
  t = 0;
  num = std::max(num - 1, 0);
}

void CamLerp::Select(int viewpoint) {
  num = viewpoint;
  t = 0;
  // With 3 viewpoints, Select(4) ends on index 2.
  if (ViewpointCount() - 1 <= viewpoint) num = ViewpointCount() - 1;
}

}  // namespace gy
