#include "scenes/scene_registry.h"

#include <string>

#include "core/scene_names.h"
#include "scenes/main_menu_scene.h"
#include "scenes/garage_scene.h"
#include "scenes/mission_placeholders.h"
#include "scenes/splash_scene.h"

namespace gy {

void RegisterGameScenes(SceneManager& scenes) {
  scenes.Register(std::string(kSplashScene), BuildSplashScene);
  scenes.Register(std::string(kMainMenuScene), BuildMainMenuScene);
  // The mission scenes: "garage_scene" (every crane level) and "OutdoorEnv" (levels 2 and
  // 13, a stand-in until the outdoor mission registers its real builder here).
  scenes.Register(std::string(kGarageScene), BuildGarageScene);
  scenes.Register(std::string(kOutdoorScene), BuildOutdoorPlaceholder);
}

}  // namespace gy
