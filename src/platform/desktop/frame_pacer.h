// FramePacer: holds the desktop loop to a frame rate when nothing else does. With a working
// vsync the swap waits for the display; without one (software GL, the offscreen driver, a VM)
// the loop would draw as fast as it can and keep several cores busy on an idle menu. The
// pacer keeps a deadline for the start of every pass and says how long to sleep until it.
// It reads no clock itself: the client hands it the time, so its arithmetic is tested with
// made-up times.
#pragma once

namespace gy::desktop {

class FramePacer {
 public:
  // At most `framesPerSecond` passes a second; 0 (or anything not above 0) is no cap.
  explicit FramePacer(double framesPerSecond = 0);

  bool capped() const { return period_ > 0; }
  double periodSeconds() const { return period_; }

  // Called when a pass ends at `now` (seconds, monotonic): the seconds to sleep so the next
  // pass starts at its deadline. Deadlines are one period apart, so a pass that ran a little
  // long is made up by the next; one that ran more than a whole period late starts the count
  // again from now rather than rushing frames to catch up. Never more than one period.
  double SleepAfterPass(double now);

 private:
  double period_ = 0;
  double deadline_ = 0;  // when the next pass may start
  bool started_ = false;
};

// The cap the client paces itself to, in frames a second (0: none). Without vsync it is
// `maxFps`. With vsync the display sets the pace and the cap is only a net for a vsync the
// driver accepts but does not honour: it sits a quarter above the display's rate (or above
// `maxFps`, if higher), so a vsync that works never meets it. `displayHz` 0 is unknown.
double PacedFramesPerSecond(int maxFps, bool vsyncInEffect, int displayHz);

}  // namespace gy::desktop
