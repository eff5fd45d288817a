// What the autopilots read off the screen, as a player's eyes would, shared by every kind:
// whether an object is on screen, where a trigger volume is centred, which button does what,
// and a point as text for an error.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "platform/base/math.h"
#include "platform/base/ref.h"
#include "platform/core/scene_object.h"
#include "platform/physics/physics.h"
#include "platform/ui/button.h"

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

inline bool RunsOperation(const std::vector<UIAction>& actions, std::string_view op) {
  for (const UIAction& a : actions) {
    if (a.target.IsSet() && a.operation == op) return true;
  }
  return false;
}

// The first button under `root` (itself included) whose press, or pointer down, runs `op`.
inline SceneObject* ButtonRunning(SceneObject& root, std::string_view op, bool onDown = false) {
  if (const Button* b = root.GetComponent<Button>()) {
    if (RunsOperation(onDown ? b->onPointerDown : b->onClick, op)) return &root;
  }
  for (SceneObject* child : root.children()) {
    if (SceneObject* found = ButtonRunning(*child, op, onDown)) return found;
  }
  return nullptr;
}

// The first button under `root`, itself included: a message's only button, a panel's pad.
inline SceneObject* FirstButtonUnder(SceneObject& root) {
  if (root.GetComponent<Button>() != nullptr) return &root;
  for (SceneObject* child : root.children()) {
    if (SceneObject* found = FirstButtonUnder(*child)) return found;
  }
  return nullptr;
}

inline std::string PointText(Vector3 p) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", p.x, p.y, p.z); }

}  // namespace gy
