#include "effects/floating.h"

#include <cmath>
#include <numbers>

#include "platform/engine.h"

namespace gy {

void Floating::Start() { posOffset = transform().position(); }

void Floating::Update() {
  const TimeState& time = engine().time();
  transform().Rotate(kUp, time.deltaTime * degreesPerSecond, Space::World);
  tempPos = posOffset;
  const double phase = std::numbers::pi * static_cast<double>(frequency) * time.fixedTime;
  tempPos.y += amplitude * static_cast<float>(std::sin(phase));
  transform().SetPosition(tempPos);
}

}  // namespace gy
