/*
 * Converts between a control's value and positions on its track, in both directions, so a drag can
 * be turned back into the value that draws the handle under the pointer.
 */
#include "platform/desktop/widget_geometry.h"

#include <algorithm>

namespace gy::desktop {

Rect SliderFill(const Rect& track, float value) {
  return {track.x, track.y, track.width * std::clamp(value, 0.0f, 1.0f), track.height};
}

float SliderValueAt(const Rect& track, Vector2 point) {
  if (track.width <= 0) return 0;
  return std::clamp((point.x - track.x) / track.width, 0.0f, 1.0f);
}

namespace {
// A size of 0 still leaves a handle of 5% of the track to grab.
float HandleLength(const Scrollbar& bar, float trackLength) {
  return trackLength * std::clamp(bar.size, 0.05f, 1.0f);
}
}  // namespace

Rect ScrollbarHandle(const Scrollbar& bar, const Rect& track) {
  const float v = std::clamp(bar.value(), 0.0f, 1.0f);
  if (bar.vertical) {
    const float len = HandleLength(bar, track.height);
    return {track.x, track.y + (1 - v) * (track.height - len), track.width, len};
  }
  const float len = HandleLength(bar, track.width);
  return {track.x + v * (track.width - len), track.y, len, track.height};
}

float ScrollbarGrab(const Scrollbar& bar, const Rect& track, Vector2 point) {
  const Rect h = ScrollbarHandle(bar, track);
  if (!h.Contains(point)) return -1;
  return bar.vertical ? point.y - h.y : point.x - h.x;
}

// Inverse of ScrollbarHandle: on a track 200 high with size 0.25 the handle is 50 and 150 is free,
// so a handle start 75 below the top gives 0.5.
float ScrollbarValueAt(const Scrollbar& bar, const Rect& track, Vector2 point, float grab) {
  if (bar.vertical) {
    const float free = track.height - HandleLength(bar, track.height);
    // A handle that fills the track has nowhere to go; keeping the value also avoids dividing by
    // zero.
    if (free <= 0) return bar.value();
    return std::clamp(1 - (point.y - grab - track.y) / free, 0.0f, 1.0f);
  }
  const float free = track.width - HandleLength(bar, track.width);
  if (free <= 0) return bar.value();
  return std::clamp((point.x - grab - track.x) / free, 0.0f, 1.0f);
}

}  // namespace gy::desktop
