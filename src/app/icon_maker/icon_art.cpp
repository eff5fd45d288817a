#include "app/icon_maker/icon_art.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace gy::icon {
namespace {

// What covers a point of the unit square (y downwards): nothing, the tile, or the art on it.
enum class Paint { kNone, kBlue, kOrange };

struct Point {
  double x, y;
};

double Length(Point p) { return std::hypot(p.x, p.y); }

// Inside a rectangle of half extents (hx, hy) about `c`, its corners rounded by `r`.
bool InRoundedBox(Point p, Point c, double hx, double hy, double r) {
  const double dx = std::max(std::abs(p.x - c.x) - (hx - r), 0.0);
  const double dy = std::max(std::abs(p.y - c.y) - (hy - r), 0.0);
  return dx * dx + dy * dy <= r * r;
}

bool InCircle(Point p, Point c, double r) { return Length({p.x - c.x, p.y - c.y}) <= r; }

// Inside the trapezoid from y = top (half width topHalf) down to y = bottom (bottomHalf).
bool InTrapezoid(Point p, double cx, double top, double bottom, double topHalf, double bottomHalf) {
  if (p.y < top || p.y > bottom) return false;
  const double t = (p.y - top) / (bottom - top);
  return std::abs(p.x - cx) <= topHalf + (bottomHalf - topHalf) * t;
}

// The gear: a ring of eight teeth that narrow towards their tips, its hub open.
constexpr Point kCentre{0.5, 0.5};
constexpr int kTeeth = 8;
constexpr double kRingOuter = 0.345, kToothTip = 0.435, kHub = 0.235;
constexpr double kToothRootHalf = 0.085, kToothTipHalf = 0.058;

bool InGear(Point p) {
  const Point d{p.x - kCentre.x, p.y - kCentre.y};
  const double r = Length(d);
  if (r < kHub || r > kToothTip) return false;
  if (r <= kRingOuter) return true;
  // The distance along the circle from the nearest tooth's middle line (a tooth points up).
  const double step = 2 * std::numbers::pi / kTeeth;
  const double angle = std::atan2(d.x, -d.y);
  const double off = angle - step * std::round(angle / step);
  const double t = (r - kRingOuter) / (kToothTip - kRingOuter);
  return std::abs(std::sin(off)) * r <= kToothRootHalf + (kToothTipHalf - kToothRootHalf) * t;
}

// The car in the hub, seen from the side and facing right: body, cabin with its window, and
// two wheels set apart from the body by a thin gap of blue.
constexpr Point kRearWheel{0.425, 0.572}, kFrontWheel{0.585, 0.572};
constexpr double kWheel = 0.038, kWheelGap = 0.012;

constexpr Point kCarMiddle{0.5, 0.52};
constexpr double kCarScale = 1.3;

Paint CarPaint(Point p) {
  p = {kCarMiddle.x + (p.x - kCarMiddle.x) / kCarScale, kCarMiddle.y + (p.y - kCarMiddle.y) / kCarScale};
  for (const Point w : {kRearWheel, kFrontWheel}) {
    if (InCircle(p, w, kWheel * 0.4)) return Paint::kBlue;  // the hub of the wheel
    if (InCircle(p, w, kWheel)) return Paint::kOrange;
    if (InCircle(p, w, kWheel + kWheelGap)) return Paint::kBlue;
  }
  if (InTrapezoid(p, 0.492, 0.452, 0.500, 0.044, 0.062)) return Paint::kBlue;  // the window
  if (InTrapezoid(p, 0.492, 0.432, 0.512, 0.060, 0.085)) return Paint::kOrange;  // the cabin
  if (InRoundedBox(p, {0.505, 0.535}, 0.145, 0.038, 0.026)) return Paint::kOrange;  // the body
  return Paint::kNone;
}

Paint PaintAt(Point p, IconShape shape) {
  if (shape == IconShape::kFullBleed) {
    // The drawing shrinks into the part of the square every launcher's mask keeps.
    constexpr double kSafe = 0.8;
    p = {kCentre.x + (p.x - kCentre.x) / kSafe, kCentre.y + (p.y - kCentre.y) / kSafe};
  } else if (!InRoundedBox(p, kCentre, 0.5, 0.5, 0.2)) {
    return Paint::kNone;
  }
  if (InGear(p)) return Paint::kOrange;
  if (Length({p.x - kCentre.x, p.y - kCentre.y}) < kHub) {
    const Paint car = CarPaint(p);
    if (car != Paint::kNone) return car;
  }
  return Paint::kBlue;
}

}  // namespace

std::array<std::uint8_t, 4> IconImage::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= size || y >= size) {
    throw std::out_of_range("icon pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                            ") outside a " + std::to_string(size) + " px icon");
  }
  const auto* px = &rgba.at((static_cast<std::size_t>(y) * size + x) * 4);
  return {px[0], px[1], px[2], px[3]};
}

IconImage DrawIcon(int size, IconShape shape) {
  if (size < 1 || size > 4096) {
    throw std::invalid_argument("icon size " + std::to_string(size) + " px is outside 1..4096");
  }
  // Small icons take more samples a pixel: their edges are most of what they show.
  const int grid = size <= 64 ? 8 : 4;
  IconImage image;
  image.size = size;
  image.rgba.resize(static_cast<std::size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      int blue = 0, orange = 0;
      for (int sy = 0; sy < grid; ++sy) {
        for (int sx = 0; sx < grid; ++sx) {
          const Point p{(x + (sx + 0.5) / grid) / size, (y + (sy + 0.5) / grid) / size};
          const Paint paint = PaintAt(p, shape);
          blue += paint == Paint::kBlue;
          orange += paint == Paint::kOrange;
        }
      }
      const int covered = blue + orange;
      auto* px = &image.rgba[(static_cast<std::size_t>(y) * size + x) * 4];
      // Straight alpha: the colour is the mix of what covers the pixel, the alpha how much does.
      for (int c = 0; c < 3; ++c) {
        const int sum = kIconNightBlue[c] * blue + kIconOrange[c] * orange;
        px[c] = covered == 0 ? 0 : static_cast<std::uint8_t>((sum + covered / 2) / covered);
      }
      px[3] = static_cast<std::uint8_t>((covered * 255 + grid * grid / 2) / (grid * grid));
    }
  }
  return image;
}

}  // namespace gy::icon
