// Floating: a decorative object that turns about the world's vertical axis and bobs up and
// down around the position it had at scene start. The bob follows the physics clock (the
// start time of the latest physics step), so it moves in physics steps even when frames
// come faster; whatever else moves the object is overwritten every frame.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/base/math.h"

namespace gy {

class Floating : public ComponentOf<Floating> {
 public:
  static constexpr std::string_view kClassName = "Floating";

  float degreesPerSecond = 15;  // about the world's vertical axis
  float amplitude = 0.5f;       // world units above and below the start height
  float frequency = 1;          // one full bob takes 2 ÷ frequency seconds
  Vector3 posOffset{0, 0, 0};   // world position at scene start
  Vector3 tempPos{0, 0, 0};     // position computed for the current frame

  void OnStart() override;
  void OnFrame() override;
};

}  // namespace gy
