// The model table: which object of which scene shows which model, as data (assets/models.json),
// so an artist replaces a look by dropping a file in place and naming it there.
//
//   {"garage_scene": {"CarAssemble/FirstCar/Chassis": {"file": "car.glb", "node": "Body"}}}
//
// An object path is the object's names from its root joined by "/". After a scene's builder
// has run (before its objects are created), ApplyModelTable sets `MeshRenderer::model` and
// `MeshRenderer::node` of each object its scene's entries name. An entry naming no object, or
// one without a MeshRenderer, is logged once; a bad entry is logged once and left out.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace gy {

class Engine;
class Scene;

struct ModelEntry {
  std::string file;
  std::string node;  // "": the file's whole default scene
};

class ModelTable {
 public:
  // scene name -> object path -> entry
  using Entries = std::map<std::string, std::map<std::string, ModelEntry>, std::less<>>;

  // The table of assets/models.json, read once per engine; an absent file is an empty table.
  static ModelTable& Of(Engine& engine);
  // Reads a table's text, handing each problem to `report` as one line; bad entries are left out.
  static ModelTable Parse(const std::string& text, const std::function<void(const std::string&)>& report);

  const Entries& entries() const { return entries_; }
  // Sets the models of `scene`'s objects; returns how many it set.
  int Apply(Scene& scene);

 private:
  Engine* engine_ = nullptr;
  Entries entries_;
  std::map<std::string, bool, std::less<>> reported_;
};

// One call for a scene builder's end: applies the engine's table to `scene`.
inline int ApplyModelTable(Engine& engine, Scene& scene) { return ModelTable::Of(engine).Apply(scene); }

}  // namespace gy
