/*
 * Checks small helpers of the desktop client by passing them plain values, with no engine or
 * window opened. Display settings and renderer names go in as strings, and tables of cases pin the
 * answers. Frame times go through Summarize, whose result FormatSummary turns into the printed
 * line. Only the CPU clock is read live, so that test asks just for an increase.
 */
#include <gtest/gtest.h>

#include "platform/desktop/display_check.h"
#include "platform/desktop/frame_stats.h"
#include "platform/desktop/window.h"

namespace gy::desktop {
namespace {

TEST(DisplayCheckTest, SaysHowToRunWithoutADisplay) {
  struct Case {
    const char *driver, *display, *wayland;
    // Whether a message is expected; any one of the three settings alone is enough to have none.
    bool missing;
  } cases[] = {
      {nullptr, nullptr, nullptr, true},
      {"", "", "", true},
      {nullptr, ":0", nullptr, false},
      {nullptr, nullptr, "wayland-0", false},
      {"offscreen", nullptr, nullptr, false},
  };
  for (const Case& c : cases) {
    const auto m = MissingDisplayMessage(c.driver, c.display, c.wayland);
    EXPECT_EQ(m.has_value(), c.missing);
    if (m) {
      EXPECT_NE(m->find("--headless"), std::string::npos);
      EXPECT_NE(m->find("SDL_VIDEODRIVER=offscreen"), std::string::npos);
    }
  }
}

TEST(FrameStatsTest, MedianAndNinetyNinthPercentile) {
  std::vector<double> ms(200, 2.0);
  ms[10] = 50;
  ms[20] = 40;
  ms[30] = 3;
  const FrameSummary s = Summarize(ms);
  EXPECT_EQ(s.frames, 200);
  EXPECT_DOUBLE_EQ(s.medianMs, 2.0);
  EXPECT_DOUBLE_EQ(s.p99Ms, 3.0);  // rank 198 of 200: the two worst frames are above it
  EXPECT_DOUBLE_EQ(s.worstMs, 50.0);
  // An even count takes the mean of the middle two: (1 + 3) / 2 = 2.
  EXPECT_DOUBLE_EQ(Summarize({1, 3}).medianMs, 2.0);
  EXPECT_EQ(Summarize({}).frames, 0);
  // The second argument is the CPU total for the whole run: 1000 ms over 200 frames gives 5.
  EXPECT_DOUBLE_EQ(Summarize(ms, 1000).cpuMsPerFrame, 5.0);
  EXPECT_EQ(Summarize({}, 1000).cpuMsPerFrame, 0);  // no frames, no division
  EXPECT_NE(FormatSummary(Summarize(ms, 1000), 1280, 720, "garage_scene").find("CPU 5.00 ms a frame"), std::string::npos);
}

TEST(WindowTest, TellsSoftwareRasterisersFromGpus) {
  // A GPU's name may mention LLVM too, as the Radeon's does, so that word alone must not decide.
  const std::pair<const char*, bool> cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Google SwiftShader", true},
      {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)), SwiftShader driver)", true},
      {"Mesa DRI Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", false},
      {"", false},
  };
  for (const auto& [renderer, software] : cases) EXPECT_EQ(IsSoftwareRenderer(renderer), software) << renderer;
}

TEST(FrameStatsTest, ProcessCpuClockAdvancesWithWork) {
  const double before = ProcessCpuMs();
  // Volatile keeps the compiler from removing the loop, whose result nobody reads; without the
  // work the clock might not move.
  volatile double x = 0;
  for (int i = 0; i < 30'000'000; ++i) x = x + 1e-9 * i;
  EXPECT_GT(ProcessCpuMs(), before);
}

// The CPU figure is printed only once measured.
TEST(FrameStatsTest, CpuPerFrameBesideTheTimes) {
  FrameSummary s = Summarize({2, 2, 2});
  EXPECT_EQ(FormatSummary(s, 1280, 720, "MainMenu").find("CPU"), std::string::npos);
  // Set directly, so the wording is tested apart from Summarize's division.
  s.cpuMsPerFrame = 7.25;
  EXPECT_NE(FormatSummary(s, 1280, 720, "MainMenu").find(", CPU 7.25 ms a frame over all threads"), std::string::npos);
}

}  // namespace
}  // namespace gy::desktop
