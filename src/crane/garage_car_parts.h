// GarageCarParts: when the garage scene starts, shows the progress made so far. Every job
// below "JObNo" is finished: its loose part (`GaragePart`) is gone from the garage floor and
// its part on the car (CarAssemble's `carParts`) shows its fitted look. The parts bought in
// the outdoor shop are shown while their car is built after its shop: the first car's
// (`car1buyParts`, shop of level 2) on levels 2 to 13, the second car's (`car2buyParts`, shop
// of level 13) from level 14 on.
//
// It publishes itself in `instance` in the creation step; the mission controller hides each
// loose part through it when the part is picked.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/base/list.h"
#include "platform/base/ref.h"
#include "platform/core/scene_object.h"

namespace gy {

class GarageCarParts : public ComponentOf<GarageCarParts> {
 public:
  static constexpr std::string_view kClassName = "GarageCarParts";

  static inline Ref<GarageCarParts> instance;

  // Scene-set inputs: one loose part per job (at least 42), and the bought-part groups.
  List<Ref<SceneObject>> GaragePart = List<Ref<SceneObject>>().Named("GaragePart");
  Ref<SceneObject> car1buyParts;
  Ref<SceneObject> car2buyParts;

  void OnCreate() override;
  void OnStart() override;
};

}  // namespace gy
