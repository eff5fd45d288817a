/*
 * Works out a complete campaign by rule and serves lookups on whichever campaign an engine holds.
 * The built-in job counts give a level's first job, the job number gives its poses and texts, and
 * the finished jobs give the level's time limit. Fallback() gathers these into the lists that the
 * lookups index by level − 1 and by job number. Of() attaches the loaded campaign to the engine,
 * and level() and job() check the index before reading.
 */
#include "crane/garage_data.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <memory>

#include <fmt/format.h>

#include "core/pref_keys.h"
#include "crane/level_timing.h"
#include "crane/magnet_table.h"
#include "platform/core/engine.h"
#include "platform/base/engine_error.h"

namespace gy {
namespace {

// The built-in job plan: jobs per level (index level − 1; outdoor levels hold none). Levels 1
// and 3–12 hold jobs 0–23; the crane jobs 7, 15, 29 and 41 end levels 4, 7, 14 and 18.
constexpr std::array<int, kLevelCount> kBuiltInJobCounts{4, 0, 2, 2, 2, 2, 4, 2, 2, 2, 1, 1, 0, 6, 3, 3, 2, 4, 4, 3, 4};

constexpr Vector3 kCarCentre{0, 0, 1};
constexpr Pose kOperatingPoint{{5.2f, 0, -6.4f}, {0, 315, 0}};

// Adds up the counts of the levels before this one: for level 4 that is 4 + 0 + 2 = 6, so its two
// jobs are 6 and 7.
int BuiltInFirstJob(int level) {
  int first = 0;
  for (int n = kFirstLevel; n < level; ++n) first += kBuiltInJobCounts[static_cast<std::size_t>(LevelIndex(n))];
  return first;
}

// Asks for the level after the last one, whose first job would be one past the final job: 53 with
// the counts above.
int BuiltInJobTotal() { return BuiltInFirstJob(kLevelCount + 1); }

// A camera at `from` looking at `target`, as Euler angles (pitch down is positive).
Pose LookingAt(Vector3 from, Vector3 target) {
  // Yaw 0 looks along +z. For the close-up offset (2.5, 1.5, 3) used below, d is (−2.5, −1.5, −3),
  // which gives a yaw of about −140° and a pitch of about 21° down.
  const Vector3 d = target - from;
  const float yaw = glm::degrees(std::atan2(d.x, d.z));
  const float pitch = glm::degrees(std::atan2(-d.y, std::hypot(d.x, d.z)));
  return {from, {pitch, yaw, 0}};
}

}  // namespace

const char* PartKindName(PartKind kind) {
  switch (kind) {
    case PartKind::Small: return "small";
    case PartKind::Big: return "big";
    case PartKind::Crane: return "crane";
  }
  return "small";
}

// A cylinder 3 m long gets a y scale of 1.5; the other shapes take their size unchanged.
Vector3 PartLook::Scale() const {
  return shape == PrimitiveType::Cylinder ? Vector3(size.x, size.y * 0.5f, size.z) : size;
}

CraneRig FallbackCraneRig() { return {{{3.5f, 0, -4.5f}, {0, 0, 0}}}; }

GarageJob FallbackGarageJob(int number) {
  GarageJob job;
  job.job = number;
  job.before = {PrimitiveType::Box, {0.4f, 0.4f, 0.4f}, Color::Hex(0xB8C4CC)};
  job.after = {PrimitiveType::Box, {0.4f, 0.4f, 0.4f}, Color::Hex(0x9A9A9A)};
  if (const auto crane = MagnetTargetOfJob(number)) {
    job.name = std::string(crane->partName);
    job.kind = PartKind::Crane;
    job.pick = kOperatingPoint;
    job.rest = {{8.0f, 0.2f, -7.5f + 1.5f * static_cast<float>(crane->slot)}, {}};
    job.mount = {kCarCentre + Vector3(0, 1.3f, 0), {}};
    job.drop = job.mount;
    job.help = fmt::format("Walk to the crane, take its seat and lift the {} onto the car with the magnet.", job.name);
  } else {
    // Along the back wall's rack: eight bays of three shelves.
    const float bayX = -10.5f + 3.0f * static_cast<float>(number % 8);
    // Job 10 is bay 2, shelf 1: x = −4.5, y = 1.0. The places repeat after 24 jobs, so job 24
    // rests where job 0 did.
    const float shelfY = 0.3f + 0.7f * static_cast<float>((number / 8) % 3);
    job.name = fmt::format("{} part {}", CarOfJob(number) == 0 ? "Car" : "Jeep", number + 1);
    job.pick = {{bayX, 0, 7.9f}, {0, 0, 0}};
    job.rest = {{bayX, shelfY, 9.0f}, {}};
    job.drop = {kCarCentre + Vector3(0, 0, 2.1f), {0, 180, 0}};
    job.mount = {kCarCentre + Vector3(0, 0.9f, 0.9f), {}};
    job.help = fmt::format("Pick up the {} from the rack and carry it to the car.", job.name);
  }
  // Comes after both branches because the viewpoint is measured from the mount they set.
  job.view = LookingAt(job.mount.position + Vector3(2.5f, 1.5f, 3.0f), job.mount.position);
  return job;
}

GarageLevel FallbackGarageLevel(int number) {
  GarageLevel level;
  level.level = number;
  level.firstJob = BuiltInFirstJob(number);
  // Such a level keeps its number and first job but has no jobs, start or time limit.
  if (number < kFirstLevel || number > kLevelCount || IsOutdoorLevel(number)) return level;
  level.jobCount = kBuiltInJobCounts[static_cast<std::size_t>(LevelIndex(number))];
  level.start = {{-9, 0, -8}, {0, 45, 0}};
  std::vector<GarageJob> jobs;
  // The list starts at job 0, not at the level's first job, so that a job's position in it equals
  // its number, as in jobs_.
  for (int j = 0; j <= level.lastJob(); ++j) jobs.push_back(FallbackGarageJob(j));
  level.timeLimit = TimeLimitFor(StraightRunSeconds(level, jobs, FallbackCraneRig()));
  return level;
}

GarageData GarageData::Fallback() {
  GarageData d;
  for (int n = kFirstLevel; n <= kLevelCount; ++n) d.levels_.push_back(FallbackGarageLevel(n));
  for (int j = 0; j < BuiltInJobTotal(); ++j) d.jobs_.push_back(FallbackGarageJob(j));
  d.crane_ = FallbackCraneRig();
  return d;
}

const GarageData& GarageData::Of(Engine& engine) {
  return engine.Attachment<GarageData>([&engine] {
    return std::make_shared<GarageData>(
        Load((std::filesystem::path(engine.assetsDir()) / "garage.json").string(), engine.log()));
  });
}

// Outdoor levels have an entry in levels_, so the index check lets them through and they need
// their own refusal.
const GarageLevel& GarageData::level(int number) const {
  CheckIndex(LevelIndex(number), levels_.size(), "levels");
  if (IsOutdoorLevel(number)) throw EngineError(fmt::format("level {} is an outdoor level: it has no garage jobs", number));
  return levels_[static_cast<std::size_t>(LevelIndex(number))];
}

const GarageJob& GarageData::job(int number) const {
  CheckIndex(number, jobs_.size(), "jobs");
  return jobs_[static_cast<std::size_t>(number)];
}

// Outdoor levels stay in with a count of 0; skipping them would shift the later levels away from
// index level − 1.
List<int> GarageData::JobCounts() const {
  List<int> out;
  for (const GarageLevel& l : levels_) out.push_back(l.jobCount);
  out.Named("HowmanyJobs");
  return out;
}

List<int> GarageData::FirstJobs() const {
  List<int> out;
  for (const GarageLevel& l : levels_) out.push_back(l.firstJob);
  out.Named("jobnumberLevel");
  return out;
}

List<float> GarageData::TimeLimits() const {
  List<float> out;
  for (const GarageLevel& l : levels_) out.push_back(l.timeLimit);
  out.Named("LevelTime");
  return out;
}

List<std::string> GarageData::HelpTexts() const {
  List<std::string> out;
  for (const GarageJob& j : jobs_) out.push_back(j.help);
  out.Named("Helptext");
  return out;
}

}  // namespace gy
