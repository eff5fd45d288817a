// Scene: one level of the game, built by code from a registered builder, and TemplateObject: a stored
// object tree instantiated at run time. Scenes are registered with the SceneManager by name;
// their build index is the order of registration (the splash scene first).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/scene_object.h"

namespace gy {

class Engine;

class Scene {
 public:
  Scene(Engine& engine, std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return build_index_; }
  Engine& engine() const { return engine_; }

  // Creates an object under `parent` (a root when null). Objects created while the scene is
  // being built are created (OnCreate) together after the builder returns.
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  const std::vector<SceneObject*>& roots() const { return roots_; }
  // Every object, parents before children, in hierarchy order.
  std::vector<SceneObject*> AllObjects() const;
  SceneObject* Find(std::string_view path) const;
  std::size_t objectCount() const { return objects_.size(); }

 private:
  friend class Engine;
  friend class SceneObject;
  friend class SceneManager;

  void AdoptRoot(SceneObject* o);
  void RemoveRoot(SceneObject* o);
  std::unique_ptr<SceneObject> Release(SceneObject* o);
  void Take(std::unique_ptr<SceneObject> o);

  Engine& engine_;
  std::string name_;
  int build_index_;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<SceneObject*> roots_;
  bool unloading_ = false;  // its objects are being destroyed; it takes no new ones
};

// A stored object: `build` fills in the root object (components, children, wiring).
struct TemplateObject {
  std::string name;
  std::function<void(SceneObject& root)> build;
};

using SceneBuilder = std::function<void(Scene&)>;

}  // namespace gy
