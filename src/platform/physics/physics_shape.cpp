/*
 * Turns colliders into Bullet shapes by way of a plain ShapeDesc. KindOf picks the kind, DescOf
 * folds the scale into `dims`, and BuildShape, ShapeContains and ShapeVolume work from that
 * description alone. They must agree on `dims`: half extents for a box, the radius in x for a
 * sphere or point, and for a capsule the radius in x and half the straight part in y, along
 * `axis`.
 */
#include "platform/physics/physics_shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/physics/physics.h"

namespace gy {
namespace {

// Below this a shape would make the narrow phase divide by almost nothing.
constexpr float kMinExtent = 1e-4f;

// Drops the sign, so a negative size counts as its positive; zero and non-finite values become the
// minimum.
float Extent(float v) { return std::isfinite(v) ? std::max(std::abs(v), kMinExtent) : kMinExtent; }

}  // namespace

ShapeDesc::Kind KindOf(const Collider& c) {
  if (dynamic_cast<const BoxCollider*>(&c)) return ShapeDesc::Kind::Box;
  if (dynamic_cast<const SphereCollider*>(&c)) return ShapeDesc::Kind::Sphere;
  if (dynamic_cast<const CapsuleCollider*>(&c)) return ShapeDesc::Kind::Capsule;
  // A collider of another class still gets a shape, a tiny sphere.
  return ShapeDesc::Kind::Point;
}

// `kind` must be what KindOf gives for `c`, because the casts below are unchecked.
ShapeDesc DescOf(const Collider& c, ShapeDesc::Kind kind, Vector3 lossyScale) {
  const Vector3 s = glm::abs(lossyScale);
  ShapeDesc desc;
  desc.kind = kind;
  switch (kind) {
    case ShapeDesc::Kind::Box: {
      const Vector3 size = static_cast<const BoxCollider&>(c).size;
      // Halved, as Bullet takes half extents: size 2 at scale 3 gives 3.
      desc.dims = {Extent(size.x * s.x * 0.5f), Extent(size.y * s.y * 0.5f), Extent(size.z * s.z * 0.5f)};
      break;
    }
    case ShapeDesc::Kind::Sphere:
      desc.dims = {Extent(static_cast<const SphereCollider&>(c).radius * std::max({s.x, s.y, s.z})), 0, 0};
      break;
    case ShapeDesc::Kind::Capsule: {
      const auto& capsule = static_cast<const CapsuleCollider&>(c);
      desc.axis = std::clamp(capsule.direction, 0, 2);
      // The radius follows the larger of the two axes across the capsule, the length its own.
      const float across = std::max(s[(desc.axis + 1) % 3], s[(desc.axis + 2) % 3]);
      const float radius = Extent(capsule.radius * across);
      const float length = std::isfinite(capsule.height) ? std::abs(capsule.height * s[desc.axis]) : 0.0f;
      // Height 1.8 and radius 0.3 at scale 1 give 0.9 - 0.3 = 0.6. A height below the diameter
      // leaves 0, which is a sphere.
      desc.dims = {radius, std::max(0.0f, length * 0.5f - radius), 0};
      break;
    }
    case ShapeDesc::Kind::Point:
      desc.dims = {kMinExtent, 0, 0};
      break;
  }
  return desc;
}

std::unique_ptr<btCollisionShape> BuildShape(const ShapeDesc& desc) {
  switch (desc.kind) {
    case ShapeDesc::Kind::Box:
      return std::make_unique<btBoxShape>(ToBt(desc.dims));
    case ShapeDesc::Kind::Sphere:
    case ShapeDesc::Kind::Point:
      return std::make_unique<btSphereShape>(desc.dims.x);
    case ShapeDesc::Kind::Capsule: {
      // Bullet's capsule height leaves out the caps, so 0.6 becomes 1.2.
      const float r = desc.dims.x, straight = desc.dims.y * 2;
      if (desc.axis == 0) return std::make_unique<btCapsuleShapeX>(r, straight);
      if (desc.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, straight);
      return std::make_unique<btCapsuleShape>(r, straight);
    }
  }
  return std::make_unique<btSphereShape>(kMinExtent);
}

bool ShapeContains(const ShapeDesc& desc, const btTransform& pose, const btVector3& point) {
  // Into the shape's own frame, where it is centred on the origin; the scale is already in `dims`.
  // Points on the surface count as inside.
  const btVector3 p = pose.invXform(point);
  switch (desc.kind) {
    case ShapeDesc::Kind::Box:
      return std::abs(p.x()) <= desc.dims.x && std::abs(p.y()) <= desc.dims.y && std::abs(p.z()) <= desc.dims.z;
    case ShapeDesc::Kind::Sphere:
    case ShapeDesc::Kind::Point:
      return p.length2() <= desc.dims.x * desc.dims.x;
    case ShapeDesc::Kind::Capsule: {
      btVector3 q = p;
      // `q` is the nearest point of the capsule's middle segment. With radius 0.3 and half length
      // 0.6 along y, {0, 0.8, 0} is 0.2 from it, so inside.
      q[desc.axis] = std::clamp(p[desc.axis], -desc.dims.y, desc.dims.y);
      return (p - q).length2() <= desc.dims.x * desc.dims.x;
    }
  }
  return false;
}

float ShapeVolume(const ShapeDesc& desc) {
  constexpr float pi = std::numbers::pi_v<float>;
  switch (desc.kind) {
    case ShapeDesc::Kind::Box:
      // Three half extents, each doubled, give the factor 8.
      return 8 * desc.dims.x * desc.dims.y * desc.dims.z;
    case ShapeDesc::Kind::Sphere:
    case ShapeDesc::Kind::Point:
      return 4.0f / 3.0f * pi * desc.dims.x * desc.dims.x * desc.dims.x;
    case ShapeDesc::Kind::Capsule: {
      const float r = desc.dims.x;
      // A cylinder plus two half-sphere caps: radius 0.3 and half length 0.6 give about 0.339 +
      // 0.113 = 0.452.
      return pi * r * r * (2 * desc.dims.y) + 4.0f / 3.0f * pi * r * r * r;
    }
  }
  return 0;
}

}  // namespace gy
