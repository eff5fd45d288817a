#include "platform/physics/vehicle_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/base/list.h"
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
// The room a righted car needs round its chassis, so it is not set down touching a wall.
constexpr float kRightingRoom = 0.3f;
// How far the chassis must sink into a collider before the car counts as held by it (a car
// pushed against a wall sinks a few centimetres).
constexpr float kSunkDepth = 0.12f;
// The progress that tells a car with a pedal down is getting somewhere.
constexpr float kProgressMetres = 1.0f;
// Steps between the places tried along a road and round the car.
constexpr float kPlaceStep = 1.5f;
constexpr float kNearbyReach = 30.0f;
constexpr int kNearbyDirections = 12;

float Yaw(Vector3 direction) { return glm::degrees(std::atan2(direction.x, direction.z)); }

// The turn from yaw `from` to yaw `to`, degrees, −180..180.
float TurnBetween(float from, float to) { return std::remainder(to - from, 360.0f); }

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

bool VehicleController::heldUp() const {
  if (groundedWheels() < 3) return true;
  const Transform& t = transform();
  const Vector3 sunk = chassisHalfSize_ - Vector3(kSunkDepth);
  return glm::all(glm::greaterThan(sunk, Vector3(0))) &&
         engine().physics().BoxOverlapsSolid(t.TransformPoint(chassisCenter_), sunk, t.rotation(), body_.get());
}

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
  if (const auto* box = dynamic_cast<const BoxCollider*>(chassis)) {
    chassisHalfSize_ = box->size * chassis->transform().lossyScale() / transform().lossyScale() * 0.5f;
  }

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
  heldSeconds_ = pushedSeconds_ = 0;
  progressFrom_ = transform().position();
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

  // Stuck for a while: righted. Tipped over or held up, and slow...
  const bool slow = glm::length(rb.velocity) < kStillSpeed;
  if (slow && (tippedOver() || heldUp())) heldSeconds_ += dt;
  else heldSeconds_ = 0;
  // ...or a pedal held without getting anywhere.
  const Vector3 at = t.position();
  if (glm::length(Vector3{at.x - progressFrom_.x, 0, at.z - progressFrom_.z}) >= kProgressMetres) {
    progressFrom_ = at;
    pushedSeconds_ = 0;
  } else if (canControl && throttle_ != 0 && brake_ == 0) {
    pushedSeconds_ += dt;
  }
  if ((rightAfterSeconds >= 0 && heldSeconds_ >= rightAfterSeconds) ||
      (stuckAfterSeconds >= 0 && pushedSeconds_ >= stuckAfterSeconds)) {
    Reset();
  }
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
  const Transform& t = transform();
  // Facing the way it faced: its forward on the ground, or, standing on its nose or tail, the
  // way its roof or floor pointed.
  Vector3 heading{t.forward().x, 0, t.forward().z};
  if (glm::length(heading) < 0.1f) heading = Vector3{t.up().x, 0, t.up().z} * (t.forward().y > 0 ? -1.0f : 1.0f);
  const float yaw = glm::length(heading) < 1e-4f ? 0.0f : Yaw(heading);

  // A car on its side or roof in the open goes back on its wheels where it lies; one that
  // stands on its wheels and still needs righting is held where it is.
  const Vector3 center = t.TransformPoint(chassisCenter_);
  SetDown place{{center.x, t.position().y, center.z}, yaw};
  if (tippedOver() && Fits(place, center.y)) return PutDown(place, "where it lies");
  if (FindRoadPlace(yaw, place)) return PutDown(place, "on the road");
  if (FindNearbyPlace(yaw, place)) return PutDown(place, "beside where it was");
  // Nowhere clear: back on its wheels where it is, as the best there is.
  place = SetDown{{center.x, t.position().y, center.z}, yaw};
  float ground = 0;
  if (GroundBelow(center, 20.0f, ground)) place.position.y = ground + kRightingLift;
  PutDown(place, "where it lies (no clear place found)");
}

bool VehicleController::GroundBelow(Vector3 from, float reach, float& height) const {
  // A ray that starts inside a collider does not hit it, and one that meets the car itself
  // goes on below it.
  for (int tries = 0; tries < 4; ++tries) {
    RaycastHit hit;
    if (!engine().physics().Raycast(from, -kUp, hit, reach, false)) return false;
    if (hit.rigidbody.get() != body_.get()) {
      height = hit.point.y;
      return true;
    }
    reach -= hit.distance + 0.01f;
    from = hit.point - kUp * 0.01f;
  }
  return false;
}

bool VehicleController::Fits(SetDown& at, float fromHeight) const {
  float ground = 0;
  if (!GroundBelow({at.position.x, fromHeight, at.position.z}, 50.0f, ground)) return false;
  at.position.y = ground + kRightingLift;
  const Quaternion rotation = AngleAxis(at.yaw, kUp);
  PhysicsWorld& world = engine().physics();
  if (world.BoxOverlapsSolid(at.position + rotation * chassisCenter_, chassisHalfSize_ + Vector3(kRightingRoom), rotation,
                             body_.get())) {
    return false;
  }
  // Every wheel stands within its spring's reach of the ground (not over a drop, nor on a
  // crate under one corner).
  const float reach = suspensionRestLength + wheelRadius + kRightingLift + maxSuspensionTravel;
  for (int i = 0; i < kWheels; ++i) {
    const Vector3 hardPoint = at.position + rotation * HardPoint(i);
    float below = 0;
    if (!GroundBelow(hardPoint, reach, below) || std::abs(below - ground) > maxSuspensionTravel) return false;
  }
  return true;
}

bool VehicleController::FindRoadPlace(float heading, SetDown& place) const {
  const Vector3 from = transform().TransformPoint(chassisCenter_);
  // Every place along every road's middle line (and along the car's own line on it), nearest
  // first; each faces along its road, the way nearer the car's heading.
  struct Candidate {
    float distance;
    SetDown at;
  };
  std::vector<Candidate> candidates;
  const float halfLength = chassisHalfSize_.z + kRightingRoom, halfWidth = chassisHalfSize_.x + kRightingRoom;
  for (const Road& road : roads.items()) {
    const Vector3 along{std::sin(glm::radians(road.yaw)), 0, std::cos(glm::radians(road.yaw))};
    const Vector3 across{along.z, 0, -along.x};
    const Vector3 offset{from.x - road.center.x, 0, from.z - road.center.z};
    const float ends = std::max(0.0f, road.length / 2 - halfLength), sides = std::max(0.0f, road.width / 2 - halfWidth);
    const float roadYaw = std::abs(TurnBetween(heading, road.yaw)) <= 90 ? road.yaw : road.yaw + 180;
    for (float lateral : {std::clamp(glm::dot(offset, across), -sides, sides), 0.0f}) {
      for (float s = -ends; s <= ends + 1e-3f; s += kPlaceStep) {
        const Vector3 p = road.center + along * s + across * lateral;
        candidates.push_back({glm::length(Vector3{p.x - from.x, 0, p.z - from.z}), {p, Repeat360(roadYaw)}});
      }
    }
  }
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
  for (Candidate& c : candidates) {
    if (Fits(c.at, c.at.position.y + chassisCenter_.y + chassisHalfSize_.y + 1)) {
      place = c.at;
      return true;
    }
  }
  return false;
}

bool VehicleController::FindNearbyPlace(float heading, SetDown& place) const {
  const Vector3 from = transform().TransformPoint(chassisCenter_);
  for (float r = kPlaceStep; r <= kNearbyReach; r += kPlaceStep) {
    for (int k = 0; k < kNearbyDirections; ++k) {
      const float a = glm::radians(heading + 360.0f * static_cast<float>(k) / kNearbyDirections);
      SetDown at{{from.x + r * std::sin(a), 0, from.z + r * std::cos(a)}, heading};
      if (Fits(at, from.y + chassisHalfSize_.y + 1)) {
        place = at;
        return true;
      }
    }
  }
  return false;
}

void VehicleController::PutDown(const SetDown& place, const char* where) {
  Transform& t = transform();
  t.SetRotation(AngleAxis(place.yaw, kUp));
  t.SetPosition(place.position);
  Rigidbody& rb = body();
  rb.velocity = Vector3(0);
  rb.angularVelocity = Vector3(0);
  forwardSpeed_ = 0;
  heldSeconds_ = pushedSeconds_ = 0;
  progressFrom_ = place.position;
  engine().log().Infof("VehicleController: '{}' set back on its wheels {}", object().name(), where);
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
