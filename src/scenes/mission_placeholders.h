// Stand-ins for the two mission scenes, "garage_scene" (crane levels) and "OutdoorEnv"
// (levels 2 and 13), until the mission issues build the real ones and replace these
// builders in the scene registry. Each says which level the menu asked for, so starting a
// level can be seen and checked, and offers the way back to "MainMenu".
#pragma once

#include <string>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/ui/text.h"

namespace gy {

// REPLACED BY THE MISSION ISSUES: shows "LevelNo" and goes back to the menu.
class MissionPlaceholder : public ComponentOf<MissionPlaceholder> {
 public:
  static constexpr std::string_view kClassName = "MissionPlaceholder";
  static void DeclareOperations(Operations<MissionPlaceholder>& ops) { ops.Add("HomeBTn", &MissionPlaceholder::HomeBTn); }

  Ref<Text> levelText;
  Ref<Text> objectiveText;

  void OnStart() override;
  // Loads "MainMenu".
  void HomeBTn();
};

// REPLACED BY THE MISSION ISSUES.
void BuildGaragePlaceholder(Scene& scene);
void BuildOutdoorPlaceholder(Scene& scene);

}  // namespace gy
