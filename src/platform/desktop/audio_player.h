// AudioPlayer: plays what the core's AudioSources hold through SDL2_mixer, once per frame.
//
// A source that is playing (isPlaying, on an active object) has a voice on a mixer channel:
// started when Play was called (its start time moved), looped when the source loops, halted
// when the source stops, its object goes inactive or it is destroyed. One-shots are mixed
// over it on free channels. Every channel's volume is the source's volume × the engine's
// globalVolume (0 when muted), updated every frame, so Pause silences what plays at once.
// Pitch plays the clip faster or slower. While the application is paused (a full-screen ad)
// every channel pauses. Clips are synthesised (clip_synth.h) on first use.
// When no audio device opens, one warning is logged and the game goes on silent; the
// sources' start lists are still drained.
#pragma once

#include <cstdint>
#include <map>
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

class AudioPlayer {
 public:
  explicit AudioPlayer(Log& log) : log_(log) {}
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

  Log& log_;
  bool open_ = false;
  bool paused_ = false;
  std::map<std::pair<std::string, int>, Clip> clips_;
  std::map<const AudioSource*, Voice> voices_;
  std::vector<OneShot> oneShots_;
};

}  // namespace gy::desktop
