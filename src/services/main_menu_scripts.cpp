/*
 * Plays the menu placement before requesting the scene, so AdsLoader::instance must already be
 * set.
 */
#include "services/main_menu_scripts.h"

#include "core/scene_names.h"
#include "platform/core/engine.h"
#include "services/ads_loader.h"

namespace gy {

void MainMenuScripts::MainMenuPlay() {
  AdsLoader::instance->MainMenu_Ads();
  engine().scenes().LoadSceneAsync(kPauseScene);
}

}  // namespace gy
