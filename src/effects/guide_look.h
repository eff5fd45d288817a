// GuideLook: how the way to what comes next looks in both missions, read once from
// assets/guide.json: the beacon over the current target, the pointer at the screen's edge,
// the outdoor HUD's small map and its turn signs. Each entry is checked on its own; a wrong
// one is one error line and keeps its built-in value, as does one left out (silently).
//
//   const GuideLook& look = GuideLook::Of(engine);
#pragma once

#include <string>

#include "platform/base/math.h"

namespace gy {

class Engine;
class Log;

enum class MapCorner { TopRight, TopLeft, BottomRight, BottomLeft };

struct GuideLook {
  struct Beacon {
    float height = 14, radius = 0.45f;
    Color colour = Color::Hex(0xFFD23F, 0.55f);
    float chevronSize = 1.2f, chevronHeight = 3.4f, bobHeight = 0.5f, bobPerSecond = 0.8f;
  } beacon;
  struct Pointer {
    float size = 80, margin = 16;
    Color colour = Color::Hex(0xFFD23F), textColour = Color::White();
  } pointer;
  struct Map {
    MapCorner corner = MapCorner::TopRight;
    float size = 180, compactSize = 120, margin = 16;
    Color ground = Color::Hex(0x2E4A28), road = Color::Hex(0x9A9EA6), route = Color::Hex(0x5FD0FF),
          truck = Color::Hex(0xFF5A4A), target = Color::Hex(0xFFD23F);
  } map;
  struct TurnSign {
    float distance = 90;
    Color colour = Color::Hex(0x2F6DB5);
  } turnSign;

  static GuideLook Parse(const std::string& text, const std::string& source, Log& log);
  static const GuideLook& Of(Engine& engine);
};

std::string_view MapCornerName(MapCorner corner);

}  // namespace gy
