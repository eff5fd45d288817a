// GameOverScript: the buttons of a game-over screen that binds them. Each runs its
// placement, then loads "Main Menu" or "Game Over" asynchronously. Nothing happens at scene
// start.
#pragma once

#include <string_view>

#include "platform/core/component.h"

namespace gy {

class GameOverScript : public ComponentOf<GameOverScript> {
 public:
  static constexpr std::string_view kClassName = "GameOverScript";
  static void DeclareOperations(Operations<GameOverScript>& ops) {
    ops.Add("GOHome", &GameOverScript::GOHome);
    ops.Add("GO_NextPlay", &GameOverScript::GO_NextPlay);
    ops.Add("GO_RestartPlay", &GameOverScript::GO_RestartPlay);
  }
  void GOHome();
  void GO_NextPlay();
  void GO_RestartPlay();
};

}  // namespace gy
