// AudioSource: a sound an object plays, as state. Clips are named; their lengths come from
// the clip table so isPlaying() means the same headless and on the desktop, where the client
// plays the generated sound. The engine's globalVolume scales every source.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace gy {

// Lengths in seconds of the clips the game knows; an unknown clip lasts 1 s.
double ClipLength(const std::string& clip);
void RegisterClip(const std::string& clip, double seconds);

class AudioSource final : public ComponentOf<AudioSource> {
 public:
  static constexpr std::string_view kClassName = "AudioSource";
  std::string clip;
  bool mute = false;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool playOnCreate = false;

  void OnCreate() override;
  void Play();
  void Stop() { playing_ = false; }
  // Plays a clip once over whatever plays; the client mixes it in.
  void PlayOneShot(const std::string& oneShotClip = {});
  bool isPlaying() const;

  // Sounds started since the last call (clip names), for the client and tests.
  std::vector<std::string> TakeStarted();
  double startedAt() const { return started_at_; }

 private:
  bool playing_ = false;
  double started_at_ = 0;
  std::vector<std::string> started_;
};

}  // namespace gy
