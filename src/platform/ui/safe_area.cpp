#include "platform/ui/safe_area.h"

#include <algorithm>

#include "platform/ui/canvas_layout.h"

namespace gy {

Rect MessageBand(Vector2 canvas) {
  const float width = std::max(0.0f, std::min(kMessageBand.width, canvas.x - 40));
  const float fromFoot = 720 - kMessageBand.y;
  return {(canvas.x - width) / 2, canvas.y - fromFoot, width, kMessageBand.height};
}

SafeArea ComputeSafeArea(const Rect& area, const std::vector<Rect>& banners, float minimumWidth) {
  // Within a pixel of an edge counts as along it (banner rectangles are scaled floats).
  constexpr float kSlack = 1;
  float top = 0, bottom = 0, left = 0, right = 0;
  for (const Rect& b : banners) {
    if (b.width <= 0 || b.height <= 0) continue;
    if (b.y <= area.y + kSlack) top = std::max(top, b.y + b.height - area.y);
    else if (b.y + b.height >= area.y + area.height - kSlack) bottom = std::max(bottom, area.y + area.height - b.y);
    else if (b.x <= area.x + kSlack) left = std::max(left, b.x + b.width - area.x);
    else if (b.x + b.width >= area.x + area.width - kSlack) right = std::max(right, area.x + area.width - b.x);
  }
  SafeArea safe;
  safe.canvas = {area.x + left, area.y + top, std::max(0.0f, area.width - left - right),
                 std::max(0.0f, area.height - top - bottom)};
  safe.screen = {area.width, area.height};
  // The canvases take the game area's shape and are fitted, kept at it, into what the
  // banners leave; so is the band.
  const Vector2 size = CanvasSize({1280, 720}, minimumWidth, safe.screen);
  safe.messages = PlaceCanvas(size, safe.canvas).ToScreen(MessageBand(size));
  return safe;
}

}  // namespace gy
