// GarageGoal: the point the walking player heads for next in the garage, read from what the
// mission shows: the current job's marker holds its pick point (child 0; the crane's
// operating point on a crane job) until the pick hides it, then the drop point at the car
// (under child 1). Between two jobs, in a close-up and at the crane there is none. The
// guide's beacon stands on it; the autopilot walks to it.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "effects/guide.h"

namespace gy {

class JobHandler;
class Player_Controller;
class SceneObject;

struct GarageGoal {
  SceneObject* point = nullptr;
  std::string_view name;  // "the pick point", "the crane's seat", "the drop point"
};

// `root` or its first active descendant tagged `tag`.
SceneObject* TaggedUnder(SceneObject& root, std::string_view tag);

std::optional<GarageGoal> GarageGoalOf(const Player_Controller& player, const JobHandler& jobs);

// The guide's goal in the garage, each frame, while the walking controls are up: the
// mission's controller, job markers and HUD as published; `character` is the player.
std::function<std::optional<GuideGoal>()> GarageGuideGoal(SceneObject& character);

}  // namespace gy
