// TruckDriver: a player's fingers on the vehicle package's on-screen driving controls, for the
// driver's `drive` and the outdoor autopilot. It never calls the truck's controller: it holds
// the panel's widgets as a player would, and the panel feeds the truck.
//
//   TruckDriver hands(driver, engine, *ShownDrivingControls(engine));
//   hands.Hold(0.6f, -0.25f);   // before each frame: throttle, steer (right positive)
//   hands.Release();            // every finger lifted
//
// A finger is on or off, so a pedal between the stops is held as a player feathers it: down
// for that share of the frames, spread evenly (each frame's error carried to the next). The
// pedals are the throttle and the brake/reverse hold buttons. The steering is the scheme's own
// widget, the only one shown: the phone tilted sideways (tilt; the device's accelerometer, as
// the panel reads it), the wheel held turned (steering wheel), or the left and right hold
// buttons (touch), held while the front wheels turn toward that share of their lock and let
// go once they stand there, as a player watches them. A finger goes down only on a button a finger could press now (the driver's
// own check, driver_commands.h): a covered or hidden one raises DriverError.
#pragma once

#include "platform/base/math.h"
#include "platform/base/ref.h"

namespace gy {

class AutomationDriver;
class DrivingControls;
class Engine;
class SceneObject;
class VehicleController;

// The driving controls shown on screen, or nullptr.
DrivingControls* ShownDrivingControls(Engine& engine);

// Where the truck faces on the map: degrees clockwise from north (+z), 0 up to 360.
float HeadingDegrees(const SceneObject& truck);

class TruckDriver {
 public:
  // Raises DriverError when the controls drive no truck or lack a widget.
  TruckDriver(const AutomationDriver& driver, Engine& engine, DrivingControls& controls);
  ~TruckDriver();
  TruckDriver(const TruckDriver&) = delete;
  TruckDriver& operator=(const TruckDriver&) = delete;

  // Holds throttle −1..1 (negative: the brake/reverse pedal) and steer −1..1 for one frame.
  void Hold(float throttle, float steer);
  // Lifts every finger and lays the phone flat.
  void Release();
  // Presses the panel's "right the truck" button.
  void RightTheTruck();

  VehicleController& truck() const;
  DrivingControls& controls() const { return controls_; }

 private:
  struct Finger {
    Ref<SceneObject> button;
    bool down = false;
  };
  void Set(Finger& finger, bool down);
  void Steer(float steer);

  const AutomationDriver& driver_;
  Engine& engine_;
  DrivingControls& controls_;
  Finger throttle_, brake_, left_, right_;
  Ref<SceneObject> rightTheTruck_;
  float pedalCarry_ = 0;
  float steerCarry_ = 0;
  bool tilted_ = false;
  bool wheelHeld_ = false;
};

}  // namespace gy
