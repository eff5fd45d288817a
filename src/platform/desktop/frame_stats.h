// FrameStats: frame times collected by the client's --bench-frames run, summarised as the
// median and the 99th percentile (nearest rank), the figures the README quotes, with the CPU
// time the process spent per frame over all its threads (a software rasteriser draws on
// several, so the wall time alone hides most of the cost).
#pragma once

#include <string>
#include <vector>

namespace gy::desktop {

struct FrameSummary {
  int frames = 0;
  double medianMs = 0;
  double p99Ms = 0;
  double worstMs = 0;
  double cpuMsPerFrame = -1;  // negative: not measured
};

// The process's CPU time so far, user and system, summed over its threads.
double ProcessCpuMs();

FrameSummary Summarize(std::vector<double> milliseconds);
std::string FormatSummary(const FrameSummary& s, int width, int height, const std::string& sceneName);

}  // namespace gy::desktop
