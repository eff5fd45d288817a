// Measures of rendered sound for the audio tests: a channel as floats, the strength of one
// frequency (Goertzel), the strongest frequency in a band, and levels.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/desktop/clip_synth.h"

namespace gy::test {

inline std::vector<float> LeftChannel(const std::vector<std::int16_t>& stereo) {
  std::vector<float> mono(stereo.size() / 2);
  for (std::size_t i = 0; i < mono.size(); ++i) mono[i] = static_cast<float>(stereo[2 * i]) / 32768.0f;
  return mono;
}

// The amplitude of `hz` in samples [from, from + n), windowed so a strong neighbour leaks little.
inline double Strength(const std::vector<float>& mono, double hz, std::size_t from, std::size_t n) {
  const double w = 2 * 3.14159265358979 * hz / desktop::kSampleRate, k = 2 * std::cos(w);
  double a = 0, b = 0;
  for (std::size_t i = 0; i < n && from + i < mono.size(); ++i) {
    const double hann = 0.5 - 0.5 * std::cos(2 * 3.14159265358979 * static_cast<double>(i) / static_cast<double>(n));
    const double c = mono[from + i] * hann + k * a - b;
    b = a;
    a = c;
  }
  return std::sqrt(std::max(0.0, a * a + b * b - k * a * b)) / static_cast<double>(n);
}

// The frequency between `low` and `high` (steps of 0.5 Hz) strongest in the samples.
inline double StrongestBetween(const std::vector<float>& mono, double low, double high, std::size_t from,
                               std::size_t n) {
  double best = low, strongest = -1;
  for (double hz = low; hz <= high; hz += 0.5) {
    const double s = Strength(mono, hz, from, n);
    if (s > strongest) strongest = s, best = hz;
  }
  return best;
}

inline double Rms(const std::vector<float>& mono, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(mono[i]) * mono[i];
  return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
}

inline int Peak(const std::vector<std::int16_t>& pcm) {
  int peak = 0;
  for (auto v : pcm) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return peak;
}

}  // namespace gy::test
