/*
 * Gives each sprite a texture and the part of it to draw, uploading only when the cached copy no
 * longer holds. Small sprites go to the shared atlas; large ones, and those it cannot place, get
 * their own texture. EndFrame drops entries whose sprite is gone.
 */
#include "platform/desktop/sprite_cache.h"

namespace gy::desktop {

bool SpriteCache::OnAtlas(const Sprite& s) const {
  const int half = atlas_.pageSize() / 2;
  return s.width <= half && s.height <= half;
}

const SpriteTexture* SpriteCache::Get(const std::shared_ptr<Sprite>& sprite) {
  if (sprite == nullptr || sprite->width <= 0 || sprite->height <= 0) return nullptr;
  // The uploads read width * height * 4 bytes, so a buffer of another size is refused.
  if (sprite->rgba.size() != static_cast<std::size_t>(sprite->width) * static_cast<std::size_t>(sprite->height) * 4) {
    return nullptr;
  }
  Entry& e = entries_[sprite.get()];
  // The same address may be a new sprite once the old one is gone.
  const bool same = e.sprite.lock() == sprite && e.pixels == sprite->rgba.data();
  // An atlas place counts only within the generation it was made in; an own texture does not
  // depend on the atlas.
  const bool placed = e.where.own ? e.texture.valid() : e.generation == atlas_.generation() && e.where.texture != 0;
  if (same && placed) return &e.where;
  e.sprite = sprite;
  e.pixels = sprite->rgba.data();
  if (OnAtlas(*sprite)) {
    if (std::optional<AtlasPlace> at =
            atlas_.Add(sprite->width, sprite->height, sprite->rgba.data(), sprite->width * 4, true)) {
      e.texture = GlTexture{};
      e.where = {at->texture, at->uv, false};
      e.generation = atlas_.generation();
      return &e.where;
    }
  }
  e.texture.Upload(sprite->width, sprite->height, sprite->rgba.data());
  e.where = {e.texture.id(), {0, 0, 1, 1}, true};
  return &e.where;
}

void SpriteCache::EndFrame() {
  std::erase_if(entries_, [](const auto& e) { return e.second.sprite.expired(); });
}

}  // namespace gy::desktop
