/*
 * Builds a square grey image on the CPU: a shading function turns a name and a pixel position into
 * one brightness, copied to red, green and blue. A name that matches nothing falls through to the
 * checker, so building has no failure case; IsKnownTexture tells the two apart.
 */
#include "platform/desktop/procedural_texture.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace gy::desktop {

namespace {

// The stripes, grid and checker repeat every 32 pixels and the road's dashes every 64; both divide
// 128, so these patterns meet at the edges.
constexpr int kSize = 128;
constexpr std::array<std::string_view, 5> kNames = {"checker", "stripes", "grid", "road", "noise"};

// A fixed hash, so the noise texture is the same on every run.
std::uint8_t Hash(int x, int y) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<std::uint8_t>((h ^ (h >> 16)) & 0xff);
}

std::uint8_t Shade(std::string_view name, int x, int y) {
  if (name == "stripes") return ((x / 16) % 2) ? 255 : 150;
  if (name == "grid") return (x % 32 < 3 || y % 32 < 3) ? 110 : 240;
  if (name == "road") {
    // Asphalt with a dashed centre line running along v.
    const bool line = std::abs(x - kSize / 2) < 3 && (y % 64) < 36;
    return line ? 255 : static_cast<std::uint8_t>(90 + Hash(x, y) % 30);
  }
  // Halved coordinates give 2 × 2 pixel grains; 170 + 85 tops out at 255, so the byte cannot wrap.
  if (name == "noise") return static_cast<std::uint8_t>(170 + Hash(x / 2, y / 2) % 86);
  return (((x / 16) + (y / 16)) % 2) ? 255 : 140;  // checker
}

}  // namespace

bool IsKnownTexture(std::string_view name) {
  return std::find(kNames.begin(), kNames.end(), name) != kNames.end();
}

TexturePixels MakeProceduralTexture(std::string_view name) {
  TexturePixels t;
  t.width = t.height = kSize;
  t.rgba.resize(static_cast<std::size_t>(kSize) * kSize * 4);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const std::uint8_t v = Shade(name, x, y);
      const std::size_t i = (static_cast<std::size_t>(y) * kSize + static_cast<std::size_t>(x)) * 4;
      t.rgba[i] = t.rgba[i + 1] = t.rgba[i + 2] = v;
      t.rgba[i + 3] = 255;
    }
  }
  return t;
}

}  // namespace gy::desktop
