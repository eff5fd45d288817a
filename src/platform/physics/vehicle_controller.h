// VehicleController: the vehicle package's driveable car (the outdoor missions' truck).
//
// `canControl` is the package's switch for the driver's input: while it is on, the driver's
// throttle, brake and steering move the car; while it is off, the car brakes to a halt and
// ignores input. A hidden car keeps its place and is not simulated.
//
// The implementation (a raycast vehicle of the physics world: suspension, engine force,
// brake, steering and a top speed) lives in this room; game code sees only this seam.
#pragma once

#include <string_view>

#include "platform/core/component.h"

namespace gy {

class VehicleController final : public ComponentOf<VehicleController> {
 public:
  static constexpr std::string_view kClassName = "VehicleController";

  // The driver's input switch; off until the mission hands the car to the player.
  bool canControl = false;

  // The driver's input this frame: throttle −1..1 (negative reverses), steer −1..1 (right
  // positive), brake 0..1. Ignored while canControl is off.
  void SetDriverInput(float throttle, float steer, float brake);
};

}  // namespace gy
