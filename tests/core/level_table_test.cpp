/*
 * Checks the level table as read from the game's own file and as built from bad input.
 * LevelTable::Of gives the engine's table, Load reads a named file and ParseText takes the text
 * itself. By each route the table must end up with kLevelCount levels, with built-in ones where
 * the input gives none, so the tests check the log's error count together with the table's
 * content.
 */
#include "core/level_table.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "core/pref_keys.h"
#include "platform/core/engine.h"
#include "platform/base/log.h"
#include "platform/io/data_file.h"
#include "platform/scratch_dir.h"
#include "platform/under_node.h"

namespace gy {
namespace {

TEST(LevelTableTest, TheGameFileHasEveryLevelWithItsFixedFacts) {
  Engine engine;
  const LevelTable& table = LevelTable::Of(engine);
  EXPECT_EQ(engine.log().CountErrors(), 0);
  EXPECT_EQ(&LevelTable::Of(engine), &table) << "read once per engine";
  ASSERT_EQ(table.count(), kLevelCount);
  std::set<std::string> objectives;
  for (int n = 1; n <= kLevelCount; ++n) {
    const LevelInfo& l = table.level(n);
    EXPECT_EQ(l.level, n);
    EXPECT_EQ(l.kind == LevelKind::Outdoor, n == 2 || n == 13) << n;
    // An outdoor level has car 0, the others car 1 up to level 12 and car 2 after it: level 12
    // gives 1, level 13 gives 0 and level 14 gives 2.
    EXPECT_EQ(l.car, l.kind == LevelKind::Outdoor ? 0 : (n <= 12 ? 1 : 2)) << n;
    EXPECT_EQ(l.craneJob, CraneJobOfLevel(n)) << n;
    EXPECT_FALSE(l.title.empty());
    EXPECT_GT(l.objective.size(), 30u) << n;  // a sentence a player can act on
    objectives.insert(l.objective);
  }
  // The set drops duplicates, so a full count means that no two levels share an objective.
  EXPECT_EQ(objectives.size(), static_cast<std::size_t>(kLevelCount));
  // Titles() counts from 0 and level() from 1, so index 3 is level 4.
  EXPECT_EQ(table.Titles()[3], "Level 4: " + table.level(4).title);
  EXPECT_THROW(table.level(0), IndexOutOfRangeError);
  EXPECT_THROW(table.level(22), IndexOutOfRangeError);
}

TEST(LevelTableTest, ProblemsAreLoggedAndOnlyTheirLevelsFallBack) {
  const std::string good = R"({"level": 1, "kind": "crane", "car": 1, "title": "Wheels", "objective": "Fit the wheels."})";
  struct Case {
    const char* name;
    std::string text;
    int errors;
    const char* level1Title;  // what level 1 ends up with
  };
  // Text without a usable list costs one error in all. With a list, the wrong count costs one and
  // each level without a valid entry one more, so the refused outdoor entry gives 1 + 21 = 22.
  const Case cases[] = {
      {"not JSON", "{ levels: [", 1, "Level 1"},
      {"no list", R"({"levels": 3})", 1, "Level 1"},
      {"only level 1", R"({"levels": [)" + good + "]}", 1 + 20, "Wheels"},  // count line + 20 missing levels
      {"level 1 claims to be outdoor", R"({"levels": [{"level": 1, "kind": "outdoor", "title": "X", "objective": "Y"}]})", 1 + 21,
       "Level 1"},
  };
  for (const Case& c : cases) {
    Log log;
    const LevelTable table = LevelTable::ParseText(c.text, "levels.json", log);
    EXPECT_EQ(log.CountErrors(), c.errors) << c.name;
    ASSERT_EQ(table.count(), kLevelCount) << c.name;
    EXPECT_EQ(table.level(1).title, c.level1Title) << c.name;
    EXPECT_EQ(table.level(1).kind, LevelKind::Crane) << c.name;
    // No case supplies level 13, so its kind and objective must come from the built-in levels.
    EXPECT_EQ(table.level(13).kind, LevelKind::Outdoor) << c.name;
    EXPECT_FALSE(table.level(13).objective.empty()) << c.name;
  }
}

TEST(LevelTableTest, AMissingFileFallsBackWithOneErrorLine) {
  Log log;
  const LevelTable table = LevelTable::Load((std::filesystem::temp_directory_path() / "gearyard-no-such-levels.json").string(), log);
  EXPECT_EQ(log.CountErrors(), 1);
  EXPECT_TRUE(log.Contains("cannot read"));
  EXPECT_EQ(table.count(), kLevelCount);
  // The built-in levels carry the crane jobs too, and a job's number is not its level's: level 4
  // has job 7.
  EXPECT_EQ(table.level(4).craneJob, 7);
}

// Files that would hang the game (a FIFO nobody writes to) or fill its memory (a link to
// /dev/zero, a table far too large) are never read: one error line, the built-in levels.
TEST(LevelTableTest, AFileThatIsNoRegularDataFileFallsBack) {
  GEARYARD_SKIP_UNDER_NODE("a FIFO");
  test::ScratchDir dir;
  ASSERT_EQ(::mkfifo((dir / "fifo.json").c_str(), 0644), 0);
  std::filesystem::create_symlink("/dev/zero", dir / "zero.json");
  // This is valid JSON, an empty list padded with spaces. The text around the padding takes it 14
  // bytes past kMaxDataFileBytes, so its size is the only reason to refuse it.
  const std::string huge = dir.Write("huge.json", R"({"levels": [)" + std::string(kMaxDataFileBytes, ' ') + "]}");
  for (const std::string& path : {dir / "fifo.json", dir / "zero.json", huge}) {
    Log log;
    const LevelTable table = LevelTable::Load(path, log);
    EXPECT_EQ(log.CountErrors(), 1) << path;
    // The message tells a file that was refused unread from one that was read and failed to parse,
    // which would also fall back.
    EXPECT_TRUE(log.Contains("cannot read " + path)) << path;
    EXPECT_EQ(table.count(), kLevelCount);
    EXPECT_EQ(table.level(1).title, "Level 1") << path;
  }
}

}  // namespace
}  // namespace gy
