#include "platform/desktop/surface_size.h"

#if defined(__EMSCRIPTEN__)

namespace gy::desktop {

// The browser's canvas is the surface, and SDL sets its size itself: SDL's answer is right.
bool CurrentSurfaceSize(int*, int*) { return false; }

}  // namespace gy::desktop

#else

#include <SDL.h>
#include <epoxy/egl.h>
#include <epoxy/glx.h>

#include <cstring>

namespace gy::desktop {

bool CurrentSurfaceSize(int* width, int* height) {
  // An EGL context (the offscreen driver, GLES contexts) answers for its surface; a GLX one
  // only exists under X11. Each library is asked only when it is the one in use, so neither
  // is loaded on a machine that lacks it.
  if (epoxy_has_egl() && eglGetCurrentContext() != EGL_NO_CONTEXT) {
    const EGLDisplay display = eglGetCurrentDisplay();
    const EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    EGLint w = 0, h = 0;
    if (surface == EGL_NO_SURFACE || eglQuerySurface(display, surface, EGL_WIDTH, &w) != EGL_TRUE ||
        eglQuerySurface(display, surface, EGL_HEIGHT, &h) != EGL_TRUE || w <= 0 || h <= 0) {
      return false;
    }
    *width = w;
    *height = h;
    return true;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "x11") != 0) return false;
  Display* display = glXGetCurrentDisplay();
  const GLXDrawable drawable = glXGetCurrentDrawable();
  if (display == nullptr || drawable == 0) return false;
  unsigned w = 0, h = 0;
  glXQueryDrawable(display, drawable, GLX_WIDTH, &w);
  glXQueryDrawable(display, drawable, GLX_HEIGHT, &h);
  if (w == 0 || h == 0) return false;
  *width = static_cast<int>(w);
  *height = static_cast<int>(h);
  return true;
}

}  // namespace gy::desktop

#endif
