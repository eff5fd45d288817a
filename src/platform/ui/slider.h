// Slider and Scrollbar: a value from 0 to 1 that the player can drag.
#pragma once

#include <algorithm>

#include "platform/core/component.h"
#include "platform/base/math.h"

namespace gy {

class Slider final : public ComponentOf<Slider> {
 public:
  static constexpr std::string_view kClassName = "Slider";
  float value() const { return value_; }
  void SetValue(float v) { value_ = std::clamp(v, 0.0f, 1.0f); }
  bool interactable = false;  // a progress bar is not dragged
  bool held = false;          // a finger (or the mouse) is dragging it now
  Color fillColor = Color::Hex(0x3FC04A);
  Color backgroundColor = Color::Hex(0x222222);

 private:
  float value_ = 0;
};

class Scrollbar final : public ComponentOf<Scrollbar> {
 public:
  static constexpr std::string_view kClassName = "Scrollbar";
  float value() const { return value_; }
  void SetValue(float v) { value_ = std::clamp(v, 0.0f, 1.0f); }
  float size = 0.2f;  // the handle's share of the track
  bool vertical = false;
  bool interactable = true;
  float wheelStep = 0.1f;  // the share of the track one notch of a mouse wheel moves
  Color handleColor = Color::Hex(0xDDDDDD);

 private:
  float value_ = 0;
};

}  // namespace gy
