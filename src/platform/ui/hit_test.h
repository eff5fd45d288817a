// HitTest: which widget a finger or the mouse lands on, and what covers a widget.
//
// The one rule for the window's pointer and the automation driver's presses: walk this
// frame's canvas layout (ui/canvas_layout.h) from the top; the first raycast target under the
// point wins, and the event goes to the nearest Button, Slider or Scrollbar at or above that
// object, as on a phone. A button something else wins at every point of is covered: the
// privacy dialog's backdrop over the home panel, a loading cover over the whole menu.
#pragma once

#include <vector>

#include "platform/base/math.h"
#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_layout.h"
#include "platform/ui/slider.h"

namespace gy {

// Whether the widget catches the pointer (an enabled Image with raycastTarget, or a
// Button, Slider or Scrollbar the client draws itself).
bool IsRaycastTarget(const SceneObject& object);
// The topmost raycast target under `point`, or null.
SceneObject* HitTest(const std::vector<UiWidget>& widgets, Vector2 point);

// The nearest component T at or above `object` (stopping at its canvas).
template <class T>
T* FindHandler(SceneObject* object) {
  for (SceneObject* o = object; o != nullptr; o = o->parent()) {
    if (T* t = o->GetComponent<T>(); t != nullptr && t->isActiveAndEnabled()) return t;
    if (o->GetComponent<Canvas>() != nullptr) break;
  }
  return nullptr;
}

// What the pointer hits instead of `button` at every point of the button's rectangle on
// screen (within its canvas), or null when some point of it reaches the button. Null too
// when the button is not laid out or a point of it hits nothing at all: only a button that
// really lies under something is covered. The object named is the one hit at the button's
// centre.
SceneObject* CoverOf(const std::vector<UiWidget>& widgets, const Button& button);

// The scrollbar of the list that `hit` lies in: an interactable Scrollbar on it or on an
// ancestor, or beside one of them (a list's bar is a sibling of the list or of one of its
// parents); `view` is the ancestor it was found beside (the list's view), or the bar's own
// object. Null outside any list. The wheel, a drag along a list and the focus ring ask it.
Scrollbar* ListScrollbar(SceneObject* hit, SceneObject** view = nullptr);

// The Button of `widget` when a finger could press it now: active, enabled, interactable,
// on its canvas and not covered; else null. The keys of buttons and the focus ring ask this.
Button* ReachableButton(const std::vector<UiWidget>& widgets, const UiWidget& widget);

}  // namespace gy
