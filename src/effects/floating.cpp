/*
 * Turns and bobs an object, rebuilding its height from the start position every frame so that
 * bobbing errors never add up.
 */
#include "effects/floating.h"

#include <cmath>
#include <numbers>

#include "platform/core/engine.h"

namespace gy {

void Floating::OnStart() { posOffset = transform().position(); }

void Floating::OnFrame() {
  const Clock& time = engine().clock();
  transform().Rotate(kUp, time.frameSeconds * degreesPerSecond, Space::World);
  tempPos = posOffset;
  // At frequency 1, 0.5 s gives sin(π/2) = 1, the top.
  const double phase = std::numbers::pi * static_cast<double>(frequency) * time.physicsSeconds;
  tempPos.y += amplitude * static_cast<float>(std::sin(phase));
  transform().SetPosition(tempPos);
}

}  // namespace gy
