#include "scenes/scene_registry.h"

#include <string>

#include "core/scene_names.h"
#include "platform/core/engine.h"
#include "platform/render/model_table.h"
#include "scenes/main_menu_scene.h"
#include "scenes/garage_scene.h"
#include "scenes/outdoor_scene.h"
#include "scenes/splash_scene.h"

namespace gy {

namespace {

// Each scene, once built, takes the models assets/models.json names for its objects.
SceneBuilder WithModels(void (*build)(Scene&)) {
  return [build](Scene& scene) {
    build(scene);
    ApplyModelTable(scene.engine(), scene);
  };
}

}  // namespace

void RegisterGameScenes(SceneManager& scenes) {
  scenes.Register(std::string(kSplashScene), WithModels(BuildSplashScene));
  scenes.Register(std::string(kMainMenuScene), WithModels(BuildMainMenuScene));
  // The mission scenes: "garage_scene" (every crane level), "OutdoorEnv" (levels 2 and 13).
  scenes.Register(std::string(kGarageScene), WithModels(BuildGarageScene));
  scenes.Register(std::string(kOutdoorScene), WithModels(BuildOutdoorScene));
}

void OpenThroughSplash(Engine& engine, std::string_view scene, float frameSeconds) {
  RegisterGameScenes(engine.scenes());
  engine.scenes().LoadFirstScene();  // at once: no frame is running
  engine.scenes().LoadScene(scene);
  engine.RunFrames(2, frameSeconds);
}

}  // namespace gy
