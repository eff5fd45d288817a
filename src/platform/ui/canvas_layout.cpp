#include "platform/ui/canvas_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/render/animator.h"
#include "platform/core/engine.h"
#include "platform/ui/canvas.h"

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

void Collect(SceneObject& o, const CanvasPlacement& place, const Rect& clip, Pose pose, double time,
             std::vector<UiWidget>& out) {
  if (!o.activeSelf()) return;
  if (auto* rt = o.GetComponent<RectTransform>()) {
    Rect r = pose.Apply(place.ToScreen(rt->CanvasRect()));
    if (auto* anim = o.GetComponent<Animator>(); anim != nullptr && anim->isActiveAndEnabled()) {
      const float s = PulseScale(time);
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
    out.push_back({&o, r, place.scale * pose.a, clip});
  }
  for (SceneObject* child : o.children()) Collect(*child, place, clip, pose, time, out);
}

bool HasCanvasAbove(const SceneObject& o) {
  for (SceneObject* p = o.parent(); p != nullptr; p = p->parent()) {
    if (p->GetComponent<Canvas>() != nullptr) return true;
  }
  return false;
}

}  // namespace

float PulseScale(double time) {
  return 1.0f + 0.06f * static_cast<float>(std::sin(time * 2 * 3.14159265358979 * 1.25));
}

CanvasPlacement PlaceCanvas(Vector2 reference, const Rect& area) {
  CanvasPlacement p;
  if (reference.x <= 0 || reference.y <= 0) return p;
  p.scale = std::min(area.width / reference.x, area.height / reference.y);
  p.origin = {area.x + (area.width - reference.x * p.scale) / 2, area.y + (area.height - reference.y * p.scale) / 2};
  return p;
}

std::vector<UiWidget> BuildCanvasLayout(const Engine& engine, const Rect& gameArea) {
  std::vector<Canvas*> canvases;
  for (SceneObject* o : engine.AllObjects()) {
    Canvas* c = o->GetComponent<Canvas>();
    if (c != nullptr && c->isActiveAndEnabled() && !HasCanvasAbove(*o)) canvases.push_back(c);
  }
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  std::vector<UiWidget> out;
  for (Canvas* c : canvases) {
    const CanvasPlacement place = PlaceCanvas(c->referenceResolution, gameArea);
    const Rect clip = place.ToScreen({0, 0, c->referenceResolution.x, c->referenceResolution.y});
    Collect(c->object(), place, clip, Pose{}, engine.clock().gameSeconds, out);
  }
  return out;
}

}  // namespace gy
