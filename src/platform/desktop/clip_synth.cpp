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
  // The 0.01 s minimum keeps a zero or negative length from giving an empty or huge buffer.
  explicit Mono(double seconds) : s(static_cast<std::size_t>(std::max(0.01, seconds) * kSampleRate), 0.0f) {}
  float t(std::size_t i) const { return static_cast<float>(i) / kSampleRate; }
};

// A fixed noise source: the same clips on every run.
struct Noise {
  // An xorshift generator: the state must not be zero, or it would stay zero for good.
  std::uint32_t state = 0x12345678u;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The low 16 bits, 0 to 65535, map onto -1 to 1.
    return static_cast<float>(state & 0xffffu) / 32767.5f - 1.0f;
  }
};

// Note 69 is 440 Hz and twelve notes double it, so 57 gives 220 Hz.
float MidiHz(int note) { return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f); }

// A two-pole filter (the usual biquad forms), its centre or corner movable per sample.
struct Biquad {
  float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  void Set(bool bandPass, float hz, float q) {
    const float w = kTau * hz / kSampleRate, alpha = std::sin(w) / (2 * q), c = std::cos(w), a0 = 1 + alpha;
    if (bandPass) {
      b0 = alpha / a0, b1 = 0, b2 = -alpha / a0;
    } else {
      b0 = (1 - c) / 2 / a0, b1 = (1 - c) / a0, b2 = b0;
    }
    a1 = -2 * c / a0, a2 = (1 - alpha) / a0;
  }
  static Biquad BandPass(float hz, float q) { Biquad f; f.Set(true, hz, q); return f; }
  static Biquad LowPass(float hz, float q = 0.707f) { Biquad f; f.Set(false, hz, q); return f; }
  float operator()(float x) {
    const float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return y;
  }
};

// A decaying ring at `hz`, struck at `at` seconds.
void Ring(Mono& m, float at, float hz, float level, float decay) {
  const auto first = static_cast<std::size_t>(at * kSampleRate);
  for (std::size_t i = first; i < m.s.size(); ++i) {
    const float t = m.t(i - first);
    m.s[i] += level * std::sin(kTau * hz * t) * std::exp(-t * decay);
  }
}

void Normalize(Mono& m, float peakTo) {
  float peak = 0;
  for (float v : m.s) peak = std::max(peak, std::abs(v));
  if (peak > 0) {
    for (float& v : m.s) v *= peakTo / peak;
  }
}

// Makes a loop of `seconds` from a sound made `fade` seconds longer: the extra tail is
// faded into the start, so the end runs on into the start as the sound itself ran on.
void CloseLoop(Mono& m, double seconds, double fade) {
  const auto length = static_cast<std::size_t>(seconds * kSampleRate);
  const auto n = static_cast<std::size_t>(fade * kSampleRate);
  for (std::size_t i = 0; i < n && length + i < m.s.size(); ++i) {
    const float w = static_cast<float>(i) / static_cast<float>(n);
    m.s[i] = m.s[i] * w + m.s[length + i] * (1 - w);
  }
  m.s.resize(length);
  // A loop's offset would sit on the mix for as long as it plays: taken away, whole, so the
  // loop stays seamless.
  double mean = 0;
  for (float v : m.s) mean += v;
  mean /= static_cast<double>(std::max<std::size_t>(1, m.s.size()));
  for (float& v : m.s) v -= static_cast<float>(mean);
}

// A loop of `seconds` whose samples `sample(t)` gives in order, closed by CloseLoop and
// scaled to `peak`.
template <typename Sample>
Mono MakeLoop(double seconds, double fade, float peak, Sample sample) {
  Mono m(seconds + fade);
  for (std::size_t i = 0; i < m.s.size(); ++i) m.s[i] = sample(m.t(i));
  CloseLoop(m, seconds, fade);
  Normalize(m, peak);
  return m;
}

// The truck's engine at its own rate: 40 firings a second (a four-cylinder at 1200 rpm),
// each cylinder a little stronger or weaker than the next, as a real one is. Harmonics of the
// firing, shaped by the cylinders' pattern, with the crackle of each combustion (noise
// decaying after every firing), through a low-pass: closed at idle, open under load, where
// more of the crackle and the upper harmonics come through. One second holds whole cycles
// of all of it; the noise is faded across the seam.
Mono Engine(bool load) {
  constexpr float kFiring = 40;
  const float cylinders[4] = {1.0f, 0.82f, 0.93f, 0.76f};
  Noise n;
  Biquad lowA = Biquad::LowPass(load ? 2400.0f : 520.0f), lowB = Biquad::LowPass(load ? 3000.0f : 700.0f);
  const float crackle = load ? 0.9f : 0.35f;
  return MakeLoop(1.0, 0.1, 0.8f, [&](float t) {
    const float cycles = t * kFiring;
    const float phase = cycles - std::floor(cycles);
    const float cylinder = cylinders[static_cast<std::size_t>(cycles) % 4];
    float v = 0;
    for (int h = 1; h <= 12; ++h) {
      const float level = 1.0f / std::pow(static_cast<float>(h), load ? 0.8f : 1.3f);
      v += level * std::sin(kTau * kFiring * static_cast<float>(h) * t + 0.7f * static_cast<float>(h * h));
    }
    // The pulse: the pressure of each firing, peaking at it and dying before the next.
    const float pulse = std::exp(-phase * 6);
    v = v * (0.45f + 0.55f * pulse) * cylinder + crackle * n.Next() * pulse * pulse * cylinder;
    return lowB(lowA(v));
  });
}

// Tyres sliding on tarmac: noise through a narrow band near 1.1 kHz and a weaker one at its
// second harmonic, the band wavering a little as the rubber grips and lets go.
Mono Squeal() {
  Noise n;
  Biquad a, b;
  return MakeLoop(1.0, 0.15, 0.7f, [&](float t) {
    const float waver = 1 + 0.03f * std::sin(kTau * 3 * t) + 0.015f * std::sin(kTau * 7 * t);
    a.Set(true, 1100 * waver, 18);
    b.Set(true, 2230 * waver, 22);
    const float white = n.Next();
    return a(white) + 0.45f * b(white);
  });
}

// The truck's body knocked: a burst of noise, dull above 2 kHz, that rings the body's
// panels and frame (low, inharmonic partials dying at their own rates) with a thud under it.
Mono Impact() {
  Mono m(0.6);
  Noise n;
  Biquad dull = Biquad::LowPass(2000);
  for (std::size_t i = 0; i < m.s.size(); ++i) {
    const float t = m.t(i);
    m.s[i] = 0.9f * dull(n.Next()) * std::exp(-t * 45) * std::min(1.0f, t * 3000);
  }
  const float body[][3] = {{62, 0.6f, 9}, {131, 0.45f, 14}, {247, 0.3f, 20}, {523, 0.18f, 30}, {911, 0.1f, 45}};
  for (const auto& p : body) Ring(m, 0.002f, p[0], p[1], p[2]);
  Normalize(m, 0.85f);
  return m;
}

// A boot on a concrete floor: the heel's scuff and thud, then the softer roll to the toe.
Mono Step() {
  Mono m(0.25);
  auto scuff = [&](float at, float gain, std::uint32_t seed) {
    Noise n;
    n.state = seed;
    // A sole is soft: little of the scuff reaches above 5 kHz.
    Biquad band = Biquad::BandPass(900, 0.8f), low = Biquad::LowPass(300), sole = Biquad::LowPass(5000);
    const auto first = static_cast<std::size_t>(at * kSampleRate);
    for (std::size_t i = first; i < m.s.size(); ++i) {
      const float t = m.t(i - first), white = n.Next();
      const float env = std::exp(-t * 55) * std::min(1.0f, t * 1500);
      m.s[i] += gain * (sole(band(white)) * 0.9f + low(white) * 1.4f * std::exp(-t * 40)) * env;
    }
  };
  scuff(0, 1, 0x2468ace1u);
  scuff(0.06f, 0.45f, 0x13579bdfu);
  Ring(m, 0, 85, 0.25f, 60);
  Normalize(m, 0.75f);
  return m;
}

// The crane's electric motor: the whine of its windings at 620 Hz with a little of their
// second and third harmonics, the mains hum under it, and the brushes' hiss.
Mono CraneMotor() {
  Noise n;
  Biquad hiss = Biquad::BandPass(3200, 1.5f);
  return MakeLoop(1.0, 0.1, 0.7f, [&](float t) {
    const float whine = std::sin(kTau * 620 * t) + 0.3f * std::sin(kTau * 1240 * t) + 0.12f * std::sin(kTau * 1860 * t);
    const float hum = std::sin(kTau * 100 * t) + 0.5f * std::sin(kTau * 50 * t) + 0.25f * std::sin(kTau * 150 * t);
    // The whine beats gently against the gears' 10 Hz mesh.
    return 0.35f * whine * (0.85f + 0.15f * std::sin(kTau * 10 * t)) + 0.4f * hum + 0.25f * hiss(n.Next());
  });
}

// The garage's room tone: the rumble of a large room (noise below 180 Hz), the lights' hum
// and the air of the ventilation, faint.
Mono RoomTone() {
  Noise n;
  Biquad rumbleA = Biquad::LowPass(180), rumbleB = Biquad::LowPass(180), air = Biquad::BandPass(600, 0.7f);
  return MakeLoop(6.0, 0.5, 0.5f, [&](float t) {
    const float white = n.Next();
    return 1.6f * rumbleB(rumbleA(white)) + 0.08f * air(white) + 0.05f * std::sin(kTau * 100 * t) +
           0.02f * std::sin(kTau * 200 * t);
  });
}

// A button's click: a few milliseconds of bright noise and the small ring of the switch.
Mono Click() {
  Mono m(0.08);
  Noise n;
  Biquad bright = Biquad::BandPass(3200, 1.2f);
  for (std::size_t i = 0; i < m.s.size(); ++i) {
    const float t = m.t(i);
    m.s[i] = 1.6f * bright(n.Next()) * std::exp(-t * 400) * std::min(1.0f, t * 8000);
  }
  Ring(m, 0, 1450, 0.3f, 90);
  Ring(m, 0, 2750, 0.12f, 140);
  Normalize(m, 0.7f);
  return m;
}

Mono Key() {
  Mono m(0.05);
  Noise n;
  float low = 0;
  for (std::size_t i = 0; i < m.s.size(); ++i) {
    const float t = m.t(i);
    // A simple low-pass: each step moves 35% of the way to the new noise value, which dulls the
    // hiss.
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

// The sea on the menu's shore: surf, noise whose roar and brightness swell as each wave
// breaks, two waves in the eight seconds, over the low wash that never stops.
Mono Ambient() {
  Noise n;
  Biquad surf, wash = Biquad::LowPass(160);
  return MakeLoop(8.0, 1.0, 0.6f, [&](float t) {
    // A wave builds for most of its 4 s, breaks, and runs back.
    const float phase = std::fmod(t, 4.0f) / 4.0f;
    // It builds from where the last one ran back to, so one runs on into the next.
    const float low = std::exp(-0.3f * 9);
    const float wave = phase < 0.7f ? low + (1 - low) * std::pow(phase / 0.7f, 2.0f) : std::exp(-(phase - 0.7f) * 9);
    surf.Set(false, 300 + 1700 * wave, 0.6f);
    const float white = n.Next();
    return (0.25f + 0.75f * wave) * surf(white) + 0.9f * wash(white);
  });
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
    // The last notes ring on into the start, as they would when the loop comes round.
    for (std::size_t k = 0; k < count; ++k) {
      const float t = static_cast<float>(k) / kSampleRate;
      float v = 0;
      if (t < eighth) {
        // Faded in and out over 2.5 ms, so no note starts or stops with a click.
        v += 0.22f * std::sin(kTau * arp * t) * std::exp(-t * 9) * std::min({1.0f, t * 400, (eighth - t) * 400});
      }
      if (beat) v += 0.30f * std::sin(kTau * bass * t) * std::exp(-t * 3) * std::min(1.0f, t * 200) *
                     std::max(0.0f, 1 - t / (2 * eighth));
      m.s[(first + k) % m.s.size()] += v;
    }
  }
  return m;
}

Mono Tone(const std::string& name) {
  // A stand-in tone need not be longer than two minutes, whatever the clip table says.
  Mono m(std::min(ClipLength(name), 120.0));
  // An FNV-1a hash gives each name a fixed note from 57 to 80, about 220 to 831 Hz; different
  // names can share one.
  std::uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  const float hz = MidiHz(57 + static_cast<int>(h % 24));
  for (std::size_t i = 0; i < m.s.size(); ++i) {
    const float t = m.t(i), left = static_cast<float>(m.s.size() - i) / kSampleRate;
    // Fades in over 20 ms and out over the last 50 ms.
    const float env = std::min({1.0f, t * 50, left * 20});
    m.s[i] = 0.3f * env * (std::sin(kTau * hz * t) + 0.3f * std::sin(kTau * 2 * hz * t));
  }
  return m;
}

std::vector<std::int16_t> ToStereo(const Mono& m) {
  std::vector<std::int16_t> out(m.s.size() * 2);
  for (std::size_t i = 0; i < m.s.size(); ++i) {
    // Clamping comes first because converting an out-of-range float to an integer is undefined;
    // full scale becomes 32000.
    const auto v = static_cast<std::int16_t>(std::clamp(m.s[i], -1.0f, 1.0f) * 32000.0f);
    out[2 * i] = out[2 * i + 1] = v;
  }
  return out;
}

}  // namespace

const std::vector<std::string>& DesignedClips() {
  static const std::vector<std::string> clips{"click",  "key",    "clank", "ambient", "music",       "engine_idle",
                                              "engine_load", "squeal", "impact", "step", "crane_motor", "room_tone"};
  return clips;
}

std::vector<std::int16_t> SynthesizeClip(const std::string& name) {
  if (name == "click") return ToStereo(Click());
  if (name == "key") return ToStereo(Key());
  if (name == "clank") return ToStereo(Clank());
  if (name == "ambient") return ToStereo(Ambient());
  if (name == "music") return ToStereo(Music());
  if (name == "engine_idle") return ToStereo(Engine(false));
  if (name == "engine_load") return ToStereo(Engine(true));
  if (name == "squeal") return ToStereo(Squeal());
  if (name == "impact") return ToStereo(Impact());
  if (name == "step") return ToStereo(Step());
  if (name == "crane_motor") return ToStereo(CraneMotor());
  if (name == "room_tone") return ToStereo(RoomTone());
  return ToStereo(Tone(name));
}

}  // namespace gy::desktop
