// The "MainMenu" scene: the menu, the level list and the vehicle store.
#pragma once

#include "platform/core/scene.h"

namespace gy {

void BuildMainMenuScene(Scene& scene);

}  // namespace gy
