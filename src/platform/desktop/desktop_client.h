// The desktop client: a window that draws whatever the core holds and feeds it the player's
// input. It never holds game state of its own.
//
// One pass of the loop (DesktopClient::Step):
//   0. size     the drawable's size, read from the GL surface (window.h); the canvases'
//               sizes for the window's shape (ui/canvas_layout.h), after the events
//   1. events   window, keyboard through the key map (Escape is the device back key), gamepads
//               through the pad map (plugged in and out at any time), mouse
//               on the canvases (buttons, sliders, scrollbars), F1 overlay, F11 fullscreen,
//               F12 screenshot into the data directory
//   2. frame    Engine::Frame with the real time since the last pass, capped at 0.1 s (the
//               core's time scale and frame caps stay the core's)
//   3. sound    the audio sources, through SDL2_mixer
//   4. draw     3D from MainCamera(), the canvases over it with the focus ring, toasts, the
//               overlay; then swap
// RunDesktop runs passes until the window closes or the game quits, and serves the command
// line's --script (one command per pass), --screenshot FILE --after SECONDS and
// --bench-frames N. With SDL_VIDEODRIVER=offscreen all of it runs without a display. Where no
// vsync holds the loop back, it sleeps between passes to --max-fps (see frame_pacer.h).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/canvas_layout.h"

#include "platform/base/math.h"

namespace gy {
class Engine;
}

namespace gy::desktop {
struct FramePixels;
class SceneRenderer;
}

namespace gy {

struct DesktopOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  std::string screenshotFile;    // written after `screenshotAfter` seconds, then the program ends
  double screenshotAfter = 0;    // seconds of real time
  int benchFrames = 0;           // > 0: measure this many frames (after the script), report, end
  int scriptFd = -1;             // automation commands, one per pass (an open file or standard input)
  bool vsync = true;
  // The 3D view's resolution against the window's, each way (0: 1 on a GPU, less on a
  // software rasteriser; see view_target.h); the 2D pass is always at the window's.
  float renderScale = 0;
  int multisamples = -1;         // the window's antialiasing, samples per pixel (0 or 1: none; -1: 4 on a GPU, none on a software rasteriser)
  // Frames a second at most where vsync does not pace the loop; 0: no cap; below 0: the
  // default, 60, or no cap for --bench-frames (which measures what a frame costs).
  int maxFps = -1;
  int framesPerSecondCap() const { return maxFps >= 0 ? maxFps : benchFrames > 0 ? 0 : 60; }
};

using CommandHandler = std::function<std::string(const std::string&)>;
// The reply to a script line refused before it reached a command (too long), given why.
using RefusalHandler = std::function<std::string(const std::string&)>;

class DesktopClient {
 public:
  DesktopClient(Engine& engine, DesktopOptions options);
  ~DesktopClient();
  DesktopClient(const DesktopClient&) = delete;
  DesktopClient& operator=(const DesktopClient&) = delete;

  // Opens the window, GL, fonts, sound (silent when there is no device) and the overlay.
  bool Open(std::string* error);
  // One pass of the loop with this frame time; false once the window closed or the game quit.
  bool Step(float dt);
  // Runs passes at real time until the end; returns the program's exit code.
  int Run(const CommandHandler& commandHandler, const RefusalHandler& refuse = {});

  // Draws the core's current state again and reads it back (no engine frame, no swap).
  desktop::FramePixels Capture();
  // The 3D pass, for what its latest picture drew (tests, the overlay).
  const desktop::SceneRenderer& sceneRenderer() const;
  // The 3D view's scale in effect (view_target.h), and whether the latest Draw showed the
  // picture of an unchanged view again instead of drawing it.
  float renderScale() const;
  bool lastViewReused() const;
  // Draw calls of the latest Draw's 2D pass (the canvases, ads, toasts and banners over the
  // 3D view): how well the screen's widgets, texts and icons batched.
  int uiDrawCalls() const;
  // Capture, written as PNG; false with `error` set when it cannot be written.
  bool SaveScreenshot(const std::string& path, std::string* error);
  // Where a point of the drawable lies in window coordinates (mouse events use these).
  Vector2 DrawableToWindow(Vector2 drawable) const;
  int drawableWidth() const;
  int drawableHeight() const;
  // The canvases as laid out now, in drawable pixels: clear of the banners on screen.
  std::vector<UiWidget> Layout() const;
  // The device's back key from outside the keyboard (the browser page's back button): it
  // reaches the game in the next pass, as Escape does.
  void PressBack();
  // Queues a press of F11 (full screen, or back), handled by the next pass as a player's.
  void PressFullscreenKey();
  bool overlayVisible() const;
  void SetOverlayVisible(bool visible);

 private:
  struct Parts;
  void HandleEvents();
  void Draw(float frameMs);
  // A ring round the button the focus is on (ui/focus_navigator.h), over the canvases.
  void DrawFocusRing(const std::vector<UiWidget>& layout);
  // F12: the window's picture into the data directory (in the browser, a download), said in
  // a toast.
  void TakeScreenshot();
  void PushKeyPress(int scancode, int keycode);

  Engine& engine_;
  DesktopOptions options_;
  std::unique_ptr<Parts> parts_;
  bool opened_ = false;
  bool quit_ = false;
  bool vsync_in_effect_ = false;
  float last_frame_ms_ = 0;
};

// The client's entry point for the program: opens the client and runs it. With no display it
// prints how to run headless or offscreen and returns 2; when the window cannot open, 1.
int RunDesktop(Engine& engine, const DesktopOptions& options, CommandHandler commandHandler);
// The same for a client the program made itself (to give its commands the client); `opened`
// runs once the window is open, before the first pass.
int RunDesktop(DesktopClient& client, const CommandHandler& commandHandler, const RefusalHandler& refuse = {},
               const std::function<void()>& opened = {});

}  // namespace gy
