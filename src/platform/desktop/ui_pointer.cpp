#include "platform/desktop/ui_pointer.h"

#include <algorithm>
#include <cmath>

#include "platform/desktop/widget_geometry.h"

namespace gy::desktop {

const UiWidget* UiPointer::WidgetOf(const std::vector<UiWidget>& widgets, const SceneObject& object) {
  for (const UiWidget& w : widgets) {
    if (w.object == &object) return &w;
  }
  return nullptr;
}

void UiPointer::Move(const std::vector<UiWidget>& widgets, Vector2 point) {
  hovered_ = FindHandler<Button>(HitTest(widgets, point));
  Drag(widgets, point);
}

void UiPointer::Down(const std::vector<UiWidget>& widgets, Vector2 point) {
  Cancel();
  SceneObject* hit = HitTest(widgets, point);
  if (hit == nullptr) return;
  // The nearest handler above the hit object takes the press.
  for (SceneObject* o = hit; o != nullptr; o = o->parent()) {
    if (auto* b = o->GetComponent<Button>(); b != nullptr && b->isActiveAndEnabled()) {
      pressed_ = b;
      // A button of a sideways list may yet become a scroll of the list (see Drag).
      SceneObject* view = nullptr;
      // Only a button inside the list's view: one beside it (a panel's back button) stays a button.
      if (Scrollbar* bar = ListScrollbar(o, &view); bar != nullptr && !bar->vertical && view != &bar->object() && view != o) {
        listBar_ = bar;
        listView_ = view;
        downAt_ = point;
        downValue_ = bar->value();
      }
      b->PointerDown();
      return;
    }
    if (auto* s = o->GetComponent<Slider>(); s != nullptr && s->isActiveAndEnabled()) {
      if (s->interactable) {
        slider_ = s;
        s->held = true;
        Drag(widgets, point);
      }
      return;
    }
    if (auto* s = o->GetComponent<Scrollbar>(); s != nullptr && s->isActiveAndEnabled()) {
      if (!s->interactable) return;
      const UiWidget* w = WidgetOf(widgets, *o);
      if (w == nullptr) return;
      scrollbar_ = s;
      grab_ = ScrollbarGrab(*s, w->rect, point);
      // A press beside the handle centres the handle on the pointer.
      if (grab_ < 0) {
        const Rect h = ScrollbarHandle(*s, w->rect);
        grab_ = s->vertical ? h.height / 2 : h.width / 2;
      }
      Drag(widgets, point);
      return;
    }
    if (o->GetComponent<Canvas>() != nullptr) return;
  }
}

void UiPointer::Drag(const std::vector<UiWidget>& widgets, Vector2 point) {
  if (Scrollbar* bar = listBar_.get(); bar != nullptr && listView_) {
    const UiWidget* view = WidgetOf(widgets, *listView_);
    if (view != nullptr) {
      const float dx = point.x - downAt_.x;
      if (!list_ && std::abs(dx) > kDragThreshold * view->scale) {
        // Moved too far for a press: the button lets go without a click, the list scrolls.
        if (Button* b = pressed_.get()) b->PointerUp();
        pressed_ = nullptr;
        list_ = bar;
      }
      // The content follows the pointer: it runs (1/size − 1) view widths from end to end.
      const float travel = view->rect.width * (1 / std::max(bar->size, 0.01f) - 1);
      if (list_ && travel > 0) bar->SetValue(downValue_ - dx / travel);
    }
  }
  if (Slider* s = slider_.get()) {
    if (const UiWidget* w = WidgetOf(widgets, s->object())) s->SetValue(SliderValueAt(w->rect, point));
  }
  if (Scrollbar* s = scrollbar_.get()) {
    if (const UiWidget* w = WidgetOf(widgets, s->object())) s->SetValue(ScrollbarValueAt(*s, w->rect, point, grab_));
  }
}

void UiPointer::Up(const std::vector<UiWidget>& widgets, Vector2 point) {
  Drag(widgets, point);
  if (Slider* s = slider_.get()) s->held = false;
  slider_ = nullptr;
  scrollbar_ = nullptr;
  listBar_ = nullptr;
  listView_ = nullptr;
  list_ = nullptr;
  Button* b = pressed_.get();
  pressed_ = nullptr;
  if (b == nullptr) return;
  // Hold the button by a Ref: PointerUp may destroy it or switch scenes.
  Ref<Button> keep = b;
  b->PointerUp();
  if (!keep) return;
  if (FindHandler<Button>(HitTest(widgets, point)) == b) b->Click();
}

void UiPointer::Wheel(const std::vector<UiWidget>& widgets, Vector2 point, float notches, float sideways) {
  Scrollbar* bar = ListScrollbar(HitTest(widgets, point));
  if (bar == nullptr) return;
  // The bar's own share of the track per notch; vertical bars count 1 at the top. A sideways
  // tilt turns only a sideways bar.
  const float step = bar->wheelStep * (bar->vertical ? notches : sideways - notches);
  bar->SetValue(bar->value() + step);
}

void UiPointer::Cancel() {
  if (Button* b = pressed_.get()) b->PointerUp();
  if (Slider* s = slider_.get()) s->held = false;
  pressed_ = nullptr;
  slider_ = nullptr;
  scrollbar_ = nullptr;
  listBar_ = nullptr;
  listView_ = nullptr;
  list_ = nullptr;
}

ButtonLook UiPointer::LookOf(const Button& button) const {
  if (!button.interactable) return ButtonLook::Disabled;
  if (pressed_.get() == &button) return ButtonLook::Pressed;
  if (hovered_.get() == &button) return ButtonLook::Hover;
  return ButtonLook::Normal;
}

}  // namespace gy::desktop
