// Painter: the 2D pass's rectangles in drawable pixels (y down), for the UI, the toasts and the
// simulated ads. Begin() sets it up for a frame; every call after it only appends a quad to one
// vertex list, and the list goes to the GPU in one draw call whenever the texture or the clip
// rectangle changes, and at End(), so a screen of widgets costs a few draw calls, not one each.
//
// All quads share one vertex format (position, uv, colour, and the rounded box the fragment
// shader measures against) and one shader that has four kinds: a flat fill, a texture tinted by
// the colour, a box with rounded corners (smoothed over a pixel), and a box's soft shadow.
#pragma once

#include <string>
#include <vector>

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
  // Draws the quads queued so far (before a texture they sample changes).
  void Flush();
  void SetClip(const Rect& clip);
  void ClearClip();

  void Fill(const Rect& r, const Color& c);
  // Draws `tex` over `r`, tinted by `c`; `uv` picks the part of the texture (0..1 each way).
  void Textured(const Rect& r, const GlTexture& tex, const Color& c, const Rect& uv = {0, 0, 1, 1});
  // The same with a texture known only by its GL name (the UI atlas's page).
  void Textured(const Rect& r, unsigned textureId, const Color& c, const Rect& uv);
  // A frame `thickness` pixels wide just inside `r`.
  void Outline(const Rect& r, float thickness, const Color& c);
  // `r` with corners rounded by `radius` pixels, its edges smoothed over a pixel.
  void RoundedFill(const Rect& r, float radius, const Color& c);
  // A soft shadow of the rounded box `r`: `c` inside it, fading to nothing over `blur` pixels
  // each side of its edge.
  void Shadow(const Rect& r, float radius, float blur, const Color& c);

  // Draw calls sent since Begin (how well this frame batched).
  int drawCalls() const { return draw_calls_; }

  struct Vertex {
    float x, y, u, v;
    float localX, localY;   // pixels from the box's centre
    float halfW, halfH;     // the box's half size
    float radius, soft, kind;
    float r, g, b, a;
  };

 private:
  enum Kind { kFlat = 0, kTextured = 1, kRounded = 2, kShadow = 3 };
  void Quad(const Rect& quad, const Rect& box, const Color& c, const Rect& uv, Kind kind, float radius, float soft);
  GlProgram program_;
  unsigned vao_ = 0, vbo_ = 0;
  std::size_t vbo_capacity_ = 0;
  std::vector<Vertex> vertices_;
  unsigned texture_ = 0;  // the texture the pending quads sample (0: none yet)
  bool drawing_ = false;
  int width_ = 1, height_ = 1;
  int draw_calls_ = 0;
};

// Colour arithmetic for looks (hover, pressed, disabled).
Color Scaled(const Color& c, float factor);
Color WithAlpha(const Color& c, float alpha);

}  // namespace gy::desktop
