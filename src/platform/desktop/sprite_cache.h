// SpriteCache: the textures of the sprites the UI shows, uploaded once per sprite. A sprite
// decoded at run time (an icon downloaded by the cross-promotion) is a new Sprite object and
// gets its texture the first frame it is drawn; textures of sprites nobody holds any more
// are freed at EndFrame.
#pragma once

#include <map>
#include <memory>

#include "platform/desktop/gl_program.h"
#include "platform/ui/image.h"

namespace gy::desktop {

class SpriteCache {
 public:
  // Null for a sprite without (consistent) pixels.
  const GlTexture* Get(const std::shared_ptr<Sprite>& sprite);
  void EndFrame();
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<Sprite> sprite;
    const void* pixels = nullptr;  // a reallocated pixel buffer means new pixels
    GlTexture texture;
  };
  std::map<const Sprite*, Entry> entries_;
};

}  // namespace gy::desktop
