#include "platform/desktop/window.h"
#include "platform/desktop/gl_api.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace gy::desktop {

Rect Letterbox(float width, float height, float aspect) {
  if (width <= 0 || height <= 0 || aspect <= 0) return {0, 0, std::max(width, 0.0f), std::max(height, 0.0f)};
  float w = width, h = width / aspect;
  if (h > height) {
    h = height;
    w = height * aspect;
  }
  // Whole pixels, so the game area's edges do not blur.
  w = std::floor(w);
  h = std::floor(h);
  return {std::floor((width - w) / 2), std::floor((height - h) / 2), w, h};
}

Window::~Window() {
  if (context_ != nullptr) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

bool Window::Open(const WindowOptions& options, std::string* error) {
  // OpenGL 3.3 core on the desktop, OpenGL ES 3.0 (WebGL2) in the browser: see gl_api.h.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGlEs ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kGlEs ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             std::max(options.width, 64), std::max(options.height, 64), flags);
  if (window_ == nullptr) {
    if (error) *error = std::string("the window could not be created: ") + SDL_GetError();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (context_ == nullptr) {
    if (error) *error = std::string(kGlEs ? "no WebGL2 context: " : "no OpenGL 3.3 core context: ") + SDL_GetError();
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
  }
  SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
  // Vsync where the driver offers it; the offscreen driver has none and runs free.
  if (options.vsync) SDL_GL_SetSwapInterval(1);
  else SDL_GL_SetSwapInterval(0);
  fullscreen_ = options.fullscreen;
  return true;
}

void Window::ToggleFullscreen() {
  if (window_ == nullptr) return;
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::Swap() {
  if (window_ != nullptr) SDL_GL_SwapWindow(window_);
}

int Window::refreshRate() const {
  if (window_ == nullptr) return 0;
  const int display = SDL_GetWindowDisplayIndex(window_);
  SDL_DisplayMode mode;
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return std::max(mode.refresh_rate, 0);
}

int Window::drawableWidth() const {
  int w = 0, h = 0;
  if (window_ != nullptr) SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int Window::drawableHeight() const {
  int w = 0, h = 0;
  if (window_ != nullptr) SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

Rect Window::GameArea() const {
  return Letterbox(static_cast<float>(drawableWidth()), static_cast<float>(drawableHeight()), 16.0f / 9.0f);
}

Vector2 Window::PointerToDrawable(int windowX, int windowY) const {
  int ww = 0, wh = 0;
  if (window_ != nullptr) SDL_GetWindowSize(window_, &ww, &wh);
  const float sx = ww > 0 ? static_cast<float>(drawableWidth()) / static_cast<float>(ww) : 1.0f;
  const float sy = wh > 0 ? static_cast<float>(drawableHeight()) / static_cast<float>(wh) : 1.0f;
  return {static_cast<float>(windowX) * sx, static_cast<float>(windowY) * sy};
}

}  // namespace gy::desktop
