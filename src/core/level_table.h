// LevelTable: what the game knows of each of its 21 levels, read from assets/levels.json.
//
// Per level: its kind (a crane mission in "garage_scene" or an outdoor mission in
// "OutdoorEnv"), which car a crane level builds, the job it plays from the crane's seat, a
// title, and the objective the level list types. The mission issues add their own fields
// (jobs, time limits, help texts) to the same file and to LevelInfo.
//
//   const LevelTable& table = LevelTable::Of(engine);   // read once per engine
//   const LevelInfo& info = table.level(3);      // 1-based; raises for a level not in 1..21
//
// A missing or damaged file never stops the game, nor does one that is no regular file or is
// too large for a data file (platform/io/data_file.h): every problem is logged as one error
// line and the levels it concerns fall back to built-in entries that follow the fixed rules
// (levels 2 and 13 outdoor, the four crane jobs, the first car up to level 12).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace gy {

class Engine;
class Log;

enum class LevelKind { Crane, Outdoor };

struct LevelInfo {
  int level = 0;                 // 1-based
  LevelKind kind = LevelKind::Crane;
  int car = 0;                   // the car a crane level builds, 1 or 2; 0 for outdoor levels
  std::optional<int> craneJob;   // the job played from the crane's seat
  std::string title;
  std::string objective;
};

class LevelTable {
 public:
  // The built-in table, used where the file has nothing usable.
  static LevelTable Fallback();
  // Reads `path`; every problem is logged and its levels fall back.
  static LevelTable Load(const std::string& path, Log& log);
  static LevelTable ParseText(const std::string& json, const std::string& source, Log& log);
  // The game's own file, levels.json of the engine's assets folder, read on first use and
  // kept for the engine's life.
  static const LevelTable& Of(Engine& engine);

  // Raises IndexOutOfRangeError for a level outside 1..count().
  const LevelInfo& level(int number) const;
  int count() const { return static_cast<int>(levels_.size()); }
  const std::vector<LevelInfo>& levels() const { return levels_; }

  // The level list's two typed lines per level, in level order.
  std::vector<std::string> Titles() const;
  std::vector<std::string> Objectives() const;

 private:
  std::vector<LevelInfo> levels_;
};

// The fixed facts of a level that the data must agree with.
LevelInfo FallbackLevel(int level);

}  // namespace gy
