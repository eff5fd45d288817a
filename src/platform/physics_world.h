// PhysicsWorld: the collision world behind the physics seam. Game code sees colliders,
// rigid bodies, trigger callbacks and ray tests (physics.h); the library that does the work
// stays behind this class.
//
// Each physics step: the poses of colliders are read from their transforms (so a teleport is
// seen on the next step), dynamic bodies are simulated and written back, and the trigger
// contacts that began or ended since the previous step are reported, in a stable order.
#pragma once

#include <memory>
#include <vector>

#include "platform/math.h"

namespace gy {

class Collider;
class Rigidbody;

struct TriggerContact {
  Collider* trigger;  // the collider whose isTrigger is set (or the first of two triggers)
  Collider* other;
  bool began;         // false: ended
};

struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point{0};
  Vector3 normal{0};
  float distance = 0;
};

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Vector3 gravity{0, -9.81f, 0};

  // Called by colliders and bodies as they are enabled, disabled or destroyed.
  void Add(Collider& c);
  void Remove(Collider& c);
  void Add(Rigidbody& b);
  void Remove(Rigidbody& b);

  // One fixed step of `dt` seconds; returns the trigger contacts that began or ended.
  std::vector<TriggerContact> Step(float dt);

  // Nearest collider hit by the ray, triggers included unless `hitTriggers` is false.
  bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = 1e6f, bool hitTriggers = true);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace gy
