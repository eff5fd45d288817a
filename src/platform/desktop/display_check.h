// Whether a window can open here, and what to tell the player when it cannot: with no
// display (no DISPLAY, no WAYLAND_DISPLAY, no SDL_VIDEODRIVER chosen) the program says how
// to run headless or offscreen instead of failing inside SDL.
#pragma once

#include <optional>
#include <string>

namespace gy::desktop {

// The lines that say how to play or take pictures without a display.
std::string NoDisplayHelp();
// The message for a machine without a display, or nullopt when a window may open. The
// arguments are the values of SDL_VIDEODRIVER, DISPLAY and WAYLAND_DISPLAY (null: unset).
std::optional<std::string> MissingDisplayMessage(const char* sdlVideoDriver, const char* display, const char* wayland);
// The same, read from this process's environment.
std::optional<std::string> MissingDisplayMessage();

}  // namespace gy::desktop
