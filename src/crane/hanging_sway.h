// HangingSway: the part under the crane's magnet swings as the magnet moves, a small damped
// pendulum, and comes to rest hanging straight.
//
// It swings as a part hung on slings `length` long would, the look tilting about the magnet by
// the pendulum's angle. The state is the bob's horizontal offset from straight below the
// pivot and that offset's velocity, in the world;
// the magnet's own acceleration drives it (a magnet that starts to turn leaves the part
// behind), gravity pulls it back and `damping` (a share of the critical damping) takes the
// swing out. It advances in fixed substeps of game time after the frame's turns, so the same
// frames give the same swing; a paused game holds it. While nothing hangs it rests at zero.
// Each hanging look (child 0 of a `CarTop`) is turned about the magnet by the swing; the
// hanging objects themselves keep their places.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/base/list.h"
#include "platform/base/math.h"
#include "platform/base/ref.h"
#include "platform/core/scene_object.h"

namespace gy {

struct Swing {
  Vector3 offset{0, 0, 0};    // horizontal (y 0), metres
  Vector3 velocity{0, 0, 0};  // metres per second
};

// One step of the pendulum: `pivotAcceleration` the pivot's (its y is ignored), `dt` seconds.
// The offset stays within a third of the length.
Swing StepSwing(const Swing& s, Vector3 pivotAcceleration, float length, float damping, float dt);

class HangingSway : public ComponentOf<HangingSway> {
 public:
  static constexpr std::string_view kClassName = "HangingSway";
  static constexpr int kExecutionOrder = 20;  // after ArmJoint and CraneCable, before PartFitting
  static constexpr float kSubstep = 1.0f / 120;

  // --- scene-set inputs, on the magnet -------------------------------------------------------
  List<Ref<SceneObject>> hanging = List<Ref<SceneObject>>().Named("hanging");  // the CarTop objects
  float length = 1.0f;
  float damping = 0.12f;

  const Swing& swing() const { return swing_; }
  // The angle, degrees, between the hanging part's line and straight down.
  float tiltDegrees() const;

  void OnCreate() override;
  void OnAfterFrame() override;

 private:
  void Tilt();

  Swing swing_;
  Vector3 last_position_{0, 0, 0}, last_velocity_{0, 0, 0};
  bool started_ = false;
  float pending_ = 0;  // game time not yet stepped
};

}  // namespace gy
