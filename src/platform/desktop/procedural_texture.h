// The client's named textures, made in code so no image files ship: a Material names one in
// `texture` and its colour tints it. Known names: "checker", "stripes", "grid", "road",
// "noise", and the surfaces "tarmac", "concrete", "metal" (painted), "rubber" (tread) and
// "glass". An unknown name draws as "checker", so a scrolled material still shows its motion.
// The GPU copy gets its mipmaps from these pixels (GlTexture::Upload), so a far floor
// does not shimmer.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace gy::desktop {

struct TexturePixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

bool IsKnownTexture(std::string_view name);
// Light greys (tinted by the material colour), seamless so they can repeat and scroll.
TexturePixels MakeProceduralTexture(std::string_view name);
// What a material's colour is multiplied by where one of the surfaces covers it: one over the
// surface's average in linear light, so the surface varies around the colour the designer
// picked instead of darkening it. 1 for the patterns (seen as they are) and for "".
float TextureGain(std::string_view name);

}  // namespace gy::desktop
