// The GL the client draws with. The renderer keeps to what OpenGL 3.3 core and OpenGL ES 3.0
// (WebGL2) share, so one code path serves the window and the browser; they differ only in the
// context asked for, the entry points' header and the first lines of each shader.
#pragma once

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace gy::desktop {

#if defined(__EMSCRIPTEN__)
inline constexpr bool kGlEs = true;
// GLSL ES has no default float precision in fragment shaders; high precision is WebGL2's floor.
inline constexpr const char* kShaderPreamble = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
inline constexpr const char* kOverlayShaderVersion = "#version 300 es";
#else
inline constexpr bool kGlEs = false;
inline constexpr const char* kShaderPreamble = "#version 330 core\n";
inline constexpr const char* kOverlayShaderVersion = "#version 330";
#endif

// The framebuffer drawn into, bound through BindFramebuffer and known from the client's own
// note: the browser answers a query of GL's state (glGetIntegerv) only once the GPU process
// has done everything it was given, a stall of the page's thread on every frame.
inline unsigned g_bound_framebuffer = 0;
inline void BindFramebuffer(unsigned fbo) {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  g_bound_framebuffer = fbo;
}
inline unsigned BoundFramebuffer() { return g_bound_framebuffer; }
// A new context starts with its window's own framebuffer bound.
inline void ForgetBoundFramebuffer() { g_bound_framebuffer = 0; }

}  // namespace gy::desktop
