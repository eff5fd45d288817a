// UiPointer: the mouse on the canvases. A press on a Button sends PointerDown (hold-to-move
// buttons start moving), the release sends PointerUp and, when the pointer is still over the
// same button, Click — so a press that slides off is cancelled, as on a phone. A press on a
// draggable Slider or on a Scrollbar moves its value and keeps following the pointer until
// the release. The mouse wheel turns the nearest interactable Scrollbar: the one under the
// pointer, or one beside an object under it (a list's scrollbar is a sibling of the list or
// of one of its parents). The hovered and pressed buttons give their looks to the renderer.
#pragma once

#include <vector>

#include "platform/ui/canvas_layout.h"
#include "platform/ui/hit_test.h"
#include "platform/core/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"

namespace gy::desktop {

enum class ButtonLook { Normal, Hover, Pressed, Disabled };

class UiPointer {
 public:
  // `widgets` is this frame's layout; the pointer is in drawable pixels.
  void Move(const std::vector<UiWidget>& widgets, Vector2 point);
  void Down(const std::vector<UiWidget>& widgets, Vector2 point);
  void Up(const std::vector<UiWidget>& widgets, Vector2 point);
  // `notches` > 0 when the wheel turns away from the player: back towards the start of a
  // sideways list, up a vertical one.
  void Wheel(const std::vector<UiWidget>& widgets, Vector2 point, float notches);
  // The pointer left the window or the overlay took it: releases whatever is held.
  void Cancel();

  ButtonLook LookOf(const Button& button) const;
  bool dragging() const { return static_cast<bool>(slider_) || static_cast<bool>(scrollbar_); }
  // Over a button that would take a click now.
  bool overButton() const { return hovered_ && hovered_->interactable; }

 private:
  static const UiWidget* WidgetOf(const std::vector<UiWidget>& widgets, const SceneObject& object);
  void Drag(const std::vector<UiWidget>& widgets, Vector2 point);

  Ref<Button> hovered_;
  Ref<Button> pressed_;
  Ref<Slider> slider_;
  Ref<Scrollbar> scrollbar_;
  float grab_ = 0;
};

}  // namespace gy::desktop
