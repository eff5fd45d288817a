// Image: a sprite (or a plain coloured rectangle) on a canvas. Sprites are pixels in memory,
// made by scene code or decoded at run time from PNG bytes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/base/math.h"

namespace gy {

struct Sprite {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width × height × 4
  // Where the sprite's origin sits (fractions of its size) and how many of its pixels make one
  // unit of the canvas; a UI image is drawn to its widget's rect whatever these say.
  Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;
  // Decodes PNG/JPEG bytes; nullopt (with `error` set) on damaged data or an image larger
  // than `maxPixels`.
  static std::shared_ptr<Sprite> Decode(const std::vector<std::uint8_t>& bytes, std::string* error = nullptr,
                                        long long maxPixels = 4096LL * 4096LL);
  // A single-colour sprite.
  static std::shared_ptr<Sprite> Solid(int width, int height, Color c, std::string name = "solid");
};

class Image final : public ComponentOf<Image> {
 public:
  static constexpr std::string_view kClassName = "Image";
  std::shared_ptr<Sprite> sprite;  // null: a plain rectangle in `color`
  Color color = Color::White();
  float fillAmount = 1;            // 0..1, filled from the left
  bool raycastTarget = true;       // blocks clicks to what lies under it
};

}  // namespace gy
