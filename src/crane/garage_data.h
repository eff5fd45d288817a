// GarageData: the crane missions' campaign, read from assets/garage.json, so that a designer
// changes a level without touching C++.
//
// Per crane level: its first job, its job count, its time limit and the pose of its start
// marker. Per job (0-based over the whole game, one for every job a level reaches): the
// part's name and kind (small, big or crane), the pick point (where the player stands to take
// the part; for a crane job the crane's operating point), where the loose part rests in the
// garage, the drop point at the car (for a crane job the destination the magnet brings the
// part to), where the part sits on the car with its look before and after fitting, the
// close-up viewpoint, and the help text typed for it. And the crane's base.
//
//   const GarageData& data = GarageData::Of(engine);   // read once per engine
//   const GarageLevel& level = data.level(4);          // raises for an outdoor level
//   const GarageJob& job = data.job(level.firstJob);   // raises past the last job
//
// The fixed rules: each car's levels hold consecutive jobs, level n starting where the crane
// level before it ended; levels 1 and 3–12 hold jobs 0–23 exactly, level 14 starts at 24, so
// no level holds parts of both cars; jobs 7, 15, 29 and 41 are the crane jobs of the magnet
// table, last in levels 4, 7, 14 and 18, and no other job is a crane job; a time limit leaves
// time for the straight walk (level_timing.h).
//
// A missing or damaged file never stops the game: each bad entry is logged as one error line
// naming the file and the entry, and that entry falls back to a built-in one that follows the
// rules. A car whose levels break the job rules falls back to the built-in job plan as a
// whole, since one level's jobs decide where the next one's start.
#pragma once

#include <string>
#include <vector>

#include "platform/base/list.h"
#include "platform/base/math.h"
#include "platform/render/render.h"

namespace gy {

class Engine;
class Log;

struct Pose {
  Vector3 position{0, 0, 0};
  Vector3 rotation{0, 0, 0};  // Euler angles in degrees, the engine's convention
  Quaternion Rotation() const { return EulerToQuaternion(rotation); }
  bool operator==(const Pose&) const = default;
};

enum class PartKind { Small, Big, Crane };
const char* PartKindName(PartKind kind);

// How a part looks: a primitive of `size` metres (box: its three sides; cylinder: diameter,
// length along its axis, diameter; sphere: diameter) in one colour.
struct PartLook {
  PrimitiveType shape = PrimitiveType::Box;
  Vector3 size{0.5f, 0.5f, 0.5f};
  Color color = Color::Hex(0x9A9A9A);
  // The local scale that gives the engine's unit primitive this size (its cylinder is 2 m long).
  Vector3 Scale() const;
  bool operator==(const PartLook&) const = default;
};

struct GarageJob {
  int job = 0;
  std::string name;
  PartKind kind = PartKind::Small;
  Pose pick;    // the pick-point trigger (for a crane job: the crane's operating point)
  Pose rest;    // the loose part in the garage, before it is picked or lifted
  Pose drop;    // the drop-point trigger at the car (for a crane job: the magnet's destination)
  Pose mount;   // the part on the car; both looks stand here
  PartLook before;  // on the car until the job is done
  PartLook after;   // on the car once it is fitted; also the loose and carried part
  Pose view;    // the action camera's close-up
  std::string help;
};

struct GarageLevel {
  int level = 0;      // 1-based, a crane level
  int firstJob = 0;
  int jobCount = 0;
  float timeLimit = 0;  // seconds
  Pose start;         // the start marker ("PlayerPos")
  int lastJob() const { return firstJob + jobCount - 1; }
};

struct CraneRig {
  Pose base;  // the turntable; its yaw is where the arm points at rest
};

class GarageData {
 public:
  // The built-in campaign, used where the file has nothing usable.
  static GarageData Fallback();
  // Reads `path`; every problem is logged and its entries fall back.
  static GarageData Load(const std::string& path, Log& log);
  static GarageData ParseText(const std::string& json, const std::string& source, Log& log);
  // garage.json of the engine's assets folder, read on first use and kept for its life.
  static const GarageData& Of(Engine& engine);

  // Raises EngineError for a level that is not a crane level of 1..21.
  const GarageLevel& level(int number) const;
  // Raises IndexOutOfRangeError past the last job.
  const GarageJob& job(int number) const;
  int jobCount() const { return static_cast<int>(jobs_.size()); }
  const std::vector<GarageJob>& jobs() const { return jobs_; }
  const CraneRig& crane() const { return crane_; }

  // The missions' per-level tables (index level − 1, outdoor levels included) and per-job
  // help texts, named like the fields that hold them. An outdoor level holds no jobs, its
  // first job is where the next crane level starts, and it has no time limit here.
  List<int> JobCounts() const;     // HowmanyJobs
  List<int> FirstJobs() const;     // jobnumberLevel
  List<float> TimeLimits() const;  // LevelTime
  List<std::string> HelpTexts() const;  // Helptext

 private:
  friend class GarageDataReader;
  std::vector<GarageLevel> levels_;  // index level − 1; outdoor levels hold only their number
  std::vector<GarageJob> jobs_;
  CraneRig crane_;
};

// The built-in entries, which follow the fixed rules.
GarageLevel FallbackGarageLevel(int level);
GarageJob FallbackGarageJob(int job);
CraneRig FallbackCraneRig();

}  // namespace gy
