// Reading garage.json: every entry is checked on its own, then each car's job plan as a
// whole, then the time limits against the jobs that were kept. Each problem is one error line,
// "GarageData: <file>: <entry> <what is wrong>; ...", and the entry falls back.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/pref_keys.h"
#include "crane/garage_data.h"
#include "crane/level_timing.h"
#include "crane/magnet_table.h"
#include "platform/base/log.h"
#include "platform/io/data_file.h"
#include "platform/io/json_values.h"

namespace gy {
namespace {

using nlohmann::json;
using namespace json_values;

// Bounds firstJob before it is narrowed to int. With at most 50 jobs in a level, no level read
// from the file can reach past job 548.
constexpr int kMaxJobs = 500;
constexpr float kMaxCoordinate = 1000;    // metres from the garage's centre
constexpr float kMaxTimeLimit = 3600;     // seconds
constexpr std::size_t kMaxName = 80, kMaxHelp = 300;

// Gathers the faults of one entry so that they go out as a single log line. An empty list is also
// the sign that the entry may be used.
struct Problems {
  std::vector<std::string> list;
  void Add(std::string p) { list.push_back(std::move(p)); }
  bool empty() const { return list.empty(); }
  std::string Joined() const {
    std::string all;
    for (const std::string& p : list) all += (all.empty() ? "" : "; ") + p;
    return all;
  }
};

// Reads into a local pose and copies it out at the end, so a failed read leaves `out` with the
// values it came with. The contains() checks come first because indexing a const json object with
// a missing key is undefined.
void ReadPose(const json& e, const char* field, Pose& out, Problems& p) {
  const json* pose = e.contains(field) ? &e[field] : nullptr;
  Pose read;
  if (pose == nullptr || !pose->is_object() || !pose->contains("position") ||
      !ReadVec3(&(*pose)["position"], -kMaxCoordinate, kMaxCoordinate, read.position)) {
    p.Add(fmt::format("{} has no position of three numbers within {} m", field, kMaxCoordinate));
    return;
  }
  // No rotation: facing north.
  if (pose->contains("rotation") && !ReadVec3(&(*pose)["rotation"], -720, 720, read.rotation)) {
    // A rotation that is present but malformed rejects the pose as a whole, even though its
    // position was good.
    p.Add(fmt::format("{} has a rotation that is not three angles in degrees", field));
    return;
  }
  out = read;
}

// Like ReadPose, changes `out` only once shape, size and colour have all passed.
void ReadLook(const json& e, const char* field, PartLook& out, Problems& p) {
  if (!e.contains(field) || !e[field].is_object()) {
    p.Add(fmt::format("has no {} look", field));
    return;
  }
  const json& look = e[field];
  PartLook read;
  static const std::map<std::string, PrimitiveType> kShapes{
      {"box", PrimitiveType::Box}, {"cylinder", PrimitiveType::Cylinder}, {"sphere", PrimitiveType::Sphere}};
  // A missing shape, or one that is not a string, finds no match in kShapes and so gets the same
  // message as a misspelled one.
  const std::string shape = look.contains("shape") && look["shape"].is_string() ? look["shape"].get<std::string>() : "";
  const auto s = kShapes.find(shape);
  std::optional<Color> colour = look.contains("colour") ? ParseColour(&look["colour"]) : std::nullopt;
  // The chain stops at the first fault, so a look with a bad shape and a bad size reports just the
  // shape.
  if (s == kShapes.end()) {
    p.Add(fmt::format("{} look's shape must be box, cylinder or sphere", field));
  } else if (!look.contains("size") || !ReadVec3(&look["size"], 0.01f, 50, read.size)) {
    p.Add(fmt::format("{} look's size must be three lengths from 0.01 to 50 m", field));
  } else if (!colour) {
    p.Add(fmt::format("{} look's colour must be \"#rrggbb\"", field));
  } else {
    read.shape = s->second;
    read.color = *colour;
    out = read;
  }
}

// The length is counted in bytes, so a letter outside ASCII uses up more than one in UTF-8. On
// failure `out` keeps its text.
void ReadText(const json& e, const char* field, std::size_t maxSize, std::string& out, Problems& p) {
  if (e.contains(field) && e[field].is_string() && !e[field].get<std::string>().empty() &&
      e[field].get<std::string>().size() <= maxSize) {
    out = e[field].get<std::string>();
  } else {
    p.Add(fmt::format("has no {} text of 1 to {} characters", field, maxSize));
  }
}

// Gives nothing for an entry that is not an object, for a missing field and for a number written
// with a fraction, such as 4.0. The result stays a long long so that callers can check its range
// before narrowing it to int.
std::optional<long long> IntField(const json& e, const char* field) {
  if (!e.is_object() || !e.contains(field) || !e[field].is_number_integer()) return std::nullopt;
  return e[field].get<long long>();
}

// Matches against PartKindName, so the spelling is kept in one place; case matters.
std::optional<PartKind> KindNamed(const json& k) {
  for (PartKind kind : {PartKind::Small, PartKind::Big, PartKind::Crane}) {
    if (k.is_string() && k.get<std::string>() == PartKindName(kind)) return kind;
  }
  return std::nullopt;
}

}  // namespace

// Turns a parsed document into a campaign by starting from the complete built-in one and replacing
// the entries that pass their checks. An entry that fails therefore needs no repair: its built-in
// values are still in place, or are made again from its number.
class GarageDataReader {
 public:
  GarageDataReader(std::string source, Log& log) : source_(std::move(source)), log_(log) {}

  GarageData Read(const json& doc) {
    GarageData d = GarageData::Fallback();
    if (!doc.is_object() || !doc.contains("levels") || !doc["levels"].is_array() || !doc.contains("jobs") ||
        !doc["jobs"].is_array()) {
      log_.Errorf("GarageData: {} is not a garage file (no \"levels\" and \"jobs\" lists); the built-in campaign is used",
                  source_);
      return d;
    }
    // The order matters. The plans can be checked once the levels are read, the job list is sized
    // by the levels that the plan checks leave, and the time check walks the final jobs from the
    // final crane base.
    ReadCrane(doc, d);
    std::vector<bool> fromFile = ReadLevels(doc["levels"], d);
    // The first car must end just before the second car's first job. The second car has no fixed
    // end, so a file may give it more or fewer jobs than the built-in plan.
    CheckPlan(d, {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 0, kSecondCarFirstJob, "first");
    CheckPlan(d, {14, 15, 16, 17, 18, 19, 20, 21}, kSecondCarFirstJob, std::nullopt, "second");
    ReadJobs(doc["jobs"], d);
    CheckTimes(d, fromFile);
    return d;
  }

 private:
  void Fault(const std::string& entry, const std::string& what, const char* then = "its built-in entry is used") {
    log_.Errorf("GarageData: {}: {} {}; {}", source_, entry, what, then);
  }

  void ReadCrane(const json& doc, GarageData& d) {
    Problems p;
    if (!doc.contains("crane") || !doc["crane"].is_object()) {
      p.Add("is missing");
    } else {
      ReadPose(doc["crane"], "base", d.crane_.base, p);
    }
    if (!p.empty()) Fault("crane", p.Joined());
  }

  // Returns, per level, whether its entry came from the file.
  std::vector<bool> ReadLevels(const json& list, GarageData& d) {
    // `seen` is set once an entry names a level, `fromFile` once the entry is accepted. A level
    // with a bad entry is thus not reported again as missing, and CheckTimes still knows that its
    // values are built-in.
    std::vector<bool> fromFile(d.levels_.size(), false);
    std::vector<bool> seen(d.levels_.size(), false);
    for (std::size_t i = 0; i < list.size(); ++i) {
      const json& e = list[i];
      const std::optional<long long> n = IntField(e, "level");
      // The range is tested on the long long, before the casts, so that a huge number cannot wrap
      // round into a valid level.
      if (!n || *n < kFirstLevel || *n > kLevelCount || IsOutdoorLevel(static_cast<int>(*n))) {
        Fault(fmt::format("levels entry {}", i + 1), "names no crane level of 1 to 21", "it is left out");
        continue;
      }
      const auto index = static_cast<std::size_t>(LevelIndex(static_cast<int>(*n)));
      if (seen[index]) {
        Fault(fmt::format("level {}", *n), "is listed twice", "the first entry is used");
        continue;
      }
      // Marked before the entry is checked, so a faulty first entry still wins over a later
      // duplicate, and the level then keeps its built-in values.
      seen[index] = true;
      // Works on a copy, so that an entry with one bad field leaves nothing half-read in d.
      GarageLevel read = d.levels_[index];
      Problems p;
      const std::optional<long long> first = IntField(e, "firstJob");
      const std::optional<long long> count = IntField(e, "jobCount");
      if (!first || *first < 0 || *first >= kMaxJobs) p.Add(fmt::format("has no firstJob of 0 to {}", kMaxJobs - 1));
      if (!count || *count < 1 || *count > 50) p.Add("has no jobCount of 1 to 50");
      if (e.contains("timeLimit") && e["timeLimit"].is_number() && e["timeLimit"].get<double>() >= 1 &&
          e["timeLimit"].get<double>() <= kMaxTimeLimit) {
        read.timeLimit = e["timeLimit"].get<float>();
      } else {
        p.Add(fmt::format("has no timeLimit of 1 to {} seconds", kMaxTimeLimit));
      }
      ReadPose(e, "start", read.start, p);
      if (!p.empty()) {
        Fault(fmt::format("level {}", *n), p.Joined());
        // Leaving here is what makes the two dereferences below valid: with no problems noted,
        // both numbers are present and in range.
        continue;
      }
      read.firstJob = static_cast<int>(*first);
      read.jobCount = static_cast<int>(*count);
      d.levels_[index] = read;
      fromFile[index] = true;
    }
    for (std::size_t i = 0; i < d.levels_.size(); ++i) {
      const int n = static_cast<int>(i) + 1;
      if (!seen[i] && !IsOutdoorLevel(n)) Fault(fmt::format("level {}", n), "is missing");
    }
    return fromFile;
  }

  // One car's levels must follow each other job by job from `firstJob` (to `endJob` when
  // given), each crane level ending with its crane job and no other level holding one. A car
  // that breaks this takes the built-in plan, since each level's jobs decide the next one's.
  void CheckPlan(GarageData& d, const std::vector<int>& levels, int firstJob, std::optional<int> endJob, const char* car) {
    // Just the job numbers are replaced on failure. Start pose and time limit stay as read, and
    // CheckTimes later measures that limit against the jobs put in here.
    const std::string problem = PlanProblem(d, levels, firstJob, endJob);
    if (problem.empty()) return;
    log_.Errorf("GarageData: {}: {}; the {} car's levels take the built-in jobs", source_, problem, car);
    for (int n : levels) {
      GarageLevel& l = d.levels_[static_cast<std::size_t>(LevelIndex(n))];
      const GarageLevel builtIn = FallbackGarageLevel(n);
      l.firstJob = builtIn.firstJob;
      l.jobCount = builtIn.jobCount;
    }
  }

  // Returns the first break it finds, or an empty text when the plan holds. `next` carries the job
  // the following level must start at: if level 1 has jobs 0 to 3, level 3 must start at 4.
  static std::string PlanProblem(const GarageData& d, const std::vector<int>& levels, int firstJob,
                                 std::optional<int> endJob) {
    int next = firstJob;
    for (int n : levels) {
      const GarageLevel& l = d.levels_[static_cast<std::size_t>(LevelIndex(n))];
      if (l.firstJob != next) {
        return fmt::format("level {} starts at job {}, not {} where the level before ends", n, l.firstJob, next);
      }
      if (const auto crane = MagnetTargetOfLevel(n); crane && l.lastJob() != crane->job) {
        return fmt::format("level {} ends at job {}, not its crane job {}", n, l.lastJob(), crane->job);
      }
      // Catches a crane job swallowed by another level. Level 3 with jobs 4 to 7 starts correctly
      // but holds job 7, which belongs to level 4.
      for (const MagnetTarget& t : kMagnetTable) {
        if (t.level != n && t.job >= l.firstJob && t.job <= l.lastJob()) {
          return fmt::format("level {} holds job {}, the crane job of level {}", n, t.job, t.level);
        }
      }
      next = l.firstJob + l.jobCount;
    }
    // Counts of at most 50 keep the second car's end well inside kMaxJobs.
    if (endJob && next != *endJob) return fmt::format("level {} ends at job {}, not {}", levels.back(), next - 1, *endJob - 1);
    return {};
  }

  void ReadJobs(const json& list, GarageData& d) {
    // One past the highest job of the levels. It fixes the length of the job list, so that a job
    // number taken from a level is a valid index into it.
    int reach = 0;
    for (const GarageLevel& l : d.levels_) reach = std::max(reach, l.firstJob + l.jobCount);
    // Sorts the entries by job number, since the file may list them in any order. The pointers
    // refer into `list`, which must stay unchanged until they have been read.
    std::vector<const json*> entries(static_cast<std::size_t>(reach), nullptr);
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::optional<long long> n = IntField(list[i], "job");
      if (!n || *n < 0 || *n >= reach) {
        Fault(fmt::format("jobs entry {}", i + 1), fmt::format("names no job a level reaches (0 to {})", reach - 1),
              "it is left out");
      } else if (entries[static_cast<std::size_t>(*n)] != nullptr) {
        Fault(fmt::format("job {}", *n), "is listed twice", "the first entry is used");
      } else {
        entries[static_cast<std::size_t>(*n)] = &list[i];
      }
    }
    // The built-in list may be longer or shorter than the levels now need, so it is rebuilt from
    // job 0 up, which keeps index and job number equal.
    d.jobs_.clear();
    std::vector<int> missing;
    for (int j = 0; j < reach; ++j) {
      // Made from the number alone, so it also serves jobs past the end of the built-in plan.
      GarageJob job = FallbackGarageJob(j);
      if (const json* e = entries[static_cast<std::size_t>(j)]) {
        Problems p;
        // Passes the built-in job as the starting point. One bad field drops the whole entry, so a
        // job does not mix file values with built-in ones.
        GarageJob read = ReadJob(*e, job, p);
        if (p.empty()) {
          job = std::move(read);
        } else {
          Fault(fmt::format("job {}", j), p.Joined());
        }
      } else {
        missing.push_back(j);
      }
      d.jobs_.push_back(std::move(job));
    }
    // One line for a list cut short, not one per job.
    if (!missing.empty()) {
      std::string names;
      for (int j : missing) names += (names.empty() ? "" : ", ") + std::to_string(j);
      Fault(missing.size() == 1 ? "job" : "jobs", names + (missing.size() == 1 ? " is missing" : " are missing"),
            missing.size() == 1 ? "its built-in entry is used" : "their built-in entries are used");
    }
  }

  // Carries on after a fault so that the log line can name the others too; the caller throws the
  // result away if p has gained any. The job number comes from the fallback, not from the entry.
  static GarageJob ReadJob(const json& e, const GarageJob& fallback, Problems& p) {
    GarageJob job = fallback;
    ReadText(e, "name", kMaxName, job.name, p);
    // The magnet table decides which jobs are crane jobs. The file's kind has to agree both ways:
    // job 7 may not be "small", and job 8 may not be "crane".
    const bool crane = MagnetTargetOfJob(job.job).has_value();
    const std::optional<PartKind> kind = e.contains("kind") ? KindNamed(e["kind"]) : std::nullopt;
    if (!kind) {
      p.Add(crane ? "has no kind \"crane\"" : "has no kind \"small\" or \"big\"");
    } else if ((*kind == PartKind::Crane) != crane) {
      p.Add(crane ? "must be kind \"crane\": it is a crane job of the magnet table"
                  : "is kind \"crane\", which only jobs 7, 15, 29 and 41 are");
    } else {
      job.kind = *kind;
    }
    // Each pair holds a pointer into `job`, so ReadPose fills that field directly.
    for (auto [field, pose] : {std::pair{"pick", &job.pick}, std::pair{"rest", &job.rest}, std::pair{"drop", &job.drop},
                               std::pair{"mount", &job.mount}, std::pair{"view", &job.view}}) {
      ReadPose(e, field, *pose, p);
    }
    ReadLook(e, "before", job.before, p);
    ReadLook(e, "after", job.after, p);
    ReadText(e, "help", kMaxHelp, job.help, p);
    return job;
  }

  // A limit shorter than the straight run cannot be won; a built-in level's limit follows the
  // jobs it ended up with.
  void CheckTimes(GarageData& d, const std::vector<bool>& fromFile) {
    for (GarageLevel& l : d.levels_) {
      // A level without jobs has no run to time and keeps its limit of 0.
      if (l.jobCount == 0) continue;
      const float needed = StraightRunSeconds(l, d.jobs_, d.crane_);
      if (!fromFile[static_cast<std::size_t>(LevelIndex(l.level))]) {
        // The limit from FallbackGarageLevel assumed built-in positions. The file may have moved
        // jobs or the crane, so it is worked out again.
        l.timeLimit = TimeLimitFor(needed);
      } else if (l.timeLimit < needed) {
        const float limit = TimeLimitFor(needed);
        // The temporary text behind c_str() lives until the end of this statement, long enough for
        // Fault, which logs it at once and does not keep the pointer.
        Fault(fmt::format("level {}", l.level),
              fmt::format("has {:g} s, less than the {:.1f} s its straight run takes", l.timeLimit, needed),
              fmt::format("{:g} s is used", limit).c_str());
        l.timeLimit = limit;
      }
    }
  }

  std::string source_;
  Log& log_;
};

GarageData GarageData::ParseText(const std::string& text, const std::string& source, Log& log) {
  // With exceptions off, malformed JSON gives a discarded value. That is not an object, so Read
  // logs it and returns the built-in campaign.
  return GarageDataReader(source, log).Read(json::parse(text, nullptr, /*allow_exceptions=*/false));
}

GarageData GarageData::Load(const std::string& path, Log& log) {
  // A FIFO or a link to a device never reaches the parser: it would hang or fill memory.
  std::string text, why;
  // When the read fails, `why` supplies the log text. When it succeeds, the path goes along as the
  // source that later error lines name.
  if (!ReadDataFile(path, text, &why)) {
    log.Errorf("GarageData: {}; the built-in campaign is used", why);
    return Fallback();
  }
  return ParseText(text, path, log);
}

}  // namespace gy
