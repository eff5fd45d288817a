// UiAtlas: one texture page that many small images of the 2D pass share (the rendered texts),
// so a screen's labels draw from one texture in one batch. The page is sampled nearest: its
// images are drawn pixel for pixel. Images are packed
// by a ShelfPacker; when the page is full it is started again from empty: `generation()` moves
// on, every place handed out before is void, and the holder's images are added again when next
// drawn. Before the page's pixels are overwritten the `beforeReset` hook runs, so quads already
// queued with the old pixels are drawn first.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/desktop/shelf_packer.h"
#include "platform/ui/rect_transform.h"

namespace gy::desktop {

class UiAtlas {
 public:
  explicit UiAtlas(int pageSize) : packer_(pageSize) {}
  ~UiAtlas();
  UiAtlas(const UiAtlas&) = delete;
  UiAtlas& operator=(const UiAtlas&) = delete;

  // Copies width × height RGBA pixels (rows `stride` bytes apart) into the page and returns
  // their uv rectangle; nullopt when they are larger than a page.
  std::optional<Rect> Add(int width, int height, const std::uint8_t* rgba, int stride);
  unsigned texture() const { return texture_; }
  int generation() const { return generation_; }
  void SetBeforeReset(std::function<void()> hook) { before_reset_ = std::move(hook); }

 private:
  void CreatePage();
  ShelfPacker packer_;
  unsigned texture_ = 0;
  int generation_ = 0;
  std::function<void()> before_reset_;
};

}  // namespace gy::desktop
