#include "platform/desktop/painter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/desktop/gl_api.h"

namespace gy::desktop {

namespace {

const char* kVertex = R"(layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aBox;
layout(location = 4) in float aKind;
layout(location = 5) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec2 vLocal;
out vec4 vBox;
out float vKind;
out vec4 vColor;
void main() {
  vUv = aUv;
  vLocal = aLocal;
  vBox = aBox;
  vKind = aKind;
  vColor = aColor;
  gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// vBox holds the box's half size, its corner radius and the width of its soft edge. The
// distance is the rounded box's signed distance: negative inside.
const char* kFragment = R"(in vec2 vUv;
in vec2 vLocal;
in vec4 vBox;
in float vKind;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
float BoxDistance(vec2 p, vec2 halfSize, float r) {
  vec2 q = abs(p) - halfSize + vec2(r);
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
  vec4 c = vColor;
  if (vKind > 2.5) {
    float d = BoxDistance(vLocal, vBox.xy, vBox.z);
    c.a *= 1.0 - smoothstep(-vBox.w, vBox.w, d);
  } else if (vKind > 1.5) {
    float d = BoxDistance(vLocal, vBox.xy, vBox.z);
    c.a *= clamp(0.5 - d, 0.0, 1.0);
  } else if (vKind > 0.5) {
    c *= texture(uTex, vUv);
  }
  fragColor = c;
}
)";

// Enough for a busy screen in one upload; the list grows past it if it must.
constexpr std::size_t kInitialQuads = 1024;

}  // namespace

Color Scaled(const Color& c, float f) {
  return {std::clamp(c.r * f, 0.0f, 1.0f), std::clamp(c.g * f, 0.0f, 1.0f), std::clamp(c.b * f, 0.0f, 1.0f), c.a};
}

Color WithAlpha(const Color& c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

Painter::~Painter() {
  if (vbo_ != 0) glDeleteBuffers(1, &vbo_);
  if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
}

bool Painter::Init(std::string* error) {
  if (!program_.Build(kVertex, kFragment, error)) return false;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  vbo_capacity_ = kInitialQuads * 6;
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vbo_capacity_ * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
  struct Attribute {
    GLuint location;
    GLint size;
    std::size_t offset;
  };
  for (const Attribute& a : {Attribute{0, 2, offsetof(Vertex, x)}, Attribute{1, 2, offsetof(Vertex, u)},
                             Attribute{2, 2, offsetof(Vertex, localX)}, Attribute{3, 4, offsetof(Vertex, halfW)},
                             Attribute{4, 1, offsetof(Vertex, kind)}, Attribute{5, 4, offsetof(Vertex, r)}}) {
    glEnableVertexAttribArray(a.location);
    glVertexAttribPointer(a.location, a.size, GL_FLOAT, GL_FALSE, stride, at(a.offset));
  }
  glBindVertexArray(0);
  vertices_.reserve(vbo_capacity_);
  return true;
}

void Painter::Begin(int w, int h) {
  width_ = std::max(w, 1);
  height_ = std::max(h, 1);
  vertices_.clear();
  texture_ = 0;
  draw_calls_ = 0;
  drawing_ = true;
  glViewport(0, 0, width_, height_);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_.Use();
  program_.Set("uScreen", glm::vec2(static_cast<float>(width_), static_cast<float>(height_)));
  program_.Set("uTex", 0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
}

void Painter::End() {
  Flush();
  ClearClip();
  drawing_ = false;
  glBindVertexArray(0);
}

void Painter::Flush() {
  if (vertices_.empty()) return;
  // Uploads between Begin and here (a text into the atlas, a sprite's texture) bind their own
  // objects: the painter's are bound again for its draw.
  program_.Use();
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  if (texture_ != 0) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
  }
  const auto bytes = static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex));
  if (vertices_.size() > vbo_capacity_) {
    vbo_capacity_ = vertices_.capacity();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vbo_capacity_ * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices_.data());
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  ++draw_calls_;
  vertices_.clear();
  texture_ = 0;
}

void Painter::SetClip(const Rect& r) {
  Flush();
  glEnable(GL_SCISSOR_TEST);
  const auto x = static_cast<GLint>(std::floor(r.x));
  const auto y = static_cast<GLint>(std::floor(static_cast<float>(height_) - r.y - r.height));
  glScissor(x, y, static_cast<GLsizei>(std::max(0.0f, std::ceil(r.width))),
            static_cast<GLsizei>(std::max(0.0f, std::ceil(r.height))));
}

void Painter::ClearClip() {
  Flush();
  glDisable(GL_SCISSOR_TEST);
}

void Painter::Quad(const Rect& q, const Rect& box, const Color& c, const Rect& uv, Kind kind, float radius,
                   float soft) {
  if (!drawing_ || q.width <= 0 || q.height <= 0 || c.a <= 0) return;
  const float cx = box.x + box.width / 2, cy = box.y + box.height / 2;
  const float hw = box.width / 2, hh = box.height / 2;
  const auto corner = [&](float fx, float fy) {
    const float x = q.x + fx * q.width, y = q.y + fy * q.height;
    return Vertex{x,      y,  uv.x + fx * uv.width, uv.y + fy * uv.height, x - cx, y - cy, hw, hh, radius, soft,
                  static_cast<float>(kind), c.r, c.g, c.b, c.a};
  };
  const Vertex a = corner(0, 0), b = corner(1, 0), d = corner(1, 1), e = corner(0, 1);
  vertices_.insert(vertices_.end(), {a, b, d, a, d, e});
}

void Painter::Fill(const Rect& r, const Color& c) { Quad(r, r, c, {0, 0, 1, 1}, kFlat, 0, 0); }

void Painter::Textured(const Rect& r, const GlTexture& tex, const Color& c, const Rect& uv) {
  Textured(r, tex.id(), c, uv);
}

void Painter::Textured(const Rect& r, unsigned textureId, const Color& c, const Rect& uv) {
  if (textureId == 0) return;
  // Flat quads sample nothing: only a pending textured quad of another texture ends the batch.
  if (textureId != texture_) {
    if (texture_ != 0) Flush();
    texture_ = textureId;
  }
  Quad(r, r, c, uv, kTextured, 0, 0);
}

void Painter::Outline(const Rect& r, float t, const Color& c) {
  t = std::min({t, r.width / 2, r.height / 2});
  if (t <= 0) return;
  Fill({r.x, r.y, r.width, t}, c);
  Fill({r.x, r.y + r.height - t, r.width, t}, c);
  Fill({r.x, r.y + t, t, r.height - 2 * t}, c);
  Fill({r.x + r.width - t, r.y + t, t, r.height - 2 * t}, c);
}

void Painter::RoundedFill(const Rect& r, float radius, const Color& c) {
  radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) / 2);
  if (radius < 0.5f) return Fill(r, c);
  Quad(r, r, c, {0, 0, 1, 1}, kRounded, radius, 0);
}

void Painter::Shadow(const Rect& r, float radius, float blur, const Color& c) {
  blur = std::max(blur, 0.5f);
  radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) / 2);
  const Rect q{r.x - blur, r.y - blur, r.width + 2 * blur, r.height + 2 * blur};
  Quad(q, r, c, {0, 0, 1, 1}, kShadow, radius, blur);
}

}  // namespace gy::desktop
