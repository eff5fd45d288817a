/*
 * Converts the tip to world space and sets only the position.
 */
#include "crane/arm_joint.h"

namespace gy {

void ArmJoint::Follow() { object().transform().SetPosition(tipOf->transform().TransformPoint(tip)); }

}  // namespace gy
