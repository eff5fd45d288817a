// rotatemapobj: turns its object `speed` degrees about the object's own z axis every physics
// step, so it stops with the physics clock while the game is paused.
#pragma once

#include <string_view>

#include "platform/core/component.h"

namespace gy {

class rotatemapobj : public ComponentOf<rotatemapobj> {
 public:
  static constexpr std::string_view kClassName = "rotatemapobj";

  float speed = 0;  // degrees per physics step

  void OnPhysicsStep() override;
};

}  // namespace gy
