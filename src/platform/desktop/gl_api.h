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

}  // namespace gy::desktop
