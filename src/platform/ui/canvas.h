// Canvas: the root of a tree of widgets, laid out for the window's shape at a scale taken from
// its reference resolution (canvas_layout.h): the window's shorter side stands for the
// reference's shorter side, so a 1280×720 canvas is 1280×720 on any 16:9 window and would be
// 720 wide by 1080 tall on a 480×720 one; no canvas is laid out narrower than its
// `minimumWidth` (the menu's: 1000 wide by 1500 tall there). Canvases draw
// over the 3D scene, lower sortingOrder first; widgets draw in hierarchy order, later ones on
// top.
#pragma once

#include "platform/core/component.h"
#include "platform/base/math.h"

namespace gy {

class Canvas final : public ComponentOf<Canvas> {
 public:
  static constexpr std::string_view kClassName = "Canvas";
  Vector2 referenceResolution{1280, 720};
  int sortingOrder = 0;
  // The narrowest the canvas may be laid out, in reference pixels: the width its widgets need
  // side by side. 0 means the reference width, so a canvas not built for narrower windows
  // only ever grows. A narrower window scales the canvas down to keep this width.
  float minimumWidth = 0;
  // The size the window laid the canvas out at last, for the core's widgets that measure
  // themselves (a scroll view); the reference resolution until a window says otherwise.
  Vector2 layoutSize{0, 0};
  // The window's pixels per point (a CSS pixel in the browser) when it laid the canvas out:
  // what a finger's target is measured in (canvas_layout.h).
  float pixelsPerPoint = 1;

  Vector2 LayoutSize() const { return layoutSize.x > 0 && layoutSize.y > 0 ? layoutSize : referenceResolution; }
};

// The width that the menu's canvases, and the window's own screens drawn at the 1280×720
// reference (the simulated ads, the game-services screens, notifications), are built to fit:
// narrow enough for a readable portrait window, wide enough for their rows of buttons.
inline constexpr float kCompactCanvasWidth = 1000;

}  // namespace gy
