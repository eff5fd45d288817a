// RayCastControllerScript: a downward ray from its object (on the walking character) that
// offers the pick and drop buttons when the character stands over a pick or drop point
// facing the way the point faces: within 60° for a small part's pick point, within 10° for a
// big part's and for a drop point. It only ever shows buttons; leaving the trigger volume
// hides them again (Player_Controller).
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/base/ref.h"

namespace gy {

class RayCastControllerScript : public ComponentOf<RayCastControllerScript> {
 public:
  static constexpr std::string_view kClassName = "RayCastControllerScript";
  static constexpr float kSmallPickDegrees = 60;
  static constexpr float kBigPickDegrees = 10;
  static constexpr float kDropDegrees = 10;

  static inline Ref<RayCastControllerScript> instance;

  float angle = 0;  // degrees, the last facing angle computed

  void OnCreate() override;
  void OnFrame() override;
};

}  // namespace gy
