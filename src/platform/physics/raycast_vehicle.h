// RaycastVehicle: the library's raycast vehicle behind a VehicleController. Internal to the
// physics room: PhysicsWorld builds one around a car's chassis body once that body is in the
// simulation, drops it before the body goes (hidden, rebuilt or destroyed), hands it the
// controller's orders before each step and the wheels' results back after it.
//
// The wheels' rays meet what the world's filter lets through (solid colliders and other
// bodies: never a trigger zone, nor the car itself), so driving through a zone does not lift
// the wheels off the road.
//
// The library's continuous collision does not handle a compound chassis, so a fast car is
// kept from passing through a thin wall by substeps instead: SubstepsFor tells how many
// pieces a step must be cut into so that no piece carries the chassis more than 40% of its
// own depth along its motion, the most a contact can still push back the way it came.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include "platform/physics/vehicle_controller.h"

namespace gy {

class RaycastVehicle {
 public:
  // Whether a wheel's ray may stand on this object.
  using GroundFilter = std::function<bool(const btCollisionObject&)>;

  // `centerOfMass`: where the chassis body's frame sits in the car object's frame.
  RaycastVehicle(btDynamicsWorld& world, btRigidBody& chassis, const btVector3& centerOfMass,
                 const VehicleController& car, GroundFilter filter);
  ~RaycastVehicle();
  RaycastVehicle(const RaycastVehicle&) = delete;
  RaycastVehicle& operator=(const RaycastVehicle&) = delete;

  const btRigidBody* chassis() const { return &chassis_; }
  // The controller's tuning and orders for the coming step of `dt` seconds.
  void Apply(const VehicleController& car, float dt);
  std::array<VehicleController::WheelResult, VehicleController::kWheels> Results() const;
  // Substeps a step of `dt` needs at the chassis' present velocity, 1 to `most`.
  int SubstepsFor(float dt, int most) const;

 private:
  struct Raycaster;
  btDynamicsWorld& world_;
  btRigidBody& chassis_;
  std::unique_ptr<Raycaster> raycaster_;
  btRaycastVehicle::btVehicleTuning tuning_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
};

}  // namespace gy
