#include "menu/scroll_view.h"

#include <algorithm>

namespace gy {

float ScrollView::OffsetFor(float value) const {
  return -std::clamp(value, 0.0f, 1.0f) * std::max(0.0f, contentWidth - viewWidth);
}

void ScrollView::OnAfterFrame() {
  // The view is as wide as the window lays its canvas out: a narrow window shows fewer
  // buttons at a time, and the scrollbar still reaches the last one.
  if (const auto* rt = object().GetComponent<RectTransform>()) {
    viewWidth = rt->CanvasRect().width;
    if (contentWidth > 0) scrollbar->size = std::clamp(viewWidth / contentWidth, 0.0f, 1.0f);
  }
  Vector2 p = content->anchoredPosition;
  p.x = OffsetFor(scrollbar->value());
  content->anchoredPosition = p;
}

}  // namespace gy
