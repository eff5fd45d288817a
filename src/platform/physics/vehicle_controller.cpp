#include "platform/physics/vehicle_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/list.h"
#include "platform/core/scene_object.h"
#include "platform/physics/physics.h"

namespace gy {
namespace {

// Rolling against the pedal faster than this brakes instead of driving.
constexpr float kPedalReverses = 0.8f;
// The last metres per second below a top speed over which the engine eases off.
constexpr float kEaseOff = 2.0f;
// Tipped over: the car's up axis more than 70° from the world's.
const float kTippedCos = std::cos(glm::radians(70.0f));
// Slower than this counts as lying still for the self-righting.
constexpr float kStillSpeed = 1.5f;
// The righted car's wheels are set this far above the ground it was lying on.
constexpr float kRightingLift = 0.2f;

float Clamp(float v, float lo, float hi) { return std::isfinite(v) ? std::clamp(v, lo, hi) : 0.0f; }

float Ease(float margin) { return std::clamp(margin / kEaseOff, 0.0f, 1.0f); }

}  // namespace

void VehicleController::SetDriverInput(float throttle, float steer, float brake) {
  if (!canControl) return;
  throttle_ = Clamp(throttle, -1, 1);
  steer_ = Clamp(steer, -1, 1);
  brake_ = Clamp(brake, 0, 1);
}

float VehicleController::SteerLimit(float speed) const {
  const float t = topSpeed > 0 ? std::clamp(std::abs(speed) / topSpeed, 0.0f, 1.0f) : 0.0f;
  return maxSteerAngle + (highSpeedSteerAngle - maxSteerAngle) * t;
}

int VehicleController::groundedWheels() const {
  return static_cast<int>(std::count_if(poses_.begin(), poses_.end(), [](const WheelPose& p) { return p.grounded; }));
}

bool VehicleController::tippedOver() const { return glm::dot(transform().up(), kUp) < kTippedCos; }

const VehicleController::WheelPose& VehicleController::wheelPose(int index) const {
  CheckIndex(index, poses_.size(), "VehicleController.wheelPose");
  return poses_[static_cast<std::size_t>(index)];
}

Vector3 VehicleController::HardPoint(int index) const {
  return wheelCenters[index] + kUp * suspensionRestLength;
}

Rigidbody& VehicleController::body() const { return *body_; }

void VehicleController::OnCreate() {
  SceneObject& self = object();
  auto* rb = self.GetComponent<Rigidbody>();
  if (rb == nullptr) {
    rb = &self.AddComponent<Rigidbody>();
    rb->mass = 1400;
  }
  rb->isKinematic = false;
  rb->useGravity = true;
  body_ = rb;

  // The chassis: the first solid collider of the car, or a box of a pickup's size.
  std::vector<Collider*> colliders;
  self.GetComponentsInChildren<Collider>(colliders, true);
  Collider* chassis = nullptr;
  for (Collider* c : colliders) {
    if (!c->isTrigger && c->attachedRigidbody() == rb) {
      chassis = c;
      break;
    }
  }
  if (chassis == nullptr) {
    auto& box = self.AddComponent<BoxCollider>();
    box.size = {1.8f, 0.8f, 4.2f};
    box.center = {0, 0.95f, 0};
    chassis = &box;
  }
  chassisCenter_ = transform().InverseTransformPoint(chassis->transform().TransformPoint(chassis->center));

  FitWheelLists();
  for (int i = 0; i < kWheels; ++i) {
    const auto w = static_cast<std::size_t>(i);
    if (SceneObject* model = wheels[i].get()) {
      wheelCenters[i] = transform().InverseTransformPoint(model->transform().position());
      wheelRestRotations_[w] = glm::inverse(transform().rotation()) * model->transform().rotation();
    }
    poses_[w].localPosition = wheelCenters[i];
  }
}

void VehicleController::FitWheelLists() {
  const List<Vector3> defaults = DefaultWheelCenters();
  if (wheelCenters.Length() != kWheels) {
    engine().log().Errorf("VehicleController on '{}': wheelCenters has {} entries for {} wheels", object().name(),
                          wheelCenters.Length(), kWheels);
    std::vector<Vector3>& c = wheelCenters.items();
    for (int i = static_cast<int>(c.size()); i < kWheels; ++i) c.push_back(defaults[i]);
    c.resize(kWheels);
  }
  if (wheels.Length() != kWheels) {
    engine().log().Errorf("VehicleController on '{}': wheels has {} entries for {} wheels", object().name(),
                          wheels.Length(), kWheels);
    wheels.items().resize(kWheels);
  }
}

void VehicleController::OnEnable() { engine().physics().Add(*this); }

void VehicleController::OnDisable() {
  engine().physics().Remove(*this);
  // Hidden, the car stands where it was; shown again, it starts from rest, not at the speed
  // it was hidden with. (A controller switched off on a shown car leaves a rolling body.)
  if (Rigidbody* rb = body_.get(); rb != nullptr && !object().activeInHierarchy()) {
    rb->velocity = Vector3(0);
    rb->angularVelocity = Vector3(0);
  }
  forwardSpeed_ = 0;
  tippedSeconds_ = 0;
}

void VehicleController::OnPhysicsStep() {
  const float dt = engine().clock().physicsStepSeconds;
  if (!(dt > 0)) return;
  Rigidbody& rb = body();
  const Transform& t = transform();
  forwardSpeed_ = glm::dot(rb.velocity, t.forward());

  if (!canControl) throttle_ = steer_ = brake_ = 0;
  float brake = canControl ? brake_ : 1.0f;
  float engineForce = 0;
  if (throttle_ > 0) {
    if (forwardSpeed_ < -kPedalReverses) brake = std::max(brake, throttle_);
    else engineForce = throttle_ * maxEngineForce * Ease(topSpeed - forwardSpeed_);
  } else if (throttle_ < 0) {
    if (forwardSpeed_ > kPedalReverses) brake = std::max(brake, -throttle_);
    else engineForce = throttle_ * maxEngineForce * reverseForceShare * Ease(reverseTopSpeed + forwardSpeed_);
  } else if (brake == 0) {
    brake = coastBrake;
  }
  if (brake_ > 0) engineForce = 0;  // the brake pedal wins over the throttle

  const float target = steer_ * SteerLimit(forwardSpeed_);
  const float turn = steerSpeed > 0 ? steerSpeed * dt : 1e9f;
  steerDegrees_ += std::clamp(target - steerDegrees_, -turn, turn);

  drive_ = Drive{};
  drive_.engineForce[RearLeft] = drive_.engineForce[RearRight] = engineForce / 2;
  drive_.brakeForce.fill(brake * maxBrakeForce / kWheels);
  drive_.steerRadians = glm::radians(steerDegrees_);

  // Lying tipped over and still for a while: back on its wheels.
  if (tippedOver() && glm::length(rb.velocity) < kStillSpeed) tippedSeconds_ += dt;
  else tippedSeconds_ = 0;
  if (rightAfterSeconds >= 0 && tippedSeconds_ >= rightAfterSeconds) Reset();
}

void VehicleController::TakeWheelResults(const std::array<WheelResult, kWheels>& results) {
  for (int i = 0; i < kWheels; ++i) {
    const auto w = static_cast<std::size_t>(i);
    WheelPose& p = poses_[w];
    p.localPosition = HardPoint(i) - kUp * results[w].suspensionLength;
    p.steerDegrees = i == FrontLeft || i == FrontRight ? steerDegrees_ : 0;
    p.spinDegrees = Repeat360(glm::degrees(results[w].spinRadians));
    p.grounded = results[w].grounded;
  }
}

void VehicleController::Reset() {
  if (!isActiveAndEnabled()) return;
  Transform& t = transform();
  // Facing the way it faced: its forward on the ground, or, standing on its nose or tail, the
  // way its roof or floor pointed.
  Vector3 heading{t.forward().x, 0, t.forward().z};
  if (glm::length(heading) < 0.1f) heading = Vector3{t.up().x, 0, t.up().z} * (t.forward().y > 0 ? -1.0f : 1.0f);
  const float yaw = glm::length(heading) < 1e-4f ? 0.0f : glm::degrees(std::atan2(heading.x, heading.z));

  const Vector3 center = t.TransformPoint(chassisCenter_);
  Vector3 place{center.x, t.position().y, center.z};
  // The ground under the chassis: the ray starts inside the chassis, which it does not hit
  // from within, and passes any other part of the truck below.
  Vector3 from = center;
  for (int tries = 0; tries < 4; ++tries) {
    RaycastHit hit;
    if (!engine().physics().Raycast(from, -kUp, hit, 20.0f, false)) break;
    if (hit.rigidbody.get() != body_.get()) {
      place.y = hit.point.y + kRightingLift;
      break;
    }
    from = hit.point - kUp * 0.01f;
  }
  t.SetRotation(AngleAxis(yaw, kUp));
  t.SetPosition(place);
  Rigidbody& rb = body();
  rb.velocity = Vector3(0);
  rb.angularVelocity = Vector3(0);
  forwardSpeed_ = 0;
  tippedSeconds_ = 0;
  engine().log().Infof("VehicleController: '{}' set back on its wheels", object().name());
}

void VehicleController::OnFrame() { UpdateWheelModels(); }

void VehicleController::UpdateWheelModels() {
  for (int i = 0; i < kWheels; ++i) {
    const auto w = static_cast<std::size_t>(i);
    SceneObject* model = wheels[i].get();
    if (model == nullptr) continue;
    const WheelPose& p = poses_[w];
    Transform& mt = model->transform();
    // The models are children of the car, so the pose in the car's space is their local one.
    if (model->parent() == &object()) {
      mt.SetLocalPosition(p.localPosition);
      mt.SetLocalRotation(AngleAxis(p.steerDegrees, kUp) * AngleAxis(p.spinDegrees, kRight) * wheelRestRotations_[w]);
    } else {
      mt.SetPosition(transform().TransformPoint(p.localPosition));
      mt.SetRotation(transform().rotation() * AngleAxis(p.steerDegrees, kUp) * AngleAxis(p.spinDegrees, kRight) *
                     wheelRestRotations_[w]);
    }
  }
}

}  // namespace gy
