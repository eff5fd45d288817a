/*
 * Adds a fixed turn per physics step, unscaled by step length.
 */
#include "effects/rotateobject.h"

#include "platform/core/scene_object.h"

namespace gy {

void rotateobject::OnPhysicsStep() { transform().Rotate(kUp, speed, Space::Self); }

}  // namespace gy
