// RectTransform: where a widget sits on its canvas. Anchors are fractions of the parent's
// rectangle; the offset and size are in reference pixels (the canvas's reference resolution),
// which the client scales to the window. y grows downwards, as on screen. A canvas's own
// rectangle follows the window's shape (canvas.h), so widgets anchored to an edge or a
// corner stay there and centred ones stay centred. A widget may have a second place for a
// canvas laid out narrower than a width (`compactBelow`): a top bar's line that goes to a
// second row, a row of entries wrapped in two.
#pragma once

#include "platform/core/component.h"
#include "platform/base/math.h"

namespace gy {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  bool operator==(const Rect&) const = default;
};

// Where a widget sits in its parent's rectangle.
struct RectPlacement {
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};
  Vector2 sizeDelta{100, 100};

  Rect Compute(const Rect& parent) const;
};

class RectTransform final : public ComponentOf<RectTransform> {
 public:
  static constexpr std::string_view kClassName = "RectTransform";
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};  // pivot's offset from the anchors' reference point
  Vector2 sizeDelta{100, 100};     // size beyond the anchors' span

  // On a canvas laid out narrower than `compactBelow` reference pixels (0: never), the widget
  // stands at `compact` instead.
  float compactBelow = 0;
  RectPlacement compact;
  // A dialog's backdrop or a cover: laid out over the whole screen, past its canvas's edges
  // where banners make the canvas smaller than the window, so the whole window dims. What
  // lies under it is laid out in its own rectangle on the canvas as usual.
  bool fillsScreen = false;

  // This widget's rectangle, given its parent's, on a canvas `canvasWidth` wide.
  Rect Compute(const Rect& parent, float canvasWidth) const;
  // The same on a canvas at least as wide as any compact placement asks for.
  Rect Compute(const Rect& parent) const;
  bool IsCompact(float canvasWidth) const { return compactBelow > 0 && canvasWidth < compactBelow; }
  // The rectangle on the canvas, through every RectTransform ancestor up to the Canvas, at
  // the size the window last laid the canvas out at.
  Rect CanvasRect() const;

  // Convenience set-ups for scene code.
  RectTransform& Centered(Vector2 position, Vector2 size);  // anchored at the parent's centre
  RectTransform& Stretch(float inset = 0);                  // fills the parent
  RectTransform& Anchored(Vector2 anchor, Vector2 position, Vector2 size);
  // The compact place, anchored at `anchor` (keeping the size unless one is given), for a
  // canvas narrower than `width`.
  RectTransform& CompactBelow(float width, Vector2 anchor, Vector2 position, Vector2 size = {-1, -1});
};

}  // namespace gy
