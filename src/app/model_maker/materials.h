// The maker's materials. Paint, panels and trim are light and neutral: the game multiplies
// them by the part's own colour. Materials that must keep their look whatever the part's
// colour (rubber, glass, chrome, rims, lenses, road markings) are untinted.
#pragma once

#include <string_view>

#include "app/model_maker/model.h"

namespace gy::model_maker::materials {

inline const Material kPaint{"Paint", {0.96f, 0.96f, 0.96f, 1}, 0.1f, 0.45f};
inline const Material kMetal{"Metal", {0.82f, 0.83f, 0.85f, 1}, 0.8f, 0.4f};
inline const Material kDarkMetal{"DarkMetal", {0.55f, 0.56f, 0.58f, 1}, 0.7f, 0.55f};
inline const Material kRubber{"Rubber", {0.32f, 0.32f, 0.33f, 1}, 0.0f, 0.9f, false};
inline const Material kChrome{"Chrome", {1.0f, 1.0f, 1.0f, 1}, 1.0f, 0.2f, false};
inline const Material kGlass{"Glass", {0.75f, 0.88f, 0.95f, 1}, 0.0f, 0.1f, false};
inline const Material kLens{"Lens", {1.0f, 0.98f, 0.9f, 1}, 0.0f, 0.15f, false};
inline const Material kFabric{"Fabric", {0.9f, 0.9f, 0.9f, 1}, 0.0f, 0.95f};
// A wheel's rim: bright metal that a dark tyre's colour must not darken.
inline const Material kRim{"Rim", {0.82f, 0.83f, 0.85f, 1}, 0.8f, 0.35f, false};
// A bare body shell in primer, before any panel of the job's colour is fitted.
inline const Material kPrimer{"Primer", {0.66f, 0.68f, 0.7f, 1}, 0.1f, 0.5f, false};
inline const Material kWood{"Wood", {0.72f, 0.55f, 0.38f, 1}, 0.0f, 0.8f};
inline const Material kConcrete{"Concrete", {0.78f, 0.78f, 0.76f, 1}, 0.0f, 0.95f};
// Light like paint: the road's own colour in the scene's data is the tarmac's grey.
inline const Material kAsphalt{"Asphalt", {0.92f, 0.92f, 0.93f, 1}, 0.0f, 0.95f};
inline const Material kMarking{"Marking", {0.97f, 0.97f, 0.92f, 1}, 0.0f, 0.7f, false};
inline const Material kLeaf{"Leaf", {0.32f, 0.55f, 0.28f, 1}, 0.0f, 0.9f, false};
inline const Material kBark{"Bark", {0.45f, 0.33f, 0.22f, 1}, 0.0f, 0.95f, false};
inline const Material kSkin{"Skin", {0.88f, 0.71f, 0.55f, 1}, 0.0f, 0.7f};
inline const Material kWindow{"Window", {0.45f, 0.6f, 0.72f, 1}, 0.2f, 0.15f, false};

// The client's procedural texture a material is drawn with, and how often it repeats per
// metre (0: once over the mesh's own texture coordinates, as a tyre's tread runs round its
// lathe). Kept by material name, so a material made on the spot (a rack's frame) can join in.
struct SurfaceTexture {
  std::string_view texture;  // "" plain
  float tiling = 0;
};
struct NamedSurface {
  std::string_view material;
  SurfaceTexture surface;
};
// Fine grain on painted steel (a 3 cm orange peel), concrete in 2 m slabs, tarmac's grit in
// 2 m patches, glass streaked along its height; materials not named here stay plain.
inline constexpr NamedSurface kSurfaces[] = {
    {"Paint", {"metal", 2}},       {"Metal", {"metal", 2}},        {"DarkMetal", {"metal", 2}},
    {"Primer", {"metal", 2}},      {"RackFrame", {"metal", 2}},    {"Concrete", {"concrete", 0.5f}},
    {"Asphalt", {"tarmac", 0.5f}}, {"Rubber", {"rubber", 0}},      {"Glass", {"glass", 1}},
    {"Window", {"glass", 1}},
};
inline SurfaceTexture SurfaceOf(const Material& m) {
  for (const NamedSurface& s : kSurfaces) {
    if (s.material == m.name) return s.surface;
  }
  return {};
}

}  // namespace gy::model_maker::materials
