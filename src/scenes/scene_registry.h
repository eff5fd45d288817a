// The scenes of the game's build, in build order. The first one registered is the scene the
// app opens on (build index 0): the splash with its loading screen.
#pragma once

#include "platform/core/scene_manager.h"

namespace gy {

// Registers every scene of the game with `scenes`, the splash scene first.
void RegisterGameScenes(SceneManager& scenes);

}  // namespace gy
