// LevelHandler: sets up a crane mission when "garage_scene" is created. The scene is one for
// every crane level and every vehicle of the store; what differs comes from two lists of
// templates: the level being played is created from `Level` (index "LevelNo" − 1, with the
// pose stored in its template), then the start marker tagged "PlayerPos" is looked up (after
// the level, so a marker the level template carries is found), and the selected vehicle is
// created from `Vehicles` (index "WeaponNo", no − 1) at the marker's pose.
//
// All of it runs in the creation step, so the level's objects and the vehicle exist before
// any component of the scene starts. The menu only writes levels and vehicles in range; a
// value out of range can only come from a damaged save, so it is clamped to the nearest
// template with one error line naming the key and the value, and a missing marker puts the
// vehicle at the origin with one error line.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/base/list.h"
#include "platform/base/ref.h"
#include "platform/core/scene.h"

namespace gy {

class LevelHandler : public ComponentOf<LevelHandler> {
 public:
  static constexpr std::string_view kClassName = "LevelHandler";
  static constexpr std::string_view kStartMarkerTag = "PlayerPos";

  // Scene-set inputs: one template per level (index level − 1), one per store vehicle (0..3).
  List<TemplateObject> Level = List<TemplateObject>().Named("Level");
  List<TemplateObject> Vehicles = List<TemplateObject>().Named("Vehicles");
  // The start marker found at set-up; unset when the scene has none.
  Ref<SceneObject> VehiclePosition;

  void OnCreate() override;
};

}  // namespace gy
