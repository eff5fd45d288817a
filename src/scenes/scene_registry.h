// The scenes of the game's build, in build order. The first one registered is the scene the
// app opens on (build index 0): the splash with its loading screen.
#pragma once

#include <string_view>

#include "platform/core/scene_manager.h"

namespace gy {

class Engine;

// Registers every scene of the game with `scenes`, the splash scene first.
void RegisterGameScenes(SceneManager& scenes);

// Registers the game's scenes and opens `scene` as the game reaches it: the splash first,
// which makes the objects that live across scene changes (the ads-and-services facade, the
// time reward) that later scenes call, then `scene`, built at the end of one frame and
// started in the next; both frames, of `frameSeconds`, run here. The saved keys `scene`
// starts from are written before.
void OpenThroughSplash(Engine& engine, std::string_view scene, float frameSeconds);

}  // namespace gy
