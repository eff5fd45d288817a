// UiAtlas: texture pages that the small images of the 2D pass share (the glyphs of the texts,
// the sprites of the canvases), so a screen's labels and icons draw from one texture in one
// batch. Images are packed by a ShelfPacker, a pixel apart; an image that has no room on the
// pages there are starts another page. Only when `maxPages` are full do they all start again
// from empty: `generation()` moves on, every place handed out before is void, and the
// holders' images are added again when next drawn. Before pages are dropped the
// `beforeReset` hook runs, so quads already queued with the old pixels are drawn first.
//
// The pages are filtered linearly, so a sprite drawn at another size is smooth; an image drawn
// pixel for pixel at whole pixels (a glyph) reads its texels unchanged. A sprite is added with
// its edge pixels repeated into the pixel around it, so filtering at its edge reads its own
// colour, as a texture of its own clamped to its edges would, never a neighbour's.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/desktop/shelf_packer.h"
#include "platform/ui/rect_transform.h"

namespace gy::desktop {

// Where an image went: the page's GL texture and the image's uv rectangle on it.
struct AtlasPlace {
  unsigned texture = 0;
  Rect uv{0, 0, 1, 1};
  int page = 0;
};

class UiAtlas {
 public:
  explicit UiAtlas(int pageSize, int maxPages = 4) : page_size_(pageSize), max_pages_(maxPages < 1 ? 1 : maxPages) {}
  ~UiAtlas();
  UiAtlas(const UiAtlas&) = delete;
  UiAtlas& operator=(const UiAtlas&) = delete;

  // Copies width × height RGBA pixels (rows `stride` bytes apart) into a page and returns
  // where; nullopt only when they are larger than a page. `clampEdges` repeats the image's
  // edges into its padding (for images drawn scaled).
  std::optional<AtlasPlace> Add(int width, int height, const std::uint8_t* rgba, int stride, bool clampEdges = false);
  // Whether an image of this size fits on a page at all.
  bool Fits(int width, int height) const;
  int generation() const { return generation_; }
  std::size_t pages() const { return pages_.size(); }
  int pageSize() const { return page_size_; }
  void SetBeforeReset(std::function<void()> hook) { before_reset_ = std::move(hook); }

 private:
  struct Page {
    explicit Page(int size) : packer(size) {}
    ShelfPacker packer;
    unsigned texture = 0;
  };
  void CreateTexture(Page& page) const;
  void Reset();
  int page_size_;
  int max_pages_;
  std::vector<Page> pages_;
  int generation_ = 0;
  std::function<void()> before_reset_;
};

}  // namespace gy::desktop
