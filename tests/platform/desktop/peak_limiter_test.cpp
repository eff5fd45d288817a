#include "platform/desktop/peak_limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace gy::test {
namespace {

using desktop::PeakLimiter;

constexpr int kRate = 44100;
constexpr float kTau = 2 * std::numbers::pi_v<float>;

// Stereo 16-bit samples of `seconds` of `f(t)` (full scale = 1), clipped as the mixer's own
// sum clips them.
std::vector<std::int16_t> Render(double seconds, const std::function<float(float)>& f) {
  const auto frames = static_cast<std::size_t>(seconds * kRate);
  std::vector<std::int16_t> out(frames * 2);
  for (std::size_t i = 0; i < frames; ++i) {
    const float v = std::clamp(f(static_cast<float>(i) / kRate), -1.0f, 32767.0f / 32768.0f);
    out[2 * i] = out[2 * i + 1] = static_cast<std::int16_t>(std::lround(v * 32768.0f));
  }
  return out;
}

int PeakOf(const std::vector<std::int16_t>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  int peak = 0;
  for (std::size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
  return peak;
}

// The limiter over `in` the way the mixer calls it: one buffer of `block` frames at a time.
std::vector<std::int16_t> Limit(std::vector<std::int16_t> in, std::size_t block = 1024) {
  PeakLimiter limiter(kRate, 2);
  for (std::size_t at = 0; at < in.size() / 2; at += block) {
    limiter.Process(in.data() + 2 * at, std::min(block, in.size() / 2 - at));
  }
  return in;
}

struct Signal {
  std::string name;
  std::vector<std::int16_t> pcm;
  bool loud;  // goes past the ceiling, so the limiter must act
};

std::vector<Signal> Signals() {
  return {
      {"silence", Render(0.5, [](float) { return 0.0f; }), false},
      {"a quiet chord",
       Render(1.0, [](float t) { return 0.2f * std::sin(kTau * 220 * t) + 0.15f * std::sin(kTau * 330 * t); }), false},
      // Music, the garage's hum and four clicks on top, summed without headroom: the sum
      // clips at full scale for many samples in a row.
      {"a sum of loud sources",
       Render(1.0,
              [](float t) {
                float v = 0.5f * std::sin(kTau * 110 * t) + 0.35f * std::sin(kTau * 55 * t);
                for (int k = 0; k < 4; ++k) {
                  const float since = t - 0.1f - 0.2f * static_cast<float>(k);
                  if (since >= 0) v += 0.98f * std::sin(kTau * 1800 * since) * std::exp(-since * 70);
                }
                return v;
              }),
       true},
      // Silence, 50 ms of a full-scale tone out of nowhere, silence again.
      {"a single full-scale burst",
       Render(0.6, [](float t) { return t >= 0.2f && t < 0.25f ? std::sin(kTau * 1000 * t) : 0.0f; }), true},
  };
}

// Whatever goes in, nothing leaves at full scale; what stays under the ceiling leaves as it
// came, only later by the look-ahead; a loud signal is brought to the ceiling, not far under.
TEST(PeakLimiterTest, NothingReachesFullScaleAndQuietPassesUnchanged) {
  const int ceiling = static_cast<int>(std::ceil(PeakLimiter::kCeiling * 32768.0f));
  const std::size_t latency = PeakLimiter(kRate, 2).latencyFrames();
  EXPECT_GE(latency, 1u);
  EXPECT_LT(latency, static_cast<std::size_t>(kRate / 200)) << "the look-ahead is a few milliseconds";
  for (const Signal& signal : Signals()) {
    SCOPED_TRACE(signal.name);
    const std::vector<std::int16_t> out = Limit(signal.pcm);
    ASSERT_EQ(out.size(), signal.pcm.size());
    EXPECT_LT(PeakOf(out), 32767);
    EXPECT_LE(PeakOf(out), ceiling);
    if (signal.loud) {
      EXPECT_GE(PeakOf(signal.pcm), 32767) << "the case should reach full scale before the limiter";
      EXPECT_GE(PeakOf(out), ceiling * 9 / 10) << "a loud signal is limited, not crushed";
    } else {
      for (std::size_t i = 2 * latency; i < out.size(); ++i) {
        ASSERT_LE(std::abs(out[i] - signal.pcm[i - 2 * latency]), 1) << "sample " << i;
      }
      for (std::size_t i = 0; i < 2 * latency; ++i) ASSERT_EQ(out[i], 0) << "the delay starts silent";
    }
  }
}

// A click on top of a tone that already plays: the gain glides down over the look-ahead
// (a gain that stepped would cut the tone with a click of its own), meets what the click
// needs, and after it glides back, so the tone plays at its own level half a second later.
TEST(PeakLimiterTest, GlidesDownAndBackAroundAClick) {
  const float clickAt = 0.105f;  // a crest of the tone
  auto in = Render(1.0, [&](float t) {
    const float click = std::abs(t - clickAt) < 0.0001f ? 0.5f : 0.0f;
    return 0.6f * std::sin(kTau * 50 * t) + click;
  });
  PeakLimiter limiter(kRate, 2);
  std::vector<float> gains;
  std::vector<std::int16_t> out = in;
  for (std::size_t f = 0; f < out.size() / 2; ++f) {
    limiter.Process(out.data() + 2 * f, 1);
    gains.push_back(limiter.gain());
  }
  float lowest = 1, steepest = 0;
  for (std::size_t i = 1; i < gains.size(); ++i) {
    lowest = std::min(lowest, gains[i]);
    steepest = std::max(steepest, std::abs(gains[i] - gains[i - 1]));
  }
  // The tone's crest and the click add up past full scale, where the mixer's sum stops.
  EXPECT_NEAR(lowest, PeakLimiter::kCeiling, 0.002f);
  EXPECT_LT(steepest, 2 * (1 - lowest) / static_cast<float>(limiter.latencyFrames()));
  EXPECT_LT(PeakOf(out), 32767);
  const std::size_t latency = limiter.latencyFrames();
  const std::size_t from = 2 * static_cast<std::size_t>(0.65 * kRate), to = 2 * static_cast<std::size_t>(0.95 * kRate);
  EXPECT_NEAR(PeakOf(out, from + 2 * latency, to + 2 * latency), PeakOf(in, from, to), PeakOf(in, from, to) / 100);
  EXPECT_GT(gains.back(), 0.99f);
}

// The mixer hands over buffers of any length: the result does not depend on where one ends.
TEST(PeakLimiterTest, BuffersOfAnyLengthGiveTheSameSound) {
  const std::vector<Signal> signals = Signals();
  const Signal& loud = signals[2];
  EXPECT_EQ(Limit(loud.pcm, 1024), Limit(loud.pcm, 137));
  EXPECT_EQ(Limit(loud.pcm, 1024), Limit(loud.pcm, 1));
}

}  // namespace
}  // namespace gy::test
