/*
 * Builds the three kinds of UI action and runs a button's lists of them on click, press and
 * release. Click, PointerDown and PointerUp all go through RunAll, which checks that the button
 * may act and hands each action to the engine's Guard. PointerDown sets held_ once its actions
 * have run, and PointerUp clears it and uses the old value to let a release past that check.
 */
#include "platform/ui/button.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace gy {

UIAction UIAction::Operation(Component& c, std::string op) {
  // An unknown name raises here, at binding time, and not at the first click.
  if (!c.HasOperation(op)) throw EngineError(fmt::format("{} has no operation '{}' to bind", c.className(), op));
  UIAction a;
  a.target = &c;
  a.operation = std::move(op);
  return a;
}

UIAction UIAction::SetActive(SceneObject& o, bool active) {
  UIAction a;
  a.object = &o;
  a.active = active;
  return a;
}

UIAction UIAction::Call(std::function<void()> f) {
  UIAction a;
  a.call = std::move(f);
  return a;
}

void UIAction::Run() const {
  if (target.IsSet()) target->CallOperation(operation);
  else if (object.IsSet()) object->SetActive(active);
  else if (call) call();
}

bool Button::RunAll(const std::vector<UIAction>& actions, const char* what, bool evenIfInactive) {
  if (!evenIfInactive && (!interactable || !isActiveAndEnabled())) return false;
  // Copy: an action may rewire or destroy this button.
  const std::vector<UIAction> copy = actions;
  Engine& e = engine();
  for (const UIAction& a : copy) {
    // A target that is gone tests false here, so the error Run raises for it is reported under the
    // button's name.
    if (a.target) {
      e.Guard(*a.target, a.operation, [&] { a.Run(); });
    } else {
      e.Guard(*this, std::string(what) + " on '" + object().name() + "'", [&] { a.Run(); });
    }
  }
  return true;
}

bool Button::Click() {
  // Set before the actions run, because they may read it; a refused click leaves the old value.
  if (interactable && isActiveAndEnabled()) lastPressedObject = &object();
  return RunAll(onClick, "onClick");
}

bool Button::PointerDown() {
  if (!RunAll(onPointerDown, "onPointerDown")) return false;
  held_ = true;
  return true;
}

bool Button::PointerUp() {
  const bool was = held_;
  held_ = false;
  // A release reaches a held button even if it was hidden or disabled meanwhile: whatever the
  // press started (a crane segment moving) must stop.
  return RunAll(onPointerUp, "onPointerUp", was);
}

bool Button::IsBoundTo(std::string_view operation) const {
  for (const UIAction& a : onClick) {
    if (a.target.IsSet() && a.operation == operation) return true;
  }
  return false;
}

}  // namespace gy
