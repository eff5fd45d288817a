// AudioPlayer: plays what the core's AudioSources hold, and the game's own sounds, once per
// frame.
//
// Every sound is a voice of the player's mixer (sound_mixer.h), which SDL_mixer's device
// pulls through its music hook; no SDL_mixer channel plays, so nothing is clipped before
// the whole mix is summed and limited. A source that is playing (isPlaying, on an active
// object) has one voice: started when Play was called (its start time moved), looped when
// the source loops, stopped when the source stops, its object goes inactive or it is
// destroyed. A looping voice follows its source's pitch and volume live; one-shots are mixed
// over it as voices of their own. Every voice's gain is the source's volume × the engine's
// globalVolume (0 when muted) × the master gain, updated every frame, so Pause silences what
// plays at once. The master gain leaves headroom for a few sources at full scale, and the
// mixer's limiter keeps every sample under full scale however many sound at once.
// The sounds of driving, walking and the crane come from what the scene's controllers do,
// read every frame (game_sounds.h). While the application is paused (a full-screen ad) the
// mix pauses. The designed clips are synthesised (clip_synth.h) as the device opens; a
// stand-in clip on its first use.
// When no audio device opens, one warning is logged and the game goes on silent; the
// sources' start lists are still drained. OpenOffline gives a mixer no device pulls, for a
// test (or a recording) that renders the mix itself with Render.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/ref.h"
#include "platform/desktop/game_sounds.h"
#include "platform/desktop/sound_mixer.h"

namespace gy {
class AudioSource;
class Engine;
class Log;
}  // namespace gy

namespace gy::desktop {

class AudioPlayer {
 public:
  // The share of each voice's volume that reaches the mix (−6 dB of headroom).
  static constexpr float kMasterGain = 0.5f;

  using MixLevels = SoundMixer::Levels;

  explicit AudioPlayer(Log& log);
  ~AudioPlayer();
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;

  // Opens the audio device; false (after one warning) when there is none.
  bool Open();
  // Mixes for Render instead of a device, at the clips' own rate.
  void OpenOffline();
  bool isOpen() const { return open_; }
  void Sync(Engine& engine);
  // Renders `frames` stereo frames of the mix (offline only; a device pulls its own).
  std::vector<std::int16_t> Render(std::size_t frames);

  // For tests and the overlay: voices sounding now (and paused), and the volume (0..128) of
  // the voice of `source` (-1 when it has none).
  int soundingChannels() const;
  int pausedChannels() const;
  int VoiceVolume(const AudioSource& source) const;
  // Whether the device plays this player's limited mix: it opened the device first (a second
  // player, a test's, mixes for nobody, on the frames' clock), and the device took a 16-bit
  // format.
  bool limiterInstalled() const { return hooked_; }
  MixLevels levels() const { return mixer_->levels(); }
  const GameSounds& gameSounds() const { return sounds_; }

 private:
  struct Voice {
    Ref<AudioSource> source;
    SoundMixer::VoiceId id = 0;
    double startedAt = -1;
    std::string clip;
  };
  struct OneShot {
    Ref<AudioSource> source;
    SoundMixer::VoiceId id = 0;
  };

  SoundMixer::Clip ClipFor(const std::string& clip);
  void MakeClips();
  static float GainOf(const AudioSource& s, float globalVolume);
  void StartVoice(Voice& v, AudioSource& s, float globalVolume);
  void Halt(Voice& v);
  // SDL_mixer's music hook: runs on the audio thread for each buffer the device wants.
  static void MixInto(void* self, std::uint8_t* stream, int bytes);

  Log& log_;
  bool open_ = false;
  bool device_ = false;  // this player opened the device (and so closes it)
  bool hooked_ = false;
  int deviceChannels_ = 2;
  float rateScale_ = 1;  // the clips' rate over the device's
  std::unique_ptr<SoundMixer> mixer_;
  std::vector<std::int16_t> stereo_;  // the hook's stereo buffer for a device of other channels
  double unheard_ = 0;                // frames owed to a mix no device pulls
  std::map<std::string, SoundMixer::Clip> clips_;
  std::map<const AudioSource*, Voice> voices_;
  std::vector<OneShot> oneShots_;
  GameSounds sounds_;
};

}  // namespace gy::desktop
