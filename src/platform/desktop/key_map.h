// KeyMap: what the keyboard means to the game, as one table. An entry maps a key to an engine
// KeyCode, pressed once (like the device back key) or held while the key is down (walking,
// driving, and the keys of on-screen buttons, which a canvas's ButtonKeys hands to the
// buttons that list them: ui/button_keys.h). A scene whose buttons take a new key adds
// its entry here; the client needs no other change.
#pragma once

#include <SDL_scancode.h>

#include <span>

#include "platform/core/input.h"

namespace gy {
class Engine;
}

namespace gy::desktop {

enum class KeyAction {
  Press,  // one press per key stroke (key repeat ignored)
  Hold    // held while the key is down
};

struct KeyBinding {
  SDL_Scancode key;
  KeyAction action;
  KeyCode code = KeyCode::Escape;
};

std::span<const KeyBinding> KeyBindings();

// Feeds one key event to the engine through the table; false when the key means nothing.
bool ApplyKey(Engine& engine, SDL_Scancode key, bool down, bool repeat);

}  // namespace gy::desktop
