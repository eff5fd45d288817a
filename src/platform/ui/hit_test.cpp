/*
 * Answers pointer questions: what a point lands on, whether a button is buried or can be pressed,
 * and which scrollbar turns the list around an object. The widget vector is read with its last
 * entry on top, and a widget counts only where its rectangle and clip overlap. ReachableButton
 * relies on CoverOf, which probes the button through HitTest and maps each hit back to a button
 * with FindHandler. ListScrollbar needs no layout and climbs the object tree instead.
 */
#include "platform/ui/hit_test.h"

#include <algorithm>

#include "platform/ui/image.h"
#include "platform/ui/slider.h"

namespace gy {

namespace {

Rect Intersection(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  // Rectangles that don't meet get a zero width or height here, never a negative one, and CoverOf
  // tests for that.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The edges of a span that fall strictly inside [lo, hi], added to `cuts`.
void AddCuts(float start, float size, float lo, float hi, std::vector<float>& cuts) {
  for (float edge : {start, start + size}) {
    // An edge on the border adds nothing, because CoverOf starts its lists with both ends of the
    // area.
    if (edge > lo && edge < hi) cuts.push_back(edge);
  }
}

void SortUnique(std::vector<float>& v) {
  std::sort(v.begin(), v.end());
  // Aligned widgets share edges; merging equal ones leaves no cell of zero width. The sort must
  // come first, as unique only drops neighbours.
  v.erase(std::unique(v.begin(), v.end()), v.end());
}

Scrollbar* Turnable(SceneObject& o) {
  Scrollbar* s = o.GetComponent<Scrollbar>();
  return s != nullptr && s->isActiveAndEnabled() && s->interactable ? s : nullptr;
}

}  // namespace

bool IsRaycastTarget(const SceneObject& o) {
  // An active Image decides alone: with raycastTarget off, the object is passed over even if it
  // also holds a Button.
  if (auto* img = o.GetComponent<Image>(); img != nullptr && img->isActiveAndEnabled()) return img->raycastTarget;
  if (auto* b = o.GetComponent<Button>(); b != nullptr && b->isActiveAndEnabled()) return true;
  if (auto* s = o.GetComponent<Slider>(); s != nullptr && s->isActiveAndEnabled()) return true;
  if (auto* s = o.GetComponent<Scrollbar>(); s != nullptr && s->isActiveAndEnabled()) return true;
  return false;
}

SceneObject* HitTest(const std::vector<UiWidget>& widgets, Vector2 point) {
  for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
    if (it->rect.Contains(point) && it->clip.Contains(point) && IsRaycastTarget(*it->object)) return it->object;
  }
  return nullptr;
}

SceneObject* CoverOf(const std::vector<UiWidget>& widgets, const Button& button) {
  const SceneObject& target = button.object();
  auto own = std::find_if(widgets.begin(), widgets.end(), [&](const UiWidget& w) { return w.object == &target; });
  if (own == widgets.end()) return nullptr;
  const Rect area = Intersection(own->rect, own->clip);
  if (area.width <= 0 || area.height <= 0) return nullptr;
  const auto reaches = [&](SceneObject* hit) { return FindHandler<Button>(hit) == &button; };
  // A button whose centre a finger reaches is not covered: nothing more to look at (the
  // common case, and the cheap one).
  SceneObject* atCentre = HitTest(widgets, {area.x + area.width / 2, area.y + area.height / 2});
  if (atCentre == nullptr || reaches(atCentre)) return nullptr;

  // Rectangles cut the button into cells in each of which one widget is on top throughout,
  // so testing every cell's centre is testing every point: exact, and the same on any run.
  std::vector<float> xs{area.x, area.x + area.width}, ys{area.y, area.y + area.height};
  for (const UiWidget& w : widgets) {
    if (!IsRaycastTarget(*w.object)) continue;
    for (const Rect& r : {w.rect, w.clip}) {
      AddCuts(r.x, r.width, area.x, area.x + area.width, xs);
      AddCuts(r.y, r.height, area.y, area.y + area.height, ys);
    }
  }
  SortUnique(xs);
  SortUnique(ys);
  for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
      // With an area from x 0 to 100 and a cover starting at 30, the cuts are 0, 30 and 100, so
      // the probes fall at 15 and 65. The one at 15 misses the cover.
      SceneObject* hit = HitTest(widgets, {(xs[i] + xs[i + 1]) / 2, (ys[j] + ys[j + 1]) / 2});
      if (hit == nullptr || reaches(hit)) return nullptr;
    }
  }
  return atCentre;
}

Button* ReachableButton(const std::vector<UiWidget>& widgets, const UiWidget& widget) {
  Button* b = widget.object->GetComponent<Button>();
  if (b == nullptr || !b->isActiveAndEnabled() || !b->interactable) return nullptr;
  const Rect& r = widget.rect;
  const Rect& c = widget.clip;
  const bool onCanvas = r.x < c.x + c.width && c.x < r.x + r.width && r.y < c.y + c.height && c.y < r.y + r.height;
  // The overlap test has to come first, since CoverOf also returns null for a button clipped away
  // entirely.
  return onCanvas && CoverOf(widgets, *b) == nullptr ? b : nullptr;
}

Scrollbar* ListScrollbar(SceneObject* hit, SceneObject** view) {
  SceneObject* below = nullptr;
  for (SceneObject* o = hit; o != nullptr; below = o, o = o->parent()) {
    if (Scrollbar* bar = Turnable(*o)) {
      if (view) *view = o;
      return bar;
    }
    for (SceneObject* child : o->children()) {
      if (!child->activeSelf()) continue;
      if (Scrollbar* bar = Turnable(*child)) {
        // If a panel holds a list and its bar, a hit on a row climbs to the panel with `below` at
        // the list, so the list becomes the view.
        if (view) *view = below != nullptr ? below : o;
        return bar;
      }
    }
    // Checked last, so a bar directly under the canvas is still found.
    if (o->GetComponent<Canvas>() != nullptr) break;
  }
  return nullptr;
}

}  // namespace gy
