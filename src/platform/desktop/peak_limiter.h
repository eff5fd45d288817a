// PeakLimiter: the last stage of the sound's mix, so that no sample ever reaches full scale.
//
// The mixer (sound_mixer.h) sums its voices, each already at the mix's master gain, which
// leaves headroom, in floating point; the limiter runs over that sum in place, once per
// audio buffer, before it becomes 16-bit. It is a look-ahead peak limiter with the channels
// linked: the signal is delayed by a few milliseconds while the gain that the loudest
// coming sample needs is known, the gain glides down over that window (no click) and
// recovers slowly after the peak (no pumping on a burst). A signal whose samples all stay under the ceiling passes
// untouched, only delayed. Not thread-aware: it belongs to the audio thread that calls it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gy::desktop {

class PeakLimiter {
 public:
  // The highest magnitude that leaves the limiter, as a fraction of full scale (−1 dBFS).
  static constexpr float kCeiling = 0.891f;
  static constexpr double kLookAheadSeconds = 0.0015;
  static constexpr double kReleaseSeconds = 0.08;

  PeakLimiter(int sampleRate, int channels);

  // Limits `frames` interleaved frames of `channels` samples in place.
  void Process(std::int16_t* samples, std::size_t frames);
  // The same over samples as fractions of full scale (a mix summed in floating point, which
  // may go past 1 before the limiter).
  void Process(float* samples, std::size_t frames);

  // The delay the look-ahead adds, in frames: output frame n is input frame n − latency.
  std::size_t latencyFrames() const { return look_; }
  int channels() const { return channels_; }
  // The gain on the frame that left last (1 while nothing needs limiting).
  float gain() const { return gain_; }

 private:
  // One frame in, one frame out (`frame` is overwritten with the delayed, limited frame).
  void Step(float* frame);

  int channels_;
  std::size_t look_;                // L: frames of look-ahead
  float release_;                   // per-frame share of the way back to a gain of 1
  std::vector<float> delay_;        // the last L + 1 frames of audio, a ring
  std::vector<float> needed_;       // the gain each of the last L + 1 frames needs, a ring
  std::vector<float> smoothed_;     // the last L + 1 gains after the release, a ring
  std::vector<float> scratch_;      // one frame as floats, kept so the audio thread never allocates
  float held_ = 1;                  // the gain after the release, at the newest frame
  float gain_ = 1;                  // the gain on the frame that left last
  std::size_t at_ = 0;              // position in the rings
};

}  // namespace gy::desktop
