/*
 * Projects the world onto the map, reads turns off a route, and once a frame refreshes the dots
 * and the turn sign. OnAfterFrame sizes the map first, then places the dots and last works out the
 * sign, keeping the results in state_ as well as on the scene objects. Distances and turns are
 * measured on the ground, with height dropped by Flat.
 */
#include "outdoor/route_map.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "effects/guide.h"
#include "outdoor/out_door_manager.h"
#include "platform/core/instance.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"

namespace gy {
namespace {

Vector2 Flat(Vector3 v) { return {v.x, v.z}; }

// The closest point to `p` on the segment a→b, as a fraction of it.
float Along(Vector2 a, Vector2 b, Vector2 p) {
  const Vector2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  // A leg whose two ends coincide counts as its start, which avoids dividing by zero.
  return len2 > 1e-6f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
}

}  // namespace

Vector2 MapFrame::ToPanel(Vector3 world) const {
  // With the default frame, world x 60, z 60 gives u = 180/240 = 0.75 and v = 60/240 = 0.25, so
  // panel (165, 55).
  const Vector2 span = max - min;
  const float u = span.x > 0 ? (world.x - min.x) / span.x : 0.5f;
  const float v = span.y > 0 ? (max.y - world.z) / span.y : 0.5f;  // north (large z) at the top
  return {std::clamp(u, 0.0f, 1.0f) * size.x, std::clamp(v, 0.0f, 1.0f) * size.y};
}

Rect MapFrame::BoxToPanel(Vector3 position, Vector3 boxSize) const {
  // Each corner is clamped by itself, so a box over the edge is cut at the rim and one wholly
  // outside gets no width or no height.
  const Vector2 a = ToPanel(position - Vector3(boxSize.x / 2, 0, -boxSize.z / 2));  // north-west corner
  const Vector2 b = ToPanel(position + Vector3(boxSize.x / 2, 0, -boxSize.z / 2));  // south-east corner
  return {a.x, a.y, b.x - a.x, b.y - a.y};
}

std::string_view TurnName(Turn turn) {
  switch (turn) {
    case Turn::Left: return "left";
    case Turn::Right: return "right";
    case Turn::Straight: return "straight";
  }
  return "straight";
}

Turn TurnAt(Vector3 before, Vector3 at, Vector3 after) {
  const Vector2 a = Flat(at) - Flat(before), b = Flat(after) - Flat(at);
  const float la = glm::length(a), lb = glm::length(b);
  // The negated comparisons also send a NaN length to Straight.
  if (!(la > 1e-3f) || !(lb > 1e-3f)) return Turn::Straight;
  // x east, z north: heading north and going on east is a right turn.
  const float cross = (a.x * b.y - a.y * b.x) / (la * lb);
  const float dot = glm::dot(a, b) / (la * lb);
  if (dot > std::cos(glm::radians(30.0f))) return Turn::Straight;
  // North (0, 1) then east (1, 0) gives cross = -1, a right turn; an exact reversal has cross 0
  // and reads as left.
  return cross < 0 ? Turn::Right : Turn::Left;
}

TurnAhead NextTurn(const std::vector<Vector3>& route, Vector3 truck) {
  TurnAhead out;
  if (route.size() < 3) return out;
  const Vector2 p = Flat(truck);
  std::size_t leg = 0;
  float best = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i + 1 < route.size(); ++i) {
    const Vector2 a = Flat(route[i]), b = Flat(route[i + 1]);
    const float d = glm::length(a + (b - a) * Along(a, b, p) - p);
    // On an exact tie the earlier leg stays, so a truck right on a check point still gets that
    // point's turn, at 0 m.
    if (d < best) {
      best = d;
      leg = i;
    }
  }
  // Straight to the leg's end, then whole legs are added below: for (0, 0), (0, 100), (50, 100)
  // and a truck at (0, 60) the answer is point 1, right, 40 m.
  float metres = glm::length(Flat(route[leg + 1]) - p);
  for (std::size_t i = leg + 1; i + 1 < route.size(); ++i) {
    const Turn t = TurnAt(route[i - 1], route[i], route[i + 1]);
    if (t != Turn::Straight) {
      out.point = static_cast<int>(i);
      out.turn = t;
      out.metres = metres;
      return out;
    }
    metres += glm::length(Flat(route[i + 1]) - Flat(route[i]));
  }
  return out;
}

std::string TurnSignText(const TurnAhead& turn) {
  const char* word = turn.turn == Turn::Left ? "TURN LEFT" : turn.turn == Turn::Right ? "TURN RIGHT" : "STRAIGHT ON";
  return fmt::format("{}  {}", word, DistanceText(turn.metres));
}

void RouteMap::Place(const Ref<SceneObject>& dot, std::optional<Vector2>& at, const SceneObject* follows) {
  at.reset();
  if (!dot) return;
  const bool shown = follows != nullptr && follows->activeInHierarchy();
  dot->SetActive(shown);
  if (!shown) return;
  at = frame.ToPanel(follows->transform().position());
  auto& rt = dot->RequireComponent<RectTransform>();
  rt.anchorMin = rt.anchorMax = *at;
}

void RouteMap::OnCreate() { PublishInstance(instance, *this); }

void RouteMap::FitCompact() {
  if (!(compactTop > 0)) return;
  const Canvas* canvas = nullptr;
  for (const SceneObject* at = &object(); at != nullptr && canvas == nullptr; at = at->parent()) {
    canvas = at->GetComponent<Canvas>();
  }
  if (canvas == nullptr) return;
  const Vector2 laidOut = canvas->LayoutSize();
  auto& rt = object().RequireComponent<RectTransform>();
  if (!rt.IsCompact(laidOut.x)) return;
  // With compactFoot 20 and compactTop 100, a canvas 500 high gives 250 - 20 - 100 = 130; the
  // clamp keeps that between the two sizes.
  const float side = std::clamp(laidOut.y / 2 - compactFoot - compactTop, sizes.x, sizes.y);
  rt.compact.sizeDelta = {side, side};
}

void RouteMap::OnAfterFrame() {
  FitCompact();
  const OutDoorManager* m = OutDoorManager::instance.get();
  const SceneObject* truck = nullptr;
  if (m != nullptr) truck = m->OriginalCar && m->OriginalCar->activeInHierarchy() ? m->OriginalCar.get() : m->FakeCar.get();
  Place(truckDot, state_.truck, truck);
  Place(playerDot, state_.player, m != nullptr ? m->TP.get() : nullptr);
  state_.target.reset();
  const GuideState* g = guide ? &guide->state() : nullptr;
  if (targetDot) targetDot->SetActive(g != nullptr && g->goal.has_value());
  if (g != nullptr && g->goal) {
    state_.target = frame.ToPanel(g->goal->position);
    auto& rt = targetDot->RequireComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = *state_.target;
  }

  // The sign: only while the truck drives one of the two legs.
  state_.turn = {};
  state_.turnSignShown = false;
  const OutdoorStage stage = m != nullptr ? m->stage() : OutdoorStage::OnFootToTruck;
  const bool toShop = stage == OutdoorStage::DrivingToShop, toGarage = stage == OutdoorStage::DrivingToGarage;
  // The pointer test keeps the sign hidden while FakeCar stands in for the truck.
  if ((toShop || toGarage) && truck != nullptr && truck == m->OriginalCar.get()) {
    state_.turn = NextTurn(toShop ? routeToShop : routeToGarage, truck->transform().position());
    // Without a turn, metres is 0 and would pass the distance test, hence the check on point.
    state_.turnSignShown = state_.turn.point >= 0 && state_.turn.metres <= turnSignMetres;
  }
  if (turnSign) {
    turnSign->SetActive(state_.turnSignShown);
    if (state_.turnSignShown && turnSign->childCount() > 0) {
      if (auto* text = turnSign->GetChild(0).GetComponent<Text>()) text->text = TurnSignText(state_.turn);
    }
  }
}

}  // namespace gy
