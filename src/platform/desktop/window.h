// Window: the SDL2 window with its OpenGL 3.3 core context, and the game area.
//
// The game fills the window whatever its shape: the 3D view takes the window's aspect and
// the canvases lay themselves out for it (ui/canvas_layout.h). Sizes are in drawable pixels
// (which differ from window coordinates on high-DPI screens); PointerToDrawable converts
// mouse positions. The drawable's size is read once a pass, by Sync(), from the GL surface
// itself (surface_size.h), so a size change that SDL has not reported yet, or has reported
// wrongly, never cuts the picture.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/math.h"
#include "platform/ui/rect_transform.h"

struct SDL_Window;

namespace gy::desktop {

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  // Samples per pixel of the antialiasing (0 or 1: none); below 0, 4 where a GPU draws and
  // none on a software rasteriser.
  int multisamples = -1;
  std::string title = "Gearyard";
};

// Whether a GL_RENDERER string names a rasteriser that runs on the CPU.
bool IsSoftwareRenderer(std::string_view renderer);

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
  // What draws the window (GL_RENDERER; in the browser, the page's WebGL2 renderer, as the
  // context's own string names only the browser).
  const std::string& renderer() const { return renderer_; }

  // Full screen on the desktop's display, or back to the window it was. Where no window
  // manager carries the request out (a bare X server), the window covers the display
  // itself, without a border, once Sync() sees the surface keep its size.
  void ToggleFullscreen();
  bool fullscreen() const { return fullscreen_; }
  // Reads the drawable's size for this pass; called before each pass's events and drawing.
  void Sync();
  void Swap();
  // The refresh rate of the display the window is on, in Hz; 0 when the driver does not say.
  int refreshRate() const;

  int drawableWidth() const;
  int drawableHeight() const;
  // The game area in drawable pixels, y down from the top: the whole drawable.
  Rect GameArea() const;
  Vector2 PointerToDrawable(int windowX, int windowY) const;

  Vector2 PixelsPerPoint() const;  // drawable pixels per window coordinate

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool fullscreen_ = false;
  std::string renderer_;
  int width_ = 0, height_ = 0;  // the drawable, as Sync() last read it
  // Passes left to wait for a window manager to make the window full-screen.
  int fullscreen_wait_ = 0;
  bool covering_ = false;       // full screen by covering the display ourselves
  int windowed_x_ = 0, windowed_y_ = 0, windowed_w_ = 0, windowed_h_ = 0;
};

// The largest rectangle of aspect `aspect` centred in a `width` × `height` area.
Rect Letterbox(float width, float height, float aspect);

}  // namespace gy::desktop
