/*
 * Watches the mission's stage each frame and types the matching objective through the HUD when it
 * differs from the last line typed here.
 */
#include "outdoor/stage_objective.h"

#include "effects/typing.h"
#include "outdoor/out_door_manager.h"
#include "outdoor/out_door_ui_manager.h"
#include "platform/core/scene_object.h"
#include "platform/render/audio_source.h"

namespace gy {

std::optional<std::string_view> StageObjective::LineFor(OutdoorStage stage) {
  switch (stage) {
    case OutdoorStage::OnFootBackToTruck:
    case OutdoorStage::GettingInAgain:
      return kBackToTruck;
    case OutdoorStage::DrivingToGarage:
      return kDriveBack;
    default:
      return std::nullopt;
  }
}

void StageObjective::OnFrame() {
  if (!OutDoorManager::instance || !OutDoorUIManager::instance) return;
  OutDoorUIManager& hud = *OutDoorUIManager::instance;
  const std::optional<std::string_view> line = LineFor(OutDoorManager::instance->stage());
  // While the HUD's text is inactive nothing is recorded as typed, so the line waits until the
  // text shows. Stages without a line leave typed_ as it was.
  if (!line || *line == typed_ || !hud.checktx->object().activeInHierarchy()) return;
  typed_ = std::string(*line);
  hud.checktxt = typed_;
  hud.checktx->Typer(hud.checktxt, OutDoorUIManager::kTypingStartDelay);
  hud.typingsound->Play();
}

}  // namespace gy
