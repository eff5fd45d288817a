/*
 * Draws the built-in icons from mathematical shapes instead of image data. Each maker passes Paint
 * a list of layers, whose `inside` tests work in a unit square, and Paint samples them into a
 * square RGBA sprite. IconSprite looks the maker up by name, runs it on the first request and
 * hands the same shared sprite to later callers, so a change to its pixels shows wherever that
 * icon is used.
 */
#include "platform/ui/icon_sprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace gy {

namespace {

constexpr int kSize = 64;
constexpr float kPi = 3.14159265f;

// A layer of an icon: a colour where `inside` holds, for points in the icon's unit square
// (0..1, y down).
struct Layer {
  Color color;
  std::function<bool(float, float)> inside;
};

float Distance(float x, float y, float cx, float cy) { return std::hypot(x - cx, y - cy); }

// qx and qy measure how far the point lies beyond the inner rectangle, which is the bar shrunk by
// r; both are above zero only in a corner. For the left pause bar, (0.23, 0.15) gives 0.05 and
// 0.05, and 0.005 exceeds 0.06 squared, 0.0036, so that corner point is cut off.
bool InRoundedBar(float x, float y, float left, float top, float right, float bottom, float r) {
  const float qx = std::max({left + r - x, x - (right - r), 0.0f});
  const float qy = std::max({top + r - y, y - (bottom - r), 0.0f});
  return x >= left && x <= right && y >= top && y <= bottom && qx * qx + qy * qy <= r * r;
}

// A hand of the clock: a bar from the centre towards `angle` (0 = up, clockwise).
bool OnHand(float x, float y, float angle, float length, float halfWidth) {
  const float dx = std::sin(angle), dy = -std::cos(angle);
  const float px = x - 0.5f, py = y - 0.5f;
  const float along = px * dx + py * dy;
  const float across = std::abs(px * dy - py * dx);
  // The hand starts half its width behind the centre, so two hands meeting there overlap without a
  // notch.
  return along >= -halfWidth && along <= length && across <= halfWidth;
}

// Four by four samples a pixel, so the edges are smooth.
std::shared_ptr<Sprite> Paint(std::string name, const std::vector<Layer>& layers) {
  auto s = std::make_shared<Sprite>();
  s->name = std::move(name);
  s->width = s->height = kSize;
  s->rgba.assign(static_cast<std::size_t>(kSize) * kSize * 4, 0);
  for (int py = 0; py < kSize; ++py) {
    for (int px = 0; px < kSize; ++px) {
      float r = 0, g = 0, b = 0, a = 0;  // premultiplied, over
      for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
          const float x = (static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / 4) / kSize;
          const float y = (static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / 4) / kSize;
          Color c{0, 0, 0, 0};
          for (const Layer& l : layers) {
            // A later layer replaces an earlier one outright, with no blending between them, so
            // the order of the list is the stacking order.
            if (l.inside(x, y)) c = l.color;
          }
          // Weighting by alpha keeps empty samples from darkening the colour at an edge.
          r += c.r * c.a;
          g += c.g * c.a;
          b += c.b * c.a;
          a += c.a;
        }
      }
      const std::size_t i = (static_cast<std::size_t>(py) * kSize + static_cast<std::size_t>(px)) * 4;
      const auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
      // Straight alpha, as the UI draws sprites.
      s->rgba[i + 0] = byte(a > 0 ? r / a : 0);
      s->rgba[i + 1] = byte(a > 0 ? g / a : 0);
      s->rgba[i + 2] = byte(a > 0 ? b / a : 0);
      // The sum covers 16 samples. If 8 are opaque white and 8 empty, r / a is 8 / 8 and stays
      // white, while alpha is 8 / 16 and is stored as 128.
      s->rgba[i + 3] = byte(a / 16);
    }
  }
  return s;
}

// The smaller face disc leaves the first disc showing as a rim from radius 0.38 to 0.46. The thin
// inner ring and the upright bar must follow the face, or it would paint over them.
std::shared_ptr<Sprite> Coins() {
  const Color rim = Color::Hex(0xB8760A), face = Color::Hex(0xF2A516), shine = Color::Hex(0xFFD45C);
  return Paint(std::string(kCoinsIcon),
               {{rim, [](float x, float y) { return Distance(x, y, 0.5f, 0.5f) <= 0.46f; }},
                {face, [](float x, float y) { return Distance(x, y, 0.5f, 0.5f) <= 0.38f; }},
                {rim, [](float x, float y) {
                   const float d = Distance(x, y, 0.5f, 0.5f);
                   return d <= 0.30f && d >= 0.25f;
                 }},
                {shine, [](float x, float y) { return InRoundedBar(x, y, 0.44f, 0.34f, 0.56f, 0.66f, 0.05f); }}});
}

// The long hand points up and the short one right, as at three o'clock. The dark face over the
// white disc leaves a ring 0.09 wide, nearly 6 of the 64 pixels.
std::shared_ptr<Sprite> Time() {
  const Color ring = Color::White(), face = Color::Hex(0x1B2333), hand = Color::White();
  return Paint(std::string(kTimeIcon),
               {{ring, [](float x, float y) { return Distance(x, y, 0.5f, 0.5f) <= 0.46f; }},
                {face, [](float x, float y) { return Distance(x, y, 0.5f, 0.5f) <= 0.37f; }},
                {hand, [](float x, float y) { return OnHand(x, y, 0, 0.28f, 0.045f); }},
                {hand, [](float x, float y) { return OnHand(x, y, kPi / 2, 0.2f, 0.045f); }}});
}

std::shared_ptr<Sprite> Pause() {
  const Color bar = Color::White();
  return Paint(std::string(kPauseIcon),
               {{bar, [](float x, float y) { return InRoundedBar(x, y, 0.22f, 0.14f, 0.42f, 0.86f, 0.06f); }},
                {bar, [](float x, float y) { return InRoundedBar(x, y, 0.58f, 0.14f, 0.78f, 0.86f, 0.06f); }}});
}

std::shared_ptr<Sprite> Parts() {
  // A cog: eight teeth round a ring, a hole in the middle.
  const Color steel = Color::Hex(0xC9D1DE);
  return Paint(std::string(kPartsIcon), {{steel, [](float x, float y) {
                                            const float d = Distance(x, y, 0.5f, 0.5f);
                                            const float angle = std::atan2(y - 0.5f, x - 0.5f);
                                            // The cosine peaks eight times a turn, once every 45
                                            // degrees, the first peak pointing right. Above 0.2 it
                                            // spans about 20 of those degrees, which is the tooth;
                                            // a higher threshold makes the teeth narrower.
                                            const bool tooth = std::cos(angle * 8) > 0.2f;
                                            return d >= 0.14f && (d <= 0.34f || (tooth && d <= 0.46f));
                                          }}});
}

}  // namespace

std::shared_ptr<Sprite> IconSprite(std::string_view name) {
  // std::less<> lets both maps be searched with the string_view itself, without building a string.
  static const std::map<std::string, std::function<std::shared_ptr<Sprite>()>, std::less<>> makers = {
      {std::string(kCoinsIcon), Coins}, {std::string(kTimeIcon), Time},
      {std::string(kPauseIcon), Pause}, {std::string(kPartsIcon), Parts}};
  static std::map<std::string, std::shared_ptr<Sprite>, std::less<>> made;
  if (auto it = made.find(name); it != made.end()) return it->second;
  const auto maker = makers.find(name);
  if (maker == makers.end()) {
    throw std::invalid_argument("no icon named '" + std::string(name) + "' (coins, time, pause, parts)");
  }
  // The maker runs before the map entry is created, so if painting throws, no null sprite is left
  // behind for the next request.
  return made[std::string(name)] = maker->second();
}

}  // namespace gy
