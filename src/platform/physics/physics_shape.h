// Collision shapes of the physics world: what a collider's fields and its object's scale
// make of it (ShapeDesc), the library shape built from that, and the small geometric
// questions the world asks of it. Internal to PhysicsWorld; game code never includes it.
#pragma once

#include <memory>

#include <btBulletCollisionCommon.h>

#include "platform/base/math.h"

namespace gy {

class Collider;

struct ShapeDesc {
  enum class Kind { Box, Sphere, Capsule, Point };  // Point: a collider class of unknown shape
  Kind kind = Kind::Box;
  // Box: half extents. Sphere: x is the radius. Capsule: x the radius, y half the length of
  // the straight part between the caps, z unused.
  Vector3 dims{0};
  int axis = 1;  // capsule direction: 0 = x, 1 = y, 2 = z
  bool operator==(const ShapeDesc&) const = default;
};

// Which shape a collider class has; it never changes, so the world asks once.
ShapeDesc::Kind KindOf(const Collider& c);
// The shape of `c` (of kind `kind`) in world units, its fields scaled by `lossyScale`.
// Degenerate or non-finite sizes become a tiny shape, never an invalid one.
ShapeDesc DescOf(const Collider& c, ShapeDesc::Kind kind, Vector3 lossyScale);
std::unique_ptr<btCollisionShape> BuildShape(const ShapeDesc& desc);
// True when `point` lies inside or on the shape placed at `pose`.
bool ShapeContains(const ShapeDesc& desc, const btTransform& pose, const btVector3& point);
float ShapeVolume(const ShapeDesc& desc);

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

}  // namespace gy
