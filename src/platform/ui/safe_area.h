// SafeArea: where the canvases are laid out, kept clear of what the game does not lay out
// itself: the banner ads on screen and the toasts.
//
// A banner along an edge of the game area (the top and bottom ones, the centre-left and
// centre-right ones) takes a band along that edge, and the canvases are fitted into what is
// left. Toasts have a band of their own at the foot of the canvas, kMessageBand in reference
// pixels, which the scenes keep free of buttons; a bottom banner pushes the canvas, and so
// the band, above it. A banner that touches no edge (the "center" one) cannot be kept clear
// without giving up the screen: it lies over the canvases where its network puts it.
#pragma once

#include <vector>

#include "platform/ui/rect_transform.h"

namespace gy {

struct SafeArea {
  Rect canvas;    // where the canvases are fitted
  Rect messages;  // where a toast is shown, in the same pixels
};

// The toasts' band on a 1280×720 reference canvas: the middle of its foot.
inline constexpr Rect kMessageBand{240, 662, 800, 54};

// `banners`: the rectangles of the banners on screen, in the game area's pixels.
SafeArea ComputeSafeArea(const Rect& gameArea, const std::vector<Rect>& banners);

}  // namespace gy
