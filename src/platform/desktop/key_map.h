// KeyMap: what the keyboard means to the game, as one table. An entry maps a key either to
// an engine KeyCode (pressed once, like the device back key, or held while the key is down,
// like walking and driving) or to an on-screen hold button named by its object, which gets
// PointerDown/PointerUp as if a finger held it. Scenes with on-screen controls only add
// entries to kKeyBindings; the client needs no other change.
#pragma once

#include <SDL_scancode.h>

#include <optional>
#include <span>
#include <string_view>

#include "platform/core/input.h"

namespace gy {
class Engine;
}

namespace gy::desktop {

enum class KeyAction {
  Press,  // one press per key stroke (key repeat ignored)
  Hold,   // held while the key is down
  Button  // PointerDown / PointerUp on the active Button of the object named `button`
};

struct KeyBinding {
  SDL_Scancode key;
  KeyAction action;
  KeyCode code = KeyCode::Escape;
  std::string_view button = {};
};

std::span<const KeyBinding> KeyBindings();

// Feeds one key event to the engine through the table; false when the key means nothing.
bool ApplyKey(Engine& engine, SDL_Scancode key, bool down, bool repeat);

}  // namespace gy::desktop
