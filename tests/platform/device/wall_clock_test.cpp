// The wall clock: its text form reads back to the same second, a simulated clock runs with
// real time and is kept between runs of one data directory, and an advance reaches the next
// run.
#include "platform/device/wall_clock.h"

#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/scratch_dir.h"

namespace gy::test {
namespace {

// The local texts below are written for UTC, whatever zone the machine is in.
const bool kInUtc = [] {
  ::setenv("TZ", "UTC", 1);
  ::tzset();
  return true;
}();

EngineConfig InDir(const std::string& dir) {
  EngineConfig c;
  c.dataDir = dir;
  return c;
}

TEST(WallClockTest, TextFormReadsBackToTheSameSecond) {
  struct Case {
    const char* text;
    std::optional<double> epoch;
  };
  const Case cases[] = {
      {"2026-06-01 09:00:00 +0000", 1780304400.0},
      {"2026-06-01 11:00:00 +0200", 1780304400.0},  // another zone, the same moment
      {"2026-06-01 04:30:00 -0430", 1780304400.0},
      {"", std::nullopt},
      {"yesterday", std::nullopt},
      {"2026-13-01 09:00:00 +0000", std::nullopt},
      {"2026-06-01 09:00:00 +0000 and more", std::nullopt},
      {"2026-06-01 09:00:00 0000", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(WallClock::ParseLocal(c.text), c.epoch);
  }
  for (double t : {1780304400.0, 1780304400.75, 1798761599.0}) {
    EXPECT_EQ(WallClock::ParseLocal(WallClock::FormatLocal(t)), std::floor(t));
  }
}

TEST(WallClockTest, SimulatedClockRunsWithRealTimeAndStartsWhereTheLastRunStopped) {
  ScratchDir dir;
  double stoppedAt = 0;
  {
    Engine engine(InDir(dir.path().string()));
    WallClock& clock = engine.wallClock();
    EXPECT_EQ(clock.source(), WallClock::Source::Simulated);  // headless
    EXPECT_EQ(clock.NowLocal(), "2026-06-01 09:00:00 +0000");
    engine.RunFor(90);
    EXPECT_NEAR(clock.Now(), 1780304400.0 + 90, 0.1);
    clock.Advance(600);
    EXPECT_NEAR(clock.Now(), 1780304400.0 + 690, 0.1);
    engine.RunFor(10);
    stoppedAt = clock.Now();
    engine.Quit();
  }
  Engine next(InDir(dir.path().string()));
  EXPECT_NEAR(next.wallClock().Now(), stoppedAt, 1e-6);
  EXPECT_EQ(next.wallClock().advanced(), 600);
}

// A run killed without quitting (the engine ends without Quit: no OnAppQuit, no last write)
// leaves the clock where the store's last commit left it: never behind a time the store kept,
// and never written by a run that saved nothing.
TEST(WallClockTest, AKilledRunLeavesTheClockAtTheStoresLastCommit) {
  ScratchDir dir;
  double savedAt = 0;
  std::string savedTime;
  {
    Engine engine(InDir(dir.path().string()));
    WallClock& clock = engine.wallClock();
    engine.RunFor(30);
    // What the time reward does once a second: the local time of its save, to the second.
    savedTime = clock.NowLocal();
    engine.prefs().SetString("Time", savedTime);
    engine.RunFrames(1);  // the frame's commit takes it, and the clock's reading with it
    savedAt = clock.Now();
    engine.RunFor(40);    // nothing saved: nothing written
  }
  {
    Engine next(InDir(dir.path().string()));
    EXPECT_NEAR(next.wallClock().Now(), savedAt, 1e-6);
    EXPECT_GE(std::floor(next.wallClock().Now()), *WallClock::ParseLocal(next.prefs().GetString("Time")));
    EXPECT_EQ(next.prefs().GetString("Time"), savedTime);
    // An advance is written at once, a kill right after keeps it.
    next.wallClock().Advance(600);
  }
  Engine last(InDir(dir.path().string()));
  EXPECT_NEAR(last.wallClock().Now(), savedAt + 600, 1e-6);
  EXPECT_EQ(last.wallClock().advanced(), 600);
  EXPECT_EQ(std::filesystem::file_size(dir / WallClock::kFileName), WallClock::kFileBytes);
  EXPECT_EQ(last.log().CountErrors(), 0);
}

// Many commits written over the file in place leave one whole clock file: the padded text of
// the last one, read back to the same reading.
TEST(WallClockTest, WritesInPlaceLeaveOneWholeFile) {
  ScratchDir dir;
  double lastAt = 0;
  {
    Engine engine(InDir(dir.path().string()));
    engine.wallClock().Advance(0.25);  // a file of the padded size first
    for (int i = 0; i < 200; ++i) {
      engine.prefs().SetInt("Count", i);
      engine.RunFrames(3);
    }
    lastAt = engine.wallClock().Now() - 2.0 / 60;  // two frames of the last three saved nothing
  }
  std::ifstream in(dir / WallClock::kFileName, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text.size(), WallClock::kFileBytes);
  EXPECT_EQ(text.back(), '\n');
  Engine next(InDir(dir.path().string()));
  EXPECT_NEAR(next.wallClock().Now(), lastAt, 1e-6);
  EXPECT_EQ(next.prefs().GetInt("Count"), 199);
}

TEST(WallClockTest, SettingsChooseTheStartAndTheSource) {
  Engine engine;
  ASSERT_TRUE(engine.platform().settings.Set("clock.start", "2027-01-02 03:04:05 +0000"));
  EXPECT_EQ(engine.wallClock().NowLocal(), "2027-01-02 03:04:05 +0000");

  Engine system;
  ASSERT_TRUE(system.platform().settings.Set("clock.source", "system"));
  system.wallClock().Advance(3600);
  const double real = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  EXPECT_NEAR(system.wallClock().Now(), real + 3600, 5);
}

TEST(WallClockTest, DamagedClockFileStartsAfreshWithOneErrorLine) {
  ScratchDir dir;
  dir.Write(WallClock::kFileName, "{\"reading\": \"soon\"}");
  Engine engine(InDir(dir.path().string()));
  EXPECT_EQ(engine.wallClock().NowLocal(), "2026-06-01 09:00:00 +0000");
  EXPECT_EQ(engine.log().CountErrors(), 1);
}

}  // namespace
}  // namespace gy::test
