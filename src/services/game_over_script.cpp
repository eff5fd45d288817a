/*
 * Runs the chosen button's ad placement before starting its scene load. Home and next differ only
 * in the placement, since both lead to the main menu, while restart loads the game-over scene.
 */
#include "services/game_over_script.h"

#include "core/scene_names.h"
#include "platform/core/engine.h"
#include "services/ads_loader.h"

namespace gy {

void GameOverScript::GOHome() {
  AdsLoader::instance->GameOver_HomeAds();
  engine().scenes().LoadSceneAsync(kMainMenuSpacedScene);
}

void GameOverScript::GO_NextPlay() {
  AdsLoader::instance->GameOver_NextAds();
  engine().scenes().LoadSceneAsync(kMainMenuSpacedScene);
}

void GameOverScript::GO_RestartPlay() {
  AdsLoader::instance->GameOver_RestartAds();
  engine().scenes().LoadSceneAsync(kGameOverScene);
}

}  // namespace gy
