// PauseMenuScript: the buttons of a pause screen that binds them. Each runs its placement,
// then (all but PauseMenuPlay) loads its scene asynchronously: "Main Menu", "Pause" or
// "Game Over". Nothing happens at scene start.
#pragma once

#include <string_view>

#include "platform/core/component.h"

namespace gy {

class PauseMenuScript : public ComponentOf<PauseMenuScript> {
 public:
  static constexpr std::string_view kClassName = "PauseMenuScript";
  static void DeclareOperations(Operations<PauseMenuScript>& ops) {
    ops.Add("PauseMenuPlay", &PauseMenuScript::PauseMenuPlay);
    ops.Add("PauseMenu_HomePlay", &PauseMenuScript::PauseMenu_HomePlay);
    ops.Add("PauseMenu_RestartPlay", &PauseMenuScript::PauseMenu_RestartPlay);
    ops.Add("Next_Scene", &PauseMenuScript::Next_Scene);
  }
  void PauseMenuPlay();
  void PauseMenu_HomePlay();
  void PauseMenu_RestartPlay();
  void Next_Scene();
};

}  // namespace gy
