/*
 * Keeps a scene's objects in two structures: a flat list that owns them, and raw pointers (roots
 * here, children on the objects) that give the hierarchy. Creating an object fills both. Release
 * and Take move ownership between scenes but leave the root and child pointers alone, so their
 * callers update those themselves, as SceneObject::SetParent does. Lookups and traversal follow
 * the raw pointers.
 */
#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace gy {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(engine), name_(std::move(name)), build_index_(buildIndex) {}

Scene::~Scene() = default;

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
  if (parent != nullptr && parent->dying_) {
    throw EngineError(fmt::format("'{}' cannot be created under '{}' while it is being destroyed", name, parent->name()));
  }
  // Both scenes are tested because the new object ends up in its parent's scene, which can differ
  // from this one.
  if (unloading_ || (parent != nullptr && parent->scene_ != nullptr && parent->scene_->unloading_)) {
    throw EngineError(fmt::format("'{}' cannot be created in scene '{}' while it is unloading", name,
                                  parent && parent->scene_ ? parent->scene_->name_ : name_));
  }
  auto obj = std::make_unique<SceneObject>(engine_, this, std::move(name));
  SceneObject& ref = *obj;
  objects_.push_back(std::move(obj));
  if (parent != nullptr) {
    if (parent->scene_ != this) {
      // A child lives in its parent's scene.
      ref.scene_ = parent->scene_;
      parent->scene_->Take(Release(&ref));
    }
    ref.parent_ = parent;
    parent->children_.push_back(&ref);
  } else {
    roots_.push_back(&ref);
  }
  return ref;
}

std::vector<SceneObject*> Scene::AllObjects() const {
  std::vector<SceneObject*> out;
  out.reserve(objects_.size());
  // Depth-first with an explicit stack, pushed in reverse so the first sibling is popped first:
  // root A with children B and C gives A, B, C.
  std::vector<SceneObject*> stack(roots_.rbegin(), roots_.rend());
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    out.push_back(o);
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
  }
  return out;
}

SceneObject* Scene::Find(std::string_view path) const {
  auto slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (SceneObject* r : roots_) {
    if (r->name() != head) continue;
    if (slash == std::string_view::npos) return r;
    // Roots may share a name, so a failed search below one goes on to the next.
    if (SceneObject* g = r->Find(path.substr(slash + 1))) return g;
  }
  return nullptr;
}

void Scene::AdoptRoot(SceneObject* o) { roots_.push_back(o); }

void Scene::RemoveRoot(SceneObject* o) { roots_.erase(std::remove(roots_.begin(), roots_.end(), o), roots_.end()); }

// Returns null when this scene does not own the object; Take ignores a null.
std::unique_ptr<SceneObject> Scene::Release(SceneObject* o) {
  for (auto it = objects_.begin(); it != objects_.end(); ++it) {
    if (it->get() == o) {
      auto owned = std::move(*it);
      objects_.erase(it);
      return owned;
    }
  }
  return nullptr;
}

void Scene::Take(std::unique_ptr<SceneObject> o) {
  if (!o) return;
  o->scene_ = this;
  // Its descendants move with it.
  std::vector<SceneObject*> kids = o->children_;
  Scene* from = nullptr;
  for (SceneObject* k : kids) {
    from = k->scene_;
    if (from && from != this) Take(from->Release(k));
  }
  objects_.push_back(std::move(o));
}

}  // namespace gy
