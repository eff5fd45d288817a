/*
 * Copies the start marker's position and rotation to its own object during creation, and passes
 * the yaw to the follow camera if one is set.
 */
#include "crane/player_start.h"

#include "crane/level_handler.h"
#include "platform/core/engine.h"
#include "platform/render/follow_camera.h"

namespace gy {

void PlayerStart::OnCreate() {
  SceneObject* marker = engine().FindByTag(LevelHandler::kStartMarkerTag);
  if (marker == nullptr) return;
  Transform& t = object().transform();
  t.SetPosition(marker->transform().position());
  t.SetRotation(marker->transform().rotation());
  if (follow) follow->yaw = marker->transform().eulerAngles().y;
}

}  // namespace gy
