#include "platform/desktop/sprite_cache.h"

namespace gy::desktop {

const GlTexture* SpriteCache::Get(const std::shared_ptr<Sprite>& sprite) {
  if (sprite == nullptr || sprite->width <= 0 || sprite->height <= 0) return nullptr;
  if (sprite->rgba.size() != static_cast<std::size_t>(sprite->width) * static_cast<std::size_t>(sprite->height) * 4) {
    return nullptr;
  }
  Entry& e = entries_[sprite.get()];
  // The same address may be a new sprite once the old one is gone.
  if (e.sprite.lock() != sprite || e.pixels != sprite->rgba.data() || !e.texture.valid()) {
    e.sprite = sprite;
    e.pixels = sprite->rgba.data();
    e.texture.Upload(sprite->width, sprite->height, sprite->rgba.data());
  }
  return &e.texture;
}

void SpriteCache::EndFrame() {
  std::erase_if(entries_, [](const auto& e) { return e.second.sprite.expired(); });
}

}  // namespace gy::desktop
