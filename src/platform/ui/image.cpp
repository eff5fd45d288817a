/*
 * Builds RGBA sprites in memory, either decoded from encoded bytes through stb_image or filled
 * with one colour, with width × height × 4 bytes of pixels.
 */
#include "platform/ui/image.h"

#include <stb_image.h>

#include <algorithm>

namespace gy {

std::shared_ptr<Sprite> Sprite::Decode(const std::vector<std::uint8_t>& bytes, std::string* error, long long maxPixels) {
  auto fail = [&](const char* why) -> std::shared_ptr<Sprite> {
    if (error) *error = why;
    return nullptr;
  };
  // The 64 MiB cap also keeps the length within int for the cast below.
  if (bytes.empty() || bytes.size() > 64u * 1024u * 1024u) return fail("no image data or too much of it");
  int w = 0, h = 0, n = 0;
  const int len = static_cast<int>(bytes.size());
  // Check the size before decoding: the decoder trusts its input.
  if (!stbi_info_from_memory(bytes.data(), len, &w, &h, &n)) return fail("not an image");
  // Widened before multiplying, so two large int sides cannot overflow; the default limit allows
  // 16,777,216 pixels.
  if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > maxPixels) return fail("image too large");
  // The 4 forces RGBA output whatever the file holds; n still reports the file's own channel
  // count.
  unsigned char* px = stbi_load_from_memory(bytes.data(), len, &w, &h, &n, 4);
  if (px == nullptr) return fail("image data is damaged");
  auto s = std::make_shared<Sprite>();
  s->width = w;
  s->height = h;
  s->rgba.assign(px, px + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  stbi_image_free(px);
  return s;
}

std::shared_ptr<Sprite> Sprite::Solid(int width, int height, Color c, std::string name) {
  auto s = std::make_shared<Sprite>();
  s->name = std::move(name);
  // Zero or negative sides become 1, so the buffer is never empty.
  s->width = std::max(1, width);
  s->height = std::max(1, height);
  s->rgba.resize(static_cast<std::size_t>(s->width) * static_cast<std::size_t>(s->height) * 4);
  // Adding 0.5 rounds to nearest: 0.5 gives 127.5, then 128.
  auto to8 = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  for (std::size_t i = 0; i < s->rgba.size(); i += 4) {
    s->rgba[i] = to8(c.r);
    s->rgba[i + 1] = to8(c.g);
    s->rgba[i + 2] = to8(c.b);
    s->rgba[i + 3] = to8(c.a);
  }
  return s;
}

}  // namespace gy
