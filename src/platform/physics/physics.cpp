/*
 * Finds the body a collider belongs to by walking up its parents, and passes ray tests to the
 * engine's physics world.
 */
#include "platform/physics/physics.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace gy {

Rigidbody* Collider::attachedRigidbody() const {
  for (SceneObject* o = &object(); o != nullptr; o = o->parent()) {
    if (auto* b = o->GetComponent<Rigidbody>()) return b;
  }
  return nullptr;
}

Transform& RaycastHit::transform() const {
  // A hit on a body's child collider yields the body's transform, not the child's.
  if (Rigidbody* b = rigidbody.get()) return b->transform();
  return collider->transform();
}

bool Raycast(Engine& engine, Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, bool hitTriggers) {
  return engine.physics().Raycast(origin, direction, hit, maxDistance, hitTriggers);
}

}  // namespace gy
