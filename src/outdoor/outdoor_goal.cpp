/*
 * Resolves the mission's stage to a zone and gives the guide two positions, the zone's and the
 * mover's. The returned function runs down a chain of manager, goal, mover and zone, and yields no
 * goal at the first link that is missing or, for the mover, inactive.
 */
#include "outdoor/outdoor_goal.h"

#include <memory>
#include <string>

#include "outdoor/car_player.h"
#include "outdoor/out_door_manager.h"
#include "outdoor/out_door_player_sc.h"
#include "platform/core/engine.h"
#include "platform/base/ref.h"
#include "platform/core/scene_object.h"

namespace gy {

std::optional<OutdoorGoal> OutdoorGoalFor(OutdoorStage stage) {
  switch (stage) {
    case OutdoorStage::OnFootToTruck: return OutdoorGoal{OutDoorPlayerSc::kCarPickTag, "the truck", false};
    case OutdoorStage::DrivingToShop: return OutdoorGoal{CarPlayer::kShopParkingTag, "the shop's parking", true};
    case OutdoorStage::OnFootToShop: return OutdoorGoal{OutDoorPlayerSc::kShopEntranceTag, "the shop's entrance", false};
    case OutdoorStage::OnFootBackToTruck: return OutdoorGoal{OutDoorPlayerSc::kCarPickShopTag, "the truck", false};
    case OutdoorStage::DrivingToGarage: return OutdoorGoal{CarPlayer::kGarageParkingTag, "the garage's parking", true};
    default: return std::nullopt;
  }
}

std::function<std::optional<GuideGoal>()> OutdoorGuideGoal(Engine& engine) {
  struct Found {
    std::string_view tag;
    Ref<SceneObject> zone;
  };
  // The engine is captured by reference and must outlive this function; the cache is shared, so
  // copies of the std::function reuse one found zone.
  return [&engine, found = std::make_shared<Found>()]() -> std::optional<GuideGoal> {
    if (!OutDoorManager::instance) return std::nullopt;
    const OutDoorManager& m = *OutDoorManager::instance;
    const std::optional<OutdoorGoal> goal = OutdoorGoalFor(m.stage());
    if (!goal) return std::nullopt;
    const Ref<SceneObject>& mover = goal->driving ? m.OriginalCar : m.TP;
    if (!mover || !mover->activeInHierarchy()) return std::nullopt;
    // A search of the scene every frame would cost more than the frame: once per stage.
    if (found->tag != goal->tag || !found->zone || !found->zone->activeInHierarchy()) {
      // The tag is stored even when the search comes back empty; the zone test above then makes
      // the next call search again.
      found->tag = goal->tag;
      found->zone = engine.FindByTag(goal->tag);
    }
    if (!found->zone) return std::nullopt;
    return GuideGoal{std::string(goal->name), found->zone->transform().position(), mover->transform().position()};
  };
}

}  // namespace gy
