// PadMap: SDL's game-controller layer as the game's pad (core/input.h). The window's pad and
// the browser's Gamepad API (which Emscripten's SDL serves through the same calls) come in as
// the same events. One pad plays at a time: the first one found, or the next one plugged in;
// pulled out, what it held is let go and the next connected pad takes over, with no restart.
// Buttons and axes go through one table each, by SDL's standard layout.
#pragma once

#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <optional>

#include "platform/core/input.h"

namespace gy {
class Engine;
}

namespace gy::desktop {

std::optional<KeyCode> PadKey(SDL_GameControllerButton button);
std::optional<PadAxis> PadAxisOf(SDL_GameControllerAxis axis);
// SDL's axis reading as the game's: sticks −1..1 with y up, triggers 0..1.
float PadAxisValue(PadAxis axis, Sint16 raw);

class PadSlot {
 public:
  explicit PadSlot(Engine& engine) : engine_(engine) {}
  ~PadSlot();
  PadSlot(const PadSlot&) = delete;
  PadSlot& operator=(const PadSlot&) = delete;

  // Starts SDL's game-controller layer and takes a pad already plugged in. Without the layer
  // the game goes on with keys and pointer (a warning in the log).
  void Open();
  // Feeds a controller event to the engine; false when the event is not a pad's.
  bool Handle(const SDL_Event& e);
  // The window lost its focus: nothing stays held.
  void Release();
  bool connected() const { return pad_ != nullptr; }

 private:
  void Take(int deviceIndex);
  void Close();

  Engine& engine_;
  bool started_ = false;
  SDL_GameController* pad_ = nullptr;
  SDL_JoystickID id_ = -1;
};

}  // namespace gy::desktop
