// VehicleController: the vehicle package's driveable car (the outdoor missions' truck).
//
// `canControl` is the package's switch for the driver's input: while it is on, the driver's
// throttle, brake and steering move the car; while it is off, the car brakes to a halt and
// ignores input. A hidden car keeps its place and is not simulated: it comes back where it
// was hidden, at rest.
//
// The car is a raycast vehicle of the physics world (physics_world.h): a dynamic chassis
// body carried by four suspended wheels, each a ray down from its hard point. Every physics
// step the controller turns the driver's input into engine force, brakes and a steering
// angle; the world then simulates the wheels with the chassis. In detail:
//   - throttle drives the rear wheels, eased off towards `topSpeed` (`reverseTopSpeed`
//     backwards); a throttle against the way the car rolls brakes it first, so one pedal
//     brakes and then reverses, as on a phone's brake/reverse button;
//   - the front wheels steer up to `maxSteerAngle` at a standstill, narrowing to
//     `highSpeedSteerAngle` at top speed, so a full lock at speed does not roll the car;
//   - no throttle and no brake coasts the car down to a stop (`coastBrake`);
//   - the chassis sweeps ahead of its motion (continuous collision) so no speed carries it
//     through a thin wall, and the wheels' low roll influence keeps it on its wheels in
//     turns.
// Righting a car that cannot drive on: `Reset` sets it down on its wheels, at rest, where
// nothing holds it. A car lying on its side or roof in the open goes back on its wheels where
// it lies, facing the way it faced. A car held where it is (standing on its wheels but wedged
// on an obstacle, perched on one, or nosed into a wall, or tipped over where there is no room
// to stand) is set down on the nearest clear stretch of `roads`, facing along the road the
// way nearer its own heading; a scene with no roads gets the nearest clear place around the
// car. Clear means the chassis, grown by a margin, meets no solid collider, and the ground
// lies within reach of every wheel. It is an operation, so an on-screen button binds it (the
// driving controls' "right the truck" button, key R on the desktop), and the car does it by
// itself once it has been stuck for a while:
//   - tipped over, or held up (fewer than three wheels on the ground, or the chassis sunk
//     into a solid collider), and slow, for `rightAfterSeconds`;
//   - a pedal held for `stuckAfterSeconds` without getting a metre away from where it was.
// A car driven slowly is never moved: it gets its metre, and it stands on its wheels.
//
// The object needs a Rigidbody and a solid collider for its chassis; OnCreate adds what is
// missing (a 1.4 t body, a 1.8 × 0.8 × 4.2 m box). `wheels` are the four wheel models (front
// left, front right, rear left, rear right), children of the car: where each stands when
// the car is created is where its wheel is hung, and every frame they follow the wheels'
// suspension, steering and spin. Unset models hang their wheels at the default places.
#pragma once

#include <array>
#include <string_view>

#include "platform/core/component.h"
#include "platform/base/list.h"
#include "platform/base/math.h"
#include "platform/base/ref.h"

namespace gy {

class Rigidbody;
class SceneObject;

class VehicleController final : public ComponentOf<VehicleController> {
 public:
  static constexpr std::string_view kClassName = "VehicleController";
  static void DeclareOperations(Operations<VehicleController>& ops) { ops.Add("Reset", &VehicleController::Reset); }

  static constexpr int kWheels = 4;
  enum WheelIndex { FrontLeft, FrontRight, RearLeft, RearRight };

  // The driver's input switch. On, as the package comes: a mission switches it off while the
  // driver is out of the car, and a hidden car is not simulated anyway.
  bool canControl = true;

  // The driver's input this frame: throttle −1..1 (negative reverses), steer −1..1 (right
  // positive), brake 0..1. Ignored while canControl is off. It holds until the next call, so
  // a source of input sends zeros when it lets go.
  void SetDriverInput(float throttle, float steer, float brake);

  // Sets the car down on its wheels where nothing holds it (see above). Does nothing while hidden.
  void Reset();

  // A strip of road a stuck car may be set down on: the middle of the strip on the ground,
  // its size across and along, and the yaw (degrees, clockwise seen from above) of its length.
  struct Road {
    Vector3 center{0};
    float width = 0;
    float length = 0;
    float yaw = 0;
  };
  // Scene-set: the roads of the map (empty: a stuck car is set down near where it is).
  List<Road> roads = List<Road>().Named("roads");

  // --- tuning ------------------------------------------------------------------------------
  float maxEngineForce = 7000;      // newtons at full throttle, shared by the driven wheels
  float reverseForceShare = 0.6f;   // of maxEngineForce when reversing
  float maxBrakeForce = 11000;      // newtons at full brake, shared by the four wheels
  float coastBrake = 0.08f;         // brake share applied when no pedal is pressed
  float topSpeed = 22;              // metres per second (about 80 km/h)
  float reverseTopSpeed = 7;
  float maxSteerAngle = 35;         // degrees, at a standstill
  float highSpeedSteerAngle = 8;    // degrees, at top speed
  float steerSpeed = 150;           // degrees per second the front wheels turn
  float wheelRadius = 0.45f;
  float suspensionRestLength = 0.3f;  // metres above the wheel's centre at rest
  float suspensionStiffness = 30;     // per unit of chassis mass: 4 wheels sink g / (4 × this)
  float suspensionCompression = 3.0f; // damping while compressing
  float suspensionRelaxation = 4.0f;  // damping while extending
  float maxSuspensionTravel = 0.25f;  // metres
  float frictionSlip = 2.2f;          // grip: the wheels slide beyond this
  float rollInfluence = 0.05f;        // 0: the side forces act at the centre of mass (no roll)
  float rightAfterSeconds = 2;        // tipped over or held up, and slow, this long: righted
  float stuckAfterSeconds = 8;        // a pedal held this long without a metre's progress: righted

  // Where each wheel's centre hangs at rest, in the car's local space; set at OnCreate from
  // the wheel models, or the defaults. Both lists have one entry per wheel: OnCreate says so
  // in the log and keeps the first four (or the defaults) when a scene set another count.
  List<Vector3> wheelCenters = DefaultWheelCenters();
  List<Ref<SceneObject>> wheels = List<Ref<SceneObject>>(std::vector<Ref<SceneObject>>(kWheels)).Named("wheels");
  static List<Vector3> DefaultWheelCenters() {
    return List<Vector3>({{-0.85f, 0.45f, 1.35f}, {0.85f, 0.45f, 1.35f}, {-0.85f, 0.45f, -1.3f}, {0.85f, 0.45f, -1.3f}})
        .Named("wheelCenters");
  }

  // --- what the car does ---------------------------------------------------------------------
  // Metres per second along the car's forward axis (negative when reversing).
  float forwardSpeed() const { return forwardSpeed_; }
  // The front wheels' steering angle now, in degrees (right positive).
  float steerAngle() const { return steerDegrees_; }
  // The steering limit at the given speed (m/s): maxSteerAngle narrowing to highSpeedSteerAngle.
  float SteerLimit(float speed) const;
  int groundedWheels() const;
  // Lying on its side or roof (its up axis more than 70° from the world's).
  bool tippedOver() const;
  // Held up where it stands: fewer than three wheels on the ground, or the chassis sunk into
  // a solid collider.
  bool heldUp() const;
  float throttleInput() const { return throttle_; }
  float steerInput() const { return steer_; }
  float brakeInput() const { return brake_; }

  struct WheelPose {
    Vector3 localPosition{0};  // the wheel's centre in the car's local space
    float steerDegrees = 0;
    float spinDegrees = 0;     // rolling forward turns it positive about the car's x axis
    bool grounded = false;
  };
  const WheelPose& wheelPose(int index) const;  // raises for an index outside 0..3

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPhysicsStep() override;
  void OnFrame() override;

  // --- between this component and the physics world's raycast vehicle ------------------------
  // The step's orders: newtons per wheel (engine along the wheel, brake against its roll)
  // and the front wheels' steering in radians.
  struct Drive {
    std::array<float, kWheels> engineForce{};
    std::array<float, kWheels> brakeForce{};
    float steerRadians = 0;
  };
  const Drive& drive() const { return drive_; }
  // What the step did to the wheels: suspension length and spin per wheel, in contact or not.
  struct WheelResult {
    float suspensionLength = 0;
    float spinRadians = 0;
    bool grounded = false;
  };
  void TakeWheelResults(const std::array<WheelResult, kWheels>& results);
  // The wheel's suspension top, in the car's local space (its centre raised by the rest length).
  Vector3 HardPoint(int index) const;

 private:
  Rigidbody& body() const;
  void FitWheelLists();
  void UpdateWheelModels();

  // A pose the righting may set the car down in: its origin on the ground and its yaw.
  struct SetDown {
    Vector3 position{0};
    float yaw = 0;
  };
  // The ground's height below `from` (the first solid collider not the car's own), if any
  // within `reach`.
  bool GroundBelow(Vector3 from, float reach, float& height) const;
  // Whether the car would stand clear at `at`: its grown chassis meets no solid collider and
  // every wheel reaches the ground. Finds the ground below `at`'s x and z from `fromHeight`.
  bool Fits(SetDown& at, float fromHeight) const;
  bool FindRoadPlace(float heading, SetDown& place) const;
  bool FindNearbyPlace(float heading, SetDown& place) const;
  void PutDown(const SetDown& place, const char* where);

  Ref<Rigidbody> body_;
  Vector3 chassisCenter_{0, 0.95f, 0};  // in local space: where the righting looks down from
  Vector3 chassisHalfSize_{0.9f, 0.4f, 2.1f};  // of the chassis box, for the righting's room
  std::array<Quaternion, kWheels> wheelRestRotations_{};
  std::array<WheelPose, kWheels> poses_{};
  Drive drive_;
  float throttle_ = 0, steer_ = 0, brake_ = 0;
  float forwardSpeed_ = 0;
  float steerDegrees_ = 0;
  float heldSeconds_ = 0;    // tipped over or held up, and slow, this long
  float pushedSeconds_ = 0;  // a pedal held this long since the car was last a metre away
  Vector3 progressFrom_{0};  // where the car was then
};

}  // namespace gy
