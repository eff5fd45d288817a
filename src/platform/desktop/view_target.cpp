/*
 * Keeps a colour texture and depth buffer that a scene can be drawn into at one size and then
 * stretched over another framebuffer. Init must succeed first, with a GL context current; drawing
 * goes between Begin and End, and Show samples the colour texture afterwards. Begin reallocates
 * storage only when the size changes, so an unchanged picture can be shown repeatedly.
 */
#include "platform/desktop/view_target.h"
#include "platform/desktop/gl_api.h"

#include <algorithm>
#include <cmath>

#include "platform/desktop/window.h"

namespace gy::desktop {

namespace {

// A triangle over the whole viewport, its texture coordinates 0..1 across it. A drawn
// triangle rather than a framebuffer blit: WebGL2 cannot blit into a multisampled window.
const char* kShowVertex = R"(out vec2 vUv;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vUv = p * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* kShowFragment = R"(in vec2 vUv;
uniform sampler2D uPicture;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uPicture, vUv).rgb, 1.0); }
)";

}  // namespace

float ChooseRenderScale(std::string_view renderer, float asked) {
  if (asked > 0) return std::clamp(asked, kMinRenderScale, 1.0f);
  // Tested before the general check, which also matches SwiftShader and would give 0.5 instead of
  // 0.4.
  if (renderer.find("SwiftShader") != std::string_view::npos) return kSwiftShaderRenderScale;
  return IsSoftwareRenderer(renderer) ? kSoftwareRenderScale : 1.0f;
}

PixelSize ScaledViewSize(int width, int height, float scale) {
  if (width <= 0 || height <= 0) return {0, 0};
  // At scale 0.4, 1281 gives 512 and 1 rounds to 0, then is raised to 1.
  const auto side = [&](int n) { return std::max(1, static_cast<int>(std::lround(static_cast<float>(n) * scale))); };
  return {std::min(side(width), width), std::min(side(height), height)};
}

ViewTarget::~ViewTarget() {
  if (fbo_ != 0) glDeleteFramebuffers(1, &fbo_);
  if (color_ != 0) glDeleteTextures(1, &color_);
  if (depth_ != 0) glDeleteRenderbuffers(1, &depth_);
  if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
}

bool ViewTarget::Init(std::string* error) {
  // Built before any GL object is generated, so a failure leaves every name 0 and the destructor
  // skips them.
  if (!show_.Build(kShowVertex, kShowFragment, error)) return false;
  glGenVertexArrays(1, &vao_);
  glGenFramebuffers(1, &fbo_);
  glGenTextures(1, &color_);
  glGenRenderbuffers(1, &depth_);
  return true;
}

void ViewTarget::Begin(PixelSize size) {
  previous_ = BoundFramebuffer();
  BindFramebuffer(fbo_);
  if (!(size == size_)) {
    size_ = size;
    // New storage has undefined contents, so the old key must not vouch for it.
    holds_ = false;
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.width, size.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps; without this the single-level texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.width, size.height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  }
}

void ViewTarget::End() { BindFramebuffer(previous_); }

void ViewTarget::Show(int x, int y, int w, int h) {
  if (size_.width <= 0 || size_.height <= 0 || w <= 0 || h <= 0) return;
  // The viewport and the disabled tests are not restored: later passes must set their own.
  glViewport(x, y, w, h);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  show_.Use();
  show_.Set("uPicture", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, color_);
  // Holds no attributes, since the shader derives positions from gl_VertexID, but a core profile
  // still needs one bound to draw.
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace gy::desktop
