// Splash: the start-up step of the splash scene. Three seconds of game time after the scene
// starts it asks the loading screen (LoadingManager::instance) to load "MainMenu", once.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/timing/sequence.h"

namespace gy {

class Splash : public ComponentOf<Splash> {
 public:
  static constexpr std::string_view kClassName = "Splash";
  static constexpr double kSplashSeconds = 3.0;

  // The scene-start step is a timed sequence.
  void OnStart() override;

 private:
  Sequence Run();
};

}  // namespace gy
