// Measures of rendered sound for the audio tests: a channel as floats, the strength of one
// frequency (Goertzel), the strongest frequency in a band, and levels.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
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

// Writes 16-bit stereo at the clips' rate as a WAV file, to listen to or measure with sox.
inline void WriteWav(const char* path, const std::vector<std::int16_t>& stereo) {
  std::FILE* f = std::fopen(path, "wb");
  if (f == nullptr) return;
  const auto put = [&](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) std::fputc(static_cast<int>((v >> (8 * i)) & 0xffu), f);
  };
  const auto data = static_cast<std::uint32_t>(stereo.size() * 2);
  std::fputs("RIFF", f), put(36 + data, 4), std::fputs("WAVEfmt ", f), put(16, 4), put(1, 2), put(2, 2);
  put(desktop::kSampleRate, 4), put(desktop::kSampleRate * 4, 4), put(4, 2), put(16, 2);
  std::fputs("data", f), put(data, 4);
  for (std::int16_t v : stereo) put(static_cast<std::uint16_t>(v), 2);
  std::fclose(f);
}

}  // namespace gy::test
