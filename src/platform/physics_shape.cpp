#include "platform/physics_shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/physics.h"

namespace gy {
namespace {

// Below this a shape would make the narrow phase divide by almost nothing.
constexpr float kMinExtent = 1e-4f;

float Extent(float v) { return std::isfinite(v) ? std::max(std::abs(v), kMinExtent) : kMinExtent; }

}  // namespace

ShapeSpec SpecOf(const Collider& c, Vector3 lossyScale) {
  const Vector3 s = glm::abs(lossyScale);
  ShapeSpec spec;
  if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
    spec.kind = ShapeSpec::Kind::Box;
    spec.dims = {Extent(box->size.x * s.x * 0.5f), Extent(box->size.y * s.y * 0.5f), Extent(box->size.z * s.z * 0.5f)};
  } else if (auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
    spec.kind = ShapeSpec::Kind::Sphere;
    spec.dims = {Extent(sphere->radius * std::max({s.x, s.y, s.z})), 0, 0};
  } else if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
    spec.kind = ShapeSpec::Kind::Capsule;
    spec.axis = std::clamp(capsule->direction, 0, 2);
    // The radius follows the larger of the two axes across the capsule, the length its own.
    const float across = std::max(s[(spec.axis + 1) % 3], s[(spec.axis + 2) % 3]);
    const float radius = Extent(capsule->radius * across);
    const float length = std::isfinite(capsule->height) ? std::abs(capsule->height * s[spec.axis]) : 0.0f;
    spec.dims = {radius, std::max(0.0f, length * 0.5f - radius), 0};
  } else {
    spec.kind = ShapeSpec::Kind::Sphere;  // an unknown collider kind is a point-sized ball
    spec.dims = {kMinExtent, 0, 0};
  }
  return spec;
}

std::unique_ptr<btCollisionShape> BuildShape(const ShapeSpec& spec) {
  switch (spec.kind) {
    case ShapeSpec::Kind::Box:
      return std::make_unique<btBoxShape>(ToBt(spec.dims));
    case ShapeSpec::Kind::Sphere:
      return std::make_unique<btSphereShape>(spec.dims.x);
    case ShapeSpec::Kind::Capsule: {
      const float r = spec.dims.x, straight = spec.dims.y * 2;
      if (spec.axis == 0) return std::make_unique<btCapsuleShapeX>(r, straight);
      if (spec.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, straight);
      return std::make_unique<btCapsuleShape>(r, straight);
    }
  }
  return std::make_unique<btSphereShape>(kMinExtent);
}

bool ShapeContains(const ShapeSpec& spec, const btTransform& pose, const btVector3& point) {
  const btVector3 p = pose.invXform(point);
  switch (spec.kind) {
    case ShapeSpec::Kind::Box:
      return std::abs(p.x()) <= spec.dims.x && std::abs(p.y()) <= spec.dims.y && std::abs(p.z()) <= spec.dims.z;
    case ShapeSpec::Kind::Sphere:
      return p.length2() <= spec.dims.x * spec.dims.x;
    case ShapeSpec::Kind::Capsule: {
      btVector3 q = p;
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
      return 4.0f / 3.0f * pi * spec.dims.x * spec.dims.x * spec.dims.x;
    case ShapeSpec::Kind::Capsule: {
      const float r = spec.dims.x;
      return pi * r * r * (2 * spec.dims.y) + 4.0f / 3.0f * pi * r * r * r;
    }
  }
  return 0;
}

}  // namespace gy
