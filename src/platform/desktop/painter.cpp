#include "platform/desktop/painter.h"
#include "platform/desktop/gl_api.h"


#include <algorithm>
#include <cmath>

namespace gy::desktop {

namespace {

const char* kVertex = R"(layout(location = 0) in vec2 aCorner;
uniform vec4 uRect;
uniform vec4 uUv;
uniform vec2 uScreen;
out vec2 vUv;
void main() {
  vec2 p = uRect.xy + aCorner * uRect.zw;
  vUv = mix(uUv.xy, uUv.zw, aCorner);
  gl_Position = vec4(p.x / uScreen.x * 2.0 - 1.0, 1.0 - p.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

const char* kFragment = R"(in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform int uUseTex;
out vec4 fragColor;
void main() {
  vec4 c = uColor;
  if (uUseTex != 0) c *= texture(uTex, vUv);
  fragColor = c;
}
)";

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
  const float corners[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glBindVertexArray(0);
  return true;
}

void Painter::Begin(int w, int h) {
  width_ = std::max(w, 1);
  height_ = std::max(h, 1);
  glViewport(0, 0, width_, height_);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_.Use();
  program_.Set("uScreen", glm::vec2(static_cast<float>(width_), static_cast<float>(height_)));
  program_.Set("uTex", 0);
  glBindVertexArray(vao_);
}

void Painter::End() {
  ClearClip();
  glBindVertexArray(0);
}

void Painter::SetClip(const Rect& r) {
  glEnable(GL_SCISSOR_TEST);
  const auto x = static_cast<GLint>(std::floor(r.x));
  const auto y = static_cast<GLint>(std::floor(static_cast<float>(height_) - r.y - r.height));
  glScissor(x, y, static_cast<GLsizei>(std::max(0.0f, std::ceil(r.width))),
            static_cast<GLsizei>(std::max(0.0f, std::ceil(r.height))));
}

void Painter::ClearClip() { glDisable(GL_SCISSOR_TEST); }

void Painter::Quad(const Rect& r, const Color& c, const Rect& uv, bool textured) {
  if (r.width <= 0 || r.height <= 0 || c.a <= 0) return;
  program_.Set("uRect", glm::vec4(r.x, r.y, r.width, r.height));
  program_.Set("uUv", glm::vec4(uv.x, uv.y, uv.x + uv.width, uv.y + uv.height));
  program_.Set("uColor", glm::vec4(c.r, c.g, c.b, c.a));
  program_.Set("uUseTex", textured ? 1 : 0);
  glDrawArrays(GL_TRIANGLES, 0, 6);
}

void Painter::Fill(const Rect& r, const Color& c) { Quad(r, c, {0, 0, 1, 1}, false); }

void Painter::Textured(const Rect& r, const GlTexture& tex, const Color& c, const Rect& uv) {
  if (!tex.valid()) return;
  tex.Bind(0);
  Quad(r, c, uv, true);
}

void Painter::Outline(const Rect& r, float t, const Color& c) {
  t = std::min({t, r.width / 2, r.height / 2});
  if (t <= 0) return;
  Fill({r.x, r.y, r.width, t}, c);
  Fill({r.x, r.y + r.height - t, r.width, t}, c);
  Fill({r.x, r.y + t, t, r.height - 2 * t}, c);
  Fill({r.x + r.width - t, r.y + t, t, r.height - 2 * t}, c);
}

}  // namespace gy::desktop
