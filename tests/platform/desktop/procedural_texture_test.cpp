// The named surfaces: each its own pattern, light enough for its material's colour to tint.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/desktop/procedural_texture.h"

namespace gy::desktop {
namespace {

TEST(ProceduralTextureTest, SurfacesAreTheirOwnTintableGreys) {
  const TexturePixels checker = MakeProceduralTexture("checker");
  struct Case {
    const char* name;
    int darkest, lightest;  // the range the surface's greys keep to
  };
  for (const Case c : {Case{"tarmac", 90, 215}, Case{"concrete", 160, 255}, Case{"metal", 220, 255},
                       Case{"rubber", 115, 230}, Case{"glass", 220, 255}}) {
    EXPECT_TRUE(IsKnownTexture(c.name)) << c.name;
    const TexturePixels t = MakeProceduralTexture(c.name);
    ASSERT_EQ(t.rgba.size(), checker.rgba.size()) << c.name;
    EXPECT_NE(t.rgba, checker.rgba) << c.name << " is drawn as its own, not the unknown name's checker";
    int lo = 255, hi = 0;
    for (std::size_t i = 0; i < t.rgba.size(); i += 4) {
      EXPECT_EQ(t.rgba[i], t.rgba[i + 1]);  // grey: the material's colour gives the hue
      EXPECT_EQ(t.rgba[i + 3], 255);
      lo = std::min<int>(lo, t.rgba[i]);
      hi = std::max<int>(hi, t.rgba[i]);
    }
    EXPECT_GE(lo, c.darkest) << c.name;
    EXPECT_LE(hi, c.lightest) << c.name;
    EXPECT_GT(hi - lo, 5) << c.name << " has a pattern";
  }
  EXPECT_FALSE(IsKnownTexture("chrome"));
}

}  // namespace
}  // namespace gy::desktop
