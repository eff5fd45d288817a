#include "platform/desktop/audio_player.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/render/audio_source.h"
#include "platform/desktop/clip_synth.h"
#include "platform/desktop/peak_limiter.h"
#include "platform/core/engine.h"

namespace gy::desktop {

AudioPlayer::AudioPlayer(Log& log) : log_(log) {}

AudioPlayer::~AudioPlayer() {
  if (!open_) return;
  // Taken off under the mixer's lock, so no callback is inside it when the limiter goes.
  if (limiter_) Mix_SetPostMix(nullptr, nullptr);
  Mix_HaltChannel(-1);
  for (auto& [key, clip] : clips_) Mix_FreeChunk(clip.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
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
  Mix_AllocateChannels(32);
  int rate = 0, channels = 0;
  Uint16 format = 0;
  // The device is shared by every player that opens it; the first one limits its mix, so a
  // second (a test's) neither replaces that limiter nor takes it away when it closes.
  const int openings = Mix_QuerySpec(&rate, &format, &channels);
  if (openings == 1 && format == AUDIO_S16SYS) {
    limiter_ = std::make_unique<PeakLimiter>(rate, channels);
    Mix_SetPostMix(&AudioPlayer::LimitMix, this);
  } else if (openings == 1) {
    log_.Warning("sound plays without its limiter: the audio device took another sample format");
  }
  open_ = true;
  return true;
}

void AudioPlayer::LimitMix(void* self, std::uint8_t* stream, int bytes) {
  auto& player = *static_cast<AudioPlayer*>(self);
  auto* samples = reinterpret_cast<std::int16_t*>(stream);
  const std::size_t count = static_cast<std::size_t>(std::max(0, bytes)) / sizeof(std::int16_t);
  const auto peakOf = [&] {
    int peak = 0;
    for (std::size_t i = 0; i < count; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    return std::min(peak, 32767);
  };
  const int in = peakOf();
  player.limiter_->Process(samples, count / static_cast<std::size_t>(player.limiter_->channels()));
  const int out = peakOf();
  // Only this thread writes them; a reader may see them a buffer late.
  if (in > player.peakIn_.load(std::memory_order_relaxed)) player.peakIn_.store(in, std::memory_order_relaxed);
  if (out > player.peakOut_.load(std::memory_order_relaxed)) player.peakOut_.store(out, std::memory_order_relaxed);
  player.mixedSamples_.fetch_add(count, std::memory_order_relaxed);
}

AudioPlayer::MixLevels AudioPlayer::levels() const {
  return {peakIn_.load(std::memory_order_relaxed), peakOut_.load(std::memory_order_relaxed),
          mixedSamples_.load(std::memory_order_relaxed)};
}

Mix_Chunk* AudioPlayer::ChunkFor(const std::string& clip, float pitch) {
  // Pitches are kept in steps of 1/50, so a random pitch per key press reuses a few chunks.
  const int step = static_cast<int>(std::lround(std::clamp(pitch, 0.1f, 4.0f) * 50));
  auto key = std::make_pair(clip, step);
  auto it = clips_.find(key);
  if (it != clips_.end()) return it->second.chunk;
  Clip c;
  auto base = clips_.find(std::make_pair(clip, 50));
  const std::vector<std::int16_t> plain = base != clips_.end() ? base->second.pcm : SynthesizeClip(clip);
  c.pcm = step == 50 ? plain : Repitch(plain, static_cast<float>(step) / 50.0f);
  // The chunk borrows the samples; they live in the map as long as it does.
  Clip& stored = clips_[std::move(key)] = std::move(c);
  stored.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(stored.pcm.data()),
                                   static_cast<Uint32>(stored.pcm.size() * sizeof(std::int16_t)));
  return stored.chunk;
}

int AudioPlayer::VolumeOf(const AudioSource& s, float globalVolume) {
  if (s.mute) return 0;
  const float v = std::clamp(s.volume, 0.0f, 1.0f) * std::clamp(globalVolume, 0.0f, 1.0f) * kMasterGain;
  return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}

bool AudioPlayer::Owns(int channel, Mix_Chunk* chunk) {
  return channel >= 0 && Mix_Playing(channel) != 0 && Mix_GetChunk(channel) == chunk;
}

void AudioPlayer::StartVoice(Voice& v, AudioSource& s, float globalVolume) {
  Halt(v);
  v.clip = s.clip;
  if (s.clip.empty()) return;
  v.chunk = ChunkFor(s.clip, s.pitch);
  if (v.chunk == nullptr) return;
  v.channel = Mix_PlayChannel(-1, v.chunk, s.loop ? -1 : 0);
  if (v.channel >= 0) Mix_Volume(v.channel, VolumeOf(s, globalVolume));
}

void AudioPlayer::Halt(Voice& v) {
  if (Owns(v.channel, v.chunk)) Mix_HaltChannel(v.channel);
  v.channel = -1;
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
    if (!Owns(v.channel, v.chunk)) v.channel = -1;
    if (playing && (playCalled || (s->loop && (v.channel < 0 || v.clip != s->clip)))) StartVoice(v, *s, global);
    else if (!playing) Halt(v);
    if (v.channel >= 0) Mix_Volume(v.channel, VolumeOf(*s, global));
    if (!s->isActiveAndEnabled()) continue;
    for (const std::string& clip : started) {
      Mix_Chunk* chunk = ChunkFor(clip.empty() ? s->clip : clip, s->pitch);
      if (chunk == nullptr) continue;
      const int ch = Mix_PlayChannel(-1, chunk, 0);
      if (ch < 0) continue;
      Mix_Volume(ch, VolumeOf(*s, global));
      oneShots_.push_back({s, ch, chunk});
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
  if (engine.appPaused() != paused_) {
    paused_ = engine.appPaused();
    if (paused_) Mix_Pause(-1);
    else Mix_Resume(-1);
  }
  std::erase_if(oneShots_, [&](OneShot& o) {
    if (!Owns(o.channel, o.chunk)) return true;
    AudioSource* s = o.source.get();
    if (s == nullptr || seen.count(s) == 0) {
      Mix_HaltChannel(o.channel);
      return true;
    }
    Mix_Volume(o.channel, VolumeOf(*s, global));
    return false;
  });
}

int AudioPlayer::soundingChannels() const { return open_ ? Mix_Playing(-1) : 0; }

int AudioPlayer::pausedChannels() const { return open_ ? Mix_Paused(-1) : 0; }

int AudioPlayer::VoiceVolume(const AudioSource& source) const {
  auto it = voices_.find(&source);
  if (!open_ || it == voices_.end() || !Owns(it->second.channel, it->second.chunk)) return -1;
  return Mix_Volume(it->second.channel, -1);
}

}  // namespace gy::desktop
