#include "platform/core/transform.h"

#include "platform/core/scene_object.h"

namespace gy {

Transform* Transform::parent() const {
  SceneObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

glm::mat4 Transform::localMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1), local_position_);
  m *= glm::mat4_cast(local_rotation_);
  return glm::scale(m, local_scale_);
}

glm::mat4 Transform::localToWorld() const {
  const Transform* p = parent();
  return p ? p->localToWorld() * localMatrix() : localMatrix();
}

Vector3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->TransformPoint(local_position_) : local_position_;
}

void Transform::SetPosition(Vector3 world) {
  const Transform* p = parent();
  SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const {
  const Transform* p = parent();
  return p ? p->rotation() * local_rotation_ : local_rotation_;
}

void Transform::SetRotation(Quaternion world) {
  const Transform* p = parent();
  SetLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}

Vector3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? p->lossyScale() * local_scale_ : local_scale_;
}

void Transform::Rotate(Vector3 euler, Space space) {
  Quaternion q = EulerToQuaternion(euler);
  if (space == Space::Self) {
    SetLocalRotation(local_rotation_ * q);
  } else {
    SetRotation(q * rotation());
  }
}

void Transform::Rotate(Vector3 axis, float degrees, Space space) {
  if (glm::length(axis) == 0) return;
  Quaternion q = AngleAxis(degrees, axis);
  if (space == Space::Self) {
    SetLocalRotation(local_rotation_ * q);
  } else {
    SetRotation(q * rotation());
  }
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
  Vector3 dir = target - position();
  if (glm::length(dir) < 1e-6f) return;
  dir = glm::normalize(dir);
  Vector3 up = worldUp;
  if (glm::length(glm::cross(dir, up)) < 1e-6f) up = std::abs(dir.y) < 0.99f ? kUp : kForward;
  // glm::quatLookAtLH gives a rotation whose +z points along dir, as the engine's forward.
  SetRotation(glm::quatLookAtLH(dir, up));
}

}  // namespace gy
