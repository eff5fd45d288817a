#include "platform/desktop/audio_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "audio_measure.h"
#include "desktop_fixture.h"
#include "platform/render/audio_source.h"
#include "platform/desktop/clip_synth.h"
#include "platform/core/engine.h"

namespace gy::test {
namespace {

using desktop::kSampleRate;

// Every known clip lasts what the clip table says, so isPlaying means the same headless; the
// loops end where they begin, so they repeat without a click.
TEST(ClipSynthTest, LengthsAndSeamlessLoops) {
  std::vector<std::string> clips = desktop::DesignedClips();
  clips.push_back("horn");
  for (const std::string& clip : clips) {
    const auto pcm = desktop::SynthesizeClip(clip);
    const double seconds = static_cast<double>(pcm.size() / 2) / kSampleRate;
    EXPECT_NEAR(seconds, ClipLength(clip), 0.001) << clip;
    int peak = 0;
    for (auto s : pcm) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 3000) << clip << " is silent";
    EXPECT_LT(peak, 30000) << clip << " leaves no headroom";
  }
  // A loop's last sample runs on into its first as any sample runs on into the next: the
  // jump across the seam is no larger than the clip's ordinary steps.
  for (const char* loop : {"ambient", "music", "engine_idle", "engine_load", "squeal", "crane_motor", "room_tone"}) {
    const auto pcm = desktop::SynthesizeClip(loop);
    std::vector<int> steps;
    for (std::size_t i = 2; i < pcm.size(); i += 2) steps.push_back(std::abs(pcm[i] - pcm[i - 2]));
    std::sort(steps.begin(), steps.end());
    const int usual = steps[steps.size() * 99 / 100];
    EXPECT_LE(std::abs(pcm.front() - pcm[pcm.size() - 2]), std::max(usual, 200)) << loop;
  }
}

// The game's sounds are what they stand for, not bare tones: each is strong where its source
// is (the engine's firing, the tyres' band, the motor's whine and hum, the room's rumble) and
// weak where it is not, and the engine under load is brighter than at idle.
TEST(ClipSynthTest, TheGameSoundsAreStrongWhereTheirSourceIs) {
  struct Band {
    const char* clip;
    double strong, weak;  // Hz
    double ratio;         // strong over weak, at least
  };
  for (const Band& b : {Band{"engine_idle", 40, 1500, 20}, Band{"engine_load", 40, 6000, 10},
                        Band{"squeal", 1100, 500, 8}, Band{"crane_motor", 620, 400, 20},
                        Band{"crane_motor", 100, 300, 20}, Band{"room_tone", 60, 1500, 10}}) {
    const std::vector<float> mono = LeftChannel(desktop::SynthesizeClip(b.clip));
    // Over a quarter of a second: wide enough to hold the tyres' wavering band.
    const auto strength = [&](double hz) {
      double s = 0;
      for (double d : {-20.0, -10.0, 0.0, 10.0, 20.0}) s = std::max(s, Strength(mono, hz + d, 0, kSampleRate / 4));
      return s;
    };
    EXPECT_GT(strength(b.strong), strength(b.weak) * b.ratio) << b.clip << " at " << b.strong << " Hz";
  }
  // Noise and harmonics, not one sine: the firing's own sine carries well under the whole.
  const std::vector<float> idle = LeftChannel(desktop::SynthesizeClip("engine_idle"));
  EXPECT_LT(Strength(idle, 40, 0, kSampleRate / 4) * 2 / std::sqrt(2.0), Rms(idle, 0, kSampleRate / 4) * 0.8);
  // Brightness: the firing's 50th harmonic (2 kHz) over its first, opened by the throttle.
  const auto brightness = [](const char* clip) {
    const std::vector<float> mono = LeftChannel(desktop::SynthesizeClip(clip));
    return Strength(mono, 2000, 0, kSampleRate / 4) / Strength(mono, 40, 0, kSampleRate / 4);
  };
  EXPECT_GT(brightness("engine_load"), brightness("engine_idle") * 5);
}

// The clank of a seating part rings like struck steel, not a bare tone: several partials at
// no whole ratio to one another carry its first tenth of a second, it dies away within its
// length, and it keeps below full scale.
TEST(ClipSynthTest, TheClankIsStruckMetalThatDiesAway) {
  const auto pcm = desktop::SynthesizeClip("clank");
  std::vector<float> mono(pcm.size() / 2);
  for (std::size_t i = 0; i < mono.size(); ++i) mono[i] = static_cast<float>(pcm[2 * i]) / 32768.0f;
  // The strength of one frequency over the first 0.1 s (Goertzel).
  const auto strength = [&](float hz) {
    const std::size_t n = kSampleRate / 10;
    const double w = 2 * 3.14159265358979 * hz / kSampleRate, k = 2 * std::cos(w);
    double a = 0, b = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const double c = mono[i] + k * a - b;
      b = a;
      a = c;
    }
    return std::sqrt(a * a + b * b - k * a * b) / static_cast<double>(n);
  };
  const double base = strength(415);
  EXPECT_GT(base, 0.02);
  for (float partial : {1146.0f, 2241.0f}) EXPECT_GT(strength(partial), base * 0.2) << partial << " Hz";
  // Between the partials, and at the base's whole multiples, little: not one tone's harmonics.
  for (float between : {830.0f, 1245.0f, 1700.0f}) EXPECT_LT(strength(between), base * 0.1) << between << " Hz";
  const auto rms = [&](std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(mono[i]) * mono[i];
    return std::sqrt(sum / static_cast<double>(to - from));
  };
  EXPECT_LT(rms(mono.size() - kSampleRate / 10, mono.size()), rms(0, kSampleRate / 20) * 0.05) << "dies away";
  int peak = 0;
  for (auto v : pcm) peak = std::max(peak, std::abs(static_cast<int>(v)));
  EXPECT_LE(peak, 0.81 * 32000);
}

// With the dummy audio driver the mixer runs without a sound card: a playing source has a
// voice at its volume × the global volume × the master gain (0 when muted or paused), which
// stops with the source.
TEST_F(DesktopTest, SourcesPlayAtTheirVolume) {
  AudioSource* music = nullptr;
  Open([&](Scene& s) {
    music = &s.CreateObject("Music").AddComponent<AudioSource>();
    music->clip = "music";
    music->loop = true;
    music->volume = 0.5f;
    music->playOnCreate = true;
  });
  Step();
  desktop::AudioPlayer player(engine.log());
  ASSERT_TRUE(player.Open()) << "SDL_AUDIODRIVER=dummy should give a device";
  player.Sync(engine);
  const int half = static_cast<int>(std::lround(0.5f * desktop::AudioPlayer::kMasterGain * 128));
  EXPECT_EQ(half, 32);
  EXPECT_EQ(player.VoiceVolume(*music), half);
  engine.globalVolume = 0;
  player.Sync(engine);
  EXPECT_EQ(player.VoiceVolume(*music), 0);
  engine.globalVolume = 1;
  music->mute = true;
  player.Sync(engine);
  EXPECT_EQ(player.VoiceVolume(*music), 0);
  music->mute = false;
  // A full-screen ad holds the sound until the game is back.
  engine.SetAppPaused(true);
  player.Sync(engine);
  EXPECT_GE(player.pausedChannels(), 1);
  engine.SetAppPaused(false);
  player.Sync(engine);
  EXPECT_EQ(player.pausedChannels(), 0);
  EXPECT_EQ(player.VoiceVolume(*music), half);
  music->Stop();
  player.Sync(engine);
  EXPECT_EQ(player.VoiceVolume(*music), -1);
  music->Play();
  player.Sync(engine);
  EXPECT_EQ(player.VoiceVolume(*music), half);
  music->object().SetActive(false);
  player.Sync(engine);
  EXPECT_EQ(player.VoiceVolume(*music), -1);
}

// A second player on the device the window's player mixes for is heard by nobody, and its
// sounds still end on the frames' clock: clicks a frame apart never pile up.
TEST_F(DesktopTest, AMixNoDevicePullsStillEndsItsSounds) {
  AudioSource* clicks = nullptr;
  Open([&](Scene& s) {
    clicks = &s.CreateObject("Clicks").AddComponent<AudioSource>();
    clicks->clip = "click";
  });
  desktop::AudioPlayer player(engine.log());
  ASSERT_TRUE(player.Open());
  EXPECT_FALSE(player.limiterInstalled());
  Step();
  for (int f = 0; f < 60; ++f) {
    // This player takes the clicks before the window's does.
    clicks->PlayOneShot();
    player.Sync(engine);
    Step();
  }
  // A click lasts 0.08 s: five frames' worth sound at once, not sixty.
  EXPECT_LE(player.soundingChannels(), 6);
  EXPECT_GE(player.soundingChannels(), 1);
}

// The device's mix goes through the limiter: a dozen loud loops at once overflow the
// mixer's own sum even with the headroom, and still no sample leaves at full scale.
TEST(AudioMixTest, TheFinalMixIsLimited) {
  Engine engine;
  engine.scenes().Register("Loud", [](Scene& s) {
    for (int i = 0; i < 12; ++i) {
      auto& source = s.CreateObject("Loud" + std::to_string(i)).AddComponent<AudioSource>();
      source.clip = i % 3 == 0 ? "music" : i % 3 == 1 ? "ambient" : "click";
      source.loop = true;
      source.playOnCreate = true;
    }
  });
  engine.scenes().LoadFirstScene();
  engine.Frame(1.0f / 60);
  desktop::AudioPlayer player(engine.log());
  ASSERT_TRUE(player.Open()) << "SDL_AUDIODRIVER=dummy should give a device";
  EXPECT_TRUE(player.limiterInstalled());
  player.Sync(engine);
  EXPECT_EQ(player.soundingChannels(), 12);
  // The dummy device takes its buffers in real time, one every 23 ms: half a second of them
  // once the voices are there (it may have pulled silence while the clips were made).
  const std::uint64_t from = player.levels().samples, enough = from + 2u * desktop::kSampleRate / 2;
  for (int i = 0; i < 300 && player.levels().samples < enough; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const desktop::AudioPlayer::MixLevels levels = player.levels();
  EXPECT_GE(levels.samples, enough) << "the device never pulled the mix";
  EXPECT_GT(levels.peakIn, 32767) << "the voices' sum should go past full scale, and be seen whole";
  EXPECT_LT(levels.peakOut, 32767);
  EXPECT_GT(levels.peakOut, 25000);
}

}  // namespace
}  // namespace gy::test
