// ClipSynth: the game's sounds, made in code at start-up so no sound files ship. "click" is
// a short bright tick, "key" a typewriter key, "clank" a part seating on steel (a struck
// bar's partials over a scrape and a thud), "ambient" a low garage hum and "music" a
// 16-second chord loop; both loops are built from whole cycles so they repeat without a
// seam. Any other clip name gets a soft tone of the length the clip table gives it, pitched
// by its name, so a new sound is audible before it is designed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gy::desktop {

constexpr int kSampleRate = 44100;

// Interleaved 16-bit stereo samples.
std::vector<std::int16_t> SynthesizeClip(const std::string& name);
// The same sound played at `pitch` times the speed (shorter and higher above 1).
std::vector<std::int16_t> Repitch(const std::vector<std::int16_t>& stereo, float pitch);

}  // namespace gy::desktop
