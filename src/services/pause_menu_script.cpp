/*
 * Turns a button press into an ad call, followed in three of the four handlers by a scene load;
 * AdsLoader::instance must be set by then.
 */
#include "services/pause_menu_script.h"

#include "core/scene_names.h"
#include "platform/core/engine.h"
#include "services/ads_loader.h"

namespace gy {

void PauseMenuScript::PauseMenuPlay() { AdsLoader::instance->PauseMenuAds(); }

void PauseMenuScript::PauseMenu_HomePlay() {
  AdsLoader::instance->Pause_HomeAds();
  engine().scenes().LoadSceneAsync(kMainMenuSpacedScene);
}

void PauseMenuScript::PauseMenu_RestartPlay() {
  AdsLoader::instance->Pause_RestartAds();
  engine().scenes().LoadSceneAsync(kPauseScene);
}

// Shares the restart button's placement; only the scene differs.
void PauseMenuScript::Next_Scene() {
  AdsLoader::instance->Pause_RestartAds();
  engine().scenes().LoadSceneAsync(kGameOverScene);
}

}  // namespace gy
