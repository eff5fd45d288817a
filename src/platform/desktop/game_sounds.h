// GameSounds: the sounds of what the player does, read every frame from the controllers
// that do it, so no game code calls for them.
//
//   - the truck (the first active VehicleController): its engine, two looping voices of the
//     same firing (closed and open, "engine_idle" and "engine_load") whose rate follows the
//     revs (speed, and throttle near a standstill) and whose blend follows the throttle, so
//     the sound brightens as the pedal goes down; its tyres' squeal ("squeal", looped) as
//     the tyres reach the end of their grip (sliding, a hard turn or a hard stop, wheelspin);
//     an impact ("impact") for every knock the chassis takes, as loud as the change of
//     velocity that gravity did not give it;
//   - the walking character (the first active CharacterController): a step ("step") every
//     stride, strides timed by how fast it really moves;
//   - the crane: its motor ("crane_motor", looped) while a hold button of the crane's arm is
//     held, spinning up over a third of a second.
// While the game's time stands (the pause panel) these sounds are silent. Every looping voice
// glides to silence and is stopped a moment later, so nothing clicks.
// The player passes in the master gain, with the global volume in it.
#pragma once

#include <functional>
#include <string>

#include "platform/base/math.h"
#include "platform/base/ref.h"
#include "platform/desktop/sound_mixer.h"

namespace gy {
class CharacterController;
class Engine;
class VehicleController;
}  // namespace gy

namespace gy::desktop {

class GameSounds {
 public:
  using ClipSource = std::function<SoundMixer::Clip(const std::string&)>;

  // The class whose operations the crane's hold buttons run: a held button bound to one of
  // its operations is the motor running. Named, not included: the client reads the game's
  // buttons without depending on the game.
  static constexpr std::string_view kCraneArmClass = "BotScript";
  // A change of the chassis's velocity above this in one frame (m/s), beyond gravity's, is a knock.
  static constexpr float kKnock = 2.5f;

  void Update(Engine& engine, SoundMixer& mixer, const ClipSource& clips, float masterGain, float rateScale);

  // For tests: the engine's rate (1 is the clip's own firing, 40 Hz) and the throttle's load
  // (0..1); how hard the tyres squeal (0..1); the motor's gain as the mixer has it (0 while
  // silent); steps and knocks played so far.
  float engineRate() const { return engineRate_; }
  float engineLoad() const { return load_; }
  float squeal() const { return slide_; }
  float motorGain() const { return motor_.gain; }
  int steps() const { return steps_; }
  int knocks() const { return knocks_; }
  float lastKnockForce() const { return lastKnockForce_; }  // m/s beyond gravity

 private:
  // A looping voice that is started silent when it is first wanted and stopped once it has
  // been silent a while.
  struct Loop {
    SoundMixer::VoiceId id = 0;
    float gain = 0, rate = 1;
    double silentSince = -1;
    void Drive(SoundMixer& mixer, const SoundMixer::Clip& clip, float gain, float rate, double now);
    // Glides to silence at the rate it has.
    void Fade(SoundMixer& mixer, double now) { Drive(mixer, nullptr, 0, rate, now); }
  };

  void Truck(Engine& engine, SoundMixer& mixer, const ClipSource& clips, float master, float rateScale, double now);
  void Steps(Engine& engine, SoundMixer& mixer, const ClipSource& clips, float master, float rateScale);
  void Crane(Engine& engine, SoundMixer& mixer, const ClipSource& clips, float master, float rateScale, double now);

  Ref<VehicleController> car_;
  Loop idle_, loadLoop_, squeal_, motor_;
  float engineRate_ = 0, load_ = 0, motorSpin_ = 0;
  Vector3 lastVelocity_{0};
  bool haveVelocity_ = false;
  float lastRearSpin_ = 0, lastForward_ = 0;
  long long lastPhysicsSteps_ = 0;
  double lastPhysicsSeconds_ = 0;
  float slide_ = 0;  // 0..1, as the last physics steps left it
  double lastKnock_ = -1;
  int knocks_ = 0;
  float lastKnockForce_ = 0;

  Ref<CharacterController> walker_;
  float stride_ = 0;  // metres walked since the last step
  int steps_ = 0;
};

}  // namespace gy::desktop
