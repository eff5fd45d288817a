#include "platform/desktop/procedural_texture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace gy::desktop {

namespace {

constexpr int kSize = 128;
constexpr std::array<std::string_view, 10> kNames = {"checker", "stripes", "grid",   "road",   "noise",
                                                     "tarmac",  "concrete", "metal", "rubber", "glass"};
constexpr std::size_t kFirstSurface = 5;  // kNames from here on are surfaces

// A fixed hash, so the noise texture is the same on every run.
std::uint8_t Hash(int x, int y) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<std::uint8_t>((h ^ (h >> 16)) & 0xff);
}

// Smooth value noise with a period of kSize, so the textures still repeat without a seam.
float Smooth(int x, int y, int cell) {
  const int cells = kSize / cell;
  const int cx = x / cell, cy = y / cell;
  const float fx = static_cast<float>(x % cell) / static_cast<float>(cell);
  const float fy = static_cast<float>(y % cell) / static_cast<float>(cell);
  const auto at = [&](int i, int j) {
    return static_cast<float>(Hash(((cx + i) % cells) * 7 + cell, ((cy + j) % cells) * 13 + cell)) / 255.0f;
  };
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float top = at(0, 0) + (at(1, 0) - at(0, 0)) * sx;
  const float bottom = at(0, 1) + (at(1, 1) - at(0, 1)) * sx;
  return top + (bottom - top) * sy;
}

std::uint8_t Clamp(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f)); }

std::uint8_t Shade(std::string_view name, int x, int y) {
  if (name == "tarmac") {
    // Fine grit over broad patches of wear, low in contrast: a road stays its colour.
    return Clamp(195 + 16 * (Smooth(x, y, 32) - 0.5f) + static_cast<float>(Hash(x, y) % 12) - 6);
  }
  if (name == "concrete") {
    // Cloudy cement with a seam between slabs at the tile's edge.
    if (x < 2 || y < 2) return 200;
    return Clamp(220 + 20 * (Smooth(x, y, 64) - 0.5f) + 10 * (Smooth(x, y, 16) - 0.5f) +
                 static_cast<float>(Hash(x, y) % 8));
  }
  if (name == "metal") return Clamp(238 + 14 * (Smooth(x, y, 8) - 0.5f));  // the paint's orange peel
  if (name == "rubber") {
    // Tread blocks across the tyre's width, grooves between them.
    const bool groove = (y % 32) < 6 || std::abs(x - kSize / 2) < 3;
    return Clamp((groove ? 120.0f : 215.0f) + static_cast<float>(Hash(x, y) % 10));
  }
  if (name == "glass") {
    // Clear with a few faint streaks of dust running down.
    return Clamp(242 + 8 * (Smooth(x, 0, 8) - 0.5f) + 8 * (Smooth(x, y, 32) - 0.5f));
  }
  if (name == "stripes") return ((x / 16) % 2) ? 255 : 150;
  if (name == "grid") return (x % 32 < 3 || y % 32 < 3) ? 110 : 240;
  if (name == "road") {
    // Asphalt with a dashed centre line running along v.
    const bool line = std::abs(x - kSize / 2) < 3 && (y % 64) < 36;
    return line ? 255 : static_cast<std::uint8_t>(90 + Hash(x, y) % 30);
  }
  if (name == "noise") return static_cast<std::uint8_t>(170 + Hash(x / 2, y / 2) % 86);
  return (((x / 16) + (y / 16)) % 2) ? 255 : 140;  // checker
}

}  // namespace

bool IsKnownTexture(std::string_view name) {
  return std::find(kNames.begin(), kNames.end(), name) != kNames.end();
}

float TextureGain(std::string_view name) {
  const auto it = std::find(kNames.begin() + kFirstSurface, kNames.end(), name);
  if (it == kNames.end()) return 1;
  // Worked out once per surface from its own pixels, as the GPU's sRGB lookup reads them.
  static const std::array<float, kNames.size()> gains = [] {
    std::array<float, kNames.size()> g{};
    for (std::size_t i = kFirstSurface; i < kNames.size(); ++i) {
      const TexturePixels t = MakeProceduralTexture(kNames[i]);
      double sum = 0;
      for (std::size_t p = 0; p < t.rgba.size(); p += 4) {
        const double c = t.rgba[p] / 255.0;
        sum += c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
      }
      g[i] = static_cast<float>(static_cast<double>(t.rgba.size() / 4) / sum);
    }
    return g;
  }();
  return gains[static_cast<std::size_t>(it - kNames.begin())];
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
