#include "platform/ui/canvas_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/render/animator.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/safe_area.h"

namespace gy {

namespace {

// A uniform scale about a point, as p × a + b: what a pulsing widget does to itself and to
// everything under it.
struct Pose {
  float a = 1;
  Vector2 b{0, 0};
  Rect Apply(const Rect& r) const { return {r.x * a + b.x, r.y * a + b.y, r.width * a, r.height * a}; }
  // This pose followed by a scale of `s` about `centre`.
  Pose Then(float s, Vector2 centre) const { return {a * s, b * s + centre * (1 - s)}; }
};

// One side of a rectangle grown about its centre to at least `least`, and moved back inside
// the parent's side [lo, lo + room] where it fits there: a button in a corner grows inwards.
void GrowSide(float& start, float& size, float least, float lo, float room) {
  if (size >= least) return;
  start -= (least - size) / 2;
  size = least;
  if (least > room) return;
  start = std::clamp(start, lo, lo + room - least);
}

Rect AtLeast(Rect r, float least, const Rect& parent) {
  GrowSide(r.x, r.width, least, parent.x, parent.width);
  GrowSide(r.y, r.height, least, parent.y, parent.height);
  return r;
}

// What a canvas's widgets are laid out by.
struct CanvasFrame {
  CanvasPlacement place;
  Rect clip;
  Rect screen;       // the whole screen, for the widgets that fill it
  double time = 0;
  float width = 0;   // the canvas's logical width
  float target = 0;  // a finger's target, in the canvas's units
};

// `parent`: the rectangle on the canvas that `o`'s anchors are fractions of.
void Collect(SceneObject& o, const Rect& parent, const CanvasFrame& frame, Pose pose, std::vector<UiWidget>& out) {
  if (!o.activeSelf()) return;
  const CanvasPlacement& place = frame.place;
  Rect own = parent;
  if (auto* rt = o.GetComponent<RectTransform>()) {
    // The canvas's own object is the canvas's rectangle, whatever its transform says.
    if (o.GetComponent<Canvas>() == nullptr) {
      own = rt->Compute(parent, frame.width);
      if (const auto* b = o.GetComponent<Button>(); b != nullptr && b->isActiveAndEnabled()) own = AtLeast(own, frame.target, parent);
    }
    Rect r = pose.Apply(place.ToScreen(own));
    if (auto* anim = o.GetComponent<Animator>(); anim != nullptr && anim->isActiveAndEnabled() && anim->clip == Animator::Clip::kPulse) {
      const float s = PulseScale(frame.time);
      const Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
      pose = pose.Then(s, centre);
      r = Pose{}.Then(s, centre).Apply(r);
    }
    // A widget's own scale (a button's pulse animation) scales it and what lies under it
    // about its centre, as the pulse of an Animator does.
    if (const float own = o.transform().localScale().x; own != 1.0f && own > 0.0f) {
      const Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
      pose = pose.Then(own, centre);
      r = Pose{}.Then(own, centre).Apply(r);
    }
    if (rt->fillsScreen) out.push_back({&o, frame.screen, place.scale * pose.a, frame.screen});
    else out.push_back({&o, r, place.scale * pose.a, frame.clip});
  }
  for (SceneObject* child : o.children()) Collect(*child, own, frame, pose, out);
}

}  // namespace

float PulseScale(double time) {
  return 1.0f + 0.06f * static_cast<float>(std::sin(time * 2 * 3.14159265358979 * 1.25));
}

CanvasPlacement PlaceCanvas(Vector2 size, const Rect& area) {
  CanvasPlacement p;
  if (size.x <= 0 || size.y <= 0) return p;
  p.scale = std::min(area.width / size.x, area.height / size.y);
  p.origin = {area.x + (area.width - size.x * p.scale) / 2, area.y + (area.height - size.y * p.scale) / 2};
  return p;
}

float CanvasScale(Vector2 reference, float minimumWidth, Vector2 screen) {
  if (reference.x <= 0 || reference.y <= 0 || !(screen.x > 0) || !(screen.y > 0)) return 1;
  const float narrowest = minimumWidth > 0 ? minimumWidth : reference.x;
  const float shorter = std::min(screen.x, screen.y) / std::min(reference.x, reference.y);
  return std::min(shorter, screen.x / narrowest);
}

Vector2 CanvasSize(Vector2 reference, float minimumWidth, Vector2 screen) {
  if (!(screen.x > 0) || !(screen.y > 0)) return reference;
  const float s = CanvasScale(reference, minimumWidth, screen);
  // A screen of the reference's own shape gets the reference exactly, with no rounding.
  if (s == screen.x / reference.x && s == screen.y / reference.y) return reference;
  return screen / s;
}

namespace {

std::vector<Canvas*> RootCanvases(const Engine& engine, bool activeOnly) { return engine.canvases().Roots(activeOnly); }

}  // namespace

void SetCanvasSizes(const Engine& engine, Vector2 screen, float pixelsPerPoint) {
  for (Canvas* c : RootCanvases(engine, false)) {
    c->layoutSize = CanvasSize(c->referenceResolution, c->minimumWidth, screen);
    c->pixelsPerPoint = pixelsPerPoint > 0 ? pixelsPerPoint : 1;
  }
}

Vector2 LaidOutScreen(const Engine& engine) {
  // Hidden canvases count too: each was given the screen's shape, and the one on screen may
  // be new since the last pass.
  for (const Canvas* c : RootCanvases(engine, false)) {
    if (c->layoutSize.x > 0 && c->layoutSize.y > 0) return c->layoutSize;
  }
  return {0, 0};
}

float LargestMinimumWidth(const Engine& engine) {
  float widest = 0;
  for (const Canvas* c : RootCanvases(engine, true)) {
    widest = std::max(widest, c->minimumWidth > 0 ? c->minimumWidth : c->referenceResolution.x);
  }
  return widest;
}

std::vector<UiWidget> BuildCanvasLayout(const Engine& engine, const Rect& area, Vector2 screen) {
  // The whole screen: the game area's, from its origin, when a screen is given (a safe area
  // inside it), else the area itself.
  Rect screenRect = area;
  if (screen.x > 0 && screen.y > 0) screenRect = {0, 0, screen.x, screen.y};
  else screen = {area.width, area.height};
  std::vector<Canvas*> canvases = RootCanvases(engine, true);
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  std::vector<UiWidget> out;
  for (Canvas* c : canvases) {
    const Vector2 size = CanvasSize(c->referenceResolution, c->minimumWidth, screen);
    const CanvasPlacement place = PlaceCanvas(size, area);
    const Rect root{0, 0, size.x, size.y};
    // A finger's target is measured on the whole screen's scale: banners that squeeze the
    // canvas shrink it as a whole, never making its buttons grow into each other.
    const float screenScale = size.x > 0 ? screen.x / size.x : 0;
    const CanvasFrame frame{place, place.ToScreen(root), screenRect, engine.clock().gameSeconds, size.x,
                            screenScale > 0 ? kTouchTargetPoints * c->pixelsPerPoint / screenScale : 0};
    Collect(c->object(), root, frame, Pose{}, out);
  }
  return out;
}

std::vector<UiWidget> BuildLaidOutCanvasLayout(const Engine& engine) {
  const Vector2 screen = LaidOutScreen(engine);
  if (screen.x > 0 && screen.y > 0) return BuildCanvasLayout(engine, Rect{0, 0, screen.x, screen.y});
  return BuildCanvasLayout(engine, Rect{0, 0, 1280, 720});
}

std::vector<UiWidget> BuildSafeCanvasLayout(const Engine& engine, const SafeArea& safe) {
  return BuildCanvasLayout(engine, safe.canvas, safe.screen);
}

}  // namespace gy
