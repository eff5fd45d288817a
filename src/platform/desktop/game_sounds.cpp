#include "platform/desktop/game_sounds.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/ui/button.h"

namespace gy::desktop {

namespace {

constexpr double kStopAfterSilence = 0.25;  // seconds: the glide down is long done by then

template <typename T>
T* FirstActive(Engine& engine) {
  for (T* t : engine.FindComponents<T>()) {
    if (t->isActiveAndEnabled()) return t;
  }
  return nullptr;
}

// Moves `value` towards `target` by at most `rate` per second.
float Approach(float value, float target, float rate, float dt) {
  const float step = rate * dt;
  return value + std::clamp(target - value, -step, step);
}

}  // namespace

void GameSounds::Loop::Drive(SoundMixer& mixer, const SoundMixer::Clip& clip, float newGain, float newRate,
                             double now) {
  gain = newGain;
  rate = newRate;
  if (gain <= 0.0005f) {
    gain = 0;
    if (id == 0) return;
    if (silentSince < 0) silentSince = now;
    if (now - silentSince > kStopAfterSilence) {
      mixer.Stop(id);
      id = 0;
      silentSince = -1;
      return;
    }
    mixer.Set(id, 0, rate);
    return;
  }
  silentSince = -1;
  // Started silent, the voice glides up to its gain over the first buffer.
  if (!mixer.Sounding(id)) id = mixer.Start(clip, 0, rate, true);
  mixer.Set(id, gain, rate);
}

void GameSounds::Update(Engine& engine, SoundMixer& mixer, const ClipSource& clips, float masterGain, float rateScale) {
  const double now = engine.clock().realSeconds;
  Truck(engine, mixer, clips, masterGain, rateScale, now);
  Steps(engine, mixer, clips, masterGain, rateScale);
  Crane(engine, mixer, clips, masterGain, rateScale, now);
}

void GameSounds::Truck(Engine& engine, SoundMixer& mixer, const ClipSource& clips, float master, float rateScale,
                       double now) {
  VehicleController* car = FirstActive<VehicleController>(engine);
  if (car != car_.get()) {
    car_ = car;
    haveVelocity_ = false;
  }
  Rigidbody* body = car != nullptr ? car->object().GetComponent<Rigidbody>() : nullptr;
  if (car == nullptr || body == nullptr || engine.clock().timeScale <= 0) {
    for (Loop* l : {&idle_, &loadLoop_, &squeal_}) l->Fade(mixer, now);
    if (car == nullptr) engineRate_ = load_ = 0;
    return;
  }
  const float dt = engine.clock().frameSeconds;
  const float speed = std::min(std::abs(car->forwardSpeed()) / std::max(1.0f, car->topSpeed), 1.2f);
  const float throttle = car->canControl ? std::min(1.0f, std::abs(car->throttleInput())) : 0.0f;
  // The pedal's load eases in and out over a sixth of a second; a still game holds it.
  load_ = Approach(load_, throttle, 6, dt);
  // The revs: idle at 0.8 of the clip's firing, rising with the road speed to 2.5 at the top;
  // near a standstill the throttle alone revs it a little.
  engineRate_ = 0.8f + 1.7f * speed + 0.35f * load_ * std::max(0.0f, 1 - 2 * speed);
  idle_.Drive(mixer, clips("engine_idle"), master * 0.55f * (1 - 0.6f * load_), engineRate_ * rateScale, now);
  loadLoop_.Drive(mixer, clips("engine_load"), master * (0.12f + 0.5f * load_), engineRate_ * rateScale, now);

  // Sliding and knocks are read over the physics steps since the last frame heard: a frame
  // may run none (the wheels have not turned) or several.
  const long long physicsSteps = engine.clock().physicsSteps;
  const double physicsNow = engine.clock().physicsSeconds;
  const bool stepped = haveVelocity_ && physicsSteps != lastPhysicsSteps_;
  const auto stepSeconds = static_cast<float>(physicsNow - lastPhysicsSeconds_);
  const Vector3 v = body->velocity;
  const float rear = car->wheelPose(VehicleController::RearLeft).spinDegrees;
  if (stepped && stepSeconds > 0 && stepSeconds < 0.2f) {
    // The tyres at the end of their grip: the chassis sliding sideways, a turn pulling harder
    // than half a g, braking harder than about that, or the driven wheels' rim outrunning
    // the road. Each counts from nothing at its threshold to a full squeal.
    const float forward = car->forwardSpeed();
    const float sideways = std::abs(glm::dot(v, car->transform().right()));
    const float turning = std::abs(forward * body->angularVelocity.y);
    const float braking = (std::abs(lastForward_) - std::abs(forward)) / stepSeconds;
    const float rim = glm::radians(std::remainder(rear - lastRearSpin_, 360.0f)) / stepSeconds * car->wheelRadius;
    const float spin = std::abs(rim - forward);
    const float grounded = static_cast<float>(car->groundedWheels()) / VehicleController::kWheels;
    const float slide = std::max({(sideways - 1) / 4, (turning - 5) / 6, (braking - 5.5f) / 4, (spin - 2.5f) / 5});
    slide_ = std::clamp(slide, 0.0f, 1.0f) * grounded;

    // A knock: what the velocity did over the steps that gravity did not.
    const Vector3 kick = v - lastVelocity_ - engine.physics().gravity * stepSeconds;
    const float force = glm::length(kick);
    if (force > kKnock && now - lastKnock_ > 0.12) {
      const float hard = std::clamp((force - kKnock) / 10, 0.0f, 1.0f);
      // A harder knock is louder and deeper: more of the body rings.
      mixer.Start(clips("impact"), master * (0.6f + hard), (1.15f - 0.3f * hard) * rateScale, false);
      lastKnock_ = now;
      lastKnockForce_ = force;
      ++knocks_;
    }
  }
  if (!haveVelocity_ || stepped) {
    lastVelocity_ = v;
    lastRearSpin_ = rear;
    lastForward_ = car->forwardSpeed();
    lastPhysicsSteps_ = physicsSteps;
    lastPhysicsSeconds_ = physicsNow;
    haveVelocity_ = true;
  }
  squeal_.Drive(mixer, clips("squeal"), master * 0.45f * slide_, (0.9f + 0.2f * std::min(speed, 1.0f)) * rateScale, now);
}

void GameSounds::Steps(Engine& engine, SoundMixer& mixer, const ClipSource& clips, float master, float rateScale) {
  CharacterController* walker = FirstActive<CharacterController>(engine);
  if (walker != walker_.get()) {
    walker_ = walker;
    stride_ = 0;
  }
  if (walker == nullptr) return;
  const float dt = engine.clock().frameSeconds;
  const float speed = glm::length(walker->velocity());
  if (speed < 0.3f) {
    // Standing: the first step of the next walk comes soon after it starts.
    stride_ = 0.45f;
    return;
  }
  // Longer strides the faster the walk: about two steps a second at a stroll.
  const float strideLength = 0.55f + 0.12f * speed;
  stride_ += speed * dt;
  if (stride_ < strideLength) return;
  stride_ -= strideLength;
  ++steps_;
  // Left and right feet land a little differently.
  const float foot = steps_ % 2 == 0 ? 0.94f : 1.06f;
  mixer.Start(clips("step"), master * std::clamp(0.3f + 0.2f * speed, 0.3f, 0.8f), foot * rateScale, false);
}

void GameSounds::Crane(Engine& engine, SoundMixer& mixer, const ClipSource& clips, float master, float rateScale,
                       double now) {
  bool running = false;
  for (Button* b : engine.FindComponents<Button>()) {
    if (!b->held() || !b->isActiveAndEnabled()) continue;
    for (const UIAction& a : b->onPointerDown) {
      const Component* target = a.target.get();
      if (target != nullptr && target->className() == kCraneArmClass) running = true;
    }
  }
  if (engine.clock().timeScale <= 0) running = false;
  const float dt = engine.clock().unscaledFrameSeconds;
  motorSpin_ = Approach(motorSpin_, running ? 1.0f : 0.0f, running ? 3.0f : 5.0f, dt);
  motor_.Drive(mixer, clips("crane_motor"), master * 0.4f * motorSpin_, (0.7f + 0.3f * motorSpin_) * rateScale, now);
}

}  // namespace gy::desktop
