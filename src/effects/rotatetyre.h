// rotatetyre: a spinning wheel. It turns 5° about its own x axis every frame; the step is
// per frame, not per second, so it keeps turning while the game is paused.
#pragma once

#include <string_view>

#include "platform/core/component.h"

namespace gy {

class rotatetyre : public ComponentOf<rotatetyre> {
 public:
  static constexpr std::string_view kClassName = "rotatetyre";
  static constexpr float kDegreesPerFrame = 5;

  void OnFrame() override;
};

}  // namespace gy
