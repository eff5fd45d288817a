/*
 * Decides from three environment values whether a window can be tried, and supplies the text to
 * show otherwise. The overload without arguments only reads the environment and hands the values
 * to the other, which decides from its arguments alone.
 */
#include "platform/desktop/display_check.h"

#include <cstdlib>

namespace gy::desktop {

namespace {
// An empty value counts as unset, so DISPLAY= leads to the message just as a missing DISPLAY does.
bool Set(const char* v) { return v != nullptr && *v != '\0'; }
}  // namespace

std::string NoDisplayHelp() {
  return "  play without a window:            gearyard --headless [--script FILE]\n"
         "  draw offscreen and save a picture: SDL_VIDEODRIVER=offscreen gearyard --screenshot shot.png --after 5\n"
         "  or give it a virtual display:      xvfb-run -a gearyard\n";
}

std::optional<std::string> MissingDisplayMessage(const char* driver, const char* display, const char* wayland) {
  // A chosen video driver (offscreen, kmsdrm, ...) needs no display server.
  if (Set(driver) || Set(display) || Set(wayland)) return std::nullopt;
  return "gearyard: there is no display to open the game window on (DISPLAY and WAYLAND_DISPLAY are not set).\n" +
         NoDisplayHelp();
}

std::optional<std::string> MissingDisplayMessage() {
  return MissingDisplayMessage(std::getenv("SDL_VIDEODRIVER"), std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
}

}  // namespace gy::desktop
