// PathPlanner: a walk over a level floor round its obstacles, for the autopilot.
//
// The floor is a grid of square cells; a cell is blocked when its centre lies in one of the
// obstacles, boxes on the floor plane (x, z) already grown by the walker's radius, so the
// walker's centre may go wherever a cell is free. A* over the grid (8 neighbours, no cutting
// of a blocked corner) finds a path; the path is then straightened: from each point the walk
// goes straight to the furthest later point it can see past every box, so the walker heads
// for corners rather than zig-zagging from cell to cell.
//
//   PathPlanner planner(CollectFloorObstacles(engine, character, 0.3f), 0.25f);
//   if (auto path = planner.Plan(from, to)) ... walk to each point of *path in turn
//
// A point inside an obstacle's margin (a walker standing against a wall, a trigger placed
// right against a rack) is left or reached through the nearest free cell; the goal itself
// always ends the path, so the walker slides up to it as far as the wall lets it. Same
// obstacles and points give the same path, run after run.
#pragma once

#include <optional>
#include <vector>

#include "platform/base/math.h"

namespace gy {

class Engine;
class SceneObject;

// A box on the floor plane: x and z of the world.
struct FloorBox {
  Vector2 min{0, 0};
  Vector2 max{0, 0};
  bool Contains(Vector2 p) const { return p.x > min.x && p.x < max.x && p.y > min.y && p.y < max.y; }
  FloorBox Grown(float by) const { return {min - Vector2(by, by), max + Vector2(by, by)}; }
};

class PathPlanner {
 public:
  // The grid covers every obstacle and `margin` round them; points outside it are grown in
  // on each Plan, so a goal past the last wall is still planned for.
  explicit PathPlanner(std::vector<FloorBox> obstacles, float cellSize = 0.25f, float margin = 1.0f);

  // The points to walk to, in order, from `from` to `to` (the last one is `to`); nullopt
  // when no free path joins them.
  std::optional<std::vector<Vector2>> Plan(Vector2 from, Vector2 to) const;

  // Whether a point is inside an obstacle, and whether the straight walk between two points
  // crosses none.
  bool Blocked(Vector2 p) const;
  bool Clear(Vector2 a, Vector2 b) const;

  const std::vector<FloorBox>& obstacles() const { return obstacles_; }

 private:
  std::vector<FloorBox> obstacles_;
  float cell_;
  float margin_;
};

// The solid colliders that stand in the way of `walker` (a CharacterController's object):
// active, enabled, not triggers, not its own, and reaching into the height of its capsule
// above its feet (so the floor is not one). Each is its world box seen from above, grown by
// the capsule's radius and `clearance`.
std::vector<FloorBox> CollectFloorObstacles(Engine& engine, const SceneObject& walker, float clearance = 0.05f);

}  // namespace gy
