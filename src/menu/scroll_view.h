// ScrollView: moves a strip of widgets sideways by a scrollbar's value, so the level list
// shows the part of its 21 buttons that the scrollbar points at (0 = the first buttons,
// 1 = the last). The menu sets the value at scene start; the player drags it.
#pragma once

#include "platform/core/engine.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"

namespace gy {

class ScrollView : public ComponentOf<ScrollView> {
 public:
  static constexpr std::string_view kClassName = "ScrollView";
  Ref<RectTransform> content;  // anchored at the left of the view
  Ref<Scrollbar> scrollbar;
  float contentWidth = 0;      // reference pixels
  float viewWidth = 1280;      // the view's own width when it has a RectTransform

  // After every OnFrame, so a value set this frame shows this frame.
  void OnAfterFrame() override;
  // The content's x offset for a scrollbar value.
  float OffsetFor(float value) const;
};

}  // namespace gy
