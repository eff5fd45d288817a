// CanvasLayout: where every visible widget of every canvas lands in the window this frame.
//
// Canvases draw over the 3D scene, lower sortingOrder first (hierarchy order on a tie);
// inside a canvas, widgets come in hierarchy order, so later ones lie on top. Each canvas is
// laid out at its reference resolution by RectTransform::CanvasRect() and scaled uniformly
// into the game area (kept aspect, centred). The list is rebuilt every frame from the core
// and holds plain pointers that are good for that frame only. Hit testing walks it from the
// top: the first raycast target under the pointer wins, and the event goes to the nearest
// Button, Slider or Scrollbar at or above that object, as on a phone.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/ui/rect_transform.h"

namespace gy {
class Engine;
class SceneObject;
class Canvas;
}  // namespace gy

namespace gy::desktop {

struct UiWidget {
  SceneObject* object = nullptr;
  Rect rect;          // drawable pixels, y down
  float scale = 1;    // drawable pixels per reference pixel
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
// game's pulse stands still.
float PulseScale(double gameTime);

// Every active object with a RectTransform under every active canvas, in drawing order.
std::vector<UiWidget> BuildCanvasLayout(const Engine& engine, const Rect& gameArea);

// Whether the widget catches the pointer (an enabled Image with raycastTarget, or a
// Button, Slider or Scrollbar the client draws itself).
bool IsRaycastTarget(const SceneObject& object);
// The topmost raycast target under `point`, or null.
SceneObject* HitTest(const std::vector<UiWidget>& widgets, Vector2 point);

// The nearest component T at or above `object` (stopping at its canvas).
template <class T>
T* FindHandler(SceneObject* object);

}  // namespace gy::desktop

#include "platform/core/scene_object.h"
#include "platform/ui/canvas.h"

template <class T>
T* gy::desktop::FindHandler(SceneObject* object) {
  for (SceneObject* o = object; o != nullptr; o = o->parent()) {
    if (T* t = o->GetComponent<T>(); t != nullptr && t->isActiveAndEnabled()) return t;
    if (o->GetComponent<Canvas>() != nullptr) break;
  }
  return nullptr;
}
