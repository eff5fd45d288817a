// The maker's materials. Paint, panels and trim are light and neutral: the game multiplies
// them by the part's own colour. Materials that must keep their look whatever the part's
// colour (rubber, glass, chrome, rims, lenses, road markings) are untinted.
#pragma once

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
inline const Material kAsphalt{"Asphalt", {0.3f, 0.31f, 0.33f, 1}, 0.0f, 0.95f};
inline const Material kMarking{"Marking", {0.97f, 0.97f, 0.92f, 1}, 0.0f, 0.7f, false};
inline const Material kLeaf{"Leaf", {0.32f, 0.55f, 0.28f, 1}, 0.0f, 0.9f, false};
inline const Material kBark{"Bark", {0.45f, 0.33f, 0.22f, 1}, 0.0f, 0.95f, false};
inline const Material kSkin{"Skin", {0.88f, 0.71f, 0.55f, 1}, 0.0f, 0.7f};
inline const Material kWindow{"Window", {0.45f, 0.6f, 0.72f, 1}, 0.2f, 0.15f, false};

}  // namespace gy::model_maker::materials
