/*
 * Checks the garage campaign (its levels, jobs and crane) as read from garage.json and as built in
 * for when that file fails. ExpectFollowsTheRules is the common measure: the shipped file, the
 * built-in campaign and every damaged copy after its repair must pass it, so a fallback may never
 * leave a campaign that cannot be played through. Damage is made by editing the shipped JSON in
 * memory, and the error lines in the Log show which entry was replaced and why. The last tests
 * cover whole files that cannot be used and the single read per engine.
 */
#include "crane/garage_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "core/level_table.h"
#include "core/pref_keys.h"
#include "crane/level_timing.h"
#include "crane/magnet_table.h"
#include "platform/core/engine.h"
#include "platform/base/log.h"
#include "platform/scratch_dir.h"

namespace gy {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Built from the source directory, so the tests do not depend on the folder they are started in.
const std::string kShipped = std::string(GEARYARD_SOURCE_DIR) + "/assets/garage.json";

// Keeps the order of logging, which the table of bad entries relies on when it compares line by
// line.
std::vector<std::string> Errors(const Log& log) {
  std::vector<std::string> out;
  for (const LogLine& l : log.lines()) {
    if (l.level == LogLevel::Error) out.push_back(l.text);
  }
  return out;
}

// The parameter is unsigned char because std::tolower is undefined for the negative values a plain
// char can hold.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// The rules every campaign keeps, shipped or built in.
void ExpectFollowsTheRules(const GarageData& data, const std::string& which) {
  SCOPED_TRACE(which);
  // The first job no level has taken yet. Each garage level must start exactly here, which rules
  // out gaps and overlaps at once.
  int next = 0;
  for (int n = kFirstLevel; n <= kLevelCount; ++n) {
    // Outdoor levels have no garage entry and take no jobs, so next passes over them unchanged:
    // level 3 starts where level 1 ended.
    if (IsOutdoorLevel(n)) {
      EXPECT_THROW(data.level(n), EngineError) << n;
      continue;
    }
    const GarageLevel& l = data.level(n);
    if (n == 14) {
      EXPECT_EQ(next, 24) << "levels 1 and 3-12 hold jobs 0-23 exactly";
      EXPECT_EQ(l.firstJob, 24);
    }
    EXPECT_EQ(l.firstJob, next) << "level " << n << " starts where the level before ended";
    EXPECT_GE(l.jobCount, 1) << n;
    // CarOfJob changes at job 24, so a level holding both 23 and 24 would need two cars in one
    // mission.
    EXPECT_EQ(CarOfJob(l.firstJob), CarOfJob(l.lastJob())) << "level " << n << " straddles the two cars";
    for (int j = l.firstJob; j <= l.lastJob(); ++j) {
      // Compared both ways: a level in the magnet table must end with a crane job, and no other
      // job may be one.
      const bool craneJob = j == l.lastJob() && MagnetTargetOfLevel(n).has_value();
      EXPECT_EQ(data.job(j).kind == PartKind::Crane, craneJob) << "job " << j << " of level " << n;
    }
    // A run of almost no time would make the slack check below pass for nearly any limit, so the
    // run itself must be over 5 s. The 0.01 s allows for rounding in the time limit.
    const float run = StraightRunSeconds(l, data.jobs(), data.crane());
    EXPECT_GT(run, 5.0f) << n;
    EXPECT_GE(l.timeLimit, run * kTimeSlackFactor + kTimeSlackSeconds - 0.01f) << "level " << n << "'s slack";
    next = l.firstJob + l.jobCount;
  }
  // The magnet table names jobs by number, so moving a level's jobs without it would leave the
  // magnet on the wrong part.
  for (const MagnetTarget& t : kMagnetTable) EXPECT_EQ(data.level(t.level).lastJob(), t.job) << t.level;
  // The highest crane job is 41, which needs at least 42 entries counted from 0.
  EXPECT_GE(data.jobCount(), 42);
  EXPECT_EQ(data.jobCount(), next) << "one job for every job a level reaches, and no more";
  EXPECT_THROW(data.job(data.jobCount()), IndexOutOfRangeError);

  // The tables the mission components hold, outdoor levels included.
  const List<int> counts = data.JobCounts(), firsts = data.FirstJobs();
  // Asserted because PerLevel throws on a table that is too short, which would end the test
  // without naming the cause.
  ASSERT_EQ(counts.size(), static_cast<std::size_t>(kLevelCount));
  ASSERT_EQ(firsts.size(), static_cast<std::size_t>(kLevelCount));
  for (int n = 2; n <= kLevelCount; ++n) {
    // This holds across outdoor levels too, since their count is 0: level 3's first job equals the
    // one listed for level 2.
    EXPECT_EQ(PerLevel(firsts, n), PerLevel(firsts, n - 1) + PerLevel(counts, n - 1)) << n;
  }
  EXPECT_EQ(PerLevel(counts, 2), 0);
  EXPECT_EQ(PerLevel(data.TimeLimits(), 13), 0.0f);
  EXPECT_EQ(data.HelpTexts().size(), static_cast<std::size_t>(data.jobCount()));
}

TEST(GarageDataTest, ShippedCampaignFollowsTheRulesWithNothingLogged) {
  Log log;
  const GarageData data = GarageData::Load(kShipped, log);
  // Comparing the whole list makes a failure print the messages themselves, not just their number.
  EXPECT_EQ(Errors(log), std::vector<std::string>{});
  ExpectFollowsTheRules(data, "shipped");

  // The crane jobs lift the magnet table's parts; every job is its own part with its own text.
  for (const MagnetTarget& t : kMagnetTable) EXPECT_EQ(data.job(t.job).name, t.partName);
  // Sets drop duplicates, so their sizes match the job count only if no name and no help text
  // occurs twice.
  std::set<std::string> names, helps;
  for (const GarageJob& j : data.jobs()) {
    names.insert(j.name);
    helps.insert(j.help);
    // Pick points in the garage, drop points beside the car (which stands at 0, 0, 1).
    EXPECT_LT(std::abs(j.pick.position.x), 14.0f) << j.job;
    EXPECT_LT(std::abs(j.pick.position.z), 10.0f) << j.job;
    // Distance on the floor from the car at x 0, z 1, leaving height out: a drop at x 3, z 3 is
    // about 3.6 m away and passes.
    EXPECT_LT(std::hypot(j.drop.position.x, j.drop.position.z - 1), 4.0f) << j.job;
    EXPECT_NE(j.before.color, j.after.color) << j.job;
    // Only the name is lowered, not the help text, so "Front left wheel" has to appear there as
    // "front left wheel".
    EXPECT_NE(j.help.find(Lower(j.name)), std::string::npos) << "job " << j.job << "'s help names its part";
  }
  EXPECT_EQ(names.size(), data.jobs().size());
  EXPECT_EQ(helps.size(), data.jobs().size());
}

TEST(GarageDataTest, LevelListAgreesWithTheGarage) {
  Log log;
  // Both files log to the same Log, so the one check below covers the two of them.
  const LevelTable levels = LevelTable::Load(std::string(GEARYARD_SOURCE_DIR) + "/assets/levels.json", log);
  const GarageData garage = GarageData::Load(kShipped, log);
  EXPECT_EQ(Errors(log), std::vector<std::string>{});
  // The objectives of the crane levels name the part the magnet lifts there.
  const std::pair<int, const char*> craneParts[] = {{4, "roof"}, {7, "engine"}, {14, "roof"}, {18, "engine"}};
  for (auto [level, part] : craneParts) {
    EXPECT_NE(levels.level(level).objective.find(part), std::string::npos) << level;
    EXPECT_EQ(levels.level(level).craneJob, garage.level(level).lastJob()) << level;
  }
  for (int n = kFirstLevel; n <= kLevelCount; ++n) {
    if (IsOutdoorLevel(n)) continue;
    // The level list counts cars from 1 and CarOfJob from 0, hence the added 1: job 24 gives car 1
    // here and 2 in the list.
    EXPECT_EQ(levels.level(n).car, CarOfJob(garage.level(n).firstJob) + 1) << n;
  }
}

TEST(GarageDataTest, BuiltInCampaignFollowsTheRules) {
  const GarageData data = GarageData::Fallback();
  ExpectFollowsTheRules(data, "built in");
  EXPECT_EQ(data.job(29).name, "Jeep roof");
}

// The shipped file with one change, read as "test.json".
struct Edited {
  // Reads the shipped file afresh each time, so one case's edit cannot leak into the next, and
  // turns it back into text so that the real parser reads the result.
  explicit Edited(const std::function<void(json&)>& edit) {
    std::ifstream in(kShipped);
    json doc = json::parse(in);
    edit(doc);
    data = GarageData::ParseText(doc.dump(), "test.json", log);
  }
  Log log;
  GarageData data;
};

TEST(GarageDataTest, BadEntriesAreLoggedOnceAndFallBackOnTheirOwn) {
  Log shippedLog;
  const GarageData shipped = GarageData::Load(kShipped, shippedLog);
  // Jobs are picked by position, which equals their number in the shipped file. Levels have to be
  // searched for by number, because the outdoor ones are not in the list and position and number
  // drift apart.
  auto job = [](json& doc, int j) -> json& { return doc["jobs"][static_cast<std::size_t>(j)]; };
  auto level = [](json& doc, int n) -> json& {
    for (json& l : doc["levels"]) {
      if (l["level"] == n) return l;
    }
    throw std::runtime_error("no level");
  };
  struct Case {
    const char* name;
    std::function<void(json&)> edit;
    // These must stand in the order the errors are logged, and their count must match exactly, so
    // an extra message fails the case too.
    std::vector<std::string> errors;  // fragments, one per expected line
    std::function<void(const GarageData&)> check;
  } cases[] = {
      {"a job without help text", [&](json& d) { job(d, 5).erase("help"); },
       {"GarageData: test.json: job 5 has no help text of 1 to 300 characters; its built-in entry is used"},
       [&](const GarageData& g) {
         // Only the damaged entry falls back; its neighbour must still hold the file's own text.
         EXPECT_EQ(g.job(5).help, FallbackGarageJob(5).help);
         EXPECT_EQ(g.job(4).help, shipped.job(4).help);
       }},
      {"the crane job made a carry job", [&](json& d) { job(d, 7)["kind"] = "small"; },
       {"job 7 must be kind \"crane\""}, [](const GarageData& g) { EXPECT_EQ(g.job(7).kind, PartKind::Crane); }},
      {"a carry job made a crane job", [&](json& d) { job(d, 3)["kind"] = "crane"; },
       {"job 3 is kind \"crane\", which only jobs 7, 15, 29 and 41 are"},
       [](const GarageData& g) { EXPECT_EQ(g.job(3).kind, PartKind::Small); }},
      {"a colour that is no colour and a shape that is none", [&](json& d) {
         // Two faults in one job, to show that they are joined into a single line instead of
         // logged separately.
         job(d, 10)["after"]["colour"] = "red";
         job(d, 10)["before"]["shape"] = "cone";
       },
       {"job 10 before look's shape must be box, cylinder or sphere; after look's colour must be \"#rrggbb\""},
       [](const GarageData& g) { EXPECT_EQ(g.job(10).after, FallbackGarageJob(10).after); }},
      {"a pose far outside the garage", [&](json& d) { job(d, 12)["pick"]["position"] = {1e9, 0, 0}; },
       {"job 12 pick has no position of three numbers within 1000 m"},
       [](const GarageData& g) { EXPECT_EQ(g.job(12).pick, FallbackGarageJob(12).pick); }},
      {"a time limit that is not a number", [&](json& d) { level(d, 5)["timeLimit"] = "fast"; },
       {"level 5 has no timeLimit of 1 to 3600 seconds; its built-in entry is used"},
       [&](const GarageData& g) {
         // The replacement limit is worked out from the jobs and crane actually loaded, so it
         // suits the file's own distances.
         EXPECT_EQ(g.level(5).timeLimit, TimeLimitFor(StraightRunSeconds(g.level(5), g.jobs(), g.crane())));
         EXPECT_EQ(g.level(6).timeLimit, shipped.level(6).timeLimit);
       }},
      {"a time limit shorter than the walk", [&](json& d) { level(d, 9)["timeLimit"] = 5; },
       {"level 9 has 5 s, less than the"},
       [&](const GarageData& g) { EXPECT_EQ(g.level(9).timeLimit, shipped.level(9).timeLimit); }},
      {"a level whose jobs overlap the next one's", [&](json& d) { level(d, 3)["jobCount"] = 3; },
       {"level 4 starts at job 6, not 7 where the level before ends; the first car's levels take the built-in jobs"},
       [&](const GarageData& g) {
         // With three jobs level 3 would run to job 6, which level 4 already starts with. The
         // first car's levels all return to the built-in jobs, while the second car still starts
         // at 24 and level 7 keeps the file's time limit.
         EXPECT_EQ(g.level(3).jobCount, 2);
         EXPECT_EQ(g.level(14).firstJob, 24);
         EXPECT_EQ(g.level(7).timeLimit, shipped.level(7).timeLimit);
       }},
      {"the crane job moved off the end of its level", [&](json& d) {
         // Level 14 now covers jobs 24 to 28 and level 15 takes over at 29 with one job more, so
         // the numbering stays unbroken and the misplaced crane job is the only fault.
         level(d, 14)["jobCount"] = 5;
         level(d, 15)["firstJob"] = 29;
         level(d, 15)["jobCount"] = 4;
       },
       {"level 14 ends at job 28, not its crane job 29; the second car's levels take the built-in jobs"},
       [](const GarageData& g) { EXPECT_EQ(g.level(14).lastJob(), 29); }},
      {"the job list cut short", [&](json& d) { d["jobs"].erase(d["jobs"].begin() + 50, d["jobs"].end()); },
       {"jobs 50, 51, 52 are missing; their built-in entries are used"},
       [](const GarageData& g) {
         // Cutting at 50 leaves jobs 0 to 49, and the three missing ones are filled in, back to
         // 53.
         EXPECT_EQ(g.jobCount(), 53);
         EXPECT_EQ(g.job(52).name, "Jeep part 53");
       }},
      {"a job no level reaches and a job twice", [&](json& d) {
         // Copies, not references: changing job 0 in place would damage it, and push_back may move
         // the array's elements. The shipped list has 53 jobs and the message counts entries from
         // 1, so this one is entry 54.
         json extra = job(d, 0);
         extra["job"] = 99;
         d["jobs"].push_back(extra);
         json twice = job(d, 1);
         // A different name, so that the check can tell which of the two entries for job 1 was
         // kept.
         twice["name"] = "Spare wheel";
         d["jobs"].push_back(twice);
       },
       {"jobs entry 54 names no job a level reaches (0 to 52); it is left out",
        "job 1 is listed twice; the first entry is used"},
       [&](const GarageData& g) {
         EXPECT_EQ(g.jobCount(), 53);
         EXPECT_EQ(g.job(1).name, shipped.job(1).name);
       }},
      {"an outdoor level and a missing level", [&](json& d) {
         // One edit causes two errors: the entry now names an outdoor level, and level 8 is gone.
         // Without level 2 in the list, level 8 is the seventh entry.
         level(d, 8)["level"] = 2;
       },
       {"levels entry 7 names no crane level of 1 to 21; it is left out",
        "level 8 is missing; its built-in entry is used"},
       [](const GarageData& g) { EXPECT_EQ(g.level(8).start, FallbackGarageLevel(8).start); }},
      {"no crane", [](json& d) { d.erase("crane"); }, {"crane is missing; its built-in entry is used"},
       [](const GarageData& g) { EXPECT_EQ(g.crane().base, FallbackCraneRig().base); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Edited e(c.edit);
    const std::vector<std::string> errors = Errors(e.log);
    // Asserted because the loop below indexes both lists by the same i.
    ASSERT_EQ(errors.size(), c.errors.size()) << (errors.empty() ? "" : errors[0]);
    for (std::size_t i = 0; i < errors.size(); ++i) {
      EXPECT_NE(errors[i].find("GarageData: test.json: "), std::string::npos) << errors[i];
      EXPECT_NE(errors[i].find(c.errors[i]), std::string::npos) << errors[i];
    }
    c.check(e.data);
    // A repair mixes built-in entries with the file's own, so the result is held to every rule
    // again and not just to the case's check.
    ExpectFollowsTheRules(e.data, c.name);
  }
}

EngineConfig ConfigWithAssets(const fs::path& dir) {
  EngineConfig config;
  config.assetsDir = dir.string();
  return config;
}

// A file refused as a whole gives one error, not one for each entry it lacks. The large file holds
// 5242880 spaces, over the limit of 4194304, and is reported for its size and not as broken JSON.
// The last one is valid JSON but still refused, as it has only an empty level list.
TEST(GarageDataTest, FilesThatCannotBeReadGiveTheBuiltInCampaign) {
  test::ScratchDir scratch;
  fs::create_directories(scratch.path() / "folder.json");
  struct Case {
    const char* name;
    std::string path;
    const char* error;
  } cases[] = {
      {"no file", (scratch.path() / "absent.json").string(), "absent.json cannot be opened"},
      {"a folder", (scratch.path() / "folder.json").string(), "folder.json is a directory, not a regular file"},
      {"too large", scratch.Write("huge.json", std::string(5u << 20, ' ')), "huge.json is larger than 4194304 bytes"},
      {"not JSON", scratch.Write("broken.json", "{\"levels\": [ "), "broken.json is not a garage file"},
      {"another file's shape", scratch.Write("other.json", R"({"levels": []})"), "other.json is not a garage file"},
  };
  const GarageData builtIn = GarageData::Fallback();
  for (const Case& c : cases) {
    Log log;
    const GarageData data = GarageData::Load(c.path, log);
    const std::vector<std::string> errors = Errors(log);
    ASSERT_EQ(errors.size(), 1u) << c.name;
    EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("the built-in campaign is used"), std::string::npos) << errors[0];
    EXPECT_EQ(data.FirstJobs().items(), builtIn.FirstJobs().items()) << c.name;
    EXPECT_EQ(data.HelpTexts().items(), builtIn.HelpTexts().items()) << c.name;
  }
}

TEST(GarageDataTest, ReadOncePerEngineFromItsAssetsFolder) {
  test::ScratchDir scratch;
  // Unreadable on purpose, so the first engine starts with the built-in campaign and one logged
  // error.
  scratch.Write("garage.json", "not json");
  Engine engine(ConfigWithAssets(scratch.path()));
  const GarageData& first = GarageData::Of(engine);
  // A file mended later is not read again by the same engine.
  fs::copy_file(kShipped, scratch.path() / "garage.json", fs::copy_options::overwrite_existing);
  // The same address shows that the engine keeps one campaign, so references to it stay valid
  // between calls. The error count of 1 below confirms that the second call read nothing.
  EXPECT_EQ(&GarageData::Of(engine), &first);
  EXPECT_EQ(first.HelpTexts().items(), GarageData::Fallback().HelpTexts().items());
  EXPECT_EQ(engine.log().CountErrors(), 1);

  // A new engine on the same folder does read the mended file, so the stored campaign belongs to
  // the engine and not to the process.
  Engine mended(ConfigWithAssets(scratch.path()));
  EXPECT_EQ(GarageData::Of(mended).job(0).name, "Front left wheel");
  EXPECT_EQ(mended.log().CountErrors(), 0);
}

}  // namespace
}  // namespace gy
