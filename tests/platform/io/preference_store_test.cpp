/*
 * Exercises the preference store first on its own, with no file behind it, and then through an
 * Engine on a temporary data directory. Values go in through the typed setters, reach the file
 * when a frame ends or the app is paused, and are read back by a second Engine on the same
 * directory. That second Engine starts only after the first has left its scope or its process has
 * died, so what it reads came from the file and not from memory. The Engine's log is the other
 * witness: a good store must produce no error lines, a damaged one exactly one.
 */
#include "platform/io/preference_store.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine_fixture.h"
#include "platform/io/store_fixture.h"
#include "platform/under_node.h"

namespace gy {
namespace {

namespace fs = std::filesystem;

using test::At;
using test::ReadFile;
using test::WriteFile;
using TempDir = test::StoreDir;

// The store is never opened on a file here, so these rules hold for the values in memory alone.
// Each fallback differs from the stored value, which shows whether a read found the key or fell
// back.
TEST(PreferencesTest, ThreeTypesShareOneNamespaceOfKeysAndEveryReadHasADefault) {
  PreferenceStore prefs;
  EXPECT_EQ(prefs.GetInt("coins"), 0);
  EXPECT_EQ(prefs.GetInt("identifier", 7), 7);
  EXPECT_EQ(prefs.GetString("IsFreeCash"), "");
  EXPECT_EQ(prefs.GetString("Time", "2026-12-22 23:00:00"), "2026-12-22 23:00:00");
  EXPECT_EQ(prefs.GetFloat("TimeRewardTime", 1.5f), 1.5f);

  prefs.SetInt("coins", 3000);
  EXPECT_EQ(prefs.GetInt("coins", 5), 3000);
  EXPECT_EQ(prefs.GetFloat("coins", 2.5f), 2.5f);   // another type reads as absent
  EXPECT_EQ(prefs.GetString("coins", "none"), "none");
  prefs.SetString("coins", "Yes");                  // a write of another type replaces the key
  EXPECT_EQ(prefs.GetInt("coins", 9), 9);
  EXPECT_EQ(prefs.GetString("coins"), "Yes");
  EXPECT_TRUE(prefs.HasKey("coins"));
  EXPECT_FALSE(prefs.HasKey("JObNo"));
  EXPECT_FALSE(prefs.HasKey("jobno"));  // keys are case-sensitive
}

TEST(PreferencesTest, ValuesComeBackExactlyFromTheStoreFile) {
  TempDir dir;
  // The length is given because the text holds a NUL, where a plain C string would end: 27 bytes
  // up to the last space, 2 for the accented letter, 1 NUL and 5 for "after" make 35.
  const std::string text = std::string("Sorry! No Video Available. \xc3\xa9\0after", 35);
  {
    Engine engine(At(dir));
    auto& p = engine.prefs();
    p.SetInt("max", INT32_MAX);
    p.SetInt("min", INT32_MIN);
    p.SetFloat("TimeRewardTime", 0.1f);
    // Below the smallest normal float (about 1.18e-38), so it also covers subnormal values.
    p.SetFloat("tiny", 1e-38f);
    p.SetString("text", text);
    p.SetString(std::string("key\0with nul", 12), "x");
    p.SetInt("replaced", 1);
    engine.Frame(test::kFrame);
    // The integer was committed by the frame before, so this write has to replace a row already in
    // the file, type included.
    p.SetString("replaced", "now text");
    engine.Frame(test::kFrame);
  }
  Engine again(At(dir));
  auto& p = again.prefs();
  EXPECT_EQ(p.GetInt("max"), INT32_MAX);
  EXPECT_EQ(p.GetInt("min"), INT32_MIN);
  EXPECT_EQ(p.GetFloat("TimeRewardTime"), 0.1f);
  EXPECT_EQ(p.GetFloat("tiny"), 1e-38f);
  EXPECT_EQ(p.GetString("text"), text);
  EXPECT_EQ(p.GetString(std::string("key\0with nul", 12)), "x");
  EXPECT_EQ(p.GetString("replaced"), "now text");
  EXPECT_EQ(p.GetInt("replaced", -1), -1);
  EXPECT_EQ(test::Errors(again.log()).size(), 0u);
}

// The child process plays, then dies by SIGKILL without any chance to clean up.
// The browser copies a commit out at once when it wrote a key the player was shown as done;
// only commits that wrote one of those keys count, and each counts once.
TEST(PreferencesTest, CommitsThatWriteAnUrgentKeyAreCountedApart) {
  TempDir dir;
  Engine engine(At(dir));
  PreferenceStore& prefs = engine.prefs();
  prefs.SetUrgentKeys({"coins", "UnlockLevel"});
  struct Step {
    const char* what;
    std::vector<std::pair<const char*, int>> sets;
    // Running totals since the store was opened, not counts for the step.
    std::uint64_t writes, urgent;
  };
  const Step steps[] = {
      {"a plain key", {{"JObNo", 3}}, 1, 0},
      {"a purchase", {{"coins", 2500}, {"GunObj2", 1}}, 2, 1},
      {"a completion writes two urgent keys in one commit", {{"UnlockLevel", 4}, {"coins", 2750}}, 3, 2},
      {"the same value again is no change", {{"coins", 2750}}, 3, 2},
      {"plain again", {{"LevelNo", 4}}, 4, 2},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    for (const auto& [key, value] : s.sets) prefs.SetInt(key, value);
    // One frame makes one commit, however many keys the step set. The completion step writes two
    // urgent keys, yet urgentWrites() goes from 1 to 2, not to 3.
    engine.Frame(test::kFrame);
    EXPECT_EQ(prefs.writes(), s.writes);
    EXPECT_EQ(prefs.urgentWrites(), s.urgent);
  }
}

TEST(PreferencesTest, CommittedWritesSurviveAKillRightAfterAFrame) {
  GEARYARD_SKIP_UNDER_NODE("a child process");
  TempDir dir;
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // Created after the fork, so no open SQLite connection is carried from one process into the
    // other.
    Engine engine(At(dir));
    engine.prefs().SetInt("coins", 3250);
    engine.prefs().SetString("Time", "2026-12-22 23:59:00");
    engine.Frame(test::kFrame);                  // committed at the end of the frame
    engine.prefs().SetInt("UnlockLevel", 4);
    engine.SetAppPaused(true);           // committed on pause
    engine.SetAppPaused(false);
    engine.prefs().SetInt("LevelNo", 5);         // the frame in progress: may be lost
    raise(SIGKILL);
    // Reached only if the signal did not end the process; the normal exit then fails the
    // WIFSIGNALED check, and the child never runs on into the parent's half of the test.
    _exit(3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);

  // The child has been reaped by now, so none of its file locks can stand in the way.
  Engine engine(At(dir));
  EXPECT_EQ(engine.prefs().GetInt("coins"), 3250);
  EXPECT_EQ(engine.prefs().GetString("Time"), "2026-12-22 23:59:00");
  EXPECT_EQ(engine.prefs().GetInt("UnlockLevel"), 4);
  EXPECT_FALSE(engine.prefs().HasKey("LevelNo"));
  EXPECT_EQ(test::Errors(engine.log()).size(), 0u);
}

TEST(PreferencesTest, ACorruptStoreIsMovedAsideAndAFreshOneStartsWithOneErrorLine) {
  struct Case { const char* what; std::string bytes; };
  // The 16 bytes include the closing NUL. With 4080 bytes of filler the file is 4096 long, so it
  // starts like a real database and fails only on what follows.
  std::string header("SQLite format 3\0", 16);
  for (const Case& c : {Case{"garbage", std::string(3000, '\x5a')},
                        Case{"a database header over garbage", header + std::string(4080, '\x07')},
                        Case{"one byte", std::string(1, '\x01')}}) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    WriteFile(dir.store(), c.bytes);
    {
      Engine engine(At(dir));
      const auto errors = test::Errors(engine.log());
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_NE(errors[0].find("prefs.sqlite.corrupt-1"), std::string::npos) << errors[0];
      EXPECT_EQ(ReadFile(dir.path() / "prefs.sqlite.corrupt-1"), c.bytes);  // kept as it was
      EXPECT_EQ(engine.prefs().GetInt("coins"), 0);
      engine.prefs().SetInt("coins", 3000);
      engine.Frame(test::kFrame);
    }
    Engine again(At(dir));
    EXPECT_EQ(again.prefs().GetInt("coins"), 3000);
    EXPECT_EQ(test::Errors(again.log()).size(), 0u);
  }

  // A second bad store does not overwrite the first one kept aside.
  TempDir dir;
  WriteFile(dir.store(), "first");
  { Engine engine(At(dir)); }
  // The Engine above left a fresh store under this name; it goes first, so that the next start
  // meets only the second bad file.
  fs::remove(dir.store());
  WriteFile(dir.store(), "second");
  Engine engine(At(dir));
  EXPECT_EQ(ReadFile(dir.path() / "prefs.sqlite.corrupt-1"), "first");
  EXPECT_EQ(ReadFile(dir.path() / "prefs.sqlite.corrupt-2"), "second");
}

}  // namespace
}  // namespace gy
