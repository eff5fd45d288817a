#include "platform/desktop/audio_player.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/render/audio_source.h"
#include "platform/desktop/clip_synth.h"
#include "platform/core/engine.h"

namespace gy::desktop {

AudioPlayer::AudioPlayer(Log& log) : log_(log), mixer_(std::make_unique<SoundMixer>(kSampleRate)) {}

AudioPlayer::~AudioPlayer() {
  // Taken off under the mixer's lock, so no callback is inside the hook when the mixer goes.
  if (hooked_) Mix_HookMusic(nullptr, nullptr);
  if (device_) {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

bool AudioPlayer::Open() {
  if (open_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log_.Warning(std::string("sound is off, no audio device: ") + SDL_GetError());
    return false;
  }
  if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
    log_.Warning(std::string("sound is off, the audio device did not open: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  device_ = true;
  // Made before the device pulls this player's mix, which is silent until then.
  MakeClips();
  int rate = 0, channels = 0;
  Uint16 format = 0;
  // The device is shared by every player that opens it; the first one mixes for it, so a
  // second (a test's) neither replaces that mix nor takes it away when it closes.
  const int openings = Mix_QuerySpec(&rate, &format, &channels);
  if (openings == 1 && format == AUDIO_S16SYS && rate > 0 && channels > 0) {
    deviceChannels_ = channels;
    // The device may have kept its own rate: the clips play faster or slower by as much.
    rateScale_ = static_cast<float>(kSampleRate) / static_cast<float>(rate);
    mixer_ = std::make_unique<SoundMixer>(rate);
    Mix_HookMusic(&AudioPlayer::MixInto, this);
    hooked_ = true;
  } else if (openings == 1) {
    log_.Warning("sound is off: the audio device took a sample format other than 16-bit");
  }
  open_ = true;
  return true;
}

void AudioPlayer::MakeClips() {
  // All at once while the game starts (about 40 ms), so the first drive or walk does not
  // stall a frame making its sounds.
  for (const std::string& clip : DesignedClips()) ClipFor(clip);
}

void AudioPlayer::OpenOffline() {
  if (open_) return;
  open_ = true;
  MakeClips();
}

std::vector<std::int16_t> AudioPlayer::Render(std::size_t frames) {
  std::vector<std::int16_t> out(frames * 2, 0);
  if (open_ && !hooked_ && !device_) mixer_->Mix(out.data(), frames);
  return out;
}

void AudioPlayer::MixInto(void* self, std::uint8_t* stream, int bytes) {
  auto& player = *static_cast<AudioPlayer*>(self);
  auto* samples = reinterpret_cast<std::int16_t*>(stream);
  const auto channels = static_cast<std::size_t>(player.deviceChannels_);
  const std::size_t frames = static_cast<std::size_t>(std::max(0, bytes)) / sizeof(std::int16_t) / channels;
  if (channels == 2) {
    player.mixer_->Mix(samples, frames);
    return;
  }
  // Another layout: the stereo mix is folded to one channel, or fills the first two.
  std::vector<std::int16_t>& stereo = player.stereo_;
  if (stereo.size() < frames * 2) stereo.resize(frames * 2);
  player.mixer_->Mix(stereo.data(), frames);
  for (std::size_t f = 0; f < frames; ++f) {
    std::int16_t* at = samples + f * channels;
    if (channels == 1) {
      at[0] = static_cast<std::int16_t>((stereo[2 * f] + stereo[2 * f + 1]) / 2);
      continue;
    }
    at[0] = stereo[2 * f];
    at[1] = stereo[2 * f + 1];
    std::fill(at + 2, at + channels, std::int16_t{0});
  }
}

SoundMixer::Clip AudioPlayer::ClipFor(const std::string& clip) {
  auto it = clips_.find(clip);
  if (it != clips_.end()) return it->second;
  auto pcm = std::make_shared<const std::vector<std::int16_t>>(SynthesizeClip(clip));
  clips_[clip] = pcm;
  return pcm;
}

float AudioPlayer::GainOf(const AudioSource& s, float globalVolume) {
  if (s.mute) return 0;
  return std::clamp(s.volume, 0.0f, 1.0f) * std::clamp(globalVolume, 0.0f, 1.0f) * kMasterGain;
}

void AudioPlayer::StartVoice(Voice& v, AudioSource& s, float globalVolume) {
  Halt(v);
  v.clip = s.clip;
  if (s.clip.empty()) return;
  v.id = mixer_->Start(ClipFor(s.clip), GainOf(s, globalVolume), s.pitch * rateScale_, s.loop);
}

void AudioPlayer::Halt(Voice& v) {
  if (v.id != 0) mixer_->Stop(v.id);
  v.id = 0;
}

void AudioPlayer::Sync(Engine& engine) {
  const float global = engine.globalVolume;
  std::set<const AudioSource*> seen;
  for (AudioSource* s : engine.FindComponents<AudioSource>()) {
    seen.insert(s);
    Voice& v = voices_[s];
    if (v.source.get() != s) {
      // A new source at the address of a destroyed one.
      if (open_) Halt(v);
      v = Voice{};
      v.source = s;
    }
    std::vector<std::string> started = s->TakeStarted();
    if (!open_) continue;
    const bool playing = s->isActiveAndEnabled() && s->isPlaying();
    const bool playCalled = s->startedAt() != v.startedAt;
    v.startedAt = s->startedAt();
    if (playCalled) {
      // Play put the source's clip on the start list; what else is there are one-shots.
      if (auto it = std::find(started.begin(), started.end(), s->clip); it != started.end()) started.erase(it);
    }
    if (!mixer_->Sounding(v.id)) v.id = 0;
    if (playing && (playCalled || (s->loop && (v.id == 0 || v.clip != s->clip)))) StartVoice(v, *s, global);
    else if (!playing) Halt(v);
    // The voice keeps sounding through a change of pitch: the engine's rev is one voice.
    if (v.id != 0) mixer_->Set(v.id, GainOf(*s, global), s->pitch * rateScale_);
    if (!s->isActiveAndEnabled()) continue;
    for (const std::string& clip : started) {
      const SoundMixer::VoiceId id =
          mixer_->Start(ClipFor(clip.empty() ? s->clip : clip), GainOf(*s, global), s->pitch * rateScale_, false);
      if (id != 0) oneShots_.push_back({s, id});
    }
  }
  // Sources that went inactive or were destroyed stop sounding.
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (seen.count(it->first) == 0) {
      if (open_) Halt(it->second);
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
  if (!open_) return;
  // A full-screen ad puts the game in the background: what it plays waits until it is back.
  mixer_->SetPaused(engine.appPaused());
  std::erase_if(oneShots_, [&](OneShot& o) {
    if (!mixer_->Sounding(o.id)) return true;
    AudioSource* s = o.source.get();
    if (s == nullptr || seen.count(s) == 0) {
      mixer_->Stop(o.id);
      return true;
    }
    mixer_->Set(o.id, GainOf(*s, global), s->pitch * rateScale_);
    return false;
  });
  sounds_.Update(engine, *mixer_, [this](const std::string& clip) { return ClipFor(clip); },
                 std::clamp(global, 0.0f, 1.0f) * kMasterGain, rateScale_);
  if (device_ && !hooked_) {
    // A mix the device does not pull runs on the frames' clock, unheard, so its one-shots
    // still end.
    unheard_ = std::min(unheard_ + static_cast<double>(engine.clock().unscaledFrameSeconds) * kSampleRate,
                        2.0 * kSampleRate);
    const auto frames = static_cast<std::size_t>(unheard_);
    unheard_ -= static_cast<double>(frames);
    if (stereo_.size() < frames * 2) stereo_.resize(frames * 2);
    if (frames > 0) mixer_->Mix(stereo_.data(), frames);
  }
}

int AudioPlayer::soundingChannels() const { return open_ ? mixer_->soundingVoices() : 0; }

int AudioPlayer::pausedChannels() const { return open_ && mixer_->paused() ? mixer_->soundingVoices() : 0; }

int AudioPlayer::VoiceVolume(const AudioSource& source) const {
  auto it = voices_.find(&source);
  if (!open_ || it == voices_.end()) return -1;
  const float gain = mixer_->GainOf(it->second.id);
  return gain < 0 ? -1 : static_cast<int>(std::lround(gain * MIX_MAX_VOLUME));
}

}  // namespace gy::desktop
