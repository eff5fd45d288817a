// OutdoorGoal: what the player heads for at each stage of an outdoor mission, by the tag of
// the zone that ends the stage: on foot, the truck (the zone at its driver's door) and the
// shop's entrance; driving, the shop's parking bay and the garage's parking. The cut-scenes,
// the shop and the end have none. The guide's beacon stands on the zone; the HUD's map marks it.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "effects/guide.h"

namespace gy {

class Engine;
enum class OutdoorStage;

struct OutdoorGoal {
  std::string_view tag;   // the zone's tag
  std::string_view name;  // "the truck", "the shop's entrance", ...
  bool driving = false;   // reached by the truck (else by the player on foot)
};

std::optional<OutdoorGoal> OutdoorGoalFor(OutdoorStage stage);

// The guide's goal outdoors, each frame, while the player walks (the character shown) or
// drives (the truck shown): the stage's zone, found once per stage among the active objects,
// measured from the character or the truck.
std::function<std::optional<GuideGoal>()> OutdoorGuideGoal(Engine& engine);

}  // namespace gy
