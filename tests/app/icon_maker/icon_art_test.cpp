// The game's icon: what lies where on it at a desktop size and a launcher's, the clear corners
// of the tile against the full square of the maskable one, and sizes it refuses.
#include <array>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include <gtest/gtest.h>

#include "app/icon_maker/icon_art.h"

namespace gy::icon {
namespace {

using Rgba = std::array<std::uint8_t, 4>;
constexpr Rgba kOrange{kIconOrange[0], kIconOrange[1], kIconOrange[2], 255};
constexpr Rgba kBlue{kIconNightBlue[0], kIconNightBlue[1], kIconNightBlue[2], 255};
constexpr Rgba kClear{0, 0, 0, 0};

// A point of the icon, as fractions of its side, and the colour that must cover it.
struct Probe {
  const char* what;
  double x, y;
  Rgba rounded, fullBleed;
};

TEST(IconArt, PaintsTheGearTheCarAndTheTile) {
  const Probe probes[] = {
      {"the corner", 0.01, 0.01, kClear, kBlue},
      {"the tile between two teeth", 0.5 + 0.40 * 0.38268, 0.5 - 0.40 * 0.92388, kBlue, kBlue},
      {"the tooth pointing up", 0.5, 0.08, kOrange, kBlue},
      {"the ring, left", 0.5 - 0.29, 0.5, kOrange, kOrange},
      {"the hub above the car", 0.5, 0.36, kBlue, kBlue},
      {"the car's body", 0.5, 0.54, kOrange, kOrange},
      {"the hub below the car", 0.5, 0.70, kBlue, kOrange},
  };
  for (const int size : {64, 256}) {
    const IconImage rounded = DrawIcon(size, IconShape::kRounded);
    const IconImage fullBleed = DrawIcon(size, IconShape::kFullBleed);
    ASSERT_EQ(rounded.rgba.size(), static_cast<std::size_t>(size) * size * 4);
    for (const Probe& p : probes) {
      const int x = static_cast<int>(p.x * size), y = static_cast<int>(p.y * size);
      EXPECT_EQ(rounded.At(x, y), p.rounded) << p.what << " at " << size << " px";
      EXPECT_EQ(fullBleed.At(x, y), p.fullBleed) << p.what << " at " << size << " px, maskable";
    }
  }
}

TEST(IconArt, MaskableArtStaysInsideTheSafeCircle) {
  // A launcher may cut the icon to a circle of 40 % of its side: no orange outside it.
  constexpr int kSize = 128;
  const IconImage image = DrawIcon(kSize, IconShape::kFullBleed);
  int orange = 0;
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const Rgba px = image.At(x, y);
      EXPECT_EQ(px[3], 255) << x << ", " << y;
      if (px == kBlue) continue;
      ++orange;
      EXPECT_LE(std::hypot(x + 0.5 - kSize / 2.0, y + 0.5 - kSize / 2.0), 0.4 * kSize) << x << ", " << y;
    }
  }
  EXPECT_GT(orange, kSize * kSize / 8);
}

TEST(IconArt, EdgesAreBlendsOfTheTwoColours) {
  // The tile's rounded corner at 16 px: partly covered pixels, each of them night blue.
  const IconImage image = DrawIcon(16, IconShape::kRounded);
  const Rgba edge = image.At(0, 1);
  EXPECT_GT(edge[3], 0);
  EXPECT_LT(edge[3], 255);
  EXPECT_EQ((Rgba{edge[0], edge[1], edge[2], 255}), kBlue);
}

TEST(IconArt, RefusesSizesAndPixelsOutside) {
  for (const int size : {0, -3, 5000}) {
    EXPECT_THROW(DrawIcon(size, IconShape::kRounded), std::invalid_argument) << size;
  }
  const IconImage image = DrawIcon(8, IconShape::kRounded);
  for (const auto [x, y] : {std::array{8, 0}, std::array{0, -1}, std::array{-1, 3}}) {
    EXPECT_THROW(image.At(x, y), std::out_of_range) << x << ", " << y;
  }
}

}  // namespace
}  // namespace gy::icon
