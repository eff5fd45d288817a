/*
 * Keeps a list of voices and sums them into the device's buffer on request. Start adds a voice and
 * Set changes only its targets; Mix then has MixVoice advance each voice, glide it to those
 * targets and report when it has ended. The sum passes through the limiter before it is rounded to
 * 16 bits. Public calls take the lock, while Find and MixVoice expect it to be held already.
 */
#include "platform/desktop/sound_mixer.h"

#include <algorithm>
#include <cmath>

namespace gy::desktop {

namespace {
constexpr float kMaxRate = 8.0f;
// The lower bound keeps a voice moving forward, and a NaN or infinite rate plays at normal speed;
// Gain turns such a value into silence.
float Rate(float rate) { return std::isfinite(rate) ? std::clamp(rate, 0.05f, kMaxRate) : 1.0f; }
float Gain(float gain) { return std::isfinite(gain) ? std::clamp(gain, 0.0f, 4.0f) : 0.0f; }
}  // namespace

SoundMixer::SoundMixer(int sampleRate) : limiter_(sampleRate, 2) {}

SoundMixer::VoiceId SoundMixer::Start(Clip clip, float gain, float rate, bool loop) {
  // Fewer than two samples hold no stereo frame, and MixVoice would wrap a loop by a length of
  // zero.
  if (!clip || clip->size() < 2) return 0;
  std::lock_guard guard(lock_);
  Voice v;
  v.id = next_++;
  v.clip = std::move(clip);
  // Current and target values start equal, so the first buffer plays at the requested gain and
  // rate without a glide.
  v.gain = v.targetGain = Gain(gain);
  v.rate = v.targetRate = Rate(rate);
  v.loop = loop;
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

// The pointer holds only under the lock and until voices_ changes, since adding or erasing a voice
// can move the others.
const SoundMixer::Voice* SoundMixer::Find(VoiceId id) const {
  for (const Voice& v : voices_) {
    if (v.id == id) return &v;
  }
  return nullptr;
}

SoundMixer::Voice* SoundMixer::Find(VoiceId id) {
  return const_cast<Voice*>(static_cast<const SoundMixer*>(this)->Find(id));
}

void SoundMixer::Set(VoiceId id, float gain, float rate) {
  std::lock_guard guard(lock_);
  if (Voice* v = Find(id)) {
    v->targetGain = Gain(gain);
    v->targetRate = Rate(rate);
  }
}

void SoundMixer::Stop(VoiceId id) {
  std::lock_guard guard(lock_);
  std::erase_if(voices_, [&](const Voice& v) { return v.id == id; });
}

void SoundMixer::StopAll() {
  std::lock_guard guard(lock_);
  voices_.clear();
}

bool SoundMixer::Sounding(VoiceId id) const {
  std::lock_guard guard(lock_);
  return id != 0 && Find(id) != nullptr;
}

float SoundMixer::GainOf(VoiceId id) const {
  std::lock_guard guard(lock_);
  const Voice* v = Find(id);
  return v != nullptr ? v->targetGain : -1.0f;
}

int SoundMixer::soundingVoices() const {
  std::lock_guard guard(lock_);
  return static_cast<int>(voices_.size());
}

void SoundMixer::SetPaused(bool paused) {
  std::lock_guard guard(lock_);
  paused_ = paused;
}

bool SoundMixer::paused() const {
  std::lock_guard guard(lock_);
  return paused_;
}

SoundMixer::Levels SoundMixer::levels() const {
  std::lock_guard guard(lock_);
  return levels_;
}

bool SoundMixer::MixVoice(Voice& v, std::size_t frames) {
  const std::vector<std::int16_t>& pcm = *v.clip;
  const std::size_t length = pcm.size() / 2;
  const double end = static_cast<double>(length);
  // The gain and the rate glide linearly from where the last buffer left them.
  const float gain0 = v.gain, rate0 = v.rate;
  // The target is reached at the next buffer's first frame: from 0 to 1 over 4 frames the gains
  // are 0, 0.25, 0.5 and 0.75.
  const float dGain = (v.targetGain - gain0) / static_cast<float>(frames);
  const float dRate = (v.targetRate - rate0) / static_cast<float>(frames);
  constexpr float kScale = 1.0f / 32768.0f;
  double pos = v.position;
  for (std::size_t f = 0; f < frames; ++f) {
    if (pos >= end) {
      if (!v.loop) return false;
      // The remainder keeps the fraction and copes with a step longer than the clip: in 100
      // frames, 102.5 wraps to 2.5.
      pos = std::fmod(pos, end);
    }
    const auto a = static_cast<std::size_t>(pos);
    // A loop interpolates its last frame towards its first, so the seam is as smooth as the rest.
    const std::size_t b = a + 1 < length ? a + 1 : (v.loop ? 0 : a);
    // At position 10.25, the output is three quarters of frame 10 and one quarter of frame 11.
    const auto t = static_cast<float>(pos - static_cast<double>(a));
    const float g = (gain0 + dGain * static_cast<float>(f)) * kScale;
    for (std::size_t c = 0; c < 2; ++c) {
      const float s = static_cast<float>(pcm[2 * a + c]) * (1 - t) + static_cast<float>(pcm[2 * b + c]) * t;
      sum_[2 * f + c] += s * g;
    }
    pos += static_cast<double>(rate0 + dRate * static_cast<float>(f));
  }
  v.position = pos;
  // Storing the target itself keeps rounding in the glide from building up over buffers.
  v.gain = v.targetGain;
  v.rate = v.targetRate;
  return true;
}

void SoundMixer::Mix(std::int16_t* out, std::size_t frames) {
  std::lock_guard guard(lock_);
  // The scratch buffer never shrinks, so the loops below count by `frames` and not by its size.
  if (sum_.size() < frames * 2) sum_.resize(frames * 2);
  std::fill_n(sum_.begin(), frames * 2, 0.0f);
  if (!paused_) {
    std::erase_if(voices_, [&](Voice& v) { return !MixVoice(v, frames); });
  }
  float in = 0;
  for (std::size_t i = 0; i < frames * 2; ++i) in = std::max(in, std::abs(sum_[i]));
  limiter_.Process(sum_.data(), frames);
  int outPeak = 0;
  for (std::size_t i = 0; i < frames * 2; ++i) {
    // The limiter keeps the sum under its ceiling; the clamp only guards the conversion.
    const auto s = static_cast<int>(std::lround(std::clamp(sum_[i], -1.0f, 32767.0f / 32768.0f) * 32768.0f));
    out[i] = static_cast<std::int16_t>(s);
    outPeak = std::max(outPeak, std::abs(s));
  }
  // The cap keeps the float within int's range before the conversion.
  levels_.peakIn = std::max(levels_.peakIn, static_cast<int>(std::min(in * 32768.0f, 1e9f)));
  levels_.peakOut = std::max(levels_.peakOut, outPeak);
  levels_.samples += frames * 2;
}

}  // namespace gy::desktop
