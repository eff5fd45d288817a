#include "platform/desktop/sound_mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "audio_measure.h"

namespace gy::test {
namespace {

using desktop::kSampleRate;
using desktop::SoundMixer;

SoundMixer::Clip Constant(float level, std::size_t frames) {
  return std::make_shared<const std::vector<std::int16_t>>(frames * 2, static_cast<std::int16_t>(level * 32768));
}

// `cycles` whole cycles of a sine in `frames` frames, at 0.5 of full scale.
SoundMixer::Clip Sine(int cycles, std::size_t frames) {
  std::vector<std::int16_t> pcm(frames * 2);
  for (std::size_t i = 0; i < frames; ++i) {
    const double v = 0.5 * std::sin(2 * 3.14159265358979 * cycles * static_cast<double>(i) / static_cast<double>(frames));
    pcm[2 * i] = pcm[2 * i + 1] = static_cast<std::int16_t>(std::lround(v * 32767));
  }
  return std::make_shared<const std::vector<std::int16_t>>(std::move(pcm));
}

std::vector<std::int16_t> Pull(SoundMixer& mixer, std::size_t frames) {
  std::vector<std::int16_t> out(frames * 2);
  mixer.Mix(out.data(), frames);
  return out;
}

// The voices are summed before anything is cut: loud voices that cancel leave their true sum,
// a sum within full scale passes as it is, and only a sum past the ceiling is limited, to
// just under it.
TEST(SoundMixerTest, VoicesAreSummedWholeThenLimited) {
  struct Case {
    const char* name;
    std::vector<float> levels;
    float expected;
  };
  const std::vector<Case> cases = {
      {"loud voices cancelling", {0.8f, 0.8f, -0.8f}, 0.8f},
      {"a sum within full scale", {0.3f, 0.3f}, 0.6f},
      {"a sum past full scale", {0.6f, 0.6f, 0.6f}, desktop::PeakLimiter::kCeiling},
  };
  for (const Case& c : cases) {
    SoundMixer mixer(kSampleRate);
    for (float level : c.levels) mixer.Start(Constant(level, 8192), 1, 1, true);
    const std::vector<std::int16_t> out = Pull(mixer, 4096);
    EXPECT_NEAR(out[out.size() - 2] / 32768.0, c.expected, 0.004) << c.name;
    EXPECT_LT(Peak(out), 32767) << c.name;
    float sum = 0;
    for (float level : c.levels) sum += level;
    EXPECT_NEAR(mixer.levels().peakIn / 32768.0, sum, 0.004) << c.name << ": the sum as it was before the limiter";
  }
}

// A loop's rate and gain change while it sounds, gliding over one buffer: the sine goes on
// without a jump and with no restart, at the new pitch. A one-shot at twice the rate is over
// in half its length.
TEST(SoundMixerTest, RateAndGainFollowAVoiceWithoutRestartingIt) {
  SoundMixer mixer(kSampleRate);
  const SoundMixer::VoiceId loop = mixer.Start(Sine(10, 4410), 1, 1, true);  // 100 Hz
  std::vector<std::int16_t> out = Pull(mixer, 4096);
  mixer.Set(loop, 0.5f, 1.5f);
  for (int i = 0; i < 3; ++i) {
    const std::vector<std::int16_t> more = Pull(mixer, 4096);
    out.insert(out.end(), more.begin(), more.end());
  }
  const std::vector<float> mono = LeftChannel(out);
  const std::size_t latency = desktop::PeakLimiter(kSampleRate, 2).latencyFrames();
  float biggestStep = 0;
  for (std::size_t i = latency + 1; i < mono.size(); ++i) biggestStep = std::max(biggestStep, std::abs(mono[i] - mono[i - 1]));
  // At 150 Hz and half scale a sine moves at most 2π·150/44100·0.5 per sample.
  EXPECT_LT(biggestStep, 0.012f);
  EXPECT_NEAR(StrongestBetween(mono, 50, 250, 0, 4000), 100, 1.5);
  EXPECT_NEAR(StrongestBetween(mono, 50, 250, 10000, 6000), 150, 1.5);
  EXPECT_NEAR(Rms(mono, 10000, 16000), 0.5 * 0.5 / std::sqrt(2.0), 0.01);
  EXPECT_TRUE(mixer.Sounding(loop));

  const SoundMixer::VoiceId once = mixer.Start(Sine(10, 4410), 1, 2, false);
  Pull(mixer, 2000);
  EXPECT_TRUE(mixer.Sounding(once));
  Pull(mixer, 300);
  EXPECT_FALSE(mixer.Sounding(once));
  EXPECT_FLOAT_EQ(mixer.GainOf(once), -1);
}

// A paused mix is silent and keeps its voices where they were, one-shots too.
TEST(SoundMixerTest, APausedMixHoldsItsVoices) {
  SoundMixer mixer(kSampleRate);
  const SoundMixer::VoiceId once = mixer.Start(Constant(0.5f, 3000), 1, 1, false);
  Pull(mixer, 2000);
  mixer.SetPaused(true);
  // What the limiter's look-ahead held leaves first; then silence.
  const std::size_t latency = desktop::PeakLimiter(kSampleRate, 2).latencyFrames();
  const std::vector<std::int16_t> paused = Pull(mixer, 8000);
  EXPECT_EQ(Peak({paused.begin() + static_cast<std::ptrdiff_t>(2 * latency), paused.end()}), 0);
  EXPECT_TRUE(mixer.Sounding(once));
  mixer.SetPaused(false);
  EXPECT_GT(Peak(Pull(mixer, 500)), 16000);
  Pull(mixer, 1000);
  EXPECT_FALSE(mixer.Sounding(once));
  EXPECT_EQ(mixer.Start(nullptr, 1, 1, false), 0);
}

}  // namespace
}  // namespace gy::test
