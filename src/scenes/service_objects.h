// The objects that live across every scene change: the ads-and-services facade with the
// components that share its object, and the time reward. The splash scene creates them, so
// they exist before the menu starts and calls the facade at its own scene start.
#pragma once

#include "platform/core/scene.h"

namespace gy {

// Creates the surviving service objects in `scene` and marks them to survive scene changes.
void BuildServiceObjects(Scene& scene);

}  // namespace gy
