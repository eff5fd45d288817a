// The physics seam as game code sees it: colliders (box, sphere, capsule) with a trigger
// flag, rigid bodies (kinematic or dynamic), and ray tests. Trigger contacts reach every
// component of both objects as OnTriggerEnter / OnTriggerExit with the other collider. The
// collision library is behind PhysicsWorld and never seen here.
#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "platform/physics_world.h"

namespace gy {

class Rigidbody;

class Collider : public Component {
 public:
  bool isTrigger = false;
  Vector3 center{0, 0, 0};
  // The rigid body on this object or its nearest ancestor, if any.
  Rigidbody* attachedRigidbody() const;
  // Opaque slot of the physics world (its collision object).
  void* physicsHandle = nullptr;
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
  float radius = 0.5f;
};

class CapsuleCollider final : public Collider {
 public:
  static constexpr std::string_view kClassName = "CapsuleCollider";
  const ComponentClass& Class() const override { return ClassOf<CapsuleCollider>(); }
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;  // 0 = x, 1 = y, 2 = z
};

class Rigidbody final : public Component {
 public:
  static constexpr std::string_view kClassName = "Rigidbody";
  const ComponentClass& Class() const override { return ClassOf<Rigidbody>(); }
  bool isKinematic = false;
  bool useGravity = true;
  float mass = 1.0f;
  Vector3 velocity{0, 0, 0};
  Vector3 angularVelocity{0, 0, 0};
  void* physicsHandle = nullptr;
};

// Ray tests against the world of this engine.
bool Raycast(Engine& engine, Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = 1e6f);

}  // namespace gy
