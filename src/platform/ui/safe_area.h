// SafeArea: where the canvases are laid out, kept clear of what the game does not lay out
// itself: the banner ads on screen and the toasts.
//
// A banner along an edge of the game area (the top and bottom ones, the centre-left and
// centre-right ones) takes a band along that edge, and the canvases are fitted into what is
// left. Toasts have a band of their own at the foot of the canvas, kMessageBand in reference
// pixels on a 1280×720 canvas and the same band at the foot's middle of a canvas of any other
// shape (MessageBand), which the scenes keep free of buttons; a bottom banner pushes the
// canvas, and so the band, above it. The band is measured with the largest minimumWidth of
// the canvases on screen, whose scale is the smallest: a band at that scale lies inside
// every canvas's own band. A banner that touches no edge (the "center" one) cannot be kept clear
// without giving up the screen: it lies over the canvases where its network puts it.
#pragma once

#include <vector>

#include "platform/ui/rect_transform.h"

namespace gy {

struct SafeArea {
  Rect canvas;     // where the canvases are fitted
  Rect messages;   // where a toast is shown, in the same pixels
  Vector2 screen;  // the game area's size, whose shape the canvases take
};

// The toasts' band on a 1280×720 reference canvas: the middle of its foot.
inline constexpr Rect kMessageBand{240, 662, 800, 54};
// The band on a canvas of logical size `canvas`: as high, as far from the foot, and as wide
// as there is room for with 20 reference pixels at each side.
Rect MessageBand(Vector2 canvas);

// `banners`: the rectangles of the banners on screen, in the game area's pixels.
// `minimumWidth`: the largest Canvas::minimumWidth among the canvases on screen (0: the
// reference width).
SafeArea ComputeSafeArea(const Rect& gameArea, const std::vector<Rect>& banners, float minimumWidth = 0);

}  // namespace gy
