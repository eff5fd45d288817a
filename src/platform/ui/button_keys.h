// ButtonKeys: the keyboard pressing the buttons of a canvas. A button lists its keys
// (Button::keys); on its canvas's ButtonKeys a key going down presses the topmost button
// of the canvas that lists it and that a finger could press now: active, interactable, on
// the canvas and not covered (the hit rules of ui/hit_test.h, on the layout the window last
// used). A press is what a finger's is: PointerDown, then the click; the key coming up is
// PointerUp, so a held key holds a hold-to-move button. The release reaches the button the
// key pressed even if it was hidden or covered meanwhile, as a finger's does. One key
// presses one button per frame, chosen before any of the frame's presses act: a pause key
// that shows the pause panel does not press the panel's resume button in the same frame.
#pragma once

#include <map>

#include "platform/core/component.h"
#include "platform/core/input.h"
#include "platform/base/ref.h"
#include "platform/ui/button.h"

namespace gy {

class ButtonKeys final : public ComponentOf<ButtonKeys> {
 public:
  static constexpr std::string_view kClassName = "ButtonKeys";

  // The button `key` would press now on this canvas, or null.
  Button* Target(KeyCode key) const;

  void OnFrame() override;
  void OnDisable() override;

 private:
  std::map<KeyCode, Ref<Button>> held_;
};

}  // namespace gy
