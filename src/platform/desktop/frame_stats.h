// FrameStats: frame times collected by the client's --bench-frames run, summarised as the
// median and the 99th percentile (nearest rank), the figures the README quotes.
#pragma once

#include <string>
#include <vector>

namespace gy::desktop {

struct FrameSummary {
  int frames = 0;
  double medianMs = 0;
  double p99Ms = 0;
  double worstMs = 0;
};

FrameSummary Summarize(std::vector<double> milliseconds);
std::string FormatSummary(const FrameSummary& s, int width, int height, const std::string& sceneName);

}  // namespace gy::desktop
