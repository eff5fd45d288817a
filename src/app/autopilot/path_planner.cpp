#include "app/autopilot/path_planner.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <queue>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/physics/physics.h"

namespace gy {

namespace {

// The cells over the planner's area, each blocked or free.
struct Grid {
  Vector2 origin{0, 0};  // the corner of cell (0, 0)
  float cell = 0.25f;
  int cols = 0, rows = 0;
  std::vector<std::uint8_t> blocked;

  int Index(int c, int r) const { return r * cols + c; }
  bool Inside(int c, int r) const { return c >= 0 && r >= 0 && c < cols && r < rows; }
  Vector2 Centre(int c, int r) const {
    return origin + Vector2((static_cast<float>(c) + 0.5f) * cell, (static_cast<float>(r) + 0.5f) * cell);
  }
  int Col(Vector2 p) const { return static_cast<int>(std::floor((p.x - origin.x) / cell)); }
  int Row(Vector2 p) const { return static_cast<int>(std::floor((p.y - origin.y) / cell)); }
  bool Free(int c, int r) const { return Inside(c, r) && blocked[static_cast<std::size_t>(Index(c, r))] == 0; }
};

// Whether the segment a→b passes through the inside of `box` (touching its edge does not).
bool Crosses(const FloorBox& box, Vector2 a, Vector2 b) {
  constexpr float kGraze = 1e-4f;
  const Vector2 lo = box.min + Vector2(kGraze), hi = box.max - Vector2(kGraze);
  if (lo.x >= hi.x || lo.y >= hi.y) return false;
  float t0 = 0, t1 = 1;
  const Vector2 d = b - a;
  for (int axis = 0; axis < 2; ++axis) {
    if (std::abs(d[axis]) < 1e-9f) {
      if (a[axis] <= lo[axis] || a[axis] >= hi[axis]) return false;
      continue;
    }
    float enter = (lo[axis] - a[axis]) / d[axis];
    float leave = (hi[axis] - a[axis]) / d[axis];
    if (enter > leave) std::swap(enter, leave);
    t0 = std::max(t0, enter);
    t1 = std::min(t1, leave);
    if (t0 >= t1) return false;
  }
  return true;
}

struct Cell {
  int c = 0, r = 0;
};

// The free cell nearest to (c, r) by rings of growing size, the first in row-major order
// within the nearest ring; none within `maxRing` rings.
std::optional<Cell> NearestFree(const Grid& g, Vector2 p, int maxRing) {
  const int c0 = g.Col(p), r0 = g.Row(p);
  for (int ring = 0; ring <= maxRing; ++ring) {
    std::optional<Cell> best;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (int r = r0 - ring; r <= r0 + ring; ++r) {
      for (int c = c0 - ring; c <= c0 + ring; ++c) {
        if (std::max(std::abs(c - c0), std::abs(r - r0)) != ring || !g.Free(c, r)) continue;
        const float d = glm::length(g.Centre(c, r) - p);
        if (d < bestDistance) {
          bestDistance = d;
          best = Cell{c, r};
        }
      }
    }
    if (best) return best;
  }
  return std::nullopt;
}

}  // namespace

PathPlanner::PathPlanner(std::vector<FloorBox> obstacles, float cellSize, float margin)
    : obstacles_(std::move(obstacles)), cell_(cellSize > 0.01f ? cellSize : 0.01f), margin_(std::max(0.0f, margin)) {}

bool PathPlanner::Blocked(Vector2 p) const {
  return std::any_of(obstacles_.begin(), obstacles_.end(), [p](const FloorBox& b) { return b.Contains(p); });
}

bool PathPlanner::Clear(Vector2 a, Vector2 b) const {
  return std::none_of(obstacles_.begin(), obstacles_.end(), [a, b](const FloorBox& box) { return Crosses(box, a, b); });
}

std::optional<std::vector<Vector2>> PathPlanner::Plan(Vector2 from, Vector2 to) const {
  if (!std::isfinite(from.x) || !std::isfinite(from.y) || !std::isfinite(to.x) || !std::isfinite(to.y)) {
    return std::nullopt;
  }
  if (!Blocked(from) && !Blocked(to) && Clear(from, to)) return std::vector<Vector2>{to};

  // The area: every obstacle, both points, and the margin round them.
  Vector2 lo = glm::min(from, to), hi = glm::max(from, to);
  for (const FloorBox& b : obstacles_) {
    lo = glm::min(lo, b.min);
    hi = glm::max(hi, b.max);
  }
  lo -= Vector2(margin_ + cell_);
  hi += Vector2(margin_ + cell_);
  Grid g;
  g.cell = cell_;
  g.origin = lo;
  g.cols = static_cast<int>(std::ceil((hi.x - lo.x) / cell_));
  g.rows = static_cast<int>(std::ceil((hi.y - lo.y) / cell_));
  constexpr long long kMaxCells = 4'000'000;  // a 500 m square at 0.25 m: beyond any floor
  if (g.cols <= 0 || g.rows <= 0 || static_cast<long long>(g.cols) * g.rows > kMaxCells) return std::nullopt;
  g.blocked.assign(static_cast<std::size_t>(g.cols) * static_cast<std::size_t>(g.rows), 0);
  for (const FloorBox& b : obstacles_) {
    const int c0 = std::max(0, g.Col(b.min)), c1 = std::min(g.cols - 1, g.Col(b.max));
    const int r0 = std::max(0, g.Row(b.min)), r1 = std::min(g.rows - 1, g.Row(b.max));
    for (int r = r0; r <= r1; ++r) {
      for (int c = c0; c <= c1; ++c) {
        if (b.Contains(g.Centre(c, r))) g.blocked[static_cast<std::size_t>(g.Index(c, r))] = 1;
      }
    }
  }

  // Within two metres a walker standing in a margin, or a goal set in one, finds its way out.
  const int maxRing = static_cast<int>(std::ceil(2.0f / cell_));
  const std::optional<Cell> start = NearestFree(g, from, maxRing);
  const std::optional<Cell> goal = NearestFree(g, to, maxRing);
  if (!start || !goal) return std::nullopt;

  // A* with the octile distance; ties broken by the cell index, so the path is always the same.
  const std::size_t n = g.blocked.size();
  std::vector<float> cost(n, std::numeric_limits<float>::infinity());
  std::vector<int> cameFrom(n, -1);
  std::vector<std::uint8_t> closed(n, 0);
  const auto heuristic = [&](int c, int r) {
    const float dx = static_cast<float>(std::abs(c - goal->c)), dy = static_cast<float>(std::abs(r - goal->r));
    return (std::max(dx, dy) + (std::sqrt(2.0f) - 1) * std::min(dx, dy)) * cell_;
  };
  using Entry = std::pair<float, int>;  // (estimated total, cell index)
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  const int startIndex = g.Index(start->c, start->r), goalIndex = g.Index(goal->c, goal->r);
  cost[static_cast<std::size_t>(startIndex)] = 0;
  open.push({heuristic(start->c, start->r), startIndex});
  bool found = false;
  while (!open.empty()) {
    const int at = open.top().second;
    open.pop();
    if (closed[static_cast<std::size_t>(at)]) continue;
    closed[static_cast<std::size_t>(at)] = 1;
    if (at == goalIndex) {
      found = true;
      break;
    }
    const int c = at % g.cols, r = at / g.cols;
    for (int dr = -1; dr <= 1; ++dr) {
      for (int dc = -1; dc <= 1; ++dc) {
        if ((dc == 0 && dr == 0) || !g.Free(c + dc, r + dr)) continue;
        // A diagonal step needs both cells beside it free, or it would clip the corner.
        if (dc != 0 && dr != 0 && (!g.Free(c + dc, r) || !g.Free(c, r + dr))) continue;
        const int next = g.Index(c + dc, r + dr);
        const float step = (dc != 0 && dr != 0 ? std::sqrt(2.0f) : 1.0f) * cell_;
        const float through = cost[static_cast<std::size_t>(at)] + step;
        if (through < cost[static_cast<std::size_t>(next)]) {
          cost[static_cast<std::size_t>(next)] = through;
          cameFrom[static_cast<std::size_t>(next)] = at;
          open.push({through + heuristic(c + dc, r + dr), next});
        }
      }
    }
  }
  if (!found) return std::nullopt;

  // The cells of the path, start to goal, between the two real points.
  std::vector<Vector2> raw;
  for (int at = goalIndex; at != -1; at = cameFrom[static_cast<std::size_t>(at)]) {
    raw.push_back(g.Centre(at % g.cols, at / g.cols));
  }
  std::reverse(raw.begin(), raw.end());
  raw.push_back(to);

  // Straightened: from where the walk stands, on to the furthest point it sees.
  std::vector<Vector2> path;
  Vector2 here = from;
  std::size_t i = 0;
  // A start inside a margin first steps out to its free cell.
  if (Blocked(from)) {
    here = raw.front();
    path.push_back(here);
    i = 1;
  }
  while (i < raw.size()) {
    std::size_t furthest = i;
    for (std::size_t k = raw.size(); k-- > i + 1;) {
      if (Clear(here, raw[k])) {
        furthest = k;
        break;
      }
    }
    here = raw[furthest];
    path.push_back(here);
    i = furthest + 1;
  }
  return path;
}

namespace {

// The world box of a collider, or nothing for a shape it cannot size.
std::optional<std::pair<Vector3, Vector3>> WorldBox(const Collider& c) {
  const Transform& t = c.object().transform();
  const Vector3 scale = glm::abs(t.lossyScale());
  const glm::mat3 rot = glm::mat3_cast(t.rotation());
  const Vector3 centre = t.TransformPoint(c.center);
  Vector3 half{0};
  if (const auto* box = dynamic_cast<const BoxCollider*>(&c)) {
    half = glm::abs(box->size) * scale * 0.5f;
  } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
    const float r = sphere->radius * std::max({scale.x, scale.y, scale.z});
    return std::pair{centre - Vector3(r), centre + Vector3(r)};
  } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
    const int axis = std::clamp(capsule->direction, 0, 2);
    float across = 0;
    for (int k = 0; k < 3; ++k) {
      if (k != axis) across = std::max(across, scale[k]);
    }
    const float r = capsule->radius * across;
    half = Vector3(r);
    half[axis] = std::max(r, capsule->height * scale[axis] * 0.5f);
  } else {
    return std::nullopt;
  }
  // The box of the turned box: each world axis takes what every local axis throws onto it.
  Vector3 extent{0};
  for (int k = 0; k < 3; ++k) extent += glm::abs(rot[k]) * half[k];
  return std::pair{centre - extent, centre + extent};
}

}  // namespace

std::vector<FloorBox> CollectFloorObstacles(Engine& engine, const SceneObject& walker, float clearance) {
  const Transform& t = walker.transform();
  float radius = 0.3f, height = 1.8f;
  const Rigidbody* ownBody = walker.GetComponent<Rigidbody>();
  if (const auto* capsule = walker.GetComponent<CapsuleCollider>()) {
    const Vector3 scale = glm::abs(t.lossyScale());
    radius = capsule->radius * std::max(scale.x, scale.z);
    height = capsule->height * scale.y;
  }
  const float feet = t.position().y;
  // A step's height above the feet: what lies lower is floor to walk on.
  const float low = feet + 0.05f, high = feet + height;
  std::vector<FloorBox> out;
  for (Collider* c : engine.FindComponents<Collider>()) {
    if (c->isTrigger || !c->enabled() || &c->object() == &walker) continue;
    if (ownBody != nullptr && c->attachedRigidbody() == ownBody) continue;
    const auto box = WorldBox(*c);
    if (!box || box->second.y <= low || box->first.y >= high) continue;
    out.push_back(FloorBox{{box->first.x, box->first.z}, {box->second.x, box->second.z}}.Grown(radius + clearance));
  }
  return out;
}

}  // namespace gy
