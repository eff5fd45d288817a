/*
 * Packs RGBA images into shared textures and reports where each one landed. Add tries the pages in
 * order, opens a new one when none has room, and calls Reset first if the page limit is reached;
 * only then does it upload the pixels. A page gets its texture with its first image. Reset deletes
 * the textures, so a holder must compare generation() with the number it stored before using a
 * place again.
 */
#include "platform/desktop/ui_atlas.h"

#include <algorithm>

#include "platform/desktop/gl_api.h"

namespace gy::desktop {

UiAtlas::~UiAtlas() {
  for (Page& p : pages_) {
    if (p.texture != 0) glDeleteTextures(1, &p.texture);
  }
}

void UiAtlas::CreateTexture(Page& page) const {
  const int n = page_size_;
  glGenTextures(1, &page.texture);
  glBindTexture(GL_TEXTURE_2D, page.texture);
  // Cleared to transparent, so the padding between images is nothing.
  const std::vector<std::uint8_t> clear(static_cast<std::size_t>(n) * static_cast<std::size_t>(n) * 4, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, n, n, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
  // GL's default minifying filter needs mipmaps, and with only level 0 uploaded the texture would
  // be incomplete without this.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

bool UiAtlas::Fits(int width, int height) const {
  // The 2 is one pixel of padding on each side: a 1024 page takes images up to 1022.
  return width > 0 && height > 0 && width + 2 <= page_size_ && height + 2 <= page_size_;
}

void UiAtlas::Reset() {
  // The hook must run while the textures still exist, since queued quads refer to them.
  if (before_reset_) before_reset_();
  for (Page& p : pages_) {
    if (p.texture != 0) glDeleteTextures(1, &p.texture);
  }
  pages_.clear();
  ++generation_;
}

std::optional<AtlasPlace> UiAtlas::Add(int width, int height, const std::uint8_t* rgba, int stride, bool clampEdges) {
  if (!Fits(width, height) || rgba == nullptr) return std::nullopt;
  std::optional<PackedRect> at;
  std::size_t index = 0;
  for (; index < pages_.size() && !at; ++index) at = pages_[index].packer.Place(width, height);
  if (at) {
    // The loop steps index once more after a successful placement: a fit on page 0 leaves it at 1.
    --index;
  } else {
    if (pages_.size() >= static_cast<std::size_t>(max_pages_)) Reset();
    pages_.emplace_back(page_size_);
    index = pages_.size() - 1;
    at = pages_[index].packer.Place(width, height);
    if (!at) return std::nullopt;
  }
  Page& page = pages_[index];
  if (page.texture == 0) CreateTexture(page);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, page.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (clampEdges) {
    // The image with a ring of its own edge pixels, in the padding the packer left around it.
    const int w = width + 2, h = height + 2;
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (int y = 0; y < h; ++y) {
      // Clamping makes the ring: for height 4, rows 0 to 5 read source rows 0, 0, 1, 2, 3, 3.
      const int sy = std::clamp(y - 1, 0, height - 1);
      for (int x = 0; x < w; ++x) {
        const int sx = std::clamp(x - 1, 0, width - 1);
        const std::uint8_t* s = rgba + static_cast<std::ptrdiff_t>(sy) * stride + static_cast<std::ptrdiff_t>(sx) * 4;
        std::copy(s, s + 4, px.begin() + (static_cast<std::ptrdiff_t>(y) * w + x) * 4);
      }
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, at->x - 1, at->y - 1, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  } else {
    // GL counts row length in pixels, hence stride / 4. It is set back to 0 below because the
    // setting persists and would skew later uploads.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, stride / 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, at->x, at->y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  }
  // The uv covers the image without its padding: x 256 and width 64 on a 1024 page give 0.25 and
  // 0.0625.
  const auto n = static_cast<float>(page_size_);
  return AtlasPlace{page.texture,
                    Rect{static_cast<float>(at->x) / n, static_cast<float>(at->y) / n, static_cast<float>(width) / n,
                         static_cast<float>(height) / n},
                    static_cast<int>(index)};
}

}  // namespace gy::desktop
