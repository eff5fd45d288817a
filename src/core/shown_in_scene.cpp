/*
 * Works out visibility afresh on each call from the active scene, the named screen and the
 * siblings after it, and touches the view only when its own active flag differs.
 */
#include "core/shown_in_scene.h"

#include "platform/core/engine.h"

namespace gy {

bool ShownInScene::ShouldShow() const {
  const Scene* active = engine().scenes().GetActiveScene();
  if (active == nullptr || active->name() != sceneName) return false;
  if (frontScreen.empty()) return true;
  const SceneObject* screen = engine().Find(frontScreen);
  if (screen == nullptr || !screen->activeInHierarchy()) return false;
  const SceneObject* parent = screen->parent();
  if (parent == nullptr) return true;
  // Siblings before the screen are ignored; one active sibling after it is enough to hide the
  // view.
  bool after = false;
  for (const SceneObject* sibling : parent->children()) {
    if (sibling == screen) {
      after = true;
    } else if (after && sibling->activeSelf()) {
      return false;
    }
  }
  return true;
}

void ShownInScene::Apply() {
  const bool show = ShouldShow();
  if (view->activeSelf() != show) view->SetActive(show);
}

}  // namespace gy
