// Walker: a player's thumb on the walking controls' stick, for the driver's `walk` and the
// autopilot. It pushes the stick toward a point on the floor as the stick is read: relative
// to the yaw of the camera the character controller walks by, so the character heads where
// the thumb points on the screen. It never moves the character itself.
//
//   Walker walker(controls);              // the shown WalkingControls
//   walker.PushToward({2, 5});            // before each frame
//   walker.Release();                     // the thumb lifted
//
// A PathFollower walks a planned path (path_planner.h) point by point, and notices when the
// walk stops getting nearer, so the autopilot can plan again round what it ran into.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/autopilot/path_planner.h"
#include "platform/base/math.h"

namespace gy {

class CharacterController;
class Engine;
class WalkingControls;

// The first WalkingControls shown on screen, or nullptr.
WalkingControls* ShownWalkingControls(Engine& engine);

class Walker {
 public:
  // Raises DriverError when the controls drive no character.
  explicit Walker(WalkingControls& controls);

  // Where the character stands, and its feet on the floor plane (x, z).
  Vector3 position() const;
  Vector2 floor() const;
  // The stick that walks the character toward `point` at full speed (nothing when there).
  Vector2 StickToward(Vector2 point) const;
  void PushToward(Vector2 point);
  void Release();
  CharacterController& character() const { return character_; }
  WalkingControls& controls() const { return controls_; }

 private:
  WalkingControls& controls_;
  CharacterController& character_;
};

class PathFollower {
 public:
  // Within this of a point on the way, the walk turns to the next one.
  static constexpr float kWaypointReach = 0.2f;
  // This many frames without coming 0.1 m nearer the next point counts as blocked.
  static constexpr int kBlockedFrames = 90;

  // Starts a walk to `goal` on a path `planner` plans (round the floor's obstacles, or on a
  // large map only those near the way); false when no path reaches it.
  bool Start(const PathPlanner& planner, const Walker& walker, Vector2 goal);
  // Pushes the stick along the path for the next frame; false once the walk has been blocked
  // (the caller plans again with Start).
  bool Push(Walker& walker);

  bool active() const { return !path_.empty(); }
  Vector2 goal() const { return goal_; }
  void Clear() { path_.clear(); }

 private:
  std::vector<Vector2> path_;
  std::size_t next_ = 0;
  Vector2 goal_{0, 0};
  float nearest_ = 0;
  int sinceNearer_ = 0;
};

}  // namespace gy
