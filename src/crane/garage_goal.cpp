/*
 * Works out where the player has to walk next for the current job and wraps that as a function for
 * a guide to call. The job number picks a marker from JobsPark, and whichever of the marker's
 * first two children is active decides between pick point and drop point. Nothing is cached, so
 * each call follows the scene as it stands.
 */
#include "crane/garage_goal.h"

#include "crane/job_handler.h"
#include "crane/player_controller.h"
#include "crane/ui_manager.h"
#include "platform/core/scene_object.h"

namespace gy {

// Searches depth first, a parent before its children. An inactive object ends its branch, so a
// hidden drop point is not returned.
SceneObject* TaggedUnder(SceneObject& root, std::string_view tag) {
  if (!root.activeInHierarchy()) return nullptr;
  if (root.CompareTag(tag)) return &root;
  for (SceneObject* child : root.children()) {
    if (SceneObject* found = TaggedUnder(*child, tag)) return found;
  }
  return nullptr;
}

std::optional<GarageGoal> GarageGoalOf(const Player_Controller& player, const JobHandler& jobs) {
  const int job = player.JobNo;
  if (job < 0 || job >= static_cast<int>(jobs.JobsPark.size()) || !jobs.JobsPark[job]) return std::nullopt;
  SceneObject& marker = *jobs.JobsPark[job];
  if (!marker.activeInHierarchy()) return std::nullopt;
  // The pick child wins while it is active; the drop side is looked at once it is hidden.
  if (marker.childCount() > 0 && marker.GetChild(0).activeInHierarchy()) {
    SceneObject& pick = marker.GetChild(0);
    return GarageGoal{&pick, pick.CompareTag(Player_Controller::kOperateMachineTag) ? "the crane's seat" : "the pick point"};
  }
  if (marker.childCount() > 1 && marker.GetChild(1).activeInHierarchy()) {
    if (SceneObject* drop = TaggedUnder(marker.GetChild(1), Player_Controller::kDropPointTag)) {
      return GarageGoal{drop, "the drop point"};
    }
  }
  return std::nullopt;
}

std::function<std::optional<GuideGoal>()> GarageGuideGoal(SceneObject& character) {
  return [player = Ref<SceneObject>(&character)]() -> std::optional<GuideGoal> {
    // Tested on each call, since these objects may be absent when the function runs.
    if (!player || !Player_Controller::instance || !JobHandler::instance || !UIManager::instance) return std::nullopt;
    const Ref<SceneObject>& walking = UIManager::instance->TPControls;
    if (!walking || !walking->activeInHierarchy()) return std::nullopt;
    const std::optional<GarageGoal> next = GarageGoalOf(*Player_Controller::instance, *JobHandler::instance);
    if (!next) return std::nullopt;
    return GuideGoal{std::string(next->name), next->point->transform().position(), player->transform().position()};
  };
}

}  // namespace gy
