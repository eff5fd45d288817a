// ArmJoint: keeps its object on a point of another object (the tip of a crane segment)
// without taking that object's turn.
//
// The crane's second segment hangs from the tip of the first, but its limits read its own
// world z angle: were it a child of the first segment, that angle would be the sum of both,
// and lowering the first could wrap it below 0 (read as ~359°), after which the limit tests
// misbehave. So the second segment is a child of the turntable, turning on its own, and this
// component moves its pivot onto the first segment's tip after every frame's turns. The
// magnet hangs from the second segment's tip the same way, so it stays level.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/base/math.h"
#include "platform/base/ref.h"
#include "platform/core/scene_object.h"

namespace gy {

class ArmJoint : public ComponentOf<ArmJoint> {
 public:
  static constexpr std::string_view kClassName = "ArmJoint";

  Ref<SceneObject> tipOf;  // the segment this object hangs from
  Vector3 tip{0, 0, 0};    // the point, in that segment's own space

  // Moves the object onto the tip now.
  void Follow();

  void OnCreate() override { Follow(); }
  // After the frame's turns (BotScript turns in OnFrame), so the physics step that follows
  // sees the arm where it is drawn.
  void OnAfterFrame() override { Follow(); }
};

}  // namespace gy
