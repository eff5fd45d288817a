/*
 * Turns anchors, pivot, offset and size into a rectangle on the canvas. RectPlacement::Compute
 * does the arithmetic for both the normal and the compact placement, and CanvasRect applies it
 * from the canvas down through the parents. The canvas's width travels along unchanged, because
 * the choice of placement depends on it and not on the parent's width.
 */
#include "platform/ui/rect_transform.h"

#include "platform/core/scene_object.h"
#include "platform/ui/canvas.h"

namespace gy {

Rect RectPlacement::Compute(const Rect& p) const {
  const float ax0 = p.x + anchorMin.x * p.width, ax1 = p.x + anchorMax.x * p.width;
  const float ay0 = p.y + anchorMin.y * p.height, ay1 = p.y + anchorMax.y * p.height;
  const float w = (ax1 - ax0) + sizeDelta.x;
  const float h = (ay1 - ay0) + sizeDelta.y;
  // The anchors' reference point is where the pivot would sit inside the anchor span.
  const float refx = ax0 + (ax1 - ax0) * pivot.x;
  const float refy = ay0 + (ay1 - ay0) * pivot.y;
  // A 100 by 50 widget with anchors and pivot at (1, 0) and offset (-20, 20) in a 1280 by 720
  // parent gets x = 1280 - 20 - 100 = 1160 and y = 20.
  return {refx + anchoredPosition.x - w * pivot.x, refy + anchoredPosition.y - h * pivot.y, w, h};
}

Rect RectTransform::Compute(const Rect& parent, float canvasWidth) const {
  if (IsCompact(canvasWidth)) return compact.Compute(parent);
  return RectPlacement{anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta}.Compute(parent);
}

// IsCompact asks for a width strictly below compactBelow, so passing that very value selects the
// normal placement.
Rect RectTransform::Compute(const Rect& parent) const { return Compute(parent, compactBelow); }

namespace {

// The canvas's width the widget is laid out on, and its rectangle there.
struct OnCanvas {
  Rect rect;
  float width;
};

OnCanvas CanvasRectOf(const SceneObject& o) {
  if (auto* canvas = o.GetComponent<Canvas>()) {
    const Vector2 size = canvas->LayoutSize();
    return {{0, 0, size.x, size.y}, size.x};
  }
  OnCanvas parent{{0, 0, 1280, 720}, 1280};
  // A parent with neither component ends the climb, and the 1280 by 720 default stands in for it.
  if (const SceneObject* p = o.parent(); p != nullptr && (p->GetComponent<RectTransform>() != nullptr ||
                                                           p->GetComponent<Canvas>() != nullptr)) {
    parent = CanvasRectOf(*p);
  }
  const auto* rt = o.GetComponent<RectTransform>();
  if (rt == nullptr) return parent;
  return {rt->Compute(parent.rect, parent.width), parent.width};
}

}  // namespace

Rect RectTransform::CanvasRect() const { return CanvasRectOf(object()).rect; }

RectTransform& RectTransform::Centered(Vector2 position, Vector2 size) {
  return Anchored({0.5f, 0.5f}, position, size);
}

RectTransform& RectTransform::Anchored(Vector2 anchor, Vector2 position, Vector2 size) {
  anchorMin = anchorMax = pivot = anchor;
  anchoredPosition = position;
  sizeDelta = size;
  return *this;
}

RectTransform& RectTransform::CompactBelow(float width, Vector2 anchor, Vector2 position, Vector2 size) {
  compactBelow = width;
  compact.anchorMin = compact.anchorMax = compact.pivot = anchor;
  compact.anchoredPosition = position;
  // A negative width or height copies sizeDelta as it is now, so set the normal size before
  // calling this.
  compact.sizeDelta = size.x >= 0 && size.y >= 0 ? size : sizeDelta;
  return *this;
}

RectTransform& RectTransform::Stretch(float inset) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  anchoredPosition = {0, 0};
  sizeDelta = {-2 * inset, -2 * inset};
  return *this;
}

}  // namespace gy
