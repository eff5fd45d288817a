// The splash scene: the first scene of the build. It shows the title and the loading screen
// (a row of loading images, a progress bar and a "NN %" text), creates the objects that must
// outlive it (see service_objects.h), and three seconds after it starts loads "MainMenu".
#pragma once

#include "platform/core/scene.h"

namespace gy {

void BuildSplashScene(Scene& scene);

}  // namespace gy
