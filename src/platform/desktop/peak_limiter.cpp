#include "platform/desktop/peak_limiter.h"

#include <algorithm>
#include <cmath>

namespace gy::desktop {

PeakLimiter::PeakLimiter(int sampleRate, int channels)
    : channels_(std::max(1, channels)),
      look_(static_cast<std::size_t>(std::max(1L, std::lround(kLookAheadSeconds * std::max(1, sampleRate))))),
      release_(static_cast<float>(1 - std::exp(-1.0 / (kReleaseSeconds * std::max(1, sampleRate))))),
      delay_((look_ + 1) * static_cast<std::size_t>(channels_), 0.0f),
      needed_(look_ + 1, 1.0f),
      smoothed_(look_ + 1, 1.0f),
      scratch_(static_cast<std::size_t>(channels_), 0.0f) {}

void PeakLimiter::Step(float* frame) {
  float peak = 0;
  for (int c = 0; c < channels_; ++c) peak = std::max(peak, std::abs(frame[c]));
  needed_[at_] = peak > kCeiling ? kCeiling / peak : 1.0f;
  // The lowest gain any of the last L + 1 frames needs: the frame leaving now is among them,
  // and so it is in every window that the average below takes in.
  const float lowest = *std::min_element(needed_.begin(), needed_.end());
  held_ = std::min(lowest, held_ + (1 - held_) * release_);
  smoothed_[at_] = held_;
  // The mean of L + 1 gains, each no higher than what the leaving frame needs, glides down
  // over the look-ahead instead of stepping. Summed afresh so no rounding creeps in.
  double sum = 0;
  for (float g : smoothed_) sum += g;
  const auto gain = static_cast<float>(sum / static_cast<double>(smoothed_.size()));
  gain_ = gain;

  const std::size_t n = static_cast<std::size_t>(channels_);
  float* newest = &delay_[at_ * n];
  const float* leaving = &delay_[((at_ + 1) % (look_ + 1)) * n];
  for (std::size_t c = 0; c < n; ++c) {
    const float in = frame[c];
    // The clamp only catches a rounding step; the gain already keeps the frame under it.
    frame[c] = std::clamp(leaving[c] * gain, -kCeiling, kCeiling);
    newest[c] = in;
  }
  at_ = (at_ + 1) % (look_ + 1);
}

void PeakLimiter::Process(std::int16_t* samples, std::size_t frames) {
  std::vector<float>& frame = scratch_;
  for (std::size_t f = 0; f < frames; ++f) {
    std::int16_t* s = samples + f * static_cast<std::size_t>(channels_);
    for (int c = 0; c < channels_; ++c) frame[static_cast<std::size_t>(c)] = static_cast<float>(s[c]) / 32768.0f;
    Step(frame.data());
    for (int c = 0; c < channels_; ++c) {
      s[c] = static_cast<std::int16_t>(std::lround(frame[static_cast<std::size_t>(c)] * 32768.0f));
    }
  }
}

void PeakLimiter::Process(float* samples, std::size_t frames) {
  for (std::size_t f = 0; f < frames; ++f) Step(samples + f * static_cast<std::size_t>(channels_));
}

}  // namespace gy::desktop
