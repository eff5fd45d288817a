// Contrast of text against what lies behind it, as the WCAG defines it: relative luminance
// of sRGB colours and the ratio (L1 + 0.05) / (L2 + 0.05), from 1 (none) to 21 (black on
// white). 4.5 is the least that normal text needs to read well. Translucent colours are
// blended over what lies under them first, as the window blends them.
#pragma once

#include "platform/base/math.h"

namespace gy {

inline constexpr float kReadableContrast = 4.5f;

// `top` drawn over the opaque `under` (alpha blending in sRGB, as the painter blends).
Color Over(const Color& top, const Color& under);
float RelativeLuminance(const Color& c);
// Symmetric: the order of the two colours does not matter.
float ContrastRatio(const Color& a, const Color& b);

}  // namespace gy
