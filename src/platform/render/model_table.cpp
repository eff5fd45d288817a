/*
 * Turns the text of models.json into a map from scene name and object path to a model file and
 * node, then writes those names into the MeshRenderers of a built scene. Of builds the table on
 * first use by handing the file's text to Parse, and Apply works from that table alone. A bad
 * entry is reported and the remaining ones still take effect.
 */
#include "platform/render/model_table.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/io/data_file.h"
#include "platform/render/model_catalog.h"
#include "platform/render/render.h"

namespace gy {

ModelTable ModelTable::Parse(const std::string& text, const std::function<void(const std::string&)>& report) {
  ModelTable table;
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    report(std::string("does not read: ") + e.what());
    return table;
  }
  if (!doc.is_object()) {
    report("is not an object of scenes");
    return table;
  }
  for (const auto& [scene, objects] : doc.items()) {
    if (!objects.is_object()) {
      report("'" + scene + "' is not an object of object paths");
      continue;
    }
    for (const auto& [path, entry] : objects.items()) {
      const std::string who = "'" + scene + "' '" + path + "'";
      const auto file = entry.is_object() ? entry.find("file") : entry.end();
      // The order of these tests matters: file may be dereferenced only once the entry is known to
      // be an object that has the key.
      if (!entry.is_object() || file == entry.end() || !file->is_string()) {
        report(who + " has no \"file\"");
        continue;
      }
      if (!IsModelFileName(file->get<std::string>())) {
        report(who + " names '" + file->get<std::string>() + "', not a plain .glb file name");
        continue;
      }
      ModelEntry out{file->get<std::string>(), {}};
      if (const auto node = entry.find("node"); node != entry.end()) {
        if (!node->is_string()) {
          report(who + " has a \"node\" that is not a text");
          continue;
        }
        out.node = node->get<std::string>();
      }
      // The scene's key is made only here, so a scene whose entries were all bad has none and
      // Apply returns 0 for it.
      table.entries_[scene][path] = std::move(out);
    }
  }
  return table;
}

ModelTable& ModelTable::Of(Engine& engine) {
  return engine.Attachment<ModelTable>([&engine] {
    const std::string path = (std::filesystem::path(engine.assetsDir()) / "models.json").string();
    auto table = std::make_shared<ModelTable>();
    std::error_code ec;
    // No table: every object shows its primitive, as before there were models.
    if (std::filesystem::exists(path, ec)) {
      std::string text, why;
      if (!ReadDataFile(path, text, &why)) {
        engine.log().Errorf("ModelTable: cannot read {}", why);
      } else {
        *table = Parse(text, [&engine](const std::string& p) { engine.log().Errorf("ModelTable: models.json {}", p); });
      }
    }
    // Set after parsing, because assigning Parse's result replaces the whole table, including this
    // pointer, which Parse leaves null.
    table->engine_ = &engine;
    return table;
  });
}

int ModelTable::Apply(Scene& scene) {
  const auto it = entries_.find(scene.name());
  if (it == entries_.end()) return 0;
  int set = 0;
  for (const auto& [path, entry] : it->second) {
    SceneObject* object = scene.Find(path);
    MeshRenderer* renderer = object != nullptr ? object->GetComponent<MeshRenderer>() : nullptr;
    if (renderer == nullptr) {
      // Once per engine: a reloaded scene (Replay) would repeat it every time.
      if (engine_ != nullptr && reported_.emplace(scene.name() + "/" + path, true).second) {
        engine_->log().Errorf("ModelTable: {} has {} '{}'", scene.name(), object ? "no MeshRenderer on" : "no object",
                              path);
      }
      continue;
    }
    // The file is not looked for here, so the count includes entries whose model may turn out to
    // be missing.
    renderer->model = entry.file;
    renderer->node = entry.node;
    ++set;
  }
  return set;
}

}  // namespace gy
