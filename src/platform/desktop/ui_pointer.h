// UiPointer: the mouse on the canvases. A press on a Button sends PointerDown (hold-to-move
// buttons start moving), the release sends PointerUp and, when the pointer is still over the
// same button, Click — so a press that slides off is cancelled, as on a phone. A press on a
// draggable Slider or on a Scrollbar moves its value and keeps following the pointer until
// the release. The mouse wheel turns the nearest interactable Scrollbar: the one under the
// pointer, or one beside an object under it (a list's scrollbar is a sibling of the list or
// of one of its parents); a wheel tilted sideways turns a sideways one. A press on a button of
// such a list that then moves more than kDragThreshold reference pixels along the list is a
// scroll, not a press: the button lets go without a click and the list follows the pointer,
// as a phone's list follows the finger. The hovered and pressed buttons give their looks to
// the renderer.
#pragma once

#include <vector>

#include "platform/ui/canvas_layout.h"
#include "platform/ui/hit_test.h"
#include "platform/base/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"

namespace gy::desktop {

enum class ButtonLook { Normal, Hover, Pressed, Disabled };

// How far a press may move, in reference pixels, and still be a press.
inline constexpr float kDragThreshold = 10;

class UiPointer {
 public:
  // `widgets` is this frame's layout; the pointer is in drawable pixels.
  void Move(const std::vector<UiWidget>& widgets, Vector2 point);
  void Down(const std::vector<UiWidget>& widgets, Vector2 point);
  void Up(const std::vector<UiWidget>& widgets, Vector2 point);
  // `notches` > 0 when the wheel turns away from the player: back towards the start of a
  // sideways list, up a vertical one.
  // `sideways` > 0 when it tilts right: on towards the end of a sideways list.
  void Wheel(const std::vector<UiWidget>& widgets, Vector2 point, float notches, float sideways = 0);
  // The pointer left the window or the overlay took it: releases whatever is held.
  void Cancel();

  ButtonLook LookOf(const Button& button) const;
  bool dragging() const { return static_cast<bool>(slider_) || static_cast<bool>(scrollbar_) || static_cast<bool>(list_); }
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
  // A press on a button of a scrolling list: the list's scrollbar and view, where the press
  // began and the value then; `list_` is set once the press turned into a scroll.
  Ref<Scrollbar> listBar_;
  Ref<SceneObject> listView_;
  Ref<Scrollbar> list_;
  Vector2 downAt_{0, 0};
  float downValue_ = 0;
};

}  // namespace gy::desktop
