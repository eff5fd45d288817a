// Painter: the 2D pass's rectangles in drawable pixels (y down), for the UI, the toasts and the
// simulated ads. Begin() sets it up for a frame; the calls after it only queue quads, and
// End() (or Flush) draws them, a batch per draw call, so a screen of widgets costs a few draw
// calls, not one each.
//
// All quads share one vertex format: position, uv, colour, and the box the shape shader
// measures against (its half size, corner radius and soft edge). Three programs draw them: the
// flat program (a colour), the shape program (rounded boxes smoothed over a pixel, soft
// shadows: one signed distance) and the texture program (a texture tinted by the colour). On a
// software rasteriser every pixel runs its program, so each quad takes the cheapest that
// draws it: a rounded box is a flat middle and a shaped rim, a shadow only its soft ring.
//
// A batch is a run of quads of one program, texture and clip. A new quad joins the latest
// batch of its kind unless a quad queued after that batch overlaps it, so drawing stays in the
// order of the calls wherever it can be seen: a button's face, then its label, then the next
// button's face join the face batch and the label batch, not one batch each.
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
  // Draws the quads queued so far (before a texture they sample changes its pixels).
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
  // A frame `thickness` wide just inside the rounded box `r`, its inner edge rounded too.
  void RoundedBorder(const Rect& r, float radius, float thickness, const Color& c);
  // The soft shadow of an opaque rounded box `r`: `c` at its edge's inside, fading to nothing
  // `blur` pixels each side of the edge. Its middle, under the box, is left out.
  void Shadow(const Rect& r, float radius, float blur, const Color& c);

  // Draw calls sent since Begin (how well this frame batched).
  int drawCalls() const { return draw_calls_; }

 private:
  struct Vertex {
    float x, y, u, v;
    float localX, localY;   // pixels from the box's centre
    float halfW, halfH;     // the box's half size
    float radius, soft;     // corner radius; half the width of the soft edge
    float border;           // > 0: only a frame this wide inside the box's edge
    float r, g, b, a;
  };
  enum class Program { kFlat, kShape, kTexture };
  struct Batch {
    Program program = Program::kFlat;
    unsigned texture = 0;  // the texture program's
    bool clipped = false;
    Rect clip;
    std::vector<Vertex> vertices;
    std::vector<Rect> bounds;  // of each quad, to tell what a later quad covers
  };
  void Quad(const Rect& quad, const Rect& box, const Color& c, const Rect& uv, Program program, unsigned texture,
            float radius, float soft, float border = 0);
  // The parts of `quad` outside `inner` (up to four strips), shaped as the box `box`.
  void Rim(const Rect& quad, const Rect& inner, const Rect& box, const Color& c, float radius, float soft,
           float border = 0);
  Batch& BatchFor(Program program, unsigned texture, const Rect& bounds);
  void Scissor(const Rect& r) const;
  GlProgram flat_, shapes_, textured_;
  unsigned vao_ = 0, vbo_ = 0;
  std::size_t vbo_capacity_ = 0;
  std::vector<Batch> batches_;
  std::vector<Vertex> upload_;
  bool clipped_ = false;
  Rect clip_;
  bool drawing_ = false;
  int width_ = 1, height_ = 1;
  int draw_calls_ = 0;
};

// Colour arithmetic for looks (hover, pressed, disabled).
Color Scaled(const Color& c, float factor);
Color WithAlpha(const Color& c, float alpha);

}  // namespace gy::desktop
