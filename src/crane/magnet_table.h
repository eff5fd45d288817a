// The crane levels and what their magnet meets: per crane level its slot in the magnet's
// per-level objects (`CarTop`, `carpointparticle`), the tags of the loose part and of its
// destination on the car, the job played from the crane's seat, and that part's name.
//
// The magnet, the mission controller and the campaign data all read this one table: the
// data's crane jobs must be these jobs, the last of these levels.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "core/pref_keys.h"

namespace gy {

struct MagnetTarget {
  int level;
  int slot;
  std::string_view partTag;
  std::string_view destinationTag;
  int job;
  std::string_view partName;  // as the garage names it when the data has no name for it
};

inline constexpr std::array<MagnetTarget, 4> kMagnetTable{{
    {4, 0, "CarRoof", "CarRoofDestination", 7, "Car roof"},
    {7, 1, "Engine", "CarEngineDestination", 15, "Car engine"},
    {14, 2, "JeapRoof", "JeaproofDestination", 29, "Jeep roof"},
    {18, 3, "JeapEngine", "JeapEngineDestination", 41, "Jeep engine"},
}};

// The row of a crane level, or of the level whose crane job this is.
inline std::optional<MagnetTarget> MagnetTargetOfLevel(int level) {
  for (const MagnetTarget& t : kMagnetTable) {
    if (t.level == level) return t;
  }
  return std::nullopt;
}
inline std::optional<MagnetTarget> MagnetTargetOfJob(int job) {
  for (const MagnetTarget& t : kMagnetTable) {
    if (t.job == job) return t;
  }
  return std::nullopt;
}

// The level list's crane jobs are the same four.
static_assert([] {
  for (std::size_t i = 0; i < kMagnetTable.size(); ++i) {
    if (kMagnetTable[i].level != kCraneJobs[i].level || kMagnetTable[i].job != kCraneJobs[i].job) return false;
  }
  return kMagnetTable.size() == kCraneJobs.size();
}());

}  // namespace gy
