// Magnit: the crane's magnet. Its trigger volume meets the loose part of the level's crane
// job and the part's destination on the car (the magnet table, magnet_table.h). Touching the
// loose part lifts it: the fitting point's particle effect shows, the part hangs under the
// magnet (`CarTop` of the level's slot) and the loose one goes. Reaching the destination fits
// it: the hanging part goes, the part shows on the car, and 2 s later waitforcam ends the
// close-up and counts the job through the controller's magnitcom.
//
// The destination is tested before the loose part, and counts only while the magnet holds
// the level's part (its `CarTop` shown): touching it empty does nothing. Each entry with the
// part held schedules its own waitforcam; fitting lets the part go, so the magnet that leaves
// and comes back is empty.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/base/list.h"
#include "platform/base/ref.h"
#include "platform/core/scene_object.h"

namespace gy {

class Magnit : public ComponentOf<Magnit> {
 public:
  static constexpr std::string_view kClassName = "Magnit";
  static void DeclareOperations(Operations<Magnit>& ops);

  // Scene-set inputs, per crane level's slot (0..3).
  List<Ref<SceneObject>> CarTop = List<Ref<SceneObject>>().Named("CarTop");
  List<Ref<SceneObject>> carpointparticle = List<Ref<SceneObject>>().Named("carpointparticle");

  void OnTriggerBegin(Collider& other) override;
  void waitforcam();
};

}  // namespace gy
