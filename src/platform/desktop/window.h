// Window: the SDL2 window with its OpenGL 3.3 core context, and the letterboxed game area.
//
// The game is laid out at 16:9 (the canvases' 1280×720 reference); the window may have any
// shape, so the game area is the largest 16:9 rectangle centred in it and the rest is black.
// Sizes are in drawable pixels (which differ from window coordinates on high-DPI screens);
// PointerToDrawable converts mouse positions.
#pragma once

#include <string>

#include "platform/core/math.h"
#include "platform/ui/rect_transform.h"

struct SDL_Window;

namespace gy::desktop {

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  std::string title = "Gearyard";
};

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Opens the window and its GL context; false with `error` set when either fails.
  bool Open(const WindowOptions& options, std::string* error);
  bool isOpen() const { return window_ != nullptr; }
  SDL_Window* handle() const { return window_; }
  void* glContext() const { return context_; }

  void ToggleFullscreen();
  bool fullscreen() const { return fullscreen_; }
  void Swap();
  // The refresh rate of the display the window is on, in Hz; 0 when the driver does not say.
  int refreshRate() const;

  int drawableWidth() const;
  int drawableHeight() const;
  // The 16:9 game area in drawable pixels, y down from the top.
  Rect GameArea() const;
  Vector2 PointerToDrawable(int windowX, int windowY) const;

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool fullscreen_ = false;
};

// The largest rectangle of aspect `aspect` centred in a `width` × `height` area.
Rect Letterbox(float width, float height, float aspect);

}  // namespace gy::desktop
