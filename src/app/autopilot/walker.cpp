/*
 * Turns a point on the floor into a stick deflection and follows a planned path with it. A
 * successful Start stores the waypoints and the starting distance; after that, each Push, called
 * once per frame, picks the current waypoint and has the Walker set the stick toward it. Floor
 * points hold world x and z, so their y component is a world z.
 */
#include "app/autopilot/walker.h"

#include <cmath>

#include "app/driver/automation_driver.h"
#include "crane/walking_controls.h"
#include "platform/core/engine.h"
#include "platform/physics/character_controller.h"

namespace gy {
namespace {

CharacterController& CharacterOf(WalkingControls& controls) {
  CharacterController* c = controls.character.get();
  if (c == nullptr) throw DriverError("the walking controls on '" + controls.object().Path() + "' drive no character");
  return *c;
}

}  // namespace

WalkingControls* ShownWalkingControls(Engine& engine) {
  for (WalkingControls* c : engine.FindComponents<WalkingControls>()) {
    if (c->isActiveAndEnabled()) return c;
  }
  return nullptr;
}

Walker::Walker(WalkingControls& controls) : controls_(controls), character_(CharacterOf(controls)) {}

Vector3 Walker::position() const { return character_.transform().position(); }

Vector2 Walker::floor() const {
  const Vector3 p = position();
  return {p.x, p.z};
}

Vector2 Walker::StickToward(Vector2 point) const {
  const Vector2 d = point - floor();
  if (glm::length(d) < 1e-4f) return {0, 0};
  const Vector2 dir = glm::normalize(d);
  // The stick's axes on the floor, as the character controller reads them.
  const Vector3 forward = character_.ViewForward();
  // The view direction turned a quarter clockwise seen from above. Looking along +x, forward is
  // (1, 0, 0) and right is (0, 0, -1), so a point further along +x gives stick (0, 1), straight
  // ahead.
  const Vector3 right{forward.z, 0, -forward.x};
  return {dir.x * right.x + dir.y * right.z, dir.x * forward.x + dir.y * forward.z};
}

void Walker::PushToward(Vector2 point) { controls_.SetStick(StickToward(point)); }

void Walker::Release() { controls_.SetStick({0, 0}); }

bool PathFollower::Start(const PathPlanner& planner, const Walker& walker, Vector2 goal) {
  path_.clear();
  next_ = 0;
  goal_ = goal;
  std::optional<std::vector<Vector2>> path = planner.Plan(walker.floor(), goal);
  if (!path || path->empty()) return false;
  path_ = std::move(*path);
  nearest_ = glm::length(path_.front() - walker.floor());
  sinceNearer_ = 0;
  return true;
}

bool PathFollower::Push(Walker& walker) {
  if (path_.empty()) return false;
  const Vector2 at = walker.floor();
  while (next_ + 1 < path_.size() && glm::length(path_[next_] - at) < kWaypointReach) {
    ++next_;
    // Progress is measured afresh for each waypoint, as the next one may lie farther off than the
    // last one's best distance.
    nearest_ = glm::length(path_[next_] - at);
    sinceNearer_ = 0;
  }
  const float distance = glm::length(path_[next_] - at);
  // Compared with the best distance so far, not the last frame's, so slow gains add up: from 2.0
  // the walker must get below 1.9 to reset the count.
  if (distance < nearest_ - 0.1f) {
    nearest_ = distance;
    sinceNearer_ = 0;
  } else if (++sinceNearer_ > kBlockedFrames) {
    walker.Release();
    return false;
  }
  // At the goal itself the thumb rests, rather than circling round the point.
  if (next_ + 1 == path_.size() && distance < 0.05f) {
    walker.Release();
  } else {
    walker.PushToward(path_[next_]);
  }
  return true;
}

}  // namespace gy
