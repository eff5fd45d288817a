// ClipSynth: the game's sounds, made in code as the game starts (about 40 ms in all, the
// same samples on every run) so no sound files ship and the browser downloads none. "click" is a
// button's tick, "key" a typewriter key, "clank" a part seating on steel (a struck bar's
// partials over a scrape and a thud), "ambient" the sea's surf and "music" a 16-second chord
// loop. The game's own: "engine_idle" and "engine_load" the truck's engine at 40 firings a
// second, closed and open; "squeal" sliding tyres; "impact" the truck's body knocked; "step"
// a boot on concrete; "crane_motor" the crane's electric motor; "room_tone" the garage's
// air. The loops ("ambient", "music", the engine's, "squeal", "crane_motor", "room_tone")
// repeat without a seam: whole cycles, with their noise faded across the join. Any other
// clip name gets a soft tone of the length the clip table gives it, pitched by its name, so
// a new sound is audible before it is designed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gy::desktop {

constexpr int kSampleRate = 44100;

// Interleaved 16-bit stereo samples.
std::vector<std::int16_t> SynthesizeClip(const std::string& name);
// The clips designed above, by name (every other name is a stand-in tone).
const std::vector<std::string>& DesignedClips();

}  // namespace gy::desktop
