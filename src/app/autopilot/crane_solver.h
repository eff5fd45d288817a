// CraneSolver: how long to hold each of the crane's buttons to bring its magnet to a point.
//
// The crane turns in whole degrees: the turntable about the world's vertical through its
// pivot, and each arm segment about its own z axis through its pivot, 1° per frame held, a
// segment only while its world z angle is below its upper limit (raising) or above its lower
// one (lowering); so a segment can reach the angles its current one plus or minus whole
// degrees, up to the first past a limit. The solver tries every reachable pair of segment
// angles, turns the turntable the whole degrees that bring the magnet nearest the target's
// bearing, and keeps the pose whose magnet ends nearest the target.
//
// The second segment hangs from the first one's tip in one of two ways: as its child, turning
// with it, or kept on the tip without taking its turn (ArmJoint), so that its limits read its
// own angle; the magnet hangs from the second one's tip. The turntable carries the whole arm
// and the segments turn about axes that turn with it, so the three moves give the same pose
// in any order: the autopilot lifts first, then turns, then lowers, as an operator keeps a
// load clear of what stands below.
#pragma once

#include "platform/base/math.h"

namespace gy {

class BotScript;
class SceneObject;

// The crane's pose as the solver reads it: world positions and rotations.
struct CranePose {
  Vector3 turntablePivot{0};
  Vector3 firstPivot{0};        // the first arm segment (raised and lowered)
  Quaternion firstRotation{1, 0, 0, 0};
  Vector3 secondPivot{0};       // the second segment, on the first one's tip
  Quaternion secondRotation{1, 0, 0, 0};
  bool secondTurnsWithFirst = true;  // a child of the first; false: kept on its tip only
  Vector3 magnet{0};            // the centre of the magnet's trigger volume
};

struct CraneLimits {
  float firstMax = 50, secondMax = 90, min = 1;  // world z angles, degrees
};

// Degrees to turn each joint, positive for the "P" (raise, positive turn) button.
struct CranePlan {
  int turn = 0;
  int first = 0;
  int second = 0;
  Vector3 magnet{0};    // where the magnet ends
  float distance = 0;   // from there to the target
};

// The whole degrees a segment at world z angle `angle` can still move up and down.
int StepsUp(float angle, float limit);
int StepsDown(float angle, float limit);

// The pose after turning the turntable `turn`, the first segment `first` and the second
// `second` degrees, each about its own axis (the first carries the second and the magnet).
CranePose Moved(const CranePose& pose, int turn, int first, int second);
// The world z angle of a rotation in 0..360, as the arm's limits read it.
float ZAngle(Quaternion rotation);

CranePlan SolveCrane(const CranePose& pose, Vector3 target, const CraneLimits& limits = {});

// A scene's crane as it stands: the bones `arm` turns, and `magnet`'s trigger volume.
CranePose PoseOf(const BotScript& arm, const SceneObject& magnet);
// The limits `BotScript` turns its segments within.
CraneLimits ArmLimits();

}  // namespace gy
