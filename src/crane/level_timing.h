// How long a crane level takes a player who knows the way and walks straight, and the time
// limit that leaves slack for a real walk. The campaign data's time limits come from here:
// the shipped ones follow TimeLimitFor, and a limit shorter than the straight run is refused
// as unwinnable.
//
// The straight run of a level, job by job from its start marker:
//   - a carry job: walk with empty hands to the pick point (multiplier 0.4), carry the part
//     to the drop point (0.3 small, 0.2 big), wait out the 3 s close-up;
//   - a crane job: walk to the operating point; turn the turntable from its rest yaw to the
//     loose part and on to the destination, and move both arm segments through their ranges
//     (49° and 89°) twice, all at 1° per frame and 60 frames a second; then the 2 s before
//     the job counts.
// Walks are straight lines on the floor plane at CharacterController's base speed.
// TimeLimitFor: the straight run × 1.5 + 10 s, rounded up to whole 5 s, for the walls, racks
// and the car on the way and a player looking for the next marker.
#pragma once

#include <vector>

#include "crane/garage_data.h"

namespace gy {

inline constexpr float kWalkMultiplier = 0.4f;         // empty hands, and after every drop
inline constexpr float kSmallCarryMultiplier = 0.3f;
inline constexpr float kBigCarryMultiplier = 0.2f;
inline constexpr float kCloseUpSeconds = 3;            // a drop's close-up
inline constexpr float kCraneCountSeconds = 2;         // the magnet's wait before the job counts
inline constexpr float kCraneDegreesPerSecond = 60;    // 1° per frame
inline constexpr float kCraneArmDegrees = 2 * (49 + 89);
inline constexpr float kTimeSlackFactor = 1.5f;
inline constexpr float kTimeSlackSeconds = 10;

// The multiplier the character walks at while carrying a part of this kind.
float CarryMultiplier(PartKind kind);
// The straight run of `level` over `jobs` (indexed by job number). Raises
// IndexOutOfRangeError when a job of the level is not in `jobs`.
float StraightRunSeconds(const GarageLevel& level, const std::vector<GarageJob>& jobs, const CraneRig& crane);
float TimeLimitFor(float straightRunSeconds);

}  // namespace gy
