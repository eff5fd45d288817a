// CanvasLayout: where every visible widget of every canvas lands on the screen this frame.
//
// Canvases draw over the 3D scene, lower sortingOrder first (hierarchy order on a tie);
// inside a canvas, widgets come in hierarchy order, so later ones lie on top. Each canvas is
// laid out at a logical size of the screen's shape (CanvasSize: the screen's shorter side
// matched to the reference's, no narrower than the canvas's minimumWidth), from its root
// down through the widgets' anchors, and scaled uniformly into the area it is given (the
// screen less its banners: kept aspect, centred). The canvases come from the engine's registry
// (canvas_registry.h), never from a search of the scenes; the list holds plain pointers that are
// good until the scenes change. The window draws it and hit-tests its pointer against it
// (ui/hit_test.h); the automation driver asks the same list whether a button it is told to
// press lies under something.
#pragma once

#include <vector>

#include "platform/base/math.h"
#include "platform/ui/rect_transform.h"

namespace gy {

class Engine;
class SceneObject;
struct SafeArea;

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

// A canvas of logical size `size` fitted into `area`.
CanvasPlacement PlaceCanvas(Vector2 size, const Rect& area);

// Screen pixels per reference pixel for a canvas of `reference` size on a `screen`: the
// shorter sides matched, unless the screen is too narrow for `minimumWidth` reference pixels
// (0: the reference width), where the width decides. A 1280×720 reference is 1 on 1280×720
// and 1.5 on 1920×1080; on 480×720 it is 2/3 if 720 pixels are wide enough, 0.48 for 1000.
float CanvasScale(Vector2 reference, float minimumWidth, Vector2 screen);
// The logical size, in reference pixels, that such a canvas is laid out at: the screen's shape.
Vector2 CanvasSize(Vector2 reference, float minimumWidth, Vector2 screen);

// Records on every canvas the logical size it is laid out at on a screen of `screen` pixels,
// for the widgets of the core that measure themselves (Canvas::layoutSize), and the screen's
// pixels per point. The window calls it once a pass, before the frame.
void SetCanvasSizes(const Engine& engine, Vector2 screen, float pixelsPerPoint = 1);
// The screen the canvases were last laid out for by SetCanvasSizes, as a size of its shape
// (the logical size of one of them: what covers what depends on the shape alone); {0, 0}
// while no window has laid them out (a headless run).
Vector2 LaidOutScreen(const Engine& engine);
// The largest minimumWidth (the reference width where it is 0) of the canvases on screen; 0
// when there are none. The toasts' band is measured with it (ui/safe_area.h).
float LargestMinimumWidth(const Engine& engine);

// A widget with an enabled pulse Animator pulses (the level list's next level, a call to action):
// it and everything under it scale by PulseScale(game time) about its centre, so a paused
// game's pulse stands still. A widget whose transform has a local scale other than 1 (a
// button's scale animation) is scaled by its x the same way.
float PulseScale(double gameTime);

// The smallest a button is laid out either way, in points (CSS pixels in the browser): a
// finger's target on a phone. A button its rect transform makes smaller, as a canvas scaled
// down for a phone held upright does, grows about its centre to it (kept inside its parent
// where it fits there, so a button in a corner grows inwards), and what lies under the
// button follows. It is measured on the scale the whole screen gives: banners that squeeze a
// canvas shrink it as a whole.
inline constexpr float kTouchTargetPoints = 44;

// Every active object with a RectTransform under every active canvas, in drawing order, laid
// out for a screen of `screen` pixels (its shape sets each canvas's logical size) and fitted
// into `area` (the screen's rectangle less the banners); a zero `screen` means `area`'s size.
// A widget that fills the screen (RectTransform::fillsScreen) lies over all of the screen,
// from (0, 0) to `screen` (or over `area` when no screen is given).
std::vector<UiWidget> BuildCanvasLayout(const Engine& engine, const Rect& area, Vector2 screen = {0, 0});
// The layout of the screen the window last laid the canvases out for (LaidOutScreen: a
// portrait window's narrow layout moves widgets over others), and without a window the
// 1280×720 game area, where the canvases' reference size lies one to one: what a finger or a
// key reaches is judged on it.
std::vector<UiWidget> BuildLaidOutCanvasLayout(const Engine& engine);
// The same within a safe area (ui/safe_area.h): the canvases take the screen's shape and are
// fitted into what the banners leave.
std::vector<UiWidget> BuildSafeCanvasLayout(const Engine& engine, const SafeArea& safe);

}  // namespace gy
