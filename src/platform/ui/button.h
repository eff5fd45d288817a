// Button: a widget with click actions, and pointer down/up actions for hold-to-move buttons.
// An action is a bound operation of a component (what the scene binds by name), showing or
// hiding an object (panel switching is scene wiring), or any callable.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/input.h"
#include "platform/base/math.h"
#include "platform/base/ref.h"

namespace gy {

class SceneObject;

struct UIAction {
  Ref<Component> target;       // operation: run target's `operation`
  std::string operation;
  Ref<SceneObject> object;      // show/hide: object->SetActive(active)
  bool active = false;
  std::function<void()> call;  // anything else

  static UIAction Operation(Component& c, std::string op);
  static UIAction SetActive(SceneObject& o, bool active);
  static UIAction Call(std::function<void()> f);
  // Runs the action; raises when its target is gone.
  void Run() const;
};

class Button final : public ComponentOf<Button> {
 public:
  static constexpr std::string_view kClassName = "Button";
  bool interactable = true;
  std::vector<UIAction> onClick;
  std::vector<UIAction> onPointerDown;
  std::vector<UIAction> onPointerUp;
  Color normalColor = Color::Hex(0xF2A516);
  // The keys that press this button where there is a keyboard, the first of them the one its
  // key cap shows (ui/button_keys.h).
  std::vector<KeyCode> keys;

  // The object of the button clicked last, as the event system keeps it: one
  // operation bound to many buttons (the level list's) reads which of them was pressed.
  static inline Ref<SceneObject> lastPressedObject;

  // Scene wiring, chainable: button.Bind(menu, "playbtnfunc").Shows(panel).Hides(home)
  Button& Bind(Component& c, std::string op) { onClick.push_back(UIAction::Operation(c, std::move(op))); return *this; }
  Button& Shows(SceneObject& o) { onClick.push_back(UIAction::SetActive(o, true)); return *this; }
  Button& Hides(SceneObject& o) { onClick.push_back(UIAction::SetActive(o, false)); return *this; }
  Button& OnDown(Component& c, std::string op) { onPointerDown.push_back(UIAction::Operation(c, std::move(op))); return *this; }
  Button& OnUp(Component& c, std::string op) { onPointerUp.push_back(UIAction::Operation(c, std::move(op))); return *this; }
  Button& Keys(std::vector<KeyCode> k) { keys = std::move(k); return *this; }

  // Runs the actions in order, each guarded: a failing one is logged and the rest still run.
  // Does nothing unless the button is active and interactable; returns whether it ran.
  bool Click();
  bool PointerDown();
  bool PointerUp();
  bool held() const { return held_; }
  bool IsBoundTo(std::string_view operation) const;

 private:
  bool RunAll(const std::vector<UIAction>& actions, const char* what, bool evenIfInactive = false);
  bool held_ = false;
};

}  // namespace gy
