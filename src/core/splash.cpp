/*
 * Waits in a sequence, so frames keep running, then hands over to the published LoadingManager.
 */
#include "core/splash.h"

#include "core/loading_manager.h"
#include "core/scene_names.h"

namespace gy {

void Splash::OnStart() { StartSequence(Run(), "Start"); }

Sequence Splash::Run() {
  co_await WaitSeconds(kSplashSeconds);
  LoadingManager::instance->LoadLevel(kMainMenuScene);
}

}  // namespace gy
