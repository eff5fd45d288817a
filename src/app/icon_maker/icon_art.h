// The game's icon, drawn in code: an orange gear on night blue with a small car in its hub.
// The same drawing serves every size, from the desktop's 16 px menu entry to the web app's
// 512 px splash; each pixel is the average of a grid of samples, so edges stay smooth.
//
//   IconImage image = DrawIcon(192, IconShape::kRounded);   // image.rgba: 192 * 192 * 4 bytes
//
// kRounded is the icon as a desktop or a browser shows it (a rounded tile, clear corners);
// kFullBleed fills the square, its drawing inside the middle 80 % that a launcher's mask
// (a circle, a squircle) always keeps.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace gy::icon {

enum class IconShape { kRounded, kFullBleed };

struct IconImage {
  int size = 0;
  std::vector<std::uint8_t> rgba;  // rows top to bottom, straight (not premultiplied) alpha

  // The pixel at (x, y); throws std::out_of_range outside the image.
  std::array<std::uint8_t, 4> At(int x, int y) const;
};

// The colours of the game's look: the accent orange and the night blue behind it.
inline constexpr std::array<std::uint8_t, 3> kIconOrange{0xF2, 0xA5, 0x16};
inline constexpr std::array<std::uint8_t, 3> kIconNightBlue{0x1F, 0x2A, 0x44};

// The icon at `size` × `size` pixels (1 to 4096; throws std::invalid_argument otherwise).
IconImage DrawIcon(int size, IconShape shape);

}  // namespace gy::icon
