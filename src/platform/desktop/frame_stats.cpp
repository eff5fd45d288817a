/*
 * Turns a run's frame times and CPU time into a summary and one line of text.
 */
#include "platform/desktop/frame_stats.h"

#include <algorithm>
#include <cmath>

#include <sys/resource.h>

#include <fmt/format.h>

namespace gy::desktop {

// Counts from the start of the process, so the cost of a run is the difference between two
// readings; a failed getrusage gives 0.
double ProcessCpuMs() {
  rusage u{};
  if (getrusage(RUSAGE_SELF, &u) != 0) return 0;
  const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
  return ms(u.ru_utime) + ms(u.ru_stime);
}

FrameSummary Summarize(std::vector<double> ms, double cpuMs) {
  FrameSummary s;
  s.frames = static_cast<int>(ms.size());
  // An empty run with a measured CPU time gets 0 here, not the negative "not measured" mark.
  if (cpuMs >= 0) s.cpuMsPerFrame = ms.empty() ? 0 : cpuMs / static_cast<double>(ms.size());
  if (ms.empty()) return s;
  std::sort(ms.begin(), ms.end());
  const std::size_t n = ms.size();
  s.medianMs = n % 2 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2;
  // Nearest rank: the smallest time that at least 99 % of the frames do not exceed.
  const auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(n)));
  // With 150 frames the rank is ceil(148.5) = 149, index 148, the second slowest; with 50 it is
  // 50, the slowest itself.
  s.p99Ms = ms[std::clamp<std::size_t>(rank, 1, n) - 1];
  s.worstMs = ms.back();
  return s;
}

std::string FormatSummary(const FrameSummary& s, int width, int height, const std::string& sceneName) {
  std::string line =
      fmt::format("frame time, {} frames of \"{}\" at {}x{}: median {:.2f} ms, 99th percentile {:.2f} ms, worst {:.2f} ms",
                  s.frames, sceneName, width, height, s.medianMs, s.p99Ms, s.worstMs);
  if (s.cpuMsPerFrame >= 0) line += fmt::format(", CPU {:.2f} ms a frame over all threads", s.cpuMsPerFrame);
  return line;
}

}  // namespace gy::desktop
