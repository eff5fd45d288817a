// AudioPlayer: plays what the core's AudioSources hold through SDL2_mixer, once per frame.
//
// A source that is playing (isPlaying, on an active object) has a voice on a mixer channel:
// started when Play was called (its start time moved), looped when the source loops, halted
// when the source stops, its object goes inactive or it is destroyed. One-shots are mixed
// over it on free channels. Every channel's volume is the source's volume × the engine's
// globalVolume (0 when muted) × the master gain, updated every frame, so Pause silences what
// plays at once.
// Pitch plays the clip faster or slower. While the application is paused (a full-screen ad)
// every channel pauses. Clips are synthesised (clip_synth.h) on first use.
// The mix has headroom: every voice plays at kMasterGain of its volume, so two sources at
// full scale still add up without clipping in the mixer's sum, and a limiter on the final
// mix (peak_limiter.h, installed as the mixer's post-mix) keeps every sample under full
// scale however many sound at once.
// When no audio device opens, one warning is logged and the game goes on silent; the
// sources' start lists are still drained.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/ref.h"

struct Mix_Chunk;

namespace gy {
class AudioSource;
class Engine;
class Log;
}  // namespace gy

namespace gy::desktop {

class PeakLimiter;

class AudioPlayer {
 public:
  // The share of each voice's volume that reaches the mix (−6 dB of headroom).
  static constexpr float kMasterGain = 0.5f;

  // What the final mix held since the device opened, in 16-bit sample magnitudes (0..32767):
  // its loudest sample before and after the limiter, and how many samples it has passed.
  struct MixLevels {
    int peakIn = 0;
    int peakOut = 0;
    std::uint64_t samples = 0;
  };

  explicit AudioPlayer(Log& log);
  ~AudioPlayer();
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;

  // Opens the audio device; false (after one warning) when there is none.
  bool Open();
  bool isOpen() const { return open_; }
  void Sync(Engine& engine);

  // For tests and the overlay: channels sounding now, and the volume (0..128) of the voice
  // of `source` (-1 when it has none).
  int soundingChannels() const;
  int pausedChannels() const;
  int VoiceVolume(const AudioSource& source) const;
  // Whether this player's limiter runs on the final mix: it opened the device first, and the
  // device's format is one the limiter handles.
  bool limiterInstalled() const { return limiter_ != nullptr; }
  MixLevels levels() const;

 private:
  struct Clip {
    std::vector<std::int16_t> pcm;
    Mix_Chunk* chunk = nullptr;
  };
  struct Voice {
    Ref<AudioSource> source;
    int channel = -1;
    Mix_Chunk* chunk = nullptr;
    double startedAt = -1;
    std::string clip;
  };
  struct OneShot {
    Ref<AudioSource> source;
    int channel = -1;
    Mix_Chunk* chunk = nullptr;
  };

  Mix_Chunk* ChunkFor(const std::string& clip, float pitch);
  static int VolumeOf(const AudioSource& s, float globalVolume);
  static bool Owns(int channel, Mix_Chunk* chunk);
  void StartVoice(Voice& v, AudioSource& s, float globalVolume);
  void Halt(Voice& v);
  // The mixer's post-mix: runs on the audio thread over each finished buffer.
  static void LimitMix(void* self, std::uint8_t* stream, int bytes);

  Log& log_;
  bool open_ = false;
  bool paused_ = false;
  std::map<std::pair<std::string, int>, Clip> clips_;
  std::map<const AudioSource*, Voice> voices_;
  std::vector<OneShot> oneShots_;
  std::unique_ptr<PeakLimiter> limiter_;
  std::atomic<int> peakIn_{0}, peakOut_{0};
  std::atomic<std::uint64_t> mixedSamples_{0};
};

}  // namespace gy::desktop
