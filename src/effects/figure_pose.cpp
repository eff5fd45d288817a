#include "effects/figure_pose.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "platform/base/engine_error.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/io/data_file.h"
#include "platform/render/animator.h"
#include "platform/render/model_catalog.h"
#include "platform/render/render.h"

namespace gy {
namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;
constexpr float kCarryBlendPerSecond = 5;  // the arms come up to a picked part in a fifth of a second
// How near the thigh's sweep comes to an even pace (1: a triangle wave, 0: a sine).
constexpr float kEvenSweep = 0.97f;
// The largest value of sin(u) * (1 - u / pi) over a swing, so the knee's fold peaks at 1.
constexpr float kFoldPeak = 0.5792f;
constexpr float kStepClearance = 0.04f;  // metres a swinging foot clears the floor by, mid-swing

// How a gait swings the limbs (degrees). A walk keeps the
// stance leg straight and the arms loose; a run lifts the knees high, bends the elbows and
// leans into it.
struct Gait {
  float thigh, kneeLift, kneeBase, arm, elbow, lean, twist;
};
constexpr Gait kWalk{24, 38, 4, 20, -12, 2, 4};
constexpr Gait kRun{40, 95, 18, 38, -80, 12, 7};

float Smooth(float from, float to, float x) {
  const float t = std::clamp((x - from) / (to - from), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

float Mix(float a, float b, float t) { return a + (b - a) * t; }

Gait Mix(const Gait& a, const Gait& b, float t) {
  return {Mix(a.thigh, b.thigh, t), Mix(a.kneeLift, b.kneeLift, t), Mix(a.kneeBase, b.kneeBase, t),
          Mix(a.arm, b.arm, t),     Mix(a.elbow, b.elbow, t),       Mix(a.lean, b.lean, t),
          Mix(a.twist, b.twist, t)};
}

FigureJoints Mix(const FigureJoints& a, const FigureJoints& b, float t) {
  FigureJoints j;
  j.hipsHeight = Mix(a.hipsHeight, b.hipsHeight, t);
  j.torso = a.torso + (b.torso - a.torso) * t;
  j.head = a.head + (b.head - a.head) * t;
  for (int i = 0; i < 2; ++i) {
    j.arm[i] = a.arm[i] + (b.arm[i] - a.arm[i]) * t;
    j.forearm[i] = a.forearm[i] + (b.forearm[i] - a.forearm[i]) * t;
    j.leg[i] = a.leg[i] + (b.leg[i] - a.leg[i]) * t;
    j.shin[i] = a.shin[i] + (b.shin[i] - a.shin[i]) * t;
  }
  return j;
}

// How far below the hip a leg's foot is with its thigh and knee turned so (degrees).
float LegReach(const FigureMeasures& m, float thigh, float knee) {
  return m.thigh * std::cos(glm::radians(thigh)) + m.shin * std::cos(glm::radians(thigh + knee));
}

// -1 for the left limb, +1 for the right: a positive turn about z swings a hanging limb to +x.
constexpr float Side(int i) { return i == 0 ? -1.0f : 1.0f; }

// Standing or on the move: the stride cycle at `motion.speed`, quieted to a breath at rest.
FigureJoints Gaited(const FigureMotion& motion, const FigureMeasures& m) {
  const float moving = Smooth(0.05f, 0.6f, motion.speed);
  const Gait g = Mix(kWalk, kRun, Smooth(FigurePose::kRunFrom, FigurePose::kRunFull, motion.speed));
  const float cycle = kTau * motion.stride;
  FigureJoints j;
  constexpr float kPi = std::numbers::pi_v<float>;
  float reach[2] = {0, 0}, swing[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    const float phase = cycle + static_cast<float>(i) * kPi;
    const float s = std::sin(phase);
    // A negative turn about x swings a hanging limb forward; the arm swings against its leg.
    // The thigh sweeps at an even pace, nearly a triangle wave rounded at its turns, so the
    // planted foot goes back under the hip as fast as the ground goes by instead of slowing
    // at both ends of the step (a sine would let it slide).
    j.leg[i] = {-moving * g.thigh * std::asin(kEvenSweep * s) / std::asin(kEvenSweep), 0, 0};
    // The knee folds as the foot leaves the floor behind and is straight again as it lands in
    // front (`swing` 0 at the back, pi at the front); planted, it keeps its small bend.
    swing[i] = std::fmod(phase + kPi / 2 + 2 * kTau, kTau);
    const float fold = swing[i] < kPi ? std::sin(swing[i]) * (1 - swing[i] / kPi) / kFoldPeak : 0.0f;
    j.shin[i] = {moving * (g.kneeBase + g.kneeLift * fold), 0, 0};
    j.arm[i] = {moving * g.arm * s, 0, Side(i) * 4};
    j.forearm[i] = {Mix(-6, g.elbow, moving), 0, 0};
    reach[i] = LegReach(m, j.leg[i].x, j.shin[i].x);
  }
  // The pelvis rides as high as the legs reach: on the planted leg, and over a swinging one
  // by the foot's clearance, which is gone by the time it lands in front. So no foot goes
  // through the floor, and a landing foot, straight and reaching forward, does not drag
  // along it; the foot behind lifts its heel the last centimetres instead.
  j.hipsHeight = 0;
  for (int i = 0; i < 2; ++i) {
    const float clearance = swing[i] < kPi ? moving * kStepClearance * std::sin(swing[i]) : 0.0f;
    j.hipsHeight = std::max(j.hipsHeight, reach[i] + clearance);
  }
  const float sway = std::sin(cycle);
  j.torso = {moving * g.lean, -moving * g.twist * sway, 0};
  j.head = {-0.6f * j.torso.x, -j.torso.y, 0};
  return j;
}

// Hands under the part held before the chest; the legs go on walking.
FigureJoints Holding(FigureJoints j) {
  for (int i = 0; i < 2; ++i) {
    j.arm[i] = {-30, 0, -Side(i) * 10};
    j.forearm[i] = {-50, 0, 0};
  }
  j.torso.x -= 4;  // leaning back against the weight
  j.torso.y = 0;   // square to what it holds
  j.head.x += 4;   // watching where the part goes
  return j;
}

// On a seat at the pelvis's height: thighs level, shins down, hands forward on the levers.
FigureJoints Seated() {
  FigureJoints j;
  j.hipsHeight = 0.46f;
  for (int i = 0; i < 2; ++i) {
    j.leg[i] = {-88, 0, Side(i) * 3};
    j.shin[i] = {85, 0, 0};
    j.arm[i] = {-30, 0, -Side(i) * 6};
    j.forearm[i] = {-50, 0, 0};
  }
  j.torso = {-6, 0, 0};
  j.head = {6, 0, 0};
  return j;
}

// Halfway up into the cab: the right foot on the step, the left hand on the grab handle high
// up, leaning in.
FigureJoints SteppingUp(const FigureMeasures& m) {
  FigureJoints j;
  j.hipsHeight = m.hipsHeight - 0.06f;
  j.leg[0] = {-10, 0, 0};
  j.shin[0] = {25, 0, 0};
  j.leg[1] = {-80, 0, Side(1) * 6};
  j.shin[1] = {100, 0, 0};
  j.arm[0] = {-150, 0, Side(0) * 8};
  j.forearm[0] = {-25, 0, 0};
  j.arm[1] = {-40, 0, Side(1) * 10};
  j.forearm[1] = {-40, 0, 0};
  j.torso = {14, 0, 0};
  j.head = {-10, 0, 0};
  return j;
}

// Beside the truck (0) to in its seat (1): steps across to the door, climbs on the step, sits.
FigureJoints Climbing(float t, const FigureMeasures& m) {
  constexpr float kAcross = 0.35f, kUp = 0.6f;
  if (t < kAcross) {
    FigureMotion steps;
    steps.speed = 1.2f * std::sin(std::numbers::pi_v<float> * t / kAcross);
    steps.stride = 1.5f * t / kAcross;
    return Gaited(steps, m);
  }
  if (t < kUp) return Mix(Gaited({}, m), SteppingUp(m), Smooth(kAcross, kUp, t));
  return Mix(SteppingUp(m), Seated(), Smooth(kUp, 1, t));
}

}  // namespace

const FigureMeasures& FigureMeasuresOf(Engine& engine) {
  return engine.Attachment<FigureMeasures>([&engine] {
    const std::string path = (std::filesystem::path(engine.assetsDir()) / "figure.json").string();
    std::string text, why;
    if (!ReadDataFile(path, text, &why)) {
      engine.log().Errorf("FigureMeasures: {}; the built-in measures are used", why);
      return std::make_shared<FigureMeasures>();
    }
    std::vector<std::string> problems;
    auto measures = std::make_shared<FigureMeasures>(FigureMeasures::Parse(text, problems));
    for (const std::string& p : problems) engine.log().Errorf("FigureMeasures: {}: {}; the built-in value is used", path, p);
    return measures;
  });
}

float FigurePose::StrideFrequency(float speed) {
  // About a cycle a second at an easy walk, and over two at a run; between them the stride
  // lengthens too (speed / frequency: about 1 m at 1 m/s, 2 m at 5 m/s). Shuffling slower
  // than kShuffle, the steps slow down to nothing with the speed.
  constexpr float kShuffle = 0.6f;
  const float walking = 0.6f + 0.35f * std::clamp(speed, kShuffle, 8.0f);
  return speed >= kShuffle ? walking : walking * std::max(speed, 0.0f) / kShuffle;
}

FigureJoints FigurePose::Pose(const FigureMotion& motion, const FigureMeasures& m) {
  FigureJoints j;
  if (motion.climb >= 0) {
    j = Climbing(std::min(motion.climb, 1.0f), m);
  } else if (motion.seated) {
    j = Seated();
  } else {
    j = Gaited(motion, m);
    if (motion.carry > 0) j = Mix(j, Holding(j), std::min(motion.carry, 1.0f));
  }
  // Breathing, quietened while on the move: the chest lifts, the arms ease out.
  const float breath = std::sin(kTau * motion.breath / kBreathSeconds);
  const float still = 1 - Smooth(0.05f, 0.6f, motion.speed);
  j.torso.x -= 1.2f * breath * still;
  j.head.x += 0.8f * breath * still;
  j.hipsHeight += 0.004f * breath * still;
  for (int i = 0; i < 2; ++i) j.arm[i].z += Side(i) * 1.5f * breath * still * (1 - std::clamp(motion.carry, 0.0f, 1.0f));
  return j;
}

Vector3 FigurePose::HoldPoint(const FigureMeasures& m) {
  FigureMotion holding;
  holding.carry = 1;
  const FigureJoints j = Pose(holding, m);
  // The hands' middles through the joints, as the objects' transforms place them.
  Vector3 sum{0, 0, 0};
  for (int i = 0; i < 2; ++i) {
    const Quaternion torso = EulerToQuaternion(j.torso);
    const Quaternion arm = torso * EulerToQuaternion(j.arm[i]);
    const Quaternion forearm = arm * EulerToQuaternion(j.forearm[i]);
    const Vector3 shoulder{Side(i) * m.shoulder.x, m.shoulder.y, m.shoulder.z};
    sum += Vector3(0, j.hipsHeight, 0) + torso * shoulder + arm * Vector3(0, -m.upperArm, 0) +
           forearm * (Vector3(0, -m.forearm, 0) + m.HandCentre());
  }
  return sum * 0.5f;
}

void FigurePose::OnCreate() {
  // The joints are the figure's, named as Figure() builds them; a missing one is a builder's
  // mistake, raised here so it names the figure.
  auto joint = [this](const char* path) {
    SceneObject* o = object().Find(path);
    if (o == nullptr) throw MissingReferenceError(object().name() + ": FigurePose has no joint " + path);
    return o;
  };
  hips_ = joint("Hips");
  torso_ = joint("Hips/Torso");
  head_ = joint("Hips/Torso/Head");
  arm_ = {joint("Hips/Torso/LeftArm"), joint("Hips/Torso/RightArm")};
  forearm_ = {joint("Hips/Torso/LeftArm/LeftForearm"), joint("Hips/Torso/RightArm/RightForearm")};
  leg_ = {joint("Hips/LeftLeg"), joint("Hips/RightLeg")};
  shin_ = {joint("Hips/LeftLeg/LeftShin"), joint("Hips/RightLeg/RightShin")};
  cap_ = joint("Hips/Torso/Head/Cap");
  hand_ = {joint("Hips/Torso/LeftArm/LeftForearm/LeftHand"), joint("Hips/Torso/RightArm/RightForearm/RightHand")};
  boot_ = {joint("Hips/LeftLeg/LeftShin/LeftBoot"), joint("Hips/RightLeg/RightShin/RightBoot")};
  measures_ = &FigureMeasuresOf(engine());
  ChooseLooks();
}

void FigurePose::ChooseLooks() {
  // A piece shows its model node when the catalog can; else its renderer stays off and its
  // primitive child "Look" (the figure's look before it had models) shows.
  stand_ins_ = false;
  ModelCatalog& catalog = ModelCatalog::Of(engine());
  for (SceneObject* piece : {torso_, head_, cap_, arm_[0], arm_[1], forearm_[0], forearm_[1], hand_[0], hand_[1], leg_[0],
                             leg_[1], shin_[0], shin_[1], boot_[0], boot_[1]}) {
    MeshRenderer* shown = piece->GetComponent<MeshRenderer>();
    const bool standIn = shown == nullptr || shown->model.empty() || catalog.Look(shown->model, shown->node).standIn();
    if (shown != nullptr) shown->SetEnabled(!standIn);
    for (int c = 0; c < piece->childCount(); ++c) {
      SceneObject& child = piece->GetChild(c);
      if (child.name() != "Look") continue;
      if (auto* look = child.GetComponent<MeshRenderer>()) look->SetEnabled(standIn);
    }
    stand_ins_ = stand_ins_ || standIn;
  }
}

bool FigurePose::Carrying() const {
  SceneObject* held = hands.get();
  if (held == nullptr) return false;
  for (int c = 0; c < held->childCount(); ++c) {
    if (held->GetChild(c).activeSelf()) return true;
  }
  return false;
}

float FigurePose::Climb() const {
  const Vector3 way = seat - ground;
  const float length2 = glm::dot(way, way);
  if (length2 < 1e-6f) return 1;
  return std::clamp(glm::dot(transform().localPosition() - ground, way) / length2, 0.0f, 1.0f);
}

void FigurePose::OnAfterFrame() {
  const float dt = engine().clock().frameSeconds;
  const Animator* walk = animator.get();
  motion_.speed = walk != nullptr ? std::max(0.0f, walk->GetFloat("Speed")) : 0.0f;
  // The cycle's fraction is all that counts; kept small so a long session keeps its precision.
  motion_.stride = std::fmod(motion_.stride + dt * StrideFrequency(motion_.speed), 1.0f);
  motion_.breath = std::fmod(motion_.breath + dt, kBreathSeconds);
  const float towards = Carrying() ? 1.0f : 0.0f;
  motion_.carry += std::clamp(towards - motion_.carry, -dt * kCarryBlendPerSecond, dt * kCarryBlendPerSecond);
  motion_.seated = stance == Stance::kSeated;
  motion_.climb = stance == Stance::kClimbing ? Climb() : -1.0f;
  Apply(Pose(motion_, *measures_));
}

void FigurePose::Apply(const FigureJoints& j) {
  hips_->transform().SetLocalPosition({0, j.hipsHeight, 0});
  torso_->transform().SetLocalEulerAngles(j.torso);
  head_->transform().SetLocalEulerAngles(j.head);
  for (int i = 0; i < 2; ++i) {
    arm_[i]->transform().SetLocalEulerAngles(j.arm[i]);
    forearm_[i]->transform().SetLocalEulerAngles(j.forearm[i]);
    leg_[i]->transform().SetLocalEulerAngles(j.leg[i]);
    shin_[i]->transform().SetLocalEulerAngles(j.shin[i]);
  }
}

}  // namespace gy
