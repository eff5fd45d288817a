// The driver's commands that need a drawn window (the desktop's, or the browser page's canvas):
//
//   shot FILE          the window's picture as PNG
//   fullscreen         presses F11 (full screen, or back), as a player would
//   where NAME_OR_PATH where a widget lies on the window, in the window's own coordinates
//                      (the mouse's: a browser's CSS pixels), so a script can press it with
//                      a real pointer rather than through the driver
#pragma once

namespace gy {

class AutomationDriver;
class DesktopClient;
class Engine;

void AddClientCommands(AutomationDriver& driver, Engine& engine, DesktopClient& client);

}  // namespace gy
