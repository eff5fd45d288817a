// SoundMixer: the game's own mix of every sounding voice into the device's buffer.
//
// A voice plays one clip (16-bit stereo at kSampleRate) at a gain and a rate: a rate of 2
// plays it an octave up in half the time. Both may change while the voice sounds, and they
// glide to the new values over the next buffer, so an engine whose pitch follows the truck
// every frame is one continuous voice, never a clip restarted. A looping voice wraps from
// its last frame to its first without a gap; a one-shot ends by itself.
// The voices are summed in floating point, so no voice is clipped before the sum is known;
// the sum goes through the peak limiter (peak_limiter.h) and only then becomes 16-bit. The
// caller leaves headroom in the gains; the limiter catches whatever still adds up past it.
// Mix runs on the audio thread (or a test pulling the mix offline); the other calls come
// from the game's thread. A lock held for one buffer's mix keeps them apart.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/desktop/peak_limiter.h"

namespace gy::desktop {

class SoundMixer {
 public:
  using Clip = std::shared_ptr<const std::vector<std::int16_t>>;  // interleaved stereo
  using VoiceId = int;

  // The loudest sample of the sum before and after the limiter since the mixer was made, in
  // 16-bit magnitudes (before may pass 32767: the sum went over full scale), and the samples
  // mixed.
  struct Levels {
    int peakIn = 0;
    int peakOut = 0;
    std::uint64_t samples = 0;
  };

  explicit SoundMixer(int sampleRate);

  // Starts a voice; returns its id (never 0), or 0 for an empty clip.
  VoiceId Start(Clip clip, float gain, float rate, bool loop);
  // New gain and rate for a sounding voice, reached over the next buffer. No-op once it ended.
  void Set(VoiceId id, float gain, float rate);
  void Stop(VoiceId id);
  void StopAll();
  bool Sounding(VoiceId id) const;
  // The voice's target gain, or -1 when it does not sound.
  float GainOf(VoiceId id) const;
  int soundingVoices() const;
  // A paused mix writes silence and keeps every voice where it was.
  void SetPaused(bool paused);
  bool paused() const;

  // Writes `frames` stereo frames of the mix.
  void Mix(std::int16_t* out, std::size_t frames);
  Levels levels() const;

 private:
  struct Voice {
    VoiceId id = 0;
    Clip clip;
    double position = 0;  // in frames of the clip
    float gain = 0, rate = 1;              // as the last buffer ended
    float targetGain = 0, targetRate = 1;  // as asked
    bool loop = false;
  };
  const Voice* Find(VoiceId id) const;
  Voice* Find(VoiceId id);
  // Adds the voice into sum_; false when a one-shot came to its end.
  bool MixVoice(Voice& v, std::size_t frames);

  mutable std::mutex lock_;
  std::vector<Voice> voices_;
  std::vector<float> sum_;  // kept, so the audio thread allocates only when a buffer grows
  PeakLimiter limiter_;
  VoiceId next_ = 1;
  bool paused_ = false;
  Levels levels_;
};

}  // namespace gy::desktop
