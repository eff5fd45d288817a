#include "core/splash.h"

#include "core/loading_manager.h"
#include "core/scene_names.h"

namespace gy {

void Splash::Start() { StartCoroutine(Run(), "Start"); }

Sequence Splash::Run() {
  co_await WaitForSeconds(kSplashSeconds);
  LoadingManager::instance->LoadLevel(kMainMenuScene);
}

}  // namespace gy
