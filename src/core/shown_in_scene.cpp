#include "core/shown_in_scene.h"

#include "platform/core/engine.h"

namespace gy {

void ShownInScene::Apply() {
  const Scene* active = engine().scenes().GetActiveScene();
  const bool show = active != nullptr && active->name() == sceneName;
  if (view->activeSelf() != show) view->SetActive(show);
}

}  // namespace gy
