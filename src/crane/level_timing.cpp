/*
 * Adds up a level's walks, turntable turns and fixed waits in seconds, then turns such a sum into
 * a rounded limit. The character's position is handed from each job to the next, so every walk
 * starts where the last job left off. Distances and bearings use x and z alone; height plays no
 * part.
 */
#include "crane/level_timing.h"

#include <cmath>

#include "platform/base/engine_error.h"
#include "platform/physics/character_controller.h"

namespace gy {
namespace {

float FloorDistance(Vector3 a, Vector3 b) { return std::hypot(b.x - a.x, b.z - a.z); }

float WalkSeconds(Vector3 from, Vector3 to, float multiplier) {
  return FloorDistance(from, to) / (CharacterController::kDefaultBaseSpeed * multiplier);
}

// The yaw from `base` to `target`, degrees.
float Bearing(Vector3 base, Vector3 target) { return glm::degrees(std::atan2(target.x - base.x, target.z - base.z)); }

// Degrees the turntable turns, the shorter way, from `fromYaw` to point at `target`.
float TurnDegrees(float fromYaw, Vector3 base, Vector3 target) {
  // std::remainder brings the difference into -180 to 180, so neither angle needs wrapping first:
  // yaw 350 and bearing 10 differ by -340, which becomes 20.
  return std::abs(std::remainder(Bearing(base, target) - fromYaw, 360.0f));
}

}  // namespace

float CarryMultiplier(PartKind kind) { return kind == PartKind::Big ? kBigCarryMultiplier : kSmallCarryMultiplier; }

float StraightRunSeconds(const GarageLevel& level, const std::vector<GarageJob>& jobs, const CraneRig& crane) {
  float seconds = 0;
  Vector3 at = level.start.position;
  for (int j = level.firstJob; j <= level.lastJob(); ++j) {
    CheckIndex(j, jobs.size(), "jobs");
    const GarageJob& job = jobs[static_cast<std::size_t>(j)];
    seconds += WalkSeconds(at, job.pick.position, kWalkMultiplier);
    if (job.kind == PartKind::Crane) {
      const Vector3 base = crane.base.position;
      // The second turn starts at the loose part's bearing, not the rest yaw. Two turns of 90 with
      // the arm's 276 make 456 degrees: 7.6 s, and 9.6 s with the wait.
      const float degrees = TurnDegrees(crane.base.rotation.y, base, job.rest.position) +
                            TurnDegrees(Bearing(base, job.rest.position), base, job.drop.position) + kCraneArmDegrees;
      seconds += degrees / kCraneDegreesPerSecond + kCraneCountSeconds;
      at = job.pick.position;  // the character stays at the operating point
    } else {
      seconds += WalkSeconds(job.pick.position, job.drop.position, CarryMultiplier(job.kind)) + kCloseUpSeconds;
      at = job.drop.position;
    }
  }
  return seconds;
}

float TimeLimitFor(float straightRunSeconds) {
  // 41 s gives 71.5, which rounds up to 75; 40 s gives exactly 70 and stays there.
  return std::ceil((straightRunSeconds * kTimeSlackFactor + kTimeSlackSeconds) / 5.0f) * 5.0f;
}

}  // namespace gy
