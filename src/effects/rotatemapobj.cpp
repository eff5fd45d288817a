/*
 * Applies speed without time scaling, so physics step length sets the rate.
 */
#include "effects/rotatemapobj.h"

#include "platform/core/scene_object.h"

namespace gy {

void rotatemapobj::OnPhysicsStep() { transform().Rotate(kForward, speed, Space::Self); }

}  // namespace gy
