#include "platform/physics/raycast_vehicle.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/physics/physics_shape.h"

namespace gy {

// The nearest object along a wheel's ray that the filter accepts.
struct RaycastVehicle::Raycaster final : btVehicleRaycaster {
  Raycaster(btDynamicsWorld& world, GroundFilter filter) : world(world), filter(std::move(filter)) {}

  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    struct Nearest final : btCollisionWorld::ClosestRayResultCallback {
      Nearest(const btVector3& a, const btVector3& b, const GroundFilter& f) : ClosestRayResultCallback(a, b), filter(f) {
        // The default ray test against a convex shape misses the surface by centimetres on a
        // large box (a ground plane): the wheels would chatter.
        m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
      }
      bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
      }
      const GroundFilter& filter;
    } ray(from, to, filter);
    world.rayTest(from, to, ray);
    if (!ray.hasHit()) return nullptr;
    // Every object of the world is a btRigidBody (colliders are bodies of mass 0).
    auto* ground = const_cast<btRigidBody*>(btRigidBody::upcast(ray.m_collisionObject));
    if (ground == nullptr) return nullptr;
    result.m_hitPointInWorld = ray.m_hitPointWorld;
    result.m_hitNormalInWorld = ray.m_hitNormalWorld.length2() > 0 ? ray.m_hitNormalWorld.normalized() : btVector3(0, 1, 0);
    result.m_distFraction = ray.m_closestHitFraction;
    return ground;
  }

  btDynamicsWorld& world;
  GroundFilter filter;
};

RaycastVehicle::RaycastVehicle(btDynamicsWorld& world, btRigidBody& chassis, const btVector3& centerOfMass,
                               const VehicleController& car, GroundFilter filter)
    : world_(world), chassis_(chassis), raycaster_(std::make_unique<Raycaster>(world, std::move(filter))) {
  vehicle_ = std::make_unique<btRaycastVehicle>(tuning_, &chassis_, raycaster_.get());
  vehicle_->setCoordinateSystem(0, 1, 2);  // x right, y up, z forward, as the engine's axes
  for (int i = 0; i < VehicleController::kWheels; ++i) {
    const bool front = i == VehicleController::FrontLeft || i == VehicleController::FrontRight;
    vehicle_->addWheel(ToBt(car.HardPoint(i)) - centerOfMass, btVector3(0, -1, 0), btVector3(-1, 0, 0),
                       car.suspensionRestLength, car.wheelRadius, tuning_, front);
  }
  Apply(car, 0);
  world_.addAction(vehicle_.get());
}

RaycastVehicle::~RaycastVehicle() { world_.removeAction(vehicle_.get()); }

int RaycastVehicle::SubstepsFor(float dt, int most) const {
  const btVector3 v = chassis_.getLinearVelocity();
  const btScalar travel = v.length() * dt;
  if (!(travel > 0)) return 1;
  // The chassis' depth along its motion: a box of the chassis' local bounds, seen from there.
  btVector3 lo, hi;
  chassis_.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
  const btVector3 half = (hi - lo) * 0.5f;
  const btVector3 d = chassis_.getWorldTransform().getBasis().transpose() * (v / v.length());
  const btScalar depth = 2 * (std::abs(d.x()) * half.x() + std::abs(d.y()) * half.y() + std::abs(d.z()) * half.z());
  // A contact pushes the body back out the way it came while it is less than half its depth
  // into a wall; beyond that it would push it on through.
  const btScalar safe = std::max<btScalar>(0.4f * depth, 0.05f);
  return std::clamp(static_cast<int>(std::ceil(travel / safe)), 1, most);
}

void RaycastVehicle::Apply(const VehicleController& car, float dt) {
  const VehicleController::Drive& d = car.drive();
  for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
    btWheelInfo& w = vehicle_->getWheelInfo(i);
    const auto k = static_cast<std::size_t>(i);
    w.m_wheelsRadius = car.wheelRadius;
    w.m_suspensionRestLength1 = car.suspensionRestLength;
    w.m_suspensionStiffness = car.suspensionStiffness;
    w.m_wheelsDampingCompression = car.suspensionCompression;
    w.m_wheelsDampingRelaxation = car.suspensionRelaxation;
    w.m_maxSuspensionTravelCm = car.maxSuspensionTravel * 100;
    w.m_frictionSlip = car.frictionSlip;
    w.m_rollInfluence = car.rollInfluence;
    // The library's suspension force is capped per wheel: enough for the whole car on one.
    w.m_maxSuspensionForce = 4 * 9.81f / std::max<btScalar>(chassis_.getInvMass(), 1e-6f);
    w.m_engineForce = d.engineForce[k];
    // The library's brake is the impulse a wheel may spend per step against its roll.
    w.m_brake = d.brakeForce[k] * dt;
    vehicle_->setSteeringValue(w.m_bIsFrontWheel ? d.steerRadians : 0, i);
    // The library only ever adds to the spin: kept in one turn, it keeps its precision.
    w.m_rotation = std::fmod(w.m_rotation, SIMD_2_PI);
  }
}

std::array<VehicleController::WheelResult, VehicleController::kWheels> RaycastVehicle::Results() const {
  std::array<VehicleController::WheelResult, VehicleController::kWheels> out{};
  for (int i = 0; i < vehicle_->getNumWheels() && i < VehicleController::kWheels; ++i) {
    const btWheelInfo& w = vehicle_->getWheelInfo(i);
    auto& r = out[static_cast<std::size_t>(i)];
    r.suspensionLength = w.m_raycastInfo.m_suspensionLength;
    r.spinRadians = w.m_rotation;
    r.grounded = w.m_raycastInfo.m_isInContact;
  }
  return out;
}

}  // namespace gy
