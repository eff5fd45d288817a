// The autopilot's walks: paths over open floor, round boxes, through a gap, out of and into
// an obstacle's margin, and none where the goal is walled in.
#include "app/autopilot/path_planner.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace gy {
namespace {

FloorBox Box(float x0, float z0, float x1, float z1) { return {{x0, z0}, {x1, z1}}; }

float Length(Vector2 from, const std::vector<Vector2>& path) {
  float length = 0;
  for (Vector2 p : path) {
    length += glm::length(p - from);
    from = p;
  }
  return length;
}

// Whether the walk from `from` along `path` enters a box, checked by sampling every 1 cm:
// independent of the planner's own segment test.
bool Enters(Vector2 from, const std::vector<Vector2>& path, const std::vector<FloorBox>& boxes) {
  for (Vector2 to : path) {
    const int samples = static_cast<int>(glm::length(to - from) / 0.01f) + 1;
    for (int i = 1; i < samples; ++i) {
      const Vector2 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(samples));
      for (const FloorBox& b : boxes) {
        if (b.Grown(-0.001f).Contains(p)) return true;
      }
    }
    from = to;
  }
  return false;
}

struct PlanCase {
  std::string name;
  std::vector<FloorBox> obstacles;
  Vector2 from, to;
  bool found;
  float maxLength;  // the path may be at most this long
  float minLength;  // and must be at least this long (a path round a box is longer than the straight line)
};

void PrintTo(const PlanCase& c, std::ostream* os) { *os << c.name; }

class PathPlannerTest : public testing::TestWithParam<PlanCase> {};

TEST_P(PathPlannerTest, FindsAShortFreePathOrNone) {
  const PlanCase& c = GetParam();
  const PathPlanner planner(c.obstacles);
  const std::optional<std::vector<Vector2>> path = planner.Plan(c.from, c.to);
  ASSERT_EQ(path.has_value(), c.found);
  if (!path) return;
  ASSERT_FALSE(path->empty());
  EXPECT_EQ(path->back(), c.to);
  const float length = Length(c.from, *path);
  EXPECT_LE(length, c.maxLength);
  EXPECT_GE(length, c.minLength);
  // Every leg but one that leaves a margin or enters the goal's is clear of every box.
  std::vector<FloorBox> solid;
  for (const FloorBox& b : c.obstacles) {
    if (!b.Contains(c.from) && !b.Contains(c.to)) solid.push_back(b);
  }
  EXPECT_FALSE(Enters(c.from, *path, solid));
  // Same floor, same points: the same path.
  EXPECT_EQ(planner.Plan(c.from, c.to), path);
}

INSTANTIATE_TEST_SUITE_P(
    Floors, PathPlannerTest,
    testing::Values(
        // Straight across an empty floor: one leg.
        PlanCase{"OpenFloor", {}, {-5, -5}, {4, 3}, true, 12.05f, 12.04f},
        // A 4 m box between the two points: round one of its corners, not through it.
        PlanCase{"AroundABox", {Box(-2, -2, 2, 2)}, {-5, 0}, {5, 0}, true, 11.8f, 11.2f},
        // A wall across the floor with a 1 m door at one end: through the door.
        PlanCase{"ThroughADoor",
                 {Box(-10, -0.25f, 3, 0.25f), Box(4, -0.25f, 10, 0.25f)},
                 {0, -4},
                 {0, 4},
                 true,
                 10.8f,
                 10.0f},
        // The racks and the car of a garage: two boxes in a row, walked round.
        PlanCase{"AroundTwoBoxes",
                 {Box(-3, 1, -1, 5), Box(1, -5, 3, -1)},
                 {-6, 3},
                 {6, -3},
                 true,
                 16.0f,
                 13.5f},
        // The goal inside a closed room: no way in.
        PlanCase{"NoPath",
                 {Box(2, 2, 8, 2.5f), Box(2, 7.5f, 8, 8), Box(2, 2, 2.5f, 8), Box(7.5f, 2, 8, 8)},
                 {-3, -3},
                 {5, 5},
                 false,
                 0,
                 0},
        // Standing in a box's margin (against a wall): the walk leaves it and goes on.
        PlanCase{"StartInAMargin", {Box(-1, -1, 1, 1)}, {0, 0.9f}, {0, 5}, true, 4.5f, 4.0f},
        // A goal set in a margin (a trigger against a rack): reached to the last step.
        PlanCase{"GoalInAMargin", {Box(-1, 2, 1, 4)}, {0, -3}, {0, 2.1f}, true, 5.3f, 5.0f}),
    [](const testing::TestParamInfo<PlanCase>& info) { return info.param.name; });

TEST(PathPlannerBlockTest, SeesWhatABoxHidesAndWhatItDoesNot) {
  const PathPlanner planner({Box(-1, -1, 1, 1)});
  EXPECT_TRUE(planner.Blocked({0, 0}));
  EXPECT_FALSE(planner.Blocked({1.5f, 0}));
  EXPECT_FALSE(planner.Clear({-2, 0}, {2, 0}));
  EXPECT_FALSE(planner.Clear({-2, -0.9f}, {2, 0.9f}));
  // Along an edge, past a corner: clear.
  EXPECT_TRUE(planner.Clear({-2, 1}, {2, 1}));
  EXPECT_TRUE(planner.Clear({-2, 2}, {2, 1.2f}));
}

}  // namespace
}  // namespace gy
