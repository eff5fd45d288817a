// What the autopilots read off the screen, as a player's eyes would, shared by every kind:
// whether an object is on screen, where a trigger volume is centred, and a point as text for
// an error.
#pragma once

#include <string>

#include <fmt/format.h>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "platform/physics/physics.h"

namespace gy {

inline bool Shown(const Ref<SceneObject>& o) {
  const SceneObject* p = o.get();
  return p != nullptr && p->activeInHierarchy();
}

// The point a volume is centred on: its collider's centre, else its object's origin.
inline Vector3 VolumeCentre(const SceneObject& o) {
  if (const auto* c = o.GetComponent<Collider>()) return o.transform().TransformPoint(c->center);
  return o.transform().position();
}

inline std::string PointText(Vector3 p) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", p.x, p.y, p.z); }

}  // namespace gy
