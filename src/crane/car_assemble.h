// CarAssemble: shows the car that is being built when the garage scene starts. Jobs 0 to 23
// build the first car (`Car` entries 0 and 2), jobs from 24 on the second (entries 1 and 3);
// "JObNo", the current job, decides which pair is shown.
//
// It also holds `carParts`, one object per job: the part as mounted on the car, with child 0
// the action camera's viewpoint for it, child 1 its look until its job is finished and child
// 2 its look after. The garage display and the mission controller reach them through
// `instance`, published in the creation step so that it is there at every scene start.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/base/list.h"
#include "platform/base/ref.h"
#include "platform/core/scene_object.h"

namespace gy {

class CarAssemble : public ComponentOf<CarAssemble> {
 public:
  static constexpr std::string_view kClassName = "CarAssemble";

  static inline Ref<CarAssemble> instance;

  // Scene-set inputs.
  List<Ref<SceneObject>> carParts = List<Ref<SceneObject>>().Named("carParts");
  List<Ref<SceneObject>> Car = List<Ref<SceneObject>>().Named("Car");

  // The children of a `carParts` entry.
  static constexpr int kViewpointChild = 0;
  static constexpr int kBeforeLookChild = 1;
  static constexpr int kFittedLookChild = 2;

  void OnCreate() override;
  void OnStart() override;

  // Shows a `carParts` entry on the car in its finished look.
  static void ShowFitted(SceneObject& carPart);
};

}  // namespace gy
