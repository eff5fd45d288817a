/*
 * Turns colours into luminances and compares two of them; alpha is ignored there, so translucent
 * colours must go through Over first.
 */
#include "platform/ui/contrast.h"

#include <algorithm>
#include <cmath>

namespace gy {

namespace {

float Linear(float channel) {
  const float c = std::clamp(channel, 0.0f, 1.0f);
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

}  // namespace

Color Over(const Color& top, const Color& under) {
  const float a = std::clamp(top.a, 0.0f, 1.0f);
  return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a), top.b * a + under.b * (1 - a), 1};
}

float RelativeLuminance(const Color& c) {
  return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

float ContrastRatio(const Color& a, const Color& b) {
  const float la = RelativeLuminance(a), lb = RelativeLuminance(b);
  // Larger over smaller keeps the ratio at least 1, and 0.05 avoids dividing by zero for black.
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

}  // namespace gy
