#include "app/autopilot/crane_solver.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "app/autopilot/screen_reading.h"
#include "crane/bot_script.h"

namespace gy {
namespace {

// Turns `p` about the line through `pivot` along `axis` (a unit vector) by `q`.
Vector3 About(Vector3 p, Vector3 pivot, Quaternion q) { return pivot + q * (p - pivot); }

float Bearing(Vector3 from, Vector3 to) { return glm::degrees(std::atan2(to.x - from.x, to.z - from.z)); }

}  // namespace

int StepsUp(float angle, float limit) {
  int steps = 0;
  // The arm tests the angle before each degree; at most a full turn, whatever it reads.
  for (float a = angle; a < limit && steps < 360; a += 1) ++steps;
  return steps;
}

int StepsDown(float angle, float limit) {
  int steps = 0;
  for (float a = angle; a > limit && steps < 360; a -= 1) ++steps;
  return steps;
}

float ZAngle(Quaternion rotation) { return QuaternionToEuler(rotation).z; }

CranePose Moved(const CranePose& pose, int turn, int first, int second) {
  CranePose out = pose;
  if (first != 0) {
    const Quaternion q = AngleAxis(static_cast<float>(first), out.firstRotation * kForward);
    const Vector3 tip = About(out.secondPivot, out.firstPivot, q);
    out.firstRotation = q * out.firstRotation;
    if (out.secondTurnsWithFirst) {
      out.magnet = About(out.magnet, out.firstPivot, q);
      out.secondRotation = q * out.secondRotation;
    } else {
      // Kept on the tip without its turn: the second segment, and the magnet on it, only move.
      out.magnet += tip - out.secondPivot;
    }
    out.secondPivot = tip;
  }
  if (second != 0) {
    const Quaternion q = AngleAxis(static_cast<float>(second), out.secondRotation * kForward);
    out.magnet = About(out.magnet, out.secondPivot, q);
    out.secondRotation = q * out.secondRotation;
  }
  if (turn != 0) {
    const Quaternion q = AngleAxis(static_cast<float>(turn), kUp);
    out.firstPivot = About(out.firstPivot, out.turntablePivot, q);
    out.secondPivot = About(out.secondPivot, out.turntablePivot, q);
    out.magnet = About(out.magnet, out.turntablePivot, q);
    out.firstRotation = q * out.firstRotation;
    out.secondRotation = q * out.secondRotation;
  }
  return out;
}

CranePlan SolveCrane(const CranePose& pose, Vector3 target, const CraneLimits& limits) {
  CranePlan best;
  best.magnet = pose.magnet;
  best.distance = std::numeric_limits<float>::infinity();
  const float firstAngle = ZAngle(pose.firstRotation);
  const int firstDown = StepsDown(firstAngle, limits.min), firstUp = StepsUp(firstAngle, limits.firstMax);
  for (int first = -firstDown; first <= firstUp; ++first) {
    const CranePose raised = Moved(pose, 0, first, 0);
    // The second segment's limits read its world angle, which the first one carries.
    const float secondAngle = ZAngle(raised.secondRotation);
    const int secondDown = StepsDown(secondAngle, limits.min), secondUp = StepsUp(secondAngle, limits.secondMax);
    for (int second = -secondDown; second <= secondUp; ++second) {
      const CranePose bent = Moved(raised, 0, 0, second);
      // The whole degrees that bring the magnet's bearing nearest the target's.
      const float gap = std::remainder(Bearing(pose.turntablePivot, target) - Bearing(pose.turntablePivot, bent.magnet), 360.0f);
      const int turn = static_cast<int>(std::lround(gap));
      const Vector3 magnet = About(bent.magnet, pose.turntablePivot, AngleAxis(static_cast<float>(turn), kUp));
      const float distance = glm::length(magnet - target);
      const int effort = std::abs(turn) + std::abs(first) + std::abs(second);
      const int bestEffort = std::abs(best.turn) + std::abs(best.first) + std::abs(best.second);
      // Nearer wins; within a millimetre, the fewer degrees.
      if (distance < best.distance - 1e-3f || (distance < best.distance + 1e-3f && effort < bestEffort)) {
        best = CranePlan{turn, first, second, magnet, distance};
      }
    }
  }
  return best;
}

CranePose PoseOf(const BotScript& arm, const SceneObject& magnet) {
  CranePose pose;
  pose.turntablePivot = arm.FistBone->transform().position();
  pose.firstPivot = arm.SecondBone->transform().position();
  pose.firstRotation = arm.SecondBone->transform().rotation();
  pose.secondPivot = arm.ThirdBone->transform().position();
  pose.secondRotation = arm.ThirdBone->transform().rotation();
  pose.magnet = VolumeCentre(magnet);
  // A second segment under the first in the hierarchy turns with it; one kept on its tip
  // (ArmJoint) does not.
  pose.secondTurnsWithFirst = false;
  for (const SceneObject* p = arm.ThirdBone->parent(); p != nullptr; p = p->parent()) {
    if (p == arm.SecondBone.get()) pose.secondTurnsWithFirst = true;
  }
  return pose;
}

CraneLimits ArmLimits() {
  return {BotScript::kSecondBoneMax, BotScript::kThirdBoneMax, BotScript::kBoneMin};
}

}  // namespace gy
