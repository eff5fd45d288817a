// CheckPointHandler: holds the check points along the outdoor route and publishes itself
// when the scene starts. The mission logic does not consult them; the route's markers (and
// the driver's autopilot) may.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/base/list.h"
#include "platform/base/ref.h"
#include "platform/core/scene_object.h"

namespace gy {

class CheckPointHandler : public ComponentOf<CheckPointHandler> {
 public:
  static constexpr std::string_view kClassName = "CheckPointHandler";

  static inline Ref<CheckPointHandler> instance;

  List<Ref<SceneObject>> CheckPoints = List<Ref<SceneObject>>().Named("CheckPoints");

  void OnStart() override;
};

}  // namespace gy
