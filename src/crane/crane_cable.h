// CraneCable: what shows how the crane holds its magnet and where the magnet is.
//
// The magnet stays where the arm's joints put it (ArmJoint: the second segment's tip), which
// is what its trigger volume meets. Drawn, the second segment ends `cableLength` straight
// above the magnet and the magnet hangs from that tip on a cable: after the frame's turns the
// beam is laid from the segment's pivot to the tip, the cable from the tip down to the magnet,
// and, while the crane is operated, the drop line from the magnet down to the floor with a
// ring on the floor under it, so a player sees where the magnet is over the garage and lowers
// it onto a part with a glance.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/base/math.h"
#include "platform/base/ref.h"
#include "platform/core/scene_object.h"

namespace gy {

// Lays a unit primitive (a box or a cylinder, along its own y: a box 1 long, a cylinder 2)
// from `from` to `to`, `thickness` across, as a child of no turning parent: its world pose.
void LayBetween(SceneObject& piece, Vector3 from, Vector3 to, float thickness, float unitLength);

class CraneCable : public ComponentOf<CraneCable> {
 public:
  static constexpr std::string_view kClassName = "CraneCable";
  static constexpr int kExecutionOrder = 10;  // after ArmJoint has put the magnet on the tip

  // --- scene-set inputs ----------------------------------------------------------------------
  Ref<SceneObject> pivot;   // the second segment, whose pivot the beam starts at
  Ref<SceneObject> magnet;
  Ref<SceneObject> beam;    // a unit box
  Ref<SceneObject> cable;   // a unit cylinder
  Ref<SceneObject> dropLine;  // a unit cylinder
  Ref<SceneObject> floorMark;
  // The drop line and its ring show only while this is shown (the operator in the seat):
  // walking, they would only litter the floor. Unset: always.
  Ref<SceneObject> dropLineWhile;
  float cableLength = 1.2f;
  float floorHeight = 0;
  float beamThickness = 0.25f, cableThickness = 0.05f, dropLineThickness = 0.03f;

  // The drawn arm's tip: where the cable hangs from.
  Vector3 tip() const;

  void OnCreate() override { Lay(); }
  void OnAfterFrame() override { Lay(); }
  void Lay();
};

}  // namespace gy
