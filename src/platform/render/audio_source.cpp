/*
 * Tracks sounds as bookkeeping on the engine's unscaled clock. Play stamps the start time and
 * queues the clip's name, isPlaying compares the clock with that stamp plus the clip's length, and
 * TakeStarted hands over the queued names and empties the queue.
 */
#include "platform/render/audio_source.h"

#include "platform/core/engine.h"

namespace gy {

namespace {
std::map<std::string, double>& Clips() {
  static std::map<std::string, double> clips{{"click", 0.08}, {"key", 0.05}, {"clank", 0.7}, {"ambient", 8.0}, {"music", 16.0},
      {"engine_idle", 1.0}, {"engine_load", 1.0}, {"squeal", 1.0}, {"impact", 0.6}, {"step", 0.25},
      {"crane_motor", 1.0}, {"room_tone", 6.0}};
  return clips;
}
}  // namespace

double ClipLength(const std::string& clip) {
  auto it = Clips().find(clip);
  return it == Clips().end() ? 1.0 : it->second;
}

void RegisterClip(const std::string& clip, double seconds) { Clips()[clip] = seconds; }

void AudioSource::OnCreate() {
  if (playOnCreate) Play();
}

void AudioSource::Play() {
  playing_ = true;
  started_at_ = engine().clock().unscaledSeconds;
  started_.push_back(clip);
}

// Leaves the playing flag and start time alone, so isPlaying still answers for the source's own
// clip.
void AudioSource::PlayOneShot(const std::string& oneShotClip) {
  started_.push_back(oneShotClip.empty() ? clip : oneShotClip);
}

bool AudioSource::isPlaying() const {
  if (!playing_) return false;
  if (loop) return true;
  // At pitch 2 the 0.08 s "click" ends after 0.04 s; the 0.01 floor keeps a zero or negative pitch
  // from breaking the division.
  const double len = ClipLength(clip) / (pitch > 0.01f ? pitch : 0.01f);
  return engine().clock().unscaledSeconds < started_at_ + len;
}

std::vector<std::string> AudioSource::TakeStarted() {
  std::vector<std::string> out = std::move(started_);
  started_.clear();
  return out;
}

}  // namespace gy
