/*
 * Shifts the strip left by the scrollbar's share of its overflow: 2280 wide at value 0.5 gives
 * -500.
 */
#include "menu/scroll_view.h"

#include <algorithm>

namespace gy {

float ScrollView::OffsetFor(float value) const {
  return -std::clamp(value, 0.0f, 1.0f) * std::max(0.0f, contentWidth - viewWidth);
}

void ScrollView::OnAfterFrame() {
  Vector2 p = content->anchoredPosition;
  p.x = OffsetFor(scrollbar->value());
  content->anchoredPosition = p;
}

}  // namespace gy
