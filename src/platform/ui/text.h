// Text: a line or block of text on a canvas.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/base/math.h"

namespace gy {

enum class TextAnchor { UpperLeft, UpperCenter, MiddleLeft, MiddleCenter, MiddleRight, LowerCenter };

class Text final : public ComponentOf<Text> {
 public:
  static constexpr std::string_view kClassName = "Text";
  std::string text;
  Color color = Color::White();
  int fontSize = 28;
  bool bold = false;
  TextAnchor alignment = TextAnchor::MiddleCenter;
};

}  // namespace gy
