#include "platform/desktop/ui_atlas.h"

#include <vector>

#include "platform/desktop/gl_api.h"

namespace gy::desktop {

UiAtlas::~UiAtlas() {
  if (texture_ != 0) glDeleteTextures(1, &texture_);
}

void UiAtlas::CreatePage() {
  const int n = packer_.pageSize();
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Cleared to transparent, so the padding between images is nothing.
  const std::vector<std::uint8_t> clear(static_cast<std::size_t>(n) * static_cast<std::size_t>(n) * 4, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, n, n, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

std::optional<Rect> UiAtlas::Add(int width, int height, const std::uint8_t* rgba, int stride) {
  std::optional<PackedRect> at = packer_.Place(width, height);
  if (!at) {
    if (width + 2 > packer_.pageSize() || height + 2 > packer_.pageSize()) return std::nullopt;
    if (before_reset_) before_reset_();
    // Cleared again, so no old image lies in the padding of a new one.
    glDeleteTextures(1, &texture_);
    texture_ = 0;
    packer_.Clear();
    ++generation_;
    at = packer_.Place(width, height);
    if (!at) return std::nullopt;
  }
  if (texture_ == 0) CreatePage();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, stride / 4);
  glTexSubImage2D(GL_TEXTURE_2D, 0, at->x, at->y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  const auto n = static_cast<float>(packer_.pageSize());
  return Rect{static_cast<float>(at->x) / n, static_cast<float>(at->y) / n, static_cast<float>(width) / n,
              static_cast<float>(height) / n};
}

}  // namespace gy::desktop
