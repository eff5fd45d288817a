/*
 * Every shape call here ends in Quad, which adds six vertices to a batch picked by BatchFor; Flush
 * then copies the batches into one vertex buffer in queue order and draws them one by one. Init
 * must have succeeded before the first Begin, and quads sent outside Begin and End are dropped.
 * The clip is shared state that is copied into a batch when the batch is made, so changing it
 * leaves queued quads alone. Texture pixels are read at the draw, not when the quad is queued.
 */
#include "platform/desktop/painter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/desktop/gl_api.h"

namespace gy::desktop {

namespace {

// Maps pixels with y down to clip space: on an 800 by 600 screen (0, 0) becomes (-1, 1) and (800,
// 600) becomes (1, -1). The locations must match the attribute table in Init.
const char* kVertex = R"(layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aBox;
layout(location = 4) in vec4 aColor;
layout(location = 5) in float aBorder;
uniform vec2 uScreen;
out vec2 vUv;
out vec2 vLocal;
out vec4 vBox;
out vec4 vColor;
out float vBorder;
void main() {
  vUv = aUv;
  vBorder = aBorder;
  vLocal = aLocal;
  vBox = aBox;
  vColor = aColor;
  gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// The rounded box's signed distance (negative inside), turned into coverage over the soft
// edge: half a pixel each side for a crisp box, the blur for a shadow. A square box's pixels
// lie at least half a pixel inside, so it stays exactly its colour. A frame is the box less
// the box `vBorder` further in.
const char* kShapeFragment = R"(in vec2 vLocal;
in vec4 vBox;
in vec4 vColor;
in float vBorder;
out vec4 fragColor;
float Coverage(float d) {
  float t = clamp((vBox.w - d) / (2.0 * vBox.w), 0.0, 1.0);
  return t * t * (3.0 - 2.0 * t);
}
void main() {
  vec2 q = abs(vLocal) - vBox.xy + vec2(vBox.z);
  float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vBox.z;
  float inner = vBorder > 0.0 ? Coverage(d + vBorder) : 0.0;
  fragColor = vec4(vColor.rgb, vColor.a * (Coverage(d) - inner));
}
)";

const char* kFlatFragment = R"(in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = vColor;
}
)";

const char* kTextureFragment = R"(in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
  fragColor = vColor * texture(uTex, vUv);
}
)";

// Enough for a busy screen in one upload; the buffer grows past it if it must.
constexpr std::size_t kInitialVertices = 6 * 1024;
// How many batches back a quad looks for one to join: enough for a screen's layers, and a
// bound on the overlap checks.
constexpr std::size_t kBatchesSearched = 8;
// Half the soft edge's width in pixels: coverage is 1 at half a pixel inside the edge and 0 at
// half a pixel outside. The shape shader divides by this value, so it can't be 0.
constexpr float kCrispEdge = 0.5f;

// The comparisons are strict, so rectangles that only share an edge don't overlap: {0, 0, 10, 10}
// and {10, 0, 10, 10} fail on 10 < 10. Neighbouring widgets can therefore still share batches.
bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

// Alpha is kept and each colour channel is clamped: 0.8 scaled by 1.5 gives 1, not 1.2.
Color Scaled(const Color& c, float f) {
  return {std::clamp(c.r * f, 0.0f, 1.0f), std::clamp(c.g * f, 0.0f, 1.0f), std::clamp(c.b * f, 0.0f, 1.0f), c.a};
}

Color WithAlpha(const Color& c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

// The GL context must still be current here. The names stay 0 if Init failed or never ran.
Painter::~Painter() {
  if (vbo_ != 0) glDeleteBuffers(1, &vbo_);
  if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
}

bool Painter::Init(std::string* error) {
  if (!flat_.Build(kVertex, kFlatFragment, error) || !shapes_.Build(kVertex, kShapeFragment, error) ||
      !textured_.Build(kVertex, kTextureFragment, error)) {
    return false;
  }
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Counted in vertices, not bytes: 6144 of them hold 1024 quads.
  vbo_capacity_ = kInitialVertices;
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vbo_capacity_ * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  struct Attribute {
    GLuint location;
    GLint size;
    std::size_t offset;
  };
  // The four-float attribute at halfW also takes in halfH, radius and soft, which the shader reads
  // as aBox.xyzw. Those Vertex fields must stay adjacent and in this order.
  for (const Attribute& a : {Attribute{0, 2, offsetof(Vertex, x)}, Attribute{1, 2, offsetof(Vertex, u)},
                             Attribute{2, 2, offsetof(Vertex, localX)}, Attribute{3, 4, offsetof(Vertex, halfW)},
                             Attribute{4, 4, offsetof(Vertex, r)}, Attribute{5, 1, offsetof(Vertex, border)}}) {
    glEnableVertexAttribArray(a.location);
    glVertexAttribPointer(a.location, a.size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(a.offset));
  }
  glBindVertexArray(0);
  return true;
}

void Painter::Begin(int w, int h) {
  // At least 1, because the vertex shader divides by the screen size.
  width_ = std::max(w, 1);
  height_ = std::max(h, 1);
  batches_.clear();
  clipped_ = false;
  draw_calls_ = 0;
  drawing_ = true;
  const glm::vec2 screen(static_cast<float>(width_), static_cast<float>(height_));
  // Uniforms stay with their program, so setting them once per frame is enough and Flush only has
  // to switch programs.
  flat_.Use();
  flat_.Set("uScreen", screen);
  shapes_.Use();
  shapes_.Set("uScreen", screen);
  textured_.Use();
  textured_.Set("uScreen", screen);
  textured_.Set("uTex", 0);
}

void Painter::End() {
  Flush();
  drawing_ = false;
}

void Painter::Scissor(const Rect& r) const {
  const auto x = static_cast<GLint>(std::floor(r.x));
  // GL measures the scissor from the bottom edge: with a height of 600, a clip at y 20 that is 50
  // high starts at 600 - 20 - 50 = 530.
  const auto y = static_cast<GLint>(std::floor(static_cast<float>(height_) - r.y - r.height));
  glScissor(x, y, static_cast<GLsizei>(std::max(0.0f, std::ceil(r.width))),
            static_cast<GLsizei>(std::max(0.0f, std::ceil(r.height))));
}

void Painter::Flush() {
  if (batches_.empty()) return;
  upload_.clear();
  // Joined in batch order, which is what lets the draw loop find each batch by a running offset.
  for (const Batch& b : batches_) upload_.insert(upload_.end(), b.vertices.begin(), b.vertices.end());
  // Whatever ran since Begin (the 3D pass, an upload into the atlas) may have bound its own
  // objects and state: the painter's are set here, for its draws.
  glViewport(0, 0, width_, height_);
  glDisable(GL_DEPTH_TEST);
  // Quad's corners run clockwise on screen, which GL by default takes for a back face, so culling
  // would drop them.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own source factor of 1 so that an opaque target stays opaque: 0.5 over 1 gives
  // 0.5 + 0.5 = 1, where the colour's factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  if (upload_.size() > vbo_capacity_) {
    // Takes the vector's spare capacity too, so a slightly larger next frame needs no new storage.
    // The old contents are lost, but the upload below rewrites all that is drawn.
    vbo_capacity_ = upload_.capacity();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vbo_capacity_ * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(upload_.size() * sizeof(Vertex)), upload_.data());
  GLint first = 0;
  unsigned program = 0;
  for (const Batch& b : batches_) {
    const GlProgram& p = b.program == Program::kTexture ? textured_ : b.program == Program::kShape ? shapes_ : flat_;
    if (p.id() != program) {
      p.Use();
      program = p.id();
    }
    if (b.program == Program::kTexture) {
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, b.texture);
    }
    if (b.clipped) {
      glEnable(GL_SCISSOR_TEST);
      Scissor(b.clip);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    const auto count = static_cast<GLsizei>(b.vertices.size());
    glDrawArrays(GL_TRIANGLES, first, count);
    first += count;
    ++draw_calls_;
  }
  // The scissor test also cuts glClear, so it must not stay on for whoever draws next.
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  batches_.clear();
}

// Replaces the current clip instead of intersecting with it; nested clips must be intersected by
// the caller.
void Painter::SetClip(const Rect& r) {
  clipped_ = true;
  clip_ = r;
}

void Painter::ClearClip() { clipped_ = false; }

// Walks from the newest batch back. With a shape batch, then a text batch, a new shape quad clear
// of the text passes over the text batch and joins the first; if it touches the text, the search
// stops and a new batch is made. The reference holds only until the next batch is added.
Painter::Batch& Painter::BatchFor(Program program, unsigned texture, const Rect& bounds) {
  const std::size_t searched = std::min(batches_.size(), kBatchesSearched);
  for (std::size_t i = 0; i < searched; ++i) {
    Batch& b = batches_[batches_.size() - 1 - i];
    // Tested before the overlap, since a quad may cover others of its own batch: within a batch,
    // vertices are drawn in the order they were added.
    if (b.program == program && b.texture == texture && b.clipped == clipped_ && (!clipped_ || b.clip == clip_)) return b;
    // Something queued later lies over this quad: it must be drawn after it.
    if (std::any_of(b.bounds.begin(), b.bounds.end(), [&](const Rect& q) { return Overlap(q, bounds); })) break;
  }
  Batch& b = batches_.emplace_back();
  b.program = program;
  b.texture = texture;
  b.clipped = clipped_;
  b.clip = clip_;
  return b;
}

void Painter::Quad(const Rect& q, const Rect& box, const Color& c, const Rect& uv, Program program, unsigned texture,
                   float radius, float soft, float border) {
  // Rim and Outline rely on this to drop strips that come out with no width or height.
  if (!drawing_ || q.width <= 0 || q.height <= 0 || c.a <= 0) return;
  if (clipped_ && !Overlap(q, clip_)) return;
  Batch& batch = BatchFor(program, texture, q);
  // Local coordinates are measured from the centre of the box, not of the quad, so several strips
  // can each show their part of one rounded box. For a box {0, 0, 100, 40}, its top left corner is
  // (-50, -20) with half sizes 50 and 20.
  const float cx = box.x + box.width / 2, cy = box.y + box.height / 2;
  const float hw = box.width / 2, hh = box.height / 2;
  const auto corner = [&](float fx, float fy) {
    const float x = q.x + fx * q.width, y = q.y + fy * q.height;
    return Vertex{x,      y,    uv.x + fx * uv.width, uv.y + fy * uv.height, x - cx, y - cy, hw, hh, radius, soft,
                  border, c.r, c.g, c.b, c.a};
  };
  const Vertex a = corner(0, 0), b = corner(1, 0), d = corner(1, 1), e = corner(0, 1);
  batch.vertices.insert(batch.vertices.end(), {a, b, d, a, d, e});
  batch.bounds.push_back(q);
}

void Painter::Fill(const Rect& r, const Color& c) { Quad(r, r, c, {0, 0, 1, 1}, Program::kFlat, 0, 0, kCrispEdge); }

void Painter::Textured(const Rect& r, const GlTexture& tex, const Color& c, const Rect& uv) {
  Textured(r, tex.id(), c, uv);
}

void Painter::Textured(const Rect& r, unsigned textureId, const Color& c, const Rect& uv) {
  if (textureId == 0) return;
  Quad(r, r, c, uv, Program::kTexture, textureId, 0, kCrispEdge);
}

void Painter::Outline(const Rect& r, float t, const Color& c) {
  // Capped at half the shorter side so opposite strips can't overlap: on a 20 by 10 box, 8 becomes
  // 5 and the side strips vanish. The sides also start below the top strip, so a translucent
  // colour isn't blended twice in the corners.
  t = std::min({t, r.width / 2, r.height / 2});
  if (t <= 0) return;
  Fill({r.x, r.y, r.width, t}, c);
  Fill({r.x, r.y + r.height - t, r.width, t}, c);
  Fill({r.x, r.y + t, t, r.height - 2 * t}, c);
  Fill({r.x + r.width - t, r.y + t, t, r.height - 2 * t}, c);
}

// With q {0, 0, 100, 40} and in {9, 9, 82, 22} the strips are the top {0, 0, 100, 9}, the bottom
// {0, 31, 100, 9}, the left {0, 9, 9, 22} and the right {91, 9, 9, 22}. They don't overlap, so
// translucent colours blend once. An empty inner rectangle leaves no hole and the whole quad is
// shaped.
void Painter::Rim(const Rect& q, const Rect& in, const Rect& box, const Color& c, float radius, float soft,
                  float border) {
  if (!(in.width > 0 && in.height > 0)) return Quad(q, box, c, {0, 0, 1, 1}, Program::kShape, 0, radius, soft, border);
  const float inBottom = in.y + in.height, inRight = in.x + in.width;
  const float qBottom = q.y + q.height, qRight = q.x + q.width;
  for (const Rect& strip : {Rect{q.x, q.y, q.width, in.y - q.y}, Rect{q.x, inBottom, q.width, qBottom - inBottom},
                            Rect{q.x, in.y, in.x - q.x, in.height}, Rect{inRight, in.y, qRight - inRight, in.height}}) {
    Quad(strip, box, c, {0, 0, 1, 1}, Program::kShape, 0, radius, soft, border);
  }
}

namespace {
Rect Inset(const Rect& r, float by) { return {r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by}; }
}  // namespace

void Painter::RoundedFill(const Rect& r, float radius, const Color& c) {
  // Half the shorter side is the roundest a box can be: a radius of 50 on 100 by 40 becomes 20, a
  // pill.
  radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) / 2);
  if (radius <= 0) return Fill(r, c);
  // Beyond the corners' reach the box is its flat colour.
  const Rect middle = Inset(r, radius + 1);
  if (middle.width > 0 && middle.height > 0) Fill(middle, c);
  Rim(r, middle, r, c, radius, kCrispEdge);
}

void Painter::RoundedBorder(const Rect& r, float radius, float thickness, const Color& c) {
  radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) / 2);
  thickness = std::clamp(thickness, 0.0f, std::min(r.width, r.height) / 2);
  // The shape shader takes a border of 0 to mean a filled box, so a frame without thickness has to
  // stop here.
  if (thickness <= 0) return;
  // The frame's inner edge is the box's edge moved in, its corners' radius less the thickness:
  // nothing of it lies deeper than that.
  Rim(r, Inset(r, std::max(radius, thickness) + 1), r, c, radius, kCrispEdge, thickness);
}

void Painter::Shadow(const Rect& r, float radius, float blur, const Color& c) {
  // Keeps the shader's divisor above 0. For r {100, 100, 200, 80}, radius 8 and blur 12, the ring
  // reaches out to {88, 88, 224, 104}, where coverage falls to 0, and its hole is {113, 113, 174,
  // 54}.
  blur = std::max(blur, kCrispEdge);
  radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) / 2);
  // Deeper than `blur` inside the edge the shadow is its full colour, and hidden by the box.
  Rim(Inset(r, -blur), Inset(r, std::max(radius, blur) + 1), r, c, radius, blur);
}

}  // namespace gy::desktop
