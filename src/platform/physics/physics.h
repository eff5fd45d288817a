// The physics seam as game code sees it: colliders (box, sphere, capsule) with a trigger
// flag, rigid bodies (kinematic or dynamic), and ray tests. The collision library is behind
// PhysicsWorld and never seen here.
//
// A collider takes its pose from its object's transform (world position and rotation; the
// lossy scale scales the shape) and its name from the object's tag. Colliders on a body's
// object or on its children belong to that body:
//   - no body:          a static collider; it may still be moved by code (a teleport is seen
//                       on the next physics step), but it reports no trigger contact with
//                       another collider that has no body either;
//   - kinematic body:   moved by its transform (set by code every frame or teleported);
//   - dynamic body:     simulated with gravity and mass; the body's pose, `velocity` and
//                       `angularVelocity` are written back after every step. Setting
//                       `velocity` or moving the transform between steps is taken as given.
// A trigger contact needs a trigger on one side and a rigid body on at least one side, so a
// character or vehicle that should set off trigger volumes carries a (kinematic) Rigidbody.
// Contacts reach every component of both collider objects, and of the body's object when the
// collider sits on a child of it, as OnTriggerBegin / OnTriggerEnd with the other collider;
// disabled components hear them too. A contact whose collider an earlier callback of the same
// step switched off is dropped. See physics_world.h for when contacts begin and end.
#pragma once

#include "platform/core/component.h"
#include "platform/base/math.h"
#include "platform/physics/physics_world.h"

namespace gy {

class Rigidbody;

class Collider : public Component {
 public:
  bool isTrigger = false;
  Vector3 center{0, 0, 0};  // offset of the shape in the object's local space
  // The rigid body on this object or its nearest ancestor, if any.
  Rigidbody* attachedRigidbody() const;
};

class BoxCollider final : public Collider {
 public:
  static constexpr std::string_view kClassName = "BoxCollider";
  const ComponentClass& Class() const override { return ClassOf<BoxCollider>(); }
  Vector3 size{1, 1, 1};
};

class SphereCollider final : public Collider {
 public:
  static constexpr std::string_view kClassName = "SphereCollider";
  const ComponentClass& Class() const override { return ClassOf<SphereCollider>(); }
  float radius = 0.5f;  // scaled by the largest axis of the lossy scale
};

class CapsuleCollider final : public Collider {
 public:
  static constexpr std::string_view kClassName = "CapsuleCollider";
  const ComponentClass& Class() const override { return ClassOf<CapsuleCollider>(); }
  float radius = 0.5f;
  float height = 2.0f;  // end to end, caps included; never less than the diameter
  int direction = 1;    // 0 = x, 1 = y, 2 = z
};

class Rigidbody final : public Component {
 public:
  static constexpr std::string_view kClassName = "Rigidbody";
  const ComponentClass& Class() const override { return ClassOf<Rigidbody>(); }
  bool isKinematic = false;
  bool useGravity = true;
  float mass = 1.0f;
  Vector3 velocity{0, 0, 0};         // metres per second, world space
  Vector3 angularVelocity{0, 0, 0};  // radians per second, world space
};

// Nearest collider hit by the ray from `origin` along `direction`. Trigger volumes are hit
// unless `hitTriggers` is false; a collider that contains the origin is not hit.
bool Raycast(Engine& engine, Vector3 origin, Vector3 direction, RaycastHit& hit,
             float maxDistance = std::numeric_limits<float>::infinity(), bool hitTriggers = true);

}  // namespace gy
