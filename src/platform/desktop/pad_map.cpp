/*
 * Translates SDL's game-controller events into the engine's key codes and axes, and keeps at most
 * one pad open at a time. Open starts SDL's controller layer and takes the first usable pad. After
 * that Handle takes each event, passes on the input of the open pad and looks for a replacement
 * when that pad is unplugged.
 */
#include "platform/desktop/pad_map.h"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <utility>

#include "platform/core/engine.h"

namespace gy::desktop {

namespace {

// A button that is not listed here has no key code, and Handle drops its events.
constexpr std::pair<SDL_GameControllerButton, KeyCode> kButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, KeyCode::PadA},
    {SDL_CONTROLLER_BUTTON_B, KeyCode::PadB},
    {SDL_CONTROLLER_BUTTON_X, KeyCode::PadX},
    {SDL_CONTROLLER_BUTTON_Y, KeyCode::PadY},
    {SDL_CONTROLLER_BUTTON_BACK, KeyCode::PadBack},
    {SDL_CONTROLLER_BUTTON_START, KeyCode::PadStart},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, KeyCode::PadLeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, KeyCode::PadRightShoulder},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, KeyCode::PadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, KeyCode::PadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KeyCode::PadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KeyCode::PadRight},
};

constexpr std::pair<SDL_GameControllerAxis, PadAxis> kAxes[] = {
    {SDL_CONTROLLER_AXIS_LEFTX, PadAxis::LeftX},
    {SDL_CONTROLLER_AXIS_LEFTY, PadAxis::LeftY},
    {SDL_CONTROLLER_AXIS_RIGHTX, PadAxis::RightX},
    {SDL_CONTROLLER_AXIS_RIGHTY, PadAxis::RightY},
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, PadAxis::LeftTrigger},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, PadAxis::RightTrigger},
};

std::string PadName(SDL_GameController* pad) {
  const char* name = SDL_GameControllerName(pad);
  // SDL may return null for the name, and a std::string must not be built from null.
  return name != nullptr ? name : "unnamed pad";
}

}  // namespace

std::optional<KeyCode> PadKey(SDL_GameControllerButton button) {
  for (auto [b, k] : kButtons) {
    if (b == button) return k;
  }
  return std::nullopt;
}

std::optional<PadAxis> PadAxisOf(SDL_GameControllerAxis axis) {
  for (auto [a, p] : kAxes) {
    if (a == axis) return p;
  }
  return std::nullopt;
}

// Raw -32768 would come out just below -1 and is held there. A stick pushed up reports a negative
// y, so raw -32767 becomes +1.
float PadAxisValue(PadAxis axis, Sint16 raw) {
  // SDL's range is −32768..32767, its y grows towards the player.
  const float v = std::max(-1.0f, static_cast<float>(raw) / 32767.0f);
  return axis == PadAxis::LeftY || axis == PadAxis::RightY ? -v : v;
}

PadSlot::~PadSlot() {
  Close();
  // Only a successful start is undone, and only after the pad is closed, since it belongs to that
  // layer.
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void PadSlot::Open() {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    engine_.log().Warning(std::string("no gamepads: the game-controller layer did not start: ") + SDL_GetError());
    return;
  }
  started_ = true;
  // Pads already plugged in also arrive as device-added events; taking one here just means
  // the first frame already has it.
  for (int i = 0; i < SDL_NumJoysticks() && pad_ == nullptr; ++i) Take(i);
}

void PadSlot::Take(int deviceIndex) {
  // Keeps the pad already open, so a device reported twice does no harm.
  if (pad_ != nullptr || !SDL_IsGameController(deviceIndex)) return;
  pad_ = SDL_GameControllerOpen(deviceIndex);
  if (pad_ == nullptr) {
    engine_.log().Warning(std::string("a gamepad could not be opened: ") + SDL_GetError());
    return;
  }
  // Later events name the pad by this instance id, not by the device index used to open it.
  id_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_));
  engine_.log().Info("gamepad connected: " + PadName(pad_));
}

void PadSlot::Close() {
  if (pad_ == nullptr) return;
  SDL_GameControllerClose(pad_);
  pad_ = nullptr;
  id_ = -1;
}

void PadSlot::Release() { engine_.input().PadRemoved(); }

bool PadSlot::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      if (started_) Take(e.cdevice.which);  // `which` is a device index here
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (pad_ != nullptr && e.cdevice.which == id_) {
        // The name is read before Close, which frees the pad.
        engine_.log().Info("gamepad disconnected: " + PadName(pad_));
        Close();
        Release();
        // Another pad that was plugged in all along can take over at once.
        for (int i = 0; i < SDL_NumJoysticks() && pad_ == nullptr; ++i) Take(i);
      }
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (e.cbutton.which != id_) return true;  // another pad plugged in meanwhile waits its turn
      if (auto k = PadKey(static_cast<SDL_GameControllerButton>(e.cbutton.button))) {
        engine_.input().QueuePadButton(*k, e.type == SDL_CONTROLLERBUTTONDOWN);
      }
      return true;
    case SDL_CONTROLLERAXISMOTION:
      if (e.caxis.which != id_) return true;
      if (auto a = PadAxisOf(static_cast<SDL_GameControllerAxis>(e.caxis.axis))) {
        engine_.input().SetPadAxis(*a, PadAxisValue(*a, e.caxis.value));
      }
      return true;
    default:
      return false;
  }
}

}  // namespace gy::desktop
