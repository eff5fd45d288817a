#include "platform/desktop/clip_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/render/audio_source.h"

namespace gy::desktop {

namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;

struct Mono {
  std::vector<float> s;
  explicit Mono(double seconds) : s(static_cast<std::size_t>(std::max(0.01, seconds) * kSampleRate), 0.0f) {}
  float t(std::size_t i) const { return static_cast<float>(i) / kSampleRate; }
};

// A fixed noise source: the same clips on every run.
struct Noise {
  std::uint32_t state = 0x12345678u;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state & 0xffffu) / 32767.5f - 1.0f;
  }
};

float MidiHz(int note) { return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f); }

Mono Click() {
  Mono m(0.08);
  Noise n;
  for (std::size_t i = 0; i < m.s.size(); ++i) {
    const float t = m.t(i);
    m.s[i] = (0.7f * std::sin(kTau * 1800 * t) + 0.3f * n.Next()) * std::exp(-t * 70);
  }
  return m;
}

Mono Key() {
  Mono m(0.05);
  Noise n;
  float low = 0;
  for (std::size_t i = 0; i < m.s.size(); ++i) {
    const float t = m.t(i);
    low += 0.35f * (n.Next() - low);
    m.s[i] = (0.6f * low + 0.4f * std::sin(kTau * 2600 * t)) * std::exp(-t * 120);
  }
  return m;
}

// A part seating on steel: a struck bar's inharmonic partials (the higher ones dying first),
// a bright scrape of noise at the hit, a dull thud under it, and a softer second hit as the
// part settles, 55 ms later. Peaks at 0.8, below the mixer's limiter.
Mono Clank() {
  Mono m(0.7);
  const float partials[][3] = {
      // Hz, level, decay per second
      {415, 0.50f, 9},  {1146, 0.36f, 14}, {2241, 0.24f, 22}, {3706, 0.15f, 34}, {5530, 0.08f, 50},
  };
  auto strike = [&](float at, float gain) {
    Noise n;
    float band = 0, low = 0;
    const auto first = static_cast<std::size_t>(at * kSampleRate);
    for (std::size_t i = first; i < m.s.size(); ++i) {
      const float t = m.t(i - first);
      float v = 0;
      for (const auto& p : partials) v += p[1] * std::sin(kTau * p[0] * t) * std::exp(-t * p[2]);
      // Noise high-passed (its own one-pole low part taken away) for the scrape.
      const float white = n.Next();
      low += 0.2f * (white - low);
      band = white - low;
      v += 0.35f * band * std::exp(-t * 90);
      v += 0.45f * std::sin(kTau * 95 * t) * std::exp(-t * 30);
      m.s[i] += gain * v * std::min(1.0f, t * 4000);  // no click at the very start
    }
  };
  strike(0, 1);
  strike(0.055f, 0.35f);
  float peak = 0;
  for (float v : m.s) peak = std::max(peak, std::abs(v));
  if (peak > 0) {
    for (float& v : m.s) v *= 0.8f / peak;
  }
  return m;
}

Mono Ambient() {
  Mono m(8.0);
  // Every partial and every swell completes whole cycles in 8 s.
  for (std::size_t i = 0; i < m.s.size(); ++i) {
    const float t = m.t(i);
    const float swell = 0.75f + 0.25f * std::sin(kTau * 0.125f * t);
    m.s[i] = swell * (0.30f * std::sin(kTau * 55 * t) + 0.18f * std::sin(kTau * 82.5f * t) +
                      0.10f * std::sin(kTau * 110 * t) * (0.5f + 0.5f * std::sin(kTau * 0.25f * t)));
    m.s[i] *= 0.6f;
  }
  return m;
}

Mono Music() {
  Mono m(16.0);
  // I–V–vi–IV in C, two bars each at 120 bpm: bass on the beat, an arpeggio on the eighths.
  const int roots[4] = {48, 43, 45, 41};
  const int chords[4][3] = {{60, 64, 67}, {59, 62, 67}, {60, 64, 69}, {60, 65, 69}};
  const float eighth = 0.25f;
  for (int e = 0; e < 64; ++e) {
    const int bar = e / 16;
    const float start = static_cast<float>(e) * eighth;
    const float arp = MidiHz(chords[bar][e % 3] + ((e % 8) >= 6 ? 12 : 0));
    const bool beat = e % 2 == 0;
    const float bass = MidiHz(roots[bar]);
    const auto first = static_cast<std::size_t>(start * kSampleRate);
    const auto count = static_cast<std::size_t>(eighth * 2 * kSampleRate);
    for (std::size_t k = 0; k < count && first + k < m.s.size(); ++k) {
      const float t = static_cast<float>(k) / kSampleRate;
      float v = 0;
      if (t < eighth) v += 0.22f * std::sin(kTau * arp * t) * std::exp(-t * 9) * std::min(1.0f, t * 400);
      if (beat) v += 0.30f * std::sin(kTau * bass * t) * std::exp(-t * 3) * std::min(1.0f, t * 200) *
                     std::max(0.0f, 1 - t / (2 * eighth));
      m.s[first + k] += v;
    }
  }
  return m;
}

Mono Tone(const std::string& name) {
  // A stand-in tone need not be longer than two minutes, whatever the clip table says.
  Mono m(std::min(ClipLength(name), 120.0));
  std::uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  const float hz = MidiHz(57 + static_cast<int>(h % 24));
  for (std::size_t i = 0; i < m.s.size(); ++i) {
    const float t = m.t(i), left = static_cast<float>(m.s.size() - i) / kSampleRate;
    const float env = std::min({1.0f, t * 50, left * 20});
    m.s[i] = 0.3f * env * (std::sin(kTau * hz * t) + 0.3f * std::sin(kTau * 2 * hz * t));
  }
  return m;
}

std::vector<std::int16_t> ToStereo(const Mono& m) {
  std::vector<std::int16_t> out(m.s.size() * 2);
  for (std::size_t i = 0; i < m.s.size(); ++i) {
    const auto v = static_cast<std::int16_t>(std::clamp(m.s[i], -1.0f, 1.0f) * 32000.0f);
    out[2 * i] = out[2 * i + 1] = v;
  }
  return out;
}

}  // namespace

std::vector<std::int16_t> SynthesizeClip(const std::string& name) {
  if (name == "click") return ToStereo(Click());
  if (name == "key") return ToStereo(Key());
  if (name == "clank") return ToStereo(Clank());
  if (name == "ambient") return ToStereo(Ambient());
  if (name == "music") return ToStereo(Music());
  return ToStereo(Tone(name));
}

std::vector<std::int16_t> Repitch(const std::vector<std::int16_t>& in, float pitch) {
  pitch = std::clamp(pitch, 0.1f, 4.0f);
  const std::size_t frames = in.size() / 2;
  if (frames < 2 || std::abs(pitch - 1) < 0.001f) return in;
  const auto outFrames = static_cast<std::size_t>(static_cast<double>(frames) / pitch);
  std::vector<std::int16_t> out(outFrames * 2);
  for (std::size_t i = 0; i < outFrames; ++i) {
    const double pos = static_cast<double>(i) * pitch;
    const auto a = std::min(static_cast<std::size_t>(pos), frames - 1);
    const std::size_t b = std::min(a + 1, frames - 1);
    const double f = pos - static_cast<double>(a);
    for (std::size_t c = 0; c < 2; ++c) {
      out[2 * i + c] = static_cast<std::int16_t>(in[2 * a + c] * (1 - f) + in[2 * b + c] * f);
    }
  }
  return out;
}

}  // namespace gy::desktop
