#include "platform/desktop/frame_pacer.h"

#include <algorithm>
#include <cmath>

namespace gy::desktop {

FramePacer::FramePacer(double framesPerSecond)
    : period_(std::isfinite(framesPerSecond) && framesPerSecond > 0 ? 1.0 / framesPerSecond : 0) {}

double FramePacer::SleepAfterPass(double now) {
  if (!capped()) return 0;
  if (!started_) {
    // The first pass had no deadline; the count starts with it.
    started_ = true;
    deadline_ = now + period_;
  } else {
    deadline_ += period_;
  }
  const double wait = deadline_ - now;
  if (wait < -period_) {
    // More than a frame late (a stall, a breakpoint, a dragged window): the next deadline
    // counts from now, with no burst of frames to catch up.
    deadline_ = now;
    return 0;
  }
  if (wait > period_) {
    // Only a clock that went back (or rounding, after a pass that took no time) leaves more
    // than a frame to wait: one frame from now.
    deadline_ = now + period_;
    return period_;
  }
  return std::max(wait, 0.0);
}

double PacedFramesPerSecond(int maxFps, bool vsyncInEffect, int displayHz) {
  if (maxFps <= 0) return 0;
  if (!vsyncInEffect) return maxFps;
  return std::max(maxFps, displayHz) * 1.25;
}

}  // namespace gy::desktop
