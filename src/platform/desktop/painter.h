// Painter: flat and textured rectangles in drawable pixels (y down), for the UI pass, the
// toasts and the simulated ads. Begin() sets it up for a frame; the clip rectangle limits
// what later calls draw.
#pragma once

#include <string>

#include "platform/desktop/gl_program.h"
#include "platform/base/math.h"
#include "platform/ui/rect_transform.h"

namespace gy::desktop {

class Painter {
 public:
  Painter() = default;
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;
  bool Init(std::string* error);

  void Begin(int drawableWidth, int drawableHeight);
  void End();
  void SetClip(const Rect& clip);
  void ClearClip();

  void Fill(const Rect& r, const Color& c);
  // Draws `tex` over `r`, tinted by `c`; `uv` picks the part of the texture (0..1 each way).
  void Textured(const Rect& r, const GlTexture& tex, const Color& c, const Rect& uv = {0, 0, 1, 1});
  // A frame `thickness` pixels wide just inside `r`.
  void Outline(const Rect& r, float thickness, const Color& c);

 private:
  void Quad(const Rect& r, const Color& c, const Rect& uv, bool textured);
  GlProgram program_;
  unsigned vao_ = 0, vbo_ = 0;
  int width_ = 1, height_ = 1;
};

// Colour arithmetic for looks (hover, pressed, disabled).
Color Scaled(const Color& c, float factor);
Color WithAlpha(const Color& c, float alpha);

}  // namespace gy::desktop
