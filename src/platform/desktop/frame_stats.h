// FrameStats: frame times collected by the client's --bench-frames run, summarised as the
// median and the 99th percentile (nearest rank), the figures the README quotes, with the CPU
// time the process spent per frame over all its threads (a software rasteriser draws on
// several, the GL driver's threads among them, so the wall time alone hides most of the cost).
#pragma once

#include <string>
#include <vector>

namespace gy::desktop {

struct FrameSummary {
  int frames = 0;
  double medianMs = 0;
  double p99Ms = 0;
  double worstMs = 0;
  double cpuMsPerFrame = -1;  // user and system time of every thread per frame; negative: not measured
};

// The process's user and system time so far, summed over its threads, in milliseconds.
double ProcessCpuMs();

// `cpuMs`: the process's CPU time over the same frames (negative when not measured).
FrameSummary Summarize(std::vector<double> milliseconds, double cpuMs = -1);
std::string FormatSummary(const FrameSummary& s, int width, int height, const std::string& sceneName);

}  // namespace gy::desktop
