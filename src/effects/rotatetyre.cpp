/*
 * Turns by a fixed angle, so frame rate sets speed.
 */
#include "effects/rotatetyre.h"

#include "platform/core/scene_object.h"

namespace gy {

void rotatetyre::OnFrame() { transform().Rotate(kRight, kDegreesPerFrame, Space::Self); }

}  // namespace gy
