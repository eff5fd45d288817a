// Canvas: the root of a tree of widgets, laid out at a reference resolution that the client
// scales to the window. Canvases draw over the 3D scene, lower sortingOrder first; widgets
// draw in hierarchy order, later ones on top.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace gy {

class Canvas final : public ComponentOf<Canvas> {
 public:
  static constexpr std::string_view kClassName = "Canvas";
  Vector2 referenceResolution{1280, 720};
  int sortingOrder = 0;
};

}  // namespace gy
