// FrameStats: frame times collected by the client's --bench-frames run, summarised as the
// median and the 99th percentile (nearest rank), the figures the README quotes, and the CPU
// time the process spent per frame summed over all its threads (the GL driver's too).
#pragma once

#include <string>
#include <vector>

namespace gy::desktop {

struct FrameSummary {
  int frames = 0;
  double medianMs = 0;
  double p99Ms = 0;
  double worstMs = 0;
  double cpuMsPerFrame = 0;  // user and system time of every thread over the frames, per frame
};

// The process's user and system time so far, summed over its threads, in milliseconds.
double ProcessCpuMs();

// `cpuMs` is the process's CPU time over the same frames (0 when not measured).
FrameSummary Summarize(std::vector<double> milliseconds, double cpuMs = 0);
std::string FormatSummary(const FrameSummary& s, int width, int height, const std::string& sceneName);

}  // namespace gy::desktop
