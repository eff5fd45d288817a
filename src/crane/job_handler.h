// JobHandler: shows the marker of the job in progress ("JObNo") when the garage scene starts.
// It publishes itself in `instance` in the creation step; the mission controller moves on to
// the next marker through it as each job is done.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/base/list.h"
#include "platform/base/ref.h"
#include "platform/core/scene_object.h"

namespace gy {

class JobHandler : public ComponentOf<JobHandler> {
 public:
  static constexpr std::string_view kClassName = "JobHandler";

  static inline Ref<JobHandler> instance;

  // Scene-set input: one marker per job.
  List<Ref<SceneObject>> JobsPark = List<Ref<SceneObject>>().Named("JobsPark");

  void OnCreate() override;
  void OnStart() override;
};

}  // namespace gy
