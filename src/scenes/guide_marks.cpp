#include "scenes/guide_marks.h"

#include "effects/guide.h"
#include "effects/guide_look.h"
#include "outdoor/outdoor_data.h"
#include "outdoor/route_map.h"
#include "scenes/hud_panels.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/scene_building.h"

namespace gy {

using namespace build;

namespace {

// A dot of the map, centred on its anchor (fractions of the map from its top left), so the
// map's contents follow it at any size.
SceneObject& Dot(Scene& scene, std::string name, SceneObject& panel, float size, Color colour) {
  SceneObject& dot = Widget(scene, std::move(name), panel, {0, 0}, {0, 0}, {size, size});
  dot.RequireComponent<RectTransform>().pivot = {0.5f, 0.5f};
  Fill(dot, colour);
  return dot;
}

// The route's dots, one every few metres along each leg.
void RouteDots(Scene& scene, SceneObject& panel, const MapFrame& frame, const std::vector<Vector3>& route, Color colour) {
  constexpr float kEvery = 6;
  for (std::size_t i = 0; i + 1 < route.size(); ++i) {
    const float length = glm::length(route[i + 1] - route[i]);
    const int steps = std::max(1, static_cast<int>(length / kEvery));
    for (int k = 0; k < steps; ++k) {
      const Vector3 p = route[i] + (route[i + 1] - route[i]) * (static_cast<float>(k) / steps);
      auto& rt = Dot(scene, "Route", panel, 4, colour).RequireComponent<RectTransform>();
      rt.anchorMin = rt.anchorMax = frame.ToPanel(p);
    }
  }
}

}  // namespace

Guide& BuildGuide(Scene& scene, SceneObject& canvas) {
  const GuideLook& look = GuideLook::Of(scene.engine());
  const GuideLook::Beacon& b = look.beacon;
  SceneObject& root = scene.CreateObject("Guide");
  auto& guide = root.AddComponent<Guide>();
  guide.chevronHeight = b.chevronHeight;
  guide.bobHeight = b.bobHeight;
  guide.bobPerSecond = b.bobPerSecond;

  // No collider: the beacon never stands in the lens's way nor in the player's.
  SceneObject& beacon = scene.CreateObject("Beacon");
  Part(scene, "Column", &beacon, PrimitiveType::Cylinder, b.colour, {0, b.height / 2, 0},
       {2 * b.radius, b.height / 2, 2 * b.radius});
  SceneObject& chevron = scene.CreateObject("Chevron", &beacon);
  const Color solid{b.colour.r, b.colour.g, b.colour.b, 1};
  const float s = b.chevronSize;
  // A "V" pointing down at the goal, in the chevron's plane (it turns to face the lens).
  Part(scene, "Left", &chevron, PrimitiveType::Box, solid, {-0.3f * s, 0.3f * s, 0}, {0.25f * s, 0.85f * s, 0.12f * s},
       {0, 0, 45});
  Part(scene, "Right", &chevron, PrimitiveType::Box, solid, {0.3f * s, 0.3f * s, 0}, {0.25f * s, 0.85f * s, 0.12f * s},
       {0, 0, -45});
  beacon.SetActive(false);
  guide.beacon = &beacon;

  const GuideLook::Pointer& p = look.pointer;
  SceneObject& pointer = Widget(scene, "GuidePointer", canvas, {0, 0}, {0, 0}, {p.size, p.size});
  auto& face = pointer.AddComponent<Image>();
  face.color = p.colour;
  face.raycastTarget = false;  // a finger goes through it to what lies under
  Label(Widget(scene, "Distance", pointer, {0.5f, 0.5f}, {0, 0}, {p.size, p.size / 2}), "", 20, p.textColour, true);
  pointer.SetActive(false);
  guide.pointer = &pointer;
  guide.canvas = &canvas;
  guide.margin = p.margin;
  return guide;
}

RouteMap& BuildRouteMap(Scene& scene, SceneObject& parent, const OutdoorData& map, Guide& guide) {
  const GuideLook::Map& look = GuideLook::Of(scene.engine()).map;
  const bool right = look.corner == MapCorner::TopRight || look.corner == MapCorner::BottomRight;
  const bool top = look.corner == MapCorner::TopRight || look.corner == MapCorner::TopLeft;
  const Vector2 anchor{right ? 1.0f : 0.0f, top ? 0.0f : 1.0f};
  const float side = right ? -look.margin : look.margin;
  // Below the top bar and above the driving HUD's RIGHT IT, which stands at the middle of the
  // right edge; where the objective takes a second row (a narrower screen, a phone upright),
  // smaller, with its foot just above RIGHT IT. At the bottom, above the pedals.
  const float y = top ? 130 : -300;
  SceneObject& panel = Widget(scene, "RouteMap", parent, anchor, {side, y}, {look.size, look.size});
  if (top) {
    auto& rt = panel.RequireComponent<RectTransform>();
    rt.CompactBelow(TopRowWidth(640), {anchor.x, 0.5f}, {side, -45}, {look.compactSize, look.compactSize});
    rt.compact.pivot = {anchor.x, 1};
  }
  Fill(panel, Color{look.ground.r, look.ground.g, look.ground.b, 0.85f});
  auto& routeMap = panel.AddComponent<RouteMap>();
  if (top) {
    routeMap.compactTop = kSecondRowY + 80;  // under the objective's second row
    routeMap.compactFoot = 45;
    routeMap.sizes = {look.compactSize, look.size};
  }
  MapFrame& frame = routeMap.frame;
  frame.min = -map.groundSize / 2.0f;
  frame.max = map.groundSize / 2.0f;
  frame.size = {1, 1};  // fractions of the map, whatever size it is laid out at
  for (const OutdoorBox& road : map.roads) {
    const Rect r = frame.BoxToPanel(road.position, road.size);
    auto& strip = Widget(scene, "Road", panel, {0, 0}, {0, 0}, {0, 0}).RequireComponent<RectTransform>();
    strip.anchorMin = {r.x, r.y};
    strip.anchorMax = {r.x + r.width, r.y + r.height};
    Fill(strip.object(), look.road);
  }
  routeMap.routeToShop.push_back(map.truckStart.position);
  routeMap.routeToShop.insert(routeMap.routeToShop.end(), map.checkPoints.begin(), map.checkPoints.end());
  routeMap.routeToShop.push_back(map.shopParking.position);
  routeMap.routeToGarage.push_back(map.shopParking.position);
  routeMap.routeToGarage.insert(routeMap.routeToGarage.end(), map.checkPoints.rbegin(), map.checkPoints.rend());
  routeMap.routeToGarage.push_back(map.garageParking.position);
  RouteDots(scene, panel, frame, routeMap.routeToShop, look.route);
  RouteDots(scene, panel, frame, {map.checkPoints.front(), map.garageParking.position}, look.route);
  routeMap.targetDot = &Dot(scene, "Target", panel, 14, look.target);
  routeMap.truckDot = &Dot(scene, "Truck", panel, 12, look.truck);
  routeMap.playerDot = &Dot(scene, "Player", panel, 8, Color::White());
  routeMap.guide = &guide;

  const GuideLook::TurnSign& sign = GuideLook::Of(scene.engine()).turnSign;
  // At the top, under the objective, where a driver looks; upright, where the objective takes
  // a second row, under the help panel (its close button stays free).
  SceneObject& board = Widget(scene, "TurnSign", parent, {0.5f, 0}, {0, 104}, {320, 56});
  board.RequireComponent<RectTransform>().CompactBelow(TopRowWidth(640), {0.5f, 0}, {0, 322});
  Fill(board, sign.colour);
  Label(Widget(scene, "Text", board, {0.5f, 0.5f}, {0, 0}, {312, 48}), "", 26, Color::White(), true);
  board.SetActive(false);
  routeMap.turnSign = &board;
  routeMap.turnSignMetres = sign.distance;
  guide.keepClear.push_back(&panel);
  guide.keepClear.push_back(&board);
  return routeMap;
}

}  // namespace gy
