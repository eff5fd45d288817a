// rotateobject: turns its object `speed` degrees about the object's own y axis every physics
// step, so it stops with the physics clock while the game is paused.
#pragma once

#include <string_view>

#include "platform/core/component.h"

namespace gy {

class rotateobject : public ComponentOf<rotateobject> {
 public:
  static constexpr std::string_view kClassName = "rotateobject";

  float speed = 0;  // degrees per physics step

  void OnPhysicsStep() override;
};

}  // namespace gy
