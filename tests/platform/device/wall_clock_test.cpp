// The wall clock: its text form reads back to the same second, a simulated clock runs with
// real time and is kept between runs of one data directory, and an advance reaches the next
// run.
#include "platform/device/wall_clock.h"

#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <cmath>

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
