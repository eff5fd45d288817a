// CanvasLayout: where every visible widget of every canvas lands on the screen this frame.
//
// Canvases draw over the 3D scene, lower sortingOrder first (hierarchy order on a tie);
// inside a canvas, widgets come in hierarchy order, so later ones lie on top. Each canvas is
// laid out at its reference resolution by RectTransform::CanvasRect() and scaled uniformly
// into the game area (kept aspect, centred). The list is rebuilt from the scenes whenever it
// is needed and holds plain pointers that are good until the scenes change. The window draws
// it and hit-tests its pointer against it (ui/hit_test.h); the automation driver asks the
// same list whether a button it is told to press lies under something.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/ui/rect_transform.h"

namespace gy {

class Engine;
class SceneObject;

struct UiWidget {
  SceneObject* object = nullptr;
  Rect rect;          // screen pixels, y down
  float scale = 1;    // screen pixels per reference pixel
  Rect clip;          // the canvas's area on screen
};

struct CanvasPlacement {
  Vector2 origin{0, 0};
  float scale = 1;
  Rect ToScreen(const Rect& canvasRect) const {
    return {origin.x + canvasRect.x * scale, origin.y + canvasRect.y * scale, canvasRect.width * scale,
            canvasRect.height * scale};
  }
  Vector2 ToCanvas(Vector2 screen) const { return (screen - origin) / scale; }
};

// A canvas of `reference` size fitted into `area`.
CanvasPlacement PlaceCanvas(Vector2 reference, const Rect& area);

// A widget with an enabled Animator pulses (the level list's next level, a call to action):
// it and everything under it scale by PulseScale(game time) about its centre, so a paused
// game's pulse stands still. A widget whose transform has a local scale other than 1 (a
// button's scale animation) is scaled by its x the same way.
float PulseScale(double gameTime);

// Every active object with a RectTransform under every active canvas, in drawing order.
std::vector<UiWidget> BuildCanvasLayout(const Engine& engine, const Rect& gameArea);

}  // namespace gy
