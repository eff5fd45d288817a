#include "platform/desktop/window.h"
#include "platform/desktop/gl_api.h"

#include "platform/desktop/sanitizer_support.h"
#include "platform/desktop/surface_size.h"

#include <SDL.h>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <cmath>

namespace gy::desktop {

Rect Letterbox(float width, float height, float aspect) {
  // An area or aspect of zero would lead to a division by zero or an inverted rectangle, so the
  // area itself is returned, with negatives raised to 0.
  if (width <= 0 || height <= 0 || aspect <= 0) return {0, 0, std::max(width, 0.0f), std::max(height, 0.0f)};
  float w = width, h = width / aspect;
  // Full width is tried first. For 2560×1080 at 16:9 that needs a height of 1440, so height
  // decides instead: 1920×1080 at x 320.
  if (h > height) {
    h = height;
    w = height * aspect;
  }
  // Whole pixels, so the game area's edges do not blur.
  w = std::floor(w);
  h = std::floor(h);
  return {std::floor((width - w) / 2), std::floor((height - h) / 2), w, h};
}

namespace {

// How many passes a window manager gets to make the window full-screen (a few frames at
// 60 a second) before the window covers the display itself.
constexpr int kFullscreenWaitPasses = 20;

}  // namespace

Window::~Window() {
  if (context_ != nullptr) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

#if defined(__EMSCRIPTEN__)
namespace {
// What draws the page's WebGL2, asked of a throwaway context before the game's is made: the
// game's renderer string names only the browser.
EM_JS(char*, gy_page_webgl_renderer, (), {
  var gl = document.createElement("canvas").getContext("webgl2");
  var info = gl ? gl.getExtension("WEBGL_debug_renderer_info") : null;
  var text = info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : "";
  var lose = gl ? gl.getExtension("WEBGL_lose_context") : null;
  if (lose) lose.loseContext();
  var size = lengthBytesUTF8(text) + 1;
  var at = _malloc(size);
  stringToUTF8(text, at, size);
  return at;
});
}  // namespace
#endif

bool IsSoftwareRenderer(std::string_view renderer) {
  for (std::string_view name : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"}) {
    if (renderer.find(name) != std::string_view::npos) return true;
  }
  return false;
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
  // Edges smoothed by multisampling where the driver offers it; without, a plain context.
  int samples = options.multisamples < 0 ? 4 : options.multisamples > 1 ? options.multisamples : 0;
#if defined(__EMSCRIPTEN__)
  {
    char* page = gy_page_webgl_renderer();
    renderer_ = page != nullptr ? page : "";
    std::free(page);
    if (options.multisamples < 0 && IsSoftwareRenderer(renderer_)) samples = 0;
  }
#endif
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             std::max(options.width, 64), std::max(options.height, 64), flags);
  if (window_ == nullptr) {
    if (error) *error = std::string("the window could not be created: ") + SDL_GetError();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (context_ == nullptr && samples > 0) {
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    context_ = SDL_GL_CreateContext(window_);
  }
  if (context_ == nullptr) {
    if (error) *error = std::string(kGlEs ? "no WebGL2 context: " : "no OpenGL 3.3 core context: ") + SDL_GetError();
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
  }
  SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
  ForgetBoundFramebuffer();
  // A software rasteriser pays for every sample (some 60 % more CPU a frame on llvmpipe at
  // 4x): unless asked for, it draws without, in a window opened again plain.
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
#if !defined(__EMSCRIPTEN__)
  renderer_ = renderer != nullptr ? renderer : "";
#endif
  if (options.multisamples < 0 && samples > 0 && renderer != nullptr && IsSoftwareRenderer(renderer)) {
    // The driver's libraries stay loaded, so what they keep is still known as theirs.
    PinGraphicsDriverLibraries();
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    WindowOptions plain = options;
    plain.multisamples = 0;
    return Open(plain, error);
  }
  // Vsync where the driver offers it; the offscreen driver has none and runs free.
  if (options.vsync) SDL_GL_SetSwapInterval(1);
  else SDL_GL_SetSwapInterval(0);
  fullscreen_ = options.fullscreen;
  Sync();
  if (fullscreen_) {
    // Started full-screen: the same wait for a window manager as F11's, and F11 goes back
    // to a window of the size asked for.
    SDL_GetWindowPosition(window_, &windowed_x_, &windowed_y_);
    windowed_w_ = std::max(options.width, 64);
    windowed_h_ = std::max(options.height, 64);
    fullscreen_wait_ = kFullscreenWaitPasses;
  }
  return true;
}

void Window::ToggleFullscreen() {
  if (window_ == nullptr) return;
  fullscreen_ = !fullscreen_;
  if (fullscreen_) {
    // Kept in window coordinates, from the surface's own size: SDL's may be stale.
    SDL_GetWindowPosition(window_, &windowed_x_, &windowed_y_);
    const Vector2 perPoint = PixelsPerPoint();
    windowed_w_ = static_cast<int>(std::lround(static_cast<float>(width_) / perPoint.x));
    windowed_h_ = static_cast<int>(std::lround(static_cast<float>(height_) / perPoint.y));
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    fullscreen_wait_ = kFullscreenWaitPasses;
  } else {
    fullscreen_wait_ = 0;
    if (covering_) {
      covering_ = false;
      SDL_SetWindowBordered(window_, SDL_TRUE);
    } else {
      SDL_SetWindowFullscreen(window_, 0);
    }
    // SDL may still believe in the full-screen size it asked for: the window is put back
    // as it was.
    if (windowed_w_ > 0 && windowed_h_ > 0) {
      SDL_SetWindowSize(window_, windowed_w_, windowed_h_);
      SDL_SetWindowPosition(window_, windowed_x_, windowed_y_);
    }
  }
}

void Window::Sync() {
  if (window_ == nullptr) {
    width_ = height_ = 0;
    return;
  }
  int w = 0, h = 0;
  if (!CurrentSurfaceSize(&w, &h)) SDL_GL_GetDrawableSize(window_, &w, &h);
  width_ = w;
  height_ = h;
  if (fullscreen_wait_ > 0 && --fullscreen_wait_ == 0) {
    // No window manager answered: SDL thinks the window full-screen, the surface kept its
    // size. A borderless window over the whole display does what was asked.
    SDL_Rect display;
    const int index = SDL_GetWindowDisplayIndex(window_);
    if (index >= 0 && SDL_GetDisplayBounds(index, &display) == 0 && (w < display.w || h < display.h)) {
      SDL_SetWindowFullscreen(window_, 0);
      SDL_SetWindowBordered(window_, SDL_FALSE);
      SDL_SetWindowPosition(window_, display.x, display.y);
      SDL_SetWindowSize(window_, display.w, display.h);
      covering_ = true;
    }
  }
}

void Window::Swap() {
  if (window_ != nullptr) SDL_GL_SwapWindow(window_);
}

int Window::refreshRate() const {
  if (window_ == nullptr) return 0;
  const int display = SDL_GetWindowDisplayIndex(window_);
  SDL_DisplayMode mode;
  // `mode` is filled only when the call succeeds, so it is not read otherwise.
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return std::max(mode.refresh_rate, 0);
}

int Window::drawableWidth() const { return width_; }
int Window::drawableHeight() const { return height_; }

Rect Window::GameArea() const { return {0, 0, static_cast<float>(width_), static_cast<float>(height_)}; }

Vector2 Window::PixelsPerPoint() const {
  // SDL's own two sizes give the pixels per window coordinate of a high-DPI screen even
  // while its idea of the size is stale.
  int ww = 0, wh = 0, dw = 0, dh = 0;
  if (window_ != nullptr) {
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
  }
  return {ww > 0 && dw > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f,
          wh > 0 && dh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1.0f};
}

Vector2 Window::PointerToDrawable(int windowX, int windowY) const {
  // Mouse positions are in the window's real coordinates.
  const Vector2 perPoint = PixelsPerPoint();
  return {static_cast<float>(windowX) * perPoint.x, static_cast<float>(windowY) * perPoint.y};
}

}  // namespace gy::desktop
