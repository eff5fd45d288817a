// RouteMap: the outdoor HUD's small map in a corner of the screen, north up: the roads, the
// route through the check points, the truck, the player on foot, and the guide's current goal. A goal or a truck past
// the map's edge sits on its rim. The two legs differ only at their ends: to the shop from
// where the truck stands parked, back to the garage's parking. While the truck drives, the map
// also shows the turn sign: the
// next check point where the route turns, ahead in the driving direction, as "TURN RIGHT"
// or "TURN LEFT" with the metres to it, from `turnSignMetres` before it.
//
// The projection and the turns are free functions, so the map's placement and the route's
// reading are tested without a scene.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/base/math.h"
#include "platform/base/ref.h"
#include "platform/core/scene_object.h"
#include "platform/ui/rect_transform.h"

namespace gy {

class Guide;
class Text;

// The world's ground (x and z from `min` to `max`) drawn into a panel of `size` (the HUD's map
// takes {1, 1}: fractions of its rectangle, which its dots and roads are anchored at).
struct MapFrame {
  Vector2 min{-120, -120}, max{120, 120};
  Vector2 size{220, 220};
  // Where a world point lands in the panel (pixels from its top left, y down; north up),
  // kept on the panel's rim when it lies past it.
  Vector2 ToPanel(Vector3 world) const;
  // A world box's floor (position = its middle, size x and z) as a panel rectangle.
  Rect BoxToPanel(Vector3 position, Vector3 size) const;
};

enum class Turn { Straight, Left, Right };
std::string_view TurnName(Turn turn);  // "straight", "left", "right"

// The turn at `at` for a route coming from `before` and going on to `after`, seen from
// above; under 30° either way is straight on.
Turn TurnAt(Vector3 before, Vector3 at, Vector3 after);

struct TurnAhead {
  int point = -1;        // index in the route of the check point where it turns; -1: none
  Turn turn = Turn::Straight;
  float metres = 0;      // along the route from the truck
};
// The next turn of `route` (in driving order) ahead of a truck at `truck`: the truck is on the
// leg it lies closest to, and the turn is the first turning point after that leg's start.
TurnAhead NextTurn(const std::vector<Vector3>& route, Vector3 truck);

// "TURN RIGHT  40 m".
std::string TurnSignText(const TurnAhead& turn);

class RouteMap final : public ComponentOf<RouteMap> {
 public:
  static constexpr std::string_view kClassName = "RouteMap";
  // After the guide: its goal of this frame is marked this frame.
  static constexpr int kExecutionOrder = 31;

  static inline Ref<RouteMap> instance;  // the scene's map, also while the shop hides it

  MapFrame frame;
  std::vector<Vector3> routeToShop;    // in driving order, the truck's start to the shop's bay
  std::vector<Vector3> routeToGarage;  // the shop's bay to the garage's parking
  Ref<Guide> guide;
  Ref<SceneObject> truckDot, playerDot, targetDot;
  Ref<SceneObject> turnSign;  // a panel with a Text child
  // Where the map has a compact place (ui/rect_transform.h) whose foot is `compactFoot` above
  // the canvas's middle, it grows there into the height between `compactTop` and that foot,
  // from `sizes.x` up to `sizes.y` square: small on a 4:3 screen, full size on a phone
  // held upright. 0: it keeps its compact size.
  float compactTop = 0, compactFoot = 0;
  Vector2 sizes{120, 180};
  float turnSignMetres = 90;

  void OnCreate() override;
  void OnAfterFrame() override;

  // What the driver's `guide` command reports.
  struct State {
    std::optional<Vector2> truck, player, target;  // on the map: fractions from its top left
    TurnAhead turn;
    bool turnSignShown = false;
  };
  const State& state() const { return state_; }

 private:
  void Place(const Ref<SceneObject>& dot, std::optional<Vector2>& at, const SceneObject* follows);
  void FitCompact();

  State state_;
};

}  // namespace gy
