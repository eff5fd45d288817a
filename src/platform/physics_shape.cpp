/*
 * Reduces a collider and its world scale to a ShapeSpec of world-size dimensions, then works from
 * that spec alone to build a Bullet shape, test a point or compute a volume. KindOf picks the
 * kind, and SpecOf must be given that same kind because it casts by it without checking. The later
 * functions read dims by kind: half extents for a box, the radius in x for a sphere or point, and
 * for a capsule the radius in x and half its straight part in y.
 */
#include "platform/physics_shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/physics.h"

namespace gy {
namespace {

// Below this a shape would make the narrow phase divide by almost nothing.
constexpr float kMinExtent = 1e-4f;

// Drops the sign and raises small sizes to the minimum; NaN or infinity also becomes the minimum,
// so 0 gives 1e-4 and -2 gives 2.
float Extent(float v) { return std::isfinite(v) ? std::max(std::abs(v), kMinExtent) : kMinExtent; }

}  // namespace

ShapeSpec::Kind KindOf(const Collider& c) {
  if (dynamic_cast<const BoxCollider*>(&c)) return ShapeSpec::Kind::Box;
  if (dynamic_cast<const SphereCollider*>(&c)) return ShapeSpec::Kind::Sphere;
  if (dynamic_cast<const CapsuleCollider*>(&c)) return ShapeSpec::Kind::Capsule;
  return ShapeSpec::Kind::Point;
}

ShapeSpec SpecOf(const Collider& c, ShapeSpec::Kind kind, Vector3 lossyScale) {
  const Vector3 s = glm::abs(lossyScale);
  ShapeSpec spec;
  spec.kind = kind;
  switch (kind) {
    case ShapeSpec::Kind::Box: {
      const Vector3 size = static_cast<const BoxCollider&>(c).size;
      spec.dims = {Extent(size.x * s.x * 0.5f), Extent(size.y * s.y * 0.5f), Extent(size.z * s.z * 0.5f)};
      break;
    }
    case ShapeSpec::Kind::Sphere:
      // A sphere stays round under uneven scale by following the largest axis: radius 0.5 at scale
      // (1, 2, 3) gives 1.5.
      spec.dims = {Extent(static_cast<const SphereCollider&>(c).radius * std::max({s.x, s.y, s.z})), 0, 0};
      break;
    case ShapeSpec::Kind::Capsule: {
      const auto& capsule = static_cast<const CapsuleCollider&>(c);
      // Clamped because the axis indexes vector components below and in ShapeContains.
      spec.axis = std::clamp(capsule.direction, 0, 2);
      // The radius follows the larger of the two axes across the capsule, the length its own.
      const float across = std::max(s[(spec.axis + 1) % 3], s[(spec.axis + 2) % 3]);
      const float radius = Extent(capsule.radius * across);
      const float length = std::isfinite(capsule.height) ? std::abs(capsule.height * s[spec.axis]) : 0.0f;
      // The height includes both caps: height 2 with radius 0.5 leaves a half straight part of
      // 0.5. A height below the diameter leaves 0, which is a sphere.
      spec.dims = {radius, std::max(0.0f, length * 0.5f - radius), 0};
      break;
    }
    case ShapeSpec::Kind::Point:
      spec.dims = {kMinExtent, 0, 0};
      break;
  }
  return spec;
}

std::unique_ptr<btCollisionShape> BuildShape(const ShapeSpec& spec) {
  switch (spec.kind) {
    case ShapeSpec::Kind::Box:
      return std::make_unique<btBoxShape>(ToBt(spec.dims));
    case ShapeSpec::Kind::Sphere:
    case ShapeSpec::Kind::Point:
      return std::make_unique<btSphereShape>(spec.dims.x);
    case ShapeSpec::Kind::Capsule: {
      // Bullet takes the full distance between the cap centres, so the stored half is doubled.
      const float r = spec.dims.x, straight = spec.dims.y * 2;
      if (spec.axis == 0) return std::make_unique<btCapsuleShapeX>(r, straight);
      if (spec.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, straight);
      return std::make_unique<btCapsuleShape>(r, straight);
    }
  }
  return std::make_unique<btSphereShape>(kMinExtent);
}

bool ShapeContains(const ShapeSpec& spec, const btTransform& pose, const btVector3& point) {
  // The pose carries only rotation and position, since scale is already in dims; invXform relies
  // on that.
  const btVector3 p = pose.invXform(point);
  switch (spec.kind) {
    case ShapeSpec::Kind::Box:
      return std::abs(p.x()) <= spec.dims.x && std::abs(p.y()) <= spec.dims.y && std::abs(p.z()) <= spec.dims.z;
    case ShapeSpec::Kind::Sphere:
    case ShapeSpec::Kind::Point:
      return p.length2() <= spec.dims.x * spec.dims.x;
    case ShapeSpec::Kind::Capsule: {
      btVector3 q = p;
      // q becomes the nearest point on the capsule's inner segment, so the rest is a sphere test
      // around q.
      q[spec.axis] = std::clamp(p[spec.axis], -spec.dims.y, spec.dims.y);
      return (p - q).length2() <= spec.dims.x * spec.dims.x;
    }
  }
  return false;
}

float ShapeVolume(const ShapeSpec& spec) {
  constexpr float pi = std::numbers::pi_v<float>;
  switch (spec.kind) {
    case ShapeSpec::Kind::Box:
      return 8 * spec.dims.x * spec.dims.y * spec.dims.z;
    case ShapeSpec::Kind::Sphere:
    case ShapeSpec::Kind::Point:
      return 4.0f / 3.0f * pi * spec.dims.x * spec.dims.x * spec.dims.x;
    case ShapeSpec::Kind::Capsule: {
      const float r = spec.dims.x;
      // A cylinder plus two half spheres, which together make one whole sphere.
      return pi * r * r * (2 * spec.dims.y) + 4.0f / 3.0f * pi * r * r * r;
    }
  }
  return 0;
}

}  // namespace gy
