#include "platform/core/transform.h"

#include <cmath>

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

namespace {

// A turn re-normalises the stored rotation only once |q|² has drifted this far from 1. A
// product of unit quaternions in float drifts by an ulp or so a turn, so this happens only
// now and then; in between the rotation stays within 2e-6 of unit length, far below what a
// matrix, a direction or an Euler reading can show. The check depends only on the values, so
// the same turns give the same rotations on every run.
constexpr float kNormDrift = 4e-6f;

// Which named axis (x, y or z; 0, 1, 2) `axis` lies along, or -1.
int NamedAxis(Vector3 axis) {
  if (axis.y == 0 && axis.z == 0) return 0;
  if (axis.x == 0 && axis.z == 0) return 1;
  if (axis.x == 0 && axis.y == 0) return 2;
  return -1;
}

// r·q (`qOnTheRight`) or q·r for a turn q about named axis i: only q's w and its i-th
// component are non-zero, so this is the general product without the terms that are zero
// (the compiler may not drop them itself, as x·0 is not 0 for every float): the same result
// at half the cost.
template <int i>
Quaternion ProductAbout(const Quaternion& r, const Quaternion& q, bool qOnTheRight) {
  constexpr int j = (i + 1) % 3, k = (i + 2) % 3;
  const float c = q.w, s = q[i], t = qOnTheRight ? s : -s;
  Quaternion out;
  out.w = r.w * c - r[i] * s;
  out[i] = r.w * s + r[i] * c;
  out[j] = r[j] * c + r[k] * t;
  out[k] = r[k] * c - r[j] * t;
  return out;
}

Quaternion Product(const Quaternion& r, const Quaternion& q, int named, bool qOnTheRight) {
  switch (named) {
    case 0: return ProductAbout<0>(r, q, qOnTheRight);
    case 1: return ProductAbout<1>(r, q, qOnTheRight);
    case 2: return ProductAbout<2>(r, q, qOnTheRight);
    default: return qOnTheRight ? r * q : q * r;
  }
}

// EulerToQuaternion written out: the product of the turns about y, x and z, in one step.
Quaternion EulerTurn(Vector3 degrees) {
  const Vector3 half = glm::radians(degrees) * 0.5f;
  const float sx = std::sin(half.x), cx = std::cos(half.x);
  const float sy = std::sin(half.y), cy = std::cos(half.y);
  const float sz = std::sin(half.z), cz = std::cos(half.z);
  return {cx * cy * cz + sx * sy * sz, sx * cy * cz + cx * sy * sz, cx * sy * cz - sx * cy * sz,
          cx * cy * sz - sx * sy * cz};
}

}  // namespace

void Transform::Turn(const Quaternion& q, int namedAxis, Space space) {
  // One product in one place, so the compiler inlines it: a quaternion returned from a call
  // comes back in two halves, and joining them stalls the turn as long as the turn itself.
  const Transform* p = space == Space::World ? parent() : nullptr;
  // In the parent's frame a world turn is P⁻¹·q·P. The parent's rotation is unit (to
  // kNormDrift), so its conjugate is its inverse up to a scale the renormalising removes.
  const Quaternion world = p != nullptr ? p->rotation() : Quaternion(1, 0, 0, 0);
  Quaternion r = Product(p != nullptr ? world * local_rotation_ : local_rotation_, q, namedAxis, space == Space::Self);
  if (p != nullptr) r = glm::conjugate(world) * r;
  const float n2 = glm::dot(r, r);
  if (std::fabs(n2 - 1.0f) > kNormDrift) r *= 1.0f / std::sqrt(n2);
  local_rotation_ = r;
  Changed();
}

void Transform::Rotate(Vector3 euler, Space space) {
  // A turn about one axis alone (the usual spin) takes the named-axis path.
  const int named = NamedAxis(euler);
  if (named >= 0) {
    Rotate(named == 0 ? kRight : named == 1 ? kUp : kForward, euler[named], space);
  } else {
    Turn(EulerTurn(euler), -1, space);
  }
}

void Transform::Rotate(Vector3 axis, float degrees, Space space) {
  const float length2 = glm::dot(axis, axis);
  if (length2 == 0) return;
  const float half = glm::radians(degrees) * 0.5f;
  const float s = std::sin(half), c = std::cos(half);
  const int named = NamedAxis(axis);
  Quaternion q(c, 0, 0, 0);
  if (named >= 0) {
    // Along a named axis the unit axis is ±1 there: the sign goes into the turn.
    q[named] = axis[named] > 0 ? s : -s;
  } else {
    // An axis the caller normalised skips the square root.
    if (std::fabs(length2 - 1.0f) > kNormDrift) axis *= 1.0f / std::sqrt(length2);
    q = Quaternion(c, axis * s);
  }
  Turn(q, named, space);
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
