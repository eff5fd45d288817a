#include "app/autopilot/truck_driver.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "app/driver/automation_driver.h"
#include "app/driver/driver_commands.h"
#include "platform/core/engine.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/sdk/driving_controls.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"

namespace gy {
namespace {

SceneObject* Named(SceneObject& root, std::string_view name) {
  if (root.name() == name) return &root;
  for (SceneObject* child : root.children()) {
    if (SceneObject* found = Named(*child, name)) return found;
  }
  return nullptr;
}

SceneObject& Widget(DrivingControls& controls, std::string_view name) {
  SceneObject* o = Named(controls.object(), name);
  if (o == nullptr) throw DriverError(fmt::format("the driving controls '{}' have no '{}'", controls.object().Path(), name));
  return *o;
}

// One step of feathering: whole presses (−1, 0 or 1) that add up to `value` over the frames.
int Feather(float value, float& carry) {
  const float wanted = carry + std::clamp(value, -1.0f, 1.0f);
  const int out = wanted >= 0.5f ? 1 : (wanted <= -0.5f ? -1 : 0);
  carry = wanted - static_cast<float>(out);
  return out;
}

}  // namespace

DrivingControls* ShownDrivingControls(Engine& engine) {
  for (DrivingControls* c : engine.FindComponents<DrivingControls>()) {
    if (c->isActiveAndEnabled()) return c;
  }
  return nullptr;
}

float HeadingDegrees(const SceneObject& truck) {
  const Vector3 f = truck.transform().forward();
  const float h = glm::degrees(std::atan2(f.x, f.z));
  return h < 0 ? h + 360 : h;
}

TruckDriver::TruckDriver(const AutomationDriver& driver, Engine& engine, DrivingControls& controls)
    : driver_(driver), engine_(engine), controls_(controls) {
  if (controls.vehicle.get() == nullptr) {
    throw DriverError(fmt::format("the driving controls '{}' drive no truck", controls.object().Path()));
  }
  throttle_.button = &Widget(controls, DrivingControls::kThrottleButton);
  brake_.button = &Widget(controls, DrivingControls::kBrakeButton);
  left_.button = &Widget(controls, DrivingControls::kLeftButton);
  right_.button = &Widget(controls, DrivingControls::kRightButton);
  rightTheTruck_ = &Widget(controls, DrivingControls::kRightTheTruckButton);
}

TruckDriver::~TruckDriver() {
  // Fingers never stay on the screen after the hands are gone.
  try {
    Release();
  } catch (...) {
  }
}

VehicleController& TruckDriver::truck() const { return *controls_.vehicle; }

void TruckDriver::Set(Finger& finger, bool down) {
  if (finger.down == down) return;
  SceneObject* o = finger.button.get();
  if (down) {
    if (o == nullptr) return;
    PressableButton(driver_, engine_, *o).PointerDown();
  } else if (o != nullptr) {
    // A held button hears its release even when it was hidden or covered meanwhile.
    if (Button* b = o->GetComponent<Button>(); b != nullptr && b->held()) b->PointerUp();
  }
  finger.down = down;
}

void TruckDriver::Hold(float throttle, float steer) {
  const int pedal = Feather(throttle, pedalCarry_);
  // Lift before pressing, so the two pedals are never held together.
  if (pedal <= 0) Set(throttle_, false);
  if (pedal >= 0) Set(brake_, false);
  if (pedal > 0) Set(throttle_, true);
  if (pedal < 0) Set(brake_, true);
  Steer(steer);
}

void TruckDriver::Steer(float steer) {
  steer = std::clamp(steer, -1.0f, 1.0f);
  switch (controls_.scheme()) {
    case MobileController::TouchScreen: {
      // The buttons turn the front wheels at their own pace: a player holds one until the
      // wheels stand as far over as wanted, lets go, and taps again as they come back.
      const VehicleController& car = truck();
      const float wanted = steer * car.SteerLimit(std::abs(car.forwardSpeed()));
      const float angle = car.steerAngle();
      const float band = car.steerSpeed * engine_.clock().frameSeconds / 2;
      int side = angle < wanted - band ? 1 : (angle > wanted + band ? -1 : 0);
      if (std::abs(steer) >= 1) side = steer > 0 ? 1 : -1;  // full lock: the button stays down
      if (side <= 0) Set(right_, false);
      if (side >= 0) Set(left_, false);
      if (side > 0) Set(right_, true);
      if (side < 0) Set(left_, true);
      return;
    }
    case MobileController::Gyro: {
      // The tilt that the panel reads as `steer`: past the dead zone, full lock at its limit.
      const float dead = controls_.tiltDeadZone, full = controls_.tiltForFullLock;
      const float x = steer == 0 ? 0 : std::copysign(dead + std::abs(steer) * (full - dead) + 1e-4f, steer);
      const float sx = std::clamp(x, -1.0f, 1.0f);
      engine_.input().SetAcceleration({sx, 0, -std::sqrt(1 - sx * sx)});
      tilted_ = true;
      return;
    }
    case MobileController::SteeringWheel: {
      Slider* wheel = controls_.wheel.get();
      if (wheel == nullptr) throw DriverError("the driving controls have no steering wheel");
      if (!wheel->object().activeInHierarchy()) throw DriverError(fmt::format("'{}' is not active", wheel->object().Path()));
      if (std::string cover = driver_.ScreenCover(); !cover.empty()) {
        throw DriverError(fmt::format("'{}' is covered by {}", wheel->object().Path(), cover));
      }
      wheel->held = true;
      wheel->SetValue(0.5f + steer / 2);
      wheelHeld_ = true;
      return;
    }
  }
}

void TruckDriver::Release() {
  for (Finger* f : {&throttle_, &brake_, &left_, &right_}) Set(*f, false);
  pedalCarry_ = steerCarry_ = 0;
  if (tilted_) engine_.input().SetAcceleration({0, 0, -1});
  tilted_ = false;
  if (wheelHeld_) {
    if (Slider* wheel = controls_.wheel.get()) wheel->held = false;
  }
  wheelHeld_ = false;
}

void TruckDriver::RightTheTruck() {
  SceneObject* o = rightTheTruck_.get();
  if (o == nullptr) return;
  Button& b = PressableButton(driver_, engine_, *o);
  b.PointerDown();
  b.PointerUp();
}

}  // namespace gy
