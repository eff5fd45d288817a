// Placeholder collision world until the Bullet-backed one lands: no contacts, no hits.
#include "platform/physics_world.h"

#include "platform/physics.h"
#include "platform/engine.h"

namespace gy {

struct PhysicsWorld::Impl {};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::Add(Collider&) {}
void PhysicsWorld::Remove(Collider&) {}
void PhysicsWorld::Add(Rigidbody&) {}
void PhysicsWorld::Remove(Rigidbody&) {}
std::vector<TriggerContact> PhysicsWorld::Step(float) { return {}; }
// Leaves the hit untouched, so callers must test the result before reading it.
bool PhysicsWorld::Raycast(Vector3, Vector3, RaycastHit&, float, bool) { return false; }

// The search starts at the collider's own object and climbs, so the nearest body wins; null means
// no ancestor has one.
Rigidbody* Collider::attachedRigidbody() const {
  for (GameObject* o = &gameObject(); o != nullptr; o = o->parent()) {
    if (auto* b = o->GetComponent<Rigidbody>()) return b;
  }
  return nullptr;
}

bool Raycast(Engine& engine, Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance) {
  return engine.physics().Raycast(origin, direction, hit, maxDistance, true);
}

}  // namespace gy
