// The desktop loop's frame cap: the deadline arithmetic with made-up times, the cap chosen
// with and without vsync, and the command line's default.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/desktop/desktop_client.h"
#include "platform/desktop/frame_pacer.h"

namespace gy::desktop {
namespace {

// Runs passes of the given lengths through the pacer on a made-up clock, as the client's
// loop does (work, then the sleep it is told); returns when each pass started.
std::vector<double> PassStarts(FramePacer& pacer, const std::vector<double>& work) {
  std::vector<double> starts;
  double now = 0;
  for (double w : work) {
    starts.push_back(now);
    now += w;
    const double sleep = pacer.SleepAfterPass(now);
    EXPECT_GE(sleep, 0);
    EXPECT_LE(sleep, pacer.periodSeconds());
    now += sleep;
  }
  return starts;
}

TEST(FramePacerTest, PassesStartOnePeriodApartWhateverTheyCost) {
  for (double work : {0.0, 0.005, 0.016}) {
    FramePacer pacer(60);
    const std::vector<double> starts = PassStarts(pacer, std::vector<double>(120, work));
    // The first pass had no deadline; the grid starts where it ended.
    EXPECT_NEAR(starts[1], work + 1.0 / 60, 1e-9);
    for (std::size_t i = 2; i < starts.size(); ++i) {
      EXPECT_NEAR(starts[i], starts[1] + static_cast<double>(i - 1) / 60, 1e-9) << "pass " << i << ", work " << work;
    }
  }
}

TEST(FramePacerTest, ALongPassIsMadeUpAndAStallStartsAfresh) {
  const double period = 1.0 / 60;
  {
    // A pass of 25 ms: the next starts at once, and the grid holds after it.
    FramePacer pacer(60);
    std::vector<double> work(10, 0.004);
    work[3] = 0.025;
    const std::vector<double> starts = PassStarts(pacer, work);
    EXPECT_NEAR(starts[4], starts[3] + 0.025, 1e-9);
    for (std::size_t i = 5; i < starts.size(); ++i) {
      EXPECT_NEAR(starts[i], starts[1] + static_cast<double>(i - 1) * period, 1e-9) << i;
    }
  }
  {
    // Half a second lost: no burst of passes without sleep to catch up, just one.
    FramePacer pacer(60);
    std::vector<double> work(10, 0.004);
    work[3] = 0.5;
    const std::vector<double> starts = PassStarts(pacer, work);
    EXPECT_NEAR(starts[4], starts[3] + 0.5, 1e-9);
    for (std::size_t i = 5; i < starts.size(); ++i) EXPECT_NEAR(starts[i] - starts[i - 1], period, 1e-9) << i;
  }
  {
    // A clock that goes back never makes the loop sleep longer than a frame.
    FramePacer pacer(60);
    pacer.SleepAfterPass(10.0);
    EXPECT_NEAR(pacer.SleepAfterPass(5.0), period, 1e-9);
    EXPECT_NEAR(pacer.SleepAfterPass(5.0 + period + 0.004), period - 0.004, 1e-9);
  }
}

TEST(FramePacerTest, NoCapNeverSleeps) {
  for (double fps : {0.0, -30.0, std::numeric_limits<double>::infinity(), std::nan("")}) {
    FramePacer pacer(fps);
    EXPECT_FALSE(pacer.capped()) << fps;
    for (double now : {0.0, 0.001, 0.002}) EXPECT_EQ(pacer.SleepAfterPass(now), 0) << fps;
  }
}

TEST(FramePacerTest, TheCapIsMaxFpsWithoutVsyncAndANetAboveTheDisplayWithIt) {
  struct Case {
    int maxFps;
    bool vsync;
    int displayHz;
    double expected;
  } cases[] = {
      {60, false, 0, 60},  {30, false, 144, 30}, {0, false, 60, 0},   {0, true, 60, 0},
      {60, true, 60, 75},  {60, true, 144, 180}, {60, true, 0, 75},   {240, true, 60, 300},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(PacedFramesPerSecond(c.maxFps, c.vsync, c.displayHz), c.expected)
        << c.maxFps << " fps, vsync " << c.vsync << ", display " << c.displayHz << " Hz";
  }
}

TEST(FramePacerTest, SixtyByDefaultAndNoCapForBenchFramesUnlessAsked) {
  struct Case {
    int maxFps, benchFrames, expected;
  } cases[] = {{-1, 0, 60}, {-1, 500, 0}, {60, 500, 60}, {0, 0, 0}, {144, 0, 144}};
  for (const Case& c : cases) {
    DesktopOptions o;
    o.maxFps = c.maxFps;
    o.benchFrames = c.benchFrames;
    EXPECT_EQ(o.framesPerSecondCap(), c.expected) << c.maxFps << ", " << c.benchFrames;
  }
}

}  // namespace
}  // namespace gy::desktop
