// Transform: where an object is. Local position, rotation and scale relative to the parent,
// with world-space accessors computed through the parent chain. Every SceneObject has one.
#pragma once

#include <glm/gtc/matrix_transform.hpp>

#include "platform/base/math.h"

namespace gy {

class SceneObject;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}

  SceneObject& object() const { return owner_; }
  Transform* parent() const;

  Vector3 localPosition() const { return local_position_; }
  void SetLocalPosition(Vector3 p) { local_position_ = p; Changed(); }
  Quaternion localRotation() const { return local_rotation_; }
  void SetLocalRotation(Quaternion q) { local_rotation_ = glm::normalize(q); Changed(); }
  Vector3 localScale() const { return local_scale_; }
  void SetLocalScale(Vector3 s) { local_scale_ = s; Changed(); }
  Vector3 localEulerAngles() const { return QuaternionToEuler(local_rotation_); }
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(EulerToQuaternion(e)); }

  Vector3 position() const;
  void SetPosition(Vector3 world);
  Quaternion rotation() const;
  void SetRotation(Quaternion world);
  Vector3 eulerAngles() const { return QuaternionToEuler(rotation()); }
  void SetEulerAngles(Vector3 e) { SetRotation(EulerToQuaternion(e)); }
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * kForward; }
  Vector3 right() const { return rotation() * kRight; }
  Vector3 up() const { return rotation() * kUp; }

  // Turns by Euler angles (degrees), about the object's own axes or the world's. Turns are
  // the per-frame path of spinning props, so they skip the general setters' work: the parent
  // chain is walked once, and the rotation is re-normalised only when it has drifted (see
  // transform.cpp); the results are the setters' (SetLocalRotation(localRotation() * q), or
  // SetRotation(q * rotation())) to float rounding.
  void Rotate(Vector3 euler, Space space = Space::Self);
  // Turns by `degrees` about `axis` (any length but zero; a zero axis is no turn).
  void Rotate(Vector3 axis, float degrees, Space space = Space::Self);
  // Turns so that forward points at the target, keeping `up` as close to up as it can.
  void LookAt(Vector3 target, Vector3 worldUp = kUp);

  Vector3 TransformPoint(Vector3 local) const { return Vector3(localToWorld() * glm::vec4(local, 1)); }
  Vector3 InverseTransformPoint(Vector3 world) const { return Vector3(glm::inverse(localToWorld()) * glm::vec4(world, 1)); }
  glm::mat4 localToWorld() const;
  glm::mat4 localMatrix() const;

  // Bumped on every change of this transform; physics compares it to notice teleports.
  unsigned version() const { return version_; }

 private:
  void Changed() { ++version_; }
  // Applies the turn q about the object's own axes (local · q) or the world's (q · world);
  // `namedAxis` (0, 1, 2 for x, y, z; -1 for none) says q turns about that axis alone.
  void Turn(const Quaternion& q, int namedAxis, Space space);

  SceneObject& owner_;
  Vector3 local_position_{0, 0, 0};
  Quaternion local_rotation_{1, 0, 0, 0};
  Vector3 local_scale_{1, 1, 1};
  unsigned version_ = 0;
};

}  // namespace gy
