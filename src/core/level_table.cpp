/*
 * Builds the table of levels by starting from a complete built-in table and replacing an entry
 * only when the file's entry passes every check. Load reads the file and hands its text to
 * ParseText, which checks each entry through ReadEntry, and Of keeps one loaded table attached to
 * the engine. Whatever the file holds, the table keeps one entry per level in level order, and
 * lookup by number depends on that.
 */
#include "core/level_table.h"

#include <filesystem>
#include <memory>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/base/engine_error.h"
#include "platform/base/log.h"
#include "platform/io/data_file.h"

namespace gy {

namespace {

using nlohmann::json;

const char* KindName(LevelKind k) { return k == LevelKind::Outdoor ? "outdoor" : "crane"; }

// Reads one entry over its fallback; returns the problems found (empty: all good).
std::vector<std::string> ReadEntry(const json& e, LevelInfo& info) {
  // `info` arrives as a copy of the built-in entry and supplies the values the file must agree
  // with; only title and objective are written to it. They may be written even when another field
  // is wrong, so the caller must drop `info` if any problem is returned.
  std::vector<std::string> problems;
  if (!e.is_object()) return {"is not an object"};
  // The order of the tests matters: [] on a const object needs the key to exist, and get throws on
  // a value of the wrong type. Reading as long long keeps a huge number from being narrowed into a
  // match.
  if (!e.contains("level") || !e["level"].is_number_integer() || e["level"].get<long long>() != info.level) {
    problems.push_back(fmt::format("has no \"level\": {}", info.level));
  }
  // A kind that is not a string becomes the empty text, which matches neither name and is reported
  // like a wrong kind.
  if (e.contains("kind")) {
    const json& k = e["kind"];
    const std::string kind = k.is_string() ? k.get<std::string>() : "";
    if (kind != KindName(info.kind)) {
      problems.push_back(fmt::format("kind must be \"{}\"", KindName(info.kind)));
    }
  } else {
    problems.push_back("has no kind");
  }
  if (info.kind == LevelKind::Crane) {
    if (!e.contains("car") || !e["car"].is_number_integer() || e["car"].get<long long>() != info.car) {
      problems.push_back(fmt::format("car must be {}", info.car));
    }
  }
  const bool hasJob = e.contains("craneJob");
  // The first test settles the cases where only one side has a job, so the built-in job is
  // dereferenced only when both have one.
  if (hasJob != info.craneJob.has_value() ||
      (hasJob && (!e["craneJob"].is_number_integer() || e["craneJob"].get<long long>() != *info.craneJob))) {
    problems.push_back(info.craneJob ? fmt::format("craneJob must be {}", *info.craneJob) : "has no crane job");
  }
  // An empty text counts as missing, so a level never loses its built-in wording to a blank.
  for (auto [field, target] : {std::pair{"title", &info.title}, std::pair{"objective", &info.objective}}) {
    if (e.contains(field) && e[field].is_string() && !e[field].get<std::string>().empty()) {
      *target = e[field].get<std::string>();
    } else {
      problems.push_back(fmt::format("has no {} text", field));
    }
  }
  return problems;
}

}  // namespace

LevelInfo FallbackLevel(int level) {
  LevelInfo info;
  info.level = level;
  info.kind = IsOutdoorLevel(level) ? LevelKind::Outdoor : LevelKind::Crane;
  // Outdoor levels get car 0. Among crane levels, 12 still builds car 1 and 14 builds car 2.
  info.car = info.kind == LevelKind::Outdoor ? 0 : (level <= 12 ? 1 : 2);
  info.craneJob = CraneJobOfLevel(level);
  info.title = fmt::format("Level {}", level);
  info.objective = info.kind == LevelKind::Outdoor
                       ? "Drive the truck to the garage shop, buy the parts and park back at the garage."
                       : "Carry the parts to the car and fit them before the time runs out.";
  return info;
}

LevelTable LevelTable::Fallback() {
  LevelTable t;
  for (int n = kFirstLevel; n <= kLevelCount; ++n) t.levels_.push_back(FallbackLevel(n));
  return t;
}

LevelTable LevelTable::ParseText(const std::string& text, const std::string& source, Log& log) {
  LevelTable t = Fallback();
  // With exceptions off, malformed text gives a discarded value, which the next test turns into
  // the built-in table.
  json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("levels") || !doc["levels"].is_array()) {
    log.Errorf("LevelTable: {} is not a level file (no \"levels\" list); built-in levels are used", source);
    return t;
  }
  const json& list = doc["levels"];
  // A wrong count is logged but does not reject the file. With 20 entries the first 20 are still
  // read and level 21 is reported missing; a 22nd entry is never looked at.
  if (list.size() != t.levels_.size()) {
    log.Errorf("LevelTable: {} lists {} levels, the game has {}", source, list.size(), t.levels_.size());
  }
  for (std::size_t i = 0; i < t.levels_.size(); ++i) {
    // Work on a copy, so an entry with any problem leaves the built-in one whole instead of half
    // replaced.
    LevelInfo read = t.levels_[i];
    std::vector<std::string> problems =
        i < list.size() ? ReadEntry(list[i], read) : std::vector<std::string>{"is missing"};
    if (problems.empty()) {
      t.levels_[i] = std::move(read);
      continue;
    }
    // Joins an entry's problems into one log line, as in "has no kind; has no title text".
    std::string all;
    for (const std::string& p : problems) all += (all.empty() ? "" : "; ") + p;
    log.Errorf("LevelTable: {}: level {} {}; its built-in entry is used", source, i + 1, all);
  }
  return t;
}

LevelTable LevelTable::Load(const std::string& path, Log& log) {
  // A FIFO or a link to a device never reaches the parser: it would hang or fill memory.
  std::string text, why;
  if (!ReadDataFile(path, text, &why)) {
    log.Errorf("LevelTable: cannot read {}; built-in levels are used", why);
    return Fallback();
  }
  return ParseText(text, path, log);
}

const LevelTable& LevelTable::Of(Engine& engine) {
  return engine.Attachment<LevelTable>([&engine] {
    return std::make_shared<LevelTable>(Load((std::filesystem::path(engine.assetsDir()) / "levels.json").string(), engine.log()));
  });
}

const LevelInfo& LevelTable::level(int number) const {
  // The check runs on the signed index, before the cast could turn a negative one into a huge
  // position.
  CheckIndex(LevelIndex(number), levels_.size(), "levels");
  return levels_[static_cast<std::size_t>(LevelIndex(number))];
}

std::vector<std::string> LevelTable::Titles() const {
  std::vector<std::string> out;
  // A built-in title is itself "Level 3", so a level that fell back reads "Level 3: Level 3" here.
  for (const LevelInfo& l : levels_) out.push_back(fmt::format("Level {}: {}", l.level, l.title));
  return out;
}

std::vector<std::string> LevelTable::Objectives() const {
  std::vector<std::string> out;
  for (const LevelInfo& l : levels_) out.push_back(l.objective);
  return out;
}

}  // namespace gy
