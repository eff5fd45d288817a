/*
 * Passes SDL key events through one constant table to the engine's input queue or to an on-screen
 * button. ApplyKey walks the whole table instead of stopping at the first match, so one key may
 * have several rows, and several keys may share a code, as W and others could with the arrows.
 */
#include "platform/desktop/key_map.h"

#include <array>

#include "platform/core/engine.h"
#include "platform/sdk/driving_controls.h"
#include "platform/ui/button.h"

namespace gy::desktop {

namespace {

// In the Button row the key code only fills the place before the name; ApplyKey does not read it
// for that action.
constexpr std::array kKeyBindings = {
    // The device back key.
    KeyBinding{SDL_SCANCODE_ESCAPE, KeyAction::Press, KeyCode::Escape},
    KeyBinding{SDL_SCANCODE_AC_BACK, KeyAction::Press, KeyCode::Escape},
    // Walking and driving.
    KeyBinding{SDL_SCANCODE_UP, KeyAction::Hold, KeyCode::UpArrow},
    KeyBinding{SDL_SCANCODE_DOWN, KeyAction::Hold, KeyCode::DownArrow},
    KeyBinding{SDL_SCANCODE_LEFT, KeyAction::Hold, KeyCode::LeftArrow},
    KeyBinding{SDL_SCANCODE_RIGHT, KeyAction::Hold, KeyCode::RightArrow},
    KeyBinding{SDL_SCANCODE_W, KeyAction::Hold, KeyCode::W},
    KeyBinding{SDL_SCANCODE_A, KeyAction::Hold, KeyCode::A},
    KeyBinding{SDL_SCANCODE_S, KeyAction::Hold, KeyCode::S},
    KeyBinding{SDL_SCANCODE_D, KeyAction::Hold, KeyCode::D},
    KeyBinding{SDL_SCANCODE_SPACE, KeyAction::Hold, KeyCode::Space},
    KeyBinding{SDL_SCANCODE_RETURN, KeyAction::Hold, KeyCode::Return},
    KeyBinding{SDL_SCANCODE_LSHIFT, KeyAction::Hold, KeyCode::LeftShift},
    // Driving: the "right the truck" button of the driving controls.
    KeyBinding{SDL_SCANCODE_R, KeyAction::Button, KeyCode::Escape, DrivingControls::kRightTheTruckButton},
};

// Looked up on each event, so no pointer to a button is kept between scenes. The first active
// match wins; null when there is none.
Button* ActiveButtonNamed(Engine& engine, std::string_view name) {
  for (Button* b : engine.FindComponents<Button>()) {
    if (b->isActiveAndEnabled() && b->object().name() == name) return b;
  }
  return nullptr;
}

}  // namespace

std::span<const KeyBinding> KeyBindings() { return kKeyBindings; }

bool ApplyKey(Engine& engine, SDL_Scancode key, bool down, bool repeat) {
  bool any = false;
  for (const KeyBinding& b : kKeyBindings) {
    if (b.key != key) continue;
    // Set before the repeat test, so a repeated key is still reported as known although it changes
    // nothing.
    any = true;
    if (repeat) continue;
    switch (b.action) {
      case KeyAction::Press:
        if (down) engine.input().QueuePress(b.code);
        break;
      case KeyAction::Hold:
        // The release is queued too, otherwise the key would stay held; a Press row ignores it.
        engine.input().QueueHold(b.code, down);
        break;
      case KeyAction::Button:
        if (Button* button = ActiveButtonNamed(engine, b.button)) {
          if (down) button->PointerDown();
          else button->PointerUp();
        }
        break;
    }
  }
  return any;
}

}  // namespace gy::desktop
