/*
 * Keeps a tree of named objects consistent as objects are renamed, hidden, moved and given
 * components. Parent and child links are plain pointers, while the scene owns the objects and each
 * object owns its components. Hiding and re-parenting share one pattern: compare the effective
 * active state before and after the change, then let the engine activate or deactivate the subtree
 * only if it differs. While a scene is being built, that step is skipped.
 */
#include "platform/core/scene_object.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace gy {

SceneObject::SceneObject(Engine& engine, Scene* scene, std::string name)
    : engine_(engine), scene_(scene), name_(std::move(name)) {
  lifetime_.token()->label = "'" + name_ + "'";
}

SceneObject::~SceneObject() { lifetime_.Expire(); }

void SceneObject::SetName(std::string n) {
  name_ = std::move(n);
  RefreshLabels();
}

void SceneObject::RefreshLabels() {
  lifetime_.token()->label = "'" + name_ + "'";
  // Component labels embed the object's name, so a rename has to rewrite them too.
  for (auto& c : components_) c->lifetime().token()->label = c->className() + " on '" + name_ + "'";
}

bool SceneObject::activeInHierarchy() const {
  for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
    if (!o->active_self_) return false;
  }
  return true;
}

bool SceneObject::IsAtOrBelow(const SceneObject& root) const {
  for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
    if (o == &root) return true;
  }
  return false;
}

void SceneObject::SetActive(bool active) {
  if (active == active_self_) return;
  const bool was = activeInHierarchy();
  active_self_ = active;
  const bool now = activeInHierarchy();
  // Under an inactive parent both states are false: the flag is stored and takes effect once the
  // ancestors are active.
  if (engine_.building() || was == now) return;
  if (now) {
    engine_.ActivateTree(*this);
  } else {
    engine_.DeactivateTree(*this);
  }
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // The walk starts at the new parent itself, so parenting an object to itself is refused too,
  // before any link changes.
  for (SceneObject* p = parent; p != nullptr; p = p->parent_) {
    if (p == this) throw EngineError("'" + name_ + "' cannot become a child of its own descendant");
  }
  if (dying_ || (parent && parent->dying_)) {
    throw EngineError(fmt::format("'{}' cannot be re-parented while '{}' is being destroyed", name_,
                                  dying_ ? name_ : parent->name_));
  }
  // World values are computed through the parent chain, so they must be read before the links
  // change.
  const Vector3 pos = transform_.position();
  const Quaternion rot = transform_.rotation();
  const Vector3 scale = transform_.lossyScale();
  const bool was = activeInHierarchy();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  } else if (scene_) {
    scene_->RemoveRoot(this);
  }
  // Scenes hold their objects by unique_ptr, so crossing scenes hands over ownership. With a null
  // parent the object becomes a root of its present scene.
  if (parent && parent->scene_ != scene_ && scene_ && parent->scene_) {
    parent->scene_->Take(scene_->Release(this));
  }
  parent_ = parent;
  if (parent_) {
    parent_->children_.push_back(this);
  } else if (scene_) {
    scene_->AdoptRoot(this);
  }
  if (worldPositionStays) {
    transform_.SetPosition(pos);
    transform_.SetRotation(rot);
    // World scale too, axis by axis, as far as the new parent's scale allows.
    const Vector3 ps = parent_ ? parent_->transform_.lossyScale() : Vector3(1);
    Vector3 local = transform_.localScale();
    for (int i = 0; i < 3; ++i) {
      // World scale 2 under a parent scale of 4 gives local 0.5; an axis where the parent's scale
      // is 0 keeps its old local value.
      if (ps[i] != 0) local[i] = scale[i] / ps[i];
    }
    transform_.SetLocalScale(local);
  }
  const bool now = activeInHierarchy();
  if (!engine_.building() && was != now) {
    if (now) engine_.ActivateTree(*this); else engine_.DeactivateTree(*this);
  }
}

SceneObject& SceneObject::GetChild(int index) const {
  CheckIndex(index, children_.size(), ("'" + name_ + "'.GetChild").c_str());
  return *children_[static_cast<std::size_t>(index)];
}

SceneObject* SceneObject::Find(std::string_view path) const {
  const SceneObject* cur = this;
  // "Menu/Play" matches "Menu", then searches its children for "Play". An empty path returns this
  // object.
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (SceneObject* c : cur->children_) {
      // The first child with the name wins, without backtracking: a later namesake is not searched
      // even if only it holds the rest of the path.
      if (c->name_ == part) { next = c; break; }
    }
    if (next == nullptr) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(cur);
}

std::string SceneObject::Path() const {
  return parent_ ? parent_->Path() + "/" + name_ : name_;
}

void SceneObject::Attach(std::unique_ptr<Component> c) {
  if (dying_) {
    throw EngineError(fmt::format("{} cannot be added to '{}' while it is being destroyed", c->className(), name_));
  }
  c->object_ = this;
  c->lifetime().token()->label = c->className() + " on '" + name_ + "'";
  Component& ref = *c;
  components_.push_back(std::move(c));
  // The engine is told last, when the component already has its object, label and place in the
  // list.
  engine_.Attached(ref);
}

void SceneObject::ThrowMissingComponent(const std::string& type) const {
  throw MissingReferenceError("'" + Path() + "' has no " + type + " component");
}

}  // namespace gy
