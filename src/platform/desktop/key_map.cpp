/*
 * Translates SDL scancodes into the engine's key codes through one constant table. ApplyKey scans
 * it for every key event and queues a press or a hold change on the engine's input. Keys are
 * matched by scancode, so by position on the keyboard rather than by the letter printed there.
 */
#include "platform/desktop/key_map.h"

#include <array>

#include "platform/core/engine.h"

namespace gy::desktop {

namespace {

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
    // Walking the buttons with the focus ring (ui/focus_navigator.h); Enter presses.
    KeyBinding{SDL_SCANCODE_TAB, KeyAction::Hold, KeyCode::Tab},
    // The keys of on-screen buttons (Button::keys, ui/button_keys.h): the mission's action
    // button, pause, the crane's arm, righting the truck.
    KeyBinding{SDL_SCANCODE_E, KeyAction::Hold, KeyCode::E},
    KeyBinding{SDL_SCANCODE_P, KeyAction::Hold, KeyCode::P},
    KeyBinding{SDL_SCANCODE_R, KeyAction::Hold, KeyCode::R},
    KeyBinding{SDL_SCANCODE_F, KeyAction::Hold, KeyCode::F},
};

}  // namespace

std::span<const KeyBinding> KeyBindings() { return kKeyBindings; }

bool ApplyKey(Engine& engine, SDL_Scancode key, bool down, bool repeat) {
  bool any = false;
  for (const KeyBinding& b : kKeyBindings) {
    if (b.key != key) continue;
    // Set before the repeat test, so a repeat of a bound key still returns true although it queues
    // nothing.
    any = true;
    if (repeat) continue;
    switch (b.action) {
      case KeyAction::Press:
        // Only the down stroke counts: pressing and releasing Escape queues one press.
        if (down) engine.input().QueuePress(b.code);
        break;
      case KeyAction::Hold:
        // Both edges are passed on: W going down queues true, and its release queues false to end
        // the hold.
        engine.input().QueueHold(b.code, down);
        break;
    }
  }
  return any;
}

}  // namespace gy::desktop
