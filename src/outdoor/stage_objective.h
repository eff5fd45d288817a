// StageObjective: the outdoor objective line after the mission's own lines. The HUD types
// "Drive your truck to the garage shop" at the start and the truck's parking at the shop
// types "purchase all the remaining parts for your vehicle"; from then on this component types
// what comes next as the stage moves on: once all five parts are bought, to leave the shop;
// on foot again, to walk back to the truck; in it, to drive to the garage. It types a line
// once, when it becomes the one to show, through the HUD's own objective (`checktxt`, the
// typing and its sound), and leaves the line alone at the stages the mission speaks for.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/component.h"

namespace gy {

enum class OutdoorStage;

class StageObjective final : public ComponentOf<StageObjective> {
 public:
  static constexpr std::string_view kClassName = "StageObjective";
  // After the mission manager and the HUD: a stage changed this frame shows this frame.
  static constexpr int kExecutionOrder = 20;

  static constexpr std::string_view kBackToTruck = "Walk back to your truck";
  static constexpr std::string_view kDriveBack = "Drive your truck to the garage";

  // The line for `stage`, or none where the mission's own line stands.
  static std::optional<std::string_view> LineFor(OutdoorStage stage);

  void OnFrame() override;

 private:
  std::string typed_;  // the last line this component typed
};

}  // namespace gy
