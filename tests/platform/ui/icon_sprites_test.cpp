#include "platform/ui/icon_sprites.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace gy {
namespace {

std::uint8_t AlphaAt(const Sprite& s, int x, int y) {
  return s.rgba.at((static_cast<std::size_t>(y) * static_cast<std::size_t>(s.width) + static_cast<std::size_t>(x)) * 4 + 3);
}

// Each icon is a whole sprite, made once and shared, with its shape where it should be: the
// coin and the clock round (solid in the middle, clear in the corners), the pause key's two
// bars with a gap between them, the cog with a hole in its middle.
TEST(IconSpritesTest, EachIconHasItsShape) {
  struct Case {
    std::string_view name;
    bool solidMiddle;
    int solidX, solidY;  // a point of the shape, on the 64-pixel grid
  };
  const Case cases[] = {
      {kCoinsIcon, true, 32, 32},
      {kTimeIcon, true, 32, 6},
      {kPauseIcon, false, 20, 32},
      {kPartsIcon, false, 32, 12},
  };
  for (const Case& c : cases) {
    const std::shared_ptr<Sprite> icon = IconSprite(c.name);
    ASSERT_NE(icon, nullptr) << c.name;
    EXPECT_EQ(icon->name, c.name);
    ASSERT_EQ(icon->rgba.size(), static_cast<std::size_t>(icon->width) * static_cast<std::size_t>(icon->height) * 4);
    EXPECT_EQ(IconSprite(c.name), icon) << c.name << " is made once";
    EXPECT_EQ(AlphaAt(*icon, 1, 1), 0) << c.name << ": a corner";
    EXPECT_EQ(AlphaAt(*icon, c.solidX, c.solidY), 255) << c.name;
    EXPECT_EQ(AlphaAt(*icon, 32, 32) == 255, c.solidMiddle) << c.name << ": the middle";
    // Smoothed edges: some pixels are partly covered.
    int partly = 0;
    for (int i = 3; i < static_cast<int>(icon->rgba.size()); i += 4) partly += icon->rgba[i] > 0 && icon->rgba[i] < 255;
    EXPECT_GT(partly, 20) << c.name;
  }
  EXPECT_THROW(IconSprite("coin"), std::invalid_argument);
}

}  // namespace
}  // namespace gy
