// SceneObject: a named node of a scene. It has a tag, an active flag, a parent and ordered
// children, a Transform, and components. Objects are created by a scene (while it is built
// or at run time from a TemplateObject) and destroyed at the end of the frame in which Destroy was
// asked for.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/base/ref.h"
#include "platform/core/transform.h"

namespace gy {

class Engine;
class Scene;

class SceneObject {
 public:
  static constexpr std::string_view kClassName = "SceneObject";
  SceneObject(Engine& engine, Scene* scene, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string n);
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }

  bool activeSelf() const { return active_self_; }
  bool activeInHierarchy() const;
  // Whether this object is `root` or lies below it.
  bool IsAtOrBelow(const SceneObject& root) const;
  // Shows or hides the object. Components of an object that becomes active in the hierarchy
  // for the first time are created (OnCreate) then; OnEnable/OnDisable follow every change.
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  SceneObject* parent() const { return parent_; }
  // Re-parents; `worldPositionStays` keeps the world pose (the engine's default).
  void SetParent(SceneObject* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  SceneObject& GetChild(int index) const;  // raises IndexOutOfRangeError
  const std::vector<SceneObject*>& children() const { return children_; }
  // Finds a descendant by a "/"-separated path of names relative to this object.
  SceneObject* Find(std::string_view path) const;
  std::string Path() const;  // "Canvas/Menu/PlayButton"

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    // A final class that names itself is found by its class record: no subclass can stand
    // for it, and a dynamic_cast per component was the look-up's whole cost.
    if constexpr (std::is_final_v<T> && std::is_base_of_v<ComponentOf<T>, T>) {
      for (auto& c : components_) {
        if (&c->Class() == &ClassOf<T>()) return static_cast<T*>(c.get());
      }
    } else {
      for (auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
      }
    }
    return nullptr;
  }
  // Like GetComponent, but raises MissingReferenceError naming the object and type.
  template <class T>
  T& RequireComponent() const {
    if (T* t = GetComponent<T>()) return *t;
    ThrowMissingComponent(TypeNameOf<T>());
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  Scene* scene() const { return scene_; }
  Engine& engine() const { return engine_; }
  Lifetime& lifetime() { return lifetime_; }
  const Lifetime& lifetime() const { return lifetime_; }
  bool destroyRequested() const { return destroy_requested_; }
  // True while the object is being torn down (its OnDisable/OnDestroyed are running); it then
  // takes no new components, children or parent.
  bool dying() const { return dying_; }

 private:
  friend class Engine;
  friend class Scene;

  template <class T>
  static std::string TypeNameOf() {
    if constexpr (requires { T::kClassName; }) return std::string(T::kClassName);
    else return "requested";
  }
  void Attach(std::unique_ptr<Component> c);
  // Out of line: the message is built in one place, not in every caller.
  [[noreturn]] void ThrowMissingComponent(const std::string& type) const;
  void RefreshLabels();

  Engine& engine_;
  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool active_self_ = true;
  bool destroy_requested_ = false;
  bool dying_ = false;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  Transform transform_{*this};
  std::vector<std::unique_ptr<Component>> components_;
  Lifetime lifetime_;
};

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (SceneObject* c : children_) {
    if (T* t = c->GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return;
  for (auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  for (SceneObject* c : children_) c->GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* Component::GetComponent() const { return object().GetComponent<T>(); }

}  // namespace gy
