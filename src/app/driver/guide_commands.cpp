/*
 * Answers one driver command with a snapshot of what the guide and the route map hold at that
 * moment; it reads their state and changes none of it. The handler looks both up again on each
 * call, so a reply follows whatever scenes are loaded then. A missing guide raises an error, while
 * a missing map only leaves its field empty.
 */
#include "app/driver/guide_commands.h"

#include "app/driver/automation_driver.h"
#include "effects/guide.h"
#include "effects/guide_look.h"
#include "outdoor/route_map.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace gy {
namespace {

// A point that isn't there becomes an empty value, so a script can't mistake it for a pixel at 0,
// 0.
DriverValue Pixel(const std::optional<Vector2>& p) {
  if (!p) return DriverValue();
  return DriverValue::ArrayOf(std::vector<float>{p->x, p->y});
}

DriverValue MapValue(Engine& e, const RouteMap& map) {
  const RouteMap::State& s = map.state();
  DriverValue v = DriverValue::Object();
  const bool shown = map.object().activeInHierarchy();
  v.Set("shown", shown);
  v.Set("corner", MapCornerName(GuideLook::Of(e).map.corner));
  // A hidden map reports only `shown` and `corner`; the marks and the turn are left out, so check
  // `shown` before reading them.
  if (!shown) return v;  // in the shop
  v.Set("truck", Pixel(s.truck));
  v.Set("player", Pixel(s.player));
  v.Set("target", Pixel(s.target));
  // A negative point means no turn lies ahead. The key is still set, so a reader of a shown map
  // finds `turn` either way.
  if (s.turn.point < 0) {
    v.Set("turn", DriverValue());
  } else {
    DriverValue turn = DriverValue::Object();
    turn.Set("checkPoint", s.turn.point);
    turn.Set("way", TurnName(s.turn.turn));
    turn.Set("metres", s.turn.metres);
    v.Set("turn", std::move(turn));
  }
  v.Set("turnSign", s.turnSignShown ? DriverValue(TurnSignText(s.turn)) : DriverValue());
  return v;
}

void GuideCommand(Engine& e, const DriverArgs& args, DriverValue& reply) {
  args.NoMoreThan(0);
  const Guide* guide = FindGuide(e);
  if (guide == nullptr) throw DriverError("no guide in the scenes loaded (only the missions have one)");
  const GuideState& s = guide->state();
  // Without a goal, `beacon` and `pointer` are absent from the reply rather than empty, since they
  // describe the way to a goal.
  if (!s.goal) {
    reply.Set("target", DriverValue());
    reply.Set("onScreen", DriverValue());
  } else {
    DriverValue target = DriverValue::Object();
    target.Set("name", s.goal->name);
    target.Set("position", s.goal->position);
    target.Set("distance", s.distance);
    reply.Set("target", std::move(target));
    reply.Set("onScreen", s.onScreen());
    reply.Set("beacon", s.beaconOnScreen);
    if (s.pointerShown) {
      DriverValue pointer = DriverValue::Object();
      pointer.Set("rect", DriverValue::ArrayOf(std::vector<float>{s.pointer.x, s.pointer.y, s.pointer.width, s.pointer.height}));
      pointer.Set("text", DistanceText(s.distance));
      reply.Set("pointer", std::move(pointer));
    } else {
      reply.Set("pointer", DriverValue());
    }
  }
  // The map is looked up outside the goal's branch, so it is reported even when the guide has no
  // goal.
  const RouteMap* map = FindRouteMap(e);
  reply.Set("map", map != nullptr ? MapValue(e, *map) : DriverValue());
}

}  // namespace

const Guide* FindGuide(const Engine& engine) { return engine.FindComponent<Guide>(); }
// The map comes from its own static instance, not from a search of the engine, so the argument
// goes unused.
const RouteMap* FindRouteMap(const Engine&) { return RouteMap::instance.get(); }

void AddGuideCommand(AutomationDriver& driver, Engine& engine) {
  driver.AddCommand(
      "guide", [&engine](const DriverArgs& args, DriverValue& reply) { GuideCommand(engine, args, reply); }, "guide");
}

}  // namespace gy
