// MainMenuScripts: a play button for menus that bind it — the menu placement, then the
// "Pause" scene, loaded asynchronously. Nothing happens at scene start.
#pragma once

#include <string_view>

#include "platform/core/component.h"

namespace gy {

class MainMenuScripts : public ComponentOf<MainMenuScripts> {
 public:
  static constexpr std::string_view kClassName = "MainMenuScripts";
  static void DeclareOperations(Operations<MainMenuScripts>& ops) {
    ops.Add("MainMenuPlay", &MainMenuScripts::MainMenuPlay);
  }
  void MainMenuPlay();
};

}  // namespace gy
