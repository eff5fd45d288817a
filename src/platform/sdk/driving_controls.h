// DrivingControls: the vehicle package's on-screen driving controls (the panel the outdoor
// HUD knows as `rcccanfor`). While it is shown it feeds its car's SetDriverInput every frame
// from whatever the player uses:
//   - the pedals of every scheme: the throttle and brake/reverse hold buttons (the car
//     brakes first and then reverses, see vehicle_controller.h), and the "right the truck"
//     button, which sets a tipped-over car back on its wheels;
//   - the steering of the scheme chosen in the menu (VehicleControls), the only steering
//     widgets shown:
//       TouchScreen    the left and right hold buttons;
//       Gyro           the device's sideways tilt (Input::acceleration().x): `tiltForFullLock`
//                      g steers fully, inside `tiltDeadZone` goes straight; on the desktop
//                      the mouse's horizontal position stands in for the tilt;
//       SteeringWheel  a wheel the player drags sideways (a Slider, 0.5 straight ahead),
//                      turning back to the middle by itself once let go;
//   - the keyboard in every scheme: W / up arrow throttle, S / down arrow brake and reverse,
//     A D / left right arrows steer, space brakes; on the desktop key R holds the "right
//     the truck" button;
//   - a gamepad in every scheme: the right trigger is the throttle and the left one the
//     brake and reverse, each as far as it is pulled; the left stick steers. While shown the
//     panel claims the arrow keys from the focus ring (Input::ClaimArrows).
// The scheme is read each time the panel is shown, so the menu's choice holds for the next
// drive. Hidden (paused, or the player got out), it lets go of everything: the car is sent
// zeros, the wheel comes straight.
//
// Build makes the whole panel with its widgets under a canvas object and wires it; a scene
// that lays out its own widgets sets the references below instead.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/base/ref.h"
#include "platform/sdk/vehicle_controls.h"

namespace gy {

class Button;
class SceneObject;
class Slider;
class VehicleController;

class DrivingControls final : public ComponentOf<DrivingControls> {
 public:
  static constexpr std::string_view kClassName = "DrivingControls";
  static void DeclareOperations(Operations<DrivingControls>& ops) {
    ops.Add("ThrottleDown", &DrivingControls::ThrottleDown);
    ops.Add("ThrottleUp", &DrivingControls::ThrottleUp);
    ops.Add("BrakeDown", &DrivingControls::BrakeDown);
    ops.Add("BrakeUp", &DrivingControls::BrakeUp);
    ops.Add("LeftDown", &DrivingControls::LeftDown);
    ops.Add("LeftUp", &DrivingControls::LeftUp);
    ops.Add("RightDown", &DrivingControls::RightDown);
    ops.Add("RightUp", &DrivingControls::RightUp);
    ops.Add("RightTheTruck", &DrivingControls::RightTheTruck);
  }

  // The names of the widgets Build makes (key R, or a pad's Y, presses kRightTheTruckButton
  // where its canvas has ButtonKeys).
  static constexpr std::string_view kThrottleButton = "ThrottleBtn";
  static constexpr std::string_view kBrakeButton = "BrakeBtn";
  static constexpr std::string_view kLeftButton = "LeftBtn";
  static constexpr std::string_view kRightButton = "RightBtn";
  static constexpr std::string_view kRightTheTruckButton = "RightTheTruckBtn";
  static constexpr std::string_view kWheel = "SteeringWheel";

  Ref<VehicleController> vehicle;
  // Each scheme's steering widgets, shown only for that scheme.
  Ref<SceneObject> touchSteering;
  Ref<SceneObject> tiltSteering;
  Ref<SceneObject> wheelSteering;
  Ref<Slider> wheel;

  float tiltForFullLock = 0.5f;  // g of sideways tilt
  float tiltDeadZone = 0.05f;
  float wheelReturnSpeed = 2;    // of the wheel's travel per second, once let go

  // Makes the panel "DrivingControls" under `canvas` (an object of a Canvas) for `car`.
  static DrivingControls& Build(SceneObject& canvas, VehicleController& car);

  // The scheme whose steering is shown, as read when the panel was last shown.
  MobileController scheme() const { return scheme_; }
  // This frame's input, as sent to the car.
  float throttle() const { return throttle_; }
  float steer() const { return steer_; }
  float brake() const { return brake_; }

  void ThrottleDown() { throttleHeld_ = true; }
  void ThrottleUp() { throttleHeld_ = false; }
  void BrakeDown() { brakeHeld_ = true; }
  void BrakeUp() { brakeHeld_ = false; }
  void LeftDown() { leftHeld_ = true; }
  void LeftUp() { leftHeld_ = false; }
  void RightDown() { rightHeld_ = true; }
  void RightUp() { rightHeld_ = false; }
  // Sets a tipped-over car back on its wheels (VehicleController::Reset).
  void RightTheTruck();

  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

 private:
  void ShowScheme();
  float SchemeSteer();
  void ShowWheel();

  MobileController scheme_ = VehicleControls::kDefault;
  bool throttleHeld_ = false, brakeHeld_ = false, leftHeld_ = false, rightHeld_ = false;
  float throttle_ = 0, steer_ = 0, brake_ = 0;
};

}  // namespace gy
