// PhysicsWorld: the collision world behind the physics seam. Game code sees colliders,
// rigid bodies, trigger callbacks and ray tests (physics.h); the library that does the work
// stays behind this class.
//
// The engine adds a collider or body when it is enabled on an active object and removes it
// when it is disabled, hidden or destroyed. Each physics step (Step):
//   1. every collider's pose, shape and owning body are read afresh from its transform, its
//      fields and the hierarchy (so a teleport or re-parenting is seen on this step);
//   2. dynamic bodies are simulated for `dt` (cars with their wheels, as their controllers
//      ordered in OnPhysicsStep) and written back to their transforms; cars get their
//      wheels' results;
//   3. the trigger overlaps of the poses after the step are compared with those after the
//      previous step: the pairs that began or ended are returned, ended ones first, each
//      group in the order in which the colliders were added (first the earlier collider).
// Rules of trigger contacts:
//   - a pair counts when one of the two is a trigger and at least one has a rigid body;
//     colliders of the same body never pair;
//   - a collider that is disabled, hidden or destroyed while it overlaps reports no exit,
//     and when it comes back inside the volume its contact begins again;
//   - a pair that stops counting while both colliders stay (a body switched off, a trigger
//     flag cleared) ends with an exit.
// Ray tests and sweeps see the colliders where the latest physics step (or their enabling)
// left them; a sweep's own shape is taken where its transform is now.
// Same inputs give the same contacts, poses and hits, run after run.
#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "platform/base/math.h"
#include "platform/base/ref.h"

namespace gy {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;
class VehicleController;

struct TriggerContact {
  Ref<Collider> trigger;       // the collider whose isTrigger is set (the earlier of two triggers)
  Ref<Collider> other;
  Ref<Rigidbody> triggerBody;  // the bodies the two colliders belonged to in that step, if any
  Ref<Rigidbody> otherBody;
  bool began = false;          // false: ended
};

struct RaycastHit {
  Ref<Collider> collider;
  Ref<Rigidbody> rigidbody;  // the body that owns the collider, if any
  Vector3 point{0};
  Vector3 normal{0};
  float distance = 0;
  // The hit body: the transform of the owning rigid body's object, or the collider's own.
  // Raises MissingReferenceError when the hit is empty or its collider has gone since.
  Transform& transform() const;
};

// Where a shape moved by a sweep first touches a solid collider.
struct SweepHit {
  Ref<Collider> collider;
  Vector3 point{0};
  Vector3 normal{0};   // out of the collider that was met, towards the moving shape
  float fraction = 1;  // of the move, 0..1, done before the touch
};

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Vector3 gravity{0, -9.81f, 0};

  // Called by the engine as colliders and bodies are enabled, disabled or destroyed. Adding
  // twice or removing what is not there does nothing.
  void Add(Collider& c);
  void Remove(Collider& c);
  void Add(Rigidbody& b);
  void Remove(Rigidbody& b);
  // A car (its controller registers itself while enabled): a raycast vehicle is built on the
  // Rigidbody of the controller's object once that body is simulated, and steps with it.
  void Add(VehicleController& v);
  void Remove(VehicleController& v);

  // One fixed step of `dt` seconds; returns the trigger contacts that began or ended.
  std::vector<TriggerContact> Step(float dt);

  // Nearest collider hit by the ray, triggers included unless `hitTriggers` is false. A
  // collider that contains the origin is not hit; a zero direction hits nothing.
  bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
               float maxDistance = std::numeric_limits<float>::infinity(), bool hitTriggers = true);

  // The first solid collider that `shape` (a collider in this world) meets when moved from
  // its transform's pose by `displacement`, without turning. Triggers and the colliders of
  // the shape's own body are never met, nor a collider the shape already touches and moves
  // away from (so a shape that starts against a wall can leave it). `fraction` tells how
  // much of the move is free: a character controller moves that far and slides on.
  bool Sweep(const Collider& shape, Vector3 displacement, SweepHit& hit);

  // Whether a box (its middle, half its size on each local axis, its rotation) would overlap
  // a solid collider: triggers, and the colliders of `ignore`'s body, are left out. Colliders
  // only touching the box's faces do not count.
  bool BoxOverlapsSolid(Vector3 center, Vector3 halfExtents, Quaternion rotation, const Rigidbody* ignore = nullptr);

  // The first solid collider that a sphere of `radius` meets moved from `from` to `to`, on the
  // same rules as Sweep, leaving out the colliders of `ignore` and of the objects below it (a
  // camera casts from inside its own target). `fraction` is the free share of the way.
  bool SphereCast(Vector3 from, Vector3 to, float radius, SweepHit& hit, const SceneObject* ignore = nullptr);
  // A solid collider (not a trigger) whose shape holds `point`, or nullptr.
  Collider* SolidColliderAt(Vector3 point) const;

  int colliderCount() const;
  int bodyCount() const;
  int vehicleCount() const;  // cars whose raycast vehicle is built

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace gy
