// SpriteCache: where the sprites the UI shows are on the GPU. A sprite up to half a page on
// each side goes on the UI atlas's pages (its edges repeated around it, so it filters as a
// texture of its own would), where the glyphs of the texts are too, so a canvas of icons and
// labels draws from one texture; a larger one (a full-screen picture) keeps a texture of its
// own rather than crowd a page. A sprite decoded at run time (an icon downloaded by the
// cross-promotion) is a new Sprite object and is uploaded the first frame it is drawn; the
// places of sprites nobody holds any more are forgotten at EndFrame.
#pragma once

#include <map>
#include <memory>

#include "platform/desktop/gl_program.h"
#include "platform/desktop/ui_atlas.h"
#include "platform/ui/image.h"

namespace gy::desktop {

struct SpriteTexture {
  unsigned texture = 0;
  Rect uv{0, 0, 1, 1};  // the sprite's part of `texture`
  bool own = false;     // a texture of its own, not an atlas page
};

class SpriteCache {
 public:
  explicit SpriteCache(UiAtlas& atlas) : atlas_(atlas) {}
  // Null for a sprite without (consistent) pixels.
  const SpriteTexture* Get(const std::shared_ptr<Sprite>& sprite);
  void EndFrame();
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<Sprite> sprite;
    const void* pixels = nullptr;  // a reallocated pixel buffer means new pixels
    int generation = -1;           // of the atlas, when placed there
    SpriteTexture where;
    GlTexture texture;             // a large sprite's own
  };
  bool OnAtlas(const Sprite& s) const;
  UiAtlas& atlas_;
  std::map<const Sprite*, Entry> entries_;
};

}  // namespace gy::desktop
