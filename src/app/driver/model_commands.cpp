/*
 * Goes through the objects of the loaded scenes and lists each one whose MeshRenderer names a
 * model file. What would be drawn comes from the model catalog, and the job number from the
 * object's ancestors.
 */
#include "app/driver/model_commands.h"

#include <charconv>
#include <string_view>

#include "app/driver/automation_driver.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/render/model_catalog.h"
#include "platform/render/render.h"

namespace gy {
namespace {

// The job of the car part `object` belongs to: the number of the nearest "CarPart<N>" above
// it (the garage builds one per job), or -1.
int JobOf(const SceneObject& object) {
  constexpr std::string_view kPrefix = "CarPart";
  for (const SceneObject* o = &object; o != nullptr; o = o->parent()) {
    const std::string_view name = o->name();
    // A bare "CarPart" has no digits to read, so the climb goes on to the parent.
    if (name.size() <= kPrefix.size() || name.substr(0, kPrefix.size()) != kPrefix) continue;
    int job = -1;
    const char* last = name.data() + name.size();
    auto [ptr, ec] = std::from_chars(name.data() + kPrefix.size(), last, job);
    // The whole rest of the name must be a number that isn't negative: "CarPart12" gives 12, but
    // "CarPart3x" stops at the x and the search moves on upwards.
    if (ec == std::errc() && ptr == last && job >= 0) return job;
  }
  return -1;
}

void ModelsCommand(Engine& e, const DriverArgs& args, DriverValue& reply) {
  args.NoMoreThan(0);
  ModelCatalog& catalog = ModelCatalog::Of(e);
  DriverValue models = DriverValue::Array();
  for (Scene* scene : e.scenes().loadedScenes()) {
    for (SceneObject* object : scene->AllObjects()) {
      const MeshRenderer* r = object->GetComponent<MeshRenderer>();
      // An empty model name means the renderer has no file to report, so the object is skipped.
      if (r == nullptr || r->model.empty()) continue;
      const ModelLook look = catalog.Look(r->model, r->node);
      DriverValue m = DriverValue::Object();
      m.Set("scene", scene->name());
      m.Set("object", object->Path());
      m.Set("file", r->model);
      m.Set("node", r->node);
      m.Set("shown", r->isActiveAndEnabled());
      m.Set("drawn", look.standIn() ? "stand-in" : "model");
      if (look.standIn()) m.Set("problem", look.problem);
      m.Set("nodes", look.drawn.nodes);
      m.Set("triangles", look.drawn.triangles);
      // Objects outside a car part get no `job` key, so -1 never reaches the reply.
      if (const int job = JobOf(*object); job >= 0) m.Set("job", job);
      models.Push(std::move(m));
    }
  }
  reply.Set("models", std::move(models));
}

}  // namespace

void AddModelCommands(AutomationDriver& driver, Engine& engine) {
  driver.AddCommand(
      "models", [&engine](const DriverArgs& args, DriverValue& reply) { ModelsCommand(engine, args, reply); }, "models");
}

}  // namespace gy
